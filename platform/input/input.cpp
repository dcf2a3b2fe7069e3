#include "platform/input/input.h"

#include <SDL.h>
#include <signal.h>

#include <charconv>
#include <climits>
#include <deque>
#include <map>
#include <sstream>
#include <utility>

#include "platform/files/files.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/os/system.h"
#include "platform/os/system_internal.h"
#include "core/text.h"
#include "platform/gfx/window_internal.h"

namespace eg {

namespace {

struct InputState {
    int keyHits[KEY_MAX] = {};
    int keyHeld[KEY_MAX] = {};  // how many physical keys hold the code (left Ctrl and left Super share 91)
    bool keyPressedSincePoll[KEY_MAX] = {};
    bool keyPressedInFrame[KEY_MAX] = {};  // pressed between the previous poll and the current one
    std::deque<int> chars;
    int mouseX = 0, mouseY = 0, mouseZ = 0;
    // Where the pointer is in window pixels, while the system or a warp put it there: a resized
    // window maps it anew.
    bool pointerInWindow = false;
    float pointerWX = 0, pointerWY = 0;
    int mouseHits[4] = {};
    bool mouseHeld[4] = {};
    std::deque<ButtonTransition> transitions;
    bool focused = true, minimized = false, hidden = false;
    bool terminate = false;
    bool cursorShown = true, cursorDirty = false;
    int frame = 0;
    std::multimap<int, InputEvent> script;  // equal frames keep the order they were added in
    std::multimap<int, std::string> shots;  // scripted screenshot names by frame, in the same order
};

InputState& I() {
    static InputState s;
    return s;
}

// The number of the quit signal that arrived (0: none). Set by the handler, read by the frame loop,
// the suspension wait and the notice box.
volatile sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int sig) { quitSignal = sig; }

// Wheel steps add up without running past the ends of int.
int AddSteps(int total, int steps) {
    long long sum = static_cast<long long>(total) + steps;
    return static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

// SDL scancodes onto the engine's key codes.
int MapScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 65 + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 49 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
        case SDL_SCANCODE_0: return 48;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 13;
        case SDL_SCANCODE_ESCAPE: return 27;
        case SDL_SCANCODE_BACKSPACE: return 8;
        case SDL_SCANCODE_TAB: return 9;
        case SDL_SCANCODE_SPACE: return 32;
        case SDL_SCANCODE_MINUS: return 189;
        case SDL_SCANCODE_EQUALS: return 187;
        case SDL_SCANCODE_LEFTBRACKET: return 219;
        case SDL_SCANCODE_RIGHTBRACKET: return 221;
        case SDL_SCANCODE_BACKSLASH: return 220;
        case SDL_SCANCODE_SEMICOLON: return 186;
        case SDL_SCANCODE_APOSTROPHE: return 222;
        case SDL_SCANCODE_GRAVE: return 192;
        case SDL_SCANCODE_COMMA: return 188;
        case SDL_SCANCODE_PERIOD: return 190;
        case SDL_SCANCODE_SLASH: return 191;
        case SDL_SCANCODE_CAPSLOCK: return 20;
        case SDL_SCANCODE_PRINTSCREEN: return 44;
        case SDL_SCANCODE_SCROLLLOCK: return 145;
        case SDL_SCANCODE_PAUSE: return 19;
        case SDL_SCANCODE_INSERT: return 45;
        case SDL_SCANCODE_HOME: return 36;
        case SDL_SCANCODE_PAGEUP: return 33;
        case SDL_SCANCODE_DELETE: return 46;
        case SDL_SCANCODE_END: return 35;
        case SDL_SCANCODE_PAGEDOWN: return 34;
        case SDL_SCANCODE_RIGHT: return 39;
        case SDL_SCANCODE_LEFT: return 37;
        case SDL_SCANCODE_DOWN: return 40;
        case SDL_SCANCODE_UP: return 38;
        case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
        case SDL_SCANCODE_KP_DIVIDE: return 111;
        case SDL_SCANCODE_KP_MULTIPLY: return 106;
        case SDL_SCANCODE_KP_MINUS: return 109;
        case SDL_SCANCODE_KP_PLUS: return 107;
        case SDL_SCANCODE_KP_0: return 96;
        case SDL_SCANCODE_KP_PERIOD: return 110;
        case SDL_SCANCODE_APPLICATION: return 93;
        // The left Command key of the desktop the game was made for: left Ctrl or left Super here.
        case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_LGUI: return KEY_LSYS;
        case SDL_SCANCODE_RGUI: return KEY_RSYS;
        case SDL_SCANCODE_RCTRL: return KEY_RCONTROL;
        case SDL_SCANCODE_LSHIFT: return KEY_LSHIFT;
        case SDL_SCANCODE_RSHIFT: return KEY_RSHIFT;
        case SDL_SCANCODE_LALT: return KEY_LALT;
        case SDL_SCANCODE_RALT: return KEY_RALT;
        default: return 0;
    }
}

int MapButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return MOUSE_LEFT;
        case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
        default: return 0;
    }
}

bool ValidKey(int key) { return key > 0 && key < KEY_MAX; }
bool ValidButton(int b) { return b >= 1 && b <= 3; }

// The keys whose presses also type a character.
int KeyChar(int key) { return key == 13 || key == 8 || key == 27 ? key : 0; }

// ---- Delivery: system and scripted events end here, so both count the same ----

void PressKey(int key, bool repeat) {
    if (!ValidKey(key)) return;
    InputState& s = I();
    if (!repeat) {
        ++s.keyHits[key];
        ++s.keyHeld[key];
        s.keyPressedSincePoll[key] = true;
    }
    if (int c = KeyChar(key)) s.chars.push_back(c);
}

void ReleaseKey(int key) {
    if (!ValidKey(key)) return;
    InputState& s = I();
    if (s.keyHeld[key] > 0) --s.keyHeld[key];
}

void TypeText(const std::string& utf8) {
    for (char32_t c : Utf8ToCodepoints(utf8)) I().chars.push_back(static_cast<int>(c));
}

void RecordTransition(int b, bool down) {
    InputState& s = I();
    if (s.transitions.size() >= MaxButtonTransitions) s.transitions.pop_front();
    s.transitions.push_back({b, down, s.mouseX, s.mouseY});
}

void PressButton(int b) {
    if (!ValidButton(b)) return;
    ++I().mouseHits[b];
    I().mouseHeld[b] = true;
    RecordTransition(b, true);
}

void ReleaseButton(int b) {
    if (!ValidButton(b)) return;
    I().mouseHeld[b] = false;
    RecordTransition(b, false);
}

void MoveTo(int x, int y) {
    I().mouseX = x;
    I().mouseY = y;
    I().pointerInWindow = false;
}

void MoveToWindow(float wx, float wy) {
    float vx, vy;
    platform_internal::WindowToVirtual(wx, wy, vx, vy);
    MoveTo(SaturatingInt(vx), SaturatingInt(vy));
    InputState& s = I();
    s.pointerInWindow = true;
    s.pointerWX = wx;
    s.pointerWY = wy;
}

void ApplyScripted(const InputEvent& e) {
    InputState& s = I();
    switch (e.type) {
        case InputEvent::KeyPress: PressKey(e.a, false); break;
        case InputEvent::KeyRelease: ReleaseKey(e.a); break;
        case InputEvent::Char: if (e.a > 0) s.chars.push_back(e.a); break;
        case InputEvent::MouseMoveTo: MoveTo(e.a, e.b); break;
        case InputEvent::ButtonPress: PressButton(e.a); break;
        case InputEvent::ButtonRelease: ReleaseButton(e.a); break;
        case InputEvent::Wheel: s.mouseZ = AddSteps(s.mouseZ, e.a); break;
        case InputEvent::Suspend: s.focused = false; break;
        case InputEvent::Resume: s.focused = true; s.minimized = false; s.hidden = false; break;
        case InputEvent::Quit: s.terminate = true; break;
        case InputEvent::Resize:
            if (SDL_Window* w = platform_internal::Window()) SDL_SetWindowSize(w, e.a, e.b);
            break;
    }
}

