#pragma once
// The panels around the board: the level and mistakes labels, the three level stars (one falls
// off the screen for each of the first three mistakes), and the class names of the hints and gold
// panels, whose labels the play screen fills itself.
//
// What the screen file provides, bound by name:
//   "Info"           TInfoPanel, holding the TUILabel "LevelLabel"
//   "MistakesLabel"  TUILabel anywhere in the play screen
//   "StarsPanel"     TStarsPanel, holding the TGameStar objects "Star-1", "Star-2", "Star-3"
//                    (each star's local position (0, 0) is its resting place in its parent)
//   "Hints"          THintsPanel
// Texts of the play screen's numbered file: line 1 (the word before the stage and level numbers)
// and line 3 (the word after the mistakes count).
#include <array>
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/ui/uilabel.h"

namespace eg {

class TMosaicsLevel;

// How many of the three stars a level still has: never below zero, however many were lost.
int StarsLeft(int starsLost);

class TGameStar : public TGameObject {
public:
    int isDropping = 0;
    // Sideways drift in pixels per frame, also the turn in degrees per frame.
    float ax = 0;
    // Fall speed in pixels per frame; grows while falling.
    float ay = 1.0f;

    TGameStar();
    const ClassInfo* GetClass() const override;

    virtual int Drop();
    // Back to its resting place in its parent, switched on and still.
    virtual int Show();
    int OnUpdate() override;
    int OnPrepare() override;
};

class TStarsPanel : public TGameObject {
public:
    // "Star-1", "Star-2", "Star-3".
    std::array<Ref<TGameStar>, 3> Stars;

    const ClassInfo* GetClass() const override;

    // Drops the star of the mistake about to be counted (before the level's StarsLost is raised):
    // Star-3 first, then Star-1, then Star-2, then none.
    virtual int DropStar(const Ref<TMosaicsLevel>& level);
    virtual int CalculateTargetPer();
    virtual int GetDifStars();
    // Shows the stars the level still has and switches the others off.
    virtual int OnSetLevel(const Ref<TMosaicsLevel>& level);
    int OnSetup() override;
    int OnPrepare() override;
    int OnDraw() override;
    int OnUpdate() override;
};

class THintsPanel : public TGameObject {
public:
    const ClassInfo* GetClass() const override;
};

class TGoldPanel : public TGameObject {
public:
    const ClassInfo* GetClass() const override;
};

class TInfoPanel : public TGameObject {
public:
    Ref<TUILabel> LevelLabel;
    Ref<TUILabel> MistakesLabel;
    // The mistakes count shown last.
    int CurrMistakes = 0;

    const ClassInfo* GetClass() const override;

    // "<mistakes>/<allowed> <line 3>".
    virtual std::string GetMistakesString();
    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;
};

void RegisterStatusPanelClasses();

}  // namespace eg
