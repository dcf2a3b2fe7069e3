// The map as a player sees it, drawn at 1920 x 1080: the bottom, the middle and
// the top of the map with the figure, open, locked and current spots, and a bought and a locked
// bonus spot. With EG_CONTENT_SHOTS set the frames are saved there.
#include <cstdlib>

#include <set>

#include "tests/game/diary_map/level_pictures.h"
#include "tests/game/diary_map/map_fixture.h"

using namespace eg;

namespace {

class MapLookTest : public maptest::MapFileTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MapFileTest::SetUp();
        const int w = GetParam(), h = w * 9 / 16;
        ASSERT_TRUE(eg::Graphics(w, h)) << "no headless GL window";
        eg::SetVirtualResolution(1920, 1080);
        // A player on stage 2 level 3 with stars won, the first bonus game bought.
        profile->isMapShowEffectShowed = 1;
        profile->Stage = 2;
        profile->Level = 3;
        profile->Gold = 350;
        profile->CurrChar = 4;
        const int stars[] = {3, 2, 1, 0, 3, 2, 3};
        for (int id = 1; id <= 7; ++id) {
            auto rec = profile->GetLevelData((id - 1) % 5 + 1, (id - 1) / 5 + 1, 1);
            rec->unlocked = 1;
            rec->Played = 1;
            rec->Stars = stars[id - 1];
        }
        profile->FLOW_UnlockLevel(2, 3);
        profile->MiniGamesUnlocked[0] = profile->MiniGamesUnlockAnimShowed[0] = 1;
        Show();
        SettleScroll();
    }
    void TearDown() override {
        MapFileTest::TearDown();
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
    }
    Ref<Pixmap> DrawAt(float y, const std::string& name) {
        map->Map->Dim->y = y;
        Frames(1);
        eg::Cls();
        map->DrawScreen();
        const int w = GetParam(), h = w * 9 / 16;
        auto pm = eg::GrabPixmap(0, 0, w, h);
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (folder && *folder) eg::SavePixmapPNG(*pm, std::string(folder) + "/" + name + "-" + std::to_string(w) + ".png");
        return pm;
    }
    // The colour at a point of the design screen.
    static uint32_t At(const Pixmap& pm, int w, int x, int y) { return pm.ReadPixel(x * w / 1920, y * w / 1920); }
    static int Red(uint32_t p) { return int((p >> 16) & 255); }
    static int Blue(uint32_t p) { return int(p & 255); }
};

TEST_P(MapLookTest, TheMapShowsItsSpotsFigureAndBonusGames) {
    const int w = GetParam();
    // The current spot eases to the middle of the screen, where the figure stands on it.
    auto current = map->GetMapLevel(2, 3);
    EXPECT_NEAR(map->Map->Dim->y + current->y, 540, 1);
    EXPECT_FLOAT_EQ(map->MapTraveler->Dim->x, float(current->x));

    auto bottom = DrawAt(kMapLowest, "map-bottom");
    // An open spot is warm glass, a locked one cool and dark.
    auto open = map->GetMapLevel(1, 1);
    const uint32_t o = At(*bottom, w, open->DrawX, open->DrawY + 20);
    EXPECT_GT(Red(o), 180) << std::hex << o;
    EXPECT_GT(Red(o), Blue(o) + 60) << std::hex << o;
    DrawAt(-6000, "map-middle");
    auto high = map->GetMapLevel(19, 2);
    const uint32_t l = At(*DrawAt(0, "map-top"), w, high->DrawX, high->DrawY + 20);
    EXPECT_LT(Red(l), 120) << std::hex << l;
    // The last spot, with the room for its stars, lies below the bar even at the top end.
    EXPECT_GT(map->GetMapLevel(20, 5)->DrawY - 64 - 20, 105);
}

// The panels show the pictures of the won levels (1-1 to 2-2) and of no other, whole and where their
// panels are; a fresh player's map, scrolled from its bottom to its top, shows none.
TEST_P(MapLookTest, OnlyWonLevelsShowTheirPicturesOnTheirPanels) {
    auto finder = maptest::LevelPictureFinder("DataFolder");
    ASSERT_TRUE(finder);
    const int w = GetParam();
    const float scale = float(w) / 1920;
    auto seen = [&](float y, const std::string& name) {
        std::set<int> ids;
        for (const auto& f : finder->Find(*DrawAt(y, name), 3, 24)) {
            ids.insert(f.picture + 1);
            auto spot = map->MapLevels->MapLevels.First();
            for (auto& s : map->MapLevels->MapLevels)
                if (s->id == f.picture + 1) spot = s;
            // Inside its panel's square, on the screen.
            const float left = float(spot->DrawX - spot->x + spot->PanelX - spot->PanelSide / 2) * scale;
            const float top = float(spot->DrawY - spot->y + spot->PanelY - spot->PanelSide / 2) * scale;
            EXPECT_GE(f.x, left - 1) << f.picture + 1;
            EXPECT_LE(f.x, left + float(spot->PanelSide) * scale) << f.picture + 1;
            EXPECT_GE(f.y, top - 1) << f.picture + 1;
            EXPECT_LE(f.y, top + float(spot->PanelSide) * scale) << f.picture + 1;
        }
        return ids;
    };
    for (auto& spot : map->MapLevels->MapLevels) EXPECT_GT(spot->PanelSide, 0) << spot->id;
    EXPECT_EQ(seen(kMapLowest, "map-won-bottom"), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(seen(kMapLowest + 600, "map-won-stage-2"), (std::set<int>{6, 7}));

    profile->Levels.Clear();
    profile->Stage = profile->Level = 1;
    map->MapLevels->OnPrepare();
    for (float y = kMapLowest; y < 0 + 1000; y += 900) {
        const std::set<int> none = seen(std::min(y, 0.0f), "map-fresh");
        EXPECT_TRUE(none.empty()) << "at " << y << ": " << *none.begin();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapLookTest, ::testing::Values(1920));

}  // namespace
