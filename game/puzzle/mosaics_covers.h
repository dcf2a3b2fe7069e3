#pragma once
// Covers: the small effects drawn over one cell (hover, its row and column, the drag numbers, the
// fade of a face after an action) or over one clue (the cross of a finished clue). Action covers
// live until their fade ends and count as special meanwhile: no hover and no new drag while any runs.
#include <array>
#include <vector>

#include "core/reflect.h"
#include "game/puzzle/puzzle_images.h"

namespace eg {

class TMosaicsTile;
class TMosaicsNumber;

class TMosaicsCover : public Object {
    EG_REFLECT(TMosaicsCover)
    int isVisible = 0;

    virtual int Free() { return 0; }
    int Draw() { return isVisible ? OnDraw() : 0; }
    int Update() {
        OnUpdate();
        return 0;
    }
    virtual int Check() { return 0; }
    virtual int OnUpdate() { return 0; }
    virtual int OnDraw() { return 0; }
    virtual int OnPrepare() {
        isVisible = 0;
        return 0;
    }
    virtual int OnInit() { return 0; }
    virtual int OnMouseEnter() { return 0; }
    virtual int OnMouseLeave() { return 0; }
    virtual int OnMouseHover() { return 0; }
    // A new blank cover of the same kind (covers are made per cell from the logic's prototypes).
    virtual Ref<TMosaicsCover> Instantiate() const = 0;
};

class TMosaicsTileCover : public TMosaicsCover {
    EG_REFLECT(TMosaicsTileCover)
    TMosaicsTile* Tile = nullptr;  // the cell that owns this cover

    int Free() override;
    int OnDraw() override;
    virtual int SetTile(TMosaicsTile* tile) {
        Tile = tile;
        return 0;
    }
    virtual int OnFree() { return 0; }
    virtual int isSpecialTileCover() { return 0; }
    // Advances the shared hover pulse; once per frame.
    static int UpdateTileCoverA();
};

class TMosaicsTileCover_Over : public TMosaicsTileCover {
    EG_REFLECT(TMosaicsTileCover_Over)
    int OnUpdate() override;
    Ref<TMosaicsCover> Instantiate() const override;
};

class TMosaicsTileCover_OverLine : public TMosaicsTileCover {
    EG_REFLECT(TMosaicsTileCover_OverLine)
    int OnUpdate() override;
    Ref<TMosaicsCover> Instantiate() const override;
};

class TMosaicsTileCover_Hold : public TMosaicsTileCover {
    EG_REFLECT(TMosaicsTileCover_Hold)
    int OnUpdate() override;
    int OnDraw() override;
    Ref<TMosaicsCover> Instantiate() const override;
};

class TMosaicsTileCover_Action : public TMosaicsTileCover {
    EG_REFLECT(TMosaicsTileCover_Action)
    int WaitTime = 0;     // application-clock ms at which the fade starts
    float Per = 0.0f;     // fade progress 0..1
    float pSpeed = 0.1f;  // progress per 60 Hz frame

    int OnUpdate() override;
    int OnDraw() override;
    int isSpecialTileCover() override { return 1; }
    virtual int OnFinish() { return 0; }
    virtual int OnDraw1() { return OnDraw(); }
};

class TMosaicsTileCover_Show_OK : public TMosaicsTileCover_Action {
    EG_REFLECT(TMosaicsTileCover_Show_OK)
    Ref<TMosaicsCover> Instantiate() const override;
};
class TMosaicsTileCover_Show_X : public TMosaicsTileCover_Action {
    EG_REFLECT(TMosaicsTileCover_Show_X)
    Ref<TMosaicsCover> Instantiate() const override;
};
class TMosaicsTileCover_Brake_OK : public TMosaicsTileCover_Action {
    EG_REFLECT(TMosaicsTileCover_Brake_OK)
    int OnDraw1() override { return 0; }
    Ref<TMosaicsCover> Instantiate() const override;
};
class TMosaicsTileCover_Brake_X : public TMosaicsTileCover_Action {
    EG_REFLECT(TMosaicsTileCover_Brake_X)
    int OnDraw1() override { return 0; }
    Ref<TMosaicsCover> Instantiate() const override;
};

class TMosaicsNumberCover : public TMosaicsCover {
    EG_REFLECT(TMosaicsNumberCover)
    TMosaicsNumber* Number = nullptr;  // the clue that owns this cover

    int Free() override;
    virtual int OnFree() { return 0; }
    virtual int SetNumber(TMosaicsNumber* number) {
        Number = number;
        return 0;
    }
};

class TMosaicsNumberCover_Done : public TMosaicsNumberCover {
    EG_REFLECT(TMosaicsNumberCover_Done)
    int OnUpdate() override;
    int OnDraw() override;
    Ref<TMosaicsCover> Instantiate() const override;
    // Loads url + "-" + size + "-0.png" / "-1.png" for every number size, centred.
    static int Setup(const std::string& url, int loadLater);
};

// The action covers of a cell, starting delay ms from now.
Ref<TMosaicsTileCover_Action> CreateMosaicsTileCover_Show_Ok(TMosaicsTile& tile, int delay);
Ref<TMosaicsTileCover_Action> CreateMosaicsTileCover_Show_X(TMosaicsTile& tile, int delay);
Ref<TMosaicsTileCover_Action> CreateMosaicsTileCover_Brake_OK(TMosaicsTile& tile, int delay);
Ref<TMosaicsTileCover_Action> CreateMosaicsTileCover_Brake_X(TMosaicsTile& tile, int delay);

void RegisterMosaicsCoverClasses();

}  // namespace eg
