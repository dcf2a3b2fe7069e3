/*
 * Keeps the puzzle board as one grid of cells per colour layer, and derives from those cells the
 * clue lines of each row and column. Cells lie in one flat array that TileAt indexes, and all
 * layers share the same places on screen. A level is built in order: colours, then SetSettings for
 * blank cells, then the cells' colour indexes, then BuildNumbers. Changing a cell's colour index
 * or the number size afterwards needs the clue lines built again, since they are made from both.
 */
#include "game/puzzle/mosaics_level.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/images.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_tile.h"
#include "core/reflect.h"
#include "platform/os/system.h"

namespace eg {

TMosaicsLevel::~TMosaicsLevel() = default;

// Cells are ordered by layer, row, column: on a 15 by 15 board layer 1, row 2, column 3 is (15 +
// 2) * 15 + 3 = 258. Bad coordinates give null. The size check also covers Rows or Cols that no
// longer match the array.
Ref<TMosaicsTile> TMosaicsLevel::TileAt(int L, int r, int c) const {
    if (L < 0 || L >= Layers() || r < 0 || r >= Rows || c < 0 || c >= Cols) return nullptr;
    size_t i = (size_t(L) * size_t(Rows) + size_t(r)) * size_t(Cols) + size_t(c);
    return i < Tile.size() ? Tile[i] : nullptr;
}

// Lines are ordered by layer, then column: with 15 columns, layer 2, column 4 is slot 34. A layer
// past the end fails the size check, and a negative one is refused before the array is read.
Ref<TMosaicsNumberLine> TMosaicsLevel::TopLine(int L, int c) const {
    size_t i = size_t(L) * size_t(Cols) + size_t(c);
    return L >= 0 && c >= 0 && c < Cols && i < TopNumbers.size() ? TopNumbers[i] : nullptr;
}

Ref<TMosaicsNumberLine> TMosaicsLevel::LeftLine(int L, int r) const {
    size_t i = size_t(L) * size_t(Rows) + size_t(r);
    return L >= 0 && r >= 0 && r < Rows && i < LeftNumbers.size() ? LeftNumbers[i] : nullptr;
}

// Clue lines go first, as their numbers hold references to the cells. They get their own Free only
// when both lists are filled, but both lists are emptied either way.
int TMosaicsLevel::Free() {
    if (!TopNumbers.empty() && !LeftNumbers.empty()) {
        for (auto& line : LeftNumbers)
            if (line) line->Free();
        for (auto& line : TopNumbers)
            if (line) line->Free();
    }
    TopNumbers.clear();
    LeftNumbers.clear();
    for (auto& t : Tile)
        if (t) t->Free();
    Tile.clear();
    Colors.clear();
    ColorsIndex.clear();
    return 0;
}

// Reveals the cell on each layer where it has a colour. Show comes before the loop over covers, so
// action covers it adds are moved to the end of their fade too.
int TMosaicsLevel::CheatResolve(int r, int c) {
    for (int L = 0; L < Layers(); ++L) {
        auto t = TileAt(L, r, c);
        if (!t || !t->isColor()) continue;
        t->Show(0);
        for (auto& cover : t->Covers)
            if (auto action = dynamic_cast<TMosaicsTileCover_Action*>(cover.get())) action->Per = 1.0f;
    }
    return 0;
}

// The count stops at the largest int instead of overflowing.
int TMosaicsLevel::AddMistake() { return Mistakes = SaturatingAdd(Mistakes, 1), 0; }

// Drops earlier colours and leaves null entries for the caller to fill; a negative count is taken
// as 0.
int TMosaicsLevel::InitColors(int n) {
    n = std::max(n, 0);
    Colors.assign(size_t(n), nullptr);
    ColorsIndex.assign(size_t(n), 0);
    return 0;
}

// Replaces the cells with new ones on a plain grid from (0,0); the board's origin and the gaps are
// added later by CalculatePosition.
int TMosaicsLevel::InitTileArray() {
    Tile.clear();
    int w = GetMosaicsTileWidth(CurrTileSize);
    // Negative sizes are raised to 0, since converted to size_t they would become huge.
    Tile.resize(size_t(Layers()) * size_t(std::max(Rows, 0)) * size_t(std::max(Cols, 0)));
    size_t i = 0;
    for (int L = 0; L < Layers(); ++L)
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                auto t = New<TMosaicsTile>();
                t->r = r;
                t->c = c;
                t->SetPosition(float(c * w), float(r * w));
                // Counting up works because the loops run in the same order as TileAt's index.
                Tile[i++] = t;
            }
    return 0;
}

// Sizes both lists with null slots; BuildLine writes into them by index, so this has to run first.
int TMosaicsLevel::InitNumbersArrays() {
    TopNumbers.assign(size_t(Layers()) * size_t(std::max(Cols, 0)), nullptr);
    LeftNumbers.assign(size_t(Layers()) * size_t(std::max(Rows, 0)), nullptr);
    return 0;
}

