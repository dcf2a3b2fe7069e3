// Coin captions: their wait, rise, fade and removal on the driven clock, and the coin frame.
#include <filesystem>
#include <fstream>

#include "core/state_records.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/folders.h"
#include "platform/gfx/gfx.h"
#include "tests/game/play/board_effects_fixture.h"
#include "engine/base/base_state.h"

namespace {

using playtest::BoardEffectsTest;

// Drives coin captions on a hand-moved clock: a test adds coins to the displayer or starts one
// directly, advances the clock, then calls OnDraw or Update and reads position, alpha, frame or
// scale. Nothing moves by itself, so every expected value follows from the milliseconds advanced
// and the passes made. The base set-up has to run before a coin is started, because it supplies
// the clock, the seeded generator and the logic that holds the tile sizes.
class Captions : public BoardEffectsTest {
public:
    eg::Ref<eg::TCaptionsDisplayer> displayer = eg::New<eg::TCaptionsDisplayer>();

    void SetUp() override {
        BoardEffectsTest::SetUp();
        // A delta of 1 means one frame at 60 per second, the basis of the two pixels a pass
        // expected below.
        eg::baseState.delta = 1.0f;
        PlayGrid(3, 3);  // the coin's size follows the level's tiles
    }
    // The newest coin, so the list must not be empty. The returned reference lets a test read the
    // coin after the displayer has dropped it.
    eg::Ref<eg::TCashCaption> Last() { return eg::Cast<eg::TCashCaption>(displayer->Captions.back()); }
    // One drawing pass per frame of 1/60 s (the clock moves in whole milliseconds).
    void DrawFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Steps of 17, 17 and 16 ms make 50 ms for three frames, so rounding never builds up.
            Advance(i % 3 == 2 ? 16 : 17);
            displayer->OnDraw();
        }
    }
};

TEST_F(Captions, ACoinWaitsForItsDelayThenRisesAndEndsWithinItsLife) {
    displayer->AddCashCaption(300, 200, 250);
    auto coin = Last();
    EXPECT_EQ(coin->StartTime, Now() + 250);
    EXPECT_EQ(coin->LifeTime, Now() + 650);
    // One millisecond short of the start: the pass must neither move the coin nor remove it.
    Advance(249);
    displayer->OnDraw();
    EXPECT_EQ(coin->y, 200.0f) << "waiting";
    EXPECT_EQ(displayer->Captions.size(), 1u);
    Advance(1);
    int passesShown = 0;
    // The cap of 100 ends the loop if the coin is never removed; only passes the coin survives are
    // counted.
    while (!displayer->Captions.empty() && passesShown < 100) {
        displayer->OnDraw();
        if (!displayer->Captions.empty()) ++passesShown;
        Advance(passesShown % 3 == 2 ? 16 : 17);
    }
    // About 24 frames at 60 frames per second, 2 pixels a frame.
    EXPECT_NEAR(passesShown, 24, 1);
    EXPECT_NEAR(200.0f - coin->y, 48.0f, 2.0f);
    EXPECT_EQ(coin->x, 300.0f);
}

TEST_F(Captions, TheCoinFadesInOverThirtyPercentAndOutOverTheLastQuarter) {
    // Milliseconds after the start, alpha.
    const std::pair<int, float> cases[] = {{0, 0.0f},   {60, 0.5f},  {120, 1.0f}, {200, 1.0f},
                                           {300, 1.0f}, {350, 0.5f}, {400, 0.0f}};
    for (auto& [ms, alpha] : cases) {
        eg::TCashCaption coin;
        coin.Start(0);
        Advance(ms);
        // Zero even at 400 ms: a coin exactly at its end is still alive, and removal needs a later
        // moment.
        EXPECT_EQ(coin.Update(), 0) << ms;
        EXPECT_NEAR(coin.Alpha, alpha, 1e-4f) << ms;
    }
}

TEST_F(Captions, TheFrameTurnsOnceDownFromItsRandomStartAndStaysInTheStrip) {
    struct Case {
        int startFrame, ms, frame;
    };
    // The frame is start + 20 - ms / 20, less 20 when that exceeds 20. Start 19 at 100 ms gives
    // 34, hence 14; start 5 at 300 ms gives 10 with no wrap.
    const Case cases[] = {{0, 0, 20},  {0, 200, 10}, {0, 400, 0},  {20, 0, 20},
                          {20, 200, 10}, {5, 300, 10}, {19, 100, 14}, {1, 380, 2}};
    for (const auto& k : cases) {
        eg::TCashCaption coin;
        coin.Start(0);
        coin.StartFrame = k.startFrame;
        Advance(k.ms);
        coin.Update();
        EXPECT_EQ(coin.Frame, k.frame) << k.startFrame << " at " << k.ms;
    }
    // Every start against the whole life in 5 ms steps, since a frame outside 0 to 20 would index
    // past the 21 pictures.
    for (int start = 0; start <= 20; ++start) {
        eg::TCashCaption coin;
        coin.Start(0);
        coin.StartFrame = start;
        for (int ms = 0; ms <= 400; ms += 5) {
            coin.Update();
            ASSERT_GE(coin.Frame, 0);
            ASSERT_LE(coin.Frame, 20);
            Advance(5);
        }
    }
}

