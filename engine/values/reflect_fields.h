/*
 * Builds FieldInfo records whose two closures turn one member of a class into text and back, so
 * that code holding just an Object can read or write the member by text.
 */
#pragma once
// Small helpers to register the number fields of the value classes with the reflection registry.
#include <string>

#include "engine/data/numtext.h"
#include "platform/reflect.h"

namespace eg::valtext {

// The closures cast Object to C without a check, so the FieldInfo may only be used on objects of C
// or a class derived from it.
template <class C> FieldInfo FloatField(const std::string& name, float C::*m) {
    FieldInfo f;
    f.name = name;
    f.typeName = "float";
    f.getText = [m](Object& o) { return FloatToText(static_cast<C&>(o).*m); };
    f.setText = [m](Object& o, const std::string& t) { static_cast<C&>(o).*m = TextToFloat(t); };
    return f;
}

template <class C> FieldInfo IntField(const std::string& name, int C::*m) {
    FieldInfo f;
    f.name = name;
    f.typeName = "int";
    f.getText = [m](Object& o) { return std::to_string(static_cast<C&>(o).*m); };
    f.setText = [m](Object& o, const std::string& t) { static_cast<C&>(o).*m = TextToInt(t); };
    return f;
}

template <class C> FieldInfo StringField(const std::string& name, std::string C::*m) {
    FieldInfo f;
    f.name = name;
    f.typeName = "string";
    f.getText = [m](Object& o) { return static_cast<C&>(o).*m; };
    f.setText = [m](Object& o, const std::string& t) { static_cast<C&>(o).*m = t; };
    return f;
}

}  // namespace eg::valtext
