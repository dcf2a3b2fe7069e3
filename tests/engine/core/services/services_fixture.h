/*
 * Surrounds each test with a snapshot of engine globals and a redirected environment.
 * ServicesTest::SetUp registers the classes and makes sure deltaTime exists, then builds
 * SavedState, whose member initialisers take the copies, and only then redirects the environment
 * variables and the millisecond source. TearDown goes the other way: destroying SavedState writes
 * the copies back and puts the graphics right, after which the environment is restored and the
 * folder let go. A test lets time pass by changing g_now and creates files through WriteFile. A
 * global that a test changes but SavedState does not copy stays changed for later tests.
 */
#pragma once
// Shared set-up of the folder, path, settings, display, clock and timer tests: a temporary folder
// that serves as home and resource folder, a driven clock, and the engine state put back as it was
// after each test (the other tests of this executable rely on it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"
#include "engine/core/base/clock.h"
#include "engine/core/base/folders.h"
#include "engine/core/base/paths.h"
#include "engine/core/base/register.h"
#include "engine/core/services/display.h"
#include "engine/core/services/folder_setup.h"
#include "engine/core/services/mouse.h"
#include "engine/core/services/pulsars.h"
#include "engine/core/services/register.h"
#include "engine/core/services/settings.h"
#include "engine/core/services/timers.h"
#include "engine/core/services/virtualres.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/system.h"

namespace servicestest {

// Inline, so the test sources that include this header share one variable with the clock source
// installed in SetUp.
inline int g_now = 5000;

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the cache is flushed and before the test reads the file.
    std::ofstream(path, std::ios::binary) << text;
    eg::FlushPathCache();
}

// Everything these tests change in the engine's globals.
struct SavedState {
    // These initialisers do the copying, so the moment of construction decides what is saved. The
    // members bear the names of the globals, hence the eg:: on the right.
    std::string bDirName = eg::bDirName, LangDir = eg::LangDir, BDir = eg::BDir, AppData = eg::AppData,
                AppScreensFolder = eg::AppScreensFolder, AppPopUpsFolder = eg::AppPopUpsFolder,
                AppLocalFolder = eg::AppLocalFolder, AppFontsFolder = eg::AppFontsFolder,
                AuthorFolder = eg::AuthorFolder, UnzipFolder = eg::UnzipFolder, AppFolder = eg::AppFolder,
                KestrowindFolder = eg::KestrowindFolder, AppEditorFolder = eg::AppEditorFolder;
    // The destructor puts the arrays back by index, so an entry added or moved here, or in
    // volumes, flags, og, aspect or appViewPort, needs the same change there.
    std::string titles[6] = {eg::FolderNames::AuthorFolderTitle,     eg::FolderNames::AppFolderTitle,
                             eg::FolderNames::AppDataFolderTitle,    eg::FolderNames::AppScreensFolderTitle,
                             eg::FolderNames::AppPopUpsFolderTitle,  eg::FolderNames::AppLocalFolderTitle};
    // The elements are references: the list is put back, but a change made inside one of its
    // TAppPath objects is not undone. The same goes for developer and viewports.
    eg::TList<eg::Ref<eg::TAppPath>> paths = eg::FolderNames::AppPathsList;
    int autoScreens = eg::AutoCreateScreensFolder, autoPopUps = eg::AutoCreatePopUpsFolder;
    float volumes[3] = {eg::Settings::SoundVolume, eg::Settings::MusicVolume, eg::Settings::AmbientVolume};
    int flags[5] = {eg::Settings::FullScreen, eg::Settings::Stretched, eg::Settings::CustomCursor,
                    eg::Settings::MusicOn, eg::Settings::SoundOn};
    eg::TList<eg::TGraphicsSettingsPair> windowed = eg::OpenedGraphics::Settings_Windowed;
    eg::TGraphicsSettingsPair fullscreen = eg::OpenedGraphics::Settings_Fullscreen;
    eg::Ref<eg::TGraphicsSettings> developer = eg::OpenedGraphics::Settings_Developer;
    int og[7] = {eg::OpenedGraphics::OriginX,        eg::OpenedGraphics::OriginY,
                 eg::OpenedGraphics::WorkbenchWidth, eg::OpenedGraphics::WorkbenchHeight,
                 eg::OpenedGraphics::CurrVRSetting,  eg::OpenedGraphics::isInitialized,
                 eg::OpenedGraphics::StretchOptionAvailable};
    eg::TList<eg::Ref<eg::TDim>> viewports = eg::OpenedGraphics::Viewports;
    float aspect[4] = {eg::AspectOffsetX, eg::AspectOffsetY, eg::AspectWidth, eg::AspectHeight};
    int aspectMode = eg::AspectMode;
    int appViewPort[5] = {eg::AppViewPortX, eg::AppViewPortY, eg::AppViewPortW, eg::AppViewPortH,
                          eg::isAppViewPortSet};
    // Window size and virtual resolution are read through functions and cannot simply be assigned
    // back; the destructor compares them and calls the matching setters.
    bool open = eg::GraphicsOpen();
    int gw = eg::GraphicsWidth(), gh = eg::GraphicsHeight();
    float vw = eg::VirtualResolutionWidth(), vh = eg::VirtualResolutionHeight();
    int vp[4] = {0, 0, 0, 0};
    float origin[2] = {0, 0};
    float delta = eg::delta;
    int clock[4] = {eg::AppMillisecsStamp, eg::AppLoopAdd, eg::AppMillisecsTotal, eg::AppMillisecsCurrent};

