// The credits: how a line's marker picks its style and height, the roll from the bottom of the screen
// up past its last line and round again, the pop-up closed by a click on any of its widgets, the
// shipped credits text laid out in its styles, and how it looks.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/folders.h"
#include "engine/data/txtfile.h"
#include "engine/runtime/mainloop.h"
#include "engine/ui/uilabel.h"
#include "game/menus/credits.h"
#include "game/menus/menus_state.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "tests/game/player/popup_files_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"

using namespace eg;

namespace {

class CreditsTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        RegisterCreditsClasses();
        menusState.Credits = CreateCredits();
    }
    void TearDown() override {
        PopUpFilesTest::TearDown();
    }
    // A credits file of these lines, read as the rolling text reads its file.
    Ref<TCreditsObject> RollOf(const std::string& text) {
        SaveText(text, dir.Str("CreditsTexts.txt"));
        auto roll = New<TCreditsObject>();
        roll->ReadTexts(dir.Str("CreditsTexts.txt"));
        return roll;
    }
    egtest::TempDir dir{"credits"};
};

TEST_F(CreditsTest, TheFirstCharacterPicksTheStyleAndTheHeight) {
    auto roll = RollOf("$Ember Glass Puzzles\n#Mira Kovalenko\nTobias Lindqvist\n\n $not a heading\n$$\n#\n##x\n");
    const struct {
        int index, height;
        const char* text;
    } expected[] = {
        {0, 64, "Ember Glass Puzzles"}, {1, 52, "Mira Kovalenko"}, {2, 40, "Tobias Lindqvist"}, {0, 28, ""},
        {2, 40, " $not a heading"},     {0, 64, "$"},              {1, 52, ""},                 {1, 52, "#x"},
    };
    ASSERT_EQ(roll->Texts.size(), std::size(expected));
    int sum = 0;
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(roll->Texts[i]->ClassIndex, expected[i].index);
        EXPECT_EQ(roll->Texts[i]->Height, float(expected[i].height));
        EXPECT_EQ(roll->Texts[i]->Text, expected[i].text);
        sum += expected[i].height;
    }
    EXPECT_EQ(roll->Height, sum);
    EXPECT_EQ(RollOf("$Title\n#Name\nplain\n\n")->Height, 184) << "a last line feed adds no line";
    EXPECT_EQ(RollOf("$Title\r\n#Name\r\nplain")->Height, 156) << "carriage returns are dropped";
}

TEST_F(CreditsTest, AMissingFileGivesNothingToRollAndIsReported) {
    auto roll = New<TCreditsObject>();
    roll->Texts.push_back(MakeCreditText("old"));
    roll->Height = 40;
    roll->ReadTexts(dir.Str("none.txt"));
    EXPECT_TRUE(roll->Texts.empty());
    EXPECT_EQ(roll->Height, 0);
    EXPECT_TRUE(reports->Has("none.txt"));
}

TEST_F(CreditsTest, EachOpeningStartsTheRollAtTheBottom) {
    menusState.Credits->Setup();
    auto roll = menusState.Credits->CreditsObject;
    ASSERT_TRUE(roll && roll->Dim);
    ShowPop(menusState.Credits);
    EXPECT_EQ(roll->Dim->y, 1080.0f);
    Frames(40);
    EXPECT_LT(roll->Dim->y, 1080.0f - 30);
    HidePopUp(menusState.Credits);
    ShowPop(menusState.Credits);
    EXPECT_EQ(roll->Dim->y, 1080.0f);
}

TEST_F(CreditsTest, TheRollRestartsOnceItHasRisenMoreThanTheScreenAndItsLines) {
    auto roll = RollOf("$Title\n#Name\nplain\n\n");
    ASSERT_EQ(roll->Height, 184);
    roll->Dim = CreateDim(0, 0);
    auto screen = New<TGameScreen>();
    screen->AddChild(roll);
    ChangeScreenInstantly(screen);
    roll->OnPrepare();
    ASSERT_EQ(roll->Dim->y, 1080.0f);
    // One logical pixel per 60th of a second: it restarts in the first frame that takes it below
    // -184, after a rise of more than 1080 + 184.
    float risen = 0, before = roll->Dim->y, lastStep = 0;
    bool restarted = false;
    for (int n = 0; n < 5000 && !restarted; ++n) {
        runtimetest::RunFrame(17);
        lastStep = menusState.TCreditsObject.Speed * baseState.delta;
        if (roll->Dim->y == TCreditsObject::kStartY && risen > 0) {
            restarted = true;
        } else {
            risen += before - roll->Dim->y;
            before = roll->Dim->y;
        }
    }
    ASSERT_TRUE(restarted);
    EXPECT_GE(before, -184.0f) << "not restarted once below -184";
    EXPECT_LT(before - lastStep, -184.0f) << "restarted in the first frame below -184";
    EXPECT_GT(risen + lastStep, 1264.0f);
    EXPECT_NEAR(risen, 1264.0f, 2 * lastStep + 0.01f);
}

