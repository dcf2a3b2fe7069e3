// The launcher screen: the row's slides, hover and clicks of icons, banner and buttons, Play and
// Back ending the modal loop, and pictures of the screen with 3, 6 and 12 icons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "engine/services/virtualres.h"
#include "tests/game/online/launcher_fixture.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"
#include "game/online/online_state.h"

namespace {

using launchertest::LauncherTest;

class LauncherScreen : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        eg::baseState.delta = 1.0f;  // 60 frames per second
        // A desktop that holds every mode the pictures ask for.
        desktop = eg::onlineState.LauncherDesktopArea;
        eg::onlineState.LauncherDesktopArea = [](int& w, int& h) { w = h = 8192; };
    }
    void TearDown() override {
        eg::onlineState.LauncherDesktopArea = desktop;
        eg::onlineState.LauncherDisplayWidth = 1024;
        eg::onlineState.LauncherDisplayHeight = 768;
        eg::servicesState.AspectOffsetX = eg::servicesState.AspectOffsetY = 0;
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
        LauncherTest::TearDown();
    }
    // The launcher with n icons, opened as the screen opens it, fully faded in.
    eg::TLauncher& Open(int n) {
        WriteIcons(n);
        eg::TLauncher& l = Init();
        EXPECT_EQ(l.corrupted, 0) << l.loadError;
        l.Prepare();
        l.fade = 0;
        return l;
    }
    // One frame of the screen with the pointer at (x, y), the button down or up.
    void Frame(eg::TLauncher& l, float x, float y, bool down) {
        const int f = runtimetest::NextInputFrame();
        eg::MoveAspectMouse(x, y);
        if (down != held) runtimetest::Script(f, down ? eg::InputEvent::ButtonPress : eg::InputEvent::ButtonRelease, 1);
        held = down;
        eg::PollSystem();
        l.Update();
    }
    void Rest(eg::TLauncher& l) {
        for (int i = 0; i < 40 && l.tx != l.dTx; ++i) Frame(l, 0, 0, false);
    }
    bool held = false;
    std::function<void(int&, int&)> desktop;
};

TEST_F(LauncherScreen, TheWindowIsScaledDownToFitTheDesktopsUsableArea) {
    struct Case {
        int areaW, areaH, w, h;
    };
    for (const Case& c : {Case{1920, 1080, 1024, 768}, Case{1024, 768, 1024, 768}, Case{960, 540, 720, 540},
                          Case{1366, 736, 981, 736}, Case{800, 1200, 800, 600}, Case{0, 0, 1024, 768}}) {
        int w = 0, h = 0;
        eg::FitLauncherWindow(1024, 768, c.areaW, c.areaH, w, h);
        EXPECT_EQ(w, c.w) << c.areaW << "x" << c.areaH;
        EXPECT_EQ(h, c.h) << c.areaW << "x" << c.areaH;
    }
    // On a 960 x 540 desktop the window opens whole on it, and the design fills it: Play stands
    // where the scaled design puts it and answers the pointer there.
    eg::onlineState.LauncherDesktopArea = [](int& w, int& h) {
        w = 960;
        h = 540;
    };
    eg::TLauncher& l = Open(3);
    EXPECT_EQ(eg::GraphicsWidth(), 720);
    EXPECT_EQ(eg::GraphicsHeight(), 540);
    Frame(l, l.bPlay->x, l.bPlay->y, false);
    Frame(l, l.bPlay->x, l.bPlay->y, true);
    EXPECT_EQ(l.dFade, 1) << "Play is taken";
    eg::Cls();
    l.Draw();
    auto pix = eg::GrabPixmap(0, 0, 720, 540);
    const float scale = 540.0f / 768.0f;
    const uint32_t c = pix->ReadPixel(int(360 - 100 * scale), int(548 * scale));
    EXPECT_GT(int((c >> 16) & 255), int(c & 255) + 80) << "Play's ember, scaled into the window";
}

TEST_F(LauncherScreen, SlidesMoveAPageAtATimeWithinTheRow) {
    struct Case {
        int icons;
        std::string moves;  // R right, L left
        std::vector<float> offsets;
    };
    for (const Case& c : {Case{6, "RRLL", {150, 150, 0, 0}}, Case{7, "RL", {300, 0}},
                          Case{12, "RRRLL", {750, 1050, 1050, 300, 0}}, Case{5, "R", {0}}, Case{3, "RL", {0, 0}}}) {
        eg::TLauncher& l = Open(c.icons);
        std::vector<float> got;
        for (char m : c.moves) {
            if (m == 'R') l.SlideRight();
            else l.SlideLeft();
            Rest(l);
            got.push_back(l.tx);
        }
        EXPECT_EQ(got, c.offsets) << c.icons << " icons, " << c.moves;
    }
}

