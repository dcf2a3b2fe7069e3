// The awards gallery loaded from the built resource folder: its widgets and the 32 awards it
// shows, paging with wrap-around and the cross-fade, reopening on the last page, the owned and
// not-owned looks, a slot without its award, and how it looks to a player.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/folders.h"
#include "game/player/award.h"
#include "game/shell/awards_screen.h"
#include "game/shell/entry.h"
#include "game/shell/shell_state.h"
#include "tests/game/player/popup_files_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"

using namespace eg;

namespace {

// Opens the awards gallery with an empty player and checks its widgets, paging and won or locked
// looks. SetUp registers the classes, prepares the base fixture, puts the player in the profile
// and then sets up the screen. Tests grant awards by adding to the player's list, drive the
// gallery with Open and Click, and reach a slot's widgets by award number through InSlot. The
// fixture is a template so that the behaviour tests and the drawing tests, which need different
// bases, share all this.
template <class Base>
class GalleryFixture : public Base {
protected:
    void SetUp() override {
        // As in the program, the game's classes register first and keep that order.
        RegisterGameClasses();
        Base::SetUp();
        SetProfileVariablesStartValue();
        player = New<TProfile>();
        player->Name = "ANNA";
        profileState.Profile = player;
        shellState.AwardsScreen = CreateAwardsScreen();
        shellState.AwardsScreen->Setup();
        gallery = shellState.AwardsScreen;
    }
    void TearDown() override {
        // Dropped before the base tears down, so that the fixture does not keep the screen alive
        // through it.
        gallery.reset();
        Base::TearDown();
    }

    Ref<TGameObject> SlotOf(int award) const {
        // Awards count from 1, pages and slots from 0, four to a page: award 6 gives 5 / 4 = 1 and
        // 5 % 4 = 1, the second slot of the second page.
        const int p = (award - 1) / 4, s = (award - 1) % 4;
        return gallery->Page[size_t(p)] ? gallery->Page[size_t(p)]->FindGameObject("Award-" + std::to_string(s))
                                        : nullptr;
    }
    template <class W>
    Ref<W> InSlot(int award, const std::string& name) const {
        // A missing page or slot comes back as null, so a test can assert on the widget instead of
        // crashing on the way to it.
        auto slot = SlotOf(award);
        return slot ? Cast<W>(slot->FindObject(name)) : nullptr;
    }
    float PageAlpha(int p) const { return gallery->Page[size_t(p)]->RGB->a; }
    void Open() {
        ShowPop(gallery);
        // Settle belongs to the template's base, whose members are found only through this->.
        this->Settle();
    }

    Ref<TProfile> player;
    Ref<TAwardsScreen> gallery;
};

using AwardsGalleryTest = GalleryFixture<popuptest::PopUpFilesTest>;
using AwardsGalleryLookTest = GalleryFixture<popuptest::PopUpLookTest>;

TEST_F(AwardsGalleryTest, BindsItsWidgetsAndShowsTheThirtyTwoAwards) {
    EXPECT_EQ(gallery->Id, 2345234);
    EXPECT_EQ(gallery->Name, "Awards");
    EXPECT_TRUE(gallery->ButtonOK);
    EXPECT_TRUE(gallery->ButtonPrev);
    EXPECT_TRUE(gallery->ButtonNext);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(shellState.TAwardsScreen.ClassTitle[size_t(i)]) << i;
        EXPECT_TRUE(shellState.TAwardsScreen.ClassDescr[size_t(i)]) << i;
    }
    // Eight pages of four slots: 32 awards leave no slot empty.
    ASSERT_EQ(profileState.AwardsList.size(), 32u);
    for (int n = 1; n <= 32; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(gallery->Page[size_t((n - 1) / 4)]);
        const Ref<TAward> award = GetAward(n);
        // Asking for each number in turn proves that the ids run from 1 to 32 without a gap.
        ASSERT_TRUE(award);
        EXPECT_FALSE(award->Name.empty());
        EXPECT_FALSE(award->Descr.empty());
        auto title = InSlot<TUILabel>(n, "Title");
        auto descr = InSlot<TUITextBox>(n, "Descr");
        ASSERT_TRUE(title);
        ASSERT_TRUE(descr);
        // Compared with the award itself rather than with fixed words, so the texts can be edited
        // without touching the test.
        EXPECT_EQ(title->CurrText, award->Name);
        EXPECT_EQ(descr->CurrText, award->Descr);
        EXPECT_TRUE(InSlot<TUIImage>(n, "Picture"));
        EXPECT_TRUE(InSlot<TUIImage>(n, "Lock"));
    }
}

