#include "engine/data/helpers.h"

#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/scene/appobj.h"
#include "engine/scene/gameobject.h"
#include "platform/reflect.h"
#include "platform/text.h"

namespace eg {

int PixelValueToRGB(const Ref<TRGB>& rgb, int pixel) {
    if (!rgb) return 0;
    uint32_t p = static_cast<uint32_t>(pixel);
    rgb->b = static_cast<int>(p & 0xFF);
    rgb->g = static_cast<int>((p >> 8) & 0xFF);
    rgb->r = static_cast<int>((p >> 16) & 0xFF);
    rgb->a = static_cast<float>((p >> 24) & 0xFF) / 255.0f;
    return 0;
}

int RGBToPixelValue(const Ref<TRGB>& rgb) {
    if (!rgb) return 0;
    float fa = rgb->a * 255.0f;
    int a = fa >= 2147483647.0f || fa <= -2147483648.0f || fa != fa ? 0 : static_cast<int>(fa);
    uint32_t p = (static_cast<uint32_t>(a & 255) << 24) | (static_cast<uint32_t>(rgb->r & 255) << 16) |
                 (static_cast<uint32_t>(rgb->g & 255) << 8) | static_cast<uint32_t>(rgb->b & 255);
    return static_cast<int>(p);
}

Ref<TRGB> GetReversedRGB(const Ref<TRGB>& rgb) {
    auto out = New<TRGB>();
    if (rgb) {
        out->r = 255 - rgb->r;
        out->g = 255 - rgb->g;
        out->b = 255 - rgb->b;
    }
    return out;
}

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
    return Trim(s);
}

int listdetail::GameObjectIdOf(const Ref<Object>& o, bool& isGameObject) {
    auto g = Cast<TGameObject>(o);
    isGameObject = g != nullptr;
    return g ? g->Id : 0;
}

TList<Ref<TGameObject>> GameObjectListFromString(const std::string& text, const Ref<TAppObj>& root) {
    TList<Ref<TGameObject>> out;
    if (!root) return out;
    for (int id : StringToIntArray(text))
        if (auto g = root->FindGameObjectId(id)) out.AddLast(g);
    return out;
}

Ref<Object> InstantiateClassObject(const Ref<Object>& object) {
    if (!object) return nullptr;
    const ClassInfo* c = ClassOf(object.get());
    return c ? c->NewObject() : nullptr;
}

Ref<Object> InstantiateObjectByClassName(const std::string& name) { return NewObjectOfClass(name); }

}  // namespace eg
