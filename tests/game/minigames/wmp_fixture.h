#pragma once
// The word search, mine field and picture swap tests: the game's text styles and resource folder
// (PopUpFilesTest), the three boards' classes registered, delta 1 and the pointer left alone.
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/services/mouse.h"
#include "game/minigames/minefield_board.h"
#include "game/minigames/picture_swap_board.h"
#include "game/minigames/wordsearch_board.h"
#include "tests/game/profile/popup_files_fixture.h"

namespace wmptest {

class BoardTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        eg::LangDir = "en";
        eg::RegisterWordSearchBoardClasses();
        eg::RegisterMineFieldBoardClasses();
        eg::RegisterPictureSwapBoardClasses();
        savedDelta = eg::delta;
        eg::delta = 1;
        eg::SeedRnd(1234);
    }
    void TearDown() override {
        eg::delta = savedDelta;
        eg::Mouse::LeftHolded = eg::Mouse::LeftPressed = eg::Mouse::RightPressed = 0;
        eg::TWordSearchGame::AllWordsList.clear();
        eg::TWordSearchGame::TempWordsList.clear();
        PopUpFilesTest::TearDown();
    }
    float savedDelta = 1;
};

}  // namespace wmptest
