// The colour buttons as the player meets them: the look of each button (gear, tick, lock, swatch,
// hover) from the level's colours, presses, the move to the next open colour once the current one
// is done, and the play screen's lock on both.
#include "tests/game/play/play_panels_fixture.h"

#include "game/puzzle/mosaics_level.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/puzzle/mosaics_tile.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace playtest {
namespace {

class ColorsPanelTest : public PlayPanelsTest {
public:
    eg::Ref<eg::TColorsPanel> panel;
    eg::Ref<eg::TMosaicsLevel> level;

    // One row, one cell of each colour: a colour is done once its cell is uncovered.
    void Open(const std::string& colors, int current, std::vector<int> doneBefore = {}) {
        level = Start({colors.substr(0, colors.size() - 1)}, colors);
        ASSERT_TRUE(level);
        level->CurrColor = current;
        for (int L : doneBefore) Finish(L);
        panel = Add<eg::TColorsPanel>(nullptr, "Colors", 100, 900);
        for (int i = 0; i < 4; ++i) {
            auto b = Add<eg::TColorButton>(panel, "Color" + std::to_string(i), float(i * 120), 0, 100, 100);
            b->InLevelIndex = i;
            for (const char* name : {"ColorImage", "GearBack", "StandardBack", "ColorTick", "ColorLock", "Hover"})
                Add<eg::TUIImage>(b, name, 0, 0, 100, 100);
        }
        panel->Setup();
        panel->CalculateChildren();
        eg::servicesState.Mouse.x = eg::servicesState.Mouse.y = 0;
        panel->Prepare();
    }
    void Finish(int L) {
        for (int c = 0; c < level->Cols; ++c)
            if (auto t = level->TileAt(L, 0, c); t->isColor()) t->Show(0);
        Frame(0, 0, false);
    }
    eg::TColorButton& Button(int i) { return *panel->ColorPanels[size_t(i)]; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Tick(panel);
    }
};

TEST_F(ColorsPanelTest, SetupFindsTheButtonsByTheirNumber) {
    Open("1 2 ", 0);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(panel->ColorPanels[size_t(i)]);
        EXPECT_EQ(Button(i).Name, "Color" + std::to_string(i));
        EXPECT_EQ(Button(i).InLevelIndex, i);
        EXPECT_EQ(Button(i).ImageHover->Name, "Hover");
        EXPECT_EQ(Button(i).ImageGear->Name, "GearBack");
    }
}

// Three colours: 0 current, 1 done, 2 open; button 3 has no colour.
TEST_F(ColorsPanelTest, EachButtonShowsItsColoursState) {
    Open("1 2 3 ", 0, {1});
    Frames(1);
    struct Case {
        int button;
        bool gear, standard, tick, lock;
        float hoverTarget;  // with the pointer resting on it
    } cases[] = {
        {0, true, false, false, false, 0},  // current
        {1, false, true, true, false, 0},   // done
        {2, false, true, false, false, 1},  // open
        {3, false, true, false, true, 0},   // no colour in this level
    };
    for (const auto& k : cases) {
        auto& b = Button(k.button);
        SCOPED_TRACE(k.button);
        EXPECT_EQ(b.ImageGear->isEnabled, k.gear);
        EXPECT_EQ(b.ImageStandard->isEnabled, k.standard);
        EXPECT_EQ(b.ImageTick->isEnabled, k.tick);
        EXPECT_EQ(b.ImageLock->isEnabled, k.lock);
        EXPECT_EQ(b.State_Current, k.gear ? 1 : 0);
        EXPECT_EQ(b.State_Done, k.tick ? 1 : 0);
        PointAt(panel->ColorPanels[size_t(k.button)]);
        Frames(20);
        EXPECT_EQ(b.dOverA, k.hoverTarget);
        EXPECT_FLOAT_EQ(b.ImageHover->RGB->a, eg::TColorButton::HoverAlpha * k.hoverTarget);
        // A press chooses the colour only where the hover lights.
        Tick(panel, true);
        EXPECT_EQ(level->CurrColor, k.hoverTarget ? k.button : 0);
        level->CurrColor = 0;
        eg::servicesState.Mouse.x = eg::servicesState.Mouse.y = 0;
        Frames(20);
        EXPECT_FLOAT_EQ(b.ImageHover->RGB->a, 0);
    }
}

TEST_F(ColorsPanelTest, SwatchesTakeTheLevelsColoursAndLockedOnesAFaintWhite) {
    // A four-colour level first, so every swatch has held a colour before the next level.
    Open("3 4 5 1 ", 0);
    level = Start({"1 2"}, "1 2 ");
    level->CurrColor = 1;
    panel->Prepare();
    for (int i = 0; i < 2; ++i) {
        auto want = level->GetColorRGB(i);
        const auto& tint = *Button(i).ImageColor->RGB;
        EXPECT_EQ(tint.r, want->r) << i;
        EXPECT_EQ(tint.g, want->g) << i;
        EXPECT_EQ(tint.b, want->b) << i;
        EXPECT_FLOAT_EQ(tint.a, 1.0f) << i;
        // Placed with it before the first frame is drawn.
        EXPECT_EQ(Button(i).ImageColor->ColorRed, want->r) << i;
        EXPECT_EQ(Button(i).ImageColor->ColorBlue, want->b) << i;
    }
    for (int i = 2; i < 4; ++i) {
        const auto& tint = *Button(i).ImageColor->RGB;
        EXPECT_EQ(tint.r + tint.g + tint.b, 3 * 255) << i;
        EXPECT_FLOAT_EQ(tint.a, 0.25f) << i;
        EXPECT_FALSE(Button(i).CurrRGB);
    }
}

