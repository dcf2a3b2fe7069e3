#pragma once
// The game's message and name entry pop-ups loaded from the built resource folder and played through
// the headless frame loop on a driven clock over a plain screen, with scripted pointer and keys.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/textclass.h"
#include "engine/ui/uilightbutton.h"
#include "game/frame/frame_state.h"
#include "game/player/enter_name.h"
#include "game/frame/info_popup.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "core/text.h"
#include "tests/support/pixel_stats.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"

namespace popuptest {

constexpr int kFrameMs = 20;

class PopUpFilesTest : public profiletest::ProfileTest {
protected:
    // The game's text styles, so that texts are laid out as the player sees them.
    static void LoadGameTextStyles() {
        const std::string engineData = eg::baseState.AppData, fonts = eg::baseState.AppFontsFolder;
        eg::baseState.AppData = eg::baseState.AppFontsFolder = "DataFolder/App/";
        eg::imagesTextState.Classes.Clear();
        eg::AppInit_Classes();
        eg::baseState.AppData = engineData;
        eg::baseState.AppFontsFolder = fonts;
    }
    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_EQ(eg::FileType("DataFolder/Info/Info.AppScreen"), eg::FILETYPE_FILE) << "run from the build's bin folder";
        // The pop-ups' files and texts as the program finds them; the engine's own files stay the test's.
        eg::baseState.BDir = "DataFolder/";
        eg::baseState.AppPopUpsFolder = "DataFolder/";
        eg::baseState.AppLocalFolder = "DataFolder/Local/en/";
        LoadGameTextStyles();
        eg::RegisterInfoPopUpClass();
        eg::RegisterEnterNameClasses();
        AddSound(1);
        board = eg::New<eg::TGameScreen>();
        board->Name = "Board";
        eg::ChangeScreenInstantly(board);
        eg::frameState.InfoPopUp = eg::CreateInfoPopUp();
        eg::frameState.InfoPopUp->Setup();
        eg::profileState.EnterName = eg::CreateEnterName();
        eg::profileState.EnterName->Setup();
        Frames(2);
    }
    void TearDown() override {
        LoadGameTextStyles();
        board.reset();
        ProfileTest::TearDown();
    }

    static void Frames(int n) { FramesOf(n, kFrameMs); }
    // Frames with the clock moved on by frameMs each (0 holds it).
    static void FramesOf(int n, int frameMs) {
        for (int i = 0; i < n; ++i) runtimetest::RunFrame(frameMs);
    }
    // Enough frames for an opening or closing animation to end and the pop-up to notice it.
    static void Settle() { Frames(30); }

    // A click on the middle of the widget, as a player makes it: move, press, release; it reaches
    // the pop-up in the frame after the release is polled. With frameMs 0 the clock stands still
    // meanwhile.
    static void Click(const eg::Ref<eg::TUIObject>& w, int frameMs = kFrameMs) {
        ASSERT_TRUE(w);
        w->CalculateChildren();
        const int x = int(w->x + w->Dim->w / 2), y = int(w->y + w->Dim->h / 2);
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::MouseMoveTo, x, y);
        runtimetest::Script(f + 1, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
        runtimetest::Script(f + 2, eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
        FramesOf(4, frameMs);
    }
    // A quick tap at a point: the pointer there and the button pressed and released again, all
    // between two frames; then a frame to act on it.
    static void TapAt(int x, int y, int button = eg::MOUSE_LEFT) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::MouseMoveTo, x, y);
        runtimetest::Script(f, eg::InputEvent::ButtonPress, button);
        runtimetest::Script(f, eg::InputEvent::ButtonRelease, button);
        Frames(2);
    }
    static void Tap(const eg::Ref<eg::TUIObject>& w) {
        ASSERT_TRUE(w);
        w->CalculateChildren();
        TapAt(int(w->x + w->Dim->w / 2), int(w->y + w->Dim->h / 2));
    }
    // Each typed character arrives on an input frame of its own; the entry takes one per frame.
    static void TypeCodes(const std::vector<int>& codes) {
        int f = runtimetest::NextInputFrame();
        for (int c : codes) runtimetest::Script(f++, eg::InputEvent::Char, c);
        Frames(int(codes.size()) + 2);
    }
    static void Type(const std::string& text) {
        std::vector<int> codes;
        for (char32_t c : eg::Utf8ToCodepoints(text)) codes.push_back(int(c));
        TypeCodes(codes);
    }

    static eg::Ref<eg::TProfile> AddProfile(const std::string& name) {
        auto p = eg::New<eg::TProfile>();
        p->Name = name;
        eg::profileState.ProfilesList.push_back(p);
        return p;
    }

    bool Shown(const eg::Ref<eg::TAppPopUp>& p) const { return board->isPopUp(p) != 0; }

    eg::Ref<eg::TGameScreen> board;
};

// The pop-ups drawn at the design size over a dark workshop screen, standing open.
class PopUpLookTest : public PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        ASSERT_TRUE(eg::Graphics(1920, 1080)) << "no headless GL window";
        eg::SetVirtualResolution(1920, 1080);
        eg::SetViewport(0, 0, 1920, 1080);
    }
    void TearDown() override {
        // The frame tests after this one run in the small window again.
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
        PopUpFilesTest::TearDown();
    }
    // The frame of the pop-up once its opening has ended, over a backdrop.
    eg::Ref<eg::Pixmap> DrawOpen(const eg::Ref<eg::TPopUp>& p, const std::string& shot) {
        Settle();
        EXPECT_TRUE(Shown(p));
        EXPECT_EQ(p->isShowing, 0);
        DrawOver(p);
        auto pm = eg::GrabPixmap(0, 0, 1920, 1080);
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (folder && *folder) eg::SavePixmapPNG(*pm, std::string(folder) + "/" + shot + ".png");
        return pm;
    }
    static void DrawOver(const eg::Ref<eg::TPopUp>& p) {
        eg::SetClsColor(42, 36, 64);
        eg::Cls();
        eg::SetBlend(eg::ALPHABLEND);
        eg::SetColor(255, 179, 71);
        eg::SetAlpha(1);
        for (int i = 0; i < 12; ++i) eg::DrawRect(float(i * 170), float(100 + (i % 3) * 300), 90, 90);  // the screen behind
        p->DrawScreen();
    }

    using Rgb = egtest::Rgb;
    static constexpr auto Mean = &egtest::Mean;
    // The spread of light over a rectangle: a flat box has none.
    static constexpr auto Spread = &egtest::Spread;
    static Rgb MeanOf(const eg::Pixmap& pm, const eg::Ref<eg::TUIObject>& w) {
        return Mean(pm, int(w->x) + 8, int(w->y) + 8, int(w->Dim->w) - 16, int(w->Dim->h) - 24);
    }
};

}  // namespace popuptest
