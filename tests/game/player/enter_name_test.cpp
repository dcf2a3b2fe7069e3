// The name entry loaded from its file and played through the frame loop with typed characters and
// clicks: what a typed name becomes, which names are refused with the notice, when Cancel and
// Escape work, the picture choice, and that keys after an accepted OK or while closing are dropped.
#include <string>
#include <vector>

#include "engine/scene/registry.h"
#include "core/reflect.h"
#include "tests/game/player/popup_files_fixture.h"

using namespace eg;

namespace {

// Opens the name entry, feeds it character codes and clicks, and reads the outcome from the shared
// pop-up profileState.EnterName and from two callback counters. A name goes from the codes through
// the filter into TheEntryText and the Entry label, and on OK it is compared with
// profileState.ProfilesList. The same pop-up serves repeated openings within a test, so rounds
// hide it and rebuild the profile list where the one before could show through. The last test
// draws the entry and measures the pixels instead. Return, Escape and Backspace arrive as
// character codes, just as letters do.
constexpr int kReturn = 13, kEscape = 27, kBackspace = 8;

// The callbacks count their calls, so a test can tell an accepted OK from a refused one without
// relying on the entry's own state.
class EnterNameTest : public popuptest::PopUpFilesTest {
protected:
    // Opens the entry as the profile list does; OK adds the typed name as a profile, as the list's
    // callback does, so that a second OK would find the name taken.
    void Open(const std::string& name = "") {
        ShowEnterName(
            name,
            [this] {
                ++oks;
                // The name is read when the callback runs, so TheEntryText must hold the finished
                // name by then.
                AddProfile(profileState.EnterName->TheEntryText);
                return 0;
            },
            [this] {
                ++cancels;
                return 0;
            });
    }
    // Runs the opening to its end before anything is typed; a key that arrives during the opening
    // is a case of its own.
    void OpenAndSettle(const std::string& name = "") {
        Open(name);
        Settle();
    }

