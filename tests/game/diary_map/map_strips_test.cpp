// The map's strips while the map scrolls at full speed, set up as the loader sets the map up (each
// strip knows its size only until it nears the view): a strip the view moves toward is asked for
// well ahead and is resident before it comes into the view, the strips far behind go, and the
// frames drawn while strips come in show what they show with every strip loaded whole. The clock
// is driven; the workers' decodes are waited for after each frame, so that the frames count the
// uploads alone. The window is the developer's 1600x900, where the strips are shrunk onto
// fractions of pixels: each is prepared for where it lands, and draws as the whole picture
// filtered there.
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

#include "engine/assets/residency.h"
#include "engine/assets/texture.h"
#include "engine/base/paths.h"
#include "engine/services/display.h"
#include "engine/ui/uiimage.h"
#include "platform/gfx/gfx_internal.h"
#include "tests/game/diary_map/map_fixture.h"
#include "tests/support/whole_frames.h"
#include "engine/base/base_state.h"

using namespace eg;

namespace {

constexpr int kStrips = 7;
constexpr float kStripHeight = 2048;
constexpr float kStep = 100;  // a wheel step every frame

class MapStripsTest : public maptest::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        ASSERT_TRUE(Graphics(1600, 900)) << "no headless GL window";
        SetVirtualResolution(1920, 1080);
        SetViewport(0, 0, 1920, 1080);
        ASSERT_EQ(FileType("DataFolder/Map/Map.AppScreen"), FILETYPE_FILE);
        baseState.AppScreensFolder = "DataFolder/";
        mainGame = New<maptest::StandInScreen>();
        mainGame->Init(1, "MainGame");
        profile->isMapShowEffectShowed = 1;
        map = CreateMapScreen();
        mapState.MapScreen = map;
        SetSettingUpFor(map.get());
        map->Setup();
        SetSettingUpFor(nullptr);
        for (int i = 0; i < kStrips; ++i) {
            auto strip = Cast<TUIImage>(map->FindGameObject("Strip-" + std::to_string(i)));
            ASSERT_TRUE(strip && strip->Image && strip->Image->GetTexture()) << i;
            textures.push_back(strip->Image->GetTexture());
            EXPECT_FALSE(textures.back()->Img) << "set up, strip " << i << " knows its size only";
        }
        ChangeScreenInstantly(map);
        Frames(2);
        map->ScrollingToPoint = 0;
        map->Map->Dim->y = 0;
        Frames(2);
        WaitForDecodes();
        Frames(8);
    }
    void TearDown() override {
        HoldDecodes(false);
        FinishPictures();
        textures.clear();
        map.reset();
        mainGame.reset();
        Graphics(480, 270, 0, 60);
        SetVirtualResolution(1920, 1080);
        MapTest::TearDown();
    }
    // The strip's picture loaded whole, as it is or (`fitted`) prepared for where it is drawn.
    Ref<Image> Whole(const TAppTexture& t, bool fitted) {
        auto pm = LoadPixmap(ConvertPath(t.Url));
        if (!pm) return nullptr;
        if (!fitted || !gfx::FitPrepares(t.fit, pm->width, pm->height, gfx::ImageFlags(t.Flags)))
            return LoadImageFromPixmap(*pm, t.Flags);
        const gfx::FittedPixels f = gfx::ResampleForFit(pm->pixels, pm->width, pm->height, t.fit);
        auto px = CreatePixmap(f.width, f.height);
        px->pixels = f.px;
        auto image = LoadImageFromPixmap(*px, t.Flags);
        if (image) gfx::MarkFitted(*image, pm->width, pm->height, t.fit, f);
        return image;
    }
    // The map drawn with the resident strips' pictures replaced by these (none to keep them).
    Ref<Pixmap> DrawWith(const std::vector<Ref<Image>>& pictures) {
        std::vector<Ref<Image>> kept;
        for (size_t i = 0; i < textures.size(); ++i) {
            kept.push_back(textures[i]->Img);
            if (textures[i]->Img && !pictures.empty()) {
                textures[i]->Img = pictures[i];
                // Drawn as they are: not prepared again for the view.
                textures[i]->byView = false;
            }
        }
        // The current spot's blink steps as it is drawn: put back, so both frames draw it alike.
        std::vector<std::pair<float, float>> blink;
        for (auto& spot : map->MapLevels->MapLevels) blink.push_back({spot->currA, spot->dCurrA});
        Cls();
        map->DrawScreen();
        auto frame = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
        size_t b = 0;
        for (auto& spot : map->MapLevels->MapLevels) std::tie(spot->currA, spot->dCurrA) = blink[b++];
        for (size_t i = 0; i < textures.size(); ++i) {
            textures[i]->Img = kept[i];
            textures[i]->byView = true;
        }
        return frame;
    }
    // Sweeps the map from its top end to its bottom end and back, a wheel step a frame, calling
    // `frame` after each with the map's offset.
    void Sweep(const std::function<void(float y, float dy)>& frame) {
        float y = 0, dy = -kStep;
        for (int f = 0; f < 2 * int(-kMapLowest / kStep + 1); ++f) {
            y += dy;
            if (y <= kMapLowest) y = kMapLowest;
            map->Map->Dim->y = y;
            Frames(1);
            WaitForDecodes();
            frame(y, dy);
            if (y == kMapLowest) dy = kStep;
            if (y >= 0) break;
        }
    }
    int Resident() const {
        int n = 0;
        for (auto& t : textures) n += t->Img != nullptr;
        return n;
    }

    Ref<TMapScreen> map;
    Ref<maptest::StandInScreen> mainGame;
    std::vector<Ref<TAppTexture>> textures;
};

