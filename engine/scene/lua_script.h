#pragma once
// TAppLuaScript: a Lua script of a game object. The script file's source makes a class with one
// instance, whose "OnStart" runs when the object starts and whose "OnUpdate" runs on each of its
// updates; right before each call the global "GameObject" is bound to the owner. All scripts share
// one Lua state. A script that cannot be read, compiled or run is reported and the program goes on.
#include <string>

#include "engine/scene/component.h"

namespace eg {

class LuaValue;

class TAppLuaScript : public TAppComponent {
    EG_REFLECT(TAppLuaScript)

    std::string ScriptUrl;     // logical path of the script file
    Ref<LuaValue> Class;       // made from the source by Reload
    Ref<LuaValue> Instance;    // receives the calls

    // Drops the class and instance; the path and owner stay, so a later Start loads again.
    int Free() override;
    // The same path, nothing loaded; the owner's copying sets the new owner.
    virtual Ref<TAppLuaScript> Copy() const;
    int Save(const Ref<TBlockFile>& block) override;
    int Load(const Ref<TBlockFile>& block) override;
    virtual int Init();
    virtual int Clear();
    // Loads the script once.
    virtual int Reload();
    // Loads the script when needed, then "OnStart".
    int Start() override;
    // "OnUpdate" of a loaded script (it does not load).
    virtual int Update();
    // The instance's method of that name.
    virtual int ExecuteString(const std::string& method);

    int isLoaded() const { return Class ? 1 : 0; }
    int isActive() const;
};

// A script on the object, loaded at once and handed to its AddLuaScript.
Ref<TAppLuaScript> CreateAppLUAScript(const Ref<TGameObject>& owner, const std::string& path);
// Binds an object (a screen, a game object) to a global name for every script.
int BindScriptGlobal(const std::string& name, const Ref<Object>& object);

void RegisterLuaScriptClass();

}  // namespace eg