    // A new fixture object is made for each test, so both start at 0 there; tests that loop over
    // cases reset the one they compare.
    int oks = 0, cancels = 0;
};

TEST_F(EnterNameTest, TheFileHoldsEveryWidgetAndTwelveDistinctPictures) {
    auto& p = profileState.EnterName;
    EXPECT_EQ(p->Id, 103);
    EXPECT_EQ(p->Name, "EnterName");
    EXPECT_TRUE(p->Button_Ok && p->Button_Cancel && p->Button_NExt && p->Button_Prev);
    EXPECT_TRUE(p->Panel && p->Text && p->Entry && p->Cursor);
    EXPECT_EQ(p->Text->CurrText, "Enter your name");
    // Text 1 is the notice that the info pop-up must show when a name is refused.
    EXPECT_EQ(p->GetTxt(1), "That name is already taken. Please choose another one.");
    for (int i = 0; i < TEnterName::kPictures; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(p->Chars[i]);
        auto image = p->GetCharImage(i);
        // Asserted because the width is read from it below; an empty slot ends the test here.
        ASSERT_TRUE(image);
        EXPECT_EQ(image, p->CharImage[i]->Image);
        EXPECT_GT(AppImageWidth(image), 100);
        // Each picture is compared with those before it, so each pair is looked at once: 66
        // comparisons for twelve pictures.
        for (int j = 0; j < i; ++j) EXPECT_NE(p->CharImage[j]->Url, p->CharImage[i]->Url);
    }
    // The valid range is 0 to 11; one step outside it on either side gives no image.
    EXPECT_FALSE(p->GetCharImage(-1));
    EXPECT_FALSE(p->GetCharImage(12));
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

TEST_F(EnterNameTest, TypedCharactersBecomeTheName) {
    // Codes are Unicode characters and names are UTF-8: 0xE9 is upper-cased to U+00C9, stored as
    // the two bytes C3 89. The limit therefore counts characters, not bytes: eleven letters and
    // this one make twelve characters in thirteen bytes, and one backspace takes both bytes away.
    const struct {
        const char* what;
        std::vector<int> codes;
        std::string name;
    } cases[] = {
        {"letters upper-cased", {'a', 'c', 'e'}, "ACE"},
        {"a leading blank dropped", {' ', 'a'}, "A"},
        {"a blank after a letter kept", {'a', ' ', 'b'}, "A B"},
        {"digits and punctuation kept", {'r', '2', '-', 'd', '!'}, "R2-D!"},
        {"control characters dropped", {1, 'a', 9, 10, 127, 0x85, 'b'}, "AB"},
        {"the double quote dropped", {'"', 'a', '"', 'b'}, "AB"},
        {"backspace on an empty name", {kBackspace, 'a'}, "A"},
        {"a letter outside ASCII", {0xE9, 'l', 'a'}, "\xC3\x89LA"},
        {"the thirteenth character dropped",
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 0xE9, 'm'}, "ABCDEFGHIJK\xC3\x89"},
        {"then backspace removes the twelfth",
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 0xE9, 'm', kBackspace}, "ABCDEFGHIJK"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAndSettle();
        TypeCodes(c.codes);
        EXPECT_EQ(profileState.EnterName->TheEntryText, c.name);
        EXPECT_EQ(profileState.EnterName->Entry->CurrText, c.name);
        // The cursor stands after the name, which is drawn centred on the label.
        EXPECT_EQ(profileState.EnterName->Cursor->Dim->x, profileState.EnterName->Entry->Dim->x + profileState.EnterName->Entry->GetTextWidth() / 2);
        HidePopUp(profileState.EnterName);
    }
    // No Return was typed in the rounds above, so typing alone must not accept a name.
    EXPECT_EQ(oks, 0);
}

TEST_F(EnterNameTest, ANameAnotherProfileHasIsRefusedWithTheNotice) {
    // The finished name is what gets compared: letter case, a leading blank and a trailing one do
    // not make "ace" a new name. "ACE2" and "AC" pass, so whole names are compared and not their
    // beginnings.
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"ace", true}, {"ACE ", true}, {" Ace", true}, {"ACE2", false}, {"AC", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The list is rebuilt for each row, because an accepted name is added to it by the OK
        // callback and would be taken in a later row.
        profileState.ProfilesList.clear();
        AddProfile("ACE");
        oks = 0;
        OpenAndSettle();
        Type(c.typed);
        TypeCodes({kReturn});
        if (c.taken) {
            EXPECT_EQ(oks, 0);
            // Asserted, as the lines below read the notice's text and its buttons. Of the two
            // buttons only OK is offered.
            ASSERT_TRUE(Shown(frameState.InfoPopUp));
            EXPECT_EQ(frameState.InfoPopUp->Text->CurrText, profileState.EnterName->GetTxt(1));
            EXPECT_EQ(frameState.InfoPopUp->Button_Ok->isEnabled, 1);
            EXPECT_EQ(frameState.InfoPopUp->Button_Cancel->isEnabled, 0);
            EXPECT_TRUE(Shown(profileState.EnterName));
            EXPECT_EQ(profileState.EnterName->isHiding, 0) << "the entry stays open under the notice";
            HidePopUp(frameState.InfoPopUp);
        } else {
            EXPECT_EQ(oks, 1);
            EXPECT_FALSE(Shown(frameState.InfoPopUp));
            // Accepting starts the closing at once, so isHiding is already 1 without another
            // Settle.
            EXPECT_EQ(profileState.EnterName->isHiding, 1);
        }
        // Both branches leave the entry in view, open or still closing; hiding it lets the next
        // row start afresh.
        HidePopUp(profileState.EnterName);
    }
}

TEST_F(EnterNameTest, AnEmptyNameIsNotTaken) {
    OpenAndSettle();
    // Both ways to accept are tried, the Return key and the button, and neither may call back or
    // start the closing.
    TypeCodes({kReturn});
    Click(profileState.EnterName->Button_Ok);
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(profileState.EnterName->isHiding, 0);
}

TEST_F(EnterNameTest, OpenedWithAnExistingNameItKeepsItsOwnAndRefusesAnothers) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"ACE", true}, {"OWL", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        profileState.ProfilesList.clear();
        // The current profile decides whose name it is. Opened as "ACE" the entry finds only the
        // player's own name and passes; opened as "OWL" while ACE is current it finds another's
        // and is refused.
        profileState.Profile = AddProfile("ACE");
        AddProfile("OWL");
        oks = 0;
        OpenAndSettle(c.name);
        // A name given at the opening makes this a change of an existing name, and it stands in
        // the entry without any typing.
        EXPECT_EQ(profileState.EnterName->isCreatingNew, 0);
        EXPECT_EQ(profileState.EnterName->Entry->CurrText, c.name);
        Click(profileState.EnterName->Button_Ok);
        EXPECT_EQ(oks, c.accepted ? 1 : 0);
        EXPECT_EQ(Shown(frameState.InfoPopUp), !c.accepted);
        HidePopUp(frameState.InfoPopUp);
        HidePopUp(profileState.EnterName);
    }
}

