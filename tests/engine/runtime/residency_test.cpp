// Pictures on demand through the frame loop: a screen set up by the loader knows its pictures'
// sizes only; they are decoded while the old screen fades out and are there in its first frame,
// which shows what the screen shows with every picture resident; over the budget, the pictures of
// screens no longer shown go, and come back when their screen does.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/assets/image_functions.h"
#include "engine/assets/residency.h"
#include "engine/assets/texture.h"
#include "engine/runtime/shots.h"
#include "engine/scene/crosser.h"
#include "engine/scene/popup.h"
#include "engine/services/display.h"
#include "engine/ui/uiimage.h"
#include "platform/gfx/gfx_internal.h"
#include "tests/engine/runtime/runtime_fixture.h"
#include "tests/support/report_capture.h"
#include "engine/base/base_state.h"

using namespace eg;
using namespace runtimetest;

namespace {

// A picture in bands of colour with a soft edge, so that scaling and filtering show in the frame.
std::string WritePicture(const std::string& path, int w, int h, uint32_t seed) {
    auto pm = CreatePixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pm->WritePixel(x, y, 0xFF000000u | ((seed * 37u + uint32_t(x)) & 255u) << 16 |
                                     ((seed * 91u + uint32_t(y)) & 255u) << 8 | ((seed + uint32_t(x / 8 + y / 8)) & 255u));
    SavePixmapPNG(*pm, path);
    return path;
}

// A screen (or pop-up) whose set-up loads its pictures and whose drawing shows them side by side.
template <class Base>
class PicturedAs : public Base {
public:
    std::vector<std::string> files;
    std::vector<Ref<TAppImage>> images;
    std::function<void()> onPrepare;
    int OnSetup() override {
        for (auto& f : files) images.push_back(LoadAppImage(f));
        return 0;
    }
    int OnPrepare() override {
        if (onPrepare) onPrepare();
        return 0;
    }
    int OnDraw() override {
        SetBlend(ALPHABLEND);
        SetAlpha(1);
        SetColor(255, 255, 255);
        float x = 0;
        for (auto& image : images) {
            if (image) image->Draw(x, 100, 0, 0);
            x += 640;
        }
        return 0;
    }
};
using Pictured = PicturedAs<TAppScreen>;

template <class P = Pictured>
Ref<P> Make(const std::string& name, std::vector<std::string> files) {
    auto s = New<P>();
    s->Name = name;
    s->files = std::move(files);
    s->isMouseDrawed = 0;
    return s;
}

class ResidencyTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        PrepareDelta();
        folder = dir.Str("shots");
        setenv("EG_SHOTS", folder.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("EG_SHOTS");
        SetPictureBudget(0);
        RuntimeTest::TearDown();
    }
    void SetUpAll(std::initializer_list<Ref<TAppScreen>> screens) {
        for (auto& s : screens) Loader::AddScreen(s);
        for (int i = 0; i < 100 && Loader::LoadNext(0) == 0; ++i) {}
    }
    // Changes to the screen through the crosser and runs frames until it is drawn.
    void ChangeTo(const Ref<TAppScreen>& screen) {
        ChangeScreen(screen);
        for (int i = 0; i < 400 && GetCurrAppScreen() != screen; ++i) RunFrame(1000 / 60);
        ASSERT_EQ(GetCurrAppScreen(), screen);
        RunFrame(1000 / 60);  // the first frame that draws it, and its shot
    }
    // The newest shot of that name, compared with a shot of the screen drawn again now.
    ::testing::AssertionResult FirstFrameMatchesResidentFrame(const std::string& name) {
        std::string first;
        for (auto& f : ReadDir(folder))
            if (f.size() > name.size() + 4 && f.substr(f.size() - name.size() - 4) == name + ".png") first = f;
        if (first.empty()) return ::testing::AssertionFailure() << "no shot of " << name;
        ShotWhenDrawn("resident-" + name + std::to_string(++references));
        RunFrame(1000 / 60);
        auto a = LoadPixmap(folder + "/" + first);
        std::string again;
        for (auto& f : ReadDir(folder))
            if (f.find("resident-" + name + std::to_string(references)) != std::string::npos) again = f;
        auto b = LoadPixmap(folder + "/" + again);
        if (!a || !b) return ::testing::AssertionFailure() << "a shot cannot be read";
        if (a->pixels != b->pixels) return ::testing::AssertionFailure() << first << " differs from " << again;
        return ::testing::AssertionSuccess();
    }
    static Ref<TAppTexture> TextureOf(const Ref<Pictured>& s, size_t i) { return s->images.at(i)->GetTexture(); }

