// The player's figure: which character it shows, where it stands, and its walk from the spot
// before the current one.
#include "tests/game/diary_map/map_fixture.h"

using namespace eg;

namespace {

using maptest::MapTest;

class TravelerTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        drawer = New<TMapLevelDrawer>();
        // Spot n at (10 n, 1000 - 10 n).
        for (int id = 1; id <= 100; ++id) {
            auto s = New<TMapLevel>();
            s->id = id;
            s->x = 10 * id;
            s->y = 1000 - 10 * id;
            s->Setup();
            drawer->MapLevels.AddLast(s);
        }
        traveler = New<TMapTraveler>();
        traveler->LevelDrawerObj = drawer;
        for (int i = 0; i < 12; ++i) {
            auto pic = New<TUIImage>();
            pic->Name = "Pic-" + std::to_string(i);
            traveler->AddChild(pic);
        }
        traveler->OnSetup();
    }
    void PrepareAt(int stage, int level) {
        profile->Stage = stage;
        profile->Level = level;
        traveler->OnPrepare();
    }
    Ref<TMapLevelDrawer> drawer;
    Ref<TMapTraveler> traveler;
};

TEST_F(TravelerTest, OnlyTheChosenCharacterIsShown) {
    profile->CurrChar = 7;
    PrepareAt(1, 1);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(traveler->Pics[i]->isEnabled, i == 7 ? 1 : 0) << i;
    EXPECT_EQ(traveler->PicsImg[7], traveler->Pics[7]);
}

TEST_F(TravelerTest, TheFirstShowingStandsOnTheCurrentSpot) {
    PrepareAt(3, 2);  // id 12
    EXPECT_FLOAT_EQ(traveler->Per, 1);
    EXPECT_FLOAT_EQ(traveler->Dim->x, 120);
    EXPECT_FLOAT_EQ(traveler->Dim->y, 880);
}

TEST_F(TravelerTest, ItWalksFromTheSpotBeforeInAHundredEasedSteps) {
    struct Case {
        int fromStage, fromLevel, toStage, toLevel;
    };
    // Within a stage, and from a stage's last level to the next stage's first.
    for (const Case& c : {Case{1, 3, 1, 4}, Case{7, 5, 8, 1}}) {
        PrepareAt(c.fromStage, c.fromLevel);
        const int from = (c.fromStage - 1) * 5 + c.fromLevel, to = from + 1;
        PrepareAt(c.toStage, c.toLevel);
        EXPECT_FLOAT_EQ(traveler->Per, 0);
        EXPECT_FLOAT_EQ(traveler->Dim->x, 10.0f * from);
        EXPECT_FLOAT_EQ(traveler->Dim->y, 1000.0f - 10 * from);
        int frames = 0;
        while (traveler->Per != 1 && frames < 500) {
            traveler->OnUpdate();
            ++frames;
            if (frames == 50) {
                EXPECT_NEAR(traveler->Dim->x, 10.0f * from + 5, 0.01f);
            }
            if (frames == 10) {
                EXPECT_NEAR(traveler->Per, 0.1f, 1e-5);
            }
        }
        EXPECT_NEAR(frames, 100, 1);
        EXPECT_FLOAT_EQ(traveler->Dim->x, 10.0f * to);
        EXPECT_FLOAT_EQ(traveler->Dim->y, 1000.0f - 10 * to);
    }
}

TEST_F(TravelerTest, NoWalkWithoutAStepOfOne) {
    PrepareAt(2, 2);  // id 7
    // Shown again with the same level (back from the diary or the menu): standing.
    PrepareAt(2, 2);
    EXPECT_FLOAT_EQ(traveler->Per, 1);
    EXPECT_FLOAT_EQ(traveler->Dim->x, 70);
    // A replayed earlier level makes the one after it current: placed there, no walk.
    PrepareAt(1, 3);
    EXPECT_FLOAT_EQ(traveler->Per, 1);
    EXPECT_FLOAT_EQ(traveler->Dim->x, 30);
    // Two levels on: placed, no walk.
    PrepareAt(1, 5);
    EXPECT_FLOAT_EQ(traveler->Per, 1);
    EXPECT_FLOAT_EQ(traveler->Dim->x, 50);
}

TEST_F(TravelerTest, LevelZeroCountsAsLevelOne) {
    PrepareAt(5, 0);
    EXPECT_EQ(profile->Level, 1);
    EXPECT_FLOAT_EQ(traveler->Dim->x, 210);
}

TEST_F(TravelerTest, WithoutASpotItStaysWhereItStood) {
    PrepareAt(2, 1);
    drawer->MapLevels.Clear();
    PrepareAt(2, 2);
    EXPECT_FLOAT_EQ(traveler->Per, 1);
    EXPECT_FLOAT_EQ(traveler->Dim->x, 60);
    traveler->OnUpdate();
    EXPECT_FLOAT_EQ(traveler->Dim->x, 60);
}

}  // namespace
