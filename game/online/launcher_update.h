#pragma once
// The launcher package update: after the launcher screen, one HTTP(S) question to the server for
// the newest package; when it is newer than the installed one, its zip archive is downloaded,
// unpacked into a folder beside the package, checked and only then swapped in; it is read at the
// next start. The transfers run through libcurl's multi interface, moved on once a frame, so the
// game never waits on the network. Every failure is silent and leaves the installed package.
#include <cstddef>
#include <future>
#include <memory>
#include <string>

namespace eg {

// "VelmoraLauncherPackage|<version>|<archive address>[|...]".
struct LauncherOffer {
    bool valid = false;
    int version = 0;
    std::string archiveUrl;
};
LauncherOffer ParseLauncherReply(const std::string& body);
// An http or https address (the scheme in any case); nothing else is asked for or opened.
bool IsWebAddress(const std::string& url);

// Bounds of the transfers and of the unpacking. Tests shorten the times.
struct LauncherLimits {
    long connectMs = 10000;
    long replyMs = 30000;
    long archiveMs = 60000;
    size_t replyBytes = 64 * 1024;
    size_t archiveBytes = 16 * 1024 * 1024;
    size_t memberBytes = 8 * 1024 * 1024;
    size_t unpackedBytes = 32 * 1024 * 1024;
    int members = 256;
};

enum class LauncherInstall {
    Installed,
    BadArchive,     // not a readable zip archive, or a member that does not unpack (CRC included)
    HostileMember,  // an absolute name, "..", a backslash, a link or device, a duplicate name
    TooLarge,       // a member, the whole or the member count past the limits
    BadPackage,     // its "launcher.dat" is missing or does not read, or a picture it names, or
                    // the package is past the launcher's caps (launcher_cost.h)
    NotInstalled,   // the folders could not be made or swapped
};
const char* LauncherInstallName(LauncherInstall result);

// Unpacks the archive into destination + ".new", checks the package there and swaps it in for
// destination. On any failure destination is as it was and the temporary folder is gone.
LauncherInstall InstallLauncherPackage(const std::string& archive, const std::string& destination);
// Its two halves: the unpacking into a fresh folder (every member checked before anything is
// written), and the check of destination + ".new" with the swap. All three report nothing and
// run beside the frame loop.
LauncherInstall UnpackLauncherArchive(const std::string& archive, const std::string& folder);
LauncherInstall SwapInLauncherPackage(const std::string& destination);

// The one update of a run.
class LauncherUpdate {
public:
    enum class State { Idle, Asking, Downloading, Unpacking, Finished };
    LauncherUpdate();
    ~LauncherUpdate();
    LauncherUpdate(const LauncherUpdate&) = delete;
    LauncherUpdate& operator=(const LauncherUpdate&) = delete;

    // Sends the question; a transfer under way is dropped.
    void Start(const std::string& packageUrl, int version, const std::string& destination);
    // Moves the transfers on without waiting; true while one is under way.
    bool Poll();
    State state() const { return state_; }
    // How the update ended: "no reply", "bad reply", "not newer", "download failed", or the
    // installation's result ("installed", "hostile member", ...); "" while under way.
    const std::string& outcome() const { return outcome_; }

private:
    struct Transfer;
    void Finish(const std::string& outcome);
    void OnReply();
    void OnArchive();
    State state_ = State::Idle;
    std::string outcome_;
    int version_ = 0;
    std::string destination_;
    std::unique_ptr<Transfer> transfer_;
    std::future<LauncherInstall> unpacking_;
};

// The run's update, polled by the frame loop once RequestForPackage has started it.
LauncherUpdate& LauncherPackageUpdate();
int RequestForPackage(const std::string& packageUrl, int version, const std::string& destination);
int RequestLauncherPackage();
// Start-up: the launcher screen, then the package question (only when the launcher runs).
int LauncherAppInitiation();

}  // namespace eg
