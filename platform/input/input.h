#pragma once
// Polled input. Key codes are the engine's own numbers (65..90 letters, 48..57 digits, 13 Return,
// 8 Backspace, 27 Escape, 32 Space, 9 Tab, 192 backquote, 91 left Command = left Ctrl or left Super,
// 37..40 cursor left/up/right/down, 112.. F1.., 160/161 left/right Shift, 163 right Ctrl, 164/165 Alt,
// 46 Delete, 45 Insert, 36 Home, 35 End, 33/34 Page Up/Down, 187 '=', 189 '-', 188 ',', 190 '.',
// 191 '/', 186 ';', 222 quote, 219/221 brackets, 220 backslash, 96..105 keypad digits, 92 right Super).
// The left Ctrl key reports 91 (not 162), like the left Super key.
// Asking for keys, the suspended state or the termination request first processes pending system
// events (not an input frame).
#include <cstddef>
#include <string>
#include <vector>

namespace eg {

enum KeyCode {
    KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_RETURN = 13, KEY_ESCAPE = 27, KEY_SPACE = 32,
    KEY_PAGEUP = 33, KEY_PAGEDOWN = 34, KEY_END = 35, KEY_HOME = 36,
    KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_INSERT = 45, KEY_DELETE = 46,
    KEY_0 = 48, KEY_9 = 57, KEY_A = 65, KEY_F = 70, KEY_Q = 81, KEY_S = 83, KEY_Z = 90,
    KEY_LSYS = 91, KEY_RSYS = 92,
    KEY_F1 = 112, KEY_F12 = 123,
    KEY_LSHIFT = 160, KEY_RSHIFT = 161, KEY_LCONTROL = 162, KEY_RCONTROL = 163, KEY_LALT = 164, KEY_RALT = 165,
    KEY_TILDE = 192, KEY_BACKQUOTE = 192,
    KEY_MAX = 256
};
enum MouseButton { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 3 };

// Processes pending system events (and the scripted events due this frame). The frame loop calls it
// once per frame; each call counts one input frame: the n-th call delivers the events of frame n.
void PollSystem();
int InputFrame();  // the current input frame (0 before the first PollSystem)

int KeyHit(int key);     // presses since the last query; the query resets the count
// Held, or pressed since the previous frame's poll: a key pressed and released between two frames
// reads as down for that one frame.
bool KeyDown(int key);
int GetChar();           // next typed character (code point), 0 when none; 13 Return, 8 Backspace, 27 Escape
void FlushKeys();        // discards pending presses, typed characters and held state

int MouseX();            // virtual coordinates
int MouseY();
void MoveMouse(int x, int y);
int MouseHit(int button);  // presses since the last query; resets
bool MouseDown(int button);
int MouseZ();              // accumulated wheel
// Every press and release of a button, in the order they came, with the pointer where it happened
// (virtual coordinates): a frame can hold a whole click, or a release and the next press, which the
// held state alone cannot tell apart. Kept up to MaxButtonTransitions, the oldest dropped first.
struct ButtonTransition {
    int button = 0;  // MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE
    bool down = false;
    int x = 0, y = 0;
};
inline constexpr size_t MaxButtonTransitions = 256;
std::vector<ButtonTransition> TakeButtonTransitions();  // those since the last take; the take empties them
void FlushMouse();         // forgets presses, held buttons and transitions; the wheel starts again at 0
void ShowMouse();
void HideMouse();

// The window is inactive, minimised or hidden. (A wait loop polls each pass, so that scripted time
// goes on and a scripted resume arrives.)
bool AppSuspended();
// A system quit request is pending (the window's close button, a signal); answering clears it,
// except after a quit signal, which it answers from then on.
bool AppTerminate();
// From the call on, SIGTERM and SIGINT no longer end the process at once: they are a quit request
// that stays (AppTerminate, QuitSignalled), so that the program ends through its own quit. A second
// one ends the process at once. The program calls it first thing.
void CatchQuitSignals();
bool QuitSignalled();  // a SIGTERM or SIGINT has arrived since CatchQuitSignals

// ---- Scripted input ----
// A test or harness feeds events by input frame; each is delivered by the PollSystem call of that
// frame exactly as the matching system event would be.
struct InputEvent {
    enum Type { KeyPress, KeyRelease, Char, MouseMoveTo, ButtonPress, ButtonRelease, Wheel,
                Suspend, Resume, Quit, Resize };
    int frame = 0;  // the input frame that delivers it (an event for a frame already reached comes with the next ask)
    Type type = KeyPress;
    // key code / character / button / x,y (virtual) / wheel steps / the window's new width,height
    // (the player's resize: the system's event for it comes with the next ask)
    int a = 0, b = 0;
};
void ScriptInput(const InputEvent& e);
void ClearInputScript();
// Reads a script file: one line each, "frame kind args", e.g. "10 keydown 91", "10 keyup 91",
// "12 char 65", "20 move 100 200", "21 press 1", "22 release 1", "23 wheel -1", "30 quit",
// "40 suspend", "45 resume", "48 resize 1440 1080" (the window, to a size above 0), and
// "50 shot title-1" (a screenshot of that frame, see
// TakeScriptedShots); '#' starts a comment. Frames count from 1, from the input frame at which the
// script is loaded (loaded at start, before the first PollSystem, they are the input frames
// themselves); every number must fit an int. A shot's name becomes a file name, so it takes only
// letters, digits, '-', '_' and '.', does not start with '.' and has at most 100 characters.
// False, with nothing scheduled and the error naming the line, when the file cannot be read or a
// line is bad (a frame below 1 included).
bool LoadInputScript(const std::string& path, std::string* error = nullptr);
// The names of the scripted shots due by input frame `frame` (those of earlier frames not yet
// taken included), in script order; they are forgotten once answered. The frame loop asks, before
// its flip, for the input frame polled next: a shot of frame n is the picture shown when frame n's
// events arrive. ClearInputScript forgets them too.
std::vector<std::string> TakeScriptedShots(int frame);

}  // namespace eg
