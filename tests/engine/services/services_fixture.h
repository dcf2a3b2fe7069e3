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
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
#include "engine/base/register.h"
#include "engine/services/display.h"
#include "engine/services/folder_setup.h"
#include "engine/services/mouse.h"
#include "engine/services/pulsars.h"
#include "engine/services/register.h"
#include "engine/services/settings.h"
#include "engine/services/timers.h"
#include "engine/services/virtualres.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "core/state_records.h"

namespace servicestest {

inline int g_now = 5000;

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    eg::FlushPathCache();
}

// The engine base and the services go back to their start after each test (the other tests of
// this executable rely on it); the window is put back as it was.
struct SavedState {
    bool open = eg::GraphicsOpen();
    int gw = eg::GraphicsWidth(), gh = eg::GraphicsHeight();
    float vw = eg::VirtualResolutionWidth(), vh = eg::VirtualResolutionHeight();
    int vp[4] = {0, 0, 0, 0};
    float origin[2] = {0, 0};

    SavedState() {
        eg::GetViewport(vp[0], vp[1], vp[2], vp[3]);
        eg::GetOrigin(origin[0], origin[1]);
    }
    ~SavedState() {
        using namespace eg;
        eg::ResetStateRecords();
        if (!open) {
            if (GraphicsOpen()) EndGraphics();
        } else {
            if (!GraphicsOpen() || GraphicsWidth() != gw || GraphicsHeight() != gh || GraphicsFullscreen())
                Graphics(gw, gh, 0, 60);
            SetVirtualResolution(vw, vh);
            SetViewport(vp[0], vp[1], vp[2], vp[3]);
            SetOrigin(origin[0], origin[1]);
        }
        SetMillisecsSource({});
    }
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        eg::RegisterCoreBaseClasses();
        eg::RegisterCoreServicesClasses();
        if (!eg::deltaTime) eg::deltaTime = eg::TDeltaTime::Construct();
        saved_ = std::make_unique<SavedState>();
        dir_ = std::make_unique<egtest::TempDir>("services");
        tmp_ = dir_->Str();
        fs::create_directories(tmp_ + "/home/.config");
        oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        oldXdg_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        oldCache_ = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
        setenv("XDG_CACHE_HOME", (tmp_ + "/home/.cache").c_str(), 1);
        setenv("HOME", (tmp_ + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (tmp_ + "/home/.config").c_str(), 1);
        g_now = 5000;
        eg::SetMillisecsSource([] { return g_now; });
        eg::FlushPathCache();
    }
    void TearDown() override {
        saved_.reset();
        setenv("HOME", oldHome_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", oldXdg_.c_str(), 1);
        setenv("XDG_CACHE_HOME", oldCache_.c_str(), 1);
        dir_.reset();
        eg::FlushPathCache();
    }
    std::string Tmp(const std::string& rel = "") const { return tmp_ + "/" + rel; }
    std::string Config() const { return tmp_ + "/home/.config"; }
    std::string Cache() const { return tmp_ + "/home/.cache"; }

    std::string tmp_;
    std::unique_ptr<egtest::TempDir> dir_;

private:
    std::unique_ptr<SavedState> saved_;
    std::string oldHome_, oldXdg_, oldCache_;
};

}  // namespace servicestest
