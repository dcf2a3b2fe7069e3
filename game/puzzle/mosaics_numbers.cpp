/*
 * Keeps the clue numbers beside the grid in step with the board and draws them. A line copies its
 * size, colour, layer and orientation into its clues in Init, so that step must come before
 * InitPointers, which finds the neighbouring cells from those values, and the tiles of a run must
 * be in place before either. Updating a line tests the cells of its runs and has the row or column
 * cleared once they are uncovered. Drawing also moves state on: it steps the fade and updates the
 * covers.
 */
#include "game/puzzle/mosaics_numbers.h"

#include "engine/assets/images.h"
#include "engine/base/clock.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_board.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_settings.h"
#include "game/puzzle/mosaics_tile.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/puzzle_state.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

// Covers are reference-counted and may be held elsewhere after the clue is gone, so their plain
// pointer back to it is nulled here.
TMosaicsNumber::~TMosaicsNumber() {
    for (auto& cover : Covers)
        if (cover) cover->Number = nullptr;
}

// Runs once: freed_ is never set back, so a second call returns at the first test. Letting go of
// Tiles and BorderTile also drops the clue's hold on the board's cells.
int TMosaicsNumber::Free() {
    if (freed_) return 0;
    freed_ = true;
    Tiles.clear();
    for (auto& cover : Covers) cover->Free();
    Covers.clear();
    Color.reset();
    Image.reset();
    BorderTile = {};
    return 0;
}

// The value is the length of the run, so a clue without tiles becomes "0" and one with three tiles
// "3". Color and CurrSize must already be set, because the image is picked from them here and not
// looked up again when drawing.
int TMosaicsNumber::Init() {
    NumIndex = int(Tiles.size());
    NumString = std::to_string(NumIndex);
    // Clues past the last number image (there are none on a legal board) draw nothing.
    Image = GetMosaicsNumberImage(isMosaicsColorDark(Color), NumIndex, CurrSize);
    return 0;
}

// Tiles must run in ascending order along the line, since front and back are taken as its ends. A
// horizontal run over columns 2 to 4 gets the cells at columns 1 and 5. A run touching the edge of
// the board keeps a null on that side, which isBorderTileDone counts as done.
int TMosaicsNumber::InitPointers() {
    if (Tiles.empty()) return 0;
    auto& first = Tiles.front();
    auto& last = Tiles.back();
    BorderTile = {};
    if (isHorizontal) {
        if (first->c > 0) BorderTile[0] = GetMosaicsTile(ColorInd, first->r, first->c - 1);
        if (last->c < GetMosaicsCols() - 1) BorderTile[1] = GetMosaicsTile(ColorInd, last->r, last->c + 1);
    } else {
        if (first->r > 0) BorderTile[0] = GetMosaicsTile(ColorInd, first->r - 1, first->c);
        if (last->r < GetMosaicsRows() - 1) BorderTile[1] = GetMosaicsTile(ColorInd, last->r + 1, last->c);
    }
    return 0;
}

int TMosaicsNumber::InitCovers(const TMosaicsNumberCoverList& prototypes) {
    for (auto& proto : prototypes)
        if (proto) Covers.push_back(Cast<TMosaicsNumberCover>(proto->Instantiate()));
    for (auto& cover : Covers) cover->SetNumber(this);
    return 0;
}

int TMosaicsNumber::LineResolved() {
    return isHorizontal ? isMosaicsRowUncovered(rc, ColorInd) : isMosaicsColUncovered(rc, ColorInd);
}

