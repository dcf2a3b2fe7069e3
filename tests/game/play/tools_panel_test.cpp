// The hand and hammer buttons: a tool is chosen only by a press on the other tool during play with
// no line in hand, the chosen one is lit except while a line is dragged, and the choice carries over
// to the next level.
#include "tests/game/play/play_panels_fixture.h"
#include "engine/services/services_state.h"

namespace playtest {
namespace {

class ToolsPanelTest : public PlayPanelsTest {
public:
    eg::Ref<eg::TToolsPanel> panel;

    void SetUp() override {
        PlayPanelsTest::SetUp();
        ASSERT_TRUE(Start({"1 0 1", "0 1 0"}, "1 "));
        panel = Add<eg::TToolsPanel>(nullptr, "Tools", 1600, 400);
        // The screen file may make either tool as the bare base class.
        Add<eg::THand>(panel, "Tool_Hand", 0, 0, 120, 120);
        Add<eg::THandTool>(panel, "Tool_Hammer", 0, 150, 120, 120);
        for (auto& tool : panel->Children)
            for (const char* name : {"Picked", "Hover"}) Add<eg::TUIImage>(tool, name, 0, 0, 120, 120);
        panel->Setup();
        panel->CalculateChildren();
        panel->Prepare();
    }
    eg::THandTool& Hand() { return *panel->Tools[0]; }
    eg::THandTool& Hammer() { return *panel->Tools[1]; }
    void Frames(int n, bool pressedInLast = false) {
        for (int i = 0; i < n; ++i) Tick(panel, pressedInLast && i == n - 1);
    }
};

TEST_F(ToolsPanelTest, SetupNumbersTheTools) {
    ASSERT_TRUE(panel->Tools[0] && panel->Tools[1]);
    EXPECT_EQ(Hand().Name, "Tool_Hand");
    EXPECT_EQ(Hand().ToolIndex, 0);
    EXPECT_EQ(Hammer().ToolIndex, 1);
    EXPECT_EQ(Hammer().Picked->Name, "Picked");
    EXPECT_FLOAT_EQ(Hand().Picked->RGB->a, 1);
    EXPECT_FLOAT_EQ(Hammer().Picked->RGB->a, 0);
}

TEST_F(ToolsPanelTest, APressOnTheOtherToolChoosesItOnlyDuringPlayWithNothingHeld) {
    struct Case {
        const char* what;
        int state;
        int holded;
        bool line;   // a dragged line in hand
        int onTool;  // the tool the pointer rests on
        bool chosen;
    } cases[] = {
        {"play, idle", eg::TMainGame::STATE_GAME, 0, false, 1, true},
        {"on the tool in hand", eg::TMainGame::STATE_GAME, 0, false, 0, false},
        {"fly-in", eg::TMainGame::STATE_BEGIN, 0, false, 1, false},
        {"hint in flight", eg::TMainGame::STATE_HINT, 0, false, 1, false},
        {"won", eg::TMainGame::STATE_WIN, 0, false, 1, false},
        {"press on the board", eg::TMainGame::STATE_GAME, 1, false, 1, false},
        {"line still held", eg::TMainGame::STATE_GAME, 0, true, 1, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        logic->SetCurrHand(1);
        game->State = k.state;
        logic->isHolded = k.holded;
        logic->HoldedList.clear();
        if (k.line) logic->HoldedList.push_back(logic->Level->TileAt(0, 0, 0));
        PointAt(panel->Tools[size_t(k.onTool)]);
        Frames(20);
        auto& other = k.onTool ? Hammer() : Hand();
        EXPECT_FLOAT_EQ(other.Hover->RGB->a, k.chosen ? 1.0f : 0.0f);
        Frames(1, true);
        EXPECT_EQ(logic->CurrHand, k.chosen ? 2 : 1);
        // Away from the tools the hover fades out again.
        eg::servicesState.Mouse.x = eg::servicesState.Mouse.y = 0;
        logic->isHolded = 0;
        logic->HoldedList.clear();
        Frames(20);
        EXPECT_FLOAT_EQ(Hand().Hover->RGB->a, 0);
        EXPECT_FLOAT_EQ(Hammer().Hover->RGB->a, 0);
    }
}

TEST_F(ToolsPanelTest, TheChosenToolsLightFadesOutDuringADragAndBack) {
    auto& lit = Hand().Picked->RGB->a;
    logic->isHolded = 1;
    Frames(10);
    EXPECT_NEAR(lit, 0.5f, 1e-4);
    Frames(10);
    EXPECT_FLOAT_EQ(lit, 0);
    logic->isHolded = 0;
    Frames(20);
    EXPECT_FLOAT_EQ(lit, 1);
    EXPECT_FLOAT_EQ(Hammer().Picked->RGB->a, 0);
    // A change of tool moves the light across.
    logic->SetCurrHand(2);
    Frames(20);
    EXPECT_FLOAT_EQ(lit, 0);
    EXPECT_FLOAT_EQ(Hammer().Picked->RGB->a, 1);
}

TEST_F(ToolsPanelTest, TheHammerChosenInOneLevelIsLitAtTheStartOfTheNext) {
    game->State = eg::TMainGame::STATE_GAME;
    PointAt(panel->Tools[1]);
    Frames(1, true);
    ASSERT_EQ(logic->CurrHand, 2);
    ASSERT_TRUE(Start({"1 1", "0 1"}, "1 "));
    panel->Prepare();
    EXPECT_EQ(logic->CurrHand, 2);
    EXPECT_FLOAT_EQ(Hammer().Picked->RGB->a, 1);
    EXPECT_FLOAT_EQ(Hand().Picked->RGB->a, 0);
    EXPECT_FLOAT_EQ(Hammer().Hover->RGB->a, 0);
}

}  // namespace
}  // namespace playtest
