/*
 * Turns scale-and-rotation keys into comma-separated text and back, copies them, and computes the
 * easing factor of a segment. The text form has twelve places matched by position alone, so
 * ToString and FromString have to change together. The Create and Load functions are thin builders
 * over a new record.
 */
#include "engine/values/tfr.h"

#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/data/strconv.h"
#include "platform/os/system.h"

namespace eg {

// The handles come last, in the order mx1, my1, mx2, my2, mrot1, mrot2, and the text ends with a
// comma.
std::string TTFR::ToString() const {
    std::string s = FloatToString(sx) + "," + FloatToString(sy) + "," + FloatToString(Rotation) + "," + FloatToString(Position) + ",";
    s += std::to_string(isSplaszczenie) + "," + std::to_string(isBezier) + ",";
    for (float v : {mx1, my1, mx2, my2, mrot1, mrot2}) s += FloatToString(v) + ",";
    return s;
}

int TTFR::FromString(const std::string& text) {
    auto p = SplitTextToArray(text, ",");
    float* before[] = {&sx, &sy, &Rotation, &Position};
    float* after[] = {&mx1, &my1, &mx2, &my2, &mrot1, &mrot2};
    // Stopping at 12 keeps the index inside the tables whatever follows the last comma. Places 0
    // to 3 go to the first table, 4 and 5 are the integer modes, and place 6 lands on after[0],
    // which is mx1. Shorter text leaves the remaining fields alone.
    for (size_t k = 0; k < p.size() && k < 12; ++k) {
        if (k < 4) *before[k] = TextToFloat(p[k]);
        else if (k == 4) isSplaszczenie = TextToInt(p[k]);
        else if (k == 5) isBezier = TextToInt(p[k]);
        else *after[k - 6] = TextToFloat(p[k]);
    }
    return 0;
}

Ref<TTFR> TTFR::Copy() const {
    auto t = New<TTFR>();
    *t = *this;
    return t;
}

int TTFR::SetData(float nsx, float nsy, float rot, float pos) {
    sx = nsx; sy = nsy; Rotation = rot; Position = pos;
    return 0;
}

// The target keeps its own mrot1, mrot2 and both modes; use Copy where the whole key is needed.
int TTFR::SetDataFromOtherTFR(const Ref<TTFR>& o) {
    if (!o) return 0;
    sx = o->sx; sy = o->sy;
    mx1 = o->mx1; my1 = o->my1; mx2 = o->mx2; my2 = o->my2;
    Rotation = o->Rotation;
    Position = o->Position;
    return 0;
}

// Sine modes start at 0 and cosine modes at 1, so the factor need not begin at 0 when t does. An
// unknown mode gives a constant 0.
float TTFR::GetSplatPer(float t) const {
    switch (isSplaszczenie) {
        case 0: return t;
        case 1: return static_cast<float>(Sin(90.0f * t));
        case 2: return static_cast<float>(Sin(180.0f * t));
        case 3: return static_cast<float>(Sin(360.0f * t));
        case 4: return static_cast<float>(Cos(90.0f * t));
        case 5: return static_cast<float>(Cos(180.0f * t));
        case 6: return static_cast<float>(Cos(360.0f * t));
        default: return 0.0f;
    }
}

// The handles stay 0, so a caller asking for a Bezier key has to set them afterwards.
Ref<TTFR> CreateTFR(float sx, float sy, float Rotation, float Position, int isSplaszczenie, int isBezier) {
    auto t = New<TTFR>();
    t->sx = sx; t->sy = sy; t->Rotation = Rotation; t->Position = Position;
    t->isSplaszczenie = isSplaszczenie;
    t->isBezier = isBezier;
    return t;
}

Ref<TTFR> CreateTFRFromString(const std::string& text) {
    auto t = New<TTFR>();
    t->FromString(text);
    return t;
}

Ref<TTFR> LoadTFRFromString(const std::string& text) { return CreateTFRFromString(text); }

std::string SaveTFRToString(const Ref<TTFR>& tfr) { return tfr ? tfr->ToString() : std::string(); }

void RegisterTFRClass() {
    ClassInfo& c = RegisterClassOf<TTFR>("TTFR", "");
    EG_FIELD(c, TTFR, sx);
    EG_FIELD(c, TTFR, sy);
    EG_FIELD(c, TTFR, mx1);
    EG_FIELD(c, TTFR, my1);
    EG_FIELD(c, TTFR, mx2);
    EG_FIELD(c, TTFR, my2);
    EG_FIELD(c, TTFR, mrot1);
    EG_FIELD(c, TTFR, mrot2);
    EG_FIELD(c, TTFR, Rotation);
    EG_FIELD(c, TTFR, Position);
    EG_FIELD(c, TTFR, isSplaszczenie);
    EG_FIELD(c, TTFR, isBezier);
}

}  // namespace eg
