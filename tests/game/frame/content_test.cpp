// The content of the first screens as the built resource folder holds it: the loading screen's
// widgets and pictures, the splash logos and the play-screen backgrounds load quietly at the sizes
// the game draws them at, and the loading screen, drawn headless at the design size, shows its bar
// over the picture with the cover fading in on top.
// With EG_CONTENT_SHOTS naming a folder, the loading screen's frames are also saved there as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/image_functions.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/runtime/moduleinit.h"
#include "engine/scene/screen.h"
#include "engine/scene/screen_list.h"
#include "engine/services/display.h"
#include "engine/ui/uiimage.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

namespace {

using namespace eg;

struct Rgb {
    int r, g, b;
};

int Diff(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

Rgb At(const Pixmap& pm, int x, int y) {
    uint32_t p = pm.ReadPixel(x, y);
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

// The average colour of a rectangle, so that one stray pixel of the art decides nothing.
Rgb Mean(const Pixmap& pm, int x0, int y0, int w, int h) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y0 + h; y += 2)
        for (int x = x0; x < x0 + w; x += 2, ++n) {
            Rgb c = At(pm, x, y);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    return {int(r / n), int(g / n), int(b / n)};
}

class Content : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static egtest::TempDir home("content");
        setenv("HOME", home.Str().c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.Str(".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", home.Str(".cache").c_str(), 1);
        appengine();
    }
    void SetUp() override {
        ASSERT_EQ(FileType("DataFolder/App/Graphics.ini"), FILETYPE_FILE) << "run from the build's bin folder";
        // The folders as the program sets them: screens sit directly in the resource folder.
        baseState.BDir = "DataFolder/";
        baseState.AppData = baseState.BDir + "App/";
        baseState.AppScreensFolder = baseState.BDir;
        baseState.AppPopUpsFolder = baseState.BDir;
        baseState.AppLocalFolder = baseState.BDir + "Local/en/";
        sceneState.AutoSaveScreensTextFiles = 0;  // the resource folder is never written to
        AppInit_GraphicsSettings();
        ASSERT_TRUE(Graphics(1920, 1080)) << "no headless GL window";
        SetVirtualResolution(1920, 1080);
        SetViewport(0, 0, 1920, 1080);
        reports.Clear();
    }

    Ref<TAppScreen> LoadingScreen() {
        auto screen = New<TAppScreen>();
        screen->Name = "LoadingScreen";
        screen->Setup();
        return screen;
    }
    static Ref<TUIImage> Widget(const Ref<TAppScreen>& screen, const std::string& name) {
        return Cast<TUIImage>(screen->FindObject(name));
    }
    Ref<Pixmap> Draw(const Ref<TAppScreen>& screen) {
        SetClsColor(0, 0, 0);
        Cls();
        SetBlend(ALPHABLEND);
        screen->DrawScreen();
        return GrabPixmap(0, 0, 1920, 1080);
    }
    static void Shot(const Pixmap& pm, const std::string& name) {
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (folder && *folder) SavePixmapPNG(pm, std::string(folder) + "/" + name + ".png");
    }

    egtest::ReportCapture reports;
};

TEST_F(Content, TheLoadingScreenHoldsItsFourPicturesInDrawingOrder) {
    auto screen = LoadingScreen();
    std::vector<std::string> names;
    for (auto& c : screen->Children) names.push_back(c->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"ImageBack", "BarBack", "Bar", "ImageBack2"}));
    for (const char* name : {"ImageBack", "ImageBack2", "BarBack", "Bar"}) {
        auto w = Widget(screen, name);
        ASSERT_TRUE(w) << name << " is not an image widget";
        EXPECT_GT(w->GetImgWidth(), 0) << name << " (" << w->Url << ")";
        EXPECT_GT(w->GetImgHeight(), 0) << name;
    }
    for (const char* name : {"ImageBack", "ImageBack2"}) {
        EXPECT_EQ(Widget(screen, name)->GetImgWidth(), 1920) << name;
        EXPECT_EQ(Widget(screen, name)->GetImgHeight(), 1080) << name;
    }
    auto bar = Widget(screen, "Bar"), back = Widget(screen, "BarBack");
    EXPECT_EQ(bar->GetImgWidth(), 1024);
    EXPECT_EQ(bar->GetImgHeight(), 147);
    EXPECT_EQ(bar->HandleX, 0);
    EXPECT_EQ(bar->HandleY, 0);
    // The fill lies wholly inside its frame.
    EXPECT_GE(bar->x, back->x);
    EXPECT_GE(bar->y, back->y);
    EXPECT_LE(bar->x + 1024, back->x + back->GetImgWidth());
    EXPECT_LE(bar->y + 147, back->y + back->GetImgHeight());
    EXPECT_FLOAT_EQ(Widget(screen, "ImageBack2")->RGB->a, 0.0f);
    // The file's flags replace the screen's own: loading must go on while the window is in the background.
    EXPECT_EQ(screen->isNotSuspentionAware, 1);
    EXPECT_TRUE(reports.Lines().empty()) << reports.Lines().front();
}

