#pragma once
// The two objects of the play screen that draw the current level's board. TDisplayer_Numbers draws
// the clue lines of the current colour and carries their fade; TDisplayer_Tiles draws the tiles
// with their covers, the tool icon under the pointer and the "no" sign of a drag that leaves the
// grid to the top left, and carries the fade of the empty-tile images. Both draw through the
// puzzle's board path, so the order of backing, tiles, dividers, covers and clues is the board's.
//
// Bound by the screen file and read from the data folder:
//   "DisplayerTiles"   (TDisplayer_Tiles)    "DisplayerNumbers" (TDisplayer_Numbers)
//   "MainGame/Panel/no.png"                   the "no" sign, drawn at the grid's corner - 68
//   "MainGame/GameElements/ColorDot-<k>.png"  hand icon for tile size k (0..6), tinted
//   "MainGame/GameElements/Hammer-<k>.png"    hammer icon for tile size k (0..6), white
#include <array>

#include "engine/assets/image_functions.h"
#include "engine/scene/gameobject.h"
#include "game/puzzle/mosaics_settings.h"

namespace eg {

class TMosaicsLevel;

class TDisplayer_Numbers : public TGameObject {
public:
    // Target of the colour alpha: 0 hidden, 1 shown.
    float dAlpha = 0;
    Ref<TMosaicsLevel> Level;

    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;

    int OnDraw() override;
    int OnUpdate() override;
    int OnPrepare() override;

    virtual int SetLevel(const Ref<TMosaicsLevel>& level);
    virtual int HideNumbers();
    // 1 once the colour alpha is exactly 0.
    virtual int isHidden();
};

class TDisplayer_Tiles : public TGameObject {
public:
    // Target and current alpha of the empty-tile images.
    float dEmptyAlpha = 0;
    float EmptyAlpha = 0;
    Ref<TAppImage> NoImage;
    Ref<TMosaicsLevel> Level;

    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;

    int OnDraw() override;
    int OnUpdate() override;
    int OnSetup() override;
    int OnPrepare() override;

    virtual int SetLevel(const Ref<TMosaicsLevel>& level);
    // The cell's tile of the layer that has shown its colour there, else of the current layer.
    virtual int DrawTile(int r, int c);
    virtual int DrawTiles();
    virtual int DrawCovers();
    virtual int DrawDebug();
    virtual int DrawMouseIcon();
    virtual int HideEmpty();
    // 1 once the empty-tile alpha is exactly 0.
    virtual int isHidden();
};

void RegisterDisplayerClasses();

}  // namespace eg