    egtest::TempDir dir{"residency"};
    std::string folder;
    int references = 0;
};

TEST_F(ResidencyTest, AScreensFirstFrameShowsEveryPictureAndReleasedOnesComeBack) {
    auto a = Make("A", {WritePicture(dir.Str("a.png"), 600, 400, 1)});
    auto b = Make("B", {WritePicture(dir.Str("b.png"), 500, 300, 2), WritePicture(dir.Str("small.png"), 40, 40, 3)});
    SetUpAll({a, b});
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(TextureOf(b, i)->Img) << "set-up reads the file's size, not its pixels";
        EXPECT_TRUE(TextureOf(b, i)->HasPicture());
    }
    EXPECT_EQ(b->images[0]->w, 500);
    EXPECT_EQ(b->images[1]->h, 40);

    ChangeScreenInstantly(a);
    RunFrame(1000 / 60);
    EXPECT_TRUE(TextureOf(a, 0)->Img) << "prepared with the screen";
    ChangeScreen(b);
    EXPECT_TRUE(TextureOf(b, 0)->decoding) << "decoded while the old screen fades out";
    ASSERT_NO_FATAL_FAILURE(ChangeTo(b));
    EXPECT_TRUE(FirstFrameMatchesResidentFrame("B"));

    // Over a budget of one byte the pictures of the screen left go, those of the shown one stay.
    SetPictureBudget(1);
    ASSERT_NO_FATAL_FAILURE(ChangeTo(a));
    EXPECT_FALSE(TextureOf(b, 0)->Img);
    EXPECT_FALSE(TextureOf(b, 1)->Img);
    EXPECT_TRUE(TextureOf(a, 0)->Img);
    EXPECT_TRUE(FirstFrameMatchesResidentFrame("A"));
    ASSERT_NO_FATAL_FAILURE(ChangeTo(b));
    EXPECT_TRUE(TextureOf(b, 0)->Img) << "back with its screen";
    EXPECT_TRUE(FirstFrameMatchesResidentFrame("B"));
}

TEST_F(ResidencyTest, APictureWhoseBodyIsBrokenIsReportedWhenPreparedAndDrawsNothing) {
    const std::string path = WritePicture(dir.Str("cut.png"), 300, 200, 4);
    auto bytes = LoadBytes(path);
    ASSERT_TRUE(bytes);
    SaveBytes(bytes->substr(0, bytes->size() / 2), path);  // the header is whole, the pixels are not
    auto s = Make("Cut", {path});
    egtest::ReportCapture reports;
    SetUpAll({s});
    EXPECT_TRUE(reports.Lines().empty()) << testing::PrintToString(reports.Lines());
    ChangeScreenInstantly(s);
    RunFrame(1000 / 60);
    EXPECT_FALSE(TextureOf(s, 0)->HasPicture());
    ASSERT_EQ(reports.Lines().size(), 1u) << testing::PrintToString(reports.Lines());
    EXPECT_TRUE(reports.Has("Cannot load image \"" + path + "\""));
    RunFrame(1000 / 60);
    EXPECT_EQ(reports.Lines().size(), 1u) << "reported once";
}

