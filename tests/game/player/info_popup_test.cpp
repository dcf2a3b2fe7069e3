// The message pop-up loaded from its file and played through the frame loop: which buttons a call
// shows, that a second call replaces the first one's text and callbacks, that a button runs its
// callback once and then closes the box, and that clicks during the animations are dropped.
#include <string>
#include <vector>

#include "engine/ui/uibutton.h"
#include "engine/ui/uiimage.h"
#include "game/player/profile_manager.h"
#include "core/reflect.h"
#include "tests/game/player/popup_files_fixture.h"

using namespace eg;

namespace {

// GoogleTest builds a fresh fixture for each test, so the list of runs starts empty every time and
// needs no clearing.
class InfoPopUpTest : public popuptest::PopUpFilesTest {
protected:
    // Callbacks that write down their runs.
    PopUpCallback Note(const std::string& what) {
        // The lambda keeps its own copy of the text but only a pointer to the fixture, so it must
        // not be run after the test that made it has ended.
        return [this, what] {
            runs.push_back(what);
            return 0;
        };
    }
    // Runs are kept in order, so comparing the whole list checks at once which callbacks ran, how
    // often, and that no other one did.
    std::vector<std::string> runs;
};

TEST_F(InfoPopUpTest, TheFileHoldsTheWidgetsTheBoxBindsAndLoadsQuietly) {
    auto& p = frameState.InfoPopUp;
    EXPECT_EQ(p->Id, 105);
    EXPECT_EQ(p->Name, "Info");
    // An ASSERT, because the lines below dereference these widgets.
    ASSERT_TRUE(p->Button_Ok && p->Button_Cancel && p->Text);
    EXPECT_GT(p->Button_Ok->GetImgWidth(), 0);
    EXPECT_GT(p->Button_Cancel->GetImgWidth(), 0);
    EXPECT_FALSE(p->OnYes);
    EXPECT_FALSE(p->OnNo);
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

TEST_F(InfoPopUpTest, ShowsTheButtonsThatHaveACallbackAndCentresALoneOne) {
    const struct {
        const char* what;
        bool ok, cancel;
    } cases[] = {{"both", true, true}, {"only OK", true, false}, {"only Cancel", false, true}, {"none", false, false}};
    // All cases go through the same box, so each pass must also undo the one before: the second
    // switches off the Cancel button the first had on, and the third brings it back and switches
    // off OK.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowInfo("Sure?", c.ok ? Note("ok") : nullptr, c.cancel ? Note("cancel") : nullptr);
        Settle();
        auto& p = frameState.InfoPopUp;
        EXPECT_EQ(p->Button_Ok->isEnabled, c.ok ? 1 : 0);
        EXPECT_EQ(p->Button_Cancel->isEnabled, c.cancel ? 1 : 0);
        // A lone button stands under the middle of the panel; a pair stands apart.
        const float okMid = p->Button_Ok->x + p->Button_Ok->Dim->w / 2;
        // A button's x is its left edge, hence the half width. The x of Center is already the
        // middle and is taken as it is.
        const float cancelMid = p->Button_Cancel->x + p->Button_Cancel->Dim->w / 2;
        const float panelMid = p->Center->x;
        if (c.ok && !c.cancel) {
            EXPECT_NEAR(okMid, panelMid, 1.0f);
        }
        if (c.cancel && !c.ok) {
            EXPECT_NEAR(cancelMid, panelMid, 1.0f);
        }
        // The middles must lie on either side of the panel's middle, more than 200 pixels apart in
        // total, with OK on the left.
        if (c.ok && c.cancel) {
            EXPECT_LT(okMid, panelMid - 100);
            EXPECT_GT(cancelMid, panelMid + 100);
        }
        HidePopUp(p);
    }
}

TEST_F(InfoPopUpTest, OkRunsItsCallbackOnceAndThenCloses) {
    ShowInfo("Quit?", Note("ok"), Note("cancel"));
    Settle();
    Click(frameState.InfoPopUp->Button_Ok);
    EXPECT_EQ(runs, std::vector<std::string>{"ok"});
    // The callback has already run here while the box is still in its closing animation. Callback
    // first, then closing, then gone is the order these lines pin down.
    EXPECT_EQ(frameState.InfoPopUp->isHiding, 1);
    EXPECT_TRUE(Shown(frameState.InfoPopUp)) << "gone before its closing animation";
    Settle();
    EXPECT_FALSE(Shown(frameState.InfoPopUp));
    // Checked again after the animation, because the end of the closing must not run the callback
    // a second time.
    EXPECT_EQ(runs, std::vector<std::string>{"ok"});
}

TEST_F(InfoPopUpTest, CancelRunsOnlyItsOwnCallback) {
    ShowInfo("Delete?", Note("ok"), Note("cancel"));
    Settle();
    Click(frameState.InfoPopUp->Button_Cancel);
    Settle();
    EXPECT_EQ(runs, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(Shown(frameState.InfoPopUp));
}

TEST_F(InfoPopUpTest, ASecondCallReplacesTextAndCallbacks) {
    ShowInfo("first", Note("first ok"), Note("first cancel"));
    // Three frames leave the box still opening, so the second call arrives in the middle of the
    // first one's animation.
    Frames(3);
    ShowInfo("second", Note("second ok"), nullptr);
    EXPECT_EQ(frameState.InfoPopUp->Text->CurrText, "second");
    // The second call reuses the box already on the board and does not stack another one.
    EXPECT_EQ(board->PopUps.Count(), 1);
    Settle();
    // A null callback in the second call has to clear the first call's Cancel as well, not leave
    // it in place.
    EXPECT_EQ(frameState.InfoPopUp->Button_Cancel->isEnabled, 0);
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    EXPECT_EQ(runs, std::vector<std::string>{"second ok"});
}

TEST_F(InfoPopUpTest, TheDeleteQuestionNamesThePlayer) {
    RegisterProfileManagerClasses();
    auto list = CreateProfileManager();
    list->Setup();
    profileState.Profile = AddProfile("ANNA");
    list->DeleteProfile();
    // The pattern is text 2 of the Profiles pop-up, with #NAME# replaced by the current profile's
    // name. No button is clicked, so this covers the question only and not the deletion.
    EXPECT_EQ(frameState.InfoPopUp->Text->CurrText, "Delete the player ANNA? Their progress will be lost.");
    Settle();
    // profileState is not local to this test, so the profile is dropped here to keep ANNA out of
    // later tests.
    profileState.Profile.reset();
}

TEST_F(InfoPopUpTest, ClicksDuringTheOpeningAndTheClosingAreDropped) {
    ShowInfo("Quit?", Note("ok"), Note("cancel"));
    Click(frameState.InfoPopUp->Button_Cancel);  // lands in the fourth frame of a 300 ms opening
    // Proves that the click really fell within the opening. Without it, an empty list of runs
    // could simply mean a badly timed click.
    ASSERT_EQ(frameState.InfoPopUp->isShowing, 1);
    Settle();
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(Shown(frameState.InfoPopUp));

    Click(frameState.InfoPopUp->Button_Ok);
    ASSERT_EQ(frameState.InfoPopUp->isHiding, 1);
    Click(frameState.InfoPopUp->Button_Cancel);
    ASSERT_TRUE(Shown(frameState.InfoPopUp)) << "the second click did not land during the closing";
    Settle();
    EXPECT_EQ(runs, std::vector<std::string>{"ok"});
}

TEST_F(InfoPopUpTest, ACallbackMayShowAnotherMessageWhileItRuns) {
    // The box closes after its callback, whatever the callback shows meanwhile.
    ShowInfo("first", [] { return ShowInfo("from the callback", EmptyFunction, nullptr); }, nullptr);
    Settle();
    // The click runs the first callback, whose inner ShowInfo writes its text into the same box
    // and whose result becomes the callback's own.
    Click(frameState.InfoPopUp->Button_Ok);
    EXPECT_EQ(frameState.InfoPopUp->Text->CurrText, "from the callback");
    EXPECT_EQ(frameState.InfoPopUp->isHiding, 1);
}

TEST_F(InfoPopUpTest, ClassAndFieldsAreRegistered) {
    const ClassInfo* c = FindClass("TInfoPopUp");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->baseName, "TPopUp");
    EXPECT_EQ(frameState.InfoPopUp->GetClass(), c);
    std::vector<std::string> names;
    for (auto* f : c->Fields()) names.push_back(f->name);
    // Guards the names.end() - 3 below, which would point before the start of a shorter list.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"Button_Ok", "Button_Cancel", "Text"}));
    EXPECT_EQ(c->FindField("Button_Ok")->typeName, "TUILightButton");
    EXPECT_TRUE(c->FindMethod("GoOk"));
}

}  // namespace

