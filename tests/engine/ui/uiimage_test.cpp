// The image widget and its kinds drawn from one image: urls relative to the screen, draw scales and
// flags from the screen file, loading on demand, rectangles, the light button's glow and the
// animated image's frames and animations.
#include <filesystem>
#include <string>

#include "engine/assets/image_functions.h"
#include "engine/base/paths.h"
#include "engine/data/blockpath.h"
#include "engine/data/textsplit.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/platform/gfx_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"

namespace {

using namespace eg;
using eg::testing::Near;
using eg::testing::PixelAt;
using eg::testing::Rgb;

// Draws into a real 64 x 64 window and reads the pixels back. The base SetUp names the screen
// "Options", so the picture folder made here has that name too, and a widget loaded into the
// screen finds its files there.
class ImageWidgets : public uitest::UITest {
protected:
    static constexpr int kW = 64, kH = 64;
    void SetUp() override {
        UITest::SetUp();
        // A failed assertion here keeps the test body from running, so no test draws without a
        // window.
        ASSERT_TRUE(Graphics(kW, kH)) << "no headless GL window";
        // Black is the background the pixel checks count on: a spot that nothing was drawn on
        // reads 0, 0, 0.
        SetClsColor(0, 0, 0);
        Cls();
        SetBlend(ALPHABLEND);
        SetColor(255, 255, 255);
        baseState.AppScreensFolder = dir.Str() + "/";
        std::filesystem::create_directories(dir.Str("Options"));
    }
    // A picture of w x h in the screen's folder: the left half red, the right half blue.
    std::string Picture(const std::string& name, int w, int h, uint32_t left = 0xFFFF0000u, uint32_t right = 0xFF0000FFu) {
        // The colours are packed with alpha in the top byte, then red, green and blue. The split
        // is at w / 2, so a picture 40 wide is red for x 0 to 19 and blue from 20 on.
        auto pm = CreatePixmap(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pm->pixels[size_t(y) * w + x] = x < w / 2 ? left : right;
        SavePixmapPNG(*pm, dir.Str("Options/" + name));
        return dir.Str("Options/" + name);
    }
    // The object block of a saved widget with the given entries.
    static Ref<TBlockFile> Block(std::initializer_list<std::pair<const char*, std::string>> strings) {
        auto bf = CreateBlockFile("Object");
        for (auto& [k, v] : strings) AddStringToBlock(bf, k, v);
        return bf;
    }
    // The widget joins the screen before Load runs, since a relative url is resolved against the
    // folder of the screen the widget stands in.
    template <class W> Ref<W> LoadInScreen(const Ref<TBlockFile>& bf) {
        auto w = New<W>();
        CreateNewGameObject(*w);
        screen->AddChild(w);
        w->Load(bf);
        return w;
    }
    Ref<Pixmap> Frame() { return GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight()); }

