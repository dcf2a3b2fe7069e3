/*
 * Samples, edits, stores and draws a path of keys. Sampling runs from PutDim through FindTwo,
 * which leaves two keys and a fraction in valuesState.TTrack, to one of the blending functions.
 * Those fields are shared by all tracks, so their content lasts only until the next search. Keys
 * are held by reference and must stay in order of position; PutIn sorts after inserting, whereas
 * FromString and CreateAppTrack take the order they are given.
 */
#include "engine/values/track.h"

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

// Reads both keys without a null check, so an array that is to be sorted must hold no null
// entries.
int TTrack::TrackSortFunction(const Ref<TDim>& a, const Ref<TDim>& b) {
    return keycurve::ComparePositions(a->position, b->position);
}

int TTrack::FindTwo(float p) {
    keycurve::FindTwo(dim, &TDim::position, p, valuesState.TTrack.OpDIM1, valuesState.TTrack.OpDIM2, valuesState.TTrack.Per);
    return 0;
}

int TTrack::PutDim(const Ref<TDim>& target, float p) {
    if (!target || dim.empty()) return 0;  // nothing to sample or to fill: the target keeps its values
    if (dim.size() == 1) {
        target->SetDataFromOtherDim(dim[0]);
        return 0;
    }
    // Written before the search, so the target must not be one of this track's own keys: its
    // position would change just before FindTwo reads it.
    target->position = p;
    FindTwo(p);
    // The first key alone sets the shape of the segment and supplies the handles; the second key's
    // isBezier is not read. With any mode other than 0, 1 or 2, nothing but the position of the
    // target has been written.
    const TDim& a = *valuesState.TTrack.OpDIM1;
    switch (a.isBezier) {
        case 0: CountStepDim(target, valuesState.TTrack.OpDIM1, valuesState.TTrack.OpDIM2, valuesState.TTrack.Per); break;
        case 1: CountStepDimBezier(target, valuesState.TTrack.OpDIM1, valuesState.TTrack.OpDIM2, a.x1, a.y1, valuesState.TTrack.Per); break;
        case 2: CountStepDimBezierDouble(target, valuesState.TTrack.OpDIM1, valuesState.TTrack.OpDIM2, a.x1, a.y1, a.x2, a.y2, valuesState.TTrack.Per); break;
        default: break;
    }
    return 0;
}

// An empty track gives a TDim with its default values, not null.
Ref<TDim> TTrack::GetDim(float p) {
    auto d = New<TDim>();
    PutDim(d, p);
    return d;
}

int TTrack::Sort() {
    dim = keycurve::SortedKeys(dim, &TTrack::TrackSortFunction);
    return 0;
}

// The track keeps the caller's record, not a copy. Changing the position of that record later
// calls for another Sort.
int TTrack::PutIn(const Ref<TDim>& key) {
    if (!key) return 0;
    dim.push_back(key);
    return Sort();
}

// The returned record is the inserted key itself, so edits to it change the track.
Ref<TDim> TTrack::SplitIn(float p) {
    auto d = GetDim(p);
    PutIn(d);
    return d;
}

int TTrack::RemoveDim(int index) {
    if (index < 0 || index >= static_cast<int>(dim.size())) return 0;
    // A local Ref is needed because RemoveDimObj takes its argument by reference: passing the slot
    // would let erase overwrite the very key being compared.
    Ref<TDim> key = dim[static_cast<size_t>(index)];
    return RemoveDimObj(key);
}

// Matches by identity, not by value, and removes the first match only. The loop has to stop there,
// since erase invalidates the iterator. The other keys keep their order, so no sort follows.
int TTrack::RemoveDimObj(const Ref<TDim>& key) {
    for (auto it = dim.begin(); it != dim.end(); ++it)
        if (*it == key) {
            dim.erase(it);
            break;
        }
    return 0;
}

int TTrack::GetIndex(const Ref<TDim>& key) const { return keycurve::IndexOf(dim, key); }

// Keys are copied too, so edits to the new track leave this one alone; a null slot stays null.
Ref<TTrack> TTrack::Copy() const {
    auto t = New<TTrack>();
    for (auto& k : dim) t->dim.push_back(k ? k->Copy() : nullptr);
    return t;
}

int TTrack::Free() {
    dim.clear();
    return 0;
}

std::string TTrack::ToString() const { return keycurve::JoinKeys(dim, "|"); }

// Replaces the present keys and keeps the order of the text without sorting, so text with
// positions out of order needs a Sort before sampling.
int TTrack::FromString(const std::string& text) {
    dim.clear();
    for (auto& piece : SplitTextToArray(text, "|")) dim.push_back(CreateDIMFromString(piece));
    return 0;
}

