// The level spots: the positions file, the looks a profile gives them, their stars, the hover and
// the click that plays a level.
#include <cmath>
#include <fstream>
#include <tuple>
#include <utility>

#include "engine/assets/image_functions.h"
#include "engine/services/display.h"
#include "engine/services/mouse.h"
#include "platform/gfx/gfx.h"
#include "tests/game/diary_map/map_fixture.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

using maptest::MapTest;

class MapSpotsTest : public MapTest {
protected:
    Ref<TMapLevelDrawer> Drawer(const std::string& text) {
        const std::string path = Tmp("LevelsPositions.txt");
        std::ofstream(path) << text;
        auto d = New<TMapLevelDrawer>();
        d->LoadMapLevels(path);
        return d;
    }
    // The spots' looks and star as the map screen loads them.
    void LoadLooks() {
        const char* looks[2][3] = {{"Level-0", "Level-1", "Level-2"},
                                   {"Level-Stage-0", "Level-Stage-1", "Level-Stage-2"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                mapState.LevelImg[r][c] = LoadAppImage(std::string("DataFolder/Map/") + looks[r][c] + ".png");
                ASSERT_TRUE(mapState.LevelImg[r][c]) << looks[r][c];
                MidHandleAppImage(mapState.LevelImg[r][c]);
            }
        mapState.StarImg = LoadAppImage("DataFolder/Map/Star.png");
        ASSERT_TRUE(mapState.StarImg);
        MidHandleAppImage(mapState.StarImg);
    }
    void SetUp() override {
        MapTest::SetUp();
        // The view the spots are judged by: the design size.
        savedWorkbench = {servicesState.WorkbenchWidth, servicesState.WorkbenchHeight};
        servicesState.WorkbenchWidth = 1920;
        servicesState.WorkbenchHeight = 1080;
    }
    void TearDown() override {
        std::tie(servicesState.WorkbenchWidth, servicesState.WorkbenchHeight) = savedWorkbench;
        for (auto& row : mapState.LevelImg)
            for (auto& image : row) image.reset();
        mapState.StarImg.reset();
        MapTest::TearDown();
    }
    std::pair<int, int> savedWorkbench;
};

TEST_F(MapSpotsTest, ThePositionsFileIsReadInItsOwnWay) {
    auto d = Drawer(
        "Level = \"42 500 3000\"\n"
        "level = \"45 10 20\"\n"   // the name in any case
        "Spot = \"7 1 1\"\n"       // other entries are not spots
        "Block{\n\tLevel = \"8 1 1\"\n}\n"  // nor are entries inside blocks
        "LEVEL = \"3  700 900\"\n");  // two blanks: an empty number that reads as 0
    ASSERT_EQ(d->MapLevels.Count(), 3);
    struct Want {
        int id, x, y, stage, level, size;
    };
    const Want want[] = {{42, 500, 3000, 9, 2, 0}, {45, 10, 20, 9, 5, 1}, {3, 0, 700, 1, 3, 0}};
    int i = 0;
    for (auto& s : d->MapLevels) {
        EXPECT_EQ(s->id, want[i].id) << i;
        EXPECT_EQ(s->x, want[i].x) << i;
        EXPECT_EQ(s->y, want[i].y) << i;
        EXPECT_EQ(s->Stage, want[i].stage) << i;
        EXPECT_EQ(s->Level, want[i].level) << i;
        EXPECT_EQ(s->SizeIndex, want[i].size) << i;
        ++i;
    }
    EXPECT_EQ(d->GetMapLevel(9, 5)->id, 45);
    EXPECT_EQ(d->GetMapLevel(9, 4), nullptr);
}

TEST_F(MapSpotsTest, AMissingFileLeavesNoSpots) {
    auto d = New<TMapLevelDrawer>();
    d->LoadMapLevels(Tmp("no such file.txt"));
    EXPECT_TRUE(d->MapLevels.IsEmpty());
    EXPECT_EQ(d->GetMapLevel(1, 1), nullptr);
}

TEST_F(MapSpotsTest, TheShippedFileHoldsEveryLevelOnceWithinTheMap) {
    auto d = New<TMapLevelDrawer>();
    d->LoadMapLevels("DataFolder/map/LevelsPositions.txt");
    ASSERT_EQ(d->MapLevels.Count(), 100);
    for (int stage = 1; stage <= 20; ++stage)
        for (int level = 1; level <= 5; ++level) {
            auto s = d->GetMapLevel(stage, level);
            ASSERT_TRUE(s) << stage << "-" << level;
            EXPECT_EQ(s->id, (stage - 1) * 5 + level);
            EXPECT_TRUE(s->x >= 64 && s->x <= 1920 - 64) << s->id;
            EXPECT_TRUE(s->y >= 64 && s->y <= 12994 - 64) << s->id;
        }
    // Stage 1 at the bottom, climbing to stage 20 at the top, no two spots on top of each other.
    auto first = d->GetMapLevel(1, 1), last = d->GetMapLevel(20, 5);
    EXPECT_GT(first->y, last->y);
    for (auto& a : d->MapLevels)
        for (auto& b : d->MapLevels)
            if (a != b) {
                EXPECT_GT(std::hypot(a->x - b->x, a->y - b->y), 120.0) << a->id << " " << b->id;
            }
}

// A spot that records its stars instead of drawing them.
class StarSpot : public TMapLevel {
public:
    std::vector<std::pair<int, int>> stars;  // earned, angle
    int DrawStar(int earned, float angle) override {
        stars.push_back({earned, int(angle)});
        return 0;
    }
};

TEST_F(MapSpotsTest, SpotLooksFollowTheProfile) {
    struct Case {
        const char* what;
        int unlocked, played, stars;  // the level record (-1 played: no record)
        int current;
        int wantUnlocked, wantCurrent, wantStars;
        std::vector<int> lit;  // the stars at -135, -45, -90 degrees
    };
    const Case cases[] = {
        {"locked", 0, -1, 0, 0, 0, 0, -1, {}},
        {"open", 1, 0, 0, 0, 1, 0, -1, {}},
        {"current without a record", 0, -1, 0, 1, 1, 1, -1, {}},
        {"played with no star", 1, 1, 0, 0, 1, 0, 0, {0, 0, 0}},
        {"one star", 1, 1, 1, 0, 1, 0, 1, {0, 0, 1}},
        {"two stars", 1, 2, 2, 0, 1, 0, 2, {1, 1, 0}},
        {"three stars", 1, 1, 3, 0, 1, 0, 3, {1, 1, 1}},
        {"played but locked", 0, 1, 3, 0, 0, 0, 3, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        profile->Levels.Clear();
        profile->Stage = c.current ? 4 : 1;
        profile->Level = c.current ? 2 : 1;
        if (c.played >= 0 || c.unlocked) {
            auto rec = profile->GetLevelData(2, 4, 1);
            rec->unlocked = c.unlocked;
            rec->Played = std::max(0, c.played);
            rec->Stars = c.stars;
        }
        StarSpot s;
        s.id = 17;  // stage 4, level 2
        s.Setup();
        s.Prepare();
        EXPECT_EQ(s.isUnlocked, c.wantUnlocked) << c.what;
        EXPECT_EQ(s.isCurrent, c.wantCurrent) << c.what;
        EXPECT_EQ(s.Stars, c.wantStars) << c.what;
        s.DrawStars();
        std::vector<int> lit;
        for (auto& [earned, angle] : s.stars) lit.push_back(earned);
        EXPECT_EQ(lit, c.lit) << c.what;
        if (!s.stars.empty()) {
            EXPECT_EQ(s.stars[0].second, -135);
            EXPECT_EQ(s.stars[1].second, -45);
            EXPECT_EQ(s.stars[2].second, -90);
        }
    }
}

// A spot that records what the drawer draws of it.
class CountedSpot : public TMapLevel {
public:
    int draws = 0, starDraws = 0;
    int Draw() override { return ++draws; }
    int DrawStars() override { return ++starDraws; }
};

// The drawer leaves out the spots the view does not show (stars and all), but for the current
// spot, whose blink steps as it is drawn.
TEST_F(MapSpotsTest, TheDrawerDrawsTheSpotsTheViewShowsAndTheCurrentOne) {
    struct Case {
        const char* what;
        int x, y, current, stars;
        int draws, starDraws;
    };
    const Case cases[] = {
        {"in the view", 960, 540, 0, 2, 1, 1},
        {"at the bottom edge", 960, 1080 + 30, 0, -1, 1, 1},
        {"at the left edge", -30, 540, 0, 3, 1, 1},
        {"its stars over the bottom edge", 960, 1080 + 70, 0, 3, 1, 1},
        {"far above", 960, -3000, 0, 3, 0, 0},
        {"far below", 960, 5000, 0, 3, 0, 0},
        {"beside the view", 3000, 540, 0, 3, 0, 0},
        {"current, far below", 960, 5000, 1, 3, 1, 0},
    };
    LoadLooks();
    ASSERT_FALSE(HasFatalFailure());
    auto d = New<TMapLevelDrawer>();
    std::vector<Ref<CountedSpot>> spots;
    for (const Case& c : cases) {
        auto s = New<CountedSpot>();
        s->x = c.x;
        s->y = c.y;
        s->isCurrent = c.current;
        s->Stars = c.stars;
        d->MapLevels.AddLast(s);
        spots.push_back(s);
    }
    d->OnDraw();
    for (size_t i = 0; i < spots.size(); ++i) {
        EXPECT_EQ(spots[i]->draws, cases[i].draws) << cases[i].what;
        EXPECT_EQ(spots[i]->starDraws, cases[i].starDraws) << cases[i].what;
    }
}

// What the drawer leaves out would have drawn nothing: a spot with all it may draw (the look of
// either size, the hover's light, three stars) just beyond where the view shows it, on each side,
// changes no pixel of the frame; a little further in, it does.
TEST_F(MapSpotsTest, ASpotLeftOutOfTheViewWouldHaveDrawnNothingThere) {
    ASSERT_TRUE(Graphics(960, 540)) << "no headless GL window";
    SetVirtualResolution(1920, 1080);
    SetViewport(0, 0, 1920, 1080);
    LoadLooks();
    ASSERT_FALSE(HasFatalFailure());
    const float viewW = float(GetGraphicsWidth()), viewH = float(GetGraphicsHeight());
    auto frame = [](TMapLevel* spot) {
        Cls();
        if (spot) {
            spot->Draw();
            spot->DrawStars();
        }
        return GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    };
    const Ref<Pixmap> empty = frame(nullptr);
    auto changed = [&](TMapLevel& spot) {
        const Ref<Pixmap> f = frame(&spot);
        int n = 0;
        for (size_t p = 0; p < f->pixels.size(); ++p) n += f->pixels[p] != empty->pixels[p];
        return n;
    };
    struct Side {
        const char* what;
        int dx, dy;  // outward
    };
    const Side sides[] = {{"left", -1, 0}, {"right", 1, 0}, {"top", 0, -1}, {"bottom", 0, 1}};
    for (int size = 0; size < 2; ++size)
        for (const Side& side : sides) {
            TMapLevel spot;
            spot.SizeIndex = size;
            spot.isUnlocked = 1;
            spot.OverA = 1;
            spot.Stars = 3;
            spot.DrawX = int(viewW / 2);
            spot.DrawY = int(viewH / 2);
            while (spot.ShowsIn(viewW, viewH)) {
                spot.DrawX += side.dx;
                spot.DrawY += side.dy;
            }
            EXPECT_EQ(changed(spot), 0) << side.what << " side, size " << size << ": drawn at " << spot.DrawX << ", "
                                        << spot.DrawY;
            spot.DrawX -= 100 * side.dx;
            spot.DrawY -= 100 * side.dy;
            EXPECT_GT(changed(spot), 0) << side.what << " side, size " << size << ": drawn at " << spot.DrawX << ", "
                                        << spot.DrawY;
        }
    Graphics(480, 270, 0, 60);
    SetVirtualResolution(1920, 1080);
}

TEST_F(MapSpotsTest, TheCurrentSpotBlinksAndTheHoverFades) {
    TMapLevel s;
    s.id = 1;
    s.Setup();
    s.isCurrent = 1;
    s.isUnlocked = 1;
    int turns = 0;
    float last = s.dCurrA;
    for (int i = 0; i < 200; ++i) {
        s.DrawCurrent();
        EXPECT_GE(s.currA, 0);
        EXPECT_LE(s.currA, 1);
        if (s.dCurrA != last) ++turns;
        last = s.dCurrA;
    }
    // 40 frames each way: in and out some five times in 200 frames.
    EXPECT_GE(turns, 4);
    EXPECT_LE(turns, 6);
}

TEST_F(MapSpotsTest, OnlyUnlockedSpotsTakeThePointerAndTheLaterSpotWins) {
    mapState.LevelImg[0][0] = LoadAppImage("DataFolder/Map/Level-0.png");
    ASSERT_EQ(AppImageWidth(mapState.LevelImg[0][0]), 96);
    auto d = Drawer("Level = \"1 500 500\"\nLevel = \"2 540 500\"\nLevel = \"3 900 500\"\n");
    profile->FLOW_UnlockLevel(1, 1);
    profile->FLOW_UnlockLevel(1, 2);
    profile->Stage = 1;
    profile->Level = 1;
    d->OnPrepare();
    for (auto& s : d->MapLevels) s->Calculate(0, 0);
    servicesState.Mouse.x = 520;
    servicesState.Mouse.y = 500;
    d->OnUpdate();
    ASSERT_TRUE(d->Hover);
    EXPECT_EQ(d->Hover->id, 2);  // both lie under the pointer; the later one in the file takes it
    servicesState.Mouse.x = 900;
    d->OnUpdate();
    EXPECT_EQ(d->Hover, nullptr);  // spot 3 is locked
    // The hit area's edges belong to it.
    servicesState.Mouse.x = 500 - 48;
    d->OnUpdate();
    ASSERT_TRUE(d->Hover);
    EXPECT_EQ(d->Hover->id, 1);
    servicesState.Mouse.x = 500 - 49;
    d->OnUpdate();
    EXPECT_EQ(d->Hover, nullptr);
}

}  // namespace
