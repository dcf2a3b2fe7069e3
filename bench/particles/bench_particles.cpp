// How many particles of a standard emitter stay alive and are drawn within a 16.7 ms frame at
// 1920×1080: 16×16 additive sparks spread over the screen, rising, pulled down, fading and
// shrinking along a gradient and a transform. Each frame advances and draws every particle
// (the emitter's draw pass) and refills the pool, so the count stays at the pool size. The pool
// steps on the CPU alone are timed too (no drawing), to tell the engine's share from the
// rasteriser's, and the drawing layer's own calls for the same sprites (those the pool draws) with
// the same state changes show what the particle bookkeeping adds. Each figure is the median of
// several searches.
//
// With --shot FILE it instead renders one frame of a running emitter and saves it as PNG; with
// --drawn it runs the searches of drawn particles alone (for bench/beside/particles.py).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/image_functions.h"
#include "engine/assets/texture.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/particles/particles.h"
#include "engine/scene/scene.h"
#include "engine/values/values.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/particles/particles_state.h"

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr double kFrameMs = 1000.0 / 60.0;

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

eg::Ref<eg::TStandardEmitter> Sparks(int count) {
    auto e = eg::CreateStandardEmitter();
    e->Counter = count;
    e->x = kW / 2.0f;
    e->y = kH / 2.0f;
    e->EmittShape->SetDim(kW, kH);
    e->ParticleBlend = 4;
    e->EmitForceStart = 0.2f;
    e->EmitForceEnd = 1.5f;
    e->EmitRotationWide = 60;
    e->Gravity = 0.2f;
    e->GravityAngle = 90;
    e->LifeTimeMin = 800;
    e->LifeTimeMax = 1600;
    if (!eg::particlesState.ParticleImages.empty() && eg::particlesState.ParticleImages[0]) e->Images = {eg::particlesState.ParticleImages[0]};
    e->AddGradient(eg::CreateGradient({eg::CreateRGB(255, 220, 150, 1.0f, 0.0f, 0), eg::CreateRGB(255, 138, 61, 0.8f, 0.5f, 0),
                                       eg::CreateRGB(228, 87, 46, 0.0f, 1.0f, 0)}));
    e->AddTransform(eg::CreateSimpleTransform(0, 180, 1.0f, 0.4f, 1.0f, 0.4f));
    e->Start();
    return e;
}

void Refill(eg::TStandardEmitter& e) {
    while (e.EmitParticle(0)) {
    }
}

