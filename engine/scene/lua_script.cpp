/*
 * Runs a Lua script on behalf of a game object. Reload turns the text of the script file into a
 * class and one instance of it, Start makes sure this has been tried before it calls the first
 * hook, and Update does nothing until it has succeeded. The owner has to be set before loading,
 * because the script's path is resolved against the owner's root screen.
 */
#include "engine/scene/lua_script.h"

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/paths.h"
#include "engine/data/blockpath.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/scene/screen.h"
#include "platform/files/files.h"
#include "platform/lua/lua.h"

namespace eg {

namespace {

constexpr const char* kOwnerGlobal = "GameObject";

// A script may leave out either hook.
void CallHook(const Ref<LuaValue>& instance, const char* hook) {
    if (LuaHasMethod(instance, hook)) LuaInvoke(instance, hook);
}

}  // namespace

// The owner counts too: a loaded script without one gets no calls.
int TAppLuaScript::isActive() const { return Class && Instance && GetObj() ? 1 : 0; }

int TAppLuaScript::Free() {
    Class.reset();
    Instance.reset();
    return 0;
}

int TAppLuaScript::Clear() { return Free(); }

Ref<TAppLuaScript> TAppLuaScript::Copy() const {
    auto c = New<TAppLuaScript>();
    c->ScriptUrl = ScriptUrl;
    return c;
}

int TAppLuaScript::Save(const Ref<TBlockFile>& block) {
    if (block) AddStringToBlock(block, "url", ScriptUrl, 0);
    return 0;
}

int TAppLuaScript::Load(const Ref<TBlockFile>& block) {
    ScriptUrl = block ? GetBFString(block, "Url", 0) : std::string();
    return 0;
}

int TAppLuaScript::Init() { return Reload(); }

int TAppLuaScript::Reload() {
    // A class that is already there blocks another load, so new source is read only after Free.
    // After a failed read or compile Class stays empty and the next Start tries again.
    if (Class || ScriptUrl.empty()) return 0;
    Ref<TAppScreen> screen;
    if (auto o = GetObj()) screen = Cast<TAppScreen>(o->GetRoot());
    const std::string path = ConvertPath(ScriptUrl, screen);
    std::optional<std::string> source = LoadText(path);
    if (!source) {
        Error_FileNotFound(path, "(Lua script)");
        return 0;
    }
    Class = LuaMakeClass(*source, ScriptUrl);
    if (Class) Instance = LuaNewInstance(Class);
    return 0;
}

int TAppLuaScript::Start() {
    Init();
    if (!isActive()) return 0;
    // All scripts share this global, so another script's call may have left it bound to a
    // different owner.
    LuaSetGlobalObject(kOwnerGlobal, GetObj());
    CallHook(Instance, "OnStart");
    return 0;
}

int TAppLuaScript::Update() {
    if (!isActive()) return 0;
    LuaSetGlobalObject(kOwnerGlobal, GetObj());
    CallHook(Instance, "OnUpdate");
    return 0;
}

int TAppLuaScript::ExecuteString(const std::string& method) {
    if (isActive()) LuaInvoke(Instance, method);
    return 0;
}

Ref<TAppLuaScript> CreateAppLUAScript(const Ref<TGameObject>& owner, const std::string& path) {
    auto s = New<TAppLuaScript>();
    // Owner and path go in before Init, which needs both to find the file.
    s->Obj = owner;
    s->ScriptUrl = path;
    s->Init();
    if (owner) owner->AddLuaScript(s);
    return s;
}

int BindScriptGlobal(const std::string& name, const Ref<Object>& object) {
    LuaSetGlobalObject(name, object);
    return 0;
}

int AppInit_LuaScript() { return BindScriptGlobal("DeltaTime", deltaTime); }

void RegisterLuaScriptClass() {
    ClassInfo& c = RegisterClassOf<TAppLuaScript>("TAppLuaScript", "TAppComponent");
    EG_FIELD(c, TAppLuaScript, ScriptUrl);
    EG_METHOD(c, TAppLuaScript, Start);
    EG_METHOD(c, TAppLuaScript, Update);
    EG_METHOD(c, TAppLuaScript, Reload);
}

}  // namespace eg
