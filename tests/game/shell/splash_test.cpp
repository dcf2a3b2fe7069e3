// The splash screen: its logos one after the other on the application clock, through black
// between two, a click that cuts a logo short, and the ways to have no logos at all.
#include <algorithm>
#include <vector>

#include "engine/base/clock.h"
#include "engine/scene/crosser.h"
#include "engine/scene/scene_state.h"
#include "engine/services/mouse.h"
#include "platform/gfx/gfx.h"
#include "tests/game/shell/shell_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

using namespace eg;
using namespace shelltest;

namespace {

class SplashTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        folder_ = baseState.BDir + "Branding/Logos/";
        CreateDir(baseState.BDir + "Branding");
        CreateDir(folder_);
        auto red = CreatePixmap(400, 400);
        for (auto& p : red->pixels) p = 0xFFFF0000u;
        SavePixmapPNG(*red, folder_ + "Red.png");
        shellState.LoadingScreen = CreateLoadingScreen();
    }
    void TearDown() override {
        DeleteDir(baseState.BDir + "Branding", true);
        ShellTest::TearDown();
    }
    void WriteList(const std::string& text) { SaveText(text, folder_ + "Splash.BlockFile"); }
    // Set up as the entry does, then faded in; answers once it is current.
    Ref<TSplashScreen> Show() {
        shellState.SplashScreen = CreateSplashScreen();
        shellState.SplashScreen->SetupNow();
        ChangeScreen(shellState.SplashScreen, nullptr);
        for (int i = 0; i < 200 && GetCurrAppScreen() != shellState.SplashScreen; ++i) Frames(1);
        EXPECT_EQ(GetCurrAppScreen(), shellState.SplashScreen);
        return shellState.SplashScreen;
    }
    static void Click(const Ref<TSplashScreen>& s) {
        servicesState.Mouse.LeftPressed = 1;
        s->Interface();
        servicesState.Mouse.LeftPressed = 0;
    }
    // The red of the logo at the window's top-left, as drawn by a frame of the current screen.
    static int RedOnScreen() {
        Cls();
        MainLoop::Draw();
        auto pix = GrabPixmap(0, 0, 40, 40);
        return static_cast<int>((pix->ReadPixel(20, 20) >> 16) & 0xFF);
    }
    std::string folder_;
};

TEST_F(SplashTest, OneLogoStaysItsTimeThenTheLoadingScreenFollows) {
    WriteList("Splash{\n\tUrl = \"Red.png\"\n\tTime = 3000\n}\n");
    auto splash = Show();
    EXPECT_EQ(splash->isMouseDrawed, 0);
    ASSERT_TRUE(splash->CurrSplash && splash->CurrSplash->Image);
    Frames(1);
    int first = AppMilliSecs();
    EXPECT_GT(RedOnScreen(), 200);
    while (GetCurrAppScreen() == splash) {
        EXPECT_EQ(splash->Fade, 0.0f) << "the only logo has no fade of its own";
        Frames(1);
        ASSERT_LT(AppMilliSecs() - first, 4000);
    }
    int shown = AppMilliSecs() - first;
    EXPECT_GT(shown, 3000);
    EXPECT_LE(shown, 3000 + 2 * 17);
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

// The screen change fades the first logo in from black and the last one out to black, the logo's
// own fade (none while it shows, half way after a click in its fade-in) on top of the change's.
TEST_F(SplashTest, TheScreenChangeFadesTheFirstLogoInAndTheLastOutToBlack) {
    struct Case {
        const char* what;
        bool clickInFadeIn;  // the last logo cut short while it fades in, its own fade half way
    };
    for (Case c : {Case{"the logo's time runs out", false}, Case{"a click in the last logo's fade-in", true}}) {
        SCOPED_TRACE(c.what);
        runtimetest::ResetEngineState();
        shellState.LoadingScreen = CreateLoadingScreen();
        WriteList(c.clickInFadeIn ? "Splash{\n\tUrl = \"\"\n\tTime = 100\n}\nSplash{\n\tUrl = \"Red.png\"\n\tTime = 10000\n}\n"
                                  : "Splash{\n\tUrl = \"Red.png\"\n\tTime = 1000\n}\n");
        shellState.SplashScreen = CreateSplashScreen();
        shellState.SplashScreen->SetupNow();
        auto splash = shellState.SplashScreen;
        ChangeScreen(splash, nullptr);
        std::vector<int> in;
        for (int i = 0; i < 200 && GetCurrAppScreen() != splash; ++i) {
            Frames(1);
            in.push_back(RedOnScreen());
        }
        ASSERT_EQ(GetCurrAppScreen(), splash);
        if (!c.clickInFadeIn) {
            ASSERT_GE(in.size(), 4u);
            EXPECT_LT(*std::min_element(in.begin(), in.end()), 64) << "the first logo comes out of black";
            EXPECT_TRUE(std::is_sorted(in.begin(), in.end())) << "and only gets brighter";
            EXPECT_TRUE(std::any_of(in.begin(), in.end(), [](int red) { return red > 64 && red < 192; }))
                << "through the greys between";
        } else {
            // Through black to the red logo, then cut short half way into its fade-in.
            while (splash->SplashesList.Count() > 0 || splash->Fade > 0.5f) Frames(1);
            ASSERT_EQ(GetCurrAppScreen(), splash);
            Click(splash);
        }
        const int start = RedOnScreen();
        EXPECT_GT(start, c.clickInFadeIn ? 60 : 200);
        while (GetCurrAppScreen() == splash) Frames(1);
        // The change away from the splash: the logo darkens to black before the loading screen.
        std::vector<int> out{start};
        for (int i = 0; i < 200 && sceneState.AppScreenCrosser->State == 0; ++i) {
            out.push_back(RedOnScreen());
            Frames(1);
        }
        EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend())) << "only darker";
        EXPECT_TRUE(std::any_of(out.begin(), out.end(), [&](int red) { return red > 24 && red < start - 24; }))
            << "through the greys between";
        EXPECT_LT(out.back(), 24) << "black at the end of the change's fade-out, not " << out.back();
    }
}

