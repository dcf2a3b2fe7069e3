/*
 * Samples, edits, plots and stores curves of scale and rotation. A sample goes from PutTfr through
 * FindTwo to CountStepTFR, with the two keys and the fraction passed along in
 * valuesState.TTransform, which all transforms share and each search overwrites. Keys must be in
 * order of Position: PutIn and RemoveTFR sort, the text loaders do not. Text uses three levels of
 * separators, commas inside a key, # between keys and line breaks between transforms.
 */
#include "engine/values/transform.h"

#include <algorithm>

#include "engine/values/editorlib_internal.h"
#include "engine/data/interp.h"
#include "engine/values/record_interp.h"
#include "engine/values/keycurve_internal.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "core/text.h"
#include "engine/values/values_state.h"

namespace eg {

// Both keys are read without a null check, so null entries must not reach Sort.
int TTransform::TFRSortFunction(const Ref<TTFR>& a, const Ref<TTFR>& b) {
    return keycurve::ComparePositions(a->Position, b->Position);
}

int TTransform::FindTwo(float p) {
    keycurve::FindTwo(tfr, &TTFR::Position, p, valuesState.TTransform.OpTFR1, valuesState.TTransform.OpTFR2, valuesState.TTransform.Per);
    return 0;
}

int TTransform::PutTfr(const Ref<TTFR>& target, float p) {
    if (!target || tfr.empty()) return 0;  // nothing to sample or to fill: the target keeps its values
    // A lone key has no partner to blend with, so its values are taken over directly, its Position
    // included.
    if (tfr.size() == 1) {
        target->SetDataFromOtherTFR(tfr[0]);
        return 0;
    }
    FindTwo(p);
    CountStepTFR(target, valuesState.TTransform.OpTFR1, valuesState.TTransform.OpTFR2, valuesState.TTransform.Per);
    return 0;
}

// Uses the shared CounterTFR as scratch space to avoid creating a record per sample. Its fields
// are read straight after PutTfr, before another call can replace them. An empty curve leaves the
// three variables untouched.
int TTransform::PutToVar(float& sx, float& sy, float& rotation, float p) {
    if (tfr.empty()) return 0;
    PutTfr(valuesState.TTransform.CounterTFR, p);
    sx = valuesState.TTransform.CounterTFR->sx;
    sy = valuesState.TTransform.CounterTFR->sy;
    rotation = valuesState.TTransform.CounterTFR->Rotation;
    return 0;
}

// Takes the values of the first key found without blending, so the result jumps from key to key
// and the easing and Bezier modes play no part.
int TTransform::PutSolidToVar(float& sx, float& sy, float& rotation, float p) {
    if (tfr.empty()) return 0;
    FindTwo(p);
    sx = valuesState.TTransform.OpTFR1->sx;
    sy = valuesState.TTransform.OpTFR1->sy;
    rotation = valuesState.TTransform.OpTFR1->Rotation;
    return 0;
}

// An empty curve gives a new record's defaults: scale 1, rotation 0.
Ref<TTFR> TTransform::GetTfr(float p) {
    auto t = New<TTFR>();
    PutTfr(t, p);
    return t;
}

int TTransform::Sort() {
    tfr = keycurve::SortedKeys(tfr, &TTransform::TFRSortFunction);
    return 0;
}

// The caller's record itself goes into the curve, so moving it later calls for another Sort.
int TTransform::PutIn(const Ref<TTFR>& key) {
    if (!key) return 0;
    tfr.push_back(key);
    return Sort();
}

int TTransform::AddTFR(const Ref<TTFR>& key) { return PutIn(key); }

Ref<TTFR> TTransform::SplitIn(float p) {
    auto t = GetTfr(p);
    // PutTfr does not set the requested position. On a curve with one key at 0, a split at 0.5
    // would otherwise copy Position 0 and put the new key on top of the old one.
    t->Position = p;
    PutIn(t);
    return t;
}

// An index outside the array is ignored.
int TTransform::RemoveTFR(int index) {
    if (index < 0 || index >= static_cast<int>(tfr.size())) return 0;
    tfr.erase(tfr.begin() + index);
    return Sort();
}

int TTransform::GetIndex(const Ref<TTFR>& key) const { return keycurve::IndexOf(tfr, key); }

// Clones each key, so the two curves can be edited apart; null slots are carried over.
Ref<TTransform> TTransform::Copy() const {
    auto t = New<TTransform>();
    for (auto& k : tfr) t->tfr.push_back(k ? k->Copy() : nullptr);
    return t;
}

int TTransform::Free() {
    tfr.clear();
    return 0;
}

std::string TTransform::ToString() const { return keycurve::JoinKeys(tfr, "#"); }

// Drops the present keys first and keeps the order of the text, with no sorting and no change of
// positions.
int TTransform::FromString(const std::string& text) {
    tfr.clear();
    for (auto& piece : SplitTextToArray(text, "#")) tfr.push_back(CreateTFRFromString(piece));
    return 0;
}

// One unit of value is a quarter of the height: at height 100, a value of 1 gives 25, and values
// beyond 2 or -2 stop at 50 or -50. The height must not be negative, because std::clamp needs its
// lower bound to be no greater than its upper one.
float TTransform::CountValue(float value, float height) {
    float v = value * height / 4;
    return std::clamp(v, -height / 2, height / 2);
}

float TTransform::CountTrackX(int x, float keyPosition, float width) {
    return static_cast<float>(x) + keyPosition * width;
}

// Screen y grows downwards, so the value is subtracted from the middle: with y 0 and height 100, a
// value of 1 lands at 25 and 0 at 50.
float TTransform::CountTrackY(int y, float value, float height) {
    return static_cast<float>(y) + height / 2 - CountValue(value, height);
}

// Plots sx in red and sy in green as straight links between keys, whatever their easing or Bezier
// mode; rotation is not shown. With fewer than two keys just the grey middle line appears.
int TTransform::Draw(float x, float y, float width, float height) {
    SetScale(1, 1);
    SetRotation(0);
    SetColor(100, 100, 100);
    DrawRect(x, y + height * 0.5f, width, 1);
    // The CountTrack functions take whole-number origins, so the curves drop the fraction of x and
    // y that the middle line keeps.
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    for (size_t i = 1; i < tfr.size(); ++i) {
        const TTFR& a = *tfr[i - 1];
        const TTFR& b = *tfr[i];
        float ax = CountTrackX(ix, a.Position, width), bx = CountTrackX(ix, b.Position, width);
        SetColor(255, 0, 0);
        DrawLine(ax, CountTrackY(iy, a.sx, height), bx, CountTrackY(iy, b.sx, height));
        SetColor(0, 255, 0);
        DrawLine(ax, CountTrackY(iy, a.sy, height), bx, CountTrackY(iy, b.sy, height));
    }
    return 0;
}

// Draws one level line per segment and colour, with no upright joining the steps.
int TTransform::DrawSolid(float x, float y, float width, float height) {
    SetColor(100, 100, 100);
    DrawRect(x, y + height * 0.5f, width, 1);
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    for (size_t i = 1; i < tfr.size(); ++i) {
        const TTFR& a = *tfr[i - 1];
        const TTFR& b = *tfr[i];
        float ax = CountTrackX(ix, a.Position, width), bx = CountTrackX(ix, b.Position, width);
        SetColor(255, 0, 0);
        float ys = CountTrackY(iy, b.sx, height);
        DrawLine(ax, ys, bx, ys);
        SetColor(0, 255, 0);
        ys = CountTrackY(iy, b.sy, height);
        DrawLine(ax, ys, bx, ys);
    }
    return 0;
}

Ref<TTransform> CreateTransform(TTFRArray keys) {
    auto t = New<TTransform>();
    // Two keys both at 0 would leave no span between them, so the second moves to 1. The caller's
    // own record is changed by this.
    if (keys.size() == 2 && keys[1] && keys[1]->Position == 0) keys[1]->Position = 1;
    t->tfr = std::move(keys);
    return t;
}

Ref<TTransform> CreateDefaultTransform() {
    return CreateTransform({CreateTFR(1, 1, 0, 0, 0, 0), CreateTFR(1, 1, 0, 1, 0, 0)});
}

// Rotations come in as whole numbers; the keys sit at positions 0 and 1.
Ref<TTransform> CreateSimpleTransform(int startRotation, int endRotation, float startSx, float endSx, float startSy,
                                      float endSy) {
    return CreateTransform({CreateTFR(startSx, startSy, static_cast<float>(startRotation), 0),
                            CreateTFR(endSx, endSy, static_cast<float>(endRotation), 1)});
}

// Goes through CreateTransform, so two keys both stored at 0 are spread to 0 and 1, which
// TTransform::FromString does not do.
Ref<TTransform> LoadTransformFromString(const std::string& text) {
    TTFRArray keys;
    for (auto& piece : SplitTextToArray(text, "#")) keys.push_back(LoadTFRFromString(piece));
    return CreateTransform(std::move(keys));
}

std::string SaveTransformToString(const Ref<TTransform>& transform) {
    return transform ? transform->ToString() : std::string();
}

// Null transforms write no line, so those after them move down an index on reloading.
int SaveTransformsArray(const TTransformArray& transforms, const std::string& path) {
    std::string text;
    for (auto& t : transforms)
        if (t) text += t->ToString() + "\n";
    SaveText(text, path);
    return 0;
}

TTransformArray LoadTransformArray(const std::string& path) {
    TTransformArray out;
    auto text = LoadText(path);
    if (!text) return out;
    // The writer ends each transform with a line break, so blank pieces are dropped here and do
    // not turn into extra transforms.
    for (auto& line : SplitTextToArray(*text, "\n"))
        if (!Trim(line).empty()) out.push_back(LoadTransformFromString(line));
    return out;
}

// A missing library file leaves the shared list alone. Once the file is found the list is cleared
// before loading, so a failed read leaves it empty.
int TTransform::SetupEditor() {
    std::string path = EditorLibraryPath("Transforms.txt");
    if (FileType(path) != 1) return 0;
    valuesState.TTransform.AllTransforms.Clear();
    for (auto& t : LoadTransformArray(path)) valuesState.TTransform.AllTransforms.AddLast(t);
    return 0;
}

// Copies the shared list into an array because the writer takes arrays.
int TTransform::SaveAllTransforms() {
    TTransformArray arr(valuesState.TTransform.AllTransforms.begin(), valuesState.TTransform.AllTransforms.end());
    return SaveTransformsArray(arr, EditorLibrarySavePath("Transforms.txt"));
}

// Only position is exposed as a field; the keys are not registered here.
void RegisterTransformClass() {
    ClassInfo& c = RegisterClassOf<TTransform>("TTransform", "");
    EG_FIELD(c, TTransform, position);
}

}  // namespace eg
