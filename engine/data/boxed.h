#pragma once
// Boxed values: a string, a float or an integer as an object, for the engine's object lists.
#include <string>

#include "core/object.h"

namespace eg {

// A text argument that may be a string or an object (a StringObject gives its text).
struct TextOrObject {
    TextOrObject(const std::string& s) : text(s), isString(true) {}
    TextOrObject(const char* s) : text(s ? s : ""), isString(s != nullptr) {}
    TextOrObject(std::nullptr_t) {}
    template <class T> TextOrObject(const Ref<T>& o) : object(o) {}
    std::string text;
    bool isString = false;
    Ref<Object> object;
};

class StringObject : public Object {
public:
    std::string Txt;

    std::string ToString() const override { return Txt; }
    const ClassInfo* GetClass() const override;

    // A StringObject gives its text (even ""), a non-empty string itself; anything else changes nothing.
    virtual int Set(const TextOrObject& value);
    virtual int SetFloat(float x);  // always with decimals ("%#.9g")
    virtual int SetInt(int i);
    virtual std::string Get() { return Txt; }
};

class TIntObj;

class TFloatObj : public Object {
public:
    float v = 0;

    std::string ToString() const override;
    const ClassInfo* GetClass() const override;
    virtual int ToInt();
    virtual Ref<TIntObj> ToIntObj();
};

class TIntObj : public Object {
public:
    int v = 0;

    std::string ToString() const override;
    const ClassInfo* GetClass() const override;
    virtual float ToFloat();
    virtual Ref<TFloatObj> ToFloatOjb();
};

Ref<StringObject> NewStringObject(const std::string& text);
Ref<StringObject> StringObjectSum(const TextOrObject& a, const TextOrObject& b);
Ref<TIntObj> CreateAppIntObj(int i);
Ref<TFloatObj> CreateAppFloatObj(float x);
// For the list sort in ascending mode: orders boxed floats from the largest to the smallest;
// values closer than about 0.00001 compare equal.
int FloatObjectsSortFunction(const Ref<TFloatObj>& a, const Ref<TFloatObj>& b);

void RegisterBoxedClasses();

}  // namespace eg
