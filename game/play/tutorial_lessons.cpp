/*
 * Builds the tutorial's lessons from board marks, a line number into the tips file and a few small
 * tests. A constructor fills Objects and Line; Check then compares the profile's tutorial level
 * and step with the lesson's own, and CheckHide asks the marks, the current tool or the play
 * screen's colours whether the task is done. Arrows and arcs get their screen positions from
 * kBoards, so a board that moves in its level file must move here too. Level 4 also hands the
 * current colour and the colour lock from lesson to lesson in OnStart and OnHide, so its steps
 * depend on their order.
 */
#include "game/play/tutorial_lessons.h"

#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/tutorial_arrow.h"
#include "game/play/tutorial_marks.h"
#include "game/play/tutorial_variants.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_tile.h"

namespace eg {

namespace {

// These are compared with the logic's CurrHand. CurrentTool gives 0 without a play screen, which
// matches neither, so a test for a tool then fails.
constexpr int kHand = 1, kHammer = 2;
constexpr int kLevel4BarY = 90;  // level 4's board is taller: its tip bar stands higher
// How far an arrow's centre stands before the clue it points at: the picture's tip reaches 48
// pixels past its centre and slides 16 further, and the clue digits are 21 pixels either side.
constexpr int kArrowStandOff = 90;
// Which way an arc bends from its row (its isAtDown).
constexpr int kUp = 0, kDown = 1;

// The tutorial boards as their level files place them (checked against the shipped files).
const TutorialBoardPlace kBoards[4] = {
    {653, 433, 60, 2, 54},
    {707, 460, 60, 2, 54},
    {680, 433, 60, 2, 54},
    {529, 339, 60, 2, 54},
};

// A cell travels as a TDim with the row in x and the column in y, the same layout as a mark's
// TilePos. Swapping them would mirror the marks across the diagonal.
Ref<TDim> Cell(int r, int c) { return CreateDim(float(r), float(c)); }

// Green lighters on the cells, in order.
void Light(TTutorialTip& tip, std::initializer_list<std::pair<int, int>> cells) {
    // The order of the cells is the drawing order only; the done test takes the lighters in
    // whatever order the player acts.
    for (auto [r, c] : cells) tip.Objects.push_back(CreateTutorialTileLighter(r, c));
}

// An arrow pointing right at the clues of row r (which has n clues) of level's board.
Ref<TTutorialArrow> ArrowAtRow(int level, int r, int n) {
    const auto& b = TutorialBoard(level);
    // For row 0 of level 1 with one clue, the clue stands at x = 653 + 2 - 30 = 625, so the
    // arrow's centre is at x = 625 - 90 = 535 and y = 433 + 2 + 30 = 465.
    return CreateTutorialArrow(b.RowClueX(0, n) - kArrowStandOff, b.TileCentreY(r), 0);
}

// An arrow pointing down at the clues of column c (which has n clues).
Ref<TTutorialArrow> ArrowAtColumn(int level, int c, int n) {
    const auto& b = TutorialBoard(level);
    // For column 0 of level 1 with one clue, the clue stands at y = 433 + 2 - 30 = 405, so the
    // arrow's centre is at (685, 315). Angles turn clockwise on the screen: 0 points right, 90
    // down, 270 up.
    return CreateTutorialArrow(b.TileCentreX(c), b.ColClueY(0, n) - kArrowStandOff, 90);
}

// An arrow pointing up at a tool button.
Ref<TTutorialArrow> ArrowAtTool(int x) { return CreateTutorialArrow(x, TutorialPanelPoints::ToolArrowY, 270); }

// One run of a row: its first and last column.
struct Run {
    // Both ends are included, so a run of one tile has first equal to last.
    int first, last;
};

// A variant of row r: the runs' tiles lit, and an arc from each clue to its run, bending up or
// down from the row.
Ref<TTutorialSingleWariant> RowVariant(int level, int r, std::initializer_list<Run> runs, int bend) {
    // The runs must be listed from left to right, because the run's place in the list is also the
    // number of its clue. Their count must equal the row's clue count, since the clues are laid
    // out leftwards from the board's edge by that count.
    const auto& b = TutorialBoard(level);
    std::vector<Ref<TDim>> tiles;
    std::vector<Ref<TTutorialWariantLine>> arcs;
    const int n = int(runs.size());
    // An arc that bends down starts and ends on the row's lower edge, one that bends up on its
    // upper edge, so the arcs stay outside the row's tiles. Row 4 of level 2 bending down gives y
    // = 460 + 2 + 240 + 60 = 762.
    const int y = bend == kDown ? b.TileTop(r) + b.tile : b.TileTop(r);
    int k = 0;
    for (const Run& run : runs) {
        for (int c = run.first; c <= run.last; ++c) tiles.push_back(Cell(r, c));
        // The arc ends at the middle of the run. For columns 0 to 2 of level 2 that is (739 + 859)
        // / 2 = 799, the centre of column 1; a run of even length ends on the border between its
        // two middle tiles.
        const int x2 = (b.TileCentreX(run.first) + b.TileCentreX(run.last)) / 2;
        // With two clues on level 2, clue 0 stands at x = 709 - 30 - 54 = 625 and clue 1 at 679.
        // The counter moves on once for a run, after its value is used.
        arcs.push_back(CreateWariantLine(b.RowClueX(k++, n), y, x2, y, bend));
    }
    return CreateTutorialSingleWariant(tiles, arcs);
}

std::vector<Ref<TDim>> Cells(std::initializer_list<std::pair<int, int>> cells) {
    std::vector<Ref<TDim>> out;
    for (auto [r, c] : cells) out.push_back(Cell(r, c));
    return out;
}

TMainGame* Game() { return MainGame(); }

// Tells from the level's own data whether the cell carries a colour in that layer. A cell without
// a tile, or a missing play screen, gives 0, so a gate built on this refuses the action.
int IsCellOfLayer(int layer, int r, int c) {
    auto tile = TutorialBoardTile(layer, r, c);
    return tile && tile->isColor() ? 1 : 0;
}

}  // namespace

// A level outside 1 to 4 falls back to level 1's board instead of reading past the table.
const TutorialBoardPlace& TutorialBoard(int level) { return kBoards[level >= 1 && level <= 4 ? level - 1 : 0]; }

// ---- Shared tests ----

int TTutorialLesson::isAtStep(int level, int state) {
    // Without a profile no step matches, so no lesson that relies on this test can start.
    const auto& p = profileState.Profile;
    return p && p->TutorialLevel == level && p->TutorialState == state ? 1 : 0;
}

int TTutorialLesson::CurrentTool() {
    auto* game = Game();
    return game && game->Logic ? game->Logic->CurrHand : 0;
}

int TTutorialLesson::AllLightersDone() {
    // Arrows and other marks are skipped. The cast also accepts the black and red lighters, which
    // derive from the green one, so the hammer lessons use this test as well. With no lighter in
    // the list it returns 1 at once, so a lesson without lighters needs another test.
    for (auto& mark : Objects)
        if (auto lit = std::dynamic_pointer_cast<TTutorialTileLighter>(mark))
            if (!lit->isDone()) return 0;
    return 1;
}

int TTutorialLesson::AllTilesDone() {
    // Lighters are tile marks too, so this test would count them along with the plain ones.
    for (auto& mark : Objects)
        if (auto tile = std::dynamic_pointer_cast<TTutorialTile>(mark))
            if (!tile->isDone()) return 0;
    return 1;
}

int TTutorialLesson::AllSwitchersDone() {
    // Returns 1 for a list without switchers, so it only suits lessons that put one in Objects.
    for (auto& mark : Objects)
        if (auto s = std::dynamic_pointer_cast<TTutorialWariantSwitcher>(mark))
            if (!s->isDone()) return 0;
    return 1;
}

int TTutorialLesson::isSwitcherTile(int r, int c) {
    // The lesson keeps no cell list for its gate; it accepts a cell as soon as one switcher does.
    for (auto& mark : Objects)
        if (auto s = std::dynamic_pointer_cast<TTutorialWariantSwitcher>(mark))
            if (s->isTileAvailable(0, r, c)) return 1;
    return 0;
}

// ---- Level 1: the staircase ----

TLesson_1_FirstFive_Horizontal::TLesson_1_FirstFive_Horizontal() {
    Light(*this, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    Objects.push_back(ArrowAtRow(1, 0, 1));
    // The text is found by line number alone, so a line inserted in the tips file shifts the text
    // of the lessons after it.
    Line = 1;
    // Only the opening lessons of levels 1 and 2 hold their marks back for a second; the others
    // keep 0 and start them with the tip.
    WaitTime = 1000;
}
int TLesson_1_FirstFive_Horizontal::Check(TTutorialDisplayer&) { return isAtStep(1, 1); }
int TLesson_1_FirstFive_Horizontal::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

TLesson_1_FirstFive_Vertical::TLesson_1_FirstFive_Vertical() {
    // Cell (0, 0) was already uncovered by the lesson before. It counts as done from the start and
    // its lighter never fades in, so four cells are left to do.
    Light(*this, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    Objects.push_back(ArrowAtColumn(1, 0, 1));
    Line = 2;
}
int TLesson_1_FirstFive_Vertical::Check(TTutorialDisplayer&) { return isAtStep(1, 2); }
int TLesson_1_FirstFive_Vertical::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

TLesson_1_FirstFour_Horizontal::TLesson_1_FirstFour_Horizontal() {
    Light(*this, {{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    Objects.push_back(ArrowAtRow(1, 1, 1));
    Line = 3;
}
int TLesson_1_FirstFour_Horizontal::Check(TTutorialDisplayer&) { return isAtStep(1, 3); }
int TLesson_1_FirstFour_Horizontal::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

TLesson_1_FirstFour_Vertical::TLesson_1_FirstFour_Vertical() {
    // Cells (0, 1) and (1, 1) are done by now through the two row lessons; only (2, 1) and (3, 1)
    // still hold the lesson open.
    Light(*this, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    Objects.push_back(ArrowAtColumn(1, 1, 1));
    Line = 4;
}
int TLesson_1_FirstFour_Vertical::Check(TTutorialDisplayer&) { return isAtStep(1, 4); }
int TLesson_1_FirstFour_Vertical::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

TLesson_1_LastTile::TLesson_1_LastTile() {
    // A plain tile mark draws nothing, so unlike the lessons before, this one puts no light on its
    // cell.
    Objects.push_back(CreateTutorialTile(2, 2));
    Line = 5;
}
int TLesson_1_LastTile::Check(TTutorialDisplayer&) { return isAtStep(1, 5); }
// AllLightersDone would be true at once here, because the lesson has no lighter, and the tip would
// be hidden before the tile is uncovered.
int TLesson_1_LastTile::CheckHide(TTutorialDisplayer&) { return AllTilesDone(); }

// ---- Level 2: rows that fit one way only ----

TLesson_2_Three_And_One::TLesson_2_Three_And_One() {
    // Runs of three and one with a gap between them need 3 + 1 + 1 = 5 cells, the whole row, so
    // there is a single variant. The cell list must name the same cells as the runs.
    Objects.push_back(CreateTutorialWariant({RowVariant(2, 4, {{0, 2}, {4, 4}}, kDown)},
                                            Cells({{4, 0}, {4, 1}, {4, 2}, {4, 4}})));
    Line = 6;
    WaitTime = 1000;
}
int TLesson_2_Three_And_One::Check(TTutorialDisplayer&) { return isAtStep(2, 1); }
int TLesson_2_Three_And_One::CheckHide(TTutorialDisplayer&) { return AllSwitchersDone(); }
int TLesson_2_Three_And_One::isTileAvailable_SHOW(int, int r, int c) { return isSwitcherTile(r, c); }

TLesson_2_Two_and_Two::TLesson_2_Two_and_Two() {
    // Again the row is full: 2 + 1 + 2 = 5, leaving only column 2 empty.
    Objects.push_back(CreateTutorialWariant({RowVariant(2, 3, {{0, 1}, {3, 4}}, kDown)},
                                            Cells({{3, 0}, {3, 1}, {3, 3}, {3, 4}})));
    Line = 7;
}
int TLesson_2_Two_and_Two::Check(TTutorialDisplayer&) { return isAtStep(2, 2); }
int TLesson_2_Two_and_Two::CheckHide(TTutorialDisplayer&) { return AllSwitchersDone(); }
int TLesson_2_Two_and_Two::isTileAvailable_SHOW(int, int r, int c) { return isSwitcherTile(r, c); }

TLesson_2_Ones::TLesson_2_Ones() {
    // Three single tiles and two gaps fill the five cells, so the tiles fall on columns 0, 2 and
    // 4.
    Objects.push_back(
        CreateTutorialWariant({RowVariant(2, 2, {{0, 0}, {2, 2}, {4, 4}}, kUp)}, Cells({{2, 0}, {2, 2}, {2, 4}})));
    Line = 8;
}
int TLesson_2_Ones::Check(TTutorialDisplayer&) { return isAtStep(2, 3); }
int TLesson_2_Ones::CheckHide(TTutorialDisplayer&) { return AllSwitchersDone(); }
int TLesson_2_Ones::isTileAvailable_SHOW(int, int r, int c) { return isSwitcherTile(r, c); }

// ---- Level 3: overlaps, the hammer, and combining rows with columns ----

TLesson_3_HorizontalThree::TLesson_3_HorizontalThree() {
    // The three ways a run of two and a run of one lie in five cells; only (1,1) is in all three.
    Objects.push_back(CreateTutorialWariant({RowVariant(3, 1, {{0, 1}, {3, 3}}, kUp),
                                             RowVariant(3, 1, {{1, 2}, {4, 4}}, kUp),
                                             RowVariant(3, 1, {{0, 1}, {4, 4}}, kUp)},
                                            Cells({{1, 1}})));
    // The black lighter only points the cell out. The switcher decides both when the lesson ends
    // and which tile the hand may take.
    Objects.push_back(CreateTutorialTileLighter2(1, 1));
    Line = 9;
}
int TLesson_3_HorizontalThree::Check(TTutorialDisplayer&) { return isAtStep(3, 1); }
int TLesson_3_HorizontalThree::CheckHide(TTutorialDisplayer&) { return AllSwitchersDone(); }
int TLesson_3_HorizontalThree::isTileAvailable_SHOW(int, int r, int c) { return isSwitcherTile(r, c); }

TLesson_3_DestroyBefore3::TLesson_3_DestroyBefore3() {
    Objects.push_back(CreateTutorialTileLighter3(2, 0));
    Objects.push_back(ArrowAtTool(TutorialPanelPoints::HammerX));
    Line = 10;
    // Turns the tip's tile marks over to the hammer; with the default of 1 they would be meant for
    // the hand.
    TilesAreToBeShow = 0;
}
int TLesson_3_DestroyBefore3::Check(TTutorialDisplayer&) { return isAtStep(3, 2); }
int TLesson_3_DestroyBefore3::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

TLesson_3_ChangeToolBack::TLesson_3_ChangeToolBack() {
    Objects.push_back(ArrowAtTool(TutorialPanelPoints::HandX));
    Line = 11;
}
// Shares step 3 with the lesson after it, and the tool tells them apart: the hammer starts this
// one, the hand starts TLesson_3_ShowThree. A player who already holds the hand skips this lesson.
int TLesson_3_ChangeToolBack::Check(TTutorialDisplayer&) { return isAtStep(3, 3) && CurrentTool() == kHammer; }
int TLesson_3_ChangeToolBack::CheckHide(TTutorialDisplayer&) { return CurrentTool() == kHand; }
// Both gates refuse every cell, so changing the tool is the one thing that ends the lesson.
int TLesson_3_ChangeToolBack::isTileAvailable_SHOW(int, int, int) { return 0; }
int TLesson_3_ChangeToolBack::isTileAvailable_BRAKE(int, int, int) { return 0; }
// Taking the hand back is no step of its own: the step stays, so the next lesson is the one that
// step shows with the hand.
int TLesson_3_ChangeToolBack::Hide() {
    for (auto& mark : Objects) mark->OnTipHide();
    return 0;
}

TLesson_3_ShowThree::TLesson_3_ShowThree() {
    Light(*this, {{2, 2}, {2, 3}, {2, 4}});
    Line = 12;
}
int TLesson_3_ShowThree::Check(TTutorialDisplayer&) { return isAtStep(3, 3) && CurrentTool() == kHand; }
int TLesson_3_ShowThree::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

TLesson_3_Use2and1::TLesson_3_Use2and1() {
    // Cell (1, 1) was uncovered in the first lesson of this level, so (1, 0) and (1, 3) remain.
    Light(*this, {{1, 0}, {1, 1}, {1, 3}});
    Line = 13;
}
int TLesson_3_Use2and1::Check(TTutorialDisplayer&) { return isAtStep(3, 4); }
int TLesson_3_Use2and1::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

TLesson_3_Vertical3::TLesson_3_Vertical3() {
    // Cell (2, 2) is done already from the row of three, which leaves the two cells below it.
    Light(*this, {{2, 2}, {3, 2}, {4, 2}});
    Line = 14;
}
int TLesson_3_Vertical3::Check(TTutorialDisplayer&) { return isAtStep(3, 5); }
int TLesson_3_Vertical3::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

TLesson_3_Last::TLesson_3_Last() {
    Light(*this, {{0, 3}});
    Line = 15;
}
int TLesson_3_Last::Check(TTutorialDisplayer&) { return isAtStep(3, 6); }
int TLesson_3_Last::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

// ---- Level 4: three colours ----

TLesson_4_YellowTiles::TLesson_4_YellowTiles() { Line = 16; }
int TLesson_4_YellowTiles::GetY() { return kLevel4BarY; }
int TLesson_4_YellowTiles::Check(TTutorialDisplayer&) { return isAtStep(4, 1); }
int TLesson_4_YellowTiles::CheckHide(TTutorialDisplayer&) { return Game() && Game()->isColorDone(0); }
// Admits the diagonal and what lies left of it: in row 3 columns 0 to 3 pass and column 4 is
// refused.
int TLesson_4_YellowTiles::isTileAvailable_SHOW(int, int r, int c) { return c <= r ? 1 : 0; }
int TLesson_4_YellowTiles::OnHide() {
    // The next lesson's lighters ask the tiles of the current colour layer whether they are done,
    // so the colour is moved on before that lesson begins.
    if (Game() && Game()->Logic) Game()->Logic->SetCurrColorByIndex(1);
    return 0;
}

TLesson_4_CloudsColor::TLesson_4_CloudsColor() {
    Light(*this, {{0, 8}, {0, 7}, {0, 6}, {1, 8}, {1, 7}, {1, 6}, {2, 8}, {2, 7}, {2, 6}});
    Line = 17;
}
int TLesson_4_CloudsColor::GetY() { return kLevel4BarY; }
int TLesson_4_CloudsColor::Check(TTutorialDisplayer&) { return isAtStep(4, 2); }
int TLesson_4_CloudsColor::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }

TLesson_4_ColorChangeToBlue::TLesson_4_ColorChangeToBlue() {
    Objects.push_back(
        CreateTutorialArrow(TutorialPanelPoints::Colour2X, TutorialPanelPoints::ColourArrowY, 90));
    Line = 18;
}
int TLesson_4_ColorChangeToBlue::GetY() { return kLevel4BarY; }
int TLesson_4_ColorChangeToBlue::Check(TTutorialDisplayer&) { return isAtStep(4, 3); }
int TLesson_4_ColorChangeToBlue::CheckHide(TTutorialDisplayer&) {
    return Game() && Game()->GetCurrentInColorIndex() == 2;
}
// The lesson ends when the colour with index 2 is current, so the player must be able to change
// colours; the next lesson's OnStart locks this again.
int TLesson_4_ColorChangeToBlue::OnStart() { return Game() ? Game()->UnLockColorChanging() : 0; }

TLesson_4_MakeBlueTiles5::TLesson_4_MakeBlueTiles5() {
    Light(*this, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
    Line = 19;
}
int TLesson_4_MakeBlueTiles5::GetY() { return kLevel4BarY; }
int TLesson_4_MakeBlueTiles5::Check(TTutorialDisplayer&) { return isAtStep(4, 4); }
int TLesson_4_MakeBlueTiles5::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }
// These bounds repeat the lighters' cells from the constructor. Change both together: a lit cell
// that the gate refuses would keep the lesson open for ever.
int TLesson_4_MakeBlueTiles5::isTileAvailable_SHOW(int, int r, int c) { return r == 0 && c >= 1 && c <= 5; }
int TLesson_4_MakeBlueTiles5::OnStart() { return Game() ? Game()->LockColorChanging() : 0; }

TLesson_4_Blue8::TLesson_4_Blue8() {
    Light(*this, {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}});
    Line = 20;
}
int TLesson_4_Blue8::GetY() { return kLevel4BarY; }
int TLesson_4_Blue8::Check(TTutorialDisplayer&) { return isAtStep(4, 5); }
int TLesson_4_Blue8::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }
int TLesson_4_Blue8::isTileAvailable_SHOW(int, int r, int c) { return r >= 1 && r <= 8 && c == 9; }

TLesson_4_DeleteOneTile::TLesson_4_DeleteOneTile() {
    Objects.push_back(CreateTutorialTileLighter3(1, 5));
    Objects.push_back(ArrowAtTool(TutorialPanelPoints::HammerX));
    Line = 21;
    TilesAreToBeShow = 0;
}
int TLesson_4_DeleteOneTile::GetY() { return kLevel4BarY; }
int TLesson_4_DeleteOneTile::Check(TTutorialDisplayer&) { return isAtStep(4, 6); }
int TLesson_4_DeleteOneTile::CheckHide(TTutorialDisplayer&) { return AllLightersDone(); }
// Must stay the same cell as the red lighter's, since breaking that tile is what ends the lesson.
int TLesson_4_DeleteOneTile::isTileAvailable_BRAKE(int, int r, int c) { return r == 1 && c == 5; }

TLesson_4_RestBlue::TLesson_4_RestBlue() { Line = 22; }
int TLesson_4_RestBlue::GetY() { return kLevel4BarY; }
int TLesson_4_RestBlue::Check(TTutorialDisplayer&) { return isAtStep(4, 7); }
int TLesson_4_RestBlue::CheckHide(TTutorialDisplayer&) { return Game() && Game()->isColorDone(2); }
// No marks are set here; the gate and the done test both use layer 2, so the allowed cells follow
// the level's data.
int TLesson_4_RestBlue::isTileAvailable_SHOW(int, int r, int c) { return IsCellOfLayer(2, r, c); }
int TLesson_4_RestBlue::OnStart() { return Game() ? Game()->LockColorChanging() : 0; }
int TLesson_4_RestBlue::OnHide() {
    // The last lesson admits only cells of layer 1 and waits for that colour, so it is made
    // current here.
    if (Game() && Game()->Logic) Game()->Logic->SetCurrColorByIndex(1);
    return 0;
}

TLesson_4_TheLastWhiteTiles::TLesson_4_TheLastWhiteTiles() { Line = 23; }
int TLesson_4_TheLastWhiteTiles::GetY() { return kLevel4BarY; }
int TLesson_4_TheLastWhiteTiles::Check(TTutorialDisplayer&) { return isAtStep(4, 8); }
int TLesson_4_TheLastWhiteTiles::CheckHide(TTutorialDisplayer&) { return Game() && Game()->isColorDone(1); }
int TLesson_4_TheLastWhiteTiles::isTileAvailable_SHOW(int, int r, int c) { return IsCellOfLayer(1, r, c); }

namespace {
// The argument carries no data; it only lets the compiler deduce the lesson types. The fold over
// the comma runs from left to right, so the lessons are registered in the order of the list. They
// name TTutorialTip as parent, as TTutorialLesson adds no fields.
template <class... Lessons> void RegisterLessons(TutorialLessonTypes<Lessons...>) {
    (RegisterClassOf<Lessons>(Lessons::kClassName, "TTutorialTip"), ...);
}
}  // namespace

void RegisterTutorialLessonClasses() { RegisterLessons(TutorialLessons{}); }

}  // namespace eg
