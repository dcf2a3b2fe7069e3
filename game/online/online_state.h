#pragma once
// The online library's one state record: the newsletter's state, the launcher and its update, and
// what the text entries share. Reset() gives the start values.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/online/launcher_package.h"
#include "game/online/launcher_update.h"
#include "game/online/newsletter_sender.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "core/object.h"

namespace eg {

class TNewsletter;
class TTextClass;

// What a launcher package may make and decode before it is refused whole.
struct LauncherCaps {
    int icons = 64;
    int banners = 16;  // "<BANER>" and "<ALTBANER>" blocks together
    int pictureSide = 2048;
    int64_t decodedBytes = int64_t(64) << 20;  // every picture loaded, 4 bytes a pixel
};

struct OnlineState {
    int NewsLetterOn = 0;
    Ref<TBGKFile> NewsLetterFile;
    int Newsletter_Zapisany = 0;
    int Newsletter_Seconds = 0;
    int Newsletter_Minutes = 0;
    int Newsletter_IleRazy = 0;
    int Newsletter_NiePokazujWiecej = 0;
    std::string MyAppName;
    std::string VelmoraFolder;
    std::string GlobalVelmoraFolderName = "Velmora";
    NewsletterServer server;
    Ref<TNewsletterSender> sender;
    // The pop-up (none while the newsletter is off) and the clock time of the next count tick.
    Ref<TNewsletter> NewsLetterPopUp;
    int Newsletter_NextSecond = 0;

    // The run's launcher update, made on its first use (LauncherPackageUpdate).
    std::unique_ptr<LauncherUpdate> LauncherPackage;
    // The left button went down during the launcher's current frame (it may be up again already: a
    // quick tap between two frames).
    bool LauncherPressedInFrame = false;

    // Whether the launcher runs in this run (nonzero) and the launcher made from the user's package.
    int isLauncherAvailable = 0;
    Ref<TLauncher> launcher;
    // Bounds of the update's transfers and unpacking, and of what a package may cost to show.
    // Tests shorten and lower them.
    LauncherLimits launcherLimits;
    LauncherCaps launcherCaps;
    // Where MyOpenURL2 sends addresses: the desktop's opener unless a test records them.
    std::function<bool(const std::string&)> LauncherUrlOpener = [](const std::string& url) { return OpenURL(url); };
    // The display size the launcher asks for (1024 x 768); the screenshots ask for wider ones.
    int LauncherDisplayWidth = 1024, LauncherDisplayHeight = 768;
    // The room the launcher's window must fit: the desktop's usable area (without its panels) less
    // the window's frame; the platform's answer unless a test gives another.
    std::function<void(int& width, int& height)> LauncherDesktopArea = [](int& w, int& h) {
        w = WindowRoomWidth();
        h = WindowRoomHeight();
    };

    // What the text entries share.
    struct TEnterTextObjectState {
        // The style of every entry, fetched at the first draw.
        Ref<TTextClass> Class;
    };
    TEnterTextObjectState TEnterTextObject;

    void Reset();
};

extern OnlineState onlineState;

}  // namespace eg
