#pragma once
// Shared set-up of the picture and text tests: a small headless display, a temporary folder to
// write pictures and descriptions into, a driven clock and fresh caches and styles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/images_text_state.h"
#include "engine/base/folders.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "core/state_records.h"

namespace egtest {

inline int g_assetsClock = 50000;

struct Rgb {
    int r, g, b;
};

class AssetsTest : public ::testing::Test {
protected:
    static constexpr int kW = 160, kH = 120;
    TempDir dir{"assets"};

    void SetUp() override {
        ASSERT_TRUE(eg::Graphics(kW, kH)) << "no headless GL window";
        eg::SetClsColor(0, 0, 0);
        eg::Cls();
        eg::ResetStateRecords();
        eg::SetMillisecsSource([] { return g_assetsClock; });
        savedFonts_ = eg::baseState.AppFontsFolder;
        savedData_ = eg::baseState.AppData;
        eg::baseState.AppData = dir.Str() + "/";
    }
    void TearDown() override {
        eg::ResetStateRecords();
        eg::SetMillisecsSource({});
        eg::baseState.AppFontsFolder = savedFonts_;
        eg::baseState.AppData = savedData_;
        eg::SetScale(1, 1);
        eg::SetRotation(0);
    }

    // A w × h picture of one colour, saved as PNG; answers its path.
    std::string Picture(const std::string& name, int w, int h, uint32_t argb = 0xFFFFFFFF) {
        auto pm = eg::CreatePixmap(w, h);
        for (auto& p : pm->pixels) p = argb;
        std::string path = dir.Str(name);
        EXPECT_TRUE(eg::SavePixmapPNG(*pm, path));
        return path;
    }
    std::string File(const std::string& name, const std::string& text) {
        std::string path = dir.Str(name);
        EXPECT_TRUE(eg::SaveBytes(text, path));
        return path;
    }
    eg::Ref<eg::Pixmap> Frame() { return eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight()); }
    static Rgb At(const eg::Pixmap& pm, int x, int y) {
        const uint32_t p = pm.ReadPixel(x, y);
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    static bool Near(Rgb a, Rgb b, int tol = 8) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    // The DejaVu face the styles name, from the system's fonts.
    static std::string SansPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

private:
    std::string savedFonts_, savedData_;
    // Takes the reports no test listens to, so that they are not kept for the next test's capture.
    ReportCapture unheard_;
};

}  // namespace egtest