    SavedState() {
        // The getters answer through their arguments, so these two are filled here and not by an
        // initialiser.
        eg::GetViewport(vp[0], vp[1], vp[2], vp[3]);
        eg::GetOrigin(origin[0], origin[1]);
    }
    ~SavedState() {
        using namespace eg;
        // Inside the class a bare name means the saved member and eg:: means the global. Without
        // the prefix on the left, a line would assign the member to itself.
        eg::bDirName = bDirName; eg::LangDir = LangDir; eg::BDir = BDir; eg::AppData = AppData;
        eg::AppScreensFolder = AppScreensFolder; eg::AppPopUpsFolder = AppPopUpsFolder;
        eg::AppLocalFolder = AppLocalFolder; eg::AppFontsFolder = AppFontsFolder; eg::AuthorFolder = AuthorFolder;
        eg::UnzipFolder = UnzipFolder; eg::AppFolder = AppFolder; eg::KestrowindFolder = KestrowindFolder;
        eg::AppEditorFolder = AppEditorFolder;
        FolderNames::AuthorFolderTitle = titles[0]; FolderNames::AppFolderTitle = titles[1];
        FolderNames::AppDataFolderTitle = titles[2]; FolderNames::AppScreensFolderTitle = titles[3];
        FolderNames::AppPopUpsFolderTitle = titles[4]; FolderNames::AppLocalFolderTitle = titles[5];
        FolderNames::AppPathsList = paths;
        AutoCreateScreensFolder = autoScreens; AutoCreatePopUpsFolder = autoPopUps;
        Settings::SoundVolume = volumes[0]; Settings::MusicVolume = volumes[1]; Settings::AmbientVolume = volumes[2];
        Settings::FullScreen = flags[0]; Settings::Stretched = flags[1]; Settings::CustomCursor = flags[2];
        Settings::MusicOn = flags[3]; Settings::SoundOn = flags[4];
        OpenedGraphics::Settings_Windowed = windowed;
        OpenedGraphics::Settings_Fullscreen = fullscreen;
        OpenedGraphics::Settings_Developer = developer;
        OpenedGraphics::OriginX = og[0]; OpenedGraphics::OriginY = og[1];
        OpenedGraphics::WorkbenchWidth = og[2]; OpenedGraphics::WorkbenchHeight = og[3];
        OpenedGraphics::CurrVRSetting = og[4]; OpenedGraphics::isInitialized = og[5];
        OpenedGraphics::StretchOptionAvailable = og[6];
        OpenedGraphics::Viewports = viewports;
        AspectOffsetX = aspect[0]; AspectOffsetY = aspect[1]; AspectWidth = aspect[2]; AspectHeight = aspect[3];
        AspectMode = aspectMode;
        AppViewPortX = appViewPort[0]; AppViewPortY = appViewPort[1]; AppViewPortW = appViewPort[2];
        AppViewPortH = appViewPort[3]; isAppViewPortSet = appViewPort[4];
        // If no window was open before, one opened by the test is closed. Otherwise the window is
        // made again only when it was closed, has another size or is fullscreen; an 800 by 600
        // window left as it was is kept.
        if (!open) {
            if (GraphicsOpen()) EndGraphics();
        } else {
            if (!GraphicsOpen() || GraphicsWidth() != gw || GraphicsHeight() != gh || GraphicsFullscreen())
                Graphics(gw, gh, 0, 60);
            // These follow Graphics because they have to hold for the window that is open at the
            // end, whether kept or new.
            SetVirtualResolution(vw, vh);
            SetViewport(vp[0], vp[1], vp[2], vp[3]);
            SetOrigin(origin[0], origin[1]);
        }
        eg::delta = delta;
        AppMillisecsStamp = clock[0]; AppLoopAdd = clock[1]; AppMillisecsTotal = clock[2];
        AppMillisecsCurrent = clock[3];
        // Takes away the source that reads g_now, so the driven clock does not reach tests outside
        // this fixture.
        SetMillisecsSource({});
    }
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        eg::RegisterCoreBaseClasses();
        eg::RegisterCoreServicesClasses();
        // Made only when missing and not part of SavedState, so it stays in place for later tests.
        if (!eg::deltaTime) eg::deltaTime = eg::TDeltaTime::Construct();
        // Has to come before anything that changes a saved global, or the copies would hold the
        // test's own values.
        saved_ = std::make_unique<SavedState>();
        dir_ = std::make_unique<egtest::TempDir>("services");
        tmp_ = dir_->Str();
        fs::create_directories(tmp_ + "/home/.config");
        // getenv gives null for a variable that is not set, and a string must not be built from
        // null. The values are copied before the setenv calls below, which may invalidate the
        // pointers.
        oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        oldXdg_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        oldCache_ = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
        setenv("XDG_CACHE_HOME", (tmp_ + "/home/.cache").c_str(), 1);
        setenv("HOME", (tmp_ + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (tmp_ + "/home/.config").c_str(), 1);
        g_now = 5000;
        // The lambda reads g_now at each call, so a test only has to change the variable.
        eg::SetMillisecsSource([] { return g_now; });
        eg::FlushPathCache();
    }
    void TearDown() override {
        // Reset by hand to run the restoring destructor now, while the temporary folder and the
        // redirected environment are still there.
        saved_.reset();
        setenv("HOME", oldHome_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", oldXdg_.c_str(), 1);
        setenv("XDG_CACHE_HOME", oldCache_.c_str(), 1);
        dir_.reset();
        // Flushed after the folder is let go, so no cached answer about it reaches the next test.
        eg::FlushPathCache();
    }
    // Without an argument the result ends in a slash.
    std::string Tmp(const std::string& rel = "") const { return tmp_ + "/" + rel; }
    // Config and Cache repeat the paths that SetUp puts into the environment; change them
    // together.
    std::string Config() const { return tmp_ + "/home/.config"; }
    std::string Cache() const { return tmp_ + "/home/.cache"; }

    std::string tmp_;
    std::unique_ptr<egtest::TempDir> dir_;

private:
    // Held by pointer so that the copies are taken in SetUp; a plain member would take them when
    // the fixture is constructed, before the registration.
    std::unique_ptr<SavedState> saved_;
    std::string oldHome_, oldXdg_, oldCache_;
};

}  // namespace servicestest
