/*
 * Holds one cell of one colour layer: it draws the cell, runs the covers lying on it and carries
 * out the two moves a player can make. Show claims the cell has a colour and Brake claims it has
 * none; both mark it uncovered first, then start a timed cover and tell the host about sounds,
 * counters and statistics. Prepare fetches the images and empties the cover list, so covers have
 * to be created after it. The update walks the covers, which may remove themselves meanwhile.
 */
#include "game/puzzle/mosaics_tile.h"

#include "engine/assets/images.h"
#include "engine/base/clock.h"
#include "engine/data/textsplit.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_settings.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/puzzle_state.h"
#include "engine/data/numtext.h"
#include "core/reflect.h"
#include "platform/os/system.h"

namespace eg {

TMosaicsTile::~TMosaicsTile() {
    // Covers point back at their cell; they must not outlive it pointing at nothing.
    for (auto& cover : Covers)
        if (cover) cover->Tile = nullptr;
}

// Four numbers in the order Load reads them: an uncovered tile of colour 2 without marks is
// "2|1|0|0". Covers are not saved.
std::string TMosaicsTile::Save() {
    return std::to_string(ColorIndex) + "|" + std::to_string(isUncovered) + "|" + std::to_string(isX) + "|" +
           std::to_string(isDot);
}

// Fields missing from the text keep their present value and extra ones are ignored, so "2|1" sets
// only the colour and the uncovered state.
int TMosaicsTile::Load(const std::string& text) {
    auto parts = ExplodeText(text, "|");
    int* fields[] = {&ColorIndex, &isUncovered, &isX, &isDot};
    for (size_t i = 0; i < parts.size() && i < 4; ++i) *fields[i] = TextToInt(parts[i]);
    return 0;
}

int TMosaicsTile::Free() {
    ImageDot.reset();
    ImageTile.reset();
    ImageX.reset();
    ImageEmpty.reset();
    for (auto& cover : Covers)
        if (cover) cover->Free();
    Covers.clear();
    Covers.shrink_to_fit();
    return 0;
}

// Old covers are freed first, so a repeated call replaces them and does not stack a second set.
// SetTile comes before Check so that the cover already knows its cell.
int TMosaicsTile::InitCovers(const TMosaicsTileCoverList& prototypes) {
    for (auto& cover : Covers)
        if (cover) cover->Free();
    Covers.clear();
    for (auto& proto : prototypes)
        if (proto) Covers.push_back(Cast<TMosaicsTileCover>(proto->Instantiate()));
    for (auto& cover : Covers) {
        cover->SetTile(this);
        cover->Check();
    }
    return 0;
}

// Only adds to the list; the cover's pointer to its tile is the caller's to set.
int TMosaicsTile::AddCover(const Ref<TMosaicsTileCover>& cover) {
    if (cover) Covers.push_back(cover);
    return 0;
}

// Drops the list's reference, so a cover that removes itself while running needs another holder.
// UpdateCovers provides one.
int TMosaicsTile::RemoveCover(const TMosaicsTileCover* cover) {
    for (auto it = Covers.begin(); it != Covers.end(); ++it)
        if (it->get() == cover) {
            Covers.erase(it);
            return 1;
        }
    return 0;
}

int TMosaicsTile::UpdateCovers() {
    // A finished action cover takes itself out of the list during its update; the walk goes on
    // with the cover that followed it.
    for (size_t i = 0; i < Covers.size();) {
        // The extra reference keeps the cover alive while it erases itself. With covers A, B and
        // C, if B leaves during its update, C slides to index 1, the comparison fails and i stays,
        // so C is still updated in this pass.
        Ref<TMosaicsTileCover> cover = Covers[i];
        // Counted before the update, so a special cover that ends in this pass is still included.
        SpecialCoversCounter += cover->isSpecialTileCover();
        cover->Update();
        if (i < Covers.size() && Covers[i] == cover) ++i;
    }
    return 0;
}

int TMosaicsTile::Update() {
    if (!isEnabled) return 0;
    // The walk only adds to the counter, so it must start from 0 each time.
    SpecialCoversCounter = 0;
    return UpdateCovers();
}

// Two passes keep the hold covers on top whatever their place in the list.
int TMosaicsTile::DrawCovers() {
    puzzlehost::DrawTutorialTileLighter(*this);
    for (auto& cover : Covers)
        if (!dynamic_cast<TMosaicsTileCover_Hold*>(cover.get())) cover->Draw();
    for (auto& cover : Covers)
        if (dynamic_cast<TMosaicsTileCover_Hold*>(cover.get())) cover->Draw();
    return 0;
}

// The face is tinted with the tile's colour, and white is put back so that later images are not
// tinted.
int TMosaicsTile::DrawTile() {
    SetMyColor();
    DrawAppImage(ImageTile, x, y);
    SetColor(255, 255, 255);
    return 0;
}

int TMosaicsTile::DrawDot() {
    float a = GetAlpha();
    SetAlpha(a * puzzleState.EmptyTileAlpha);
    DrawAppImage(ImageDot, x, y);
    SetAlpha(a);
    return 0;
}

namespace {
void DrawXAt(const TMosaicsTile& t, const Ref<TAppImage>& image, float alphaFactor, int w) {
    float a = GetAlpha(), sx = 1, sy = 1;
    GetScale(sx, sy);
    SetAlpha(a * alphaFactor * 0.5f);
    SetScale(sx * 0.75f, sy * 0.75f);
    // At three quarters of the size, an image as wide as the tile leaves a quarter of the width
    // free, and half of that on each side centres it. For a tile 40 wide the X starts 5 in and
    // covers 30.
    float off = 0.25f * float(w) * 0.5f;
    DrawAppImage(image, t.x + off, t.y + off);
    SetAlpha(a);
    SetScale(sx, sy);
}
}  // namespace

int TMosaicsTile::DrawX() {
    DrawXAt(*this, ImageX, puzzleState.EmptyTileAlpha, Width());
    return 0;
}

int TMosaicsTile::DrawEmpty() {
    float a = GetAlpha();
    SetAlpha(a * puzzleState.EmptyTileAlpha);
    DrawAppImage(ImageEmpty, x, y);
    SetAlpha(a);
    return 0;
}

int TMosaicsTile::DrawMyImages() {
    if (!isUncovered)
        DrawEmpty();
    else if (isColor())
        DrawTile();
    else
        DrawDot();
    if (isX) DrawX();
    return 0;
}

// Makes the same choice as DrawMyImages but leaves out EmptyTileAlpha, so the pictures are drawn
// at the full alpha in force.
int TMosaicsTile::DrawMyImages2() {
    if (!isUncovered)
        DrawAppImage(ImageEmpty, x, y);
    else if (isColor())
        DrawTile();
    else
        DrawAppImage(ImageDot, x, y);
    if (isX) DrawXAt(*this, ImageX, 1.0f, Width());
    return 0;
}

int TMosaicsTile::Draw() {
    if (!isEnabled) return 0;
    DrawMyImages();
    if (isMarked) {
        int w = Width();
        SetColor(255, 0, 0);
        SetBlend(LIGHTBLEND);
        SetAlpha(0.5f);
        DrawRect(x, y, float(w), float(w));
        SetAlpha(1.0f);
        SetBlend(ALPHABLEND);
        SetColor(255, 255, 255);
    }
    return 0;
}

int TMosaicsTile::SetMyColor() {
    // A colour outside the table draws in whatever colour is in force.
    if (auto rgb = GetMosaicsRGB(ColorIndex)) SetColorRGB(rgb);
    return 0;
}

int TMosaicsTile::SetPosition(float nx, float ny) {
    x = nx;
    y = ny;
    return 0;
}

int TMosaicsTile::Width() { return GetMosaicsTileWidth(-1); }

// A cell without colour gets no face, since DrawMyImages shows a dot there once it is uncovered.
Ref<TAppImage> TMosaicsTile::GetImage_Tile() {
    ImageTile = ColorIndex >= 0 ? GetMosaicsTileImage(-1) : nullptr;
    return ImageTile;
}
Ref<TAppImage> TMosaicsTile::GetImage_Dot() { return ImageDot = GetMosaicsDotImage(-1); }
Ref<TAppImage> TMosaicsTile::GetImage_X() { return ImageX = GetMosaicsXImage(-1); }
Ref<TAppImage> TMosaicsTile::GetImage_Empty() { return ImageEmpty = GetMosaicsEmptyImage(-1); }

int TMosaicsTile::GetX() { return int(x); }
int TMosaicsTile::GetY() { return int(y); }
int TMosaicsTile::GetW() { return Width(); }
int TMosaicsTile::GetH() { return Width(); }
int TMosaicsTile::Disable() { return isEnabled = 0; }
int TMosaicsTile::Enable() {
    isEnabled = 1;
    return 0;
}

// Action covers leave the list when they finish, so finding one means an effect is still running.
int TMosaicsTile::isACoverAnimating() {
    for (auto& cover : Covers)
        if (dynamic_cast<TMosaicsTileCover_Action*>(cover.get())) return 1;
    return 0;
}

int TMosaicsTile::isColor() { return ColorIndex >= 0 ? 1 : 0; }

// The area is wider than the face by the border, with both limits included: a tile 30 wide at x
// 100 answers from 98 to 134.
int TMosaicsTile::isOver(int mx, int my) {
    float b = float(MosaicsTileBorder), w = float(Width());
    float fx = float(mx), fy = float(my);
    return fx >= x - b && fx <= x + w + 2 * b && fy >= y - b && fy <= y + w + 2 * b ? 1 : 0;
}

int TMosaicsTile::isHolded() { return isMosaicsTileHolded(this); }
// Mistakes count as well: a wrongly played cell is also uncovered, so it does not keep its clue
// from being finished.
int TMosaicsTile::isDone() { return isUncovered; }

int TMosaicsTile::Prepare() {
    GetImage_Tile();
    GetImage_Dot();
    GetImage_X();
    GetImage_Empty();
    return OnPrepare();
}

// Sets the state without cover, sound, cash or statistics; ClearProperlyNice goes through Show and
// has them all.
int TMosaicsTile::ClearProperly() {
    isUncovered = 1;
    return 0;
}

// Covers are hidden but stay in the list and are still updated.
int TMosaicsTile::ClearCovers() {
    for (auto& cover : Covers) cover->isVisible = 0;
    return 0;
}

int TMosaicsTile::ClearProperlyNice() { return Show(1); }

namespace {
// The logic's flag and the level's count are set before the host is told, so the host sees the
// mistake already counted.
void RaiseMistake() {
    if (auto logic = GetMosaicsLogic()) logic->MOSAICS_EVENT_MistakeDone = 1;
    if (auto level = GetCurrMosaicsLevel()) level->AddMistake();
    puzzlehost::OnMistakeDone();
}
}  // namespace

// i is the tile's place in the played line and delays its effect: with an interval of 50 the third
// tile, i = 2, waits 100. The result is 0 for a mistake or a tile the host does not allow, and 1
// otherwise, including for a tile uncovered before.
int TMosaicsTile::Show(int i) {
    if (isUncovered) return 1;
    if (!puzzlehost::isTileAvailable_SHOW(r, c)) return 0;
    int d = i * GetMosaicsMoveTimeInterval();
    // Set before anything else is called, so a call that comes back to this tile returns at the
    // first test and cannot pay or punish twice.
    isUncovered = 1;
    if (isColor()) {
        CreateMosaicsTileCover_Show_Ok(*this, d);
        UncoverMosaicsTiles(r, c);
        int w = Width();
        puzzlehost::AddCashCaption(int(x + float(w / 2)), int(y + float(w / 2)), Rand(0, 250));
        puzzlehost::AddCash(1);
        puzzlehost::Tile_Ok();
        puzzlehost::SetCounter(3);
        puzzlehost::SetCounterTime(AppMilliSecs() + CounterTimeInterval);
        puzzlehost::AddStat(STAT_TilesUncovered, 1);
        return 1;
    }
    // The cell has no colour on this layer, but the position is asked about as a whole. If a
    // coloured tile is already uncovered there, the move passes without mistake, sound or
    // statistics.
    if (isMosaicsTileColoredUncovered(r, c)) return 1;
    CreateMosaicsTileCover_Show_X(*this, d);
    RaiseMistake();
    puzzlehost::Tile_Wrong();
    isX = 1;
    puzzlehost::SetCounter(0);
    puzzlehost::AddStat(STAT_MistakesDone, 1);
    return 0;
}

// Show with the verdict reversed: here a cell without colour is right. A right answer earns no
// cash and leaves the host's counter as it is, while a mistake sets it to 0.
int TMosaicsTile::Brake(int i) {
    if (isUncovered) return 1;
    if (!puzzlehost::isTileAvailable_BRAKE(r, c)) return 0;
    int d = i * GetMosaicsMoveTimeInterval();
    isUncovered = 1;
    if (!isColor()) {
        if (isMosaicsTileColoredUncovered(r, c)) return 1;
        CreateMosaicsTileCover_Brake_OK(*this, d);
        puzzlehost::Tile_Ok();
        puzzlehost::AddStat(STAT_TilesDoted, 1);
        return 1;
    }
    CreateMosaicsTileCover_Brake_X(*this, d);
    RaiseMistake();
    isX = 1;
    // The colour has been revealed by the mistake, so the position is settled just as after a
    // right Show, only without the cash.
    UncoverMosaicsTiles(r, c);
    puzzlehost::Tile_Wrong();
    puzzlehost::SetCounter(0);
    puzzlehost::AddStat(STAT_MistakesDone, 1);
    return 0;
}

int TMosaicsTile::OnPrepare() {
    Covers.clear();
    return 0;
}

int TMosaicsTile::OnMouseEnter() {
    for (auto& cover : Covers) cover->OnMouseEnter();
    return 0;
}
int TMosaicsTile::OnMouseLeave() {
    for (auto& cover : Covers) cover->OnMouseLeave();
    return 0;
}
int TMosaicsTile::OnMouseHover() {
    for (auto& cover : Covers) cover->OnMouseHover();
    return 0;
}

void RegisterMosaicsTileClass() {
    ClassInfo& c = RegisterClassOf<TMosaicsTile>("TMosaicsTile", "");
    EG_FIELD(c, TMosaicsTile, ColorIndex);
    EG_FIELD(c, TMosaicsTile, isDot);
    EG_FIELD(c, TMosaicsTile, x);
    EG_FIELD(c, TMosaicsTile, y);
    EG_FIELD(c, TMosaicsTile, r);
    EG_FIELD(c, TMosaicsTile, c);
    EG_FIELD(c, TMosaicsTile, Size);
    EG_FIELD(c, TMosaicsTile, isEnabled);
    EG_FIELD(c, TMosaicsTile, isUncovered);
    EG_FIELD(c, TMosaicsTile, isX);
    EG_FIELD(c, TMosaicsTile, isMarked);
    EG_FIELD(c, TMosaicsTile, HoldNumber);
    EG_FIELD(c, TMosaicsTile, SpecialCoversCounter);
}

}  // namespace eg