// The alpha and scale in force on entry are multiplied into the clue's own and put back at the
// end, so a caller can fade or scale a whole group of clues. Colour and rotation are not put back.
int TMosaicsNumber::Draw(int) {
    UpdateAlpha();
    float sx = 1, sy = 1;
    GetScale(sx, sy);
    float a = GetAlpha();
    // Dark colours use the dark image set chosen in Init, drawn in white so that no tint changes
    // it. Other colours tint the plain image with an ink derived from the colour.
    if (isMosaicsColorDark(Color)) {
        SetColor(255, 255, 255);
    } else if (Color) {
        BoardColour ink = ClueInk(Color->r, Color->g, Color->b);
        SetColor(ink.r, ink.g, ink.b);
    }
    SetScale(Scale * sx, Scale * sy);
    SetRotation(Rotation);
    SetBlend(ALPHABLEND);
    SetAlpha(Alpha * a);
    DrawAppImage(Image, float(x), float(y));
    // A second pass over the same image adds light to clues in dark colours. With Alpha 1 and an
    // outer alpha of 0.5 it is drawn at 0.15.
    if (isDark()) {
        SetBlend(LIGHTBLEND);
        SetAlpha(Alpha * a * 0.3f);
        DrawAppImage(Image, float(x), float(y));
        SetBlend(ALPHABLEND);
        SetAlpha(Alpha * a);
    }
    for (size_t i = 0; i < Covers.size(); ++i) {
        // The list is walked by index with a reference held, so the cover stays alive through its
        // Draw even if its update changes the list.
        Ref<TMosaicsNumberCover> cover = Covers[i];
        cover->Update();
        cover->Draw();
    }
    // Only the target changes here; UpdateAlpha starts towards it at the next draw, so a resolved
    // line fades instead of jumping.
    if (LineResolved()) dAlpha = GetMosaicsNumberAlpha_AllDone();
    SetScale(sx, sy);
    SetAlpha(a);
    return 0;
}

// Joins the clue to its border cells, red for the one before the run and blue for the one after,
// to check what InitPointers found.
int TMosaicsNumber::DrawDebug() {
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
    const int colours[2][3] = {{255, 0, 0}, {0, 0, 255}};
    for (int i = 0; i < 2; ++i) {
        auto& cell = BorderTile[size_t(i)];
        if (!cell) continue;
        SetColor(colours[i][0], colours[i][1], colours[i][2]);
        DrawLine(cell->x, cell->y, float(x), float(y));
        DrawAppImage(cell->ImageEmpty, cell->x, cell->y);
    }
    SetColor(255, 255, 255);
    return 0;
}

// Moves by 0.025 per unit of delta and stops exactly on the target, without swinging around it. At
// a delta of 1, going from 1 to 0.1 takes 36 steps.
int TMosaicsNumber::UpdateAlpha() {
    float step = 0.025f * baseState.delta;
    if (Alpha < dAlpha)
        Alpha = std::min(Alpha + step, dAlpha);
    else if (Alpha > dAlpha)
        Alpha = std::max(Alpha - step, dAlpha);
    return 0;
}

int TMosaicsNumber::Update() { return 0; }

int TMosaicsNumber::SetPosition(int nx, int ny) {
    x = nx;
    y = ny;
    return 0;
}

// A 0 clue has no tiles to test. Unless the mode is easy and zeros are sensitive, it counts as
// done from the start.
int TMosaicsNumber::is0Done() {
    if (isMosaicsEasy() && AreMosaicsZerosModeSensitive())
        return isHorizontal ? isMosaicsCurrColorRowDotted(rc) : isMosaicsCurrColorColDotted(rc);
    return 1;
}

// Outside hard mode a run is done when its tiles and the cells at both ends are uncovered: a 3 on
// columns 2 to 4 needs columns 1 to 5. In hard mode the answer waits for the whole line, so a
// single clue gives nothing away.
int TMosaicsNumber::isDone() {
    if (Tiles.empty()) return is0Done();
    if (isMosaicsHard()) return LineResolved();
    for (auto& t : Tiles)
        if (!t->isDone()) return 0;
    return isBorderTileDone(0) && isBorderTileDone(1) ? 1 : 0;
}

// Leaves out the border cells that isDone asks for. Without tiles the loop finds nothing undone
// and the result is 1, which lets a line holding only a 0 clear at its first update outside hard
// mode.
int TMosaicsNumber::isDoneTileOnly() {
    for (auto& t : Tiles)
        if (!t->isDone()) return 0;
    return 1;
}

int TMosaicsNumber::isBorderTileDone(int i) {
    if (i < 0 || i > 1) return 1;
    auto& cell = BorderTile[size_t(i)];
    return cell ? cell->isDone() : 1;
}

