/*
 * Keeps named variables, functions and game-object prototypes in sceneState, and fills the
 * variables from ini files at start-up. Variable entries hold pointers to the program's own
 * variables, so writing through an entry changes the program at once, and the variable must live
 * as long as its entry. Registration stores names in upper case; FindVar and FindFunction raise
 * the text they get to match. Variables must be registered before AppInit_GlobalManager runs,
 * since file values for unknown names are dropped.
 */
#include "engine/scene/registry.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
#include "engine/scene/screen_list.h"
#include "engine/data/inifile.h"
#include "engine/data/numtext.h"
#include "engine/scene/gameobject.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

namespace eg {

namespace {
// Decimal numbers saturate at the ends of int; "$" hexadecimal and "%" binary digits are a 32-bit
// pattern ("$FFFFFFFF" is -1), all ones when they hold more.
int ReadInt(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
    bool neg = false;
    // The sign goes before the base mark: "-$10" is -16.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    constexpr uint64_t kCap = uint64_t(1) << 32;  // past any int: no need to count further
    uint64_t v = 0;
    bool pattern = false;
    // With v at the cap, base 16 makes at most 2^36 + 15 before the cut, so the 64-bit sum cannot
    // overflow.
    auto add = [&](uint64_t base, int digit) { v = std::min(v * base + static_cast<uint64_t>(digit), kCap); };
    if (i < s.size() && s[i] == '$') {
        pattern = true;
        for (++i; i < s.size(); ++i) {
            char c = s[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) break;
            add(16, d);
        }
    } else if (i < s.size() && s[i] == '%') {
        pattern = true;
        for (++i; i < s.size() && (s[i] == '0' || s[i] == '1'); ++i) add(2, s[i] - '0');
    } else {
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) add(10, s[i] - '0');
    }
    if (pattern) {
        // "$1FFFFFFFF" stops at the cap and becomes all ones, thus -1.
        uint32_t bits = v >= kCap ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
        // Negating as unsigned wraps without overflow: "-$1" gives the bits FFFFFFFF, which is -1.
        return static_cast<int>(neg ? 0u - bits : bits);
    }
    // "-2147483648" has v = 2^31, which an int cannot hold before the sign is applied, so it is
    // answered directly.
    if (neg) return v >= uint64_t(1) << 31 ? INT_MIN : -static_cast<int>(v);
    return v > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

// The longest leading decimal number, read without regard to the locale; 0 without one.
float ReadFloat(const std::string& s) { return static_cast<float>(reflect_detail::ParseReal(s)); }
}  // namespace

std::string TRegVar::ToString() const { return name + " = " + GetValueString(); }

std::string TRegVarFloat::GetValueString() const { return FloatToText(v ? *v : 0.0f); }
int TRegVarFloat::SetValue(const std::string& text) { return SetFloatV(ReadFloat(text)); }
int TRegVarFloat::SetFloatV(float value) {
    // A null pointer makes the entry read as 0 and ignore writes.
    if (v) *v = value;
    return 0;
}

std::string TRegVarInt::GetValueString() const { return std::to_string(v ? *v : 0); }
int TRegVarInt::SetValue(const std::string& text) { return SetIntV(ReadInt(text)); }
int TRegVarInt::SetIntV(int value) {
    if (v) *v = value;
    return 0;
}

std::string TRegVarBool::GetValueString() const { return v && *v ? "true" : "false"; }
int TRegVarBool::SetValue(const std::string& text) {
    std::string u = ToUpper(text);
    if (u == "TRUE") return SetIntV(1);
    if (u == "FALSE") return SetIntV(0);
    // Other text is taken as a number, so "2" stores 2 and shows as true, while "yes" stores 0.
    return SetIntV(ReadInt(text));
}

int TRegFunc::Run() { return Func ? Func() : 0; }

int GlobalAccessManager::Register(const Ref<Object>& entry) {
    // Names are not checked for duplicates: FindVar and FindFunction give the first entry, while
    // RunFunction runs each one that matches. Objects of other classes are ignored.
    if (auto f = Cast<TRegFunc>(entry)) sceneState.RegisteredFunctions.AddLast(f);
    else if (auto v = Cast<TRegVar>(entry)) sceneState.RegisteredVariables.AddLast(v);
    return 0;
}

int GlobalAccessManager::RunFunction(const std::string& name) {
    // Looping over a copy lets a running function register others without disturbing the loop.
    auto list = sceneState.RegisteredFunctions;
    for (auto& f : list)
        if (f->Name == name) f->Run();
    return 0;
}

Ref<TRegFunc> GlobalAccessManager::FindFunction(const std::string& name) {
    std::string u = ToUpper(name);
    for (auto& f : sceneState.RegisteredFunctions)
        if (f->Name == u) return f;
    return nullptr;
}

Ref<TRegVar> GlobalAccessManager::FindVar(const std::string& name) {
    std::string u = ToUpper(name);
    for (auto& v : sceneState.RegisteredVariables)
        if (v->name == u) return v;
    return nullptr;
}

int Register_FloatVar(float* variable, const std::string& name) {
    auto e = New<TRegVarFloat>();
    e->name = ToUpper(name);
    e->v = variable;
    return GlobalAccessManager::Register(e);
}

int Register_IntVar(int* variable, const std::string& name) {
    auto e = New<TRegVarInt>();
    e->name = ToUpper(name);
    e->v = variable;
    return GlobalAccessManager::Register(e);
}

int Register_BoolVar(int* variable, const std::string& name) {
    auto e = New<TRegVarBool>();
    e->name = ToUpper(name);
    e->v = variable;
    return GlobalAccessManager::Register(e);
}

int RegisterFunction(std::function<int()> function, const std::string& name) {
    auto e = New<TRegFunc>();
    e->Name = ToUpper(name);
    e->Func = std::move(function);
    return GlobalAccessManager::Register(e);
}

Ref<TRegVar> GetRegisteredVariable(const std::string& name) { return GlobalAccessManager::FindVar(name); }
Ref<TRegFunc> GetRegisteredFunction(const std::string& name) { return GlobalAccessManager::FindFunction(name); }
int RunRegisteredFunction(const std::string& name) { return GlobalAccessManager::RunFunction(name); }

std::function<int()> GetRegisteredFunctionPointer(const std::string& name) {
    auto f = GlobalAccessManager::FindFunction(name);
    // An unknown name gives an empty function, which throws std::bad_function_call when called, so
    // callers must test it first.
    return f ? f->Func : std::function<int()>();
}

int AddGameObjectType(const Ref<TGameObject>& prototype) {
    sceneState.AllPossibleGameObjectInstances.AddLast(prototype);
    return 0;
}

int SortGameObjectTypes(const Ref<Object>& a, const Ref<Object>& b) {
    auto type = [](const Ref<Object>& o) -> int64_t {
        auto g = Cast<TGameObject>(o);
        return g ? g->GetType() : 0;
    };
    // Subtracting in 64 bits keeps far-apart type numbers from overflowing; types 16 and 3 give
    // 13, so the 3 goes first. Objects that are not game objects count as type 0.
    int64_t d = type(a) - type(b);
    return static_cast<int>(std::clamp<int64_t>(d, INT_MIN, INT_MAX));
}

// A selection: the smallest type number left (the first of equals) goes next.
int SortGameObjectListByType(TList<Ref<TGameObject>>& list) {
    TList<Ref<TGameObject>> sorted;
    while (!list.IsEmpty()) {
        auto best = list.begin();
        for (auto it = std::next(list.begin()); it != list.end(); ++it)
            if (SortGameObjectTypes(*it, *best) < 0) best = it;
        // The reference is stored before Erase, which ends the iterator. Types 16, 3, 3 come out
        // as 3, 3, 16 with the two equal ones in their old order.
        sorted.AddLast(*best);
        list.Erase(best);
    }
    for (auto& g : sorted) list.AddLast(g);
    return 0;
}

int AddGlobalVarFile(const std::string& path) {
    // The path is just noted here; the file is read in AppInit_AllGlobalVarFiles, so paths added
    // after that call are not read by it.
    sceneState.AllGlobalVarsFiles.AddLast(path);
    return 0;
}

// ---- Global-variable files ----

namespace {
int LoadGlobalVarFile(const std::string& path) {
    for (auto& block : LoadIniFile(path)) LoadGlobalVarValue(block);
    return 0;
}
}  // namespace

int LoadGlobalVarValue(const Ref<TIniBlock>& section) {
    if (!section) return 0;
    for (auto& p : section->params) {
        std::string id = ToUpper(Trim(p->id));
        for (auto& v : sceneState.RegisteredVariables) {
            if (ToUpper(v->name) != id) continue;
            // TRegVarBool derives from TRegVarInt, so it must be tested first, or flags would be
            // read as numbers. In a file just the word TRUE, in any case, sets a flag.
            if (auto f = Cast<TRegVarFloat>(v)) f->SetFloatV(ReadFloat(p->data));
            else if (auto b = Cast<TRegVarBool>(v)) b->SetIntV(ToUpper(p->data) == "TRUE" ? 1 : 0);
            else if (auto i = Cast<TRegVarInt>(v)) i->SetIntV(ReadInt(p->data));
            else continue;
            // The first variable of that name takes the value; later ones of the same name keep
            // theirs.
            break;
        }
    }
    return 0;
}

int AppInit_AllGlobalVarFiles() {
    for (auto& path : sceneState.AllGlobalVarsFiles) {
        std::string real = ConvertPath(path, nullptr);
        if (FileType(real) == FILETYPE_NONE) {
            Warning("Variables File '" + real + "' not found!");
            continue;
        }
        LoadGlobalVarFile(real);
    }
    return 0;
}

int AppInit_GlobalVars() {
    // The added files go first, so GlobalVariables.ini has the last word where both set a
    // variable.
    AppInit_AllGlobalVarFiles();
    std::string path = baseState.AppData + "GlobalVariables.ini";
    // In a read-only resource folder a missing file stays missing: there is nothing to apply.
    if (FileType(path) == FILETYPE_NONE && !SaveText("", path)) return 0;
    LoadGlobalVarFile(path);
    return 0;
}

int AppInit_UserTypes() {
    sceneState.AllPossibleGameObjectInstances.Sort(
        [](const Ref<TGameObject>& a, const Ref<TGameObject>& b) { return SortGameObjectTypes(a, b); });
    for (auto& proto : sceneState.AllPossibleGameObjectInstances) {
        if (!proto) continue;
        CreateNewGameObject(*proto);
        // The prototype is named after its registered class. Without one the C++ type name serves;
        // typeid of the reference gives the object's real class, not TGameObject.
        const ClassInfo* c = proto->GetClass();
        const TGameObject& object = *proto;
        proto->Name = c ? c->name : reflect_detail::ClassNameOf(typeid(object));
    }
    return 0;
}

int AppInit_GlobalManager() {
    AppInit_GlobalVars();
    AppInit_Prefabs();
    AppInit_UserTypes();
    return 0;
}

void RegisterRegistryClasses() {
    // A base is registered ahead of the classes that name it as parent.
    RegisterClassOf<TRegVar>("TRegVar", "");
    RegisterClassOf<TRegVarFloat>("TRegVarFloat", "TRegVar");
    RegisterClassOf<TRegVarInt>("TRegVarInt", "TRegVar");
    RegisterClassOf<TRegVarBool>("TRegVarBool", "TRegVarInt");
    RegisterClassOf<TRegFunc>("TRegFunc", "");
}

}  // namespace eg
