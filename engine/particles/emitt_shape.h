#pragma once
// Emission shapes: the area in which an emitter's particles are born, relative to the emitter. A
// rectangle (TEmittShape, full width and height) or an ellipse (TEmittShapeCircle, the two radii).
// Text form: the kind digit ("0" rectangle, "1" ellipse), "|", the width, "|", the height.
#include <string>

#include "engine/values/dim.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TAppObj;

class TEmittShape : public Object {
    EG_REFLECT(TEmittShape)
    float Width = 0;
    float Height = 0;
    // Polar form of the vector last given to CalculateX, read by CalculateY.
    float k = 0;
    float d = 0;

    std::string ToString() const override;
    virtual Ref<TEmittShape> Copy() const;
    virtual int SetDim(float width, float height);
    // A random point that follows the object's world scale and rotation.
    virtual int GetRandomDim(TDim& dim, const TAppObj& object);
    // A random point without scale or rotation.
    virtual int GetRandomDim2(TDim& dim);
    // The vector (x, y) turned by rotation degrees: its new x, then (CalculateY) its new y.
    virtual float CalculateX(float x, float y, float rotation);
    virtual float CalculateY();
    // Width and height from a text form (the kind digit is not read here); a missing or unreadable
    // size is 0.
    virtual int FromString(const std::string& text);
};

class TEmittShapeCircle : public TEmittShape {
    EG_REFLECT(TEmittShapeCircle)
    std::string ToString() const override;
    Ref<TEmittShape> Copy() const override;
    int GetRandomDim(TDim& dim, const TAppObj& object) override;
    int GetRandomDim2(TDim& dim) override;
};

// The shape a text form names. An empty text gives the 0 × 0 rectangle of a new emitter; a text
// of another kind does too, with a warning.
Ref<TEmittShape> LoadEmittShapeFromString(const std::string& text);

void RegisterEmittShapeClasses();

}  // namespace eg
