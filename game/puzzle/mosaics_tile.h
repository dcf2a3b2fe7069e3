#pragma once
// TMosaicsTile: one cell of one colour layer, with the hand (Show: uncover) and the hammer (Brake:
// mark as not of this colour). Each action decides between a correct move and a mistake and books
// it at once (coin, mistake, sound, statistics); only its cover effect waits for its turn in the line.
#include <string>
#include <vector>

#include "core/reflect.h"
#include "game/puzzle/puzzle_images.h"

namespace eg {

class TMosaicsTileCover;
using TMosaicsTileCoverList = std::vector<Ref<TMosaicsTileCover>>;

class TMosaicsTile : public Object {
    EG_REFLECT(TMosaicsTile)
    int ColorIndex = -1;  // colour-table index of this cell's colour in this layer, -1 none
    int isDot = 0;        // kept with the saved form only
    Ref<TAppImage> ImageDot, ImageTile, ImageX, ImageEmpty;
    float x = 0, y = 0;
    int r = 0, c = 0;
    int Size = 0;
    int isEnabled = 1;
    int isUncovered = 0;  // acted on in this layer (hand, hammer or a clear)
    int isX = 0;          // a mistake was made here
    int isMarked = 0;
    int HoldNumber = 0;   // 1-based place in the dragged line, 0 outside it
    TMosaicsTileCoverList Covers;
    int SpecialCoversCounter = 0;

    ~TMosaicsTile() override;

    // "ColorIndex|isUncovered|isX|isDot".
    virtual std::string Save();
    // Missing trailing parts leave their fields alone; extra parts are ignored.
    virtual int Load(const std::string& text);
    virtual int Free();
    virtual int InitCovers(const TMosaicsTileCoverList& prototypes);
    virtual int AddCover(const Ref<TMosaicsTileCover>& cover);
    virtual int RemoveCover(const TMosaicsTileCover* cover);
    virtual int UpdateCovers();
    virtual int Update();
    virtual int DrawCovers();
    virtual int DrawTile();
    virtual int DrawDot();
    virtual int DrawX();
    virtual int DrawEmpty();
    virtual int DrawMyImages2();
    virtual int DrawMyImages();
    virtual int Draw();
    virtual int SetMyColor();
    virtual int SetPosition(float nx, float ny);
    virtual int Width();
    virtual Ref<TAppImage> GetImage_Tile();
    virtual Ref<TAppImage> GetImage_Dot();
    virtual Ref<TAppImage> GetImage_X();
    virtual Ref<TAppImage> GetImage_Empty();
    virtual int GetX();
    virtual int GetY();
    virtual int GetW();
    virtual int GetH();
    virtual int Disable();
    virtual int Enable();
    virtual int isACoverAnimating();
    virtual int isColor();
    virtual int isOver(int mx, int my);
    virtual int isHolded();
    virtual int isDone();
    virtual int Prepare();
    virtual int ClearProperly();
    virtual int ClearCovers();
    virtual int ClearProperlyNice();
    virtual int Show(int i);
    virtual int Brake(int i);
    virtual int OnPrepare();
    virtual int OnMouseEnter();
    virtual int OnMouseLeave();
    virtual int OnMouseHover();
};

void RegisterMosaicsTileClass();

}  // namespace eg
