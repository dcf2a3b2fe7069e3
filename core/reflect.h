#pragma once
// Reflection: a registry of classes by name (matched without regard to case), each with its base,
// a factory, its fields in base-first declaration order with their type names, and its methods
// without arguments. Every class registers itself beside its definition through a registration
// function that the module initialisation calls (static registration would be dropped by the linker).
//
// How a class takes part:
//
//   class TFoo : public TBar {
//       EG_REFLECT(TFoo)          // StaticClass() and GetClass(); leaves the class body public
//   public:
//       int count = 0;
//       std::vector<float> weights;
//       Ref<TAppImage> image;
//       void Reset();
//   };
//
//   void RegisterFooClass() {     // in foo.cpp; called by the library's registration function
//       ClassInfo& c = RegisterClassOf<TFoo>("TFoo", "TBar");
//       EG_FIELD(c, TFoo, count);     // registered as "count", typeName "int"
//       EG_FIELD(c, TFoo, weights);   // typeName "float[]"
//       EG_FIELD(c, TFoo, image);     // typeName "TAppImage"
//       EG_METHOD(c, TFoo, Reset);
//   }
//
// A registration function may run again: the class, and each field and method of a name it already
// has, stay as first registered.
//
// Field values cross as text: assigning a text converts it to the field's type (numbers read in the
// C locale: blanks, sign, "$" hexadecimal, "%" binary or decimal digits; no digits reads as 0).
// Object fields take objects; storing an object that is not of the field's class is refused with a
// ReflectionError. A field accessor used on an object of another class throws ReflectionError too.
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/object.h"

namespace eg {

// A field of a reflected class. Values cross as text (numbers in the engine's text forms) or as
// objects; array fields answer their length and elements.
struct FieldInfo {
    std::string name;
    std::string typeName;  // "int", "float", "string", "double", "long", a class name, or with "[]" for arrays
    std::function<std::string(Object&)> getText;
    std::function<void(Object&, const std::string&)> setText;  // converts the text to the field's type
    std::function<Ref<Object>(Object&)> getObject;               // object fields only
    std::function<void(Object&, const Ref<Object>&)> setObject;  // object fields only
    std::function<int(Object&)> arrayLength;                     // array fields only
    std::function<void(Object&, int)> setArrayLength;            // array fields only
    std::function<std::string(Object&, int)> getElementText;     // array fields only
    // Setting an element past the end grows the array to hold it; a negative index does nothing.
    std::function<void(Object&, int, const std::string&)> setElementText;
    std::function<Ref<Object>(Object&, int)> getElementObject;               // arrays of objects only
    std::function<void(Object&, int, const Ref<Object>&)> setElementObject;  // arrays of objects only
    bool isArray() const { return static_cast<bool>(arrayLength); }
    bool isObject() const { return static_cast<bool>(getObject) || static_cast<bool>(getElementObject); }
    // The element type of an array field ("float" for "float[]"); the type itself otherwise.
    std::string elementTypeName() const {
        return typeName.size() > 2 && typeName.compare(typeName.size() - 2, 2, "[]") == 0
                   ? typeName.substr(0, typeName.size() - 2) : typeName;
    }
    // The element type upper-cased ("INT", "FLOAT", "STRING", "TGAMEOBJECT", ...): the key by
    // which saved field values are classified.
    std::string kindName() const;
};

struct MethodInfo {
    std::string name;
    std::function<void(Object&)> call;
    // Methods whose result is a string also answer it here; empty for every other method.
    std::function<std::string(Object&)> callText;
};

struct ClassInfo {
    std::string name;
    std::string baseName;            // as registered; "" for a root class
    const ClassInfo* base = nullptr; // linked as soon as the base is registered too
    std::function<Ref<Object>()> factory;  // empty for abstract classes
    // Deques, so that descriptors handed out stay valid while more are added.
    std::deque<FieldInfo> ownFields;
    std::deque<MethodInfo> ownMethods;

