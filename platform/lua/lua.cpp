#include "platform/lua/lua.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include <lua.hpp>

#include "platform/input/input.h"
#include "core/reflect.h"

namespace eg {

namespace {

constexpr const char* kObjectMeta = "eg.Object";

struct State {
    lua_State* L = nullptr;
    unsigned generation = 0;
    LuaErrorSink sink = nullptr;
    size_t memory = 0;          // bytes the state holds
    size_t memoryLimit = kDefaultLuaMemoryLimit;
    int64_t budget = kDefaultLuaInstructionBudget;
    int64_t used = 0;           // instructions of the running outermost call, by hook steps
    int calls = 0;              // nesting of Call
};

State& S() {
    static State s;
    return s;
}

void Report(const std::string& message) {
    if (S().sink) S().sink(message);
    else std::fprintf(stderr, "Lua: %s\n", message.c_str());
}

// What a script holds for an object.
struct Handle {
    WeakRef<Object> object;
};

Handle* ToHandle(lua_State* L, int index) {
    return static_cast<Handle*>(luaL_checkudata(L, index, kObjectMeta));
}

void PushObject(lua_State* L, const Ref<Object>& o) {
    if (!o) {
        lua_pushnil(L);
        return;
    }
    void* mem = lua_newuserdata(L, sizeof(Handle));
    new (mem) Handle{o};
    luaL_getmetatable(L, kObjectMeta);
    lua_setmetatable(L, -2);
}

// Lua 5.1 has no luaL_testudata: a userdata with our metatable, or null.
void* OurHandle(lua_State* L, int index) {
    void* p = lua_touserdata(L, index);
    if (!p || !lua_getmetatable(L, index)) return nullptr;
    luaL_getmetatable(L, kObjectMeta);
    const bool ours = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return ours ? p : nullptr;
}

bool IsNumberType(const std::string& t) { return t == "int" || t == "long" || t == "float" || t == "double"; }

void PushText(lua_State* L, const std::string& type, const std::string& text) {
    if (IsNumberType(type)) lua_pushnumber(L, reflect_detail::ParseReal(text));
    else lua_pushlstring(L, text.data(), text.size());
}

std::string NumberText(lua_Number v) {
    // Whole numbers as integers, so integer fields read them exactly.
    // The range is tested first: converting NaN or a number past long long is undefined.
    if (v < 9.0e18 && v > -9.0e18 && v == std::trunc(v))
        return std::to_string(static_cast<long long>(v));
    return reflect_detail::FormatReal(v);
}

// The C functions below never raise a Lua error while a C++ object with a destructor lives in
// their frame: the message is copied onto the Lua stack inside an inner scope first.

int CallMethodInto(lua_State* L, std::string& err) {
    const char* name = lua_tostring(L, lua_upvalueindex(1));
    auto* h = static_cast<Handle*>(lua_touserdata(L, lua_upvalueindex(2)));
    Ref<Object> o = h ? h->object.lock() : nullptr;
    if (!o) {
        err = std::string("method '") + (name ? name : "?") + "' called on an object that no longer exists";
        return -1;
    }
    try {
        CallMethod(*o, name ? name : "");
    } catch (const std::exception& e) {
        err = e.what();
        return -1;
    }
    return 0;
}

int CallMethodFn(lua_State* L) {
    int n;
    {
        std::string err;
        n = CallMethodInto(L, err);
        if (n < 0) lua_pushlstring(L, err.data(), err.size());
    }
    if (n < 0) return lua_error(L);
    return 0;
}

int IndexInto(lua_State* L, const Handle& h, const std::string& key, std::string& err) {
    Ref<Object> o = h.object.lock();
    if (!o) {
        err = "field '" + key + "' read from an object that no longer exists";
        return -1;
    }
    try {
        const ClassInfo* c = o->GetClass();
        const FieldInfo* f = c ? c->FindField(key) : nullptr;
        if (f && f->isArray()) {
            const int n = f->arrayLength(*o);
            lua_createtable(L, n, 0);
            for (int i = 0; i < n; ++i) {
                if (f->getElementObject) PushObject(L, f->getElementObject(*o, i));
                else PushText(L, f->elementTypeName(), f->getElementText(*o, i));
                lua_rawseti(L, -2, i + 1);
            }
            return 1;
        }
        if (f && f->getObject) {
            PushObject(L, f->getObject(*o));
            return 1;
        }
        if (f && f->getText) {
            PushText(L, f->typeName, f->getText(*o));
            return 1;
        }
        if (c && c->FindMethod(key)) {
            lua_pushlstring(L, key.data(), key.size());
            lua_pushvalue(L, 1);
            lua_pushcclosure(L, CallMethodFn, 2);
            return 1;
        }
    } catch (const std::exception& e) {
        err = e.what();
        return -1;
    }
    lua_pushnil(L);
    return 1;
}

int ObjectIndex(lua_State* L) {
    Handle* h = ToHandle(L, 1);
    const char* key = luaL_checkstring(L, 2);
    int n;
    {
        std::string err;
        n = IndexInto(L, *h, key, err);
        if (n < 0) lua_pushlstring(L, err.data(), err.size());
    }
    if (n < 0) return lua_error(L);
    return n;
}

int NewIndexInto(lua_State* L, const Handle& h, const std::string& key, std::string& err) {
    Ref<Object> o = h.object.lock();
    if (!o) {
        err = "field '" + key + "' written to an object that no longer exists";
        return -1;
    }
    try {
        const ClassInfo* c = o->GetClass();
        const FieldInfo* f = c ? c->FindField(key) : nullptr;
        if (!f || f->isArray()) {
            err = "no field '" + key + "' to write in " + (c ? c->name : std::string("an object"));
            return -1;
        }
        if (f->setObject) {
            Ref<Object> v;
            if (!lua_isnil(L, 3)) {
                auto* vh = static_cast<Handle*>(OurHandle(L, 3));
                if (!vh) {
                    err = "field '" + key + "' takes an object";
                    return -1;
                }
                v = vh->object.lock();
            }
            f->setObject(*o, v);
            return 0;
        }
        if (!f->setText) {
            err = "field '" + key + "' cannot be written";
            return -1;
        }
        switch (lua_type(L, 3)) {
            case LUA_TNUMBER:
                if (std::isnan(lua_tonumber(L, 3))) {
                    err = "field '" + key + "' takes a number, not NaN";
                    return -1;
                }
                f->setText(*o, NumberText(lua_tonumber(L, 3)));
                break;
            case LUA_TBOOLEAN: f->setText(*o, lua_toboolean(L, 3) ? "1" : "0"); break;
            case LUA_TSTRING: {
                size_t len = 0;
                const char* s = lua_tolstring(L, 3, &len);
                f->setText(*o, std::string(s, len));
                break;
            }
            default: err = "field '" + key + "' takes a number or a string"; return -1;
        }
    } catch (const std::exception& e) {
        err = e.what();
        return -1;
    }
    return 0;
}

int ObjectNewIndex(lua_State* L) {
    Handle* h = ToHandle(L, 1);
    const char* key = luaL_checkstring(L, 2);
    int n;
    {
        std::string err;
        n = NewIndexInto(L, *h, key, err);
        if (n < 0) lua_pushlstring(L, err.data(), err.size());
    }
    if (n < 0) return lua_error(L);
    return 0;
}

int ObjectGc(lua_State* L) {
    if (auto* h = static_cast<Handle*>(lua_touserdata(L, 1))) h->~Handle();
    return 0;
}

int ObjectEq(lua_State* L) {
    auto* a = static_cast<Handle*>(lua_touserdata(L, 1));
    auto* b = static_cast<Handle*>(lua_touserdata(L, 2));
    bool same = a && b && !a->object.owner_before(b->object) && !b->object.owner_before(a->object);
    lua_pushboolean(L, same ? 1 : 0);
    return 1;
}

int ObjectToString(lua_State* L) {
    Handle* h = ToHandle(L, 1);
    {
        Ref<Object> o = h->object.lock();
        std::string text = o ? o->ToString() : std::string("(gone)");
        lua_pushlstring(L, text.data(), text.size());
    }
    return 1;
}

// Every block of the state passes here, so a script that would grow past the cap gets Lua's own
// "not enough memory" error instead of the machine's memory. Shrinking never fails.
void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
    State& s = *static_cast<State*>(ud);
    if (nsize == 0) {
        std::free(ptr);
        s.memory -= osize;
        return nullptr;
    }
    if (nsize > osize && s.memory - osize + nsize > s.memoryLimit) return nullptr;
    void* p = std::realloc(ptr, nsize);
    if (!p) return nsize <= osize ? ptr : nullptr;
    s.memory = s.memory - osize + nsize;
    return p;
}

constexpr int kHookStep = 10000;  // instructions between looks at the budget and the quit signal

// Raises an error in a script that ran past its budget or while the program is asked to quit; the
// message names the script and its line.
void BudgetHook(lua_State* L, lua_Debug*) {
    State& s = S();
    s.used += lua_gethookcount(L);
    const bool quitting = QuitSignalled();
    if (!quitting && s.used <= s.budget) return;
    {
        // In its own scope: lua_error jumps past this frame's destructors.
        lua_Debug here;
        std::string where = "?";
        if (lua_getstack(L, 0, &here) && lua_getinfo(L, "Sl", &here))
            where = std::string(here.source[0] == '=' || here.source[0] == '@' ? here.source + 1 : here.source) + ":" +
                    std::to_string(here.currentline);
        std::string why = quitting ? "stopped: the program is quitting"
                                   : "stopped after running past the budget of " + std::to_string(s.budget) +
                                         " instructions";
        lua_pushstring(L, (where + ": " + why).c_str());
    }
    // From now on every instruction raises, so that a script catching the error with pcall still
    // ends at its next step.
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, 1);
    lua_error(L);
}