// A screen left at once was still drawn in the frame before the change: its pictures go a few
// frames later, not only at the next change.
TEST_F(ResidencyTest, AScreenLeftAtOnceLetsItsPicturesGoAFewFramesLater) {
    auto a = Make("A", {WritePicture(dir.Str("a.png"), 300, 200, 6)});
    auto b = Make("B", {WritePicture(dir.Str("b.png"), 300, 200, 7)});
    SetUpAll({a, b});
    SetPictureBudget(1);
    ChangeScreenInstantly(b);
    RunFrame(1000 / 60);
    RunFrame(1000 / 60);
    ASSERT_TRUE(TextureOf(b, 0)->Img);
    ChangeScreenInstantly(a);
    for (int i = 0; i < 4; ++i) RunFrame(1000 / 60);
    EXPECT_FALSE(TextureOf(b, 0)->Img);
    EXPECT_TRUE(TextureOf(a, 0)->Img);
}

// Once the crosser has switched, the screen it left and that screen's pop-ups are drawn no more:
// their pictures go then, before the new screen is prepared, not only once it has faded in.
TEST_F(ResidencyTest, TheScreenLeftLetsItsPicturesGoAtTheSwitchBeforeTheNextIsPrepared) {
    auto a = Make("A", {WritePicture(dir.Str("a.png"), 300, 200, 10)});
    auto b = Make("B", {WritePicture(dir.Str("b.png"), 300, 200, 11)});
    auto over = Make<PicturedAs<TAppPopUp>>("Over", {WritePicture(dir.Str("over.png"), 200, 100, 12)});
    Loader::AddPopUp(over);
    SetUpAll({a, b});
    SetPictureBudget(1);
    ChangeScreenInstantly(a);
    ShowPopUp(over);
    RunFrame(1000 / 60);
    const Ref<TAppTexture> left[] = {TextureOf(a, 0), over->images.at(0)->GetTexture()};
    ASSERT_TRUE(left[0]->Img && left[1]->Img);
    bool leftResidentAtPrepare = true;
    b->onPrepare = [&] { leftResidentAtPrepare = left[0]->Img || left[1]->Img; };

    ChangeScreen(b);
    const Ref<TAppScreenCrosser> crosser = sceneState.AppScreenCrosser;
    for (int i = 0; i < 400 && crosser->State == 0; ++i) {
        RunFrame(1000 / 60);
        if (crosser->State == 0) ASSERT_TRUE(left[0]->Img && left[1]->Img) << "drawn while fading out, frame " << i;
    }
    ASSERT_EQ(GetCurrAppScreen(), crosser);
    ASSERT_EQ(crosser->State, 1) << "fading the new screen in";
    EXPECT_FALSE(leftResidentAtPrepare);
    EXPECT_FALSE(left[0]->Img);
    EXPECT_FALSE(left[1]->Img);
    EXPECT_TRUE(TextureOf(b, 0)->Img);
    ASSERT_NO_FATAL_FAILURE(ChangeTo(b));
    EXPECT_TRUE(FirstFrameMatchesResidentFrame("B"));
    // The screen and its pop-up shown again have their pictures back.
    ASSERT_NO_FATAL_FAILURE(ChangeTo(a));
    ShowPopUp(over);
    RunFrame(1000 / 60);
    EXPECT_TRUE(left[0]->Img && left[1]->Img);
}

// The texture storage a let-go strip leaves for the next of its size goes when a screen is about to
// be shown, whose pictures want the memory.
TEST_F(ResidencyTest, AScreenAboutToBeShownTakesTheSpareTextureStorageAway) {
    auto a = Make("A", {WritePicture(dir.Str("a.png"), 300, 200, 8)});
    auto b = Make("B", {WritePicture(dir.Str("b.png"), 300, 200, 9)});
    SetUpAll({a, b});
    ChangeScreenInstantly(a);
    RunFrame(1000 / 60);
    auto staged = [] {
        StagedImage picture(CreatePixmap(400, 300), FILTEREDIMAGE);
        auto image = New<Image>();
        while (!picture.Step(*image, 1 << 20)) {}
        return image;
    };
    auto kept = staged(), letGo = staged();
    letGo.reset();
    ASSERT_EQ(gfx::SpareTextureCount(), 1);
    ChangeScreen(b);
    EXPECT_EQ(gfx::SpareTextureCount(), 0);
    ASSERT_NO_FATAL_FAILURE(ChangeTo(b));
}

