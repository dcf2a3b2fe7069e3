// The loading screen: one loader step a frame behind a bar counted in frames, the title prepared
// once loading is done, the cover faded in, then the title made current without a cross-fade.
#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/assets/texture.h"
#include "engine/ui/uiimage.h"
#include "tests/game/shell/shell_fixture.h"

using namespace eg;
using namespace shelltest;

namespace {

// The title's calls in the order they came, shared by the tests and emptied whenever a new title
// is made.
std::vector<std::string> rec;

// Stands in for the real title and notes each hook as it is called. Set-up leaves no note, so the
// expected lists begin with the start.
class RecordingTitle : public TAppScreen {
public:
    std::string picture;  // loaded at set-up when set
    Ref<TAppImage> image;
    int OnSetup() override {
        if (!picture.empty()) image = LoadAppImage(picture);
        return 0;
    }
    int OnStart() override { rec.push_back("title.start"); return 0; }
    int OnPrepare() override { rec.push_back("title.prepare"); return 0; }
    int OnDraw() override { rec.push_back("title.draw"); return 0; }
    int OnUpdate() override { rec.push_back("title.update"); return 0; }
};

class LoadingTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        MakeTitle();
    }
    // Runs before any further screens are queued, so the title is initialised ahead of them.
    static void MakeTitle() {
        rec.clear();
        auto title = New<RecordingTitle>();
        title->Init(0, "Title");
        shellState.TitleScreen = title;
    }
    // Empty lists and queues again, for one more case in the same test.
    static void Fresh() {
        // The reset has to come first: the new title must be registered in the emptied state, not
        // wiped with the old one.
        runtimetest::ResetEngineState();
        MakeTitle();
    }
    // The loading screen as the entry sets it up, with the four pictures unless told otherwise, and
    // `more` further screens queued for the loader.
    Ref<TLoadingScreen> Start(int more, bool widgets = true) {
        for (int i = 0; i < more; ++i) New<TAppScreen>()->Init(10 + i, "Queued" + std::to_string(i));
        auto loading = CreateLoadingScreen();
        if (widgets)
            for (const char* name : {"ImageBack", "BarBack", "Bar", "ImageBack2"}) {
                // The pictures are told apart by name alone and must be children before Setup;
                // without them their names have been reported by the time this function returns.
                auto image = New<TUIImage>();
                image->Name = name;
                loading->AddChild(image);
            }
        loading->Setup();
        shellState.LoadingScreen = loading;
        SetScreen(loading);
        PrepareDelta();
        return loading;
    }
    static float CoverAlpha(const Ref<TLoadingScreen>& s) { return s->LoadingCover->RGB->a; }
};

TEST_F(LoadingTest, TheBarCountsLoadingFramesNotTheLoadersProgress) {
    struct Case {
        int queued;
        bool fullBeforeCover;
    };
    // Five screens load in fewer than 29 frames, so the bar ends part-way; forty outlast it, so it
    // is full and waits.
    for (Case c : {Case{5, false}, Case{40, true}}) {
        SCOPED_TRACE(c.queued);
        Fresh();
        auto loading = Start(c.queued);
        ASSERT_TRUE(loading->LoadingImage);
        EXPECT_EQ(loading->LoadingImage->DrawRectW, 0.0f) << "nothing of the bar before the first frame";
        int frame = 0;
        // The limit turns a loader that never finishes into a failed check of the state below
        // instead of a hang.
        while (loading->State == 0 && frame < 200) {
            Frames(1);
            ++frame;
            // The count stops at 29. Frame 10 gives 10/29, a bar about 353 of 1024 wide; frame 29
            // gives the full width, and frame 40 still does.
            int counted = std::min(frame, 29);
            EXPECT_EQ(loading->Counter, counted);
            EXPECT_FLOAT_EQ(loading->LoadingPer, counted / 29.0f);
            EXPECT_FLOAT_EQ(loading->LoadingImage->DrawRectW, 1024.0f * counted / 29.0f);
            EXPECT_FLOAT_EQ(loading->LoadingImage->DrawRectH, 147.0f);
            // The source is cut to the same width as the target, so the bar is uncovered from one
            // side and not squeezed.
            EXPECT_FLOAT_EQ(loading->LoadingImage->DrawRectSourceW, 1024.0f * counted / 29.0f);
            EXPECT_EQ(CoverAlpha(loading), 0.0f) << "the cover is invisible while loading";
        }
        ASSERT_EQ(loading->State, 1);
        EXPECT_EQ(loading->isGameLoaded, 1);
        // Only a lower bound, since the title is loaded as well as the queued screens.
        EXPECT_GE(frame, c.queued) << "one loader step a frame";
        // Comparing floats exactly is fine here, because 29/29 is exactly 1.
        EXPECT_EQ(loading->LoadingPer == 1.0f, c.fullBeforeCover);
        float bar = loading->LoadingPer;
        // The short case is the telling one: its bar still has room and would grow if frames went
        // on being counted.
        Frames(5);
        EXPECT_EQ(loading->LoadingPer, bar) << "the bar stops where loading ended";
    }
}

