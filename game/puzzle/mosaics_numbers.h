#pragma once
// Clue numbers: TMosaicsNumber is one run of one colour in a row or column of one layer (its value
// the run's length; a line without the colour holds the single clue 0); TMosaicsNumberLine holds
// the clues of one row or column, ordered from the grid outward.
#include <array>
#include <string>
#include <vector>

#include "core/reflect.h"
#include "engine/values/rgb.h"
#include "game/puzzle/puzzle_images.h"

namespace eg {

class TMosaicsTile;
class TMosaicsCover;
class TMosaicsNumberCover;
using TMosaicsNumberCoverList = std::vector<Ref<TMosaicsNumberCover>>;

class TMosaicsNumber : public Object {
    EG_REFLECT(TMosaicsNumber)
    int rc = 0;
    int CurrSize = 0;
    int ColorInd = 0;
    int isHorizontal = 0;
    int x = 0, y = 0;  // centre of the number image
    std::vector<Ref<TMosaicsTile>> Tiles;
    std::array<Ref<TMosaicsTile>, 2> BorderTile{};  // the cells just before and after the run
    std::string NumString;
    int NumIndex = 0;
    Ref<TRGB> Color;
    Ref<TAppImage> Image;
    float Alpha = 1.0f, dAlpha = 1.0f;
    float Scale = 1.0f, Rotation = 0.0f;
    TMosaicsNumberCoverList Covers;

    ~TMosaicsNumber() override;

    virtual int Free();
    virtual int Init();
    virtual int InitPointers();
    virtual int InitCovers(const TMosaicsNumberCoverList& prototypes);
    virtual int Draw(int hover);
    virtual int DrawDebug();
    virtual int UpdateAlpha();
    virtual int Update();
    virtual int SetPosition(int nx, int ny);
    virtual int is0Done();
    virtual int isDone();
    virtual int isDoneTileOnly();
    virtual int isBorderTileDone(int i);
    virtual int isDark();
    virtual int OnPrepare();
    virtual int OnMouseEnter();
    virtual int OnMouseLeave();
    virtual int OnMouseHover();

private:
    bool freed_ = false;
    int LineResolved();
};

class TMosaicsNumberLine : public Object {
    EG_REFLECT(TMosaicsNumberLine)
    int isHorizontal = 0;
    int rc = 0;
    std::vector<Ref<TMosaicsNumber>> Numbers;
    int CurrSize = 0;
    Ref<TRGB> Color;
    int ColorInd = 0;
    int isDoneNow = 0;
    int isHover = 0;

    virtual int Free();
    virtual int Init();
    virtual int InitPointers();
    virtual int InitInstances(const TMosaicsNumberCoverList& prototypes);
    virtual int GetMinX();
    virtual int GetMinY();
    virtual int SetPosition(int size, int nx, int ny);
    virtual int DrawColumnBack();
    virtual int DrawRowBack();
    virtual int DrawBack();
    virtual int Draw();
    virtual int DrawDebug();
    virtual int Update();
    virtual int isDone();
    virtual int Clear();
    virtual int OnPrepare();
    // Every clue's text followed by a blank: "3 1 ".
    std::string ToString() const override;

private:
    bool freed_ = false;
};

void RegisterMosaicsNumberClasses();

}  // namespace eg
