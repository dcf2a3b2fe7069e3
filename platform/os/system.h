#pragma once
// System services: time, random numbers, maths in degrees, dates, the program's own paths, notices,
// the save-file dialog, web addresses and the process itself.
#include <cstdint>
#include <functional>
#include <climits>
#include <string>
#include <vector>

namespace eg {

// Signed 32-bit monotonic milliseconds since the process started.
int Millisecs();
// Tests replace the clock (and restore it with an empty function) to drive time frame by frame.
void SetMillisecsSource(std::function<int()> source);

// The one random generator of the program. Seeded from the clock at start; tests seed it.
void SeedRnd(uint32_t seed);
// A whole number drawn evenly between the bounds, both included, given in either order.
int Rand(int lo, int hi);
int Rand(int hi);  // 1 .. hi
// A real number drawn evenly from the smaller bound up to, not including, the larger.
double Rnd(double a = 1.0, double b = 0.0);
float RndF(float a = 1.0f, float b = 0.0f);

// Angles in degrees.
double Sin(double deg);
double Cos(double deg);
double ATan2(double y, double x);  // degrees
double ATan(double x);
double Sqr(double x);
double Pow(double x, double y);
// A real number as a whole number: truncated toward zero, saturating at the ends of int; NaN is 0.
int SaturatingInt(double x);
// a + b, held at the ends of int instead of wrapping: a counter read from a file may stand anywhere.
inline int SaturatingAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

// The local date ("15 Dec 2026") and time ("19:21:54").
std::string CurrentDate();
std::string CurrentTime();

std::string AppFile();   // full path of the running executable
std::string AppDir();    // its folder, without a trailing slash
// Makes the executable's folder the working folder (done once at start).
void EnterAppDir();
std::string HomeDir();        // $HOME or the password database, without a trailing slash
// The per-user preferences folder: $XDG_CONFIG_HOME, else $HOME/.config, created with its parents;
// without a trailing slash.
std::string UserConfigDir();
// The per-user cache folder: $XDG_CACHE_HOME, else $HOME/.cache; not created; no trailing slash.
std::string UserCacheDir();
// Makes the folder and any missing parents; false when it cannot be made.
bool CreateDirs(const std::string& path);

// A modal system notice: an SDL message box, or a line on standard error without a display. A quit
// signal (CatchQuitSignals) closes the box unanswered.
void Notify(const std::string& text, bool serious = false);
// The save-file dialog: zenity when installed, else "" (cancelled). filter: "Name:ext,ext;Name2:ext".
std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                        const std::string& initialPath);
// Opens an http or https address in the default browser (xdg-open); other addresses are refused
// and answer false.
bool OpenURL(const std::string& url);
// Runs a program with an argument vector (never through a shell) and waits for it; answers its exit
// code, or -1 when it could not be started.
int RunProcess(const std::string& program, const std::vector<std::string>& args);

void PrintLine(const std::string& text);  // a line on standard output
// A resource (picture, font, sound, zip archive) that cannot be read: the message names the file
// and the reason. It goes to standard error (unless failure lines are off) and, once a higher
// layer installs a sink, to the sink.
using ResourceErrorSink = void (*)(const std::string& message);
void SetResourceErrorSink(ResourceErrorSink sink);
void ResourceError(const std::string& message);
// Whether resource errors and the file layer's failed reads and saves also put a line on standard
// error; on by default. A harness that hands the readers broken files by the thousand turns them
// off, keeping standard error for its own failures: the sink still gets every resource error, and
// FileFailure still answers why a file failed.
void SetFailureLinesOnStderr(bool on);
bool FailureLinesOnStderr();
// Ends the process, whichever way the program ends, after the exit hooks (last added first).
[[noreturn]] void EndProgram(int code = 0);
// A last step of every end through EndProgram: harnesses save what they collected here.
void AddExitHook(std::function<void()> hook);
// A stop in an attached debugger; nothing without one.
void DebugStop();
// Reclaiming unreachable objects at once: reference counting already did it, so nothing to do.
inline void GCCollect() {}

}  // namespace eg
