/*
 * Converts integer lists to and from space-separated text, and creates new objects from an
 * existing object's class or from a class name.
 */
#include "engine/data/helpers.h"

#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "core/reflect.h"
#include "core/text.h"

namespace eg {

std::vector<int> StringArrayToIntArray(const std::vector<std::string>& texts) {
    std::vector<int> out;
    out.reserve(texts.size());
    for (auto& t : texts) out.push_back(TextToInt(t));
    return out;
}

std::vector<int> StringToIntArray(const std::string& text) { return StringArrayToIntArray(ExplodeText(text, " ", "", "")); }

std::string IntArrayToString(const std::vector<int>& numbers) {
    std::string s;
    for (int n : numbers) s += std::to_string(n) + " ";
    // Each number adds a trailing space, so {1, 2} builds "1 2 " and the trim leaves "1 2".
    return Trim(s);
}

Ref<Object> InstantiateClassObject(const Ref<Object>& object) {
    if (!object) return nullptr;
    const ClassInfo* c = ClassOf(object.get());
    // The new object shares only the class; no field values are copied here.
    return c ? c->NewObject() : nullptr;
}

Ref<Object> InstantiateObjectByClassName(const std::string& name) { return NewObjectOfClass(name); }

}  // namespace eg