// Median time of a few frames; make(n) prepares n particles and answers one frame's work.
double FrameMs(const std::function<std::function<void()>(int)>& make, int n) {
    auto frame = make(n);
    frame();
    std::vector<double> t;
    for (int i = 0; i < 5; i++) {
        const double t0 = NowMs();
        frame();
        t.push_back(NowMs() - t0);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void Present() {
    eg::GrabPixmap(0, 0, 1, 1);  // waits until the frame is rendered
    eg::Flip(false);
}

// The emitter's draw pass over n particles, the pool refilled, the frame rendered.
std::function<void()> Drawn(int n) {
    auto e = Sparks(n);
    Refill(*e);
    return [e] {
        eg::SetClsColor(27, 26, 46);
        eg::Cls();
        e->Draw();
        Refill(*e);
        Present();
    };
}

// The pool's own steps: every particle updated and recycled, none drawn.
std::function<void()> Stepped(int n) {
    auto e = Sparks(n);
    Refill(*e);
    return [e] {
        for (eg::TParticle* p : e->Package->ListOf(eg::TParticlePackage::kLightList))
            if (p->Update()) p->Placement();
        Refill(*e);
    };
}

// For comparison: the drawing layer's own calls for the same sprites with the same per-sprite
// state (blend, alpha, rotation, scale, colour), without any particle bookkeeping. The sprites are
// the ones a fresh pool of n particles draws at its fourth step, the middle one of the drawn
// frames FrameMs times (which run for a small part of a particle's life): where they land, their
// size, turn and colour, so that both draw the same pixels, sampled alike as the sparks shrink,
// and the difference is the pass alone.
std::function<void()> Layer(int n) {
    struct S {
        float x, y, rot, scaleX, scaleY, alpha;
        int r, g, b;
    };
    auto sprites = std::make_shared<std::vector<S>>();
    auto e = Sparks(n);
    Refill(*e);
    constexpr int kMiddleStep = 4;
    for (int step = 1; step < kMiddleStep; step++)
        for (eg::TParticle* p : e->Package->ListOf(eg::TParticlePackage::kLightList)) p->Update();
    for (eg::TParticle* p : e->Package->ListOf(eg::TParticlePackage::kLightList)) {
        if (!p->Update()) continue;
        const eg::ParticlePlacement pl = p->PlacementUnder(nullptr);
        const float dx = p->Img ? p->Img->DrawScaleX : 1, dy = p->Img ? p->Img->DrawScaleY : 1;
        sprites->push_back({pl.x, pl.y, p->Rotation, pl.scaleX * dx, pl.scaleY * dy, pl.alpha, p->Red, p->Green, p->Blue});
    }
    // The spark is a part of the particle atlas: the layer draws that part of the atlas's picture.
    auto app = eg::FindAppParticleImageByIndex(0);
    auto tex = app ? app->GetTexture() : nullptr;
    eg::Ref<eg::Image> img = tex ? tex->Img : nullptr;
    const float part[6] = {app ? float(app->x) : 0, app ? float(app->y) : 0, app ? float(app->w) : 0,
                           app ? float(app->h) : 0, app ? float(app->Handle_X) : 0, app ? float(app->Handle_Y) : 0};
    return [sprites, img, part] {
        eg::SetClsColor(27, 26, 46);
        eg::Cls();
        for (const S& s : *sprites) {
            eg::SetBlend(eg::LIGHTBLEND);
            eg::SetAlpha(s.alpha);
            eg::SetRotation(s.rot);
            eg::SetScale(s.scaleX, s.scaleY);
            eg::SetColor(s.r, s.g, s.b);
            eg::DrawSubImageRect(img.get(), s.x, s.y, part[2], part[3], part[0], part[1], part[2], part[3], part[4],
                                 part[5]);
        }
        Present();
    };
}

int Search(const std::function<std::function<void()>(int)>& make, double budget) {
    int lo = 0, hi = 256;
    while (hi < eg::TEmitter::kMaxPoolSize && FrameMs(make, hi) <= budget) {
        lo = hi;
        hi *= 2;
    }
    hi = std::min(hi, eg::TEmitter::kMaxPoolSize);
    for (int i = 0; i < 8 && hi - lo > std::max(8, lo / 100); i++) {
        const int mid = (lo + hi) / 2;
        (FrameMs(make, mid) <= budget ? lo : hi) = mid;
    }
    return lo;
}

int Median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string shot;
    bool drawnOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) shot = argv[i + 1];
        drawnOnly = drawnOnly || std::strcmp(argv[i], "--drawn") == 0;
    }
    eg::RegisterSceneClasses();
    eg::RegisterValuesClasses();
    eg::RegisterParticleClasses();
    eg::SeedRnd(7);
    if (!eg::Graphics(kW, kH)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    eg::baseState.AppData = "DataFolder/App/";
    eg::AppInit_Particles();
    if (eg::particlesState.ParticleImages.empty()) std::fprintf(stderr, "no particle images: run from the build's bin folder\n");
    eg::baseState.delta = 1.0f;

    if (!shot.empty()) {
        // A fountain of sparks and slow glows as it looks after running for two seconds.
        auto e = eg::CreateStandardEmitter();
        e->Counter = 3000;
        e->x = kW / 2.0f;
        e->y = kH * 0.8f;
        e->EmittShape = eg::LoadEmittShapeFromString("1|60|12");
        e->ParticleBlend = 4;
        e->EmitPerSecond = 120;
        e->EmitForceStart = 6;
        e->EmitForceEnd = 14;
        e->EmitRotationWide = 40;
        e->Gravity = 2.5f;
        e->GravityAngle = 90;
        e->LifeTimeMin = 1200;
        e->LifeTimeMax = 2200;
        e->Images = {eg::FindAppParticleImageByIndex(0), eg::FindAppParticleImageByIndex(0),
                     eg::FindAppParticleImageByIndex(1), eg::FindAppParticleImageByIndex(5)};
        e->AddGradient(eg::CreateGradient({eg::CreateRGB(255, 240, 200, 1.0f, 0.0f, 0),
                                           eg::CreateRGB(255, 179, 71, 0.9f, 0.35f, 0),
                                           eg::CreateRGB(228, 87, 46, 0.0f, 1.0f, 0)}));
        e->AddGradient(eg::CreateGradient({eg::CreateRGB(250, 192, 94, 1.0f, 0.0f, 0),
                                           eg::CreateRGB(247, 157, 132, 0.7f, 0.6f, 0),
                                           eg::CreateRGB(156, 106, 222, 0.0f, 1.0f, 0)}));
        e->AddTransform(eg::CreateSimpleTransform(0, 240, 1.4f, 0.3f, 1.4f, 0.3f));
        auto glow = eg::CreateStandardEmitter();
        glow->Counter = 200;
        glow->x = kW / 2.0f;
        glow->y = kH * 0.8f;
        glow->EmittShape = eg::LoadEmittShapeFromString("1|120|20");
        glow->ParticleBlend = 4;
        glow->EmitPerSecond = 30;
        glow->EmitForceEnd = 1.2f;
        glow->LifeTimeMin = 1500;
        glow->LifeTimeMax = 2500;
        glow->Images = {eg::FindAppParticleImageByIndex(2)};
        glow->AddGradient(eg::CreateGradient({eg::CreateRGB(255, 138, 61, 0.0f, 0.0f, 0),
                                              eg::CreateRGB(255, 138, 61, 0.35f, 0.3f, 0),
                                              eg::CreateRGB(228, 87, 46, 0.0f, 1.0f, 0)}));
        glow->AddTransform(eg::CreateSimpleTransform(0, 0, 2.0f, 4.0f, 2.0f, 4.0f));
        int now = 1000;
        eg::SetMillisecsSource([&] { return now; });
        for (int f = 0; f < 120; ++f) {
            now += 16;
            eg::SetClsColor(27, 26, 46);
            eg::Cls();
            for (auto* em : {glow.get(), e.get()}) {
                em->Update();
                em->Draw();
            }
            if (f < 119) eg::Flip(false);
        }
        auto pm = eg::GrabPixmap(0, 0, kW, kH);
        bool ok = eg::SavePixmapPNG(*pm, shot);
        std::printf("%s: %d particles\n", shot.c_str(), e->GetCounter() + glow->GetCounter());
        return ok ? 0 : 1;
    }

    if (drawnOnly) {
        std::vector<int> drawn;
        for (int r = 0; r < 3; ++r) drawn.push_back(Search(Drawn, kFrameMs));
        std::printf("16x16 additive sparks alive and drawn per 16.7 ms frame at %dx%d: %d\n", kW, kH, Median(drawn));
        return 0;
    }
    std::printf("empty frame (clear, render, flip): %.2f ms\n", FrameMs(Drawn, 0));
    std::vector<int> drawn, layer, stepped;
    for (int r = 0; r < 3; ++r) {
        drawn.push_back(Search(Drawn, kFrameMs));
        layer.push_back(Search(Layer, kFrameMs));
        stepped.push_back(Search(Stepped, kFrameMs / 4));
    }
    const int particles = Median(drawn), sprites = Median(layer);
    std::printf("16x16 additive sparks alive and drawn per 16.7 ms frame at %dx%d: %d (%.0f%% of the layer)\n", kW, kH,
                particles, sprites > 0 ? 100.0 * particles / sprites : 0.0);
    std::printf("  the drawing layer's own calls, same sprites and state changes:    %d\n", sprites);
    std::printf("particles stepped and placed (no drawing) in 4.2 ms:                %d\n", Median(stepped));
    return 0;
}