TEST_F(AwardsGalleryTest, EveryAwardCanBeWonAndIsCheckedWhereItsCounterGrows) {
    // The counters that grow when a level is won, and the most each can reach over the game.
    const bool atSummary[8] = {true, true, false, false, false, false, true, true};
    // Both arrays are indexed by an award's Variable, so an award on a new counter needs an entry
    // in each.
    const int most[8] = {100, 100, 1000000, 14616, 1000000, 1000000, 1000000, 300};
    for (const Ref<TAward>& a : profileState.AwardsList) {
        SCOPED_TRACE(a->id);
        // Stops the test before a negative value is used as an index in the next lines.
        ASSERT_GE(a->Variable, 0) << "a condition naming a counter";
        EXPECT_EQ(a->isCheckedAtSummary != 0, atSummary[a->Variable]);
        EXPECT_GE(a->Value, 1);
        // A target above the counter's limit could never be won.
        EXPECT_LE(a->Value, most[a->Variable]);
    }
    EXPECT_EQ(GetAward(1)->Variable, 3) << "the first uncovered tile";
    EXPECT_EQ(GetAward(1)->Value, 1);
}

TEST_F(AwardsGalleryTest, TitlesAndDescriptionsFitTheirSlots) {
    // The slot's card spans 700 x 300; the texts stand right of the picture.
    for (int owned = 0; owned < 2; ++owned) {
        // The first pass measures the locked looks, the second the won ones. They use different
        // text classes, so a text that fits in one may not fit in the other.
        if (owned)
            for (auto& a : profileState.AwardsList) player->Awards.AddLast(a);
        Open();
        for (int n = 1; n <= 32; ++n) {
            SCOPED_TRACE(n);
            auto title = InSlot<TUILabel>(n, "Title");
            auto descr = InSlot<TUITextBox>(n, "Descr");
            EXPECT_LE(title->GetTextWidth(), 440);
            EXPECT_LE(descr->GetHeight(), 120.0f);
            // One unit of slack for rounding.
            EXPECT_LE(descr->TextBox->width, descr->Dim->w + 1);
        }
        // Closed and settled so that the second pass opens the gallery afresh with every award
        // owned.
        gallery->HideMe();
        this->Settle();
    }
}

TEST_F(AwardsGalleryTest, PrevAndNextWrapAndCrossFade) {
    Open();
    EXPECT_EQ(gallery->CurrPage, 0);
    EXPECT_FLOAT_EQ(PageAlpha(0), 1);
    Click(gallery->ButtonPrev);
    // CurrPage changes with the click itself, while the pages' alphas follow over the next frames.
    // That is why the alphas are read only after Settle.
    EXPECT_EQ(gallery->CurrPage, 7) << "Prev on the first page shows the last";
    Settle();
    EXPECT_FLOAT_EQ(PageAlpha(7), 1);
    EXPECT_FLOAT_EQ(PageAlpha(0), 0);
    Click(gallery->ButtonNext);
    EXPECT_EQ(gallery->CurrPage, 0) << "Next on the last page shows the first";

    // The fade from page 7 must be over first, or that page would still be partly visible when
    // pages 2 to 7 are checked for 0.
    Settle();
    Click(gallery->ButtonNext);
    ASSERT_EQ(gallery->CurrPage, 1);
    // Few enough frames to catch the fade halfway, with both pages partly visible.
    Frames(2);
    EXPECT_GT(PageAlpha(1), 0);
    EXPECT_LT(PageAlpha(1), 1) << "the new page fades in";
    EXPECT_GT(PageAlpha(0), 0);
    EXPECT_LT(PageAlpha(0), 1) << "the old one fades out";
    // What one page gains the other loses, so the sum stays at 1.
    EXPECT_NEAR(PageAlpha(0) + PageAlpha(1), 1.0f, 0.01f);
    for (int p = 2; p < 8; ++p) EXPECT_FLOAT_EQ(PageAlpha(p), 0) << p;
    Settle();
    EXPECT_FLOAT_EQ(PageAlpha(1), 1);
    EXPECT_FLOAT_EQ(PageAlpha(0), 0);

    Click(gallery->ButtonOK);
    Settle();
    EXPECT_FALSE(Shown(gallery));
}

