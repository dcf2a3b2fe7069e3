#pragma once
// The small picture of the won board on the level-complete pop-up: every coloured tile glides from
// its place on the board into its cell of a framed miniature, shrinking to the cell's size and
// turning from the textured tile into a flat square of its colour.
#include <vector>

#include "engine/assets/image.h"
#include "engine/scene/gameobject.h"
#include "engine/values/dim.h"
#include "platform/gfx/gfx.h"

namespace eg {

class TMosaicsLevel;

class TSummaryLevel : public TGameObject {
public:
    int Rows = 0, Cols = 0;
    // Row by row: x1, y1 the tile on the board, x2, y2 its cell in the picture, isBezier its colour
    // index (-1: no colour, not drawn).
    std::vector<Ref<TDim>> Tab;
    Ref<TAppImage> Img;
    // [0] the board's tile size, [1] the picture's cell size, in pixels.
    float Size[2] = {0, 0};
    // The glide, from 0 to 1.
    float Per = 0;

    const ClassInfo* GetClass() const override;
    int OnFree() override;
    int OnDraw() override;
    int OnUpdate() override;
    virtual int DrawTile(const TDim& cell);
    Ref<TDim> Cell(int r, int c) const { return Tab[size_t(r * Cols + c)]; }
};

// The cell of a rows × cols picture in a w × h frame: a taller-than-wide board fits the height,
// any other the width (a square board in a wide frame may stand taller than it).
float SummaryCellSize(int rows, int cols, float w, float h);

// The picture of this level's board centred on (x, y) and fitted into w × h; none without a level.
Ref<TSummaryLevel> CreateSummaryLevel(const Ref<TMosaicsLevel>& level, int x, int y, float w, float h);

void RegisterSummaryLevelClass();

}  // namespace eg
