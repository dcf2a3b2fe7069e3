#pragma once
// The scene's changeable state in one record, so that a test puts it back to its start with one
// call: the screens and pop-ups, the current screen and the one being loaded, the registered globals and prefabs, and the
// screen crosser.
#include <functional>
#include <string>

#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppScreen;
class TAppPopUp;
class TAppScreenCrosser;
class TRegVar;
class TRegFunc;
class TGameObject;
class TGameObjectPrefab;
class TAppRegisteredObject;
class TAppRegisteredInt;
class TAppRegisteredFloat;
class TAppTriggerCondition;
class TAppTriggerAction;
class TAppSound;

// The prototypes of the engine's own trigger kinds, which every start (and Reset) begins with.
TList<Ref<TAppTriggerCondition>> BuiltInTriggerConditions();
TList<Ref<TAppTriggerAction>> BuiltInTriggerActions();

struct SceneState {
    Ref<TAppScreen> CurrScreen;
    TList<Ref<TAppScreen>> ScreensList;
    TList<Ref<TAppPopUp>> PopUpsList;
    TList<Ref<TRegVar>> RegisteredVariables;
    TList<Ref<TRegFunc>> RegisteredFunctions;
    TList<Ref<TGameObjectPrefab>> Prefabs;  // the root entries of the prefab tree (prefab.h)
    // Extra global-variable files, read before "GlobalVariables.ini".
    TList<std::string> AllGlobalVarsFiles;
    // One prototype of each game-object class the game makes known, by ascending type number once
    // start-up has prepared it.
    TList<Ref<TGameObject>> AllPossibleGameObjectInstances;
    TList<Ref<TAppRegisteredObject>> AppRegisteredGlobalObjects;
    TList<Ref<TAppRegisteredInt>> AppRegisteredGlobalInts;
    TList<Ref<TAppRegisteredFloat>> AppRegisteredGlobalFloats;
    Ref<eg::TAppScreenCrosser> AppScreenCrosser;
    Ref<TAppScreen> CurrLoadedScreen;
    // Played for every clicked widget a screen hands out; none unless the game sets one.
    Ref<TAppSound> GlobalClickSound;
    // Set from "App.ini": a screen's missing text file is made empty when it is set up.
    int AutoSaveScreensTextFiles = 1;
    TList<Ref<TAppTriggerCondition>> TriggerConditionsList = BuiltInTriggerConditions();
    TList<Ref<TAppTriggerAction>> TriggerActionsList = BuiltInTriggerActions();
    // The polar form of the last point given to TAppAdvAnimator::CountRotatedX.
    struct TAppAdvAnimatorState {
        float CPomDist = 0;
        float CPomAngle = 0;
    };
    TAppAdvAnimatorState TAppAdvAnimator;
    struct TAppObjState {
        // Base values of the placement being computed (valid while CalculateType runs).
        float Bx = 0, By = 0, BR = 0, BSX = 0, BSY = 0, BA = 0;
        int isThrowingAtObjectSearch = 0;
        // The flags text of a default object, which is not written.
        std::string DefaultFlagsString = "1 0";
    };
    TAppObjState TAppObj;
    // Makes the game's own crosser; wiring set once when the class is registered, so Reset keeps it.
    struct TAppScreenCrosserState {
        std::function<Ref<eg::TAppScreenCrosser>()> AppCreateCrosserFunction;
    };
    TAppScreenCrosserState TAppScreenCrosser;

    // Everything back to its value at program start, but the crosser's maker.
    void Reset();
};

extern SceneState sceneState;

}  // namespace eg