    // Fields of the base classes first, then this class's own, each in declaration order.
    std::vector<const FieldInfo*> Fields() const;
    // Methods of this class first, then those of its bases (so an override is found first).
    std::vector<const MethodInfo*> Methods() const;
    const FieldInfo* FindField(const std::string& name) const;     // case-insensitive
    const MethodInfo* FindMethod(const std::string& name) const;   // case-insensitive, searches bases
    bool ExtendsClass(const ClassInfo* other) const;               // true for itself too
    bool Extends(const std::string& className) const;              // by name, case-insensitive
    Ref<Object> NewObject() const;                                  // null when abstract
};

class ReflectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Registers (or returns the already registered) class of that name. baseName "" for a root class.
// Registering a class twice keeps the first registration and answers it.
ClassInfo& RegisterClass(const std::string& name, const std::string& baseName,
                         std::function<Ref<Object>()> factory = {});
const ClassInfo* FindClass(const std::string& name);  // case-insensitive; null when unknown
const ClassInfo* ClassOf(const Object* obj);            // obj->GetClass(), null for null
Ref<Object> NewObjectOfClass(const std::string& name);  // null when unknown or abstract
std::vector<const ClassInfo*> AllClasses();             // in order of registration
// True when the named class is registered and is className or derives from it; lets a caller
// refuse a class before constructing an object of it.
bool ClassExtends(const std::string& name, const std::string& className);
// True when the object's run-time class is className or derives from it.
bool IsInstanceOf(const Object* obj, const std::string& className);
// A new object of the same registered class as the given one; null when it has no class or the
// class is abstract.
Ref<Object> NewObjectLike(const Object& obj);

// Adds a field to a registered class. Throws ReflectionError("Registering unknown field '"...) when
// the class is unknown.
FieldInfo& AddField(const std::string& className, FieldInfo field);
// Calls a method without arguments; throws ReflectionError("No method '" + NAME + "' found!") when
// the object's class has none of that name.
void CallMethod(Object& obj, const std::string& name);

// Look-ups that must succeed. The messages carry the upper-cased name:
// "Registering unknown field '" + NAME + "'!" and "No method '" + NAME + "' found!".
const FieldInfo& RequireField(const ClassInfo& cls, const std::string& name);
const MethodInfo& RequireMethod(const ClassInfo& cls, const std::string& name);

// ---- Registration helpers ----

namespace reflect_detail {
int64_t ParseInteger(const std::string& text);  // blanks, sign, "$" hex, "%" binary or decimal
double ParseReal(const std::string& text);      // the longest leading decimal number; 0 without one
std::string FormatReal(double v);               // "%#.9g" in the C locale
std::string ClassNameOf(const std::type_info& t);  // the C++ class name without namespaces
FieldInfo* OwnField(ClassInfo& cls, const std::string& name);    // case-insensitive; null when absent
bool HasOwnMethod(const ClassInfo& cls, const std::string& name);  // case-insensitive

template <class C> C& Target(Object& o) {
    C* c = dynamic_cast<C*>(&o);
    if (!c) throw ReflectionError(std::string("Reflected member used on an object of another class (") +
                                  ClassNameOf(typeid(o)) + ")");
    return *c;
}

template <class V> struct Scalar { static constexpr bool ok = false; };
template <> struct Scalar<int> {
    static constexpr bool ok = true;
    static const char* Name() { return "int"; }
    static std::string Text(int v) { return std::to_string(v); }
    static int Value(const std::string& t) { return static_cast<int>(static_cast<int32_t>(ParseInteger(t))); }
};
template <> struct Scalar<bool> {
    static constexpr bool ok = true;
    static const char* Name() { return "int"; }  // stored and loaded as 0 / 1
    static std::string Text(bool v) { return v ? "1" : "0"; }
    static bool Value(const std::string& t) { return ParseInteger(t) != 0; }
};
template <> struct Scalar<int64_t> {
    static constexpr bool ok = true;
    static const char* Name() { return "long"; }
    static std::string Text(int64_t v) { return std::to_string(v); }
    static int64_t Value(const std::string& t) { return ParseInteger(t); }
};
template <> struct Scalar<float> {
    static constexpr bool ok = true;
    static const char* Name() { return "float"; }
    static std::string Text(float v) { return FormatReal(v); }
    static float Value(const std::string& t) { return static_cast<float>(ParseReal(t)); }
};
template <> struct Scalar<double> {
    static constexpr bool ok = true;
    static const char* Name() { return "double"; }
    static std::string Text(double v) { return FormatReal(v); }
    static double Value(const std::string& t) { return ParseReal(t); }
};
template <> struct Scalar<std::string> {
    static constexpr bool ok = true;
    static const char* Name() { return "string"; }
    static std::string Text(const std::string& v) { return v; }
    static std::string Value(const std::string& t) { return t; }
};

template <class V> struct IsRef : std::false_type {};
template <class X> struct IsRef<std::shared_ptr<X>> : std::true_type { using Pointee = X; };
template <class V> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type { using Element = E; };

template <class X> Ref<X> CastForField(const Ref<Object>& o, const std::string& field) {
    if (!o) return nullptr;
    Ref<X> x = std::dynamic_pointer_cast<X>(o);
    if (!x) {
        const Object& held = *o;
        throw ReflectionError("Field '" + field + "' cannot hold an object of class " + ClassNameOf(typeid(held)));
    }
    return x;
}

template <class C, class V> FieldInfo MakeField(const std::string& name, V C::*m) {
    FieldInfo f;
    f.name = name;
    if constexpr (Scalar<V>::ok) {
        f.typeName = Scalar<V>::Name();
        f.getText = [m](Object& o) { return Scalar<V>::Text(Target<C>(o).*m); };
        f.setText = [m](Object& o, const std::string& t) { Target<C>(o).*m = Scalar<V>::Value(t); };
    } else if constexpr (IsRef<V>::value) {
        using X = typename IsRef<V>::Pointee;
        f.typeName = ClassNameOf(typeid(X));
        f.getObject = [m](Object& o) -> Ref<Object> { return Target<C>(o).*m; };
        f.setObject = [m, name](Object& o, const Ref<Object>& v) { Target<C>(o).*m = CastForField<X>(v, name); };
        f.getText = [m](Object& o) -> std::string {
            auto& p = Target<C>(o).*m;
            return p ? p->ToString() : std::string();
        };
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        f.arrayLength = [m](Object& o) { return static_cast<int>((Target<C>(o).*m).size()); };
        f.setArrayLength = [m](Object& o, int n) { (Target<C>(o).*m).resize(n < 0 ? 0 : static_cast<size_t>(n)); };
        if constexpr (Scalar<E>::ok) {
            f.typeName = std::string(Scalar<E>::Name()) + "[]";
            f.getElementText = [m](Object& o, int i) -> std::string {
                auto& v = Target<C>(o).*m;
                return i >= 0 && static_cast<size_t>(i) < v.size() ? Scalar<E>::Text(v[i]) : std::string();
            };
            f.setElementText = [m](Object& o, int i, const std::string& t) {
                auto& v = Target<C>(o).*m;
                if (i < 0) return;
                if (static_cast<size_t>(i) >= v.size()) v.resize(static_cast<size_t>(i) + 1);
                v[i] = Scalar<E>::Value(t);
            };
        } else {
            static_assert(IsRef<E>::value, "reflected arrays hold numbers, strings or objects");
            using X = typename IsRef<E>::Pointee;
            f.typeName = ClassNameOf(typeid(X)) + "[]";
            f.getElementObject = [m](Object& o, int i) -> Ref<Object> {
                auto& v = Target<C>(o).*m;
                return i >= 0 && static_cast<size_t>(i) < v.size() ? Ref<Object>(v[i]) : nullptr;
            };
            f.setElementObject = [m, name](Object& o, int i, const Ref<Object>& x) {
                auto& v = Target<C>(o).*m;
                if (i < 0) return;
                Ref<X> p = CastForField<X>(x, name);
                if (static_cast<size_t>(i) >= v.size()) v.resize(static_cast<size_t>(i) + 1);
                v[i] = p;
            };
        }
    } else {
        static_assert(Scalar<V>::ok, "unsupported reflected field type");
    }
    return f;
}

}  // namespace reflect_detail

// Registers class C under name with its factory (none when C is abstract or has no default
// constructor).
template <class C> ClassInfo& RegisterClassOf(const std::string& name, const std::string& baseName) {
    std::function<Ref<Object>()> factory;
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        factory = [] { return std::static_pointer_cast<Object>(New<C>()); };
    return RegisterClass(name, baseName, std::move(factory));
}

// Adds the member as a field of the class; the type name follows from the member's type. A field
// of that name already there is kept and answered.
template <class C, class V> FieldInfo& ReflectField(ClassInfo& cls, const std::string& name, V C::*member) {
    if (FieldInfo* known = reflect_detail::OwnField(cls, name)) return *known;
    cls.ownFields.push_back(reflect_detail::MakeField(name, member));
    return cls.ownFields.back();
}

namespace reflect_detail {
template <class C, class M> MethodInfo MakeMethod(const std::string& name, M method) {
    MethodInfo m{name, [method](Object& o) { (Target<C>(o).*method)(); }, {}};
    using R = std::invoke_result_t<M, C&>;
    if constexpr (std::is_same_v<std::decay_t<R>, std::string>)
        m.callText = [method](Object& o) -> std::string { return (Target<C>(o).*method)(); };
    return m;
}
}  // namespace reflect_detail

// Adds a method without arguments, unless the class has one of that name already. Its result is
// dropped by call; a string result is answered by callText.
template <class C, class R> void ReflectMethod(ClassInfo& cls, const std::string& name, R (C::*method)()) {
    if (reflect_detail::HasOwnMethod(cls, name)) return;
    cls.ownMethods.push_back(reflect_detail::MakeMethod<C>(name, method));
}
template <class C, class R> void ReflectMethod(ClassInfo& cls, const std::string& name, R (C::*method)() const) {
    if (reflect_detail::HasOwnMethod(cls, name)) return;
    cls.ownMethods.push_back(reflect_detail::MakeMethod<C>(name, method));
}

}  // namespace eg

// Inside a class body: the class's registered ClassInfo (looked up by the C++ name, or by the given
// registered name) and the GetClass override answering it. Leaves the class body public.
#define EG_REFLECT_AS(Cls, RegisteredName)                                              \
public:                                                                                 \
    static const ::eg::ClassInfo* StaticClass() {                                       \
        static const ::eg::ClassInfo* cls = nullptr;                                    \
        if (!cls) cls = ::eg::FindClass(RegisteredName);                                \
        return cls;                                                                     \
    }                                                                                   \
    const ::eg::ClassInfo* GetClass() const override { return StaticClass(); }

#define EG_REFLECT(Cls) EG_REFLECT_AS(Cls, #Cls)

// Registers a member of Cls under the member's own name, so the two cannot drift apart.
#define EG_FIELD(classInfo, Cls, member) ::eg::ReflectField(classInfo, #member, &Cls::member)
#define EG_METHOD(classInfo, Cls, method) ::eg::ReflectMethod(classInfo, #method, &Cls::method)