TEST_F(CreditsTest, AClickOnAnyWidgetClosesItButNotWhileItOpens) {
    menusState.Credits->Setup();
    // Whatever widget the file holds: its close button, and one more put in by a test.
    auto extra = New<TUILightButton>();
    extra->Name = "Extra";
    extra->Dim = CreateDim(100, 100, 80, 80);
    menusState.Credits->AddChild(extra);
    for (const char* name : {"Button_Close", "Extra"}) {
        SCOPED_TRACE(name);
        auto w = Cast<TUIObject>(menusState.Credits->FindObject(name));
        ASSERT_TRUE(w);
        // The full-screen close button would take the click meant for the other widget.
        if (std::string(name) == "Extra") menusState.Credits->FindObject("Button_Close")->Disable();
        ShowPop(menusState.Credits);
        Click(w);  // during the opening
        ASSERT_EQ(menusState.Credits->isShowing, 1);
        Settle();
        EXPECT_TRUE(Shown(menusState.Credits));
        Click(w);
        EXPECT_EQ(menusState.Credits->isHiding, 1);
        Settle();
        EXPECT_FALSE(Shown(menusState.Credits));
    }
}

TEST_F(CreditsTest, TheShippedCreditsLoadAndEveryLineFitsTheScreenInItsStyle) {
    menusState.Credits->Setup();
    auto roll = menusState.Credits->CreditsObject;
    ASSERT_TRUE(roll);
    ASSERT_GT(roll->Texts.size(), 30u);
    EXPECT_EQ(roll->Texts.front()->Text, ReadTxtData(LoadTxtFile("DataFolder/Local/en/txt/AppName.txt"), 1))
        << "the credits open with the game's name";
    EXPECT_EQ(roll->Texts.front()->ClassIndex, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(menusState.TCreditText.Class[i]) << "style " << i + 1;
    std::string all;
    int headings = 0, subHeadings = 0;
    for (auto& t : roll->Texts) {
        SCOPED_TRACE(t->Text);
        SetTextClass(menusState.TCreditText.Class[t->ClassIndex]);
        EXPECT_LT(TextClassWidth(t->Text), 1920 - 160);
        if (!t->Text.empty()) {
            EXPECT_LE(TextClassHeight("Ag"), int(t->Height)) << "the line fits its height";
        }
        headings += t->Height == 64 ? 1 : 0;
        subHeadings += t->Height == 52 ? 1 : 0;
        all += t->Text + "\n";
    }
    EXPECT_GE(headings, 3);
    EXPECT_GE(subHeadings, 10);
    for (const char* part : {"SDL2", "zlib License", "FreeType License", "Lua 5.1", "MIT License", "libpng License",
                             "libjpeg-turbo", "IJG License and BSD-3-Clause", "minizip", "libogg and libvorbis",
                             "BSD-3-Clause", "libxml2", "DejaVu", "Bitstream Vera and DejaVu Fonts License",
                             "FluidR3", "Thank you"})
        EXPECT_NE(all.find(part), std::string::npos) << part;
    EXPECT_EQ(menusState.Credits->GetTxt(1), "Click anywhere to return");
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

}  // namespace

namespace {

class CreditsLook : public popuptest::PopUpLookTest {
protected:
    void SetUp() override {
        PopUpLookTest::SetUp();
        RegisterCreditsClasses();
        menusState.Credits = CreateCredits();
        menusState.Credits->Setup();
    }
    void TearDown() override {
        PopUpLookTest::TearDown();
    }
};

TEST_F(CreditsLook, TheLinesRollCentredOverADarkScreen) {
    ShowPop(menusState.Credits);
    auto roll = menusState.Credits->CreditsObject;
    ASSERT_TRUE(roll);
    // Held part of the way up, with the title and the first names on the screen.
    roll->Dim->y = 260;
    menusState.TCreditsObject.Speed = 0;
    auto pm = DrawOpen(menusState.Credits, "credits");
    // The screen behind is covered whole: over an empty screen of another colour the credits look
    // the same to the last pixel.
    eg::SetClsColor(0, 90, 0);
    eg::Cls();
    menusState.Credits->DrawScreen();
    auto alone = eg::GrabPixmap(0, 0, 1920, 1080);
    menusState.TCreditsObject.Speed = 1.0f;
    int differing = 0;
    for (size_t i = 0; i < pm->pixels.size(); ++i) {
        const uint32_t a = pm->pixels[i], b = alone->pixels[i];
        for (int s = 0; s < 24; s += 8) differing += std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > 2 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "what is under the credits shows through";
    // The title is drawn warm and centred: its ink lies around the middle, not at the sides.
    int warm = 0;
    for (int y = 260; y < 324; ++y)
        for (int x = 960 - 300; x < 960 + 300; ++x) {
            const uint32_t p = pm->ReadPixel(x, y);
            const int r = (p >> 16) & 255, b = p & 255;
            warm += r > 200 && r > b + 80 ? 1 : 0;
        }
    EXPECT_GT(warm, 1500) << "the title glows amber";
    EXPECT_GT(Spread(*pm, 960 - 300, 260, 600, 64), 20.0);
    EXPECT_LT(Spread(*pm, 20, 262, 300, 60), 8.0) << "nothing beside it at the left";
    EXPECT_GT(Spread(*pm, 960 - 300, 1010, 600, 60), 10.0) << "the hint at the bottom";

    // Further up: the parts the game is built on, with their licences.
    float top = 0;
    for (auto& t : roll->Texts) {
        if (t->Text == "Built With") break;
        top += t->Height;
    }
    ASSERT_LT(top, float(roll->Height));
    roll->Dim->y = 140 - top;
    menusState.TCreditsObject.Speed = 0;
    auto licences = DrawOpen(menusState.Credits, "credits-licences");
    menusState.TCreditsObject.Speed = 1.0f;
    EXPECT_GT(Spread(*licences, 960 - 300, 200, 600, 600), 20.0);
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

}  // namespace