TEST_F(Captions, StartFramesAreDrawnOverTheWholeTurn) {
    std::vector<int> seen(21, 0);
    // With 21 possible values, 500 draws practically never miss one, and the fixture's fixed seed
    // makes the result repeatable.
    for (int i = 0; i < 500; ++i) {
        eg::TCashCaption coin;
        coin.Start(0);
        ASSERT_GE(coin.StartFrame, 0);
        ASSERT_LE(coin.StartFrame, 20);
        seen[size_t(coin.StartFrame)] = 1;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 21);
}

TEST_F(Captions, ACoinPastItsLifeIsRemovedInTheNextPassEvenIfNeverDrawn) {
    displayer->AddCashCaption(10, 20, 0);
    displayer->AddCashCaption(10, 20, 600);
    auto missed = eg::Cast<eg::TCashCaption>(displayer->Captions.front());
    // One millisecond past the 400 ms life of the undelayed coin, while the other still has 199 ms
    // to wait.
    Advance(401);
    displayer->OnDraw();
    ASSERT_EQ(displayer->Captions.size(), 1u);
    EXPECT_EQ(displayer->Captions.front()->StartTime, Now() - 401 + 600) << "the waiting one stays";
    EXPECT_EQ(missed->y, 20.0f) << "never drawn, never moved";
}

TEST_F(Captions, ALineOfFiveTilesGivesFiveCoinsThatAreAllGoneWithin650Ms) {
    // The longest delay, 250 ms, plus the 400 ms life gives the 650 ms limit.
    for (int i = 0; i < 5; ++i) displayer->AddCashCaption(100 + 30 * i, 100, eg::Rand(0, 250));
    EXPECT_EQ(displayer->Captions.size(), 5u);
    DrawFrames(40);  // 667 ms: every coin has ended by 650 ms and is removed in the pass after
    EXPECT_EQ(displayer->Captions.size(), 0u);
}

TEST_F(Captions, TheCoinShrinksWithSmallTilesAndNeverGrows) {
    // The scale is the tile width over 40, capped at 1: 30 gives 0.75 and 64 stays at 1.
    const std::pair<int, float> cases[] = {{20, 0.5f}, {30, 0.75f}, {39, 0.975f}, {40, 1.0f}, {64, 1.0f}};
    for (auto& [width, scale] : cases) {
        // Fills every size slot, so the width holds whichever slot the level uses; it must precede
        // Start, which sets the scale.
        logic->TileSize.assign(eg::MaxMosaicsTileSizes, width);
        eg::TCashCaption coin;
        coin.Start(0);
        EXPECT_FLOAT_EQ(coin.Scale, scale) << width;
    }
}

TEST_F(Captions, SetupCutsTheCoinStripOfTheResourceFolderIntoCentredFrames) {
    // A strip of 21 frames of 24 x 20 pixels with its atlas description.
    std::filesystem::create_directories(dir.Str() + "/MainGame");
    auto strip = eg::CreatePixmap(24 * 21, 20);
    ASSERT_TRUE(eg::SavePixmapPNG(*strip, dir.Str() + "/MainGame/Coin.png"));
    std::ofstream xml(dir.Str() + "/MainGame/Coin.xml");
    xml << "<?xml version=\"1.0\"?>\n<atlas>\n";
    for (int i = 0; i < 21; ++i)
        xml << "  <part name=\"Coin" << i << "\" x=\"" << 24 * i << "\" y=\"0\" width=\"24\" height=\"20\"/>\n";
    xml << "</atlas>\n";
    // Closing flushes the description to disk before Setup reads it.
    xml.close();
    const std::string keptBDir = eg::baseState.BDir;
    eg::baseState.BDir = dir.Str() + "/";
    eg::TCashCaption::Setup();
    // The base folder is global, so it is put back before the first assertion that could leave the
    // test early.
    eg::baseState.BDir = keptBDir;
    ASSERT_EQ(eg::playState.TCashCaption.CoinImage.size(), 21u);
    for (auto& frame : eg::playState.TCashCaption.CoinImage) {
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetHandleX(), 12);
        EXPECT_EQ(frame->GetHandleY(), 10);
    }
    EXPECT_EQ(eg::playState.TCashCaption.CoinImage[20]->x, 24 * 20);
    eg::imagesTextState.Reset();
}

}  // namespace