TEST_F(LauncherScreen, TheSlideButtonsShowOnlyForMoreThanFiveAndSlideOnAClick) {
    eg::TLauncher& l = Open(12);
    Frame(l, l.bRight->x, l.bRight->y, true);
    Frame(l, l.bRight->x, l.bRight->y, false);
    EXPECT_EQ(l.dTx, 750);
    // A click while the row moves does nothing.
    Frame(l, l.bRight->x, l.bRight->y, true);
    Frame(l, l.bRight->x, l.bRight->y, false);
    Rest(l);
    EXPECT_EQ(l.tx, 750);
    // The row moves 50 a frame: a page of 750 takes 15 frames, 8 at 30 frames per second.
    eg::baseState.delta = 2.0f;
    l.SlideLeft();
    int frames = 0;
    while (l.tx != l.dTx && frames < 40) Frame(l, 0, 0, false), ++frames;
    EXPECT_EQ(frames, 8);

    eg::TLauncher& five = Open(5);
    Frame(five, five.bRight->x, five.bRight->y, true);
    Frame(five, five.bRight->x, five.bRight->y, false);
    EXPECT_EQ(five.dTx, 0) << "with five icons the slide buttons are not there";
}

TEST_F(LauncherScreen, AnIconOpensItsPageOncePerPressAndOnlyAtRestInsideTheRow) {
    eg::TLauncher& l = Open(6);
    Frame(l, 0, 0, false);  // places the icons
    auto first = l.icons.First();
    const float ix = first->x, iy = first->y + 50;
    Frame(l, ix, iy, true);
    Frame(l, ix, iy, true);
    Frame(l, ix + 10, iy, true);
    EXPECT_EQ(opened, std::vector<std::string>{first->url}) << "held down, it opens once";
    EXPECT_GT(first->dPer, 0.0f) << "it glows under the pointer";
    Frame(l, ix, iy, false);
    Frame(l, ix, iy, true);
    EXPECT_EQ(opened.size(), 2u) << "a new press opens it again";
    Frame(l, ix, iy, false);

    // The sixth icon lies past the row's window: the pointer over it hovers nothing.
    auto sixth = l.icons.Last();
    Frame(l, sixth->x, sixth->y + 50, true);
    Frame(l, sixth->x, sixth->y + 50, false);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(sixth->over, 0);

    // While the row slides no icon hovers.
    l.SlideRight();
    Frame(l, ix, iy, true);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(l.icons.First()->over, 0);
    Frame(l, ix, iy, false);

    // The banner opens its address as written.
    Frame(l, l.baner->x, l.baner->y, true);
    Frame(l, l.baner->x, l.baner->y, false);
    EXPECT_EQ(opened.back(), "https://games.example/banner");
}

