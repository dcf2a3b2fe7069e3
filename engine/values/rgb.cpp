/*
 * Converts colour records to and from comma-separated text, copies them and exposes their fields
 * to reflection. ToString and FromString must keep the same order (r, g, b, a, position, Index),
 * because values are matched by place alone.
 */
#include "engine/values/rgb.h"

#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/data/strconv.h"

namespace eg {

std::string TRGB::ToString() const {
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "," + FloatToString(a) + "," +
           FloatToString(position) + "," + std::to_string(Index);
}

// Fields missing at the end of the text keep their present values: "10,20,30" read into a new
// record leaves a at 1, position at 1 and Index at 0.
int TRGB::FromString(const std::string& text) {
    auto p = SplitTextToArray(text, ",");
    if (p.size() > 0) r = TextToInt(p[0]);
    if (p.size() > 1) g = TextToInt(p[1]);
    if (p.size() > 2) b = TextToInt(p[2]);
    if (p.size() > 3) a = TextToFloat(p[3]);
    if (p.size() > 4) position = TextToFloat(p[4]);
    if (p.size() > 5) Index = TextToInt(p[5]);
    return 0;
}

Ref<TRGB> TRGB::Copy() const {
    auto c = New<TRGB>();
    *c = *this;
    return c;
}

int TRGB::SetData(int nr, int ng, int nb, float na, float pos, int idx) {
    r = nr; g = ng; b = nb; a = na; position = pos; Index = idx;
    return 0;
}

// A null source leaves the record as it is.
int TRGB::SetDataFromOtherRGB(const Ref<TRGB>& o) {
    if (!o) return 0;
    return SetData(o->r, o->g, o->b, o->a, o->position, o->Index);
}

Ref<TRGB> CreateRGB(int r, int g, int b, float a, float position, int Index) {
    auto c = New<TRGB>();
    c->SetData(r, g, b, a, position, Index);
    return c;
}

Ref<TRGB> CreateRGBFromString(const std::string& text) {
    auto c = New<TRGB>();
    c->FromString(text);
    return c;
}

Ref<TRGB> LoadRGBFromString(const std::string& text) { return CreateRGBFromString(text); }

// Null gives empty text, so callers need no check of their own.
std::string SaveRGBToString(const Ref<TRGB>& rgb) { return rgb ? rgb->ToString() : std::string(); }

void RegisterRGBClass() {
    ClassInfo& c = RegisterClassOf<TRGB>("TRGB", "");
    EG_FIELD(c, TRGB, r);
    EG_FIELD(c, TRGB, g);
    EG_FIELD(c, TRGB, b);
    EG_FIELD(c, TRGB, a);
    EG_FIELD(c, TRGB, position);
    EG_FIELD(c, TRGB, Index);
}

}  // namespace eg
