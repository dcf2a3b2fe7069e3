// The map's panels and bonus spots against the buttons that stand over it, from the shipped files:
// wherever the map comes to rest for a level, that level's stage shows its spot, its five panels
// and its bonus spot whole, below the top bar and clear of the Menu button; at the map's two ends
// (the first visit's glide stops at the bottom) no panel or bonus spot on show lies partly under a
// button; the road and its spots run on under the bar.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/uiimage.h"
#include "engine/ui/uilightbutton.h"
#include "game/diary_map/map_level.h"
#include "game/diary_map/map_traveler.h"
#include "platform/gfx/gfx.h"
#include "tests/game/diary_map/map_fixture.h"

namespace {

using namespace eg;

struct Box {
    std::string name;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    Box Grown(const Box& o) const {
        return {name, std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.name << " " << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1;
}

// The glass frame the map's art draws around a panel's picture, and its shadow below.
constexpr float kFrame = 14, kShadow = 8;
constexpr float kScreenW = 1920, kScreenH = 1080;
constexpr int kBonusGames = 6;

class MapLayoutTest : public maptest::MapFileTest {
protected:
    void SetUp() override {
        MapFileTest::SetUp();
        drawer = Cast<TMapLevelDrawer>(map->FindObject("MapLevels"));
        ASSERT_TRUE(drawer);
        drawer->LoadMapLevels("DataFolder/map/LevelsPositions.txt");
        drawer->LoadMapPanels("DataFolder/map/LevelsPanels.txt");
        ASSERT_EQ(drawer->MapLevels.Count(), 100);
        for (const char* name : {"Bar", "Menu", "Diary", "Play"}) {
            Ref<TAppObj> o = map->FindObject(name);
            ASSERT_TRUE(o) << name;
            buttons.push_back({name, o->Dim->x, o->Dim->y, o->Dim->x + o->Dim->w, o->Dim->y + o->Dim->h});
        }
        // The largest of the spots' looks.
        for (const char* look : {"Level-0", "Level-1", "Level-2", "Level-Stage-0", "Level-Stage-1", "Level-Stage-2"}) {
            Ref<Pixmap> p = LoadPixmap(std::string("DataFolder/Map/") + look + ".png");
            ASSERT_TRUE(p) << look;
            spotSide = std::max(spotSide, float(std::max(p->width, p->height)));
        }
    }
    // Where the map rests once it has scrolled to a spot: the map's own eased scroll, run out.
    float RestFor(const Ref<TMapLevel>& spot) {
        auto m = BareMap();
        m->ScrollMap(float(spot->x), float(spot->y));
        for (int i = 0; i < 1000 && m->ScrollingToPoint; ++i) m->OnUpdate();
        return m->Map->Dim->y;
    }
    Box SpotAt(const Ref<TMapLevel>& spot, float mapY) const {
        const float x = float(spot->x), y = float(spot->y) + mapY;
        return {"spot " + std::to_string(spot->id), x - spotSide / 2, y - spotSide / 2, x + spotSide / 2,
                y + spotSide / 2};
    }
    static Box PanelAt(const Ref<TMapLevel>& spot, float mapY) {
        const float half = float(spot->PanelSide) / 2, x = float(spot->PanelX), y = float(spot->PanelY) + mapY;
        return {"panel " + std::to_string(spot->id), x - half - kFrame, y - half - kFrame, x + half + kFrame,
                y + half + kFrame + kShadow};
    }
    // A bonus spot's pictures and its buy button, with the map at mapY.
    Box BonusAt(int game, float mapY) {
        map->Map->Dim->y = mapY;
        map->Map->CalculateChildren();
        Ref<TAppObj> bonus = map->FindObject("BonusGame" + std::to_string(game));
        EXPECT_TRUE(bonus) << game;
        Box box{"bonus spot " + std::to_string(game), 1e9f, 1e9f, -1e9f, -1e9f};
        if (!bonus) return box;
        TAppObjList all;
        bonus->FindAllObjects(all);
        for (auto& o : all) {
            if (auto button = Cast<TUILightButton>(o)) {
                box = box.Grown({"", o->x, o->y, o->x + o->Dim->w, o->y + o->Dim->h});
                continue;
            }
            auto picture = Cast<TUIImage>(o);
            if (!picture || picture->LoadedUrl.empty()) continue;
            Ref<Pixmap> p = LoadPixmap("DataFolder/Map/" + picture->LoadedUrl);
            EXPECT_TRUE(p) << picture->LoadedUrl;
            if (!p) continue;
            const float w = float(p->width) * picture->DrawScaleX, h = float(p->height) * picture->DrawScaleY;
            const float left = o->x - (picture->isMidHandled ? w / 2 : float(picture->HandleX));
            const float top = o->y - (picture->isMidHandled ? h / 2 : float(picture->HandleY));
            box = box.Grown({"", left, top, left + w, top + h});
        }
        return box;
    }
    int StageOf(int game) {
        Ref<TAppObj> bonus = map->FindObject("BonusGame" + std::to_string(game));
        if (!bonus) return 0;
        // The stage whose spots' heights the bonus spot stands among.
        for (int stage = 1; stage <= 20; ++stage) {
            const float lowest = float(drawer->GetMapLevel(stage, 1)->y), highest = float(drawer->GetMapLevel(stage, 5)->y);
            const float band = (lowest - highest) / 4;
            if (bonus->Dim->y <= lowest + band / 2 && bonus->Dim->y >= highest - band / 2) return stage;
        }
        return 0;
    }
    // Whole on the screen below the bar and clear of every button.
    void ExpectInSight(const Box& b, const std::string& view) const {
        EXPECT_GE(b.x0, 0) << b << " in " << view;
        EXPECT_LE(b.x1, kScreenW) << b << " in " << view;
        EXPECT_LE(b.y1, kScreenH) << b << " in " << view;
        for (const Box& button : buttons) EXPECT_FALSE(b.Meets(button)) << b << " under " << button << " in " << view;
    }
    // Off the screen, wholly under the bar, or clear of every button.
    void ExpectNotHalfCovered(const Box& b, const std::string& view) const {
        const Box& bar = buttons.front();
        if (b.y1 <= bar.y1 || b.y0 >= kScreenH) return;
        for (const Box& button : buttons) EXPECT_FALSE(b.Meets(button)) << b << " under " << button << " in " << view;
    }

    Ref<TMapLevelDrawer> drawer;
    std::vector<Box> buttons;  // the bar first
    float spotSide = 0;
};

TEST_F(MapLayoutTest, EveryStageShowsItsSpotPanelsAndBonusSpotClearOfTheButtonsWhereverTheMapRests) {
    int stagesWithBonus = 0;
    for (int stage = 1; stage <= 20; ++stage) {
        int bonus = -1;
        for (int g = 0; g < kBonusGames; ++g)
            if (StageOf(g) == stage) bonus = g;
        stagesWithBonus += bonus >= 0;
        for (int level = 1; level <= 5; ++level) {
            const std::string view = "the rest for " + std::to_string(stage) + "-" + std::to_string(level);
            const float mapY = RestFor(drawer->GetMapLevel(stage, level));
            ExpectInSight(SpotAt(drawer->GetMapLevel(stage, level), mapY), view);
            for (int k = 1; k <= 5; ++k) {
                Ref<TMapLevel> spot = drawer->GetMapLevel(stage, k);
                ASSERT_GT(spot->PanelSide, 0) << spot->id;
                ExpectInSight(PanelAt(spot, mapY), view);
            }
            if (bonus >= 0) ExpectInSight(BonusAt(bonus, mapY), view);
        }
    }
    EXPECT_EQ(stagesWithBonus, kBonusGames) << "each bonus spot stands among the spots of a stage of its own";
}

TEST_F(MapLayoutTest, AtTheMapsEndsNothingOnShowLiesHalfUnderAButton) {
    for (float mapY : {0.0f, -(TMapScroller::MapHeight - kScreenH)}) {
        const std::string view = "the map at " + std::to_string(int(mapY));
        for (auto& spot : drawer->MapLevels) ExpectNotHalfCovered(PanelAt(spot, mapY), view);
        for (int g = 0; g < kBonusGames; ++g) ExpectNotHalfCovered(BonusAt(g, mapY), view);
    }
}

// Panels and bonus spots lie on no other and on no level spot (the spots along the road keep apart
// by their own rule).
TEST_F(MapLayoutTest, NoPanelOrBonusSpotLiesOnAnotherOrOnALevelSpot) {
    std::vector<Box> things, spots;
    for (auto& spot : drawer->MapLevels) {
        things.push_back(PanelAt(spot, 0));
        spots.push_back(SpotAt(spot, 0));
    }
    for (int g = 0; g < kBonusGames; ++g) things.push_back(BonusAt(g, 0));
    for (size_t i = 0; i < things.size(); ++i) {
        for (size_t j = i + 1; j < things.size(); ++j)
            EXPECT_FALSE(things[i].Meets(things[j])) << things[i] << " and " << things[j];
        for (const Box& s : spots) EXPECT_FALSE(things[i].Meets(s)) << things[i] << " and " << s;
    }
}

}  // namespace
