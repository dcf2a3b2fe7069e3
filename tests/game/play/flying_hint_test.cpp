// The flying hint on a driven clock: its path, its landing through the hand, the play screen's
// hint state, the clear, and the sparks it lays into the screen's emitter.
#include "game/play/flying_hint.h"

#include <fstream>

#include "engine/particles/particle_system_emitter.h"
#include "engine/particles/sys_particle.h"
#include "engine/ui/uilabel.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "tests/game/frame/profile_fixture.h"
#include "tests/support/recording_puzzle_host.h"
#include "engine/base/base_state.h"

namespace {

using eg::Ref;

class FlyingHintTest : public profiletest::ProfileTest {
protected:
    egtest::TempDir dir{"hint"};
    Ref<eg::TMosaicsLogic> logic;
    Ref<eg::TMosaicsLevel> level;
    Ref<eg::TMainGame> game;
    egtest::RecordingPuzzleHost host;

    void SetUp() override {
        ProfileTest::SetUp();
        eg::RegisterPuzzleClasses();
        eg::RegisterFlyingHintClasses();
        eg::baseState.delta = 1.0f;
        eg::SeedRnd(7);
        logic = eg::CreateMosaicsLogic();
        for (int i = 0; i < 2; ++i) logic->RGBS.push_back(eg::CreateRGB(255, 138 + 60 * i, 61, 1, 1, i));
        logic->TileSetsCounter = 1;  // 30-pixel faces without pictures
        logic->isLoaded = 1;
        logic->TileSize.assign(eg::MaxMosaicsTileSizes, 30);
        const std::string path = dir.Str("level.ml");
        std::ofstream(path) << profiletest::LevelText(5, 5);
        level = eg::LoadMosaicsLevel(path);
        ASSERT_TRUE(level);
        logic->SetLevel(level);

        game = eg::New<eg::TMainGame>();
        eg::playState.MainGame = game;
        game->HintsLabel = eg::New<eg::TUILabel>();
        game->HintsLabel->x = 1700;
        game->HintsLabel->y = 300;
        game->HintDisplayer = eg::New<eg::THintDisplayer>();
        game->HintDisplayer->Disable();
        UsePool(500);
        game->State = eg::TMainGame::STATE_GAME;
        // The application clock's first reading only takes its stamp: take it here, so the first
        // frame of every test is 17 ms of running clock, whichever test runs first.
        Wait(0);
    }
    void TearDown() override {
        ProfileTest::TearDown();
    }
    void UsePool(int size) {
        game->Particles = eg::CreateParticleSystemEmitter(size, nullptr);
        game->Particles->Images.push_back(eg::New<eg::TAppImage>());
    }
    // A tile of layer 0 that holds that layer's colour.
    Ref<eg::TMosaicsTile> Tile(int r, int c) {
        Ref<eg::TMosaicsTile> t = level->TileAt(0, r, c);
        EXPECT_TRUE(t && t->isColor()) << r << "," << c;
        return t;
    }
    // One drawn frame: the displayer moves its hints only while it is enabled.
    void Frame() {
        Wait(17);
        if (game->HintDisplayer->isEnabled) game->HintDisplayer->OnDraw();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int Sparks() { return game->Particles->GetCounter(); }
};

// Which side of the straight line from the hint's start to its end a point lies on.
float Side(const eg::TFlyingHint& h, float px, float py) {
    return (h.x2 - h.x1) * (py - h.y1) - (h.y2 - h.y1) * (px - h.x1);
}

TEST_F(FlyingHintTest, TheTwoHintsOfOneUseBendToOppositeSidesInAnSShape) {
    Ref<eg::TMosaicsTile> tile = Tile(4, 4);
    Ref<eg::TFlyingHint> a = eg::CreateFlyingHint(tile, 90);
    Ref<eg::TFlyingHint> b = eg::CreateFlyingHint(tile, -90);
    ASSERT_TRUE(a && b);
    for (auto* h : {a.get(), b.get()}) {
        EXPECT_FLOAT_EQ(h->x1, 1700);
        EXPECT_FLOAT_EQ(h->y1, 300);
        EXPECT_FLOAT_EQ(h->x2, tile->x + 15);
        EXPECT_FLOAT_EQ(h->y2, tile->y + 15);
        // The first bend swings out to one side, the second to the other.
        EXPECT_LT(Side(*h, h->mx1, h->my1) * Side(*h, h->mx2, h->my2), 0);
    }
    EXPECT_LT(Side(*a, a->mx1, a->my1) * Side(*b, b->mx1, b->my1), 0);
    // A quarter of the way the two streaks fly on opposite sides of the line.
    Frames(25);
    EXPECT_LT(Side(*a, a->x, a->y) * Side(*b, b->x, b->y), 0);
}

TEST_F(FlyingHintTest, LandingUncoversTheTileByTheHandAndHandsBackPlayAfterTheLast) {
    // The tutorial's gate decides as it does for the player's own hand.
    for (int gate : {1, 0}) {
        SCOPED_TRACE(gate);
        host.GateShow = gate;
        const int score = level->Score;
        Ref<eg::TMosaicsTile> near = Tile(0, 1), far = Tile(4, 4);
        near->isUncovered = far->isUncovered = 0;
        eg::CreateFlyingHint(far, 90);
        EXPECT_EQ(game->State, eg::TMainGame::STATE_HINT);
        EXPECT_TRUE(game->HintDisplayer->isEnabled);
        Frames(10);
        eg::CreateFlyingHint(near, -90);
        // The far tile lands after about 100 frames; the near one, made 10 frames later, flies
        // at the same pace whatever its length and lands 10 frames after it.
        int frames = 10;
        while (game->HintDisplayer->FlyingHints.size() == 2 && frames < 200) Frame(), ++frames;
        EXPECT_GE(frames, 100);
        EXPECT_LE(frames, 102);
        EXPECT_EQ(far->isUncovered, gate);
        EXPECT_FALSE(near->isUncovered);
        EXPECT_EQ(game->State, eg::TMainGame::STATE_HINT);
        Frames(9);
        EXPECT_FALSE(near->isUncovered);
        EXPECT_EQ(game->State, eg::TMainGame::STATE_HINT);
        Frame();
        EXPECT_EQ(near->isUncovered, gate);
        EXPECT_EQ(level->Score, score + 2 * gate);  // each landed tile earns its coin
        EXPECT_EQ(game->State, eg::TMainGame::STATE_GAME);
        EXPECT_FALSE(game->HintDisplayer->isEnabled);
        EXPECT_TRUE(game->HintDisplayer->FlyingHints.empty());
    }
}

TEST_F(FlyingHintTest, ALandingOnAnUncoveredTileStillBurstsAndChangesNothing) {
    Ref<eg::TMosaicsTile> tile = Tile(0, 1);
    eg::CreateFlyingHint(tile, 90);
    Frames(50);
    ASSERT_EQ(tile->ClearProperlyNice(), 1);
    const int score = level->Score;
    Ref<eg::TFlyingHint> hint = game->HintDisplayer->FlyingHints.front();
    while (hint->per < 1.0f) Frame();
    const int before = Sparks();
    Frame();
    EXPECT_EQ(Sparks(), before + eg::THintDisplayer::kBurstSparks);
    EXPECT_EQ(level->Score, score);
    EXPECT_EQ(game->State, eg::TMainGame::STATE_GAME);
}

TEST_F(FlyingHintTest, ClearingDropsEveryHintAndSparkSoNoTileOfTheNextBoardIsUncovered) {
    Ref<eg::TMosaicsTile> a = Tile(0, 1), b = Tile(4, 4);
    eg::CreateFlyingHint(a, 90);
    eg::CreateFlyingHint(b, -90);
    Frames(30);
    ASSERT_GT(Sparks(), 0);

    // A new showing: the screen clears, its preparation switches the displayer off.
    game->HintDisplayer->ClearHints();
    game->HintDisplayer->OnPrepare();
    game->State = eg::TMainGame::STATE_BEGIN;
    EXPECT_TRUE(game->HintDisplayer->FlyingHints.empty());
    EXPECT_EQ(Sparks(), 0);
    Frames(150);
    EXPECT_FALSE(a->isUncovered);
    EXPECT_FALSE(b->isUncovered);
    EXPECT_EQ(game->State, eg::TMainGame::STATE_BEGIN);

    // A new level on the same showing: the awake displayer finds nothing left and gives play back.
    eg::CreateFlyingHint(a, 90);
    Frames(30);
    game->HintDisplayer->ClearHints();
    Frames(150);
    EXPECT_FALSE(a->isUncovered);
    EXPECT_EQ(game->State, eg::TMainGame::STATE_GAME);
}

TEST_F(FlyingHintTest, TheTrailLaysSixteenLightSparksAtMostEverySixtyMsAndTheLandingBursts) {
    eg::CreateFlyingHint(Tile(4, 4), 90);
    Frame();
    EXPECT_EQ(Sparks(), 16);
    Frames(3);  // 51 ms later: none yet
    EXPECT_EQ(Sparks(), 16);
    Frame();  // 68 ms
    EXPECT_EQ(Sparks(), 32);
    EXPECT_EQ(game->Particles->Package->LightCount(), Sparks());

    // A slow frame moves the hint farther but lays one emission only.
    Wait(500);
    eg::baseState.delta = 30.0f;
    game->HintDisplayer->OnDraw();
    eg::baseState.delta = 1.0f;
    EXPECT_EQ(Sparks(), 48);

    Ref<eg::TFlyingHint> hint = game->HintDisplayer->FlyingHints.front();
    while (hint->per < 1.0f) Frame();
    const int trail = Sparks();
    Frame();
    EXPECT_EQ(Sparks(), trail + eg::THintDisplayer::kBurstSparks);
    // Every burst spark starts at the tile's centre in gold and is locked to the emitter.
    auto light = game->Particles->Package->ListOf(eg::TParticlePackage::kLightList);
    ASSERT_EQ(static_cast<int>(light.size()), Sparks());
    auto* burst = dynamic_cast<eg::TSysParticle*>(light.back());
    ASSERT_TRUE(burst);
    EXPECT_FLOAT_EQ(burst->x1, static_cast<int>(hint->x2));
    EXPECT_FLOAT_EQ(burst->y1, static_cast<int>(hint->y2));
    EXPECT_FLOAT_EQ(burst->g1, 230);
    EXPECT_FLOAT_EQ(burst->b1, 95);
    EXPECT_EQ(burst->isUsingBothPoints, 1);
    EXPECT_EQ(burst->isLocked, 1);
}

TEST_F(FlyingHintTest, AFullPoolMakesNoSparksAndTheHintStillLands) {
    UsePool(10);
    Ref<eg::TMosaicsTile> tile = Tile(4, 4);
    eg::CreateFlyingHint(tile, 90);
    Frame();
    EXPECT_EQ(Sparks(), 10);
    EXPECT_EQ(game->Particles->Package->FreeCount(), 0);
    Frames(110);
    EXPECT_EQ(Sparks(), 10);
    EXPECT_TRUE(tile->isUncovered);
    EXPECT_EQ(game->State, eg::TMainGame::STATE_GAME);
}

}  // namespace
