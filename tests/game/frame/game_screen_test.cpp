// The game pop-up played through the frame loop on a driven clock, with scripted pointer clicks on a
// button inside it (or the key standing for it): input waits for the opening animation of its panel
// "Center", the pop-up stays shown until the closing animation has ended, and one whose panel
// cannot animate opens and closes at once.
#include <string>
#include <vector>

#include "engine/scene/animator.h"
#include "engine/services/timers.h"
#include "engine/ui/uiobject.h"
#include "engine/values/appanim.h"
#include "engine/values/track.h"
#include "core/reflect.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/scene/scene_state.h"

using namespace eg;
using runtimetest::RunFrame;
using runtimetest::Script;

namespace {

constexpr int kFrameMs = 20;  // an animation of 500 ms ends in the 25th frame
constexpr int kOkX = 900, kOkY = 450;

class TTestPopUp : public TPopUp {
public:
    int interfaces = 0, showStarts = 0, hideStarts = 0;
    std::vector<std::string> clicks;

    int OnInterface() override {
        ++interfaces;
        if (auto w = GetClickedUI()) clicks.push_back(w->Name);
        return 0;
    }
    int OnShowStart() override {
        ++showStarts;
        return 0;
    }
    int OnHideStart() override {
        ++hideStarts;
        return 0;
    }
};

enum class Panel {
    Animated,         // "Center" with the opening and the closing animation
    OnlyOpening,      // its animator lacks the closing animation
    EmptyAnimator,    // an animator without animations
    WithoutAnimator,  // "Center" without an animator
    Missing,          // no "Center"
    WrongCase,        // a panel named "center"
};

// An animation that leaves its object in place, so the button stays under the pointer.
Ref<TAppAnim> Still(int id, const std::string& name) {
    auto a = CreateAppAnim(id, name);
    a->Track = CreateSimpleAppTrack(0, 0, 0, 0);
    return a;
}

// The pop-up "Pause": its panel, and in it a button "Ok" of 200 x 100 at (800, 400).
Ref<TTestPopUp> MakePopUp(Panel panel) {
    auto p = New<TTestPopUp>();
    p->Name = "Pause";
    Ref<TAppObj> holder = p;
    if (panel != Panel::Missing) {
        auto center = New<TGameObject>();
        center->Name = panel == Panel::WrongCase ? "center" : "Center";
        CreateNewGameObject(*center);
        if (panel == Panel::Animated || panel == Panel::OnlyOpening || panel == Panel::EmptyAnimator) {
            center->Animator = CreateAppAnimator(center);
            if (panel != Panel::EmptyAnimator) center->Animator->AddAnim(Still(1, "Open"));
            if (panel == Panel::Animated) center->Animator->AddAnim(Still(2, "Close"));
        }
        // Nested one level below the pop-up: the panel is found anywhere in its tree.
        auto frame = New<TGameObject>();
        frame->Name = "Frame";
        CreateNewGameObject(*frame);
        p->AddChild(frame);
        frame->AddChild(center);
        holder = center;
    }
    auto ok = New<TUIObject>();
    ok->Name = "Ok";
    CreateNewGameObject(*ok);
    ok->isClickable = ok->isHoverable = 1;
    ok->Dim->x = 800;
    ok->Dim->y = 400;
    ok->Dim->w = 200;
    ok->Dim->h = 100;
    holder->AddChild(ok);
    return p;
}

Ref<TGameScreen> MakeScreen(const std::string& name) {
    auto s = New<TGameScreen>();
    s->Name = name;
    return s;
}

class PopUpTest : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        popUpSound = AddSound(1);
        board = MakeScreen("Board");
        ChangeScreenInstantly(board);
        Script(runtimetest::NextInputFrame(), InputEvent::MouseMoveTo, kOkX, kOkY);
        RunFrame(kFrameMs);
        RunFrame(kFrameMs);
    }
    void TearDown() override {
        board.reset();
        ProfileTest::TearDown();
    }

    // Opens the pop-up with ShowPop; frames are counted from here.
    void Open(const Ref<TTestPopUp>& p) {
        EXPECT_EQ(ShowPop(p), 0);
        frame = 0;
        input0 = InputFrame();
    }
    void Frame() {
        RunFrame(kFrameMs);
        ++frame;
    }
    void FramesTo(int n) {
        while (frame < n) Frame();
    }
    // A press and release on the button that it reports as a click in frame n: the press comes
    // with the poll two frames before, the release with the poll one frame before.
    void ClickLandingIn(int n) {
        Script(input0 + n - 2, InputEvent::ButtonPress, MOUSE_LEFT);
        Script(input0 + n - 1, InputEvent::ButtonRelease, MOUSE_LEFT);
    }
    // A second opening: one entry in the shown pop-ups, the opening phase and its sound again.
    void ExpectOpeningAgain(const Ref<TTestPopUp>& p) {
        EXPECT_EQ(board->PopUps.Count(), 1);
        EXPECT_EQ(p->isHiding, 0);
        EXPECT_EQ(p->isShowing, 1);
        EXPECT_EQ(p->showStarts, 2);
        EXPECT_EQ(AnimatorOf(p).CurrAnim, AnimatorOf(p).Anims[0]);
        EXPECT_EQ(Starts(popUpSound), 2);
    }
    static Ref<TGameObject> PanelOf(const Ref<TTestPopUp>& p) { return Cast<TGameObject>(p->FindObject("Center")); }
    static TAppAnimator& AnimatorOf(const Ref<TTestPopUp>& p) { return *PanelOf(p)->Animator; }

    Ref<TAppSound> popUpSound;
    Ref<TGameScreen> board;
    int frame = 0;
    int input0 = 0;
};

