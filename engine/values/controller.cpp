/*
 * Evaluates a scalar curve made of keys, and edits, copies and saves those keys. GetValue calls
 * FindTwo, which leaves the two neighbouring keys and the fraction between them in valuesState,
 * then blends the two values in the form the first key asks for. That state is shared by all
 * controllers, so it holds only the latest lookup. AddNewPoint and RemovePoint finish with Sort,
 * which rebuilds Values in ascending position.
 */
#include "engine/values/controller.h"

#include "engine/data/interp.h"
#include "engine/values/keycurve_internal.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/data/strconv.h"
#include "core/text.h"
#include "engine/values/values_state.h"

namespace eg {

Ref<TContValStat> TContValStat::Copy() const {
    auto k = New<TContValStat>();
    k->Value = Value;
    k->Pos = Pos;
    k->Mod1 = Mod1;
    k->Mod2 = Mod2;
    k->isBezier = isBezier;
    return k;
}

// The segment form decides the length: a linear key writes three pieces, a quadratic one adds Mod1
// and a cubic one adds Mod2 as well. An isBezier outside 0 to 2 gives an empty string.
std::string TContValStat::Save() const {
    if (isBezier < 0 || isBezier > 2) return "";
    std::string s = FloatToString(Pos) + "|" + FloatToString(Value) + "|" + std::to_string(isBezier);
    if (isBezier >= 1) s += "|" + FloatToString(Mod1);
    if (isBezier == 2) s += "|" + FloatToString(Mod2);
    return s;
}

int TContValStat::Load(const std::string& text) {
    auto p = ExplodeText(text, "|", "", "");
    if (p.size() > 0) Pos = TextToFloat(p[0]);
    if (p.size() > 1) Value = TextToFloat(p[1]);
    if (p.size() > 2) isBezier = TextToInt(p[2]);
    if (p.size() > 3) Mod1 = TextToFloat(p[3]);
    if (p.size() > 4) Mod2 = TextToFloat(p[4]);
    return 0;
}

std::string TAppController::Save() const {
    std::string s;
    for (auto& k : Values)
        if (k) s += k->Save() + " ";
    return Trim(s);
}

int TAppController::Load(const std::string& text) {
    Values.clear();
    // Keys stay in the order of the text; unlike CreateAppController, loading does not sort them.
    for (auto& piece : ExplodeText(text, " ", "", "")) Values.push_back(LoadCVSFromString(piece));
    return 0;
}

Ref<TAppController> TAppController::Copy() const {
    auto c = New<TAppController>();
    // Keys are duplicated, so editing the copy leaves the source alone; empty slots are kept, so
    // indexes match.
    for (auto& k : Values) c->Values.push_back(k ? k->Copy() : nullptr);
    return c;
}

int TAppController::TrackSortFunction(const Ref<Object>& a, const Ref<Object>& b) {
    auto ka = Cast<TContValStat>(a);
    auto kb = Cast<TContValStat>(b);
    // Anything that is not a key compares as equal, leaving its order to the sort.
    if (!ka || !kb) return 0;
    return keycurve::ComparePositions(ka->Pos, kb->Pos);
}

int TAppController::CreateValuesFromList(const TList<Ref<Object>>& list) {
    // The array gets one slot per list element, but keys are packed to the front: three elements
    // of which one is not a key give two keys and one empty slot at the end.
    TContValStatArray arr(static_cast<size_t>(list.Count()));
    size_t i = 0;
    for (auto& o : list)
        if (auto k = Cast<TContValStat>(o)) arr[i++] = k;
    Values = std::move(arr);
    return 0;
}

// Empty slots are skipped while the list is built, so afterwards Values holds keys only.
int TAppController::Sort() {
    TList<Ref<Object>> list;
    for (auto& k : Values)
        if (k) list.AddLast(k);
    // Descending mode under the comparison of b − a: ascending positions, stable within 1/1000.
    list.Sort(&TAppController::TrackSortFunction, false);
    return CreateValuesFromList(list);
}

int TAppController::AddNewPoint(const Ref<TContValStat>& key) {
    if (key) Values.push_back(key);
    return Sort();
}

int TAppController::RemovePoint(const Ref<TContValStat>& key) {
    // Matches the key object itself, not its position or value, and removes the first occurrence
    // only.
    for (auto it = Values.begin(); it != Values.end(); ++it)
        if (*it == key) {
            Values.erase(it);
            break;
        }
    return Sort();
}

Ref<TContValStat> TAppController::PutNewPoint(float pos) {
    // The value is sampled before the insertion, so the new key lies on the present curve: between
    // 0 at position 0 and 10 at position 1 on a linear segment, position 0.3 gets 3. The new key
    // is linear, so the segment that follows it becomes straight.
    float v = GetValue(pos);
    auto k = CreateCVS(v, pos, 0, 0, 0);
    AddNewPoint(k);
    return k;
}

int TAppController::FindTwo(float pos) {
    // Empty slots (left by CreateValuesFromList) are never read.
    bool hasEmpty = false;
    for (auto& k : Values) hasEmpty |= !k;
    if (!hasEmpty) {
        keycurve::FindTwo(Values, &TContValStat::Pos, pos, valuesState.TAppController.OpDIM1, valuesState.TAppController.OpDIM2, valuesState.TAppController.Per);
        return 0;
    }
    // The temporary array holds references to the same keys, so the neighbours found are the
    // curve's own objects.
    TContValStatArray keys;
    for (auto& k : Values)
        if (k) keys.push_back(k);
    keycurve::FindTwo(keys, &TContValStat::Pos, pos, valuesState.TAppController.OpDIM1, valuesState.TAppController.OpDIM2, valuesState.TAppController.Per);
    return 0;
}

float TAppController::GetValue(float pos) {
    FindTwo(pos);
    if (!valuesState.TAppController.OpDIM1) return 0.0f;  // no keys: nothing to sample
    float a = valuesState.TAppController.OpDIM1->Value, b = valuesState.TAppController.OpDIM2->Value, t = valuesState.TAppController.Per;
    // The first key alone sets the segment's form and control values; the second contributes only
    // its Value. For a linear segment with a = 0, b = 10 and t = 0.25 the result is 2.5.
    switch (valuesState.TAppController.OpDIM1->isBezier) {
        case 0: return CountStepValue(a, b, t);
        case 1: return CountStepValueBezier(a, b, valuesState.TAppController.OpDIM1->Mod1, t);
        case 2: return CountStepValueDoubleBezier(a, b, valuesState.TAppController.OpDIM1->Mod1, valuesState.TAppController.OpDIM1->Mod2, t);
        default: return 0.0f;
    }
}

Ref<TContValStat> TAppController::GetNextCVS(const Ref<TContValStat>& key) const {
    for (size_t i = 0; i < Values.size(); ++i) {
        // Without the test for a null key, null would match an empty slot and return the key after
        // it.
        if (Values[i] != key || !key) continue;
        for (size_t j = i + 1; j < Values.size(); ++j)
            if (Values[j]) return Values[j];
        return nullptr;
    }
    return nullptr;
}

Ref<TContValStat> TAppController::FindCVSOnPosition(float pos) const {
    for (auto& k : Values)
        if (k && k->Pos == pos) return k;
    return nullptr;
}

Ref<TContValStat> CreateCVS(float Value, float Pos, int isBezier, float Mod1, float Mod2) {
    auto k = New<TContValStat>();
    k->Value = Value;
    k->Pos = Pos;
    k->isBezier = isBezier;
    k->Mod1 = Mod1;
    k->Mod2 = Mod2;
    return k;
}

Ref<TContValStat> LoadCVSFromString(const std::string& text) {
    auto k = New<TContValStat>();
    k->Load(text);
    return k;
}

Ref<TAppController> CreateAppController(const TContValStatArray& keys, int smooth) {
    auto c = New<TAppController>();
    c->Values = keys;
    // Each segment becomes cubic with its handles at the values of its two ends, so keys of 0 and
    // 10 get Mod1 = 0 and Mod2 = 10, which eases in and out. Neighbours are taken in the caller's
    // order, before Sort, so the keys should arrive ascending. The keys are shared with the
    // caller, who sees these changes.
    if (smooth != 0)
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            if (!keys[i] || !keys[i + 1]) continue;
            keys[i]->isBezier = 2;
            keys[i]->Mod1 = keys[i]->Value;
            keys[i]->Mod2 = keys[i + 1]->Value;
        }
    c->Sort();
    return c;
}

Ref<TAppController> LoadAppControllerFromString(const std::string& text) {
    auto c = New<TAppController>();
    c->Load(text);
    return c;
}

void RegisterControllerClasses() {
    ClassInfo& c = RegisterClassOf<TContValStat>("TContValStat", "");
    EG_FIELD(c, TContValStat, Value);
    EG_FIELD(c, TContValStat, Pos);
    EG_FIELD(c, TContValStat, Mod1);
    EG_FIELD(c, TContValStat, Mod2);
    EG_FIELD(c, TContValStat, isBezier);
    RegisterClassOf<TAppController>("TAppController", "");
}

}  // namespace eg
