// How many sprites from one atlas texture, each with its own position, rotation and alpha, fit
// in a 16.7 ms frame at 1920×1080: the drawing layer beside SDL's own renderer
// (SDL_RenderCopyEx), at 64×64 (fill bound) and 8×8 (cost per sprite bound).
//
// The layer tunes the C allocator for the software rasteriser when it opens its window, and that
// tuning helps any GL program on it. So the headline comparison gives SDL's renderer the same
// tuning; SDL's renderer as a program of its own would run it (default allocator) is printed too.
// Each figure is the median of several searches, taken in alternating rounds so that other work on
// the machine falls on both sides alike.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr double kFrameMs = 1000.0 / 60.0;

struct Sprite {
    float x, y, rot, alpha;
    int cell;
};

std::vector<Sprite> MakeSprites(int n, int cells) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> X(0, kW), Y(0, kH), A(0, 360), T(0.2f, 1.0f);
    std::vector<Sprite> s(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        s[size_t(i)] = {X(rng), Y(rng), A(rng), T(rng), i % cells};
    return s;
}

// A 256×256 atlas of cells of the given size, each a shaded disc with a distinct tint.
eg::Ref<eg::Pixmap> MakeAtlas(int cell) {
    auto pm = eg::CreatePixmap(256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            const int cx = x % cell, cy = y % cell, id = (y / cell) * (256 / cell) + x / cell;
            const float dx = (cx + 0.5f) / cell - 0.5f, dy = (cy + 0.5f) / cell - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) * 2;
            const uint32_t a = d < 1 ? uint32_t(255 * (1 - d * d)) : 0;
            const uint32_t r = uint32_t(80 + id * 37 % 176), g = uint32_t(80 + id * 71 % 176), b = 200;
            pm->WritePixel(x, y, (a << 24) | (r << 16) | (g << 8) | b);
        }
    return pm;
}

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Median time of a few frames of n sprites.
double FrameMs(const std::function<void(int)>& frame, int n) {
    std::vector<double> t;
    frame(n);  // warm-up
    for (int i = 0; i < 5; i++) {
        const double t0 = NowMs();
        frame(n);
        t.push_back(NowMs() - t0);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The largest sprite count whose frame still fits in 16.7 ms.
int SearchOnce(const std::function<void(int)>& frame, int maxSprites) {
    int lo = 0, hi = 64;
    while (hi < maxSprites && FrameMs(frame, hi) <= kFrameMs) {
        lo = hi;
        hi *= 2;
    }
    hi = std::min(hi, maxSprites);
    if (FrameMs(frame, hi) <= kFrameMs)
        return hi;
    for (int i = 0; i < 8 && hi - lo > std::max(8, lo / 100); i++) {
        const int mid = (lo + hi) / 2;
        (FrameMs(frame, mid) <= kFrameMs ? lo : hi) = mid;
    }
    return lo;
}

constexpr int kRounds = 5;

int Median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

constexpr int kMaxSprites = 2 << 20;

// The sprites of one cell size, made once: the same for every search.
const std::vector<Sprite>& SpritesOf(int cell) {
    static std::map<int, std::vector<Sprite>> made;
    std::vector<Sprite>& s = made[cell];
    if (s.empty())
        s = MakeSprites(kMaxSprites, (256 / cell) * (256 / cell));
    return s;
}

int LayerSprites(int cell) {
    auto atlas = MakeAtlas(cell);
    const int cells = (256 / cell) * (256 / cell);
    auto image = eg::LoadAnimImageFromPixmap(*atlas, cell, cell, 0, cells, eg::FILTEREDIMAGE);
    eg::MidHandleImage(image.get());
    const auto& sprites = SpritesOf(cell);
    auto frame = [&](int n) {
        eg::SetClsColor(20, 20, 40);
        eg::Cls();
        eg::SetBlend(eg::ALPHABLEND);
        eg::SetColor(255, 255, 255);
        for (int i = 0; i < n; i++) {
            const Sprite& s = sprites[size_t(i)];
            eg::SetRotation(s.rot);
            eg::SetAlpha(s.alpha);
            eg::DrawImage(image.get(), s.x, s.y, s.cell);
        }
        eg::GrabPixmap(0, 0, 1, 1);  // waits until the frame is rendered
        eg::Flip(false);
    };
    return SearchOnce(frame, kMaxSprites);
}

int SdlSprites(SDL_Renderer* ren, int cell) {
    auto atlas = MakeAtlas(cell);
    SDL_Texture* tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
    SDL_UpdateTexture(tex, nullptr, atlas->pixels.data(), 256 * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const int per = 256 / cell;
    const auto& sprites = SpritesOf(cell);
    auto frame = [&](int n) {
        SDL_SetRenderDrawColor(ren, 20, 20, 40, 255);
        SDL_RenderClear(ren);
        for (int i = 0; i < n; i++) {
            const Sprite& s = sprites[size_t(i)];
            const SDL_Rect src{(s.cell % per) * cell, (s.cell / per) * cell, cell, cell};
            const SDL_FRect dst{s.x - cell / 2.0f, s.y - cell / 2.0f, float(cell), float(cell)};
            SDL_SetTextureAlphaMod(tex, Uint8(s.alpha * 255));
            SDL_RenderCopyExF(ren, tex, &src, &dst, s.rot, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(ren);
        Uint32 px;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(ren, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);  // waits for the frame
        SDL_RenderPresent(ren);
    };
    const int n = SearchOnce(frame, kMaxSprites);
    SDL_DestroyTexture(tex);
    return n;
}

// One search per cell size with SDL's renderer on a window of its own; false when it cannot be
// created.
bool RunSdl(std::vector<int> (&out)[2], const int (&cells)[2], std::string& name) {
    SDL_Window* win = SDL_CreateWindow("SDL renderer", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (ren) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(ren, &info);
        name = info.name;
        for (int i = 0; i < 2; i++)
            out[i].push_back(SdlSprites(ren, cells[i]));
        SDL_DestroyRenderer(ren);
    }
    if (win)
        SDL_DestroyWindow(win);
    return ren != nullptr;
}

std::string Ratio(int a, int b) {
    char t[32];
    if (b <= 0)
        return "-";
    std::snprintf(t, sizeof t, "%.2fx", double(a) / b);
    return t;
}

}  // namespace

int main() {
    const int cells[2] = {64, 8};
    std::vector<int> layer[2], sdl[2], sdlDefault[2];
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Cannot initialise SDL video: %s\n", SDL_GetError());
        return 1;
    }
    // SDL's renderer with the default allocator has to come first: the layer's tuning lasts.
    std::string name = "none";
    for (int r = 0; r < kRounds; r++)
        RunSdl(sdlDefault, cells, name);
    for (int r = 0; r < kRounds; r++) {
        if (!eg::Graphics(kW, kH)) {
            std::fprintf(stderr, "Cannot open a %dx%d window\n", kW, kH);
            return 1;
        }
        for (int i = 0; i < 2; i++)
            layer[i].push_back(LayerSprites(cells[i]));
        eg::EndGraphics();
        RunSdl(sdl, cells, name);
    }

    std::printf("Sprites per 16.7 ms frame at %dx%d, one atlas texture, own position, rotation and alpha\n", kW, kH);
    std::printf("SDL renderer: %s; medians of %d searches\n", name.c_str(), kRounds);
    std::printf("%-8s %14s %14s %8s %22s %8s\n", "sprite", "drawing layer", "SDL renderer", "ratio",
                "SDL, default allocator", "ratio");
    for (int i = 0; i < 2; i++) {
        char size[16];
        std::snprintf(size, sizeof size, "%dx%d", cells[i], cells[i]);
        const int a = Median(layer[i]), b = Median(sdl[i]), c = Median(sdlDefault[i]);
        std::printf("%-8s %14d %14d %8s %22d %8s\n", size, a, b, Ratio(a, b).c_str(), c, Ratio(a, c).c_str());
    }
    return 0;
}