TEST_F(PopUpTest, InputWaitsUntilTheFrameAfterTheOpeningAnimationHasRun) {
    const struct {
        int showMs;
        int clickFrame;  // the frame whose input step sees the click
        bool delivered;
    } cases[] = {
        {500, 10, false},  // mid-animation: dropped, and not handed out later
        {500, 25, false},  // the frame in which the animation reaches its end
        {500, 26, true},
        {300, 15, false},
        {300, 16, true},
    };
    // The same for Escape standing for the button: the key is read in the input step of its frame.
    for (const bool byKey : {false, true})
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.showMs) + " ms, " + (byKey ? "Escape" : "click") + " in frame " +
                     std::to_string(c.clickFrame));
        auto p = MakePopUp(Panel::Animated);
        p->ShowAnimTime = c.showMs;
        Open(p);
        if (byKey) {
            p->EscapeButton = "Ok";
            Script(input0 + c.clickFrame, InputEvent::KeyPress, KEY_ESCAPE);
            Script(input0 + c.clickFrame + 1, InputEvent::KeyRelease, KEY_ESCAPE);
        } else {
            ClickLandingIn(c.clickFrame);
        }
        const int end = c.showMs / kFrameMs;  // the frame in which the animation reaches its end
        FramesTo(end);
        EXPECT_EQ(p->isShowing, 1);
        Frame();
        EXPECT_EQ(p->isShowing, 0);
        FramesTo(40);
        EXPECT_EQ(p->clicks, c.delivered ? std::vector<std::string>{"Ok"} : std::vector<std::string>{});
        EXPECT_EQ(p->interfaces, 40 - end);
        HidePopUp(p);
    }
    EXPECT_TRUE(reports->Lines().empty());
}