namespace {

using popuptest::PopUpLookTest;
using InfoAndProfilesLook = PopUpLookTest;

TEST_F(InfoAndProfilesLook, TheMessageBoxStandsOnADimmedScreenWithItsTextAndButtons) {
    ShowInfo("Delete this player? Their progress will be lost.", EmptyFunction, EmptyFunction);
    auto pm = DrawOpen(frameState.InfoPopUp, "info");
    auto& p = frameState.InfoPopUp;
    const Rgb ok = MeanOf(*pm, p->Button_Ok), cancel = MeanOf(*pm, p->Button_Cancel);
    EXPECT_GT(ok.r, ok.b + 80) << "OK glows ember";
    EXPECT_GT(Spread(*pm, int(p->Button_Ok->x), int(p->Button_Ok->y), 300, 80), 20.0) << "OK carries its caption";
    EXPECT_GT(Spread(*pm, int(p->Button_Cancel->x), int(p->Button_Cancel->y), 300, 80), 20.0);
    // A strip of bare panel for comparison, x from 660 to 1260 and y from 730 to 740.
    const Rgb panel = Mean(*pm, 960 - 300, 540 + 190, 600, 10);
    // The differences of the three channels are added up, so a shift of 5 in each gives 15 and
    // still fails.
    EXPECT_GT(std::abs(cancel.r - panel.r) + std::abs(cancel.g - panel.g) + std::abs(cancel.b - panel.b), 15)
        << "Cancel stands out from the panel";
    EXPECT_GT(Spread(*pm, 960 - 400, 540 - 110, 800, 100), 20.0) << "the message is drawn";
    EXPECT_GT(Spread(*pm, 960 - 480, 540 - 220, 960, 440), 20.0);
    // The screen behind shows through, dimmed.
    const Rgb behind = Mean(*pm, 10, 110, 70, 70);
    // The upper limit shows the dimming. The lead of red over blue shows that the background's
    // colour still comes through and is not covered by plain black or grey.
    EXPECT_LT(behind.r, 160);
    EXPECT_GT(behind.r, behind.b + 20);
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

TEST_F(InfoAndProfilesLook, TheProfileListShowsNamedSlotsTheMarkAndItsButtons) {
    auto p = New<TPopUp>();
    p->Init(104, "Profiles");
    p->Setup();
    EXPECT_EQ(p->GetTxt(2), "Delete the player #NAME#? Their progress will be lost.");
    const char* names[] = {"ACE", "OWL", "MIRA", "TOBIAS GLAZE"};
    // Slots 1 to 4 take names[0] to names[3], slots 5 and 6 are disabled, and only the mark of
    // slot 2 stays on.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        auto slot = Cast<TUIButton>(p->FindObject("Profile_" + std::to_string(n)));
        auto mark = Cast<TUIImage>(p->FindObject("Picked_" + std::to_string(n)));
        ASSERT_TRUE(slot && mark);
        ASSERT_TRUE(slot->FindObject("NormalTxt"));
        if (n <= 4) slot->SetSubText(names[n - 1]);
        else slot->Disable();
        if (n != 2) mark->Disable();
    }
    for (const char* name : {"Button_Ok", "Button_Add", "Button_Rename", "Button_Delete"})
        EXPECT_TRUE(Cast<TUILightButton>(p->FindObject(name))) << name;
    ShowPop(p);
    auto pm = DrawOpen(p, "profiles");
    auto slot = [&](int n) { return Cast<TUIObject>(p->FindObject("Profile_" + std::to_string(n))); };
    EXPECT_GT(Spread(*pm, int(slot(4)->x) + 100, int(slot(4)->y) + 10, 380, 60), 20.0) << "a name in its slot";
    // Same offsets and size as for the named slot, so the two means differ only by what the slots
    // show.
    const Rgb empty = Mean(*pm, int(slot(6)->x) + 100, int(slot(6)->y) + 10, 380, 60);
    const Rgb named = Mean(*pm, int(slot(1)->x) + 100, int(slot(1)->y) + 10, 380, 60);
    EXPECT_GT(std::abs(named.r - empty.r) + std::abs(named.b - empty.b), 10) << "an unused slot is not drawn";
    auto mark = p->FindObject("Picked_2");
    // The 16 by 16 patch is laid around the mark's x and y, which are taken as its centre, unlike
    // those of the buttons.
    const Rgb glow = Mean(*pm, int(mark->x) - 8, int(mark->y) - 8, 16, 16);
    EXPECT_GT(glow.r, 200);
    EXPECT_GT(glow.r, glow.b + 100) << "the mark glows ember";
    const Rgb ok = MeanOf(*pm, Cast<TUIObject>(p->FindObject("Button_Ok")));
    EXPECT_GT(ok.r, ok.b + 80);
    for (const char* name : {"Button_Add", "Button_Rename", "Button_Delete"}) {
        auto b = p->FindObject(name);
        EXPECT_GT(Spread(*pm, int(b->x), int(b->y), 300, 80), 20.0) << name;
    }
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

}  // namespace
