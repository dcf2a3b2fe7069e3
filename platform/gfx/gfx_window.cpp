// Graphics modes, the window and its GL context, the virtual resolution, viewport and the flip.
#include <SDL2/SDL.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/gfx/gfx_gl.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/memory/memory.h"
#include "platform/os/system_internal.h"
#include "platform/gfx/window_internal.h"

namespace eg {
namespace {

// How late the system's sleep wakes us. The pacing spins through the last stretch before a frame's
// deadline; that stretch follows the recent lateness (all but the latest few wake-ups fit in it)
// and never exceeds a quarter of a millisecond, so a busy machine costs a little evenness, not a
// spinning core.
class WakeLateness {
public:
    int64_t MarginNs() const { return margin_; }
    void Add(int64_t lateNs) {
        recent_[next_] = lateNs;
        next_ = (next_ + 1) % kKept;
        count_ = std::min(count_ + 1, kKept);
        int64_t sorted[kKept];
        std::copy(recent_, recent_ + count_, sorted);
        const int rank = std::max(0, count_ - 1 - count_ / kSpareEvery);
        std::nth_element(sorted, sorted + rank, sorted + count_);
        margin_ = std::clamp(sorted[rank], kMinNs, kMaxNs);
    }

private:
    static constexpr int kKept = 32, kSpareEvery = 16;  // one wake-up in 16 may come later
    static constexpr int64_t kMinNs = 20'000, kMaxNs = 250'000;
    int64_t recent_[kKept] = {};
    int next_ = 0, count_ = 0;
    int64_t margin_ = kMaxNs;
};

struct Display {
    SDL_Window* window = nullptr;  // the open mode's window; kept (hidden) after EndGraphics
    SDL_GLContext context = nullptr;
    bool open = false;
    int width = 0, height = 0, depth = 0, hz = 0;
    int drawW = 0, drawH = 0;
    std::string title = "Game";
    bool vsync = false;
    // Whether a swap leaves the shown frame in the buffer drawn next, and whether to find out again
    // (only a window that kept it is asked again: asking swaps twice).
    bool swapKeepsFrame = false, recheckSwap = false;
    int64_t nextTick = 0;  // the next frame's deadline, monotonic nanoseconds; 0 when unscheduled
    WakeLateness late;
    void (*onResize)() = nullptr;
    WindowFrame frame;  // as the system last told it for one of our windows
    bool frameKnown = false;
    GLsync frames[2] = {};  // passed when each of the last two frames submitted is drawn, oldest first
};

// Most window managers put a title bar of 20 to 40 pixels and borders of a few above and around a
// window; a little too much room lost beats a window whose edge lies off the screen.
constexpr WindowFrame kFrameAllowance{40, 4, 4, 4};
Display& D() {
    static Display d;
    return d;
}

bool PacingDisabled() {
    static const bool off = std::getenv("EG_TEST") != nullptr;
    return off;
}

void RefreshDrawable() {
    Display& d = D();
    if (!d.window) {
        d.drawW = d.drawH = 0;
        return;
    }
    SDL_GL_GetDrawableSize(d.window, &d.drawW, &d.drawH);
    gfx::S().clipVersion++;
}

void ResetDrawingState() {
    gfx::State& s = gfx::S();
    Display& d = D();
    s.r = s.g = s.b = 255;
    s.alpha = 1;
    s.dimming = 0;
    s.blend = MASKBLEND;
    s.scaleX = s.scaleY = 1;
    s.rotation = 0;
    s.handleX = s.handleY = 0;
    s.lineWidth = 1;
    s.originX = s.originY = 0;
    s.virtualW = float(d.width);
    s.virtualH = float(d.height);
    s.viewX = s.viewY = 0;
    s.viewW = d.width;
    s.viewH = d.height;
    s.clipVersion++;
    gfx::UpdateMatrix();
}

// The clock the pacing sleeps on.
int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Sleeps to within the wake-up margin of the deadline, then spins the rest.
void WaitUntil(int64_t deadline) {
    WakeLateness& late = D().late;
    const int64_t wake = deadline - late.MarginNs();
    if (MonotonicNs() < wake) {
        const timespec at{time_t(wake / 1'000'000'000), long(wake % 1'000'000'000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
        late.Add(MonotonicNs() - wake);
    }
    while (MonotonicNs() < deadline) {
    }
}

// Waits for the next frame time of the mode's rate, unless the swap already did.
void Pace(int64_t swapStart) {
    Display& d = D();
    const int64_t period = 1'000'000'000 / d.hz;
    const int64_t now = MonotonicNs();
    // A swap that blocked for most of a frame means the display paces us already.
    if (now - swapStart > period / 2 || d.nextTick == 0 || now > d.nextTick + period) {
        d.nextTick = now + period;
        return;
    }
    WaitUntil(d.nextTick);
    d.nextTick += period;
}

// Mesa's software rasteriser allocates and frees its binning memory on every draw; with glibc's
// default thresholds that memory goes back to the system and is faulted in again, which costs more
// than drawing small sprites. Keeping it in the process makes such frames several times cheaper.
void KeepFreedMemoryForSoftwareGL() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || (!std::strstr(renderer, "llvmpipe") && !std::strstr(renderer, "softpipe")))
        return;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    HeapOnHugePages();
}

// The software rasteriser bins each frame's draws into a scene and draws scenes on its threads while
// the next frames are made. When every scene it has is still being drawn it makes another, and a
// scene drawn keeps its binned draws, and its hold on every texture they read (deleted or not),
// until it is used again, the first free one first: a few slow frames left a dozen scenes behind
// holding a hundred megabytes or more, some of them for the rest of the run. So a frame submitted
// waits for the frames before it to be drawn but its own: a paced frame, after a whole period in
// which the one before has almost always been drawn, for that one; an unpaced one (the loader's),
// which comes as soon as it is made, only for the one two before it, a frame of slack for the
// rasteriser to catch up in. The rasteriser then needs two to four scenes.
void WaitForFramesBefore(Display& d, bool paced) {
    // Bounded, so that a driver that never signals cannot hang the program.
    constexpr GLuint64 kMostNs = 1'000'000'000;
    auto wait = [](GLsync& frame) {
        if (!frame)
            return;
        gfx::gl.ClientWaitSync(frame, GL_SYNC_FLUSH_COMMANDS_BIT, kMostNs);
        gfx::gl.DeleteSync(frame);
        frame = nullptr;
    };
    wait(d.frames[0]);
    if (paced)
        wait(d.frames[1]);
    d.frames[0] = std::exchange(d.frames[1], gfx::gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
}

// Whether a swap leaves the frame just shown in the buffer drawn next, as an off-screen surface
// and a window whose driver copies its frames out do, and one that flips between buffers does not:
// a pixel is drawn in two colours a swap apart, and read back after each swap.
bool SwapKeepsFrame(SDL_Window* win) {
    SDL_GL_SetSwapInterval(0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    bool keeps = true;
    for (const int red : {90, 170}) {
        glClearColor(float(red) / 255.0f, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(win);
        uint8_t px[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        keeps = keeps && std::abs(px[0] - red) <= 1;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win, &w, &h);
    glScissor(0, 0, w, h);
    return keeps;
}

// Finds out whether the window's swaps keep the frame, and tells the batch.
void AskSwapKeepsFrame(Display& d) {
    d.swapKeepsFrame = SwapKeepsFrame(d.window);
    d.recheckSwap = false;
    gfx::SetSwapKeepsFrame(d.swapKeepsFrame);
}

void SetSwapInterval(bool on) {
    Display& d = D();
    if (d.vsync == on)
        return;
    d.vsync = on;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace

namespace platform_internal {

namespace {
std::string videoProblem;  // why there is no video, once EnsureVideo has failed
}

bool EnsureVideo() {
    static int state = 0;  // 0 not tried, 1 ready, -1 failed
    if (state == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            state = 1;
            // Without a display SDL falls back on a driver that draws where nobody sees it; that
            // is only wanted when asked for by name.
            const char* asked = std::getenv("SDL_VIDEODRIVER");
            const char* got = SDL_GetCurrentVideoDriver();
            if ((!asked || !*asked) && got && (!std::strcmp(got, "offscreen") || !std::strcmp(got, "dummy"))) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
                videoProblem = "no display was found (DISPLAY or WAYLAND_DISPLAY not set or not reachable)";
                state = -1;
            }
        } else {
            videoProblem = SDL_GetError();
            std::fprintf(stderr, "Cannot initialise video: %s\n", videoProblem.c_str());
            state = -1;
        }
    }
    return state == 1;
}

SDL_Window* Window() {
    return D().open ? D().window : nullptr;
}

namespace {
// A notice is a box over the window, once video has started.
[[maybe_unused]] const bool noticeWindowRegistered = (SetNoticeWindow(EnsureVideo, Window), true);
}  // namespace

namespace {
// Window pixels per virtual unit on each axis; false while no mode or no virtual resolution is set.
bool WindowPerVirtual(float& sx, float& sy) {
    Display& d = D();
    const gfx::State& s = gfx::S();
    int ww = 0, wh = 0;
    if (d.open)
        SDL_GetWindowSize(d.window, &ww, &wh);
    if (ww <= 0 || wh <= 0 || s.virtualW <= 0 || s.virtualH <= 0)
        return false;
    sx = float(ww) / s.virtualW;
    sy = float(wh) / s.virtualH;
    return true;
}
}  // namespace

void RecheckSwap() { D().recheckSwap = D().swapKeepsFrame; }

void WindowResized() {
    Display& d = D();
    if (!d.open)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(d.window, &w, &h);
    if (w <= 0 || h <= 0 || (w == d.width && h == d.height))
        return;
    // What was drawn for the old size goes out at it.
    gfx::Flush();
    d.width = w;
    d.height = h;
    RefreshDrawable();
    if (d.onResize)
        d.onResize();
}

void WindowToVirtual(float wx, float wy, float& vx, float& vy) {
    float sx = 1, sy = 1;
    if (!WindowPerVirtual(sx, sy)) { vx = wx; vy = wy; return; }
    vx = wx / sx;
    vy = wy / sy;
}

void VirtualToWindow(float vx, float vy, float& wx, float& wy) {
    float sx = 1, sy = 1;
    if (!WindowPerVirtual(sx, sy)) { wx = vx; wy = vy; return; }
    wx = vx * sx;
    wy = vy * sy;
}

}  // namespace platform_internal

namespace gfx {
int DrawableWidth() { return D().open ? D().drawW : 0; }
int DrawableHeight() { return D().open ? D().drawH : 0; }
bool ContextReady() { return D().context != nullptr; }
}  // namespace gfx

bool Graphics(int width, int height, int depth, int hz) {
    EndGraphics();
    if (width <= 0 || height <= 0 || width > gfx::kMaxPictureSide || height > gfx::kMaxPictureSide)
        return false;
    if (!platform_internal::EnsureVideo())
        return false;
    Display& d = D();
    const bool fullscreen = depth != 0;
    SDL_DisplayMode mode{};
    if (fullscreen) {
        SDL_DisplayMode want{};
        want.w = width;
        want.h = height;
        want.refresh_rate = hz;
        if (!SDL_GetClosestDisplayMode(0, &want, &mode)) {
            std::fprintf(stderr, "No full-screen mode %dx%d: %s\n", width, height, SDL_GetError());
            return false;
        }
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Full screen at the desktop's own size needs no mode change.
    SDL_DisplayMode desk{};
    const bool atDesktop = fullscreen && SDL_GetDesktopDisplayMode(0, &desk) == 0 && desk.w == width &&
                           desk.h == height;
    const Uint32 wflags = SDL_WINDOW_OPENGL | (atDesktop    ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                               : fullscreen ? SDL_WINDOW_FULLSCREEN
                                                            : SDL_WINDOW_RESIZABLE);
    // A fresh window per mode: some drivers cannot resize the GL surface of an existing one. The
    // one context moves over to it, so textures live on.
    // A window lies centred with its frame on the desktop's usable area, clear of the panels.
    int wx = SDL_WINDOWPOS_CENTERED, wy = SDL_WINDOWPOS_CENTERED;
    if (!fullscreen)
        PlaceWindow(DesktopUsableArea(), WindowFrameSize(), width, height, wx, wy);
    SDL_Window* win = SDL_CreateWindow(d.title.c_str(), wx, wy, width, height, wflags);
    if (!win) {
        std::fprintf(stderr, "Cannot open a %dx%d window: %s\n", width, height, SDL_GetError());
        return false;
    }
    if (fullscreen && !atDesktop)
        SDL_SetWindowDisplayMode(win, &mode);
    if (!d.context) {
        d.context = SDL_GL_CreateContext(win);
        if (!d.context) {
            std::fprintf(stderr, "Cannot create an OpenGL 3.3 context: %s\n", SDL_GetError());
            SDL_DestroyWindow(win);
            return false;
        }
        if (!gfx::LoadGL() || !gfx::InitRenderer()) {
            SDL_GL_DeleteContext(d.context);
            d.context = nullptr;
            SDL_DestroyWindow(win);
            return false;
        }
        KeepFreedMemoryForSoftwareGL();
    } else if (SDL_GL_MakeCurrent(win, d.context) != 0) {
        std::fprintf(stderr, "Cannot use the OpenGL context in the new window: %s\n", SDL_GetError());
        SDL_DestroyWindow(win);
        if (d.window)
            SDL_GL_MakeCurrent(d.window, d.context);
        return false;
    }
    if (d.window)
        SDL_DestroyWindow(d.window);
    d.window = win;
    AskSwapKeepsFrame(d);
    d.vsync = SDL_GL_GetSwapInterval() == 1;  // the interval belongs to the window's surface
    d.open = true;
    d.width = width;
    d.height = height;
    d.depth = depth;
    d.hz = hz;
    d.nextTick = 0;
    RefreshDrawable();
    ResetDrawingState();
    // GL leaves a new surface's pixels undefined, and the driver may hand back memory that held
    // pictures: a new mode starts black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    gfx::ForgetShownFrame();
    return true;
}

void EndGraphics() {
    Display& d = D();
    if (!d.open)
        return;
    gfx::Flush();
    // The window stays, hidden, so the context stays current and textures stay valid.
    SDL_HideWindow(d.window);
    d.open = false;
}

std::string VideoUnavailable() {
    return platform_internal::EnsureVideo() ? std::string() : platform_internal::videoProblem;
}

bool GraphicsOpen() { return D().open; }
int GraphicsWidth() { return D().open ? D().width : 0; }
int GraphicsHeight() { return D().open ? D().height : 0; }
int GraphicsDepth() { return D().open ? D().depth : 0; }
bool GraphicsFullscreen() { return D().open && D().depth != 0; }

void SetWindowTitle(const std::string& title) {
    D().title = title;
    if (D().window)
        SDL_SetWindowTitle(D().window, title.c_str());
}

namespace {
SDL_DisplayMode DesktopMode() {
    SDL_DisplayMode m{};
    if (!platform_internal::EnsureVideo() || SDL_GetDesktopDisplayMode(0, &m) != 0) {
        m.w = 1024;
        m.h = 768;
        m.refresh_rate = 60;
        m.format = SDL_PIXELFORMAT_RGB888;
    }
    return m;
}
}  // namespace

int DesktopWidth() { return DesktopMode().w; }
int DesktopUsableWidth() { return DesktopUsableArea().w; }
int DesktopUsableHeight() { return DesktopUsableArea().h; }
int DesktopHeight() { return DesktopMode().h; }
int DesktopHz() {
    const int hz = DesktopMode().refresh_rate;
    return hz > 0 ? hz : 60;
}

void SetWindowResizeListener(void (*listener)()) { D().onResize = listener; }

ScreenArea DesktopUsableArea() {
    SDL_Rect r{};
    if (platform_internal::EnsureVideo() && SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0)
        return {r.x, r.y, r.w, r.h};
    return {0, 0, DesktopWidth(), DesktopHeight()};
}

WindowFrame WindowFrameSize() {
    Display& d = D();
    int top = 0, left = 0, bottom = 0, right = 0;
    // Nothing but zeros is what a window manager that has not sent the frame yet reads as too.
    if (d.window && SDL_GetWindowBordersSize(d.window, &top, &left, &bottom, &right) == 0 && top >= 0 &&
        left >= 0 && bottom >= 0 && right >= 0 && top + left + bottom + right > 0) {
        d.frame = {top, left, bottom, right};
        d.frameKnown = true;
    }
    return d.frameKnown ? d.frame : kFrameAllowance;
}

void RoomForWindow(const ScreenArea& area, const WindowFrame& frame, int& width, int& height) {
    width = std::max(0, area.w - frame.left - frame.right);
    height = std::max(0, area.h - frame.top - frame.bottom);
}

void PlaceWindow(const ScreenArea& area, const WindowFrame& frame, int width, int height, int& x, int& y) {
    int roomW = 0, roomH = 0;
    RoomForWindow(area, frame, roomW, roomH);
    x = area.x + frame.left + std::max(0, (roomW - width) / 2);
    y = area.y + frame.top + std::max(0, (roomH - height) / 2);
}

int WindowRoomWidth() {
    int w = 0, h = 0;
    RoomForWindow(DesktopUsableArea(), WindowFrameSize(), w, h);
    return w;
}
int WindowRoomHeight() {
    int w = 0, h = 0;
    RoomForWindow(DesktopUsableArea(), WindowFrameSize(), w, h);
    return h;
}

void SetVirtualResolution(float width, float height) {
    if (!(width > 0) || !(height > 0))
        return;
    gfx::State& s = gfx::S();
    s.virtualW = width;
    s.virtualH = height;
    s.clipVersion++;
}
float VirtualResolutionWidth() { return gfx::S().virtualW; }
float VirtualResolutionHeight() { return gfx::S().virtualH; }

void SetOrigin(float x, float y) {
    gfx::S().originX = x;
    gfx::S().originY = y;
}
void GetOrigin(float& x, float& y) {
    x = gfx::S().originX;
    y = gfx::S().originY;
}

void SetViewport(int x, int y, int width, int height) {
    gfx::State& s = gfx::S();
    s.viewX = x;
    s.viewY = y;
    s.viewW = width < 0 ? 0 : width;
    s.viewH = height < 0 ? 0 : height;
    s.clipVersion++;
}
void GetViewport(int& x, int& y, int& width, int& height) {
    const gfx::State& s = gfx::S();
    x = s.viewX;
    y = s.viewY;
    width = s.viewW;
    height = s.viewH;
}

void SetClsColor(int r, int g, int b) {
    gfx::State& s = gfx::S();
    s.clsR = r;
    s.clsG = g;
    s.clsB = b;
}
void GetClsColor(int& r, int& g, int& b) {
    r = gfx::S().clsR;
    g = gfx::S().clsG;
    b = gfx::S().clsB;
}

void Flip(bool sync) {
    Display& d = D();
    if (!d.open)
        return;
    // A frame the same as the one on screen is neither drawn nor swapped: the picture stays.
    const bool repeated = gfx::FrameRepeatsShown();
    if (!repeated)
        gfx::FlushFrame();
    const bool pace = sync && d.hz > 0 && !PacingDisabled();
    SetSwapInterval(pace);
    const int64_t swapStart = MonotonicNs();
    if (!repeated) {
        SDL_GL_SwapWindow(d.window);
        // Swapping a window's buffers submits its frame, but swapping an off-screen (pbuffer)
        // surface does nothing at all. Without a submission the software rasteriser never draws a
        // frame and goes on collecting every frame's draws in memory until something reads pixels
        // back. After a real swap there is nothing left to submit, so this costs nothing there; a
        // frame that only cleared the whole surface is left alone, as the driver keeps no more
        // than its colour.
        if (gfx::TakeDrawnSinceAsked())
            glFlush();
        WaitForFramesBefore(d, pace);
        if (d.recheckSwap) {
            AskSwapKeepsFrame(d);
            d.vsync = false;  // the check swaps unpaced
            SetSwapInterval(pace);
        }
    }
    gfx::FrameShown(repeated);
    gfx::AgeSpareTexture();
    if (pace)
        Pace(swapStart);
    RefreshDrawable();
}

void FlushDrawing() { gfx::Flush(); }

}  // namespace eg