    egtest::TempDir dir{"ui-image"};
};

// A plain name gets the screens folder and the screen's name put in front; a name starting with
// "[BDIR]", a "zip::" path and an empty url stay as they are. Saving must give back the stored
// text in each case, so that a screen file does not pick up the folder of the machine it was saved
// on.
TEST_F(ImageWidgets, UrlsAreRelativeToTheScreenFolderAndSavedAsRead) {
    struct Row {
        std::string stored, resolved;
    };
    for (const Row& r : {Row{"back.png", baseState.AppScreensFolder + "Options/back.png"}, Row{"[BDIR]x/back.png", "[BDIR]x/back.png"},
                         Row{"zip::a.AppData//b.png", "zip::a.AppData//b.png"}, Row{"", ""}}) {
        auto w = LoadInScreen<TUIImage>(Block({{"Url", r.stored}}));
        EXPECT_EQ(w->Url, r.resolved) << r.stored;
        auto out = CreateBlockFile("Object");
        w->SaveOwn(out);
        EXPECT_EQ(GetBFString(out, "Url"), r.stored);
    }
    auto w = LoadInScreen<TUIImage>(Block({{"Url", "back.png"}}));
    EXPECT_EQ(w->GetRelativeUrl(), "back.png");
}

// A single value serves both axes, and a zero on either axis counts as 1: "0 3" gives 1 and 3.
// With no entry both scales are 1.
TEST_F(ImageWidgets, DrawScaleReadsOneValueForBothAxesAndZeroAsOne) {
    struct Row {
        const char* text;  // "" for no entry
        float sx, sy;
    };
    for (Row r : {Row{"2", 2, 2}, Row{"0 3", 1, 3}, Row{"", 1, 1}, Row{"2 5", 2, 5}, Row{"0 0", 1, 1}}) {
        auto bf = CreateBlockFile("Object");
        int i = 0;
        // Each number goes into the same entry at its own position, so "2 5" becomes one DrawScale
        // entry with two values, and an empty text adds no entry.
        for (auto& piece : splitStringSpaces(r.text)) AddFloatToBlock(bf, "DrawScale", std::stof(piece), i++);
        auto w = LoadInScreen<TUIImage>(bf);
        EXPECT_FLOAT_EQ(w->DrawScaleX, r.sx) << r.text;
        EXPECT_FLOAT_EQ(w->DrawScaleY, r.sy) << r.text;
    }
}

// The string fills the flags from the left. Three numbers change the first three and leave the
// rest, an empty string changes nothing, and a seventh number has no field to go to and is
// dropped.
TEST_F(ImageWidgets, FlagsSetAsManyFieldsAsTheyHoldAndChooseTheImageFlags) {
    auto w = New<TUIImage>();
    EXPECT_EQ(w->GetFlagsString(), "1 0 0 0 0 1");
    w->SetFlagsFromString("1 0 1");
    EXPECT_EQ(w->GetFlagsString(), "1 0 1 0 0 1");
    EXPECT_EQ(w->GetImageFlags(), 2);
    w->SetFlagsFromString("");
    EXPECT_EQ(w->GetFlagsString(), "1 0 1 0 0 1");
    w->SetFlagsFromString("0 1 1 1 1 0 9");
    EXPECT_EQ(w->GetFlagsString(), "0 1 1 1 1 0");
    EXPECT_EQ(w->GetImageFlags(), 6);
}

// The sixth flag decides when the image is made. It is 1 by default, and such a widget has no
// Image until OnPrepareFirst. With 0, Load makes the Image and enters it in the screen's Assets,
// yet its isLoaded stays 0 until the widget is prepared. The asset count of 1 shows that the
// on-demand widget did not join.
TEST_F(ImageWidgets, OnDemandImagesLoadWhenTheScreenIsPreparedOthersJoinTheScreenAssets) {
    Picture("back.png", 8, 8);
    auto lazy = LoadInScreen<TUIImage>(Block({{"Url", "back.png"}}));
    EXPECT_EQ(lazy->Image, nullptr);
    auto eager = LoadInScreen<TUIImage>(Block({{"Url", "back.png"}, {"Flags", "1 0 0 0 0 0"}}));
    ASSERT_NE(eager->Image, nullptr);
    EXPECT_EQ(eager->Image->isLoaded, 0);
    EXPECT_EQ(screen->Assets.Count(), 1);
    lazy->OnPrepareFirst();
    ASSERT_NE(lazy->Image, nullptr);
    EXPECT_EQ(lazy->GetImgWidth(), 8);
    eager->OnPrepareFirst();
    EXPECT_EQ(eager->Image->isLoaded, 1);
}

TEST_F(ImageWidgets, RectanglesDrawPartOfTheImageAndPercentsFollowItsSize) {
    auto w = Place<TUIImage>(0, 0);
    w->SetImage(LoadAppImage(Picture("bar.png", 40, 20)), 0);
    // The 10 x 20 rectangle covers the left of a 40 x 20 picture: x 5 lies inside it and is red, x
    // 30 lies outside and keeps the background. Once the rectangle is cleared, x 30 shows the blue
    // half.
    w->SetRect(10, 20, 0, 0, 10, 20);
    w->Draw();
    auto pm = Frame();
    EXPECT_TRUE(Near(PixelAt(*pm, 5, 10), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(*pm, 30, 10), {0, 0, 0}));  // beyond the rectangle
    w->ClearRect();
    Cls();
    w->Draw();
    EXPECT_TRUE(Near(PixelAt(*Frame(), 30, 10), {0, 0, 255}));

    auto big = New<TUIImage>();
    big->SetImage(LoadAppImage(Picture("big.png", 200, 100)), 0);
    big->DrawScaleX = big->DrawScaleY = 2;
    big->Image->SetDrawScale(2, 2);
    // Percents of the drawn size give the target and percents of the picture's own size give the
    // source. At scale 2 the 200 x 100 picture is drawn 400 x 200, so half the width and the full
    // height make a target of 200 x 200, taken from 100 x 100 source pixels.
    big->SetRectPercent(0, 0, 0.5f, 1, 0, 0, 0.5f, 1);
    EXPECT_FLOAT_EQ(big->DrawRectW, 200);
    EXPECT_FLOAT_EQ(big->DrawRectH, 200);
    EXPECT_EQ(big->DrawRectSourceX, 0);
    EXPECT_FLOAT_EQ(big->DrawRectSourceW, 100);
    EXPECT_FLOAT_EQ(big->DrawRectSourceH, 100);
    // Without an image there is no size to take percents of, so rectangle drawing stays off.
    auto empty = New<TUIImage>();
    empty->SetRectPercent(0, 0, 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(empty->isRectDraw, 0);
}

TEST_F(ImageWidgets, AWidgetAtAlphaZeroDrawsNothing) {
    auto w = Place<TUIImage>(0, 0);
    w->SetImage(LoadAppImage(Picture("p.png", 20, 20)), 0);
    w->RGB->a = 0;
    // Place calculated the widget before its alpha was changed, so the screen and then the widget
    // are calculated again ahead of the draw.
    screen->Calculate();
    w->Calculate();
    w->Draw();
    EXPECT_TRUE(Near(PixelAt(*Frame(), 5, 5), {0, 0, 0}));
}

// OverPer rises by delta / 20 a frame and stops at 1: ten frames at delta 1 give 0.5, ten at delta
// 2 give 1, and thirty at delta 1 still give 1.
TEST_F(ImageWidgets, ALightButtonGlowsAfterTheHoverFadeAndDarkensAtOnceWhenDeactivated) {
    struct Row {
        float delta;
        int frames;
        float per;
    };
    for (Row r : {Row{1, 10, 0.5f}, Row{1, 20, 1}, Row{1, 30, 1}, Row{2, 10, 1}}) {
        baseState.delta = r.delta;
        auto b = Place<TUILightButton>(0, 0);
        Pointer(10, 10, false);
        for (int i = 0; i < r.frames; ++i) b->Update();
        // The value is a sum of many small float steps, so it is compared with a tolerance.
        EXPECT_NEAR(b->OverPer, r.per, 1e-4) << r.delta << " x " << r.frames;
        screen->RemoveChild(b);
    }
    baseState.delta = 1;
    auto b = Place<TUILightButton>(0, 0);
    b->SetImage(LoadAppImage(Picture("glow.png", 20, 20, 0xFF808080u, 0xFF808080u)), 0);
    // OverPer is still 0 here, so the image is drawn once and keeps its own grey of 128.
    b->Draw();
    EXPECT_TRUE(Near(PixelAt(*Frame(), 5, 5), {128, 128, 128}));
    Pointer(10, 10, false);
    for (int i = 0; i < 20; ++i) b->Update();
    // The second pass adds a quarter of the grey to the first: 128 + 128 x 0.25 = 160. Draw must
    // put the former blend mode back afterwards, or whatever is drawn next would be added as light
    // as well.
    b->Blend = LIGHTBLEND;
    Cls();
    b->Draw();
    // The image a second time, added at a quarter of its alpha, over the first.
    EXPECT_TRUE(Near(PixelAt(*Frame(), 5, 5), {160, 160, 160}, 4));
    EXPECT_EQ(GetBlend(), ALPHABLEND);
    Pointer(10, 10, true);
    for (int i = 0; i < 20; ++i) b->Update();
    EXPECT_FLOAT_EQ(b->OverPer, 0);  // pressing dims the light over the same time
    Pointer(10, 10, false);
    // This is the frame of the release; the five after it are plain hover frames, which bring the
    // light back up.
    b->Update();
    for (int i = 0; i < 5; ++i) b->Update();
    EXPECT_GT(b->OverPer, 0);
    // A single update after Deactivate is enough to reach 0, where pressing took the whole fade.
    b->Deactivate();
    b->Update();
    EXPECT_FLOAT_EQ(b->OverPer, 0);
}

// The 4 by 2 grid gives 8 frames. A step is written as frame, milliseconds and draw direction with
// D between them, so "5D100D0" shows frame 5 for 100 ms in direction 0.
TEST_F(ImageWidgets, AnAnimatedImageCutsItsGridAndPlaysStepsOnTheClock) {
    const std::string url = Picture("strip.png", 40, 20);
    auto bf = CreateBlockFile("Object");
    AddIntToBlock(bf, "LoadingTechnic", 0);
    AddIntToBlock(bf, "PackData", 4, 0);
    AddIntToBlock(bf, "PackData", 2, 1);
    AddStringToBlock(bf, "PackData", url, 2);
    // The last argument adds a further "Anim" entry instead of replacing the one before it; both
    // animations are expected after the load.
    AddStringToBlock(bf, "Anim", "0|Idle|0D100D0", 0, 1);
    AddStringToBlock(bf, "Anim", "1|Walk|0D100D0 5D100D0 2D100D1", 0, 1);
    AddIntToBlock(bf, "DefaultAnim", 1);
    AddStringToBlock(bf, "Flags", "1 0 0 1 0 0");
    auto w = LoadInScreen<TUIAnimImage>(bf);
    ASSERT_EQ(w->Frames.size(), 8u);
    ASSERT_EQ(w->Anims.size(), 2u);
    ASSERT_EQ(w->DefaultAnim, w->Anims[1]);
    w->Start();
    ASSERT_EQ(w->CurrAnim, w->Anims[1]);
    struct Step {
        int ms;
        int frame, dir, finished;
    };
    // CurrFrame counts the steps of the animation, not the pictures: the second step shows picture
    // 5 while CurrFrame is 1. After 50 ms the first step still stands, at 110 ms the second
    // begins, and 101 ms more each time is just past a step's 100. Passing the last step goes back
    // to 0 and sets isCurrAnimFinished for that one update.
    for (Step s : {Step{50, 0, 0, 0}, Step{60, 1, 0, 0}, Step{101, 2, 1, 0}, Step{101, 0, 0, 1}, Step{50, 0, 0, 0}}) {
        uitest::UITest::Advance(s.ms);
        w->Update();
        EXPECT_EQ(w->CurrFrame, s.frame);
        EXPECT_EQ(w->isCurrAnimFinished, s.finished);
        EXPECT_EQ(w->GetImageFrame() != nullptr, true);
        EXPECT_EQ(w->CurrDrawDir, s.dir);
    }
    Pointer(int(w->x) + 1, int(w->y) + 1, true);
    w->Update();
    EXPECT_EQ(screen->Over_UIObject, nullptr);  // never takes pointer input

    w->PlayAnimInd(0, 0, 0);  // force 0 keeps the current animation
    EXPECT_EQ(w->CurrAnim, w->Anims[1]);
    w->PauseAnim();
    // 500 ms would carry a running animation through several steps; a paused one stays on its
    // step.
    uitest::UITest::Advance(500);
    w->Update();
    EXPECT_EQ(w->CurrFrame, 0);
    w->PlayAnimInd(0, 0, 1);
    EXPECT_EQ(w->CurrAnim, w->Anims[0]);

    auto out = CreateBlockFile("Object");
    w->SaveOwn(out);
    EXPECT_EQ(GetBlockFileEntrysList(out, "Anim").Count(), 2);
    // DefaultAnim is saved as the index of the default animation, so it is still 1 although
    // animation 0 is now current.
    EXPECT_EQ(GetBFInt(out, "DefaultAnim"), 1);
    EXPECT_EQ(isBFEntry(out, "DrawScale"), 0);
    EXPECT_EQ(isBFEntry(out, "Handle"), 0);
}

// Complete data gives the frames; a frame width of 0 or a grid with 0 in it gives none. Saving
// keeps the technic number even where no frames were made, and writes PackData just for the rows
// that came with it.
TEST_F(ImageWidgets, AnimatedImageTechnicsMakeFramesOnlyWhenTheirDataIsComplete) {
    const std::string url = Picture("s.png", 300, 100);
    struct Row {
        int technic;
        std::vector<int> ints;
        size_t frames;
        bool packData;
    };
    for (const Row& r : {Row{1, {3, 1, 300, 100, 3}, 3, true}, Row{1, {3, 1, 0, 100, 3}, 0, true},
                         Row{0, {0, 2}, 0, true}, Row{3, {}, 0, false}, Row{7, {}, 0, false}}) {
        auto bf = CreateBlockFile("Object");
        AddIntToBlock(bf, "LoadingTechnic", r.technic);
        int i = 0;
        for (int v : r.ints) AddIntToBlock(bf, "PackData", v, i++);
        // The url follows the numbers, so its position depends on the technic: 5 after the five
        // numbers of technic 1, 2 after the two of technic 0.
        if (r.packData) AddStringToBlock(bf, "PackData", url, i);
        AddStringToBlock(bf, "Flags", "1 0 0 1 0 0");
        auto w = LoadInScreen<TUIAnimImage>(bf);
        EXPECT_EQ(w->Frames.size(), r.frames) << "technic " << r.technic;
        auto out = CreateBlockFile("Object");
        w->SaveOwn(out);
        EXPECT_EQ(GetBFInt(out, "LoadingTechnic"), r.technic);
        EXPECT_EQ(isBFEntry(out, "PackData") == 1, r.packData);
    }
}

}  // namespace
