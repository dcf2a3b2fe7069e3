/*
 * Glides a won board into its miniature. CreateSummaryLevel takes a snapshot of the start, end and
 * colour of each cell, so drawing does not read the level again. OnUpdate advances Per, and OnDraw
 * places, sizes and fades the cells from that one value, which keeps them in step. Once Per
 * reaches 1, the flat picture stays in place and goes on being drawn.
 */
#include "game/play/summary_level.h"

#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/data/interp.h"
#include "game/play/play_state.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_tile.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// Eases in and out between a and b: a cubic whose control points lie on its ends.
float Ease(float a, float b, float p) { return CountDoubleBezier(a, b, a, b, p); }

}  // namespace

const ClassInfo* TSummaryLevel::GetClass() const { return FindClass("TSummaryLevel"); }

int TSummaryLevel::OnFree() {
    Tab.clear();
    Img = nullptr;
    return 0;
}

int TSummaryLevel::OnUpdate() {
    // At a delta of 1 the glide takes 100 updates; the cap keeps Per from passing 1, where Ease
    // would overshoot and 1 - p would turn negative.
    Per = std::min(1.0f, Per + 0.01f * baseState.delta);
    return 0;
}

int TSummaryLevel::OnDraw() {
    SetScale(1, 1);
    SetRotation(0);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    for (const Ref<TDim>& cell : Tab)
        if (cell && cell->isBezier != -1) DrawTile(*cell);
    // DrawTile leaves its own scale and alpha behind, so both are reset for whatever is drawn
    // next.
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    return 0;
}

int TSummaryLevel::DrawTile(const TDim& cell) {
    const float p = Per;
    // Ease gives a + (b - a)(3p² - 2p³): gliding from 100 to 200, a cell is only at about 115.6
    // when p is 0.25 and at 150 when p is 0.5.
    const float X = Ease(cell.x1, cell.x2, p), Y = Ease(cell.y1, cell.y2, p), S = Ease(Size[0], Size[1], p);
    const Ref<TRGB> rgb = GetMosaicsRGB(cell.isBezier);
    if (rgb) SetColor(rgb->r, rgb->g, rgb->b);
    if (Img) {
        const int w = AppImageWidth(Img);
        if (w > 0) {
            // The image is w pixels wide, so S / w makes it S pixels wide on screen; the test
            // above keeps a zero width out of the division.
            SetScale(S / float(w), S / float(w));
            SetAlpha(1 - p);
            DrawAppImage(Img, X, Y);
        }
    }
    // The flat square fades in over the fading textured tile at the same place and size, which
    // makes the change a cross-fade.
    SetAlpha(p);
    if (playState.TSummaryLevel.SinglePix) {
        SetScale(S, S);
        DrawImage(playState.TSummaryLevel.SinglePix.get(), X, Y);
    } else {
        SetScale(1, 1);
        DrawRect(X, Y, S, S);
    }
    return 0;
}

float SummaryCellSize(int rows, int cols, float w, float h) {
    // An empty board gets cell size 0 instead of a division by zero.
    if (rows <= 0 || cols <= 0) return 0;
    return rows > cols ? h / float(rows) : w / float(cols);
}

Ref<TSummaryLevel> CreateSummaryLevel(const Ref<TMosaicsLevel>& level, int x, int y, float w, float h) {
    if (!level) return nullptr;
    auto pic = New<TSummaryLevel>();
    CreateNewGameObject(*pic);
    pic->Name = "SummaryLevel";
    pic->isNotSaved = 1;
    pic->Rows = level->Rows;
    pic->Cols = level->Cols;
    const float cell = SummaryCellSize(pic->Rows, pic->Cols, w, h);
    pic->Tab.reserve(size_t(pic->Rows * pic->Cols));
    for (int r = 0; r < pic->Rows; ++r)
        for (int c = 0; c < pic->Cols; ++c) {
            const Ref<TMosaicsTile> tile = level->TileAt(0, r, c);
            // The grid is centred on x: with x 400, 10 columns and cells of 8, column 0 starts at
            // 360 and column 9 at 432.
            const float x2 = float(x) - float(pic->Cols) * cell / 2 + float(c) * cell;
            const float y2 = float(y) - float(pic->Rows) * cell / 2 + float(r) * cell;
            // The push order, row by row, is what Cell(r, c) relies on when it indexes r * Cols +
            // c. A cell without a tile in layer 0 still gets an entry, starting from (0, 0), so
            // later cells keep their index.
            pic->Tab.push_back(CreateDim(0, 0, 0, 0, 0, tile ? tile->x : 0, tile ? tile->y : 0, x2, y2,
                                         level->GetTileColorIndex(r, c)));
        }
    pic->Size[0] = float(level->GetCurrTileSize());
    pic->Size[1] = cell;
    pic->Img = GetMosaicsTileImage(-1);
    pic->Per = 0;
    return pic;
}

void RegisterSummaryLevelClass() {
    ClassInfo& c = RegisterClassOf<TSummaryLevel>("TSummaryLevel", "TGameObject");
    EG_FIELD(c, TSummaryLevel, Rows);
    EG_FIELD(c, TSummaryLevel, Cols);
    EG_FIELD(c, TSummaryLevel, Per);
}

}  // namespace eg