int TMosaicsLevel::InitNumbersPointers() {
    for (int L = 0; L < Layers(); ++L) {
        for (int c = 0; c < Cols; ++c)
            if (auto line = TopLine(L, c)) line->InitPointers();
        for (int r = 0; r < Rows; ++r)
            if (auto line = LeftLine(L, r)) line->InitPointers();
    }
    return 0;
}

// Hands the logic's prototype covers to cells and clue lines. BuildNumbers replaces the lines, so
// the ones reached here are gone after it.
int TMosaicsLevel::InitInstances(TMosaicsLogic& logic) {
    for (auto& t : Tile) t->InitCovers(logic.Covers_Tiles);
    for (int L = 0; L < Layers(); ++L) {
        for (int c = 0; c < Cols; ++c)
            if (auto line = TopLine(L, c)) line->InitInstances(logic.Covers_Numbers);
        for (int r = 0; r < Rows; ++r)
            if (auto line = LeftLine(L, r)) line->InitInstances(logic.Covers_Numbers);
    }
    return 0;
}

// Rows and Cols must be stored before InitTileArray, which sizes the grid from them. Clue lines
// are left alone until BuildNumbers.
int TMosaicsLevel::SetSettings(int size, int numberSize, int rows, int cols) {
    Rows = rows;
    Cols = cols;
    CurrTileSize = size;
    CurrNumberSize = numberSize;
    return InitTileArray();
}

int TMosaicsLevel::SetPosition(float x, float y) {
    // A position from a level file is held where tile places still convert to int.
    constexpr float kLimit = 1.0e8f;
    // NaN is caught separately because clamping does not remove it.
    CurrX = std::isnan(x) ? 0.0f : std::clamp(x, -kLimit, kLimit);
    CurrY = std::isnan(y) ? 0.0f : std::clamp(y, -kLimit, kLimit);
    CalculatePosition();
    float w = float(GetMosaicsTileWidth(CurrTileSize));
    auto last = TileAt(0, 0, Cols - 1);
    auto bottom = TileAt(0, Rows - 1, 0);
    // Measured from the origin to the last cell's far edge, so the gaps count. With cells of 20,
    // gaps of 4 and 15 columns, the last cell starts at 12 + 280 = 292 and Width is 312. Without
    // cells the old value stays.
    if (last) Width = last->x + w - CurrX;
    if (bottom) Height = bottom->y + w - CurrY;
    return 0;
}

int TMosaicsLevel::SetSize(int size) {
    CurrTileSize = size;
    for (auto& t : Tile) {
        t->Size = size;
        t->Prepare();
    }
    CalculatePosition();
    return BuildNumbers();
}

// Each line copies CurrNumberSize when it is built, so a new size takes effect only through the
// rebuild.
int TMosaicsLevel::SetNumberSize(int size) {
    CurrNumberSize = size;
    CalculatePosition();
    return BuildNumbers();
}

// The first cell's place includes the leading gap, so it differs from CurrX by that gap; a board
// without cells gives 0.
int TMosaicsLevel::GetFirstTileX() {
    auto t = TileAt(0, 0, 0);
    return t ? int(t->x) : 0;
}
int TMosaicsLevel::GetFirstTileY() {
    auto t = TileAt(0, 0, 0);
    return t ? int(t->y) : 0;
}
// Gives the cell's width, not the size index held in CurrTileSize.
int TMosaicsLevel::GetCurrTileSize() {
    auto t = TileAt(0, 0, 0);
    return t ? t->Width() : 0;
}

// The first layer with a colour here wins. The result is the colour's index, not the layer, and -1
// means no layer colours the cell.
int TMosaicsLevel::GetTileColorIndex(int r, int c) {
    for (int L = 0; L < Layers(); ++L) {
        auto t = TileAt(L, r, c);
        if (t && t->isColor()) return t->ColorIndex;
    }
    return -1;
}

Ref<TRGB> TMosaicsLevel::GetColorRGB(int L) {
    if (L < 0 || L >= Layers() || !Colors[size_t(L)]) return nullptr;
    return GetMosaicsRGB(Colors[size_t(L)]->Index);
}

// Maps a value in ColorsIndex back to its layer. No match also gives 0, the same answer as a match
// on layer 0.
int TMosaicsLevel::GetColorArrayIndex(int v) {
    for (int L = 0; L < Layers(); ++L)
        if (ColorsIndex[size_t(L)] == v) return L;
    return 0;
}

int TMosaicsLevel::SetColorToCurrent() {
    if (CurrColor >= 0 && CurrColor < Layers() && Colors[size_t(CurrColor)]) SetColorRGB(Colors[size_t(CurrColor)]);
    return 0;
}