TEST_F(EnterNameTest, KeysAfterAnAcceptedOkAreDropped) {
    OpenAndSettle();
    Type("ace");
    // A second Return right behind the first would find the name just added and show the notice.
    TypeCodes({kReturn, kReturn, 'x', kEscape});
    EXPECT_EQ(oks, 1);
    // The codes behind the accepted Return must have no effect: Escape may not cancel, and the x
    // may not reach the name.
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(profileState.EnterName->TheEntryText, "ACE");
    EXPECT_FALSE(Shown(frameState.InfoPopUp));
    Settle();
    EXPECT_FALSE(Shown(profileState.EnterName));
}

TEST_F(EnterNameTest, KeysWhileClosingAreDropped) {
    // A profile has to exist, or the Escape below would not close the entry: the first profile
    // cannot be cancelled.
    AddProfile("OWL");
    OpenAndSettle();
    Type("b");
    // Escape starts the closing. The codes behind it would add a letter, remove one and accept the
    // name, and none of them may count.
    TypeCodes({kEscape, 'c', kBackspace, kReturn});
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(profileState.EnterName->TheEntryText, "B");
}

TEST_F(EnterNameTest, TheFirstProfileCannotBeCancelledFromTheFirstFrame) {
    // A showing with a profile leaves Cancel active; the next one, for the first profile, must not
    // inherit that while it opens.
    AddProfile("OWL");
    OpenAndSettle();
    EXPECT_EQ(profileState.EnterName->Button_Cancel->isActivated, 1);
    EXPECT_FLOAT_EQ(profileState.EnterName->Button_Cancel->RGB->a, 1.0f);
    HidePopUp(profileState.EnterName);
    // With the list empty, the next opening is the one for a first profile.
    profileState.ProfilesList.clear();

    // The Escape is placed in the next input frame before Open is called, so it arrives while the
    // opening still plays.
    runtimetest::Script(runtimetest::NextInputFrame(), InputEvent::Char, kEscape);
    Open();
    EXPECT_EQ(profileState.EnterName->isCreatingFirst, 1);
    // Checked before a frame has run, so Cancel must be switched off by the opening itself and not
    // by a later update.
    EXPECT_EQ(profileState.EnterName->Button_Cancel->isActivated, 0);
    EXPECT_LT(profileState.EnterName->Button_Cancel->RGB->a, 0.5f) << "drawn faded";
    Frames(3);
    EXPECT_EQ(profileState.EnterName->isShowing, 1) << "the Escape must land during the opening";
    Settle();
    // Once the opening is over, both ways to cancel are tried again; with the Escape from before
    // that makes three attempts and no callback.
    Click(profileState.EnterName->Button_Cancel);
    TypeCodes({kEscape});
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(profileState.EnterName->isHiding, 0);
    EXPECT_TRUE(Shown(profileState.EnterName));
}

TEST_F(EnterNameTest, WithAProfileCancelAndEscapeClose) {
    AddProfile("OWL");
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        // Reset so that the button and the key are each counted alone.
        cancels = 0;
        OpenAndSettle();
        if (escape) TypeCodes({kEscape});
        else Click(profileState.EnterName->Button_Cancel);
        EXPECT_EQ(cancels, 1);
        EXPECT_EQ(profileState.EnterName->isHiding, 1);
        // isHiding marks only the start of the closing; the pop-up is gone after its frames have
        // run.
        Settle();
        EXPECT_FALSE(Shown(profileState.EnterName));
    }
}

TEST_F(EnterNameTest, NextAndPrevWrapAndTheChoiceCarriesToTheNextOpening) {
    // Collects each enabled picture, so the comparisons also fail when a second one is left on.
    auto shownPictures = [] {
        std::vector<int> on;
        for (int i = 0; i < TEnterName::kPictures; ++i)
            if (profileState.EnterName->Chars[i]->isEnabled) on.push_back(i);
        return on;
    };
    // Starting on the last picture makes one step forward wrap to 0 and the step back wrap to 11.
    profileState.EnterName->CurrChar = 11;
    OpenAndSettle();
    EXPECT_EQ(shownPictures(), std::vector<int>{11});
    Click(profileState.EnterName->Button_NExt);
    EXPECT_EQ(profileState.EnterName->CurrChar, 0);
    Click(profileState.EnterName->Button_Prev);
    EXPECT_EQ(profileState.EnterName->CurrChar, 11);
    // Two more steps back lead from 11 over 10 to 9.
    Click(profileState.EnterName->Button_Prev);
    Click(profileState.EnterName->Button_Prev);
    EXPECT_EQ(profileState.EnterName->CurrChar, 9);
    EXPECT_EQ(shownPictures(), std::vector<int>{9});
    Type("ace");
    TypeCodes({kReturn});
    Settle();
    ASSERT_FALSE(Shown(profileState.EnterName));

    // CurrChar outlives the closing and brings picture 9 back, while the typed name starts empty
    // again.
    Open();
    EXPECT_EQ(profileState.EnterName->CurrChar, 9);
    EXPECT_EQ(shownPictures(), std::vector<int>{9});
    EXPECT_EQ(profileState.EnterName->TheEntryText, "");
}

