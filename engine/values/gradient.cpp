/*
 * Samples, edits and stores colour curves. A sampling call finds the two keys around a position,
 * leaves them and the fraction in valuesState.TGradient, and blends from there, so each search
 * overwrites the result of the one before. Inserting or deleting a key ends in a sort, because the
 * search compares neighbouring keys and needs ascending positions; loading and construction take
 * the keys in the order given. As text, keys are joined by "#" and a library holds one gradient a
 * line.
 */
#include "engine/values/gradient.h"

#include "engine/data/boxed.h"
#include "engine/data/interp.h"
#include "engine/values/record_interp.h"
#include "engine/values/editorlib_internal.h"
#include "engine/values/keycurve_internal.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "platform/files/files.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/values/values_state.h"

namespace eg {

// Copies, loaded gradients and blends are all made here, so a temporary one stays in the shared
// list after its maker drops it, until Free.
template <> Ref<TGradient> New<TGradient>() {
    auto g = std::make_shared<TGradient>();
    if (!valuesState.TGradient.AllGradients.Contains(g)) valuesState.TGradient.AllGradients.AddLast(g);
    return g;
}

// Positive when a lies lower: 0.2 against 0.5 gives 300, which is why SortedKeys runs the list in
// descending mode.
int TGradient::GradientSortFunction(const Ref<TRGB>& a, const Ref<TRGB>& b) {
    return keycurve::ComparePositions(a->position, b->position);
}

// With keys at 0 and 0.5, p = 0.25 leaves that pair and Per = 0.5.
int TGradient::FindTwo(float p) {
    keycurve::FindTwo(rgb, &TRGB::position, p, valuesState.TGradient.OpRGB1, valuesState.TGradient.OpRGB2, valuesState.TGradient.Per);
    return 0;
}

int TGradient::PutRGB(const Ref<TRGB>& target, float p) {
    if (!target || rgb.empty()) return 0;  // nothing to fill or to sample: the target keeps its values
    if (rgb.size() == 1) {
        target->SetDataFromOtherRGB(rgb[0]);
        return 0;
    }
    FindTwo(p);
    CountStepRGB(target, valuesState.TGradient.OpRGB1, valuesState.TGradient.OpRGB2, valuesState.TGradient.Per);
    return 0;
}

int TGradient::PutToVar(int& r, int& g, int& b, float& a, float p) {
    if (rgb.empty()) return 0;
    PutRGB(valuesState.TGradient.CounterRGB, p);
    r = valuesState.TGradient.CounterRGB->r;
    g = valuesState.TGradient.CounterRGB->g;
    b = valuesState.TGradient.CounterRGB->b;
    a = valuesState.TGradient.CounterRGB->a;
    return 0;
}

// Takes the lower key of the pair unblended: with keys at 0 and 1, p = 0.99 still gives the first
// key's colour and p = 1 the last's.
int TGradient::PutSolidToVar(int& r, int& g, int& b, float& a, float p) {
    if (rgb.empty()) return 0;
    FindTwo(p);
    r = valuesState.TGradient.OpRGB1->r;
    g = valuesState.TGradient.OpRGB1->g;
    b = valuesState.TGradient.OpRGB1->b;
    a = valuesState.TGradient.OpRGB1->a;
    return 0;
}

Ref<TRGB> TGradient::GetRGB(float p) {
    auto c = New<TRGB>();
    PutRGB(c, p);
    return c;
}

int TGradient::Sort() {
    rgb = keycurve::SortedKeys(rgb, &TGradient::GradientSortFunction);
    return 0;
}

// Appending before a stable sort puts the key after those already at its position.
int TGradient::PutIn(const Ref<TRGB>& key) {
    if (!key) return 0;
    rgb.push_back(key);
    return Sort();
}

Ref<TRGB> TGradient::SplitIn(float p) {
    auto c = GetRGB(p);
    // The position must be set before PutIn, which sorts by it; sampling came first so that the
    // new key can't take part in its own colour.
    c->position = p;
    PutIn(c);
    return c;
}

int TGradient::DeleteRGB(const Ref<TRGB>& key) {
    // Exactly two keys are left alone, so a pair to blend remains.
    if (rgb.size() == 2) return 0;
    for (auto it = rgb.begin(); it != rgb.end(); ++it)
        if (*it == key) {
            rgb.erase(it);
            break;
        }
    return Sort();
}

int TGradient::GetIndex(const Ref<TRGB>& key) const { return keycurve::IndexOf(rgb, key); }

Ref<TGradient> TGradient::Copy() const {
    auto g = New<TGradient>();
    for (auto& k : rgb) g->rgb.push_back(k ? k->Copy() : nullptr);
    return g;
}

int TGradient::CopyFrom(const Ref<TGradient>& other) {
    if (!other) return 0;
    // The copies are gathered aside first, so copying a gradient from itself doesn't empty it.
    TRGBArray keys;
    for (auto& k : other->rgb) keys.push_back(k ? k->Copy() : nullptr);
    rgb = std::move(keys);
    return 0;
}

int TGradient::Free() {
    rgb.clear();
    auto self = std::dynamic_pointer_cast<TGradient>(weak_from_this().lock());
    if (valuesState.TGradient.AllGradients.Contains(self)) valuesState.TGradient.AllGradients.Remove(self);
    return 0;
}

int TGradient::CreateMyImage() {
    MiniImg = CreateGradientImage(std::dynamic_pointer_cast<TGradient>(weak_from_this().lock()));
    return 0;
}

std::string TGradient::ToString() const { return keycurve::JoinKeys(rgb, "#"); }

int TGradient::FromString(const std::string& text) {
    rgb.clear();
    for (auto& piece : SplitTextToArray(text, "#")) rgb.push_back(CreateRGBFromString(piece));
    return 0;
}

// The keys must already ascend: with 0.8 before 0.2, no p would fall between them and the search
// would end at the last key.
Ref<TGradient> CreateGradient(TRGBArray keys) {
    auto g = New<TGradient>();
    g->rgb = std::move(keys);
    return g;
}

Ref<TGradient> LoadGradientFromString(const std::string& text) {
    TRGBArray keys;
    for (auto& piece : SplitTextToArray(text, "#")) keys.push_back(LoadRGBFromString(piece));
    return CreateGradient(std::move(keys));
}

std::string SaveGradientToString(const Ref<TGradient>& gradient) {
    return gradient ? gradient->ToString() : std::string();
}

int SaveGradientArray(const TGradientArray& gradients, const std::string& path) {
    std::string text;
    for (auto& g : gradients)
        if (g) text += g->ToString() + "\n";
    SaveText(text, path);
    return 0;
}

TGradientArray LoadGradientArray(const std::string& path) {
    TGradientArray out;
    auto text = LoadText(path);
    if (!text) return out;
    for (auto& line : SplitTextToArray(*text, "\n")) {
        std::string trimmed = Trim(line);
        if (!trimmed.empty()) out.push_back(LoadGradientFromString(trimmed));
    }
    return out;
}

int TGradient::SetupEditor() {
    std::string path = EditorLibraryPath("Gradients.txt");
    if (FileType(path) == 1) {
        auto loaded = LoadGradientArray(path);
        // Loading has already listed each gradient through New, behind whatever stood there;
        // clearing and adding again leaves just the file's gradients, in file order.
        valuesState.TGradient.AllGradients.Clear();
        for (auto& g : loaded) valuesState.TGradient.AllGradients.AddLast(g);
        return 0;
    }
    // The presets list themselves on creation, so their results aren't kept.
    CreateBlackWhiteGradient();
    CreateRedBlueGradient();
    CreateColorFullGradient();
    CreateAlpha0to1Gradient();
    CreateAlpha1to0Gradient();
    return 0;
}

int TGradient::SaveAllGradients() {
    TGradientArray arr(valuesState.TGradient.AllGradients.begin(), valuesState.TGradient.AllGradients.end());
    return SaveGradientArray(arr, EditorLibrarySavePath("Gradients.txt"));
}

// Positions found in both gradients stay doubled: two curves with keys at 0 and 1 give 0, 0, 1, 1.
std::vector<float> CreateGradientPositionsTabFromTwoGradients(const Ref<TGradient>& first,
                                                              const Ref<TGradient>& second) {
    TList<Ref<TFloatObj>> list;
    for (auto* g : {first.get(), second.get()})
        if (g)
            for (auto& k : g->rgb)
                if (k) list.AddLast(CreateAppFloatObj(k->position));
    // The boxed-float comparison orders from the largest down in the list's ascending mode, so its
    // descending mode gives ascending positions; values closer than 1/100000 keep their order.
    list.Sort(&FloatObjectsSortFunction, false);
    std::vector<float> out;
    for (auto& f : list) out.push_back(f->v);
    return out;
}

Ref<TGradient> CreateGradientBetweenGradients(const Ref<TGradient>& first, const Ref<TGradient>& second) {
    TRGBArray keys;
    auto ca = New<TRGB>();
    auto cb = New<TRGB>();
    for (float p : CreateGradientPositionsTabFromTwoGradients(first, second)) {
        if (first) first->PutRGB(ca, p);
        if (second) second->PutRGB(cb, p);
        // GetStepRGB makes a new record, so ca and cb can be reused, and each key draws its own
        // random mix: red 200 and 100 with a draw of 0.25 gives 175.
        auto key = GetStepRGB(ca, cb, RndF());
        key->position = p;
        keys.push_back(key);
    }
    return CreateGradient(std::move(keys));
}

void RegisterGradientClass() {
    ClassInfo& c = RegisterClassOf<TGradient>("TGradient", "");
    EG_FIELD(c, TGradient, Position);
}

}  // namespace eg
