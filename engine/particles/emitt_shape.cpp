/*
 * Draws random start offsets for particles inside a rectangle or an ellipse centred on the
 * emitter. GetRandomDim applies the scale and rotation of an object, while GetRandomDim2 gives the
 * plain offset. Shapes are stored as "type|width|height", and LoadEmittShapeFromString picks the
 * class from the first character before FromString reads the sizes. Rotation goes through
 * CalculateX and CalculateY, which share the fields k and d.
 */
#include "engine/particles/emitt_shape.h"

#include <cmath>

#include "engine/base/errors.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/scene/appobj.h"
#include "platform/os/system.h"

namespace eg {

namespace {
// A grid offset of whole units from 0 to the size, both included; the size as read from data may
// be anything, so it is cut safely.
float GridDraw(float size) { return static_cast<float>(Rand(0, SaturatingInt(size))); }

// Keeps infinity and NaN read from a text out of the sizes, from where they would spread into the
// particle positions.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

// The leading digit is the type that LoadEmittShapeFromString tests; it must differ from the
// circle's "1".
std::string TEmittShape::ToString() const { return "0|" + FloatToText(Width) + "|" + FloatToText(Height); }

Ref<TEmittShape> TEmittShape::Copy() const {
    auto s = New<TEmittShape>();
    s->Width = Width;
    s->Height = Height;
    return s;
}

int TEmittShape::SetDim(float width, float height) {
    Width = width;
    Height = height;
    return 0;
}

int TEmittShape::GetRandomDim(TDim& dim, const TAppObj& object) {
    if (object.Rotation == 0.0f) {
        // Subtracting half the size centres the draw: a Width of 100 gives offsets from -50 to 50
        // before scaling.
        dim.x = (GridDraw(Width) - Width / 2) * object.ScaleX;
        dim.y = (GridDraw(Height) - Height / 2) * object.ScaleY;
    } else {
        // Both offsets are scaled before they are turned, so the scale acts along the object's own
        // axes. Height is drawn before Width here, the reverse of the branch above, so swapping
        // the lines changes what a given random sequence produces.
        float ry = (GridDraw(Height) - Height / 2) * object.ScaleY;
        float rx = (GridDraw(Width) - Width / 2) * object.ScaleX;
        dim.x = CalculateX(rx, ry, object.Rotation);
        dim.y = CalculateY();
    }
    return 0;
}

int TEmittShape::GetRandomDim2(TDim& dim) {
    dim.x = -Width / 2 + GridDraw(Width);
    dim.y = -Height / 2 + GridDraw(Height);
    return 0;
}

// Turns the point into an angle and a distance and leaves them in k and d for CalculateY. The
// point (10, 0) turned by 90 degrees gives k = 90 and d = 10, hence x = 0 and then y = 10.
float TEmittShape::CalculateX(float x, float y, float rotation) {
    k = static_cast<float>(ATan2(y, x)) + rotation;
    d = std::sqrt(x * x + y * y);
    return d * static_cast<float>(Cos(k));
}

// Valid only straight after CalculateX for the same point. As k and d belong to the shape, two
// threads must not draw from one shape at once.
float TEmittShape::CalculateY() { return d * static_cast<float>(Sin(k)); }

// Skips the type in the first piece: "0|100|50" sets Width 100 and Height 50. A missing piece sets
// its size to 0.
int TEmittShape::FromString(const std::string& text) {
    auto p = ExplodeText(text, "|");
    Width = p.size() > 1 ? Finite(TextToFloat(p[1])) : 0.0f;
    Height = p.size() > 2 ? Finite(TextToFloat(p[2])) : 0.0f;
    return 0;
}

std::string TEmittShapeCircle::ToString() const { return "1|" + FloatToText(Width) + "|" + FloatToText(Height); }

// Overridden so that a copy made through a base reference remains a circle.
Ref<TEmittShape> TEmittShapeCircle::Copy() const {
    auto s = New<TEmittShapeCircle>();
    s->Width = Width;
    s->Height = Height;
    return s;
}

int TEmittShapeCircle::GetRandomDim(TDim& dim, const TAppObj& object) {
    float a = static_cast<float>(Rand(0, 360));
    // Here Width and Height act as radii: a Width of 50 reaches 50 to either side, where the
    // rectangle reaches 25. The fraction is applied directly to the radius, so points lie denser
    // towards the centre.
    float r = static_cast<float>(Rnd(0, 1));
    float c = static_cast<float>(Cos(a)), s = static_cast<float>(Sin(a));
    if (object.Rotation == 0.0f) {
        dim.x = c * Width * r * object.ScaleX;
        dim.y = s * Height * r * object.ScaleY;
    } else {
        float ty = s * Height * r * object.ScaleY;
        float tx = c * Width * r * object.ScaleX;
        dim.x = CalculateX(tx, ty, object.Rotation);
        dim.y = CalculateY();
    }
    return 0;
}

int TEmittShapeCircle::GetRandomDim2(TDim& dim) {
    float a = static_cast<float>(Rand(0, 360));
    float r = static_cast<float>(Rnd(0, 1));
    dim.x = Width * r * static_cast<float>(Cos(a));
    dim.y = Height * r * static_cast<float>(Sin(a));
    return 0;
}

Ref<TEmittShape> LoadEmittShapeFromString(const std::string& text) {
    Ref<TEmittShape> s;
    // Only the first character chooses the class. An empty text gives the rectangle class with
    // both sizes 0.
    if (!text.empty() && text[0] == '1') {
        s = New<TEmittShapeCircle>();
    } else {
        s = New<TEmittShape>();
        if (!text.empty() && text[0] != '0') {
            Warning("Unknown emission shape '" + text + "': the emitter uses a point.");
            // Returns before FromString, so numbers following an unknown type are not used.
            return s;
        }
    }
    s->FromString(text);
    return s;
}

void RegisterEmittShapeClasses() {
    ClassInfo& c = RegisterClassOf<TEmittShape>("TEmittShape", "");
    EG_FIELD(c, TEmittShape, Width);
    EG_FIELD(c, TEmittShape, Height);
    EG_FIELD(c, TEmittShape, k);
    EG_FIELD(c, TEmittShape, d);
    // Names TEmittShape as its parent and adds no fields, since the circle has none of its own.
    RegisterClassOf<TEmittShapeCircle>("TEmittShapeCircle", "TEmittShape");
}

}  // namespace eg
