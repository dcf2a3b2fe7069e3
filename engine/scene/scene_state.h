#pragma once
// The scene's changeable state in one record, so that a test puts it back to its start with one
// call: the screens and pop-ups, the current screen and the one being loaded, the registered globals and prefabs, the
// screen crosser, and the hooks the libraries above install.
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
class TAppAsset;
class TAppObj;
class TUIObject;

// The widgets live above the scene. engine/ui installs what the screen's getters need of them: the
// game-wide hooks run for a clicked or hovered widget (the hover one also with none, when nothing is
// hovered) and the clearing of one object's pointer state (objects that are no widgets ignore it).
struct ScreenUIHooks {
    std::function<void(const Ref<TUIObject>& widget)> clicked;
    std::function<void(const Ref<TUIObject>& widget)> hovered;
    std::function<void(TAppObj& object)> clear;
};

// Replaces how the screen binds its objects to globals of the scripting language (a later binding
// of a name replaces the earlier one); none restores the script component's own binding.
using ScriptGlobalBinder = std::function<void(const std::string& name, const Ref<Object>& object)>;

// Prefabs live above the base object: their owner answers a new instance of the prefab saved
// under a URL (none when there is no such prefab) and the URL of an instance's prefab.
using PrefabInstanceFn = std::function<Ref<TGameObject>(const std::string& url)>;
using PrefabUrlFn = std::function<std::string(const Ref<Object>& prefab)>;

// What the scene asks of the libraries above it; an empty hook does nothing (see the callers).
struct SceneHooks {
    // The loader queues the set-up of each new screen or pop-up, and each global asset.
    std::function<void(const Ref<TAppScreen>& screen, bool isPopUp)> ScreenAdded;
    std::function<void(const Ref<TAppAsset>& asset)> GlobalAssetAdded;
    ScriptGlobalBinder ScriptBinder;
    ScreenUIHooks UI;
    PrefabInstanceFn PrefabInstance;
    PrefabUrlFn PrefabUrl;
};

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
    // Wiring set once at start and at class registration, so Reset keeps it too.
    SceneHooks Hooks;

    // Everything back to its value at program start, but the crosser's maker and the hooks.
    void Reset();
};

extern SceneState sceneState;

}  // namespace eg