lua_State* L() {
    State& s = S();
    if (s.L) return s.L;
    s.memory = 0;
    s.L = lua_newstate(Allocate, &s);
    if (!s.L) return nullptr;
    lua_sethook(s.L, BudgetHook, LUA_MASKCOUNT, kHookStep);
    ++s.generation;
    luaL_openlibs(s.L);
    luaL_newmetatable(s.L, kObjectMeta);
    const luaL_Reg fns[] = {{"__index", ObjectIndex},   {"__newindex", ObjectNewIndex}, {"__gc", ObjectGc},
                            {"__eq", ObjectEq},         {"__tostring", ObjectToString}, {nullptr, nullptr}};
    luaL_register(s.L, nullptr, fns);
    lua_pop(s.L, 1);
    return s.L;
}

// Runs the function below its nargs arguments on the stack; reports and pops the message on failure.
bool Call(lua_State* L, int nargs, int nresults, const std::string& what) {
    // The budget is one outermost call's: calls a script makes back into scripts share it.
    State& s = S();
    if (s.calls++ == 0) {
        s.used = 0;
        lua_sethook(L, BudgetHook, LUA_MASKCOUNT, kHookStep);
    }
    const int r = lua_pcall(L, nargs, nresults, 0);
    --s.calls;
    if (r == 0) return true;
    // What the failed call built is garbage now; it goes at once, so the next call has room.
    if (r == LUA_ERRMEM) lua_gc(L, LUA_GCCOLLECT, 0);
    const char* m = lua_tostring(L, -1);
    Report(what + ": " + (m ? m : "unknown error"));
    lua_pop(L, 1);
    return false;
}