int TTrack::DrawRoute(float, float) {
    SetRotation(0);
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    int px = 0, py = 0;
    for (size_t i = 0; i < dim.size(); ++i) {
        const TDim& k = *dim[i];
        SetColor(0, 255, 255);
        DrawRect(k.x - 3, k.y - 3, 6, 6);
        SetColor(255, 255, 0);
        if (k.isBezier == 1) DrawRect(k.x1 - 1, k.y1 - 1, 2, 2);
        if (k.isBezier == 2) {
            DrawRect(k.x1 - 1, k.y1 - 1, 2, 2);
            DrawRect(k.x2 - 1, k.y2 - 1, 2, 2);
        }
        SetColor(255, 0, 0);
        // The first key has no predecessor, so the line starts from the key itself.
        if (i == 0) {
            px = static_cast<int>(k.x);
            py = static_cast<int>(k.y);
        }
        DrawLine(static_cast<float>(px), static_cast<float>(py), k.x, k.y);
        px = static_cast<int>(k.x);
        py = static_cast<int>(k.y);
    }
    if (dim.empty()) return 0;
    SetColor(0, 255, 0);
    auto sample = CreateDim(0, 0);
    PutDim(sample, 0);
    int lx = static_cast<int>(sample->x), ly = static_cast<int>(sample->y);
    // Draws the sampled curve over the straight red links in about a hundred short pieces. Each
    // piece starts at the previous sample cut to whole pixels, and each PutDim call overwrites the
    // shared search fields.
    for (float t = 0.01f; t <= 1.0f; t += 0.01f) {
        PutDim(sample, t);
        DrawLine(static_cast<float>(lx), static_cast<float>(ly), sample->x, sample->y);
        lx = static_cast<int>(sample->x);
        ly = static_cast<int>(sample->y);
    }
    return 0;
}

int TTrack::Draw(int x, int y, int width, int height, int number) {
    SetScale(1, 1);
    SetAlpha(1);
    SetColor(0, 150, 0);
    DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
    auto previous = GetImageFont();
    // Set before measuring, so that the centring uses the font the label is drawn in. With x 10,
    // width 200 and a label 60 wide, lx is 10 + 100 - 30 = 80.
    SetImageFont(nullptr);
    std::string label = "Track " + std::to_string(number);
    int tw = static_cast<int>(TextWidth(label)), th = static_cast<int>(TextHeight(label));
    int lx = x + width / 2 - tw / 2, ly = y + height / 2 - th / 2;
    SetColor(0, 0, 0);
    // The black copy, one pixel down and right, must come first to show as a shadow behind the
    // white text.
    DrawText(label, static_cast<float>(lx + 1), static_cast<float>(ly + 1));
    SetColor(255, 255, 255);
    DrawText(label, static_cast<float>(lx), static_cast<float>(ly));
    SetImageFont(previous);
    return 0;
}

Ref<TTrack> CreateAppTrack(TDimArray keys) {
    auto t = New<TTrack>();
    // Two keys both at position 0 would span no distance, so the second moves to 1. This writes to
    // the caller's record; longer arrays keep their positions.
    if (keys.size() == 2 && keys[1] && keys[1]->position == 0) keys[1]->position = 1;
    t->dim = std::move(keys);
    return t;
}

Ref<TTrack> CreateSimpleAppTrack(float sx, float sy, float ex, float ey, float h1x, float h1y, float h2x, float h2y) {
    auto a = CreateDim(sx, sy);
    auto b = CreateDim(ex, ey);
    // The value -1000000 in the x coordinate means no handle; the y coordinate is not tested. The
    // second test comes last, so giving both handles ends with isBezier 2.
    if (h1x != -1000000) {
        a->x1 = h1x;
        a->y1 = h1y;
        a->isBezier = 1;
    }
    if (h2x != -1000000) {
        a->x2 = h2x;
        a->y2 = h2y;
        a->isBezier = 2;
    }
    a->position = 0;
    b->position = 1;
    return CreateAppTrack({a, b});
}

Ref<TTrack> CreateDefaultTrack() {
    return CreateSimpleAppTrack(0, 0, 0, 0, -1000000, -1000000, -1000000, -1000000);
}

// Holds two keys on the same point, so sampling takes the two-key route in PutDim.
Ref<TTrack> CreateOneDimTrack(float x, float y) {
    return CreateAppTrack({CreateDim(x, y, 0, 0, 0), CreateDim(x, y, 0, 0, 1)});
}

Ref<TTrack> LoadTrackFromString(const std::string& text) {
    auto t = New<TTrack>();
    t->FromString(text);
    return t;
}

int SaveAppTrackFile(const Ref<TTrack>& track, const std::string& path) {
    if (track) SaveString(track->ToString(), path);
    return 0;
}

// Text that can't be loaded counts as empty, so the caller gets a track in either case. Trimming
// keeps line ends out of the last key.
Ref<TTrack> LoadAppTrackFile(const std::string& path) {
    auto text = LoadText(path);
    return LoadTrackFromString(Trim(text ? *text : std::string()));
}

void RegisterTrackClass() { RegisterClassOf<TTrack>("TTrack", ""); }

}  // namespace eg
