#pragma once
// The flying hint: a glittering streak from the play screen's hints counter to a tile it then
// uncovers with the hand. The hint draws nothing itself; it is seen only through the sparks it
// lays into the play screen's particle emitter ("Particles"), a trail while it flies and a golden
// burst where it lands. THintDisplayer ("HintDisplayer" in the play screen's file) keeps the hints
// in flight, moves them in its drawing pass and hands the screen back to play when the last one
// has landed.
#include <vector>

#include "engine/scene/gameobject.h"

namespace eg {

class TMosaicsTile;

class TFlyingHint : public Object {
    EG_REFLECT(TFlyingHint)
    float x1 = 0, y1 = 0;    // start: the hints counter's screen position
    float x2 = 0, y2 = 0;    // end: the target tile's centre
    float mx1 = 0, my1 = 0;  // first control point of the path
    float mx2 = 0, my2 = 0;  // second control point of the path
    float x = 0, y = 0;      // current position
    float per = 0;           // progress along the path, 0 to 1
    Ref<TMosaicsTile> Tile;
    int LastX = 0, LastY = 0;  // where the previous sparks were laid
    int PartTime = 0;          // application time after which the next sparks go out

    // The S-shaped path from the counter to the tile; turn (degrees) picks the side it swings
    // to first, so two hints made with 90 and -90 bend apart.
    virtual int MakeTrack(int turn);
    // The trail: 16 sparks along the stretch flown since the last emission.
    virtual int Generate();
    // One step of the flight, once per drawn frame; lands when the path is done.
    virtual int Update();
    virtual int Draw();
    // Landing: the burst, out of the displayer's list, and the tile uncovered by the hand.
    virtual int Destroy();
};

class THintDisplayer : public TGameObject {
    EG_REFLECT(THintDisplayer)
    static constexpr int kTrailPairs = 8;
    static constexpr int kBurstSparks = 64;
    static constexpr int kSparkEveryMs = 60;

    // The hints in flight, in the order they were made.
    std::vector<Ref<TFlyingHint>> FlyingHints;

    int OnDraw() override;
    int OnPrepare() override;
    Ref<TGameObject> Instantiate() override;
    // Drops every hint in flight and the sparks they laid, without landing any: a hint left over
    // from an earlier showing must not uncover a tile of the next board.
    virtual int ClearHints();
    virtual int RemoveHint(const TFlyingHint* hint);
};

// Sends a hint from the hints counter to the tile, puts the play screen into its hint state and
// wakes the displayer. Null without a play screen or its displayer.
Ref<TFlyingHint> CreateFlyingHint(const Ref<TMosaicsTile>& tile, int turn);

void RegisterFlyingHintClasses();

}  // namespace eg