// A separate test from isMosaicsColorDark, with a higher limit for blue: 159, 159, 199 is dark,
// while 160, 0, 0 is not.
int TMosaicsNumber::isDark() { return Color && Color->r < 160 && Color->g < 160 && Color->b < 200 ? 1 : 0; }

int TMosaicsNumber::OnPrepare() {
    for (auto& cover : Covers) cover->OnPrepare();
    return 0;
}
int TMosaicsNumber::OnMouseEnter() {
    for (auto& cover : Covers) cover->OnMouseEnter();
    return 0;
}
int TMosaicsNumber::OnMouseLeave() {
    for (auto& cover : Covers) cover->OnMouseLeave();
    return 0;
}
int TMosaicsNumber::OnMouseHover() {
    for (auto& cover : Covers) cover->OnMouseHover();
    return 0;
}

int TMosaicsNumberLine::Free() {
    if (freed_) return 0;
    freed_ = true;
    for (auto& n : Numbers) n->Free();
    Numbers.clear();
    Color.reset();
    return 0;
}

// The values must be copied before the clue's own Init, which picks its image from them.
int TMosaicsNumberLine::Init() {
    for (auto& n : Numbers) {
        n->CurrSize = CurrSize;
        n->Color = Color;
        n->ColorInd = ColorInd;
        n->isHorizontal = isHorizontal;
        n->rc = rc;
        n->Init();
    }
    return 0;
}

int TMosaicsNumberLine::InitPointers() {
    for (auto& n : Numbers) n->InitPointers();
    return 0;
}

int TMosaicsNumberLine::InitInstances(const TMosaicsNumberCoverList& prototypes) {
    for (auto& n : Numbers) n->InitCovers(prototypes);
    return 0;
}

// A line without clues answers 5000, so it does not lower a minimum taken over several lines.
int TMosaicsNumberLine::GetMinX() {
    int m = 5000;
    for (auto& n : Numbers) m = std::min(m, n->x);
    return m;
}

int TMosaicsNumberLine::GetMinY() {
    int m = 5000;
    for (auto& n : Numbers) m = std::min(m, n->y);
    return m;
}

// The first clue goes at the given point and later ones step left or up, away from the grid. The
// step is taken from the image of the largest value, so the spacing is the same whatever the
// digits: an image 20 wide with a multiplier of 1.5 gives 30. The size argument is not used;
// CurrSize decides.
int TMosaicsNumberLine::SetPosition(int, int nx, int ny) {
    auto reference = GetMosaicsNumberImage(0, MaxMosaicsNumber, CurrSize);
    float mul = GetMosaicsNumberDistanceMultiplier();
    int stepX = int(float(AppImageWidth(reference)) * mul);
    int stepY = int(float(AppImageHeight(reference)) * mul);
    for (auto& n : Numbers) {
        n->SetPosition(nx, ny);
        if (isHorizontal)
            nx -= stepX;
        else
            ny -= stepY;
    }
    return 0;
}

namespace {
void DrawLineBack(const Ref<TAppImage>& image, const Ref<TMosaicsTile>& anchor, float sx, float sy) {
    if (!anchor) return;
    float a = GetAlpha();
    SetColor(255, 255, 255);
    // Within the alpha the clues are drawn with, so the strip fades with them.
    SetAlpha(0.2f * a);
    SetBlend(LIGHTBLEND);
    SetRotation(0);
    SetScale(sx, sy);
    DrawAppImage(image, float(anchor->GetX()), float(anchor->GetY()));
    SetScale(1, 1);
    SetAlpha(a);
    SetBlend(ALPHABLEND);
}
}  // namespace

// The strip hangs from the cell in row 0 of the column and is stretched to the tile width. Layer 0
// serves for each colour, as only the cell's position is used.
int TMosaicsNumberLine::DrawColumnBack() {
    auto level = puzzlehost::PlayedLevel();
    if (!level) return 0;
    DrawLineBack(puzzleState.LineBack[0], level->TileAt(0, 0, rc), float(GetMosaicsTileWidth(-1)),
                 puzzlehost::BackTopScaleY());
    return 0;
}