TEST_F(LoadingTest, PreparesTheTitleOnceThenFadesTheCoverAndHandsOver) {
    auto loading = Start(3);
    while (loading->State == 0) Frames(1);
    // The title was started, prepared and drawn once in the frame loading ended, not updated.
    EXPECT_EQ(rec, (std::vector<std::string>{"title.start", "title.prepare", "title.draw"}));
    EXPECT_NE(GetCurrAppScreen(), shellState.TitleScreen);

    int frames = 0;
    float last = 0.0f;
    // Counts from the frame after loading ended, so the total below covers the fade and the
    // hand-over alone.
    while (GetCurrAppScreen() != shellState.TitleScreen && frames < 100) {
        Frames(1);
        ++frames;
        EXPECT_GE(CoverAlpha(loading), last) << "the cover only fades in";
        last = CoverAlpha(loading);
    }
    ASSERT_EQ(GetCurrAppScreen(), shellState.TitleScreen) << "the title takes over";
    // About 20 frames of fade at 0.05 a frame, one to notice it is opaque, one to hand over.
    EXPECT_GE(frames, 20);
    // The expected sum is 20 + 1 + 1 = 22; the bounds leave two frames either way for rounding in
    // the added steps.
    EXPECT_LE(frames, 24);
    EXPECT_EQ(CoverAlpha(loading), 1.0f) << "opaque when the title takes over";
    // The record still holds the preparation from the end of loading, so a second one at the
    // hand-over would make this 2.
    EXPECT_EQ(std::count(rec.begin(), rec.end(), "title.prepare"), 1) << "made current without a second preparation";
    EXPECT_EQ(std::count(rec.begin(), rec.end(), "title.update"), 0);
    // The title's first update belongs to the frame after it became current, not to the hand-over
    // itself.
    Frames(1);
    EXPECT_EQ(std::count(rec.begin(), rec.end(), "title.update"), 1);
}

TEST_F(LoadingTest, TheTitlesPicturesAreAskedForAsSoonAsItIsSetUpWhileTheRestLoads) {
    const std::string file = runtimetest::g_tmp + "/title-back.png";
    SavePixmapPNG(*CreatePixmap(64, 32), file);
    auto title = Cast<RecordingTitle>(shellState.TitleScreen);
    // Must be set before the loader runs, because the title reads it only during its set-up.
    title->picture = file;
    // Ten more screens keep the loader busy well after the title's turn, which the check of the
    // state below relies on.
    auto loading = Start(10);
    while (!title->isSetupedAllready && loading->State == 0) Frames(1);
    ASSERT_TRUE(title->image);
    Ref<TAppTexture> texture = title->image->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(loading->State, 0) << "the other screens are still being set up";
    // Decoding may or may not have finished by now, so either state counts; only a picture not yet
    // asked for fails.
    EXPECT_TRUE(texture->decoding || texture->Img) << "its picture is on its way in the frame the title was set up";
    while (loading->State == 0) Frames(1);
    EXPECT_TRUE(texture->Img) << "resident once the title is prepared";
}

TEST_F(LoadingTest, AMissingPictureIsReportedByNameAndLoadingGoesOn) {
    auto loading = Start(2, false);
    // The quotes are part of the search: without them a report about 'BarBack' would also satisfy
    // the check for 'Bar'.
    for (const char* name : {"ImageBack", "ImageBack2", "BarBack", "Bar"})
        EXPECT_TRUE(reports->Has("'" + std::string(name) + "'")) << name;
    // One limit for loading and fade together; the title must take over even though there is no
    // bar to draw.
    int frames = 0;
    while (GetCurrAppScreen() != shellState.TitleScreen && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(GetCurrAppScreen(), shellState.TitleScreen);
}

}  // namespace
