// The battleships screen as a player sees it, at 1920 x 1080 and 960 x 540: the placement pop-up,
// a game under way and the end of a won game. With EG_CONTENT_SHOTS set the frames are saved there.
#include <cstdlib>

#include "platform/os/system.h"
#include "tests/game/minigames/battleships_fixture.h"

namespace {

class BattleShipsLookTest : public bstest::BattleShipsTest, public ::testing::WithParamInterface<int> {
protected:
    // The game is played in the small test window; only the frames looked at are drawn large.
    eg::Ref<eg::Pixmap> Shot(const std::string& name) {
        const int w = GetParam(), h = w * 9 / 16;
        EXPECT_TRUE(eg::Graphics(w, h)) << "no headless GL window";
        eg::SetVirtualResolution(1920, 1080);
        eg::SetViewport(0, 0, 1920, 1080);
        eg::SetClsColor(0, 0, 0);
        eg::Cls();
        screen->DrawScreen();
        if (auto top = TopPopUp()) top->DrawScreen();
        auto pm = eg::GrabPixmap(0, 0, w, h);
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (folder && *folder) eg::SavePixmapPNG(*pm, std::string(folder) + "/" + name + "-" + std::to_string(w) + ".png");
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
        return pm;
    }
    // The colour at a point of the design screen.
    uint32_t At(const eg::Pixmap& pm, int x, int y) const {
        return pm.ReadPixel(x * GetParam() / 1920, y * GetParam() / 1920);
    }
    static int Red(uint32_t p) { return int((p >> 16) & 255); }
    static int Green(uint32_t p) { return int((p >> 8) & 255); }
};

TEST_P(BattleShipsLookTest, PlacementPlayAndTheEndLookFinished) {
    eg::SeedRnd(21);
    Enter();
    auto editor = eg::miniGamesState.PutShipsWindow->ShipsEditor;
    auto placed = Shot("battleships-placement");
    auto ship = editor->Ships->First();
    // Beside the middle of a cell, on the glass rather than its ring.
    const uint32_t part = At(*placed, ship->xx + 16, ship->yy + 44);
    EXPECT_GT(Green(part), Red(part) + 60) << "the player's ships are green glass " << std::hex << part;

    ConfirmPlacement();
    auto hits = Targets(true), water = Targets(false);
    std::vector<std::pair<int, int>> mixed;
    for (size_t i = 0; i < 8; ++i) {
        mixed.push_back(hits[i]);
        mixed.push_back(water[i * 7]);
    }
    PlayOut(mixed, 700);
    // A ball in flight: the next shot, caught in the air.
    while (game->State != 1 || game->Moves == 0 || screen->isAnyCannonBall()) Steps(1);
    Steps(20);  // the turn banners have swapped
    ClickCell(hits[9].first, hits[9].second);
    Steps(4);
    auto playing = Shot("battleships-play");
    const auto own = game->Ships[1]->First();
    const uint32_t mine = At(*playing, game->Fields[1]->At(own->sr, own->sc)->x + 16,
                             game->Fields[1]->At(own->sr, own->sc)->y + 44);
    EXPECT_TRUE(Green(mine) > Red(mine) + 40 || Red(mine) > 200) << "own ships show, green or struck " << std::hex << mine;
    for (auto& row : game->Fields[0]->Fields)
        for (auto& cell : row)
            if (cell->Ship && !cell->isHit) {
                const uint32_t hidden = At(*playing, cell->x + 16, cell->y + 44);
                EXPECT_LT(Red(hidden), 120) << "the computer's ships stay hidden " << std::hex << hidden;
                break;
            }

    ASSERT_EQ(PlayOut(hits, 4000), eg::Cast<eg::TPopUp>(eg::miniGamesState.MiniSummary));
    Settle();
    Shot("battleships-end");
}

INSTANTIATE_TEST_SUITE_P(Sizes, BattleShipsLookTest, ::testing::Values(1920, 960));

}  // namespace