TEST_F(PopUpTest, OpensAndClosesFrameByFrameWithItsSoundOncePerOpening) {
    auto p = MakePopUp(Panel::Animated);
    p->ShowAnimTime = 400;
    PanelOf(p)->RGB->a = 0.25f;
    Open(p);
    EXPECT_EQ(p->Center, PanelOf(p));
    EXPECT_FLOAT_EQ(p->Center->RGB->a, 1.0f);
    EXPECT_EQ(p->isShowing, 1);
    EXPECT_EQ(p->isHiding, 0);
    EXPECT_EQ(p->showStarts, 1);
    EXPECT_EQ(AnimatorOf(p).CurrAnim, AnimatorOf(p).Anims[0]);
    EXPECT_EQ(AnimatorOf(p).AnimTimer->Time, 400);
    EXPECT_EQ(AnimatorOf(p).isLooped, 0);
    EXPECT_EQ(Starts(popUpSound), 1);
    EXPECT_EQ(board->PopUps.Count(), 1);

    // Closing from the middle of the opening.
    FramesTo(10);
    EXPECT_EQ(HidePop(p), 0);
    EXPECT_EQ(p->isHiding, 1);
    EXPECT_EQ(p->isShowing, 0);
    EXPECT_EQ(p->hideStarts, 1);
    EXPECT_EQ(AnimatorOf(p).CurrAnim, AnimatorOf(p).Anims[1]);
    EXPECT_EQ(AnimatorOf(p).AnimTimer->Time, 500);
    EXPECT_EQ(AnimatorOf(p).isLooped, 0);
    ClickLandingIn(20);
    // The closing animation reaches its end in frame 35; the pop-up goes in the frame after.
    while (frame < 35) {
        Frame();
        ASSERT_TRUE(board->isPopUp(p)) << "gone in frame " << frame;
    }
    Frame();
    EXPECT_FALSE(board->isPopUp(p));
    EXPECT_TRUE(board->PopUps.IsEmpty());
    EXPECT_EQ(p->isHiding, 1);
    EXPECT_EQ(p->interfaces, 0);
    EXPECT_TRUE(p->clicks.empty());
    EXPECT_EQ(Starts(popUpSound), 1);

    Open(p);
    ExpectOpeningAgain(p);
    EXPECT_TRUE(reports->Lines().empty());
}