TEST_F(MapStripsTest, AStripTheViewScrollsTowardIsReadyBeforeItComesIntoView) {
    const float viewH = float(GetGraphicsHeight());
    ASSERT_GT(viewH, 0);
    std::vector<bool> checkedAhead(kStrips, false), wasInView(kStrips, false), wasResident(kStrips, false);
    auto place = [&](int i, float y) {
        const float top = y + kStripHeight * float(i);
        return std::pair{top, top + float(textures[i]->PictureHeight())};
    };
    for (int i = 0; i < kStrips; ++i) {
        auto [top, bottom] = place(i, 0);
        wasInView[i] = top < viewH && bottom > 0;
        wasResident[i] = textures[i]->Img != nullptr;
    }
    int most = 0, mostUploadFrames = 0;
    std::vector<int> uploadFrames(kStrips, 0);
    Sweep([&](float y, float dy) {
        if (y == kMapLowest) std::fill(checkedAhead.begin(), checkedAhead.end(), false);
        for (int i = 0; i < kStrips; ++i) {
            auto [top, bottom] = place(i, y);
            // Its distance ahead of the view on the side the view moves toward.
            const float ahead = dy < 0 ? top - viewH : -bottom;
            if (ahead > 0 && ahead < 1.5f * viewH && !checkedAhead[i]) {
                EXPECT_TRUE(textures[i]->decoding || textures[i]->Img)
                    << "strip " << i << " not asked for " << ahead << " px ahead of the view (offset " << y << ")";
                checkedAhead[i] = true;
            }
            const bool inView = top < viewH && bottom > 0;
            if (inView && !wasInView[i]) {
                EXPECT_TRUE(wasResident[i]) << "strip " << i << " came into the view (offset " << y
                                            << ") before it was resident";
            }
            // Decoded already (waited for), so still on its way only while its slices go up.
            uploadFrames[i] = textures[i]->decoding ? uploadFrames[i] + 1 : 0;
            mostUploadFrames = std::max(mostUploadFrames, uploadFrames[i]);
            wasInView[i] = inView;
            wasResident[i] = textures[i]->Img != nullptr;
        }
        most = std::max(most, Resident());
    });
    EXPECT_LE(most, 4) << "the strips far behind the view go";
    EXPECT_GE(mostUploadFrames, 3) << "a strip goes up a slice a frame, never in one frame";
}

// The map scrolled as fast as unpaced frames scroll it (a wheel step every 4 ms of the clock) while
// each decode takes as long as the workers take on a busy machine: the workers are held, and let
// go only every 25 frames (100 ms). A strip the view moves toward is resident before it comes into
// the view, down the whole map and back, and the strips resident or on their way are never more
// than the two the view can straddle and those kept outside it.
TEST_F(MapStripsTest, AtAFastScrollStripsAreResidentBeforeTheyComeIntoViewThoughDecodesTakeLong) {
    constexpr int kFastFrameMs = 4, kDecodeFrames = 25;
    const float viewH = float(GetGraphicsHeight());
    ASSERT_GT(viewH, 0);
    auto inView = [&](int i, float y) {
        const float top = y + kStripHeight * float(i);
        return top < viewH && top + float(textures[i]->PictureHeight()) > 0;
    };
    std::vector<bool> wasInView(kStrips), wasResident(kStrips);
    for (int i = 0; i < kStrips; ++i) {
        wasInView[i] = inView(i, 0);
        wasResident[i] = textures[i]->Img != nullptr;
    }
    HoldDecodes(true);
    float y = 0, dy = -kStep;
    int most = 0, cameIn = 0;
    for (int f = 1; f <= 4 * int(-kMapLowest / kStep + 1); ++f) {
        y = std::clamp(y + dy, kMapLowest, 0.0f);
        map->Map->Dim->y = y;
        FramesOf(1, kFastFrameMs);
        if (f % kDecodeFrames == 0) {
            HoldDecodes(false);
            WaitForDecodes();
            HoldDecodes(true);
        }
        int kept = 0;
        for (int i = 0; i < kStrips; ++i) {
            const bool in = inView(i, y);
            if (in && !wasInView[i]) {
                ++cameIn;
                EXPECT_TRUE(wasResident[i]) << "strip " << i << " came into the view (offset " << y << ", frame " << f
                                            << ") before it was resident";
            }
            kept += textures[i]->Img || textures[i]->decoding;
            wasInView[i] = in;
            wasResident[i] = textures[i]->Img != nullptr;
        }
        most = std::max(most, kept);
        if (y == kMapLowest) dy = kStep;
        if (y == 0) break;
    }
    HoldDecodes(false);
    EXPECT_EQ(y, 0) << "the sweep went down the map and back";
    EXPECT_GE(cameIn, 2 * (kStrips - 1) - 1) << "every strip came into the view on the way down and back";
    EXPECT_LE(most, 2 + kMostOutsideView) << "strips resident or on their way";
}

