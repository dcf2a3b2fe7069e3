#pragma once
// The launcher's tests: the headless runtime with the built resource folder as the data folder, a
// fresh user folder per test, packages written from the shipped pictures, and recorded web
// addresses instead of a browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/folders.h"
#include "game/online/launcher_package.h"
#include "game/online/online_state.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "tests/engine/runtime/runtime_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"

namespace launchertest {

inline const std::string kShipped = "DataFolder/Branding/Launcher/package/";

// A stand-in picture for the reader: any name ending in ".png" loads, 100 x 140 like an icon.
inline eg::Ref<eg::Image> FakeImage(const std::string& path, eg::LauncherPicture) {
    if (path.size() < 4 || path.substr(path.size() - 4) != ".png") return nullptr;
    auto img = eg::New<eg::Image>();
    img->width = 100;
    img->height = 140;
    return img;
}

// A "launcher.dat" with the given header entries (after HEADERVARS) and body lines.
inline std::string Dat(const std::vector<std::string>& header, const std::vector<std::string>& body) {
    std::string t = "<HEADER>\nHEADERVARS|" + std::to_string(header.size() + 1) + "\n";
    for (auto& h : header) t += h + "\n";
    for (auto& b : body) t += b + "\n";
    return t;
}

inline std::vector<std::string> Icon(const std::string& id, const std::string& gfx = "icon.png") {
    return {"<ICON>", "APPID|" + id, "URL|https://games.example/" + id + "?from=$UTMSOURCE$", "GFX|" + gfx};
}

inline std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class LauncherTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ASSERT_EQ(eg::FileType(kShipped + "launcher.dat"), eg::FILETYPE_FILE) << "run from the build's bin folder";
        savedBDir = eg::baseState.BDir;
        savedAppFolder = eg::baseState.AppFolder;
        eg::baseState.BDir = "DataFolder/";
        user = dir.Str("user") + "/";
        eg::CreateDir(user);
        eg::RegisterLauncherClasses();
        eg::onlineState.launcher.reset();
        eg::onlineState.isLauncherAvailable = 0;
        eg::onlineState.LauncherUrlOpener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    void TearDown() override {
        eg::onlineState.launcher.reset();
        eg::baseState.BDir = savedBDir;
        eg::baseState.AppFolder = savedAppFolder;
        eg::onlineState.LauncherUrlOpener = [](const std::string& url) { return eg::OpenURL(url); };
        RuntimeTest::TearDown();
    }

    // The user's package folder filled with this "launcher.dat" and the shipped icon and banner
    // pictures under the names the tests use.
    void WritePackage(const std::string& dat) {
        const std::string pkg = user + "launcher/package/";
        std::filesystem::create_directories(pkg);
        eg::CopyFile(kShipped + "lanternLane.png", pkg + "icon.png");
        eg::CopyFile(kShipped + "kilnAndSand.png", pkg + "icon2.png");
        eg::CopyFile(kShipped + "prismBay.png", pkg + "icon3.png");
        eg::CopyFile(kShipped + "beadMarket.png", pkg + "icon4.png");
        eg::CopyFile(kShipped + "prismBayBanner.png", pkg + "banner.png");
        eg::SaveString(dat, pkg + "launcher.dat");
    }
    // A package of n icons (the four shipped pictures taking turns), with a banner.
    void WriteIcons(int n) {
        static const char* const pictures[] = {"icon.png", "icon2.png", "icon3.png", "icon4.png"};
        std::vector<std::vector<std::string>> parts;
        for (int i = 0; i < n; ++i) parts.push_back(Icon("game" + std::to_string(i), pictures[i % 4]));
        parts.push_back({"<BANER>", "APPID|bannerGame", "URL|https://games.example/banner", "GFX|banner.png"});
        WritePackage(Dat({"VERSION|3", "ICONVARS|3", "BANERVARS|3"}, Join(parts)));
    }
    // The launcher made as at start, its pictures all in (the screen's loop takes them a share a
    // frame).
    eg::TLauncher& Init(const std::string& appId = "copperFenCards3") {
        eg::InitLauncher(appId, "http://127.0.0.1:1/launcher/launcher.php", user, 0);
        eg::onlineState.launcher->FinishLoading();
        return *eg::onlineState.launcher;
    }

    egtest::TempDir dir{"launcher"};
    std::string user;
    std::string savedBDir, savedAppFolder;
    std::vector<std::string> opened;
};

}  // namespace launchertest