bool Pushed(lua_State* L, const Ref<LuaValue>& v) {
    if (!v || v->ref < 0 || v->state != S().generation) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, v->ref);
    return true;
}

// Pushes the method of the instance on top of the stack (its own, else its class's; the globals the
// class sees are not methods). False, with nothing pushed, when there is none.
bool PushMethod(lua_State* L, const std::string& name) {
    const int inst = lua_gettop(L);
    if (!lua_istable(L, inst)) return false;
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, inst);
    if (lua_isfunction(L, -1)) return true;
    lua_settop(L, inst);
    if (lua_getmetatable(L, inst)) {
        lua_getfield(L, -1, "__index");
        if (lua_istable(L, -1)) {
            lua_pushlstring(L, name.data(), name.size());
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1)) {
                lua_replace(L, inst + 1);
                lua_settop(L, inst + 1);
                return true;
            }
        }
    }
    lua_settop(L, inst);
    return false;
}

Ref<LuaValue> Keep(lua_State* L) {
    auto v = New<LuaValue>();
    v->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    v->state = S().generation;
    return v;
}

}  // namespace

LuaValue::~LuaValue() {
    State& s = S();
    if (s.L && ref >= 0 && state == s.generation) luaL_unref(s.L, LUA_REGISTRYINDEX, ref);
}

void SetLuaErrorSink(LuaErrorSink sink) { S().sink = sink; }

void SetLuaInstructionBudget(int64_t instructions) {
    S().budget = instructions > 0 ? instructions : kDefaultLuaInstructionBudget;
}

void SetLuaMemoryLimit(size_t bytes) { S().memoryLimit = bytes > 0 ? bytes : kDefaultLuaMemoryLimit; }

void LuaReset() {
    State& s = S();
    if (s.L) lua_close(s.L);
    s.L = nullptr;
    ++s.generation;  // values of the closed state are dropped without touching it
}

