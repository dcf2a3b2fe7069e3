/*
 * Wraps a string, float or int in a reference-counted object and converts between the three forms.
 * The factories create an empty object and then fill it, and the conversions go through them.
 * RegisterBoxedClasses must run first, because until then GetClass returns null for these types.
 */
#include "engine/data/boxed.h"

#include <cmath>

#include "engine/data/numtext.h"
#include "core/reflect.h"

namespace eg {

namespace {
const ClassInfo* stringClass = nullptr;
const ClassInfo* floatClass = nullptr;
const ClassInfo* intClass = nullptr;

std::string TextOf(const TextOrObject& v) {
    if (v.isString) return v.text;
    if (auto s = Cast<StringObject>(v.object)) return s->Txt;
    return "";
}
}  // namespace

const ClassInfo* StringObject::GetClass() const { return stringClass; }

// The object is tried first, so a StringObject holding "" clears Txt, while a plain "" leaves the
// old text in place.
int StringObject::Set(const TextOrObject& value) {
    if (auto s = Cast<StringObject>(value.object)) Txt = s->Txt;
    else if (value.isString && !value.text.empty()) Txt = value.text;
    return 0;
}

int StringObject::SetFloat(float x) {
    Txt = FloatToText(x);
    return 0;
}

int StringObject::SetInt(int i) {
    Txt = IntToText(i);
    return 0;
}

std::string TFloatObj::ToString() const { return FloatToText(v); }
const ClassInfo* TFloatObj::GetClass() const { return floatClass; }
int TFloatObj::ToInt() {
    // Truncation toward zero; values beyond the int range are held at its ends.
    if (std::isnan(v)) return 0;
    // As a float this limit rounds up to 2147483648, so the largest value that reaches the cast is
    // 2147483520, which fits an int.
    if (v >= 2147483647.0f) return 2147483647;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
}
Ref<TIntObj> TFloatObj::ToIntObj() { return CreateAppIntObj(ToInt()); }

std::string TIntObj::ToString() const { return IntToText(v); }
const ClassInfo* TIntObj::GetClass() const { return intClass; }
float TIntObj::ToFloat() { return static_cast<float>(v); }
Ref<TFloatObj> TIntObj::ToFloatOjb() { return CreateAppFloatObj(ToFloat()); }

Ref<StringObject> NewStringObject(const std::string& text) {
    auto s = New<StringObject>();
    s->Set(text);
    return s;
}

Ref<StringObject> StringObjectSum(const TextOrObject& a, const TextOrObject& b) {
    return NewStringObject(TextOf(a) + TextOf(b));
}

Ref<TIntObj> CreateAppIntObj(int i) {
    auto o = New<TIntObj>();
    o->v = i;
    return o;
}

Ref<TFloatObj> CreateAppFloatObj(float x) {
    auto o = New<TFloatObj>();
    o->v = x;
    return o;
}

// The sign comes from b minus a: for a = 1.5 and b = 2 the result is 50000, which places a after
// b. A null on either side compares equal.
int FloatObjectsSortFunction(const Ref<TFloatObj>& a, const Ref<TFloatObj>& b) {
    if (!a || !b) return 0;
    // Volatile makes each stored step round to float, even where the compiler would keep extra
    // precision.
    volatile float p = b->v * 100000.0f;
    volatile float d = p - a->v * 100000.0f;
    float diff = d;
    // Two infinities of the same sign subtract to NaN, which must not reach the cast.
    if (std::isnan(diff)) return 0;
    if (diff >= 2147483647.0f) return 2147483647;
    if (diff <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(diff);
}

void RegisterBoxedClasses() {
    stringClass = &RegisterClassOf<StringObject>("StringObject", "");
    floatClass = &RegisterClassOf<TFloatObj>("TFloatObj", "");
    intClass = &RegisterClassOf<TIntObj>("TIntObj", "");
}

}  // namespace eg
