#pragma once
// The scene's changeable state in one record, so that a test puts it back to its start with one
// call: the screens and pop-ups, the current screen and the one being loaded, the registered globals and prefabs, and the
// screen crosser. The familiar names (ScreenList::CurrScreen, GlobalAccessManager::Prefabs,
// AppScreenCrosser, ...) are references into it.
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
    TList<Ref<TGameObjectPrefab>> Prefabs;
    TList<std::string> AllGlobalVarsFiles;
    TList<Ref<TGameObject>> AllPossibleGameObjectInstances;
    TList<Ref<TAppRegisteredObject>> AppRegisteredGlobalObjects;
    TList<Ref<TAppRegisteredInt>> AppRegisteredGlobalInts;
    TList<Ref<TAppRegisteredFloat>> AppRegisteredGlobalFloats;
    Ref<TAppScreenCrosser> AppScreenCrosser;
    Ref<TAppScreen> CurrLoadedScreen;
    Ref<TAppSound> GlobalClickSound;
    int AutoSaveScreensTextFiles = 1;
    TList<Ref<TAppTriggerCondition>> TriggerConditionsList = BuiltInTriggerConditions();
    TList<Ref<TAppTriggerAction>> TriggerActionsList = BuiltInTriggerActions();

    // Everything back to its value at program start.
    void Reset();
};

extern SceneState sceneState;

}  // namespace eg