void DeliverScripted() {
    InputState& s = I();
    while (!s.script.empty() && s.script.begin()->first <= s.frame) {
        InputEvent e = s.script.begin()->second;
        s.script.erase(s.script.begin());
        ApplyScripted(e);
    }
}

void HandleWindowEvent(const SDL_WindowEvent& w) {
    InputState& s = I();
    // A window shown again, uncovered or resized may have lost its picture: the next frame is
    // drawn even when it is the same as the last.
    if (w.event == SDL_WINDOWEVENT_EXPOSED || w.event == SDL_WINDOWEVENT_SHOWN ||
        w.event == SDL_WINDOWEVENT_RESTORED || w.event == SDL_WINDOWEVENT_MAXIMIZED ||
        w.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        gfx::ForgetShownFrame();
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED || w.event == SDL_WINDOWEVENT_MAXIMIZED ||
        w.event == SDL_WINDOWEVENT_RESTORED)
        platform_internal::RecheckSwap();
    // SDL reports every new size so, maximising and restoring included.
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        platform_internal::WindowResized();
        if (s.pointerInWindow) MoveToWindow(s.pointerWX, s.pointerWY);
    }
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: s.focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: s.focused = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: s.minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED: case SDL_WINDOWEVENT_MAXIMIZED: s.minimized = false; break;
        case SDL_WINDOWEVENT_HIDDEN: s.hidden = true; break;
        case SDL_WINDOWEVENT_SHOWN: case SDL_WINDOWEVENT_EXPOSED: s.hidden = false; break;
        case SDL_WINDOWEVENT_CLOSE: s.terminate = true; break;
        default: break;
    }
}

// Drains SDL's queue. Nothing to do until the video side has brought up SDL's events.
void PumpSystem() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    InputState& s = I();
    if (s.cursorDirty && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_ShowCursor(s.cursorShown ? SDL_ENABLE : SDL_DISABLE);
        s.cursorDirty = false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: s.terminate = true; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
            case SDL_KEYDOWN: PressKey(MapScancode(e.key.keysym.scancode), e.key.repeat != 0); break;
            case SDL_KEYUP: ReleaseKey(MapScancode(e.key.keysym.scancode)); break;
            case SDL_TEXTINPUT: TypeText(e.text.text); break;
            case SDL_MOUSEMOTION: MoveToWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
                MoveToWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                PressButton(MapButton(e.button.button));
                break;
            case SDL_MOUSEBUTTONUP:
                MoveToWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                ReleaseButton(MapButton(e.button.button));
                break;
            case SDL_MOUSEWHEEL:
                s.mouseZ = AddSteps(s.mouseZ, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            default: break;
        }
    }
}

// What every ask does first: the pending system events, then scripted events already due.
void Process() {
    PumpSystem();
    DeliverScripted();
}

// Key asks come many to a frame; pumping the window system for each would cost more than it
// brings, so they pump at most once a millisecond.
void ProcessForKeyAsk() {
    static Uint64 last = 0;
    Uint64 now = SDL_GetTicks64();
    if (now != last || !SDL_WasInit(SDL_INIT_EVENTS)) {
        last = now;
        PumpSystem();
    }
    DeliverScripted();
}

