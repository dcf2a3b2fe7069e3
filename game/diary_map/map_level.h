#pragma once
// The map's level spots: TMapLevel is one spot (a plain object the drawer owns), TMapLevelDrawer the
// game object "MapLevels" that reads the 100 spots from "map/LevelsPositions.txt", draws them with
// their stars, lights the unlocked spot under the pointer and starts its level on a map click. The
// map picture shows a frosted panel for every level ("map/LevelsPanels.txt"); a won level's spot
// draws its picture over it, so the map shows no picture before its level is won.
#include <string>

#include "engine/scene/gameobject.h"
#include "core/list.h"

namespace eg {

class TMapLevel : public Object {
public:
    int id = 0;
    int SizeIndex = 0;
    int Stage = 0;
    int Level = 0;
    int Stars = -1;
    int x = 0, y = 0;
    int DrawX = 0, DrawY = 0;
    // The centre and side of the level's panel in map pixels; no panel when the side is 0.
    int PanelX = 0, PanelY = 0, PanelSide = 0;
    int isCurrent = 0;
    int isUnlocked = 0;
    int isOver = 0;
    // The diary's miniature of this level; the map draws nothing of it.
    Ref<TGameObject> Mini;
    float currA = 0, dCurrA = 0;
    float OverA = 0, dOverA = 0;

    const ClassInfo* GetClass() const override;

    // Stage, level and spot size from id.
    virtual int Setup();
    virtual int Calculate(int ox, int oy);
    virtual int DrawCurrent();
    virtual int DrawStar(int earned, float angle);
    virtual int DrawStar2(int) { return 0; }
    virtual int DrawStar3(int) { return 0; }
    virtual int DrawStars();
    // The level's picture on its panel, once the level is won.
    virtual int DrawMini();
    virtual int Draw();
    // Whether any of its pictures or stars, drawn where it stands now (DrawX, DrawY), can fall
    // within a view of that size in design units.
    virtual bool ShowsIn(float viewW, float viewH) const;
    virtual int Update();
    virtual int Prepare();
    virtual int MAP_EDITOR_Draw();
    virtual int MAP_EDITOR_Update();
};

class TMapLevelDrawer : public TGameObject {
public:
    TList<Ref<TMapLevel>> MapLevels;
    Ref<TMapLevel> Hover;

    const ClassInfo* GetClass() const override;

    int OnSetup() override;
    int OnDraw() override;
    int OnUpdate() override;
    int OnPrepare() override;
    virtual int DrawSpec();
    virtual int PlayLevel(const Ref<TMapLevel>& spot);
    virtual Ref<TMapLevel> GetMapLevel(int stage, int level);
    virtual int SaveMapLevels();
    // Replaces the spots with those of a positions file; a missing file leaves none.
    virtual int LoadMapLevels(const std::string& path);
    // Gives the spots their panels from a panels file ("id x y side" per entry "Panel"); a spot
    // without an entry has none.
    virtual int LoadMapPanels(const std::string& path);
};

void RegisterMapLevelClasses();

}  // namespace eg