// A pop-up whose panel cannot play the animation of a phase is not held in that phase.
TEST_F(PopUpTest, WithoutAnAnimatedPanelItOpensAndClosesAtOnce) {
    const struct {
        const char* what;
        Panel panel;
        bool center;
        std::vector<std::string> warnings;
    } cases[] = {
        {"no panel", Panel::Missing, false, {}},
        {"a panel named otherwise", Panel::WrongCase, false, {}},
        {"a panel without animator", Panel::WithoutAnimator, true, {}},
        {"an animator without animations", Panel::EmptyAnimator, true,
         {"WARNING: Animation at index '0' not found!", "WARNING: Animation at index '1' not found!"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports->Clear();
        Wait(100);
        auto p = MakePopUp(c.panel);
        const int sounds = Starts(popUpSound);
        Open(p);
        EXPECT_EQ(p->Center != nullptr, c.center);
        EXPECT_EQ(Starts(popUpSound), sounds + 1);
        EXPECT_EQ(p->isShowing, 1);
        ClickLandingIn(3);
        Frame();
        EXPECT_EQ(p->isShowing, 0);
        FramesTo(3);
        EXPECT_EQ(p->clicks, std::vector<std::string>{"Ok"});

        HidePop(p);
        EXPECT_EQ(p->isHiding, 1);
        EXPECT_TRUE(board->isPopUp(p));
        Frame();
        EXPECT_FALSE(board->isPopUp(p));
        EXPECT_EQ(reports->Lines(), c.warnings);
    }
}

TEST_F(PopUpTest, ClosingWithoutAClosingAnimationDoesNotWaitForTheOpeningOne) {
    auto p = MakePopUp(Panel::OnlyOpening);
    Open(p);
    FramesTo(10);
    HidePop(p);
    EXPECT_EQ(reports->Lines(), std::vector<std::string>{"WARNING: Animation at index '1' not found!"});
    Frame();
    EXPECT_FALSE(board->isPopUp(p));
    EXPECT_EQ(AnimatorOf(p).isAnimEnd(), 0);  // the opening animation still runs
}

TEST_F(PopUpTest, OpeningAgainWhileClosingReopensTheShownEntry) {
    auto p = MakePopUp(Panel::Animated);
    Open(p);
    FramesTo(30);
    HidePop(p);
    FramesTo(35);
    Open(p);
    ExpectOpeningAgain(p);
    // Past the end the closing would have had, it stays; it opens as a fresh opening does.
    ClickLandingIn(26);
    FramesTo(25);
    EXPECT_EQ(p->isShowing, 1);
    FramesTo(40);
    EXPECT_EQ(board->PopUps.Count(), 1);
    EXPECT_EQ(p->isShowing, 0);
    EXPECT_EQ(p->clicks, std::vector<std::string>{"Ok"});
}

TEST_F(PopUpTest, AfterAScreenChangeHidItItOpensAfresh) {
    auto p = MakePopUp(Panel::Animated);
    Open(p);
    FramesTo(10);
    HidePop(p);
    p->Center->RGB->a = 0.4f;  // as a pop-up that fades its panel out would leave it
    auto map = MakeScreen("Map");
    ChangeScreen(map);
    for (int i = 0; i < 300 && sceneState.CurrScreen != map; ++i) RunFrame(kFrameMs);
    ASSERT_EQ(sceneState.CurrScreen, map);
    EXPECT_TRUE(board->PopUps.IsEmpty());

    Open(p);
    EXPECT_EQ(map->PopUps.Count(), 1);
    EXPECT_EQ(p->isHiding, 0);
    EXPECT_EQ(p->isShowing, 1);
    EXPECT_FLOAT_EQ(p->Center->RGB->a, 1.0f);
    EXPECT_FLOAT_EQ(p->Center->Alpha, 1.0f);  // placed again before the first frame is drawn
    EXPECT_EQ(AnimatorOf(p).CurrAnim, AnimatorOf(p).Anims[0]);
    ClickLandingIn(26);
    FramesTo(26);
    EXPECT_EQ(p->isShowing, 0);
    EXPECT_EQ(p->clicks, std::vector<std::string>{"Ok"});
}

TEST_F(PopUpTest, APanelAddedAfterTheStartIsFoundAtTheNextOpening) {
    auto p = MakePopUp(Panel::Missing);
    Open(p);
    Frame();
    HidePop(p);
    Frame();
    ASSERT_FALSE(board->isPopUp(p));
    auto donor = MakePopUp(Panel::Animated);
    auto center = donor->FindObject("Center");
    center->GetParent()->RemoveChild(center);
    p->AddChild(center);
    Open(p);
    EXPECT_EQ(p->Center, center);
    EXPECT_EQ(AnimatorOf(p).CurrAnim, AnimatorOf(p).Anims[0]);
    Frame();
    EXPECT_EQ(p->isShowing, 1);
}

TEST_F(PopUpTest, ClassesAndFieldsAreRegistered) {
    const ClassInfo* screen = FindClass("TGameScreen");
    const ClassInfo* popUp = FindClass("TPopUp");
    ASSERT_TRUE(screen && popUp);
    EXPECT_EQ(screen->baseName, "TAppScreen");
    EXPECT_EQ(popUp->baseName, "TAppPopUp");
    EXPECT_TRUE(popUp->Extends("TAppScreen"));
    EXPECT_EQ(MakeScreen("S")->GetClass(), screen);

    auto made = NewObjectOfClass("TPopUp");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetClass(), popUp);
    auto fields = popUp->Fields();
    ASSERT_GE(fields.size(), 5u);
    const struct {
        const char* name;
        const char* type;
        const char* value;
    } expected[] = {{"Center", "TGameObject", nullptr},
                    {"isHiding", "int", "0"},
                    {"isShowing", "int", "0"},
                    {"ShowAnimTime", "int", "500"},
                    {"HideAnimTime", "int", "500"}};
    for (size_t i = 0; i < 5; ++i) {
        const FieldInfo& f = *fields[fields.size() - 5 + i];
        EXPECT_EQ(f.name, expected[i].name);
        EXPECT_EQ(f.typeName, expected[i].type);
        if (expected[i].value) EXPECT_EQ(f.getText(*made), expected[i].value) << f.name;
        else EXPECT_EQ(f.getObject(*made), nullptr);
    }
}

}  // namespace