TEST_F(Content, TheLoadingScreenShowsItsBarFillingAndTheCoverFadesOverAll) {
    auto screen = LoadingScreen();
    auto bar = Widget(screen, "Bar"), back = Widget(screen, "BarBack"), cover = Widget(screen, "ImageBack2");
    ASSERT_TRUE(bar && back && cover);
    // Three fifths loaded, drawn as the game draws it.
    const float w = 1024 * 0.6f;
    bar->SetRect(w, 147, 0, 0, w, 147);
    back->Disable();
    bar->Disable();
    auto plain = Draw(screen);
    back->Enable();
    bar->Enable();
    auto frame = Draw(screen);
    Shot(*frame, "loading");

    const int bx = int(bar->x), by = int(bar->y);
    Rgb filled = Mean(*frame, bx + 100, by + 60, 400, 24);
    Rgb empty = Mean(*frame, bx + int(w) + 100, by + 60, 200, 24);
    EXPECT_GT(filled.r, 180);
    EXPECT_GT(filled.r, filled.b + 80) << "the fill glows ember";
    EXPECT_GT(Diff(filled, empty), 200) << "the fill ends where the share loaded ends";
    EXPECT_GT(Diff(Mean(*frame, int(back->x) + 8, int(back->y) + 8, 1100, 170),
                   Mean(*plain, int(back->x) + 8, int(back->y) + 8, 1100, 170)), 40)
        << "the bar stands out from the picture behind it";

    // The picture is a picture: its samples spread over a wide range of light.
    int lo = 255 * 3, hi = 0;
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = 20; y < 1080; y += 40)
        for (int x = 20; x < 1920; x += 40, ++n) {
            Rgb c = At(*plain, x, y);
            int l = c.r + c.g + c.b;
            lo = std::min(lo, l);
            hi = std::max(hi, l);
            sum += l;
            sq += double(l) * l;
        }
    EXPECT_GT(hi - lo, 200);
    EXPECT_GT(std::sqrt(sq / n - (sum / n) * (sum / n)), 15.0);

    // Faded in, the cover hides the bar and the caption.
    cover->RGB->a = 1;
    auto covered = Draw(screen);
    Shot(*covered, "loading-covered");
    EXPECT_GT(Diff(Mean(*covered, bx + 100, by + 60, 400, 24), filled), 200);
    EXPECT_TRUE(reports.Lines().empty()) << reports.Lines().front();
}

TEST_F(Content, SplashLogosAndBackgroundsAreFullScreenPictures) {
    const std::string logos = "DataFolder/Branding/Logos/";
    auto splash = LoadBlockFile(logos + "Splash.BlockFile");
    ASSERT_TRUE(splash);
    auto blocks = GetBlockFilesList(splash, "Splash");
    ASSERT_EQ(blocks.Count(), 2);
    for (auto& b : blocks) {
        EXPECT_EQ(b->MyType, 0) << "a block, not an entry";
        std::string url = GetBFString(b, "Url");
        EXPECT_GT(GetBFInt(b, "Time"), 0) << url;
        ASSERT_EQ(FileType(logos + url), FILETYPE_FILE) << url;
        auto image = LoadAppImage(logos + url);
        EXPECT_EQ(AppImageWidth(image), 1920) << url;
        EXPECT_EQ(AppImageHeight(image), 1080) << url;
    }

    // Each background names its class and index, and its picture is found the way the image widget
    // finds it inside a screen that is not the background's own folder.
    auto play = New<TAppScreen>();
    play->Name = "PlayScreen";
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        auto root = LoadBlockFile("DataFolder/Backgrounds/Background-" + std::to_string(n) + "/Background.GameObject");
        ASSERT_TRUE(root);
        EXPECT_EQ(GetBFString(root, "Type", 1), "TBackground");
        EXPECT_EQ(GetBFString(GetBlockFile(root, "Fields"), "BackgroundIndex"), std::to_string(n));
        auto children = GetBlockFilesList(root, "Object");
        ASSERT_EQ(children.Count(), 1);
        EXPECT_EQ(GetBFString(children.First(), "Type", 1), "TUIImage");
        auto picture = New<TUIImage>();
        play->AddChild(picture);
        picture->Load(children.First());
        EXPECT_EQ(picture->GetImgWidth(), 1920) << picture->Url;
        EXPECT_EQ(picture->GetImgHeight(), 1080) << picture->Url;
    }
    EXPECT_TRUE(reports.Lines().empty()) << reports.Lines().front();
}

}  // namespace