// The frames drawn while strips come in, a slice a frame, against the same frames drawn with every
// strip resident as a picture loaded whole (prepared for where it lands as the strips are).
TEST_F(MapStripsTest, FramesWhileStripsComeInMatchFramesWithEveryStripLoadedWhole) {
    std::vector<Ref<Image>> whole;
    for (auto& t : textures) {
        whole.push_back(Whole(*t, true));
        ASSERT_TRUE(whole.back()) << t->Url;
    }
    int compared = 0;
    Sweep([&](float y, float) {
        const bool comingIn = std::any_of(textures.begin(), textures.end(), [](auto& t) { return t->decoding; });
        if (!comingIn && int(y) % 1000 != 0) return;
        auto shown = DrawWith({});
        auto reference = DrawWith(whole);
        ASSERT_TRUE(shown && reference);
        int differ = 0;
        for (size_t p = 0; p < shown->pixels.size(); ++p) differ += shown->pixels[p] != reference->pixels[p];
        EXPECT_EQ(differ, 0) << "pixels differ at offset " << y;
        ++compared;
    });
    EXPECT_GT(compared, 0);
}

// The strips resident while the map scrolls hold only the window's pixels of their pictures, and
// the frames they draw, texel for pixel, show what the whole pictures filtered onto the window show.
TEST_F(MapStripsTest, StripsPreparedForTheWindowDrawAsTheWholePicturesFilteredThere) {
    std::vector<Ref<Image>> whole;
    for (auto& t : textures) {
        whole.push_back(Whole(*t, false));
        ASSERT_TRUE(whole.back()) << t->Url;
    }
    int frame = 0, compared = 0;
    Sweep([&](float y, float) {
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i]->Img && !textures[i]->decoding) {
                EXPECT_LT(ImageTexels(textures[i]->Img.get()), int64_t(ImageTexels(whole[i].get())) * 3 / 4)
                    << "strip " << i << " at offset " << y << " holds more than the window shows";
            }
        if (++frame % 8 != 0) return;
        auto shown = DrawWith({});
        auto filtered = DrawWith(whole);
        ASSERT_TRUE(shown && filtered);
        EXPECT_LE(wholeframes::MostApart(*shown, *filtered), 2) << "at offset " << y;
        ++compared;
    });
    EXPECT_GT(compared, 20);
}

// In a window of another size the strips near the view are prepared again for it, and draw as the
// whole pictures filtered onto it.
TEST_F(MapStripsTest, AWindowOfAnotherSizeHasTheStripsPreparedAgain) {
    ASSERT_TRUE(Graphics(1280, 720)) << "no headless GL window";
    SetVirtualResolution(1920, 1080);
    SetViewport(0, 0, 1920, 1080);
    map->Map->Dim->y = -3000;
    for (int f = 0; f < 8; ++f) {
        Frames(1);
        WaitForDecodes();
    }
    int resident = 0;
    for (auto& t : textures)
        if (t->Img) {
            EXPECT_NEAR(ImageFit(t->Img.get()).scaleX, 1280.0f / 1920, 1e-4f) << t->Url;
            ++resident;
        }
    EXPECT_GE(resident, 2);
    std::vector<Ref<Image>> whole;
    for (auto& t : textures) whole.push_back(Whole(*t, false));
    auto shown = DrawWith({});
    auto filtered = DrawWith(whole);
    ASSERT_TRUE(shown && filtered);
    EXPECT_LE(wholeframes::MostApart(*shown, *filtered), 2);
}

}  // namespace
