/*
 * Holds the arithmetic, text form and outline drawing of a record that serves both as a rectangle
 * and as a curve key. The fields x1 to y2 have two meanings: Bezier handles for a key, corners for
 * a rectangle once CountCorners has run. The rotation pair passes its intermediate distance and
 * angle through valuesState, which all TDim objects share.
 */
#include "engine/values/dim.h"

#include <cmath>

#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/data/strconv.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "engine/values/values_state.h"

namespace eg {

std::string TDim::ToString() const {
    // The text has two, four or eleven values; a short form is used only when all key fields are
    // zero, so nothing is lost. A point with no size writes x and y, and a handle or position that
    // is not zero forces the full form.
    bool noKey = x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0 && position == 0 && isBezier == 0 && isSplaszczenie == 0;
    if (noKey && w == 0 && h == 0) return FloatToString(x) + "," + FloatToString(y);
    if (noKey) return FloatToString(x) + "," + FloatToString(y) + "," + FloatToString(w) + "," + FloatToString(h);
    std::string s;
    for (float v : {x, y, w, h, x1, y1, x2, y2, position}) s += FloatToString(v) + ",";
    s += std::to_string(isBezier) + ",";
    s += std::to_string(isSplaszczenie) + ",";
    return s;
}

int TDim::FromString(const std::string& text) {
    auto p = SplitTextToArray(text, ",");
    // This order must match the one ToString writes. Values missing at the end keep their present
    // contents, so "5,6" changes only x and y.
    float* floats[] = {&x, &y, &w, &h, &x1, &y1, &x2, &y2, &position};
    for (size_t k = 0; k < p.size() && k < 9; ++k) *floats[k] = TextToFloat(p[k]);
    if (p.size() > 9) isBezier = TextToInt(p[9]);
    if (p.size() > 10) isSplaszczenie = TextToInt(p[10]);
    return 0;
}

Ref<TDim> TDim::Copy() const {
    auto d = New<TDim>();
    *d = *this;
    return d;
}

int TDim::SetDataFromOtherDim(const Ref<TDim>& o) {
    if (!o) return 0;
    x = o->x; y = o->y; w = o->w; h = o->h;
    x1 = o->x1; y1 = o->y1; x2 = o->x2; y2 = o->y2;
    position = o->position;
    isBezier = o->isBezier;
    return 0;
}

int TDim::SetData(float nx, float ny, float nw, float nh) {
    x = nx; y = ny; w = nw; h = nh;
    return 0;
}

// Overwrites the Bezier handles, so it must not be run on a curve key whose handles are still
// needed; DrawDimRect calls it as well. With x = 10 and w = 5, x2 becomes 15.
int TDim::CountCorners() {
    x1 = x;
    y1 = y;
    x2 = x + w;
    y2 = y + h;
    return 0;
}

int TDim::DrawDimRect() {
    CountCorners();
    // Scale and rotation are reset so that the outline appears at its plain coordinates; they are
    // not restored afterwards.
    SetScale(1, 1);
    SetRotation(0);
    // A bare point would give lines of no length, so it is drawn as a 1 by 1 rectangle.
    if (w == 0 && h == 0) {
        DrawRect(x1, y1, 1, 1);
        return 0;
    }
    DrawLine(x1, y1, x2, y1);
    DrawLine(x2, y1, x2, y2);
    DrawLine(x2, y2, x1, y2);
    DrawLine(x1, y2, x1, y1);
    return 0;
}

// Call this before CountRotatedY on the same record with no other rotation in between: it stores
// the polar form that the other method reads. For the point 3, 4 the distance is 5, and an angle
// of 0 gives back x = 3.
float TDim::CountRotatedX(float angle) {
    valuesState.TDim.CPomDist = static_cast<float>(std::sqrt(static_cast<double>(y * y + x * x)));
    valuesState.TDim.CPomAngle = static_cast<float>(ATan2(y, x));
    return valuesState.TDim.CPomDist * static_cast<float>(Cos(valuesState.TDim.CPomAngle + angle));
}

float TDim::CountRotatedY(float angle) {
    return valuesState.TDim.CPomDist * static_cast<float>(Sin(valuesState.TDim.CPomAngle + angle));
}

Ref<TDim> CreateDim(float x, float y, float w, float h, float position, float x1, float y1, float x2, float y2,
                    int isBezier) {
    auto d = New<TDim>();
    d->x = x; d->y = y; d->w = w; d->h = h;
    d->position = position;
    d->x1 = x1; d->y1 = y1; d->x2 = x2; d->y2 = y2;
    d->isBezier = isBezier;
    return d;
}

// The record must not be null, as it is read without a check.
TDimArray CreateDimCorners(const Ref<TDim>& d) {
    TDimArray out;
    float xs[] = {d->x, d->x + d->w, d->x + d->w, d->x};
    float ys[] = {d->y, d->y, d->y + d->h, d->y + d->h};
    for (int i = 0; i < 4; ++i) out.push_back(CreateDim(xs[i], ys[i], static_cast<float>(i + 1)));
    return out;
}

Ref<TDim> CreateDIMFromString(const std::string& text) {
    auto d = New<TDim>();
    d->FromString(text);
    return d;
}

Ref<TDim> LoadDimFromString(const std::string& text) { return CreateDIMFromString(text); }

TDimArray ConvertDimListToArray(const TObjectList& list) {
    // One slot per list element, filled from the front; elements that are not a TDim leave empty
    // slots at the end, which callers must expect.
    TDimArray out(static_cast<size_t>(list.Count()));
    size_t i = 0;
    for (auto& o : list)
        if (auto d = Cast<TDim>(o)) out[i++] = d;
    return out;
}

void RegisterDimClass() {
    ClassInfo& c = RegisterClassOf<TDim>("TDim", "");
    EG_FIELD(c, TDim, x);
    EG_FIELD(c, TDim, y);
    EG_FIELD(c, TDim, w);
    EG_FIELD(c, TDim, h);
    EG_FIELD(c, TDim, x1);
    EG_FIELD(c, TDim, y1);
    EG_FIELD(c, TDim, x2);
    EG_FIELD(c, TDim, y2);
    EG_FIELD(c, TDim, position);
    EG_FIELD(c, TDim, isBezier);
    EG_FIELD(c, TDim, isSplaszczenie);
}

}  // namespace eg