// Places cells from the origin, then clue lines from the cells, so the order of the two loops
// matters. Every cell must exist, as the first loop does not test for null.
int TMosaicsLevel::CalculatePosition() {
    int w = GetMosaicsTileWidth(CurrTileSize);
    int d = GetMosaics5Distance();
    for (int L = 0; L < Layers(); ++L)
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                // One gap precedes each group of five: columns 0 to 4 are shifted by d, 5 to 9 by
                // 2d.
                float gx = float(d * (c / 5 + 1)), gy = float(d * (r / 5 + 1));
                TileAt(L, r, c)->SetPosition((CurrX + gx) + float(c * w), (CurrY + gy) + float(r * w));
            }
    int h = w / 2;
    // Any valid layer serves for the anchors because all layers have the same places; layer 0
    // stands in when CurrColor is not a layer.
    int layer = CurrColor >= 0 && CurrColor < Layers() ? CurrColor : 0;
    for (int L = 0; L < Layers(); ++L) {
        for (int c = 0; c < Cols; ++c) {
            auto line = TopLine(L, c);
            auto t = TileAt(layer, 0, c);
            // Anchors the line at the column's middle, half a cell above the first row: for a cell
            // at (104,204) of width 20 that is (114,194). Row lines mirror this to the left.
            if (line && t) line->SetPosition(CurrTileSize, int(t->x + float(h)), int(t->y - float(h)));
        }
        for (int r = 0; r < Rows; ++r) {
            auto line = LeftLine(L, r);
            auto t = TileAt(layer, r, 0);
            if (line && t) line->SetPosition(CurrTileSize, int(t->x - float(h)), int(t->y + float(h)));
        }
    }
    return 0;
}

// Measures how far the row clues reach left of the origin: CurrX 300 with a leftmost clue at 180
// gives 120. The start value of 5000 also caps the minimum, so with no lines the result is CurrX -
// 5000.
float TMosaicsLevel::NumbersWidth() {
    int m = 5000;
    for (auto& line : LeftNumbers)
        if (line) m = std::min(m, line->GetMinX());
    return CurrX - float(m);
}

float TMosaicsLevel::NumbersHeight() {
    int m = 5000;
    for (auto& line : TopNumbers)
        if (line) m = std::min(m, line->GetMinY());
    return CurrY - float(m);
}

int TMosaicsLevel::ClearRow(int L, int r) {
    for (int c = 0; c < Cols; ++c)
        if (auto t = TileAt(L, r, c)) t->ClearProperly();
    return 0;
}

int TMosaicsLevel::ClearColumn(int L, int c) {
    for (int r = 0; r < Rows; ++r)
        if (auto t = TileAt(L, r, c)) t->ClearProperly();
    return 0;
}

// Turns one row or column into clues, one number per unbroken run of the layer's colour, each
// keeping its cells. The list slots must exist, and the cells must already have their colours.
int TMosaicsLevel::BuildLine(int L, int rc, bool horizontal) {
    auto line = New<TMosaicsNumberLine>();
    if (horizontal)
        LeftNumbers[size_t(L) * size_t(Rows) + size_t(rc)] = line;
    else
        TopNumbers[size_t(L) * size_t(Cols) + size_t(rc)] = line;
    line->isHorizontal = horizontal ? 1 : 0;
    line->rc = rc;
    line->CurrSize = CurrNumberSize;
    line->Color = GetColorRGB(L);
    line->ColorInd = L;
    int colour = Colors[size_t(L)] ? Colors[size_t(L)]->Index : -1;
    auto current = New<TMosaicsNumber>();
    int n = horizontal ? Cols : Rows;
    for (int i = 0; i < n; ++i) {
        auto t = horizontal ? TileAt(L, rc, i) : TileAt(L, i, rc);
        // The second test keeps an unset layer colour, -1, from matching cells whose index is -1.
        if (t->ColorIndex == colour && colour >= 0) {
            current->Tiles.push_back(t);
        } else if (!current->Tiles.empty()) {
            // Inserting at the front stores the runs backwards: a row with a run of 2 and then a
            // run of 3 gives the numbers 3, 2.
            line->Numbers.insert(line->Numbers.begin(), current);
            current = New<TMosaicsNumber>();
        }
    }
    // Closes a run that touches the far edge. A line without any run still gets one number, with
    // no cells.
    if (!current->Tiles.empty() || line->Numbers.empty()) line->Numbers.insert(line->Numbers.begin(), current);
    return line->Init();
}

int TMosaicsLevel::BuildTopNumbers(int L) {
    for (int c = 0; c < Cols; ++c) BuildLine(L, c, false);
    return 0;
}

int TMosaicsLevel::BuildLeftNumbers(int L) {
    for (int r = 0; r < Rows; ++r) BuildLine(L, r, true);
    return 0;
}

