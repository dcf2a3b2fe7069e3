#include "platform/os/system.h"

#include <SDL.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/text.h"
#include "platform/memory/memory.h"
#include "platform/os/system_internal.h"

// Sanitizer builds check for leaks when the program ends.
#ifdef EG_ASAN
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

namespace eg {

namespace {

const auto processStart = std::chrono::steady_clock::now();
std::function<int()> millisecsSource;

// What the libraries above registered (system_internal.h); set before main, so read without locks.
void (*flushPathCache)() = nullptr;
bool (*quitSignalQuery)() = nullptr;
bool (*noticeVideo)() = nullptr;
SDL_Window* (*noticeWindow)() = nullptr;

void ForgetListings() {
    if (flushPathCache) flushPathCache();
}
bool QuitSignalCame() { return quitSignalQuery && quitSignalQuery(); }

std::mt19937& Generator() {
    static std::mt19937 gen(static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
    return gen;
}

// 53 random bits as a double in [0, 1).
double Unit() {
    uint64_t a = Generator()() >> 5, b = Generator()() >> 6;
    return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) * (1.0 / 9007199254740992.0);
}

constexpr double kDeg = 3.14159265358979323846 / 180.0;

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

std::string StripTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// The full path of a program found on PATH (or the name itself when it holds a slash); "" if none.
std::string FindOnPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find(':', i);
        if (j == std::string::npos) j = p.size();
        std::string dir = p.substr(i, j - i);
        if (dir.empty()) dir = ".";
        std::string full = dir + "/" + name;
        if (access(full.c_str(), X_OK) == 0) return full;
        i = j + 1;
    }
    return "";
}

std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

int WaitChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A display the message box and dialogs can use: not under tests, not with the headless drivers.
bool HaveDisplay() {
    if (EnvSet("EG_TEST")) return false;
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && (!std::strcmp(drv, "offscreen") || !std::strcmp(drv, "dummy"))) return false;
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

std::function<bool(const std::string&, bool)> noticeBox;

// The processes a thread has started (a message box may run in a child of the thread showing it).
std::vector<pid_t> ChildrenOf(pid_t tid) {
    std::ifstream f("/proc/self/task/" + std::to_string(tid) + "/children");
    std::vector<pid_t> pids;
    for (long pid; f >> pid;) pids.push_back(static_cast<pid_t>(pid));
    return pids;
}

// The message box runs on a thread of its own while this one waits, watching for a quit signal,
// which closes the box unanswered. False when no box could be shown or it was closed unanswered.
bool ShowNoticeBox(const std::string& text, bool serious) {
    struct Box {
        std::atomic<int> state{0};  // 0 open, 1 answered, 2 could not be shown
        std::atomic<pid_t> tid{0};
    };
    auto box = std::make_shared<Box>();
    std::function<bool(const std::string&, bool)> show = noticeBox;
    if (!show) {
        SDL_Window* w = noticeWindow ? noticeWindow() : nullptr;
        std::string title = w ? SDL_GetWindowTitle(w) : "";
        show = [w, title](const std::string& t, bool s) {
            return SDL_ShowSimpleMessageBox(s ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, title.c_str(),
                                            t.c_str(), w) == 0;
        };
    }
    std::thread thread([box, show, text, serious] {
        box->tid = gettid();
        box->state = show(text, serious) ? 1 : 2;
    });
    using namespace std::chrono_literals;
    while (box->state == 0 && !QuitSignalCame()) std::this_thread::sleep_for(10ms);
    if (box->state == 0) {
        // A box shown by a child process of its thread would outlive the program: the child goes
        // (killed outright, since a forked child keeps this process's signal handlers), for a
        // while, in case it is only being started.
        for (int i = 0; i < 50 && box->state == 0; ++i) {
            if (pid_t tid = box->tid)
                for (pid_t child : ChildrenOf(tid)) kill(child, SIGKILL);
            std::this_thread::sleep_for(10ms);
        }
        if (box->state == 0) {
            thread.detach();  // an in-process box goes when the program ends, which it now does
            return false;
        }
    }
    thread.join();
    return box->state == 1;
}

}  // namespace

