/*
 * Lays out grid cells over one texture and loads its pixels. LoadFirst creates numbered cells
 * before any file is read, so callers can hold them early, and Load later fills in their real
 * places and sizes. Frame strips differ: their cell size comes from the declared strip size, and
 * each cell becomes a frame number of one multi-frame image instead of a rectangle.
 */
#include "engine/assets/imagepack.h"

#include <string>

#include "engine/assets/image.h"
#include "engine/data/numtext.h"
#include "platform/gfx/gfx.h"

namespace eg {

// Reverses the numbering of LoadFirst: with 4 columns, cell "7" gives k 6, so column 2, row 1. A
// column count below 1 counts as 1 to avoid dividing by zero.
void TAppImagePack::CellPlace(const TAppImage& cell, int& col, int& row) const {
    int k = TextToInt(cell.Url) - 1;
    int cols = Cols > 0 ? Cols : 1;
    col = k % cols;
    row = k / cols;
}

int TAppImagePack::LoadFirst() {
    int n = 0;
    // Until Load runs, a cell's position holds its column and row rather than pixels, and its size
    // is 0.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) AddPart(std::to_string(++n), c, r, 0, 0);
    return 0;
}

int TAppImagePack::Load() {
    if (isLoaded == 1) return 0;
    // Set before the attempt, so a file that fails is not tried again on the next call.
    isLoaded = 1;
    Img = LoadImage(Url, Flags);
    // Without pixels the cells keep their grid places and no size, and draw the placeholder.
    if (!Img || Cols < 1 || Rows < 1) return 0;
    // A picture of 256 by 128 in 4 columns and 2 rows gives cells of 64 by 64; cell "7" then
    // starts at 128, 64 with handle 32, 32.
    int cw = ImageWidth(Img.get()) / Cols, ch = ImageHeight(Img.get()) / Rows;
    for (auto& cell : images) {
        int col = 0, row = 0;
        CellPlace(*cell, col, row);
        cell->x = col * cw;
        cell->y = row * ch;
        cell->w = cw;
        cell->h = ch;
        cell->Handle_X = cw / 2;
        cell->Handle_Y = ch / 2;
        cell->SetDrawScale(ScaleX, ScaleY);
    }
    return 0;
}

int TAppImageArray::MakeArray() {
    Array.assign(images.begin(), images.end());
    return 0;
}

int TAppImageFrames::LoadFirst() {
    CellWidth = Cols > 0 ? Width / Cols : 0;
    CellHeight = Rows > 0 ? Height / Rows : 0;
    TAppImagePack::LoadFirst();
    // The scale is set here because this class's Load does not visit the cells.
    for (auto& cell : images) cell->SetDrawScale(ScaleX, ScaleY);
    CellCount = images.Count();
    return 0;
}

int TAppImageFrames::MakeArray() {
    Array.assign(images.begin(), images.end());
    for (size_t i = 0; i < Array.size(); ++i) {
        // As singles, the cells draw the whole picture at their Frame instead of a rectangle.
        // Frames count from 0, so cell "1" shows frame 0.
        Array[i]->isSingle = 1;
        Array[i]->Frame = static_cast<int>(i);
    }
    return 0;
}

// The strip's pixels are one image of CellCount frames of one cell each, cut row by row.
int TAppImageFrames::Load() {
    if (isLoaded == 1) return 0;
    isLoaded = 1;
    // The cell size and count come from LoadFirst, so without that call no picture is loaded.
    if (CellWidth < 1 || CellHeight < 1 || CellCount < 1) return 0;
    Img = LoadAnimImage(Url, CellWidth, CellHeight, 0, CellCount, Flags);
    return 0;
}

void RegisterImagePackClasses() {
    ClassInfo& p = RegisterClassOf<TAppImagePack>("TAppImagePack", "TAppTexture");
    EG_FIELD(p, TAppImagePack, Array);
    EG_FIELD(p, TAppImagePack, Cols);
    EG_FIELD(p, TAppImagePack, Rows);
    EG_FIELD(p, TAppImagePack, ScaleX);
    EG_FIELD(p, TAppImagePack, ScaleY);
    RegisterClassOf<TAppImageArray>("TAppImageArray", "TAppImagePack");
    ClassInfo& f = RegisterClassOf<TAppImageFrames>("TAppImageFrames", "TAppImagePack");
    EG_FIELD(f, TAppImageFrames, Width);
    EG_FIELD(f, TAppImageFrames, Height);
    EG_FIELD(f, TAppImageFrames, CellWidth);
    EG_FIELD(f, TAppImageFrames, CellHeight);
    EG_FIELD(f, TAppImageFrames, CellCount);
    RegisterClassOf<TAppImageFramesInside>("TAppImageFramesInside", "TAppImagePack");
}

}  // namespace eg
