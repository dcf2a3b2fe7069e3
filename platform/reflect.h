#pragma once
// Reflection: a registry of classes by name (matched without regard to case), each with its base,
// a factory, its fields in base-first declaration order with their type names, and its methods
// without arguments. Every class registers itself beside its definition through a registration
// function that the module initialisation calls (static registration would be dropped by the linker).
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object.h"

namespace eg {

// A field of a reflected class. Values cross as text (numbers in the engine's text forms) or as
// objects; array fields answer their length and elements.
struct FieldInfo {
    std::string name;
    std::string typeName;  // "int", "float", "string", "double", "long", "byte", a class name, or with "[]" for arrays
    std::function<std::string(Object&)> getText;
    std::function<void(Object&, const std::string&)> setText;  // converts the text to the field's type
    std::function<Ref<Object>(Object&)> getObject;               // object fields only
    std::function<void(Object&, const Ref<Object>&)> setObject;  // object fields only
    std::function<int(Object&)> arrayLength;                     // array fields only
    std::function<std::string(Object&, int)> getElementText;     // array fields only
    std::function<void(Object&, int, const std::string&)> setElementText;
    bool isArray() const { return static_cast<bool>(arrayLength); }
    bool isObject() const { return static_cast<bool>(getObject); }
};

struct MethodInfo {
    std::string name;
    std::function<void(Object&)> call;
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    std::function<Ref<Object>()> factory;  // empty for abstract classes
    std::vector<FieldInfo> ownFields;
    std::vector<MethodInfo> ownMethods;

    // Fields of the base classes first, then this class's own, each in declaration order.
    std::vector<const FieldInfo*> Fields() const;
    const FieldInfo* FindField(const std::string& name) const;     // case-insensitive
    const MethodInfo* FindMethod(const std::string& name) const;   // case-insensitive, searches bases
    bool ExtendsClass(const ClassInfo* other) const;               // true for itself too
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

// Adds a field to a registered class. Throws ReflectionError("Registering unknown field '"...) when
// the class is unknown.
FieldInfo& AddField(const std::string& className, FieldInfo field);
void AddMethod(const std::string& className, MethodInfo method);
// Calls a method without arguments; throws ReflectionError("No method '" + name + "'") when missing.
void CallMethod(Object& obj, const std::string& name);

}  // namespace eg
