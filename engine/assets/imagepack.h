#pragma once
// Packs: textures cut into a regular grid of cells numbered "1", "2", ... row by row, for sprite
// sheets and animation strips. Packs are not cached: each loader call makes its own.
#include <vector>

#include "engine/assets/texture.h"

namespace eg {

class TAppImagePack : public TAppTexture {
    EG_REFLECT(TAppImagePack)
    std::vector<Ref<TAppImage>> Array;  // the cells in numbering order (array kinds)
    int Cols = 0, Rows = 0;
    float ScaleX = 1.0f, ScaleY = 1.0f;

    int Load() override;
    virtual int LoadFirst();

protected:
    // Column and row of a cell from its number.
    void CellPlace(const TAppImage& cell, int& col, int& row) const;
};

class TAppImageArray : public TAppImagePack {
    EG_REFLECT(TAppImageArray)
    virtual int MakeArray();
};

// A strip whose cells are the frames of one multi-frame image; Width and Height are the size of
// the whole strip.
class TAppImageFrames : public TAppImagePack {
    EG_REFLECT(TAppImageFrames)
    int Width = 0, Height = 0;
    int CellWidth = 0, CellHeight = 0;
    int CellCount = 0;

    int Load() override;
    int LoadFirst() override;
    virtual int MakeArray();
};

class TAppImageFramesInside : public TAppImagePack {
    EG_REFLECT(TAppImageFramesInside)
};

void RegisterImagePackClasses();

}  // namespace eg
