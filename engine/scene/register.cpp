/*
 * Registers the scene classes for reflection and installs the callbacks that let other code reach
 * screen folders, object records and the error report. RegisterSceneClasses has to run before
 * anything looks these classes up by name.
 */
#include "engine/scene/scene.h"
#include "engine/scene/prefab.h"
#include "engine/scene/sound_source.h"
#include "engine/scene/value_pointer.h"
#include "engine/scene/curve.h"
#include "engine/scene/primitive.h"

#include "engine/base/errors.h"
#include "engine/base/paths.h"
#include "engine/values/appvar.h"
#include "platform/lua/lua.h"

namespace eg {

namespace {
// GetUrl is virtual, so a pop-up answers with its own folder.
std::string ScreenFolderOf(TAppScreen& screen) { return screen.GetUrl(); }

bool RecordsOf(const Ref<Object>& object, Ref<TRGB>& rgb, Ref<TTFR>& tfr) {
    auto obj = Cast<TAppObj>(object);
    if (!obj) return false;
    // The references are shared, so a change to these records changes the object.
    rgb = obj->RGB;
    tfr = obj->TFR;
    return true;
}

void ReportLuaFailure(const std::string& message) { Error("Lua: " + message); }
}  // namespace

void RegisterSceneClasses() {
    SetScreenFolderSource(&ScreenFolderOf);
    SetAppVarRecordsSource(&RecordsOf);
    RegisterAppObjClass();
    RegisterScreenClass();
    RegisterPopUpClass();
    RegisterCrosserClass();
    RegisterGameObjectClass();
    RegisterComponentClasses();
    RegisterFieldRequestClass();
    RegisterRegistryClasses();
    RegisterSoundSourceClass();
    RegisterValuePointerClasses();
    RegisterPrefabClasses();
    RegisterPrimitiveClass();
    RegisterCurveClass();
    SetLuaErrorSink(&ReportLuaFailure);
}

}  // namespace eg
