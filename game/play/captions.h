#pragma once
// Coin captions: a small spinning coin over every correctly uncovered tile that rises and fades
// within its short life. The displayer keeps them in the order added and advances them only while
// it draws.
//
// Bound by name: "CashCaptions" (TCaptionsDisplayer) in the play screen's file.
// Picture: "MainGame/Coin.png" of the resource folder, cut by its atlas description into the 21
// frames of one turn of the coin.
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/scene/gameobject.h"
#include "game/play/play_state.h"

namespace eg {

class TCaption : public Object {
public:
    // The centre on the screen.
    float x = 0, y = 0;
    float Alpha = 0;
    // Application time (ms) at which the caption starts to show.
    int StartTime = 0;

    const ClassInfo* GetClass() const override;

    virtual int Start(int delay);
    virtual int Draw();
    // -1 not started yet, 1 ended, 0 showing.
    virtual int Update();
};

class TCashCaption : public TCaption {
public:
    int Frame = 0;
    int StartFrame = 0;
    // Application time (ms) at which the caption ends.
    int LifeTime = 0;
    float Scale = 1.0f;

    // Pixels the coin rises per frame at 60 frames per second.
    static constexpr float Speed = 2.0f;
    // Milliseconds from appearing to ending.
    static constexpr int Life = 400;

    const ClassInfo* GetClass() const override;

    // Loads the coin frames, each with its handle at its centre.
    static int Setup();
    int Start(int delay) override;
    int Draw() override;
    int Update() override;
};

class TCaptionsDisplayer : public TGameObject {
public:
    // Waiting, showing or ended but not yet removed, in the order added.
    std::vector<Ref<TCaption>> Captions;

    const ClassInfo* GetClass() const override;

    // A coin caption centred at (x, y) that starts after delay ms.
    virtual int AddCashCaption(int x, int y, int delay);
    int OnDraw() override;
    int OnUpdate() override;
};

void RegisterCaptionClasses();

}  // namespace eg