TEST_F(EnterNameTest, TheLongestNameIsARegisteredVariable) {
    auto var = GetRegisteredVariable("EnterName_MaxCharacters");
    ASSERT_TRUE(var);
    EXPECT_EQ(var->GetValueString(), "12");
    // Values go in and out as text. The new limit holds from the next typing on, so "abcdef" is
    // cut after its fourth letter.
    var->SetValue("4");
    OpenAndSettle();
    Type("abcdef");
    EXPECT_EQ(profileState.EnterName->TheEntryText, "ABCD");
}

TEST_F(EnterNameTest, ClassesAndFieldsAreRegistered) {
    const ClassInfo* settings = FindClass("EnterNameSettings");
    const ClassInfo* entry = FindClass("TEnterName");
    ASSERT_TRUE(settings && entry);
    // The classes form a chain: TEnterName is based on EnterNameSettings, and that on TPopUp.
    EXPECT_EQ(settings->baseName, "TPopUp");
    EXPECT_EQ(entry->baseName, "EnterNameSettings");
    EXPECT_EQ(profileState.EnterName->GetClass(), entry);
    // Array fields are registered with "[]" behind the type of their elements; their length is
    // asked for separately, from an object.
    const struct {
        const char* name;
        const char* type;
    } fields[] = {{"Button_Ok", "TUILightButton"}, {"Panel", "TUIImage"},      {"Entry", "TUILabel"},
                  {"Chars", "TGameObject[]"},      {"CharImage", "TUIImage[]"}, {"TheEntryText", "string"},
                  {"CurrChar", "int"}};
    for (auto& f : fields) {
        const FieldInfo* info = entry->FindField(f.name);
        ASSERT_TRUE(info) << f.name;
        EXPECT_EQ(info->typeName, f.type) << f.name;
    }
    EXPECT_EQ(entry->FindField("Chars")->arrayLength(*profileState.EnterName), 12);
}

}  // namespace

namespace {

using EnterNameLook = popuptest::PopUpLookTest;

TEST_F(EnterNameLook, TheEntryShowsItsHeadingPictureNameCursorAndButtons) {
    AddProfile("OWL");
    // Chosen before the opening, so the portrait measured below is the one at index 4.
    profileState.EnterName->CurrChar = 4;
    ShowEnterName("MIRA", EmptyFunction, EmptyFunction);
    auto pm = DrawOpen(profileState.EnterName, "entername");
    auto& p = profileState.EnterName;
    const Rgb ok = MeanOf(*pm, p->Button_Ok);
    // Compares the mean colour over the button: red has to exceed blue by more than 80.
    EXPECT_GT(ok.r, ok.b + 80) << "OK glows ember";
    // The box starts at the button's own x and y, while the boxes for the picture and the labels
    // are laid around theirs, such as 80 to each side for a width of 160. The limits are lower
    // bounds: they ask that something is drawn there, not what.
    EXPECT_GT(Spread(*pm, int(p->Button_Cancel->x), int(p->Button_Cancel->y), 300, 80), 20.0);
    EXPECT_GT(Spread(*pm, int(p->Button_NExt->x), int(p->Button_NExt->y), 96, 96), 20.0);
    EXPECT_GT(Spread(*pm, int(p->Button_Prev->x), int(p->Button_Prev->y), 96, 96), 20.0);
    auto picture = p->CharImage[4];
    EXPECT_GT(Spread(*pm, int(picture->x) - 80, int(picture->y) - 80, 160, 160), 30.0) << "the portrait";
    EXPECT_GT(Spread(*pm, int(p->Entry->x) - 120, int(p->Entry->y) - 30, 240, 60), 30.0) << "the typed name";
    EXPECT_GT(Spread(*pm, int(p->Text->x) - 200, int(p->Text->y) - 20, 400, 40), 20.0) << "the heading";
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

}  // namespace