TEST_F(LauncherScreen, OnlyWebAddressesReachTheBrowser) {
    eg::onlineState.LauncherUrlOpener = [](const std::string& url) { return eg::OpenURL(url); };
    // Refused before any program is started.
    EXPECT_FALSE(eg::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(eg::OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(eg::OpenURL("--help"));
}

TEST_F(LauncherScreen, PlayFadesOutAndEndsTheLoopAndBackDoesSoInGame) {
    struct Case {
        const char* what;
        int inGame;
        int pressAt;  // input frames after the start
        int releaseAfter = 1;  // 0: a tap, released before the frame that sees the press
    };
    for (Case c : {Case{"Play after the fade-in", 0, 30}, Case{"Play during the fade-in", 0, 3},
                   Case{"Back in the game", 1, 30}, Case{"a tap on Play", 0, 30, 0}}) {
        WriteIcons(3);
        eg::TLauncher& l = Init();
        // A small window of the design's shape: the same coordinates, less to fill each frame.
        eg::onlineState.LauncherDisplayWidth = 256;
        eg::onlineState.LauncherDisplayHeight = 192;
        // The loop advances the frame factor from the clock: 1 a frame.
        eg::SetMillisecsSource([] { return runtimetest::g_clock += 17; });
        const int start = runtimetest::NextInputFrame();
        runtimetest::Script(start, eg::InputEvent::MouseMoveTo, 512, 548);
        runtimetest::Script(start + c.pressAt, eg::InputEvent::ButtonPress, 1);
        runtimetest::Script(start + c.pressAt + c.releaseAfter, eg::InputEvent::ButtonRelease, 1);
        // Should Play never take, a quit ends the test run rather than hanging it.
        runtimetest::Script(start + 2000, eg::InputEvent::Quit);
        eg::ShowLauncher(c.inGame);
        const int frames = eg::InputFrame() - start;
        eg::ClearInputScript();
        eg::SetMillisecsSource([] { return runtimetest::g_clock; });
        EXPECT_EQ(l.fade, 1) << c.what;
        EXPECT_EQ(l.dFade, 1) << c.what;
        EXPECT_GT(frames, c.pressAt) << c.what;
        EXPECT_LT(frames, c.pressAt + 40) << c.what;
        EXPECT_TRUE(opened.empty()) << c.what;
        // Closed, it holds no picture: the game needs the memory more.
        EXPECT_FALSE(l.background || l.moreGames || l.bPlay || l.bBack || l.baner) << c.what;
        EXPECT_EQ(l.icons.Count(), 0) << c.what;
    }
}

TEST_F(LauncherScreen, ShownAgainAfterClosingItIsSetUpAnew) {
    WriteIcons(3);
    eg::TLauncher& l = Init();
    eg::onlineState.LauncherDisplayWidth = 256;
    eg::onlineState.LauncherDisplayHeight = 192;
    eg::SetMillisecsSource([] { return runtimetest::g_clock += 17; });
    for (int round = 0; round < 2; round++) {
        const int start = runtimetest::NextInputFrame();
        runtimetest::Script(start, eg::InputEvent::MouseMoveTo, 512, 548);
        runtimetest::Script(start + 30, eg::InputEvent::ButtonPress, 1);
        runtimetest::Script(start + 31, eg::InputEvent::ButtonRelease, 1);
        runtimetest::Script(start + 2000, eg::InputEvent::Quit);
        eg::ShowLauncher(0);
        EXPECT_GT(eg::InputFrame() - start, 30) << "round " << round << ": the launcher ran until Play";
        EXPECT_EQ(l.icons.Count(), 0);
        eg::ClearInputScript();
    }
    eg::SetMillisecsSource([] { return runtimetest::g_clock; });
}

TEST_F(LauncherScreen, ACorruptedPackageOrAMissingCloseButtonShowsNothing) {
    WritePackage("<HEADER>\n");
    eg::TLauncher& l = Init();
    ASSERT_EQ(l.corrupted, 1);
    const int before = eg::InputFrame();
    eg::ShowLauncher(0);
    EXPECT_EQ(eg::InputFrame(), before) << "no frame of the launcher ran";

    // A launcher that could not be left is not entered: Play's picture missing from the data.
    WriteIcons(3);
    eg::TLauncher& noPlay = Init();
    ASSERT_EQ(noPlay.corrupted, 0);
    noPlay.bPlay->gfx.reset();
    eg::ShowLauncher(0);
    EXPECT_EQ(eg::InputFrame(), before);
}

// Pictures of the screen as a player sees it, on a 4:3 and on two 16:9 displays; saved to
// $EG_CONTENT_SHOTS when set.
TEST_F(LauncherScreen, LooksRightWithThreeSixAndTwelveIcons) {
    const char* out = std::getenv("EG_CONTENT_SHOTS");
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1920, 1080}, Size{960, 540}, Size{1024, 768}}) {
        for (int n : {3, 6, 12}) {
            eg::onlineState.LauncherDisplayWidth = s.w;
            eg::onlineState.LauncherDisplayHeight = s.h;
            eg::TLauncher& l = Open(n);
            Frame(l, 0, 0, false);
            // The first icon under the pointer, glowing.
            auto first = l.icons.First();
            for (int i = 0; i < 8; ++i) Frame(l, first->x, first->y + 40, false);
            eg::Cls();
            l.Draw();
            auto pix = eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight());
            ASSERT_TRUE(pix);
            const std::string name = "launcher-" + std::to_string(n) + "-icons-" + std::to_string(s.w) + "x" +
                                     std::to_string(s.h);
            if (out) eg::SavePixmapPNG(*pix, std::string(out) + "/" + name + ".png");
            std::set<uint32_t> colours;
            for (size_t i = 0; i < pix->pixels.size(); i += 53) colours.insert(pix->pixels[i]);
            EXPECT_GT(colours.size(), 200u) << name;
            // The Play button's ember, left of its label, in window pixels.
            const float scale = static_cast<float>(s.h) / 768.0f;
            const int px = static_cast<int>(s.w / 2 - 100 * scale), py = static_cast<int>(548 * scale);
            const uint32_t c = pix->ReadPixel(px, py);
            const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            EXPECT_GT(r, 180) << name;
            EXPECT_GT(r, b + 80) << name;
            // The sides of a wide display are the background, not black.
            const uint32_t side = pix->ReadPixel(2, s.h / 2);
            EXPECT_GT(((side >> 16) & 255) + ((side >> 8) & 255) + (side & 255), 40u) << name;
            (void)g;
            // Twelve icons halfway through a slide: the row is clipped to its window.
            if (n == 12 && out) {
                l.SlideRight();
                for (int i = 0; i < 8; ++i) Frame(l, 0, 0, false);
                eg::Cls();
                l.Draw();
                auto sliding = eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight());
                eg::SavePixmapPNG(*sliding, std::string(out) + "/launcher-12-icons-sliding-" + std::to_string(s.w) +
                                                "x" + std::to_string(s.h) + ".png");
            }
        }
    }
}

}  // namespace