namespace platform_internal {
void SetNoticeBox(std::function<bool(const std::string&, bool)> box) { noticeBox = std::move(box); }
void SetPathCacheFlush(void (*flush)()) { flushPathCache = flush; }
void SetQuitSignalQuery(bool (*signalled)()) { quitSignalQuery = signalled; }
void SetNoticeWindow(bool (*ensureVideo)(), SDL_Window* (*window)()) {
    noticeVideo = ensureVideo;
    noticeWindow = window;
}
}  // namespace platform_internal

int Millisecs() {
    if (millisecsSource) return millisecsSource();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - processStart).count();
    return static_cast<int>(static_cast<uint32_t>(ms));
}

void SetMillisecsSource(std::function<int()> source) { millisecsSource = std::move(source); }

void SeedRnd(uint32_t seed) { Generator().seed(seed); }

int Rand(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do r = Generator()(); while (span < (uint64_t(1) << 32) && r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

int Rand(int hi) { return Rand(1, hi); }

double Rnd(double a, double b) {
    double lo = std::min(a, b), hi = std::max(a, b);
    double r = lo + (hi - lo) * Unit();
    return r < hi ? r : lo;  // rounding must never give the excluded bound
}

float RndF(float a, float b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    float r = static_cast<float>(lo + (static_cast<double>(hi) - lo) * Unit());
    return r < hi ? r : lo;
}

double Sin(double deg) { return std::sin(deg * kDeg); }
double Cos(double deg) { return std::cos(deg * kDeg); }
double ATan2(double y, double x) { return std::atan2(y, x) / kDeg; }
double ATan(double x) { return std::atan(x) / kDeg; }
double Sqr(double x) { return std::sqrt(x); }
double Pow(double x, double y) { return std::pow(x, y); }

int SaturatingInt(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return INT_MAX;
    if (x <= -2147483648.0) return INT_MIN;
    return static_cast<int>(x);
}

std::string CurrentDate() {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d %s %04d", tm.tm_mday, months[tm.tm_mon], tm.tm_year + 1900);
    return buf;
}

std::string CurrentTime() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string AppFile() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string AppDir() {
    std::string f = AppFile();
    size_t k = f.rfind('/');
    if (k == std::string::npos) {
        std::error_code ec;
        auto here = std::filesystem::current_path(ec);
        return ec ? std::string() : here.string();
    }
    return k == 0 ? "/" : f.substr(0, k);
}

void EnterAppDir() {
    std::string d = AppDir();
    // The kernel's path of the executable is exact: no component needs resolving without regard to
    // case. Relative listings now mean other folders.
    if (!d.empty() && chdir(d.c_str()) == 0) ForgetListings();
}

std::string HomeDir() {
    const char* h = std::getenv("HOME");
    if (h && *h) return StripTrailingSlash(h);
    if (passwd* pw = getpwuid(getuid()))
        if (pw->pw_dir && *pw->pw_dir) return StripTrailingSlash(pw->pw_dir);
    return "/";
}

std::string UserConfigDir() {
    const char* x = std::getenv("XDG_CONFIG_HOME");
    // Relative values are to be ignored, so the folder never depends on the working folder.
    std::string dir = (x && x[0] == '/') ? StripTrailingSlash(x) : HomeDir() + "/.config";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    ForgetListings();
    return dir;
}

bool CreateDirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    ForgetListings();
    return !ec && std::filesystem::is_directory(path, ec);
}

std::string UserCacheDir() {
    const char* x = std::getenv("XDG_CACHE_HOME");
    return (x && x[0] == '/') ? StripTrailingSlash(x) : HomeDir() + "/.cache";
}

namespace {
std::atomic<ResourceErrorSink> resourceSink{nullptr};
std::atomic<bool> failureLinesOnStderr{true};
}  // namespace

void SetResourceErrorSink(ResourceErrorSink sink) { resourceSink = sink; }

void SetFailureLinesOnStderr(bool on) { failureLinesOnStderr = on; }
bool FailureLinesOnStderr() { return failureLinesOnStderr; }

void ResourceError(const std::string& message) {
    if (failureLinesOnStderr) std::fprintf(stderr, "ERROR: %s\n", message.c_str());
    if (auto sink = resourceSink.load()) sink(message);
}

void Notify(const std::string& text, bool serious) {
    // Once the program is asked to quit, nothing waits for a click any more.
    if (!QuitSignalCame() && (noticeBox || (HaveDisplay() && noticeVideo && noticeVideo()))) {
        if (ShowNoticeBox(text, serious)) return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                        const std::string& initialPath) {
    if (!HaveDisplay()) return "";
    std::string zenity = FindOnPath("zenity");
    if (zenity.empty()) return "";
    std::vector<std::string> args = {"--file-selection", "--title=" + title};
    if (save) args.push_back("--save");
    if (!initialPath.empty()) args.push_back("--filename=" + initialPath);
    // "Name:ext,ext;Name2:ext" becomes one zenity filter per group.
    size_t i = 0;
    while (i < filter.size()) {
        size_t j = filter.find(';', i);
        if (j == std::string::npos) j = filter.size();
        std::string group = filter.substr(i, j - i);
        size_t colon = group.find(':');
        if (colon != std::string::npos) {
            std::string f = "--file-filter=" + group.substr(0, colon) + " |";
            std::string exts = group.substr(colon + 1);
            size_t a = 0;
            while (a <= exts.size()) {
                size_t b = exts.find(',', a);
                if (b == std::string::npos) b = exts.size();
                std::string e = Trim(exts.substr(a, b - a));
                if (!e.empty()) f += " *." + e;
                a = b + 1;
            }
            args.push_back(f);
        }
        i = j + 1;
    }
    int fds[2];
    if (pipe(fds) != 0) return "";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addclose(&fa, fds[1]);
    auto argv = Argv(zenity, args);
    pid_t pid;
    int r = posix_spawn(&pid, zenity.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    std::string out;
    if (r == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) != 0) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            out.append(buf, static_cast<size_t>(n));
        }
    }
    close(fds[0]);
    if (r != 0) return "";
    if (WaitChild(pid) != 0) return "";
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

bool OpenURL(const std::string& url) {
    std::string lower = ToLower(url.substr(0, 8));
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return false;
    std::string opener = FindOnPath("xdg-open");
    if (opener.empty()) return false;
    std::vector<std::string> args = {url};
    auto argv = Argv(opener, args);
    pid_t pid;
    if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener may wait for the browser: reap it without holding up the frame loop.
    std::thread([pid] { WaitChild(pid); }).detach();
    return true;
}

int RunProcess(const std::string& program, const std::vector<std::string>& args) {
    std::string exe = FindOnPath(program);
    if (exe.empty()) return -1;
    auto argv = Argv(program, args);
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int code = WaitChild(pid);
    ForgetListings();  // the child may have made or removed files (the launcher's unzip does)
    return code;
}

void PrintLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

namespace {
std::vector<std::function<void()>>& ExitHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void AddExitHook(std::function<void()> hook) { ExitHooks().push_back(std::move(hook)); }

void EndProgram(int code) {
    // Taken out first, so that a hook that ends the program again does not run twice.
    auto hooks = std::move(ExitHooks());
    ExitHooks().clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        if (*it) (*it)();
    std::fflush(nullptr);
#ifdef EG_ASAN
    // _Exit skips the sanitizer's check at exit, so it runs here. Before SDL_Quit: unloading the GL
    // driver takes away the globals that still reach its allocations, which would then read as leaks.
    __lsan_do_leak_check();
#endif
    SDL_Quit();
    std::_Exit(code);
}

void DebugStop() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            if (std::atoi(line.c_str() + 10) != 0) raise(SIGTRAP);
            return;
        }
    }
}

}  // namespace eg
