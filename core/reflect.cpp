/*
 * Keeps the process-wide registry of classes, answers look-ups in it, and holds the number and
 * name conversions that the field templates use. Registration fills a deque of descriptors and an
 * index by upper-cased name, and links a class to its base in whichever order the two arrive;
 * later look-ups walk those links. An unknown name gives null from the Find functions, while the
 * Require functions, AddField and CallMethod throw ReflectionError.
 */
#include "core/reflect.h"

#include <cxxabi.h>
#include <clocale>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "core/text.h"

namespace eg {

namespace {

struct Registry {
    std::deque<ClassInfo> classes;  // stable addresses
    std::unordered_map<std::string, ClassInfo*> byName;  // upper-cased name
};

// Built on first use, so a registration that runs during static initialisation still finds the
// registry constructed.
Registry& Reg() {
    static Registry r;
    return r;
}

std::string Upper(const std::string& s) { return ToUpper(s); }

}  // namespace

std::vector<const FieldInfo*> ClassInfo::Fields() const {
    std::vector<const ClassInfo*> chain;
    // The limit of 256 ends the walk even when base links form a loop, as they do when two classes
    // name each other as base.
    for (const ClassInfo* c = this; c && chain.size() < 256; c = c->base) chain.push_back(c);
    std::vector<const FieldInfo*> out;
    // The chain runs from this class up to its root, so it is read backwards to put the root's
    // fields first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->ownFields) out.push_back(&f);
    return out;
}

std::vector<const MethodInfo*> ClassInfo::Methods() const {
    std::vector<const MethodInfo*> out;
    int depth = 0;
    for (const ClassInfo* c = this; c && depth < 256; c = c->base, ++depth)
        for (auto& m : c->ownMethods) out.push_back(&m);
    return out;
}

const FieldInfo* ClassInfo::FindField(const std::string& name) const {
    std::string u = Upper(name);
    // Base fields come first here, so if a class reuses the name of a base's field, the base's one
    // is answered. FindMethod goes the other way round and answers the derived one.
    for (const FieldInfo* f : Fields())
        if (Upper(f->name) == u) return f;
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(const std::string& name) const {
    std::string u = Upper(name);
    for (const MethodInfo* m : Methods())
        if (Upper(m->name) == u) return m;
    return nullptr;
}

bool ClassInfo::ExtendsClass(const ClassInfo* other) const {
    if (!other) return false;
    int depth = 0;
    for (const ClassInfo* c = this; c && depth < 256; c = c->base, ++depth)
        if (c == other) return true;
    return false;
}

bool ClassInfo::Extends(const std::string& className) const {
    std::string u = Upper(className);
    int depth = 0;
    // Follows linked bases only: a baseName whose class is not registered yet does not match.
    for (const ClassInfo* c = this; c && depth < 256; c = c->base, ++depth)
        if (Upper(c->name) == u) return true;
    return false;
}

std::string FieldInfo::kindName() const { return Upper(elementTypeName()); }

Ref<Object> ClassInfo::NewObject() const { return factory ? factory() : nullptr; }

ClassInfo& RegisterClass(const std::string& name, const std::string& baseName,
                         std::function<Ref<Object>()> factory) {
    Registry& r = Reg();
    std::string key = Upper(name);
    auto it = r.byName.find(key);
    if (it != r.byName.end()) return *it->second;
    ClassInfo& c = r.classes.emplace_back();
    c.name = name;
    c.baseName = baseName;
    c.factory = std::move(factory);
    r.byName[key] = &c;
    if (!baseName.empty()) {
        auto b = r.byName.find(Upper(baseName));
        // A class that names itself as its base stays unlinked, since the link would be a loop.
        if (b != r.byName.end() && b->second != &c) c.base = b->second;
    }
    // Classes registered before their base get linked now.
    for (auto& other : r.classes)
        if (!other.base && &other != &c && !other.baseName.empty() && Upper(other.baseName) == key)
            other.base = &c;
    return c;
}

const ClassInfo* FindClass(const std::string& name) {
    Registry& r = Reg();
    auto it = r.byName.find(Upper(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const ClassInfo* ClassOf(const Object* obj) { return obj ? obj->GetClass() : nullptr; }

Ref<Object> NewObjectOfClass(const std::string& name) {
    const ClassInfo* c = FindClass(name);
    return c ? c->NewObject() : nullptr;
}

bool ClassExtends(const std::string& name, const std::string& className) {
    const ClassInfo* c = FindClass(name);
    return c && c->Extends(className);
}

bool IsInstanceOf(const Object* obj, const std::string& className) {
    const ClassInfo* c = ClassOf(obj);
    return c && c->Extends(className);
}

Ref<Object> NewObjectLike(const Object& obj) {
    const ClassInfo* c = obj.GetClass();
    return c ? c->NewObject() : nullptr;
}

std::vector<const ClassInfo*> AllClasses() {
    std::vector<const ClassInfo*> out;
    for (auto& c : Reg().classes) out.push_back(&c);
    return out;
}

FieldInfo& AddField(const std::string& className, FieldInfo field) {
    auto it = Reg().byName.find(Upper(className));
    if (it == Reg().byName.end()) throw ReflectionError("Registering unknown field '" + Upper(field.name) + "'!");
    // Appends without looking for a field of the same name, unlike ReflectField; of two with one
    // name in a class, FindField answers the earlier.
    it->second->ownFields.push_back(std::move(field));
    return it->second->ownFields.back();
}

const FieldInfo& RequireField(const ClassInfo& cls, const std::string& name) {
    if (const FieldInfo* f = cls.FindField(name)) return *f;
    throw ReflectionError("Registering unknown field '" + Upper(name) + "'!");
}

const MethodInfo& RequireMethod(const ClassInfo& cls, const std::string& name) {
    if (const MethodInfo* m = cls.FindMethod(name)) return *m;
    throw ReflectionError("No method '" + Upper(name) + "' found!");
}

void CallMethod(Object& obj, const std::string& name) {
    const ClassInfo* c = obj.GetClass();
    if (!c) throw ReflectionError("No method '" + Upper(name) + "' found!");
    RequireMethod(*c, name).call(obj);
}

namespace reflect_detail {

// Stops at the first character that is not a digit of the chosen base, so "12px" gives 12, "-$1F"
// gives -31 and "%101" gives 5.
int64_t ParseInteger(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && static_cast<unsigned char>(text[i]) <= 32) ++i;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    // Unsigned, because too many digits then wrap modulo 2^64, where a signed sum would overflow
    // with undefined behaviour.
    uint64_t v = 0;
    if (i < n && text[i] == '$') {
        for (++i; i < n; ++i) {
            char c = text[i];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) break;
            v = v * 16 + static_cast<uint64_t>(d);
        }
    } else if (i < n && text[i] == '%') {
        for (++i; i < n && (text[i] == '0' || text[i] == '1'); ++i) v = v * 2 + static_cast<uint64_t>(text[i] - '0');
    } else {
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    int64_t s = static_cast<int64_t>(v);
    return neg ? -s : s;
}

namespace {
// Numbers are written and read with a "." whatever the program's locale says (never set, normally
// "C"): the C library's conversions use the locale's decimal point, which is swapped here.
std::string LocaleDecimalPoint() {
    const char* dp = std::localeconv()->decimal_point;
    return dp && *dp ? dp : ".";
}

// Swaps the first occurrence only, which is enough as a number holds one decimal point.
void Replace(std::string& s, const std::string& from, const std::string& to) {
    if (from == to) return;
    size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
}
}  // namespace

// Finds the end of the number by hand and passes just that part to strtod, so "2.5kg" gives 2.5.
double ParseReal(const std::string& text) {
    // Only the plain decimal form counts: no "inf", "nan" or hexadecimal floats.
    size_t i = 0, n = text.size();
    while (i < n && static_cast<unsigned char>(text[i]) <= 32) ++i;
    size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // One digit on either side of the point is enough: ".5" and "5." are numbers, a lone sign or
    // point is 0.
    if (digits == 0) return 0.0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
        // The exponent belongs to the number only if a digit follows; "2e+" reads as 2.
        if (k < n && text[k] >= '0' && text[k] <= '9') {
            while (k < n && text[k] >= '0' && text[k] <= '9') ++k;
            i = k;
        }
    }
    std::string num = text.substr(start, i - start);
    Replace(num, ".", LocaleDecimalPoint());
    return std::strtod(num.c_str(), nullptr);
}

std::string FormatReal(double v) {
    char buf[64];
    // Nine significant digits bring every finite float back exactly, but not every double. The #
    // keeps the point and trailing zeros, so 1 is written "1.00000000".
    std::snprintf(buf, sizeof buf, "%#.9g", v);
    std::string s = buf;
    Replace(s, LocaleDecimalPoint(), ".");
    return s;
}

std::string ClassNameOf(const std::type_info& t) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string s = (status == 0 && d) ? d.get() : t.name();
    // Drop namespaces (but not inside template arguments).
    size_t lt = s.find('<');
    // Searching backwards from the first "<" passes over any "::" in the arguments:
    // "eg::Box<eg::Item>" gives "Box<eg::Item>".
    size_t cut = s.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    return cut == std::string::npos ? s : s.substr(cut + 2);
}

// Looks at this class alone, so that ReflectField skips a repeated registration but still lets a
// derived class add a name its base has.
FieldInfo* OwnField(ClassInfo& cls, const std::string& name) {
    std::string u = Upper(name);
    for (FieldInfo& f : cls.ownFields)
        if (Upper(f.name) == u) return &f;
    return nullptr;
}

// Bases are left out on purpose: an override must be registered on the derived class too, where
// FindMethod meets it first.
bool HasOwnMethod(const ClassInfo& cls, const std::string& name) {
    std::string u = Upper(name);
    for (const MethodInfo& m : cls.ownMethods)
        if (Upper(m.name) == u) return true;
    return false;
}

}  // namespace reflect_detail

}  // namespace eg
