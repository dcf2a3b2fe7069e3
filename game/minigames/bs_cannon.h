#pragma once
// TBSCannon: a battleships cannon of the screen ("Cannon1" fires the player's shots, "Cannon2" the
// computer's). It recoils its barrel, owns the one ball in flight and draws it beneath its barrel.
#include "engine/scene/gameobject.h"

namespace eg {

class TBSCannonball;
class TBSField;

class TBSCannon : public TGameObject {
public:
    Ref<TGameObject> Barrel;
    Ref<TBSCannonball> CannonBall;
    Ref<TGameObject> FirePoint;

    const ClassInfo* GetClass() const override;

    int OnSetup() override;
    int OnDraw() override;
    // One ball at (x, y), the centre of the target cell.
    virtual int Fire(int x, int y, const Ref<TBSField>& target);
};

}  // namespace eg