// Discards all clue lines and builds them anew; positions come last because the new lines have
// none yet.
int TMosaicsLevel::BuildNumbers() {
    InitNumbersArrays();
    for (int L = 0; L < Layers(); ++L) {
        BuildTopNumbers(L);
        BuildLeftNumbers(L);
    }
    return CalculatePosition();
}

int TMosaicsLevel::Prepare() {
    for (auto& t : Tile) t->Prepare();
    return 0;
}

// Searches the current layer only, row by row, and gives null when CurrColor is no layer.
Ref<TMosaicsTile> TMosaicsLevel::FindHoverTile(int x, int y) {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            auto t = TileAt(CurrColor, r, c);
            if (t && t->isOver(x, y)) return t;
        }
    return nullptr;
}

int TMosaicsLevel::isRowUncovered(int L, int r) {
    if (L < 0 || L >= Layers() || r < 0 || r >= Rows) return 0;
    for (int c = 0; c < Cols; ++c)
        if (!TileAt(L, r, c)->isDone()) return 0;
    return 1;
}

int TMosaicsLevel::isColUncovered(int L, int c) {
    if (L < 0 || L >= Layers() || c < 0 || c >= Cols) return 0;
    for (int r = 0; r < Rows; ++r)
        if (!TileAt(L, r, c)->isDone()) return 0;
    return 1;
}

// The first layer with a colour index decides: its number if that cell is done, else -1. So -1
// means either uncoloured or not done yet.
int TMosaicsLevel::isTileColored(int r, int c) {
    for (int L = 0; L < Layers(); ++L) {
        auto t = TileAt(L, r, c);
        if (t && t->ColorIndex >= 0) return t->isDone() ? L : -1;
    }
    return -1;
}

// Judges by the clue lines and not the cells; a missing line counts as not done, so the answer is
// 0 before the lines are built.
int TMosaicsLevel::isColorDone(int L) {
    if (L < 0 || L >= Layers()) return 0;
    for (int r = 0; r < Rows; ++r) {
        auto line = LeftLine(L, r);
        if (!line || !line->isDone()) return 0;
    }
    for (int c = 0; c < Cols; ++c) {
        auto line = TopLine(L, c);
        if (!line || !line->isDone()) return 0;
    }
    return 1;
}

// Builds a 15 by 15 board of three nested square rings, one per layer. On layer 0, row 1 has a run
// of 13 and row 2 has two runs of 1.
Ref<TMosaicsLevel> CreateMosaicsTestLeveL() {
    auto level = New<TMosaicsLevel>();
    level->InitColors(3);
    const int table[3] = {1, 2, 4};
    for (int L = 0; L < 3; ++L) level->Colors[size_t(L)] = GetMosaicsRGB(table[L]);
    level->SetSettings(2, 2, 15, 15);
    const int ring[3][2] = {{1, 13}, {3, 10}, {6, 8}};
    for (int L = 0; L < 3; ++L) {
        int a = ring[L][0], b = ring[L][1];
        for (int i = a; i <= b; ++i)
            for (auto [r, c] : {std::pair{a, i}, std::pair{b, i}, std::pair{i, a}, std::pair{i, b}})
                level->TileAt(L, r, c)->ColorIndex = table[L];
    }
    level->BuildNumbers();
    return level;
}

// Registers the plain values and ColorsIndex; the cells, clue lines and Colors are not among the
// fields.
void RegisterMosaicsLevelClass() {
    ClassInfo& c = RegisterClassOf<TMosaicsLevel>("TMosaicsLevel", "");
    EG_FIELD(c, TMosaicsLevel, CurrTileSize);
    EG_FIELD(c, TMosaicsLevel, CurrNumberSize);
    EG_FIELD(c, TMosaicsLevel, CurrColor);
    EG_FIELD(c, TMosaicsLevel, Mistakes);
    EG_FIELD(c, TMosaicsLevel, MaxMistakes);
    EG_FIELD(c, TMosaicsLevel, Minutes);
    EG_FIELD(c, TMosaicsLevel, Seconds);
    EG_FIELD(c, TMosaicsLevel, SecondsForStars);
    EG_FIELD(c, TMosaicsLevel, Score);
    EG_FIELD(c, TMosaicsLevel, Hints);
    EG_FIELD(c, TMosaicsLevel, StarsLost);
    EG_FIELD(c, TMosaicsLevel, CurrX);
    EG_FIELD(c, TMosaicsLevel, CurrY);
    EG_FIELD(c, TMosaicsLevel, Width);
    EG_FIELD(c, TMosaicsLevel, Height);
    EG_FIELD(c, TMosaicsLevel, Rows);
    EG_FIELD(c, TMosaicsLevel, Cols);
    EG_FIELD(c, TMosaicsLevel, ColorsIndex);
}

}  // namespace eg