int TMosaicsNumberLine::DrawRowBack() {
    auto level = puzzlehost::PlayedLevel();
    if (!level) return 0;
    DrawLineBack(puzzleState.LineBack[1], level->TileAt(0, rc, 0), puzzlehost::BackLeftScaleX(),
                 float(GetMosaicsTileWidth(-1)));
    return 0;
}

int TMosaicsNumberLine::DrawBack() {
    if (!isHover) return 0;
    return isHorizontal ? DrawRowBack() : DrawColumnBack();
}

int TMosaicsNumberLine::Draw() {
    DrawBack();
    for (auto& n : Numbers) n->Draw(isHover);
    return 0;
}

int TMosaicsNumberLine::DrawDebug() {
    for (auto& n : Numbers) n->DrawDebug();
    return 0;
}

// isDoneNow is worked out afresh at each update. Outside hard mode, clues 3 and 1 are finished
// when those four cells are uncovered, and the rest of the line is then cleared for the player.
int TMosaicsNumberLine::Update() {
    isDoneNow = 0;
    if (isMosaicsHard()) {
        for (auto& n : Numbers) {
            n->Update();
            // In hard mode only a line with a 0 clue is cleared automatically. Other lines count
            // as done once all their cells are uncovered.
            if (n->Tiles.empty()) {
                Clear();
                isDoneNow = 1;
            }
        }
        if (isHorizontal ? isMosaicsRowUncovered(rc, ColorInd) : isMosaicsColUncovered(rc, ColorInd)) isDoneNow = 1;
        return 0;
    }
    bool all = true;
    for (auto& n : Numbers) {
        n->Update();
        if (!n->isDoneTileOnly()) all = false;
    }
    if (all) {
        Clear();
        isDoneNow = 1;
    }
    return 0;
}

int TMosaicsNumberLine::isDone() { return isDoneNow; }

int TMosaicsNumberLine::Clear() {
    if (isHorizontal)
        ClearMosaicsRow(rc, ColorInd);
    else
        ClearMosaicsCol(rc, ColorInd);
    return 0;
}

int TMosaicsNumberLine::OnPrepare() {
    for (auto& n : Numbers) n->OnPrepare();
    return 0;
}

std::string TMosaicsNumberLine::ToString() const {
    std::string out;
    for (auto& n : Numbers) out += n->NumString + " ";
    return out;
}

// The links to tiles, covers, images and a line's clues are not registered, only plain values and
// the colour.
void RegisterMosaicsNumberClasses() {
    ClassInfo& n = RegisterClassOf<TMosaicsNumber>("TMosaicsNumber", "");
    EG_FIELD(n, TMosaicsNumber, rc);
    EG_FIELD(n, TMosaicsNumber, CurrSize);
    EG_FIELD(n, TMosaicsNumber, ColorInd);
    EG_FIELD(n, TMosaicsNumber, isHorizontal);
    EG_FIELD(n, TMosaicsNumber, x);
    EG_FIELD(n, TMosaicsNumber, y);
    EG_FIELD(n, TMosaicsNumber, NumString);
    EG_FIELD(n, TMosaicsNumber, NumIndex);
    EG_FIELD(n, TMosaicsNumber, Color);
    EG_FIELD(n, TMosaicsNumber, Alpha);
    EG_FIELD(n, TMosaicsNumber, dAlpha);
    EG_FIELD(n, TMosaicsNumber, Scale);
    EG_FIELD(n, TMosaicsNumber, Rotation);
    ClassInfo& l = RegisterClassOf<TMosaicsNumberLine>("TMosaicsNumberLine", "");
    EG_FIELD(l, TMosaicsNumberLine, isHorizontal);
    EG_FIELD(l, TMosaicsNumberLine, rc);
    EG_FIELD(l, TMosaicsNumberLine, CurrSize);
    EG_FIELD(l, TMosaicsNumberLine, Color);
    EG_FIELD(l, TMosaicsNumberLine, ColorInd);
    EG_FIELD(l, TMosaicsNumberLine, isDoneNow);
    EG_FIELD(l, TMosaicsNumberLine, isHover);
}

}  // namespace eg
