// The map's strips while the map scrolls at full speed, set up as the loader sets the map up (each
// strip knows its size only until it nears the view): a strip the view moves toward is asked for
// well ahead and is resident before it comes into the view, the strips far behind go, and the
// frames drawn while strips come in show what they show with every strip loaded whole. The clock
// is driven; the workers' decodes are waited for after each frame, so that the frames count the
// uploads alone.
#include <algorithm>
#include <functional>
#include <utility>

#include "engine/assets/residency.h"
#include "engine/assets/texture.h"
#include "engine/base/paths.h"
#include "engine/services/display.h"
#include "engine/ui/uiimage.h"
#include "tests/game/diary_map/map_fixture.h"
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
        FinishPictures();
        textures.clear();
        map.reset();
        mainGame.reset();
        MapTest::TearDown();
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

// The frames drawn while strips come in, a slice a frame, against the same frames drawn with every
// strip resident as a picture loaded whole.
TEST_F(MapStripsTest, FramesWhileStripsComeInMatchFramesWithEveryStripLoadedWhole) {
    std::vector<Ref<Image>> whole;
    for (auto& t : textures) {
        whole.push_back(LoadImage(ConvertPath(t->Url), t->Flags));
        ASSERT_TRUE(whole.back()) << t->Url;
    }
    const int w = GraphicsWidth(), h = GraphicsHeight();
    auto draw = [&] {
        Cls();
        map->DrawScreen();
        return GrabPixmap(0, 0, w, h);
    };
    int compared = 0;
    Sweep([&](float y, float) {
        const bool comingIn = std::any_of(textures.begin(), textures.end(), [](auto& t) { return t->decoding; });
        if (!comingIn && int(y) % 1000 != 0) return;
        auto shown = draw();
        std::vector<Ref<Image>> kept;
        for (size_t i = 0; i < textures.size(); ++i) {
            kept.push_back(textures[i]->Img);
            if (textures[i]->Img) textures[i]->Img = whole[i];
        }
        auto reference = draw();
        for (size_t i = 0; i < textures.size(); ++i) textures[i]->Img = kept[i];
        ASSERT_TRUE(shown && reference);
        int differ = 0;
        for (size_t p = 0; p < shown->pixels.size(); ++p) differ += shown->pixels[p] != reference->pixels[p];
        EXPECT_EQ(differ, 0) << "pixels differ at offset " << y;
        ++compared;
    });
    EXPECT_GT(compared, 0);
}

}  // namespace