TEST_F(AwardsGalleryTest, ReopensOnTheLastPageShownAtFullOpacity) {
    Open();
    Click(gallery->ButtonPrev);
    Click(gallery->ButtonPrev);
    // Two steps back from page 0: 7, then 6.
    ASSERT_EQ(gallery->CurrPage, 6);
    Click(gallery->ButtonOK);
    Settle();
    ASSERT_FALSE(Shown(gallery));
    // However the pages were left, the gallery opens on its page at once.
    gallery->Page[5]->RGB->a = 0.5f;
    // Pages 5 and 6 are left half visible, as if the gallery had closed in the middle of a fade.
    gallery->Page[6]->RGB->a = 0.5f;
    ShowPop(gallery);
    // Read before any frame has run, so opening itself must set every page's alpha.
    for (int p = 0; p < 8; ++p) EXPECT_FLOAT_EQ(PageAlpha(p), p == 6 ? 1.0f : 0.0f) << p;
    Frames(1);
    EXPECT_FLOAT_EQ(PageAlpha(6), 1);
    // Page 7 was the one shown before page 6; it would reappear here if the old fade went on.
    EXPECT_FLOAT_EQ(PageAlpha(7), 0);
}

TEST_F(AwardsGalleryTest, OwnedAwardsLookWonTheOthersLocked) {
    // Awards 2 and 5 lie on different pages. The gallery opens on the first, so the check of 5
    // also shows that pages out of view get the right look.
    player->Awards.AddLast(GetAward(2));
    player->Awards.AddLast(GetAward(5));
    Open();
    auto check = [&](int n, bool owned) {
        SCOPED_TRACE(n);
        const char* title = owned ? "AwardTitle_Achieved" : "AwardTitle_NotAchieved";
        const char* descr = owned ? "AwardDescr_Achieved" : "AwardDescr_NotAchieved";
        EXPECT_EQ(InSlot<TUILabel>(n, "Title")->Class, GetTextClass(title));
        EXPECT_EQ(InSlot<TUITextBox>(n, "Descr")->Class, GetTextClass(descr));
        EXPECT_EQ(InSlot<TUIImage>(n, "Lock")->isEnabled, owned ? 0 : 1);
        auto picture = InSlot<TUIImage>(n, "Picture");
        // The picture stays on in both looks and is only dimmed to 0.3 while locked; the lock is
        // what gets switched off.
        EXPECT_EQ(picture->isEnabled, 1);
        EXPECT_NEAR(picture->RGB->a, owned ? 1.0f : 0.3f, 0.001f);
    };
    for (auto [n, owned] : {std::pair{1, false}, {2, true}, {3, false}, {5, true}, {6, false}, {32, false}})
        check(n, owned);

    // Granted while the gallery is open: the won look in the next frame.
    player->Awards.AddLast(GetAward(1));
    // One frame is enough, so the look must follow the player's list while the gallery is open and
    // not only when it opens.
    Frames(1);
    check(1, true);

    // Without a player every award is shown not yet won.
    profileState.Profile.reset();
    Frames(2);
    // Award 2 looked won a moment ago and the fixture's player still owns it, so only the empty
    // profile can make it look locked.
    check(2, false);
}

