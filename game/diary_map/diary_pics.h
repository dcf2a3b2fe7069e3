#pragma once
// The level pictures: the picture table file of all 100 levels, the grey of every colour of the
// puzzle colour table, and TDiaryMiniPic, one picture of a diary scene drawn tile by tile in its
// colours or in their greys.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/scene/gameobject.h"
#include "engine/values/rgb.h"

namespace eg {

inline constexpr int kDiaryPictures = 100;
// The largest picture side the table may hold; the level boards are never bigger.
inline constexpr int kMaxPictureSide = 25;

struct PictureRecord {
    int Rows = 0, Cols = 0;
    std::vector<int> Tiles;  // row by row; 0 none, n colour n - 1
};

// The records of a picture table image: exactly `count` records, each side 1 to kMaxPictureSide,
// every value 0 to `colours`, nothing after the last. A table that breaks any of this is refused
// with an Error naming what is wrong.
std::optional<std::vector<PictureRecord>> ParsePictureTable(const std::string& bytes, int colours,
                                                            int count = kDiaryPictures);

// The grey a picture colour shows before its level is won.
int GreyLevel(int r, int g, int b);

class TDiaryMiniPic : public TGameObject {
public:
    int Rows = 0;
    int Cols = 0;
    std::vector<std::vector<int>> Tile;
    std::vector<std::vector<int>> TileSHow;
    float HandleX = 0, HandleY = 0;
    int RealLevelNumber = 0;
    int AnimTimePlay = 0;
    int isNew = 0;
    // [0] x, [1] y of each cell, where it was drawn last.
    std::vector<std::vector<std::vector<int>>> TileDrawedPosition;

    const ClassInfo* GetClass() const override;
    int OnRegisterFields() override;
    int OnDraw() override;
    int OnUpdate() override;
    int OnLeave() override;

    virtual int Init(int rows, int cols);
    virtual int isColorOk();
    virtual int AnimatePic(int ms);
    virtual int GetTileX(int row, int col);
    virtual int GetTileY(int row, int col);
    virtual int SetTile(int row, int col, int value);
    virtual int DrawTile(int colour, int inColour, float x, float y);
    virtual int DrawPicImage();
    virtual int UpdateImage() { return 0; }
    virtual int ChangeToSepia();
    virtual int ChangeToColor();
    virtual int SetAsNew();
};

void RegisterDiaryPicsClasses();

}  // namespace eg