TEST_F(ColorsPanelTest, ADoneColourHandsOverToTheNextOpenOneWrapping) {
    struct Case {
        std::string colors;
        std::vector<int> doneBefore;
        int current, expected;
    } cases[] = {
        {"1 2 3 ", {}, 1, 2},      // the next one
        {"1 2 3 ", {1}, 2, 0},     // past the last, back to the first
        {"1 2 3 4 ", {}, 3, 0},    // the fourth finished first
        {"1 2 3 4 ", {0}, 3, 1},   // the first already done: the one after it
        {"1 2 3 4 ", {1, 2}, 0, 3},  // done ones are skipped
        {"1 2 ", {0}, 1, 1},       // the last colour: nothing left to move to
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.colors + " current " + std::to_string(k.current));
        Open(k.colors, k.current, k.doneBefore);
        Frames(3);
        EXPECT_EQ(level->CurrColor, k.current);
        Finish(k.current);
        Frames(2);
        EXPECT_EQ(level->CurrColor, k.expected);
        Frames(3);
        EXPECT_EQ(level->CurrColor, k.expected);
    }
}

TEST_F(ColorsPanelTest, TheLockHoldsPressesAndTheMoveOn) {
    Open("1 2 3 ", 0);
    game->LockColorChanging();
    PointAt(panel->ColorPanels[2]);
    Frames(1);
    Tick(panel, true);
    EXPECT_EQ(level->CurrColor, 0);
    Finish(0);
    Frames(5);
    EXPECT_EQ(level->CurrColor, 0);
    game->UnLockColorChanging();
    eg::servicesState.Mouse.x = eg::servicesState.Mouse.y = 0;
    Frames(1);
    EXPECT_EQ(level->CurrColor, 1);
}

TEST_F(ColorsPanelTest, TheTickFadesInOnceDoneAndShowsAtOnceWhenDoneBefore) {
    Open("1 2 ", 1, {0});
    EXPECT_TRUE(Button(0).ImageTick->isEnabled);
    EXPECT_FLOAT_EQ(Button(0).ImageTick->RGB->a, 1.0f + 0.05f);  // prepared, then one update
    EXPECT_FALSE(Button(1).ImageTick->isEnabled);
    EXPECT_FLOAT_EQ(Button(1).ImageTick->RGB->a, 0);
    Finish(1);
    Frames(10);
    EXPECT_TRUE(Button(1).ImageTick->isEnabled);
    EXPECT_NEAR(Button(1).ImageTick->RGB->a, 0.5f, 1e-4);
}

TEST_F(ColorsPanelTest, TheGearOfTheCurrentColourTurnsByTimeAndWraps) {
    Open("1 2 ", 0);
    auto& turn = Button(0).ImageGear->TFR->Rotation;
    float before = turn;
    eg::baseState.delta = 2.0f;  // 30 frames a second
    Frames(10);
    EXPECT_NEAR(turn - before, 20.0f, 1e-3);
    EXPECT_FLOAT_EQ(Button(1).ImageGear->TFR->Rotation, 0);
    turn = 359.5f;
    Frames(1);
    EXPECT_NEAR(turn, 1.5f, 1e-3);
}

// The screen file makes the buttons by class name and gives each its layer.
TEST_F(ColorsPanelTest, AScreenFileMakesThePanelAndSetsEachButtonsLayer) {
    std::string text = "Type = 0, \"TColorsPanel\"\nBase = \"Colors\", 0\n";
    for (int i = 0; i < 4; ++i)
        text += "Object{\n\tType = 0, \"TColorButton\"\n\tBase = \"Color" + std::to_string(i) +
                "\", 0\n\tFields{\n\t\tInLevelIndex = \"" + std::to_string(i) + "\"\n\t}\n}\n";
    eg::RegisterSceneClasses();
    eg::RegisterUIClasses();
    auto made = eg::ImportGameObject(Write("Colors.GameObject", text), nullptr);
    for (const auto& line : quiet.Lines()) ADD_FAILURE() << line;
    auto loaded = eg::Cast<eg::TColorsPanel>(made);
    ASSERT_TRUE(loaded);
    loaded->Setup();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(loaded->ColorPanels[size_t(i)]) << i;
        EXPECT_EQ(loaded->ColorPanels[size_t(i)]->InLevelIndex, i);
    }
}

}  // namespace
}  // namespace playtest