TEST_F(AwardsGalleryTest, ASlotWithoutItsAwardStaysEmpty) {
    // The definitions without award 6, read at set-up.
    egtest::TempDir folder("gallery");
    std::filesystem::create_directories(folder.Str("Awards"));
    std::ifstream in("DataFolder/Awards/Awards.BlockFile");
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    // The line break after the 6 makes the match exact, so a longer id that begins with 6 is not
    // taken.
    const size_t from = all.find("Award{\n\tId = 6\n");
    ASSERT_NE(from, std::string::npos);
    // Cuts from the start of the block through its closing brace and line break, which are the 2
    // characters added. This relies on no inner block of the award closing in the same way.
    all.erase(from, all.find("}\n", from) + 2 - from);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // OnSetup reads it.
    std::ofstream(folder.Str("Awards/Awards.BlockFile")) << all;
    const std::string bdir = baseState.BDir;
    baseState.BDir = folder.Str() + "/";
    gallery->OnSetup();
    // Put back before the asserts: a failed one leaves the test at once and would otherwise hand
    // the temporary folder on to later tests.
    baseState.BDir = bdir;
    // 31 and not 63: setting up again replaces the list instead of adding to it.
    ASSERT_EQ(profileState.AwardsList.size(), 31u);
    ASSERT_FALSE(GetAward(6));

    // Awards 5 and 7 stand on either side of the empty slot, so they show whether the gap shifts
    // or spoils its neighbours.
    player->Awards.AddLast(GetAward(5));
    Open();
    EXPECT_EQ(InSlot<TUILabel>(6, "Title")->CurrText, "");
    EXPECT_EQ(InSlot<TUITextBox>(6, "Descr")->CurrText, "");
    EXPECT_EQ(InSlot<TUIImage>(6, "Picture")->isEnabled, 0);
    EXPECT_EQ(InSlot<TUIImage>(6, "Lock")->isEnabled, 0);
    EXPECT_EQ(InSlot<TUILabel>(6, "Title")->Class, GetTextClass("AwardTitle_NotAchieved"));
    EXPECT_EQ(InSlot<TUILabel>(5, "Title")->Class, GetTextClass("AwardTitle_Achieved")) << "its neighbours unharmed";
    EXPECT_EQ(InSlot<TUILabel>(7, "Title")->CurrText, GetAward(7)->Name);
    Click(gallery->ButtonNext);
    Settle();
    EXPECT_EQ(gallery->CurrPage, 1);
}

TEST_F(AwardsGalleryLookTest, TheGalleryAsAPlayerSeesIt) {
    // Award 5 is left out, so the second page begins with a locked medallion to compare with its
    // won look later.
    for (int n : {1, 2, 3, 4, 6, 7}) player->Awards.AddLast(GetAward(n));
    ShowPop(gallery);
    DrawOpen(gallery, "Awards");
    Click(gallery->ButtonNext);
    auto locked = DrawOpen(gallery, "Awards-Page2");
    ASSERT_TRUE(locked);
    // The same medallion once won: brighter, and its lock gone.
    player->Awards.AddLast(GetAward(5));
    // Gives the gallery a frame to notice the new award before it is drawn again.
    Frames(1);
    DrawOver(gallery);
    auto won = GrabPixmap(0, 0, 1920, 1080);
    auto picture = InSlot<TUIImage>(5, "Picture");
    auto lock = InSlot<TUIImage>(5, "Lock");
    // The same 100 x 100 patch is averaged in both pictures, so what differs comes from the
    // award's look and not from the place measured.
    const Rgb a = Mean(*won, int(picture->x) - 50, int(picture->y) - 70, 100, 100);
    const Rgb b = Mean(*locked, int(picture->x) - 50, int(picture->y) - 70, 100, 100);
    // The margin of 90 is spread over three channels, about 30 each, so a slight difference in
    // drawing does not pass for a won medallion.
    EXPECT_GT(a.r + a.g + a.b, b.r + b.g + b.b + 90) << "a won medallion shines, a locked one is dimmed";
    const Rgb l = Mean(*locked, int(lock->x) - 20, int(lock->y) - 10, 40, 30);
    const Rgb w = Mean(*won, int(lock->x) - 20, int(lock->y) - 10, 40, 30);
    EXPECT_NE(l.r + l.g + l.b, w.r + w.g + w.b) << "the lock stands over the locked one only";
    // The last page.
    for (int i = 0; i < 2; ++i) Click(gallery->ButtonPrev);
    // Two steps back from page 1 wrap through 0 to 7; the picture's name counts pages from 1.
    DrawOpen(gallery, "Awards-Page8");
}

}  // namespace