// A whole number that fits an int; false for anything else (too large included).
bool ReadNumber(std::istringstream& in, int& value) {
    std::string word;
    if (!(in >> word)) return false;
    const char* first = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    auto r = std::from_chars(first, word.data() + word.size(), value);
    return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

// A shot's name is a file name inside the shots folder: nothing that could lead out of it
// (separators, "..") or hide the file.
bool PlainShotName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// One line: an event, or a shot (its name in `shot`, the frame in e.frame).
bool ParseScriptLine(const std::string& line, InputEvent& e, std::string& shot, std::string& why) {
    std::istringstream in(line);
    std::string kind;
    if (!ReadNumber(in, e.frame) || !(in >> kind)) {
        why = "expected a frame number (a whole number that fits 32 bits) and an event";
        return false;
    }
    // The start-up clears held keys and presses before the first frame: an event before frame 1
    // would be lost without a word.
    if (e.frame < 1) { why = "frames count from 1"; return false; }
    kind = ToLower(kind);
    shot.clear();
    if (kind == "shot") {
        std::string extra;
        if (!(in >> shot)) { why = "missing shot name"; return false; }
        if (!PlainShotName(shot)) {
            why = "bad shot name '" + shot.substr(0, 120) +
                  "' (letters, digits, '-', '_' and '.' only, not starting with '.', at most 100)";
            return false;
        }
        if (in >> extra) { why = "unexpected '" + extra + "'"; return false; }
        return true;
    }
    struct Kind { const char* name; InputEvent::Type type; int args; };
    static const Kind kinds[] = {
        {"keydown", InputEvent::KeyPress, 1}, {"keyup", InputEvent::KeyRelease, 1},
        {"char", InputEvent::Char, 1}, {"move", InputEvent::MouseMoveTo, 2},
        {"press", InputEvent::ButtonPress, 1}, {"release", InputEvent::ButtonRelease, 1},
        {"wheel", InputEvent::Wheel, 1}, {"quit", InputEvent::Quit, 0},
        {"suspend", InputEvent::Suspend, 0}, {"resume", InputEvent::Resume, 0},
        {"resize", InputEvent::Resize, 2},
    };
    for (const Kind& k : kinds) {
        if (kind != k.name) continue;
        e.type = k.type;
        e.a = e.b = 0;
        if (k.args >= 1 && !ReadNumber(in, e.a)) { why = "missing or unreadable argument"; return false; }
        if (k.args >= 2 && !ReadNumber(in, e.b)) { why = "missing or unreadable second argument"; return false; }
        std::string extra;
        if (in >> extra) { why = "unexpected '" + extra + "'"; return false; }
        if (e.type == InputEvent::Resize && (e.a < 1 || e.b < 1)) { why = "a window is at least 1 x 1"; return false; }
        return true;
    }
    why = "unknown event '" + kind + "'";
    return false;
}

}  // namespace

void PollSystem() {
    InputState& s = I();
    ++s.frame;
    Process();
    for (int k = 0; k < KEY_MAX; ++k) {
        s.keyPressedInFrame[k] = s.keyPressedSincePoll[k];
        s.keyPressedSincePoll[k] = false;
    }
}

int InputFrame() { return I().frame; }

int KeyHit(int key) {
    ProcessForKeyAsk();
    if (!ValidKey(key)) return 0;
    int n = I().keyHits[key];
    I().keyHits[key] = 0;
    return n;
}

bool KeyDown(int key) {
    ProcessForKeyAsk();
    return ValidKey(key) && (I().keyHeld[key] > 0 || I().keyPressedInFrame[key]);
}

int GetChar() {
    InputState& s = I();
    if (s.chars.empty()) return 0;
    int c = s.chars.front();
    s.chars.pop_front();
    return c;
}

void FlushKeys() {
    Process();
    InputState& s = I();
    for (int k = 0; k < KEY_MAX; ++k) {
        s.keyHits[k] = s.keyHeld[k] = 0;
        s.keyPressedSincePoll[k] = s.keyPressedInFrame[k] = false;
    }
    s.chars.clear();
}

int MouseX() { return I().mouseX; }
int MouseY() { return I().mouseY; }