// A tall picture of a screen file loaded on demand (as the map's strips are): set up, it knows its
// size only; shown, its pixels come as it nears the view (further ahead while it moves fast toward
// the view), go when it is far, and come back.
TEST_F(ResidencyTest, APictureLoadedOnDemandIsResidentOnlyNearTheView) {
    const int viewH = GetGraphicsHeight();
    ASSERT_GT(viewH, 0);
    const std::string folder = baseState.BDir + "TallPicture/";
    CreateDir(folder);
    WritePicture(folder + "tall.png", 64, 2 * viewH, 5);
    SaveText("Data{\n\tType = 0\n\tFlags = \"1 0 0 0 1 0\"\n}\n"
             "Object{\n\tType = 0, \"TGameObject\"\n\tBase = \"Holder\", 1\n\tState = \"0,0,0,0\"\n"
             "\tObject{\n\t\tType = 2, \"TUIImage\"\n\t\tBase = \"Tall\", 2\n\t\tState = \"0,0,64," +
                 std::to_string(2 * viewH) +
                 "\"\n\t\tFlags = \"1 0 1 1 0 1\"\n\t\tUrl = \"tall.png\"\n\t}\n}\n",
             folder + "TallPicture.AppScreen");
    auto screen = New<TAppScreen>();
    screen->Name = "TallPicture";
    SetUpAll({screen});
    auto holder = Cast<TGameObject>(screen->FindGameObject("Holder"));
    auto tall = Cast<TUIImage>(screen->FindGameObject("Tall"));
    ASSERT_TRUE(holder && holder->Dim && tall && tall->Image);
    const Ref<TAppTexture> tex = tall->Image->GetTexture();
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->Img) << "set-up reads its size only";
    EXPECT_EQ(tex->PictureHeight(), 2 * viewH);

    ChangeScreenInstantly(screen);
    RunFrame(1000 / 60);
    EXPECT_TRUE(tex->Img) << "in the view: drawn in the first frame";
    struct Place {
        float y;
        float step;  // 0: there at once; else moved there this many pixels a frame
        bool resident;
        const char* why;
    };
    const float h = float(2 * viewH);
    for (const Place& p : {Place{-h - 2.5f * viewH, 0, false, "2.5 views above: let go"},
                           Place{-h - 1.5f * viewH, 0, true, "1.5 views above, coming fast: asked for ahead"},
                           Place{-h - 0.5f * viewH, 0, true, "half a view above: asked for ahead of the view"},
                           Place{-h - 1.5f * viewH, 0, true, "1.5 views above, going away: kept"},
                           Place{-h - 2.5f * viewH, 0, false, "2.5 views above again: let go"},
                           Place{-h - 1.5f * viewH, 10, false, "1.5 views above, coming slowly: not yet asked"},
                           Place{3.0f * viewH, 0, false, "3 views below: let go"},
                           Place{-h - 1.5f * viewH, 0, false, "1.5 views above, come from below: not asked"},
                           Place{0, 0, true, "in the view again"}}) {
        SCOPED_TRACE(p.why);
        for (float y = holder->Dim->y; p.step > 0 && std::abs(p.y - y) > p.step; RunFrame(1000 / 60))
            holder->Dim->y = y += p.y > y ? p.step : -p.step;
        holder->Dim->y = p.y;
        RunFrame(1000 / 60);
        RunFrame(1000 / 60);  // an asked picture is uploaded when its decode is done
        FinishPictures();
        EXPECT_EQ(bool(tex->Img), p.resident);
    }
    EXPECT_TRUE(FirstFrameMatchesResidentFrame("TallPicture"));
}

}  // namespace
