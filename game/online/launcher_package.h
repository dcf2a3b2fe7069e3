#pragma once
// The more-games launcher: its package (a folder with "launcher.dat" and the pictures it names),
// the launcher object with its icons, banner and buttons, and the start-up that decides whether
// the launcher runs at all. The screen is in launcher_screen.cpp, the package update in
// launcher_update.h.
#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/gfx.h"
#include "core/list.h"
#include "core/reflect.h"

namespace eg {

class LauncherPictureLoader;

class TLauncherIcon : public Object {
    EG_REFLECT(TLauncherIcon)
public:
    float x = 0, y = 0;  // the handle: the middle of the picture's top edge
    float per = 0, dPer = 0;
    int over = 0;
    int lock = 0;
    int nr = 0;
    Ref<Image> gfx;
    std::string url;
    std::string appId;

    virtual int Update();
    virtual int Draw();
};

class TLauncherBaner : public Object {
    EG_REFLECT(TLauncherBaner)
public:
    float x = 0, y = 0;  // the picture's centre
    float per = 0, dPer = 0;
    int over = 0;
    int lock = 0;
    Ref<Image> gfx;
    std::string url;
    std::string appId;

    virtual int Update();
    virtual int Draw();
};

class TLauncherButton : public Object {
    EG_REFLECT(TLauncherButton)
public:
    float x = 0, y = 0;  // the picture's centre
    float per = 0, dPer = 0;
    int over = 0;
    int lock = 0;
    int clicked = 0;
    Ref<Image> gfx;
    int id = 0;

    // A button with the picture of url (handle at its centre) at (x, y); a missing picture gives a
    // button that draws nothing and is never over.
    static Ref<TLauncherButton> Create(int id, const std::string& url, int x, int y);
    virtual int Update();
    virtual int Draw();
    // 1 once for each click.
    virtual int IsClicked();
};

class TLauncher : public Object {
    EG_REFLECT(TLauncher)
public:
    int version = 0;
    std::string appId;
    int purchased = 0;
    std::string packageUrl;
    std::string preferencesLocation;
    TList<Ref<TLauncherIcon>> icons;
    Ref<TLauncherBaner> baner;
    int loading = 0;
    int corrupted = 0;
    int iconsInRow = 0;
    int iconsSize = 0;
    int iconsX = 0;
    int iconsY = 0;
    int iconsSpace = 0;
    float tx = 0, dTx = 0;
    float fade = 0, dFade = 0;
    Ref<TLauncherButton> bLeft, bRight, bPlay, bBack;
    Ref<Image> background;
    Ref<Image> moreGames;
    int inGame = 0;
    // The loader's message of the last failed read ("loader error1" ...), "" after a good one.
    std::string loadError;

    virtual int Request();
    virtual int CheckPackage();
    virtual int Prepare();
    virtual int Setup();
    virtual int Draw();
    virtual int Update();
    virtual int SlideLeft();
    virtual int SlideRight();
    virtual int UpdateIconPosition(const Ref<TLauncherIcon>& icon);
    virtual int XInViewPort(float x);

    // The folder whose "launcher/package" is read: the user's folder, or the data folder's
    // "branding/" when "localLauncher.txt" is there.
    std::string PackageBase() const;

    // The package's pictures, decoded beside the frame loop after Setup has read their sizes.
    // TakePictures (once a launcher frame) makes the textures of a frame's share of them, from the
    // second frame after Setup on; a picture that does not decode leaves the package corrupted.
    // True while more are to come.
    bool TakePictures();
    // Waits for every picture (for callers outside the launcher's loop).
    void FinishLoading();
    // Lets go of every picture once the launcher has closed; showing it again sets it up anew.
    void ReleasePictures();
    bool picturesReleased = false;
    std::shared_ptr<LauncherPictureLoader> pictureLoader;
    int framesSinceSetup = 0;  // TakePictures calls since Setup

private:
    void EndPictureLoading();
};

// Which block of "launcher.dat" a picture is for.
enum class LauncherPicture { Icon, Banner, AltBanner };
// Loads a picture named by "launcher.dat" (full path); null when it cannot be loaded. The game
// loads textures; the package checks and the fuzz target only read headers or decode.
using LauncherImageLoader = std::function<Ref<Image>(const std::string& path, LauncherPicture kind)>;

// Reads the text of a "launcher.dat" into the launcher (version, icons, banner), pictures from
// folder (ending in "/"). Answers 0 on success, else the number of the loader's error (1 is the
// unreadable file, which this never answers); on failure version is 0 and corrupted 1.
int ReadLauncherDescription(TLauncher& launcher, const std::string& text, const std::string& folder,
                            const LauncherImageLoader& load);
// The loader's message for an error number ("loader error2", "loder error4", ...).
std::string LauncherLoaderMessage(int error);
// A GFX value that is a plain file name of the package folder: no folder part, no "." or "..".
bool IsPlainPackageFileName(const std::string& name);

// Decides whether the launcher runs ("Branding/Launcher" in the data folder, no "NoLauncher.txt"
// in the working folder) and makes it from the user's package.
// The package question's address: the server named in the data folder's
// "Branding/Launcher/PackageServer.txt" (its first line) with the path "/launcher/launcher.php".
std::string LauncherPackageAddress();
int InitLauncherAtStart(const std::string& appId, const std::string& packageUrl);
int InitLauncher(const std::string& appId, const std::string& packageUrl, const std::string& preferencesLocation,
                 int purchased);

// The screen (launcher_screen.cpp).
float UpdatePer(float value, float target, float speed, float scale);
// Runs the launcher modally in its own display mode until it has faded out; nothing when the
// package could not be read.
int ShowLauncher(int inGame);
// Opens an http or https address in the desktop's browser; other addresses open nothing.
int MyOpenURL2(const std::string& url);
// The window for a mode of width x height on a usable area: the mode itself when it fits, else the
// largest size of the mode's shape inside the area.
void FitLauncherWindow(int width, int height, int areaWidth, int areaHeight, int& outWidth, int& outHeight);

void RegisterLauncherClasses();

}  // namespace eg
