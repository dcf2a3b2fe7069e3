/*
 * Turns mouse input into straight lines of tiles on the current layer and applies them to the
 * level. Update takes a pointer, plays its button changes in order, then refreshes hover, drag and
 * tiles; a release hands the line to Mosaics_Show or Mosaics_Brake. While special covers are
 * playing, new presses queue in Waiting and are played once the effects end. Pointer, isHolded,
 * HoldedList and CountSpecialCovers are shared by these steps, so their order matters. SetLevel
 * must supply a level before anything can be played.
 */
#include "game/puzzle/mosaics_logic.h"

#include <algorithm>
#include <cstdlib>

#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/puzzle_state.h"
#include "platform/input/input.h"
#include "core/reflect.h"

namespace eg {

// The pushes fix the positions in Covers_Tiles: Hold is 0, Over is 1 and OverLine is 2. Changing
// their order changes what an index into the list refers to.
TMosaicsLogic::TMosaicsLogic() {
    Covers_Tiles.push_back(New<TMosaicsTileCover_Hold>());
    Covers_Tiles.push_back(New<TMosaicsTileCover_Over>());
    Covers_Numbers.push_back(New<TMosaicsNumberCover_Done>());
    Covers_Tiles.push_back(New<TMosaicsTileCover_OverLine>());
}

Ref<TMosaicsLogic> CreateMosaicsLogic() {
    auto logic = New<TMosaicsLogic>();
    SetCurrMosaicsLogic(logic);
    return logic;
}

int TMosaicsLogic::Layer() const { return Level ? Level->CurrColor : 0; }

// Answers 1 for left, 2 for up, 3 for right, 4 for down and 0 over the tile itself; y grows
// downwards. A pointer in the tile's column or row, widened by the border, goes straight along it.
// Elsewhere the larger distance from the tile's corner decides: with the tile at 100, 100 and the
// pointer at 40, 70, dx is 60 and dy 30, giving 1. Equal distances go up or down.
int TMosaicsLogic::FindDir(const Ref<TMosaicsTile>& tile, int mx, int my) {
    if (tile->isOver(mx, my)) return 0;
    int w = tile->Width();
    float b = float(MosaicsTileBorder);
    float X = tile->x, Y = tile->y;
    float fx = float(mx), fy = float(my);
    if (fx >= X - b && fx <= X + float(w) + 2 * b) return fy <= Y + float(w / 2) ? 2 : 4;
    if (fy >= Y - b && fy <= Y + float(w) + 2 * b) return fx <= X + float(w / 2) ? 1 : 3;
    int dx = int(std::abs(fx - X)), dy = int(std::abs(fy - Y));
    if (fx < X && fy < Y) return dx > dy ? 1 : 2;
    if (fx > X && fy < Y) return dx > dy ? 3 : 2;
    if (fx > X && fy > Y) return dx > dy ? 3 : 4;
    if (fx < X && fy > Y) return dx > dy ? 1 : 4;
    return 0;
}

// The line begins at the start tile and runs in drag order, which later gives the tiles their
// numbers and the index passed to Show and Brake. From column 5 to column 2 it holds 5, 4, 3, 2.
// With no direction or no end tile it is the start tile alone.
TMosaicsTileList TMosaicsLogic::FindHoldedList(const Ref<TMosaicsTile>& start) {
    TMosaicsTileList list{start};
    int d = FindDir(start, Pointer.x, Pointer.y);
    Ref<TMosaicsTile> end;
    if (d == 1 || d == 3) end = FindTileHorizontal(start, Pointer.x);
    if (d == 2 || d == 4) end = FindTileVertical(start, Pointer.y);
    if (!end || end == start) return list;
    auto add = [&](const Ref<TMosaicsTile>& t) {
        if (t && std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
    };
    int L = Layer();
    if (end->r == start->r) {
        int step = end->c >= start->c ? 1 : -1;
        for (int c = start->c;; c += step) {
            add(Level->TileAt(L, start->r, c));
            if (c == end->c) break;
        }
    } else if (end->c == start->c) {
        int step = end->r >= start->r ? 1 : -1;
        for (int r = start->r;; r += step) {
            add(Level->TileAt(L, r, start->c));
            if (r == end->r) break;
        }
    }
    return list;
}

// Pointers beyond the grid are held to its first or last column, so a drag may leave the board.
// Otherwise the walk goes from the start towards the pointer, and a gap counts as the farther
// tile: with tiles 20 wide at 100 and 122, a drag right to 121 passes the first, which ends at
// 120, and takes the second.
Ref<TMosaicsTile> TMosaicsLogic::FindTileHorizontal(const Ref<TMosaicsTile>& start, int mx) {
    int L = Layer(), r = start->r, cols = Level->Cols;
    float w = float(start->Width()), fx = float(mx);
    if (fx < Level->TileAt(L, 0, 0)->x) return Level->TileAt(L, r, 0);
    if (fx > Level->TileAt(L, 0, cols - 1)->x) return Level->TileAt(L, r, cols - 1);
    if (start->x < fx) {
        for (int c = start->c; c < cols; ++c)
            if (fx <= Level->TileAt(L, r, c)->x + w) return Level->TileAt(L, r, c);
    } else if (fx < start->x) {
        for (int c = start->c; c >= 0; --c)
            if (Level->TileAt(L, r, c)->x <= fx) return Level->TileAt(L, r, c);
    }
    return nullptr;
}

// The same walk along a column. Tiles are square, so the width serves as the height.
Ref<TMosaicsTile> TMosaicsLogic::FindTileVertical(const Ref<TMosaicsTile>& start, int my) {
    int L = Layer(), c = start->c, rows = Level->Rows;
    float w = float(start->Width()), fy = float(my);
    if (fy < Level->TileAt(L, 0, 0)->y) return Level->TileAt(L, 0, c);
    if (fy > Level->TileAt(L, rows - 1, 0)->y) return Level->TileAt(L, rows - 1, c);
    if (start->y < fy) {
        for (int r = start->r; r < rows; ++r)
            if (fy <= Level->TileAt(L, r, c)->y + w) return Level->TileAt(L, r, c);
    } else if (fy < start->y) {
        for (int r = start->r; r >= 0; --r)
            if (Level->TileAt(L, r, c)->y <= fy) return Level->TileAt(L, r, c);
    }
    return nullptr;
}

int TMosaicsLogic::UpdateOver() {
    LastOver = Over;
    // Nothing is looked up during special effects. Update has set Over to none by then, so
    // UpdateHold finds no tile to start a drag on.
    if (CountSpecialCovers != 0) return 0;
    Over = Level->FindHoverTile(Pointer.x, Pointer.y);
    if (Over == LastOver) {
        if (Over) Over->OnMouseHover();
    } else {
        if (Over) Over->OnMouseEnter();
        if (LastOver) LastOver->OnMouseLeave();
    }
    return 0;
}

// One step of the drag: isHolded is 0 for none, 1 for a left drag and 2 for a right one. It runs
// for each button change played and once more at the end of the frame, so it must cope with
// several calls per update. Marks are wiped first, so tiles that have dropped out of the line lose
// their number.
int TMosaicsLogic::UpdateHold() {
    ClearMarks();
    if (isHolded != 1 && isHolded != 2) {
        HoldedList.clear();
        if (CountSpecialCovers == 0 && Over) {
            if (Pointer.LeftHolded) {
                isHolded = 1;
                HoldStart = Over;
            } else if (Pointer.RightHolded) {
                // Where no right button is available, a right press starts an ordinary left drag.
                isHolded = puzzlehost::isRightMouseAvailable() ? 2 : 1;
                HoldStart = Over;
            }
        }
        return 0;
    }
    // Any character typed during a drag drops the line without applying it.
    if (GetChar() != 0) return ClearHolded();
    switch (isHoldedDifferent(isHolded)) {
    case 1: {
        HoldedList = FindHoldedList(HoldStart);
        int n = 0;
        for (auto& t : HoldedList) t->HoldNumber = ++n;
        break;
    }
    case -1:
        // The line runs from the drag's press to where it was let go.
        HoldedList = FindHoldedList(HoldStart);
        ReleaseHand(isHolded);
        break;
    // The other button went down during the drag, which cancels the line.
    default:
        ClearHolded();
        break;
    }
    return 0;
}

// The counts are rebuilt from zero over the current layer. The finish step runs only on the change
// from some covers to none, so once per round of effects and not on every quiet frame.
int TMosaicsLogic::UpdateTiles() {
    int previous = CountSpecialCovers;
    isCoverAnimating = 0;
    CountSpecialCovers = 0;
    int L = Layer();
    for (int r = 0; r < Level->Rows; ++r)
        for (int c = 0; c < Level->Cols; ++c) {
            auto t = Level->TileAt(L, r, c);
            if (!t) continue;
            t->Update();
            if (t->isACoverAnimating()) isCoverAnimating = 1;
            CountSpecialCovers += t->SpecialCoversCounter;
        }
    if (previous != 0 && CountSpecialCovers == 0) {
        // A button held over from the last line starts nothing; one pressed during the effects
        // waits to be played in the next update.
        if (Waiting.empty()) LetGo();
        OnSpecialTileCoversFinished();
    }
    return 0;
}

// Unlike the tiles, the clue lines of all layers are updated, not just those of the current one.
int TMosaicsLogic::UpdateNumbers() {
    for (int l = 0; l < Level->Layers(); ++l) {
        for (int r = 0; r < Level->Rows; ++r)
            if (auto line = Level->LeftLine(l, r)) line->Update();
        for (int c = 0; c < Level->Cols; ++c)
            if (auto line = Level->TopLine(l, c)) line->Update();
    }
    return 0;
}

// Plays button changes one at a time, with left and right as the running button states. A press on
// one tile and a release on another within a single frame still make a line: the first change sets
// HoldStart, the second finds the button up and applies the tiles between them. swallowed tells
// the caller that a held button was let go of by the board.
int TMosaicsLogic::PlayTransitions(const std::vector<MouseTransition>& transitions, int& left, int& right,
                                   int& swallowed) {
    for (const MouseTransition& t : transitions) {
        if (t.button != MOUSE_LEFT && t.button != MOUSE_RIGHT) continue;
        int& state = t.button == MOUSE_LEFT ? left : right;
        // A press of a button already down changes nothing; a release of one the board never saw
        // go down (or let go of since) belongs to no drag.
        if ((t.down != 0) == (state != 0)) continue;
        // Once one change waits, later ones wait too, or a release could be played before its
        // press. A drag already running is not held back.
        const bool wait = isHolded == 0 && (CountSpecialCovers != 0 || !Waiting.empty());
        // The states before the first waiting change are kept, because PlayWaiting has to replay
        // from them.
        if (wait && Waiting.empty()) {
            WaitingLeft = left;
            WaitingRight = right;
        }
        state = t.down;
        // A fresh press ends any earlier letting go of that button.
        if (t.down) {
            swallowed = 0;
            (t.button == MOUSE_LEFT ? LetGoLeft : LetGoRight) = 0;
        }
        if (wait) {
            Waiting.push_back(t);
            continue;
        }
        // The pointer is moved to where the change happened, so the tile found is the one under
        // that press or release, not under the mouse's present place.
        Pointer.x = t.x;
        Pointer.y = t.y;
        Pointer.LeftHolded = left;
        Pointer.RightHolded = right;
        Pointer.Cleared = 0;
        UpdateOver();
        UpdateHold();
        // The drag ended and the pointer was cleared. With both states at 0, the later release of
        // a button that is still down is skipped above.
        if (Pointer.Cleared) {
            left = right = 0;
            swallowed = 1;
        }
    }
    return 0;
}

int TMosaicsLogic::PlayWaiting(int& left, int& right, int& swallowed) {
    // The queue is emptied before playing; otherwise PlayTransitions would see it filled and put
    // the same changes back.
    const std::vector<MouseTransition> waiting = std::move(Waiting);
    Waiting.clear();
    left = WaitingLeft;
    right = WaitingRight;
    return PlayTransitions(waiting, left, right, swallowed);
}

// Lets queued presses act before the colour or hand changes, so they count for the choice in force
// when they were made. Setting the cover count to 0 for the moment opens the way for them, and it
// is put back afterwards. During an update it does nothing.
int TMosaicsLogic::PlayWaitingNow() {
    if (Waiting.empty() || Updating || !Level) return 0;
    // The effects still play; only what waited for them is let through.
    const int count = CountSpecialCovers;
    CountSpecialCovers = 0;
    Updating = 1;
    int left = 0, right = 0, swallowed = 0;
    PlayWaiting(left, right, swallowed);
    Updating = 0;
    CountSpecialCovers = count;
    Over = nullptr;
    SeenLeft = left;
    SeenRight = right;
    if (swallowed) ReturnBoardPointer(Pointer);
    return 0;
}

// Brings the list of button changes into line with the held states, plays what waited and then the
// new changes. Held states of 0 before and 1 now, with no change listed, add a press at the
// present position, unless the board let go of that button and it has not been up since.
int TMosaicsLogic::UpdateTransitions() {
    std::vector<MouseTransition> transitions = std::move(Pointer.Transitions);
    Pointer.Transitions.clear();
    const int endX = Pointer.x, endY = Pointer.y;
    // What the held states say happened that the transitions do not (a pointer handed in as states
    // alone, frames the board did not run, a mouse let go of elsewhere), where the pointer is now;
    // not a button the board let go of that has not been up since.
    int left = SeenLeft, right = SeenRight;
    for (const MouseTransition& t : transitions) {
        if (t.button == MOUSE_LEFT) left = t.down;
        if (t.button == MOUSE_RIGHT) right = t.down;
    }
    const int nowLeft = Pointer.LeftHolded != 0, nowRight = Pointer.RightHolded != 0;
    if (left != nowLeft && !(nowLeft && LetGoLeft)) transitions.push_back({MOUSE_LEFT, nowLeft, endX, endY});
    if (right != nowRight && !(nowRight && LetGoRight)) transitions.push_back({MOUSE_RIGHT, nowRight, endX, endY});

    // The loop above ran the states forward just to compare them; playing starts again from the
    // last frame's states.
    left = SeenLeft;
    right = SeenRight;
    int swallowed = 0;
    if (!Waiting.empty() && CountSpecialCovers == 0) {
        // The effects are over: what waited is played where it happened, in order. A button that
        // went down during them and started no drag is let go of, as one held over from the last
        // line is.
        PlayWaiting(left, right, swallowed);
        if (isHolded == 0 && (left || right)) {
            LetGo();
            left = right = 0;
            swallowed = 1;
        }
    }
    PlayTransitions(transitions, left, right, swallowed);
    // Playing moved the pointer about, so its final place is restored. The held states become the
    // tracked ones, so a button the board let go of reads as up for the rest of the update.
    Pointer.x = endX;
    Pointer.y = endY;
    Pointer.LeftHolded = left;
    Pointer.RightHolded = right;
    Pointer.Cleared = swallowed;
    return 0;
}

// Clue lines first, then input, then tiles. UpdateTiles comes last, so the cover count it makes
// governs the presses of the next update. The pointer is handed back with the buttons as the board
// left them.
int TMosaicsLogic::Update(BoardPointer& pointer) {
    // Read before the update, which may itself clear the held states; only the player's own
    // release may end a letting go.
    const int upLeft = !pointer.LeftHolded, upRight = !pointer.RightHolded;
    Pointer = pointer;
    Pointer.Cleared = 0;
    Updating = 1;
    Over = nullptr;
    // A level whose current colour names no layer (or an empty grid) cannot be played.
    if (!Level || !Level->TileAt(Layer(), 0, 0)) {
        isHolded = 0;
        Waiting.clear();
    } else {
        UpdateNumbers();
        UpdateTransitions();
        UpdateOver();
        UpdateHold();
        UpdateTiles();
    }
    Updating = 0;
    // A button that ends the frame up has been let go of by the player too.
    if (upLeft) LetGoLeft = 0;
    if (upRight) LetGoRight = 0;
    // The next update compares its input with these states to find changes that were not listed.
    SeenLeft = Pointer.LeftHolded != 0;
    SeenRight = Pointer.RightHolded != 0;
    pointer = Pointer;
    return 0;
}

int TMosaicsLogic::Update() {
    BoardPointer pointer = BoardPointerFromMouse();
    Update(pointer);
    ReturnBoardPointer(pointer);
    return 0;
}

// The new level is made current before SetupData runs, and is prepared before its instances and
// number pointers are set up. A null level just leaves the logic without a board.
int TMosaicsLogic::SetLevel(const Ref<TMosaicsLevel>& level) {
    SetCurrMosaicsLevel(level);
    SetupData();
    Level = level;
    // Presses still waiting belong to the board being replaced.
    Waiting.clear();
    if (level) {
        level->Prepare();
        level->InitInstances(*this);
        level->InitNumbersPointers();
    }
    return 0;
}

int TMosaicsLogic::SetCurrColorByIndex(int i) {
    PlayWaitingNow();
    if (Level) Level->CurrColor = i;
    return 0;
}

int TMosaicsLogic::SetCurrHand(int h) {
    PlayWaitingNow();
    CurrHand = h;
    return 0;
}

// Answers 1 while the drag goes on, -1 when its button is up and 0 when it must be cancelled. With
// both buttons usable, a left drag with right also down gives 0. Without a right button, either
// one keeps the drag alive.
int TMosaicsLogic::isHoldedDifferent(int type) {
    int left = Pointer.LeftHolded, right = Pointer.RightHolded;
    if (!puzzlehost::isRightMouseAvailable()) {
        if (type == 1 || type == 2) return left || right ? 1 : -1;
        return 0;
    }
    if (type == 1) return !left ? -1 : right ? 0 : 1;
    if (type == 2) return !right ? -1 : left ? 0 : 1;
    return 0;
}

int TMosaicsLogic::isTileHolded(const TMosaicsTile* tile) {
    for (auto& t : HoldedList)
        if (t.get() == tile) return 1;
    return 0;
}

int TMosaicsLogic::isTileColored(int r, int c) { return Level ? Level->isTileColored(r, c) : -1; }

// The layer found for the cell is asked for its tile; a negative answer means there is no coloured
// tile, so the result is 0.
int TMosaicsLogic::isTileColoredUncovered(int r, int c) {
    int L = isTileColored(r, c);
    if (L < 0) return 0;
    auto t = Level->TileAt(L, r, c);
    return t ? t->isUncovered : 0;
}

// The left button uses the chosen hand and the right button the other one. This pairing must stay
// in step with ReleaseHand, where 1 leads to Mosaics_Show and 2 to Mosaics_Brake.
int TMosaicsLogic::GetHoldType() {
    if (isHolded == 1 && (CurrHand == 1 || CurrHand == 2)) return CurrHand;
    if (isHolded == 2 && CurrHand == 1) return 2;
    if (isHolded == 2 && CurrHand == 2) return 1;
    return 0;
}

TMosaicsTileList TMosaicsLogic::GetAllUncoveredTiles() {
    TMosaicsTileList out;
    if (!Level) return out;
    for (int L = 0; L < Level->Layers(); ++L) {
        auto part = GetAllUncoveredTilesForColor(L);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Picks the tiles that have a colour and are not yet done, row by row; empty cells are left out.
TMosaicsTileList TMosaicsLogic::GetAllUncoveredTilesForColor(int layer) {
    TMosaicsTileList out;
    if (!Level) return out;
    for (int r = 0; r < Level->Rows; ++r)
        for (int c = 0; c < Level->Cols; ++c) {
            auto t = Level->TileAt(layer, r, c);
            if (t && t->isColor() && !t->isDone()) out.push_back(t);
        }
    return out;
}

// Counts from 1, like HoldNumber. A tile outside the line also gets 1, so this cannot tell whether
// a tile is held; isTileHolded can.
int TMosaicsLogic::GetTileHoldedNumber(const Ref<TMosaicsTile>& tile) {
    for (size_t i = 0; i < HoldedList.size(); ++i)
        if (HoldedList[i] == tile) return int(i) + 1;
    return 1;
}

// Gives the colour's Index from the table, not the layer number, and -1 when there is no such
// layer or no level.
int TMosaicsLogic::GetCurrColor() {
    if (!Level) return -1;
    int L = Layer();
    if (L < 0 || L >= Level->Layers() || !Level->Colors[size_t(L)]) return -1;
    return Level->Colors[size_t(L)]->Index;
}

int TMosaicsLogic::Mosaics_Show() {
    // The line is applied from a copy: a tile's action may reach back into the logic.
    auto line = HoldedList;
    for (size_t i = 0; i < line.size(); ++i) line[i]->Show(int(i));
    return 0;
}

// Every tile of the line is tried even after one refuses, and the counter is set once for the
// whole line.
int TMosaicsLogic::Mosaics_Brake() {
    auto line = HoldedList;
    bool refused = false;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i]->Brake(int(i)) == 0) refused = true;
    if (refused) puzzlehost::SetCounter(1);
    return 0;
}

int TMosaicsLogic::ReleaseHand(int type) {
    // Letting go above and to the left of the first tile drops the line without applying it. Both
    // must hold: a release beside or above the grid alone still counts.
    if (Pointer.x < Level->GetFirstTileX() && Pointer.y < Level->GetFirstTileY()) return ClearHolded();
    if ((type == 1 && CurrHand == 1) || (type == 2 && CurrHand == 2))
        Mosaics_Show();
    else if ((type == 1 && CurrHand == 2) || (type == 2 && CurrHand == 1))
        Mosaics_Brake();
    return ClearHolded();
}

// Inside an update the pointer is just cleared, and Update hands it back at the end. Presses still
// waiting are dropped as well.
int TMosaicsLogic::ClearHolded() {
    isHolded = 0;
    HoldedList.clear();
    Waiting.clear();
    if (Updating) return LetGo();
    // Dropped from outside a frame's update (a lost level, the tutorial): the press belongs to the
    // engine's mouse, which lets go of it.
    Pointer.Clear();
    SeenLeft = SeenRight = 0;
    ReturnBoardPointer(Pointer);
    return 0;
}

// The flags stop UpdateTransitions from taking a button that is still physically down for a new
// press. They last until that button is seen up or pressed afresh.
int TMosaicsLogic::LetGo() {
    Pointer.Clear();
    LetGoLeft = LetGoRight = 1;
    return 0;
}

// Goes through all layers, so no mark stays behind on a layer that was current earlier.
int TMosaicsLogic::ClearMarks() {
    if (!Level) return 0;
    for (auto& t : Level->Tile) {
        t->isMarked = 0;
        t->HoldNumber = 0;
    }
    return 0;
}

// Both hover tiles are forgotten, so the next UpdateOver sends no leave call to a tile of the old
// state.
int TMosaicsLogic::Clear() {
    ClearHolded();
    Over = nullptr;
    LastOver = nullptr;
    return 0;
}

int TMosaicsLogic::ClearTilesCovers() {
    if (!Level) return 0;
    for (auto& t : Level->Tile) t->ClearCovers();
    return 0;
}

// Works on the cell in all layers, whichever one is current.
int TMosaicsLogic::UncoverTilesAtPosition(int r, int c) {
    if (!Level) return 0;
    for (int L = 0; L < Level->Layers(); ++L)
        if (auto t = Level->TileAt(L, r, c)) t->ClearProperly();
    return 0;
}

// Reading the event resets it, so one caller gets it once; several mistakes before a call are
// reported as one.
int TMosaicsLogic::CatchEvent_MistakeMade() {
    if (!MOSAICS_EVENT_MistakeDone) return 0;
    MOSAICS_EVENT_MistakeDone = 0;
    return 1;
}

void RegisterMosaicsLogicClass() {
    ClassInfo& c = RegisterClassOf<TMosaicsLogic>("TMosaicsLogic", "MosaicsSettings");
    EG_FIELD(c, TMosaicsLogic, isHolded);
    EG_FIELD(c, TMosaicsLogic, CurrHand);
    EG_FIELD(c, TMosaicsLogic, isHard);
    EG_FIELD(c, TMosaicsLogic, isCoverAnimating);
    EG_FIELD(c, TMosaicsLogic, CountSpecialCovers);
    EG_FIELD(c, TMosaicsLogic, MOSAICS_EVENT_MistakeDone);
}

}  // namespace eg