TEST_F(SplashTest, AClickCutsALogoShortButNotAFadeToBlack) {
    WriteList("Splash{\n\tUrl = \"Red.png\"\n\tTime = 10000\n}\nSplash{\n\tUrl = \"\"\n\tTime = 10000\n}\n");
    auto splash = Show();
    Frames(2);
    auto firstLogo = splash->CurrSplash;
    Click(splash);
    EXPECT_EQ(splash->dFade, 1.0f) << "the fade to black begins at once";
    Frames(5);
    Click(splash);
    EXPECT_EQ(splash->dFade, 1.0f);
    EXPECT_EQ(splash->SplashesList.Count(), 1) << "a click while fading to black does nothing";
    int red = RedOnScreen();
    EXPECT_GT(red, 60);
    EXPECT_LT(red, 230) << "half way to black";

    int frames = 0;
    while (splash->CurrSplash == firstLogo && frames < 40) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 12) << "about 20 frames to black in all";
    EXPECT_EQ(splash->dFade, 0.0f) << "the next logo fades in";
    EXPECT_EQ(splash->WaitTime, AppMilliSecs() + 10000);
    EXPECT_EQ(GetCurrAppScreen(), splash);
    // The last logo, without a picture: a click during its fade-in goes on to loading at once.
    Frames(2);
    EXPECT_GT(splash->Fade, 0.0f);
    Click(splash);
    EXPECT_NE(GetCurrAppScreen(), splash);
    Frames(200);
    EXPECT_EQ(GetCurrAppScreen(), Ref<TAppScreen>(shellState.LoadingScreen));
}

TEST_F(SplashTest, NoLogosGoesStraightOnToLoading) {
    struct Case {
        const char* what;
        bool noLogosFile;
        const char* list;  // nullptr: no list file
    };
    for (Case c : {Case{"NoLogos.txt", true, "Splash{\n\tUrl = \"Red.png\"\n\tTime = 3000\n}\n"},
                   Case{"no list", false, nullptr}, Case{"no Splash block", false, "Other{\n\tTime = 1\n}\n"}}) {
        SCOPED_TRACE(c.what);
        runtimetest::ResetEngineState();
        shellState.LoadingScreen = CreateLoadingScreen();
        DeleteFile(folder_ + "Splash.BlockFile");
        if (c.list) WriteList(c.list);
        egtest::TempDir work("splash-work");
        if (c.noLogosFile) SaveText("", work.Str("NoLogos.txt"));
        Ref<TSplashScreen> splash;
        {
            InFolder in(work.Str());
            splash = Show();
        }
        EXPECT_TRUE(splash->SplashesList.IsEmpty());
        EXPECT_FALSE(splash->CurrSplash);
        EXPECT_EQ(splash->isMouseDrawed, 0) << "no cursor all the same";
        Frames(2);
        EXPECT_NE(GetCurrAppScreen(), splash);
        EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
    }
}

}  // namespace