bool LuaSetGlobalObject(const std::string& name, const Ref<Object>& object) {
    lua_State* l = L();
    if (!l) return false;
    PushObject(l, object);
    lua_setglobal(l, name.c_str());
    return true;
}

Ref<LuaValue> LuaMakeClass(const std::string& source, const std::string& chunkName) {
    lua_State* l = L();
    if (!l) return nullptr;
    const int top = lua_gettop(l);
    if (luaL_loadbuffer(l, source.data(), source.size(), chunkName.c_str()) != 0) {
        const char* m = lua_tostring(l, -1);
        Report("cannot load " + chunkName + ": " + (m ? m : "unknown error"));
        lua_settop(l, top);
        return nullptr;
    }
    // The class table: what the chunk defines lands in it; anything else comes from the globals.
    lua_newtable(l);
    lua_newtable(l);
    lua_pushvalue(l, LUA_GLOBALSINDEX);
    lua_setfield(l, -2, "__index");
    lua_setmetatable(l, -2);
    lua_pushvalue(l, -1);
    lua_setfenv(l, -3);  // chunk's environment
    lua_insert(l, -2);   // class below the chunk
    if (!Call(l, 0, 0, "cannot run " + chunkName)) {
        lua_settop(l, top);
        return nullptr;
    }
    Ref<LuaValue> cls = Keep(l);
    lua_settop(l, top);
    return cls;
}

Ref<LuaValue> LuaNewInstance(const Ref<LuaValue>& cls) {
    lua_State* l = L();
    if (!l) return nullptr;
    const int top = lua_gettop(l);
    lua_newtable(l);
    lua_newtable(l);
    if (!Pushed(l, cls)) {
        Report("an instance of a class that does not exist");
        lua_settop(l, top);
        return nullptr;
    }
    lua_setfield(l, -2, "__index");
    lua_setmetatable(l, -2);
    Ref<LuaValue> inst = Keep(l);
    lua_settop(l, top);
    return inst;
}

bool LuaHasMethod(const Ref<LuaValue>& instance, const std::string& method) {
    lua_State* l = L();
    if (!l) return false;
    const int top = lua_gettop(l);
    const bool found = Pushed(l, instance) && PushMethod(l, method);
    lua_settop(l, top);
    return found;
}

bool LuaInvoke(const Ref<LuaValue>& instance, const std::string& method, const std::vector<std::string>& args) {
    lua_State* l = L();
    if (!l) return false;
    const int top = lua_gettop(l);
    if (!Pushed(l, instance) || !lua_istable(l, -1)) {
        Report("method '" + method + "' called on an instance that does not exist");
        lua_settop(l, top);
        return false;
    }
    if (!PushMethod(l, method)) {
        Report("no method '" + method + "'");
        lua_settop(l, top);
        return false;
    }
    lua_insert(l, -2);  // the function, then the instance as self
    for (auto& a : args) lua_pushlstring(l, a.data(), a.size());
    const bool ok = Call(l, static_cast<int>(args.size()) + 1, 0, "error in method '" + method + "'");
    lua_settop(l, top);
    return ok;
}

bool LuaRunString(const std::string& source, const std::string& chunkName) {
    lua_State* l = L();
    if (!l) return false;
    const int top = lua_gettop(l);
    if (luaL_loadbuffer(l, source.data(), source.size(), chunkName.c_str()) != 0) {
        const char* m = lua_tostring(l, -1);
        Report("cannot load " + chunkName + ": " + (m ? m : "unknown error"));
        lua_settop(l, top);
        return false;
    }
    const bool ok = Call(l, 0, 0, "error in " + chunkName);
    lua_settop(l, top);
    return ok;
}

std::string LuaGlobalText(const std::string& name) {
    lua_State* l = L();
    if (!l) return "nil";
    const int top = lua_gettop(l);
    lua_getglobal(l, name.c_str());
    std::string out;
    switch (lua_type(l, -1)) {
        case LUA_TNIL: out = "nil"; break;
        case LUA_TBOOLEAN: out = lua_toboolean(l, -1) ? "true" : "false"; break;
        case LUA_TNUMBER:
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(l, -1, &len);
            out.assign(s, len);
            break;
        }
        default:
            if (auto* h = static_cast<Handle*>(OurHandle(l, -1))) {
                Ref<Object> o = h->object.lock();
                out = o ? o->ToString() : "(gone)";
            } else {
                out = luaL_typename(l, -1);
            }
    }
    lua_settop(l, top);
    return out;
}

}  // namespace eg