void MoveMouse(int x, int y) {
    MoveTo(x, y);
    if (SDL_Window* w = platform_internal::Window()) {
        float wx, wy;
        platform_internal::VirtualToWindow(static_cast<float>(x), static_cast<float>(y), wx, wy);
        SDL_WarpMouseInWindow(w, SaturatingInt(wx), SaturatingInt(wy));
        InputState& s = I();
        s.pointerInWindow = true;
        s.pointerWX = wx;
        s.pointerWY = wy;
    }
}

int MouseHit(int button) {
    if (!ValidButton(button)) return 0;
    int n = I().mouseHits[button];
    I().mouseHits[button] = 0;
    return n;
}

bool MouseDown(int button) { return ValidButton(button) && I().mouseHeld[button]; }

std::vector<ButtonTransition> TakeButtonTransitions() {
    auto& queue = I().transitions;
    std::vector<ButtonTransition> out(queue.begin(), queue.end());
    queue.clear();
    return out;
}

int MouseZ() { return I().mouseZ; }

void FlushMouse() {
    Process();
    InputState& s = I();
    for (int b = 0; b < 4; ++b) {
        s.mouseHits[b] = 0;
        s.mouseHeld[b] = false;
    }
    s.transitions.clear();
    s.mouseZ = 0;
}

void ShowMouse() {
    I().cursorShown = true;
    I().cursorDirty = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_ShowCursor(SDL_ENABLE);
        I().cursorDirty = false;
    }
}

void HideMouse() {
    I().cursorShown = false;
    I().cursorDirty = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_ShowCursor(SDL_DISABLE);
        I().cursorDirty = false;
    }
}

bool AppSuspended() {
    Process();
    InputState& s = I();
    return !s.focused || s.minimized || s.hidden;
}

bool AppTerminate() {
    Process();
    bool t = I().terminate || quitSignal != 0;
    I().terminate = false;
    return t;
}

void CatchQuitSignals() {
    // SDL's own handlers would turn the signals into a quit event, which nothing reads while the
    // program is suspended or a notice is open.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    // Interrupted reads and writes go on; a second signal ends the process at once.
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool QuitSignalled() { return quitSignal != 0; }

namespace platform_internal {
void ClearQuitSignal() { quitSignal = 0; }
}  // namespace platform_internal

namespace {
// A notice stops waiting for its click once a quit signal came.
[[maybe_unused]] const bool quitQueryRegistered = (platform_internal::SetQuitSignalQuery(QuitSignalled), true);
}  // namespace

void ScriptInput(const InputEvent& e) { I().script.emplace(e.frame, e); }

void ClearInputScript() {
    I().script.clear();
    I().shots.clear();
}

std::vector<std::string> TakeScriptedShots(int frame) {
    std::vector<std::string> names;
    auto& shots = I().shots;
    while (!shots.empty() && shots.begin()->first <= frame) {
        names.push_back(std::move(shots.begin()->second));
        shots.erase(shots.begin());
    }
    return names;
}

bool LoadInputScript(const std::string& path, std::string* error) {
    auto text = LoadText(path);
    if (!text) {
        if (error) *error = "cannot read input script '" + path + "'";
        return false;
    }
    std::vector<InputEvent> events;
    std::vector<std::pair<int, std::string>> shots;
    std::istringstream in(*text);
    std::string line;
    int number = 0;
    const int base = InputFrame();
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        if (Trim(line).empty()) continue;
        InputEvent e;
        std::string shot, why;
        bool ok = ParseScriptLine(line, e, shot, why);
        if (ok && e.frame > INT_MAX - base) {
            why = "frame too far ahead";
            ok = false;
        }
        if (!ok) {
            if (error) *error = path + " line " + std::to_string(number) + ": " + why;
            return false;
        }
        e.frame += base;
        if (shot.empty()) events.push_back(e);
        else shots.emplace_back(e.frame, std::move(shot));
    }
    for (const InputEvent& e : events) ScriptInput(e);
    for (auto& [frame, name] : shots) I().shots.emplace(frame, std::move(name));
    return true;
}

}  // namespace eg
