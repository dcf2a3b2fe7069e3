#pragma once
// TDim: a point or rectangle, also the key of a track.
#include <string>
#include <vector>

#include "core/list.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TDim : public Object {
    EG_REFLECT(TDim)

    float x = 0, y = 0;    // position; the top-left corner of a rectangle
    float w = 0, h = 0;    // size
    // As a curve key the first and second Bezier handle; as a rectangle the corners (CountCorners).
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float position = 0;    // place of the key on its curve, 0 to 1
    int isBezier = 0;      // segment from this key: 0 linear, 1 quadratic, 2 cubic
    int isSplaszczenie = 0;  // easing mode, carried by the text and by Copy only

    std::string ToString() const override;

    virtual Ref<TDim> Copy() const;
    // Copies x through isBezier; isSplaszczenie stays.
    virtual int SetDataFromOtherDim(const Ref<TDim>& other);
    virtual int SetData(float x, float y, float w, float h);
    virtual int DrawDimRect();
    virtual int CountCorners();
    virtual int FromString(const std::string& text);
    virtual float CountRotatedX(float angle);
    virtual float CountRotatedY(float angle);
};

using TDimArray = std::vector<Ref<TDim>>;
// Lists handed to the tool savers may hold other objects, which they skip.
using TObjectList = TList<Ref<Object>>;

Ref<TDim> CreateDim(float x, float y, float w = 0, float h = 0, float position = 0, float x1 = 0, float y1 = 0,
                    float x2 = 0, float y2 = 0, int isBezier = 0);
// Four corners clockwise from the top-left; w carries the corner number 1 to 4.
TDimArray CreateDimCorners(const Ref<TDim>& dim);
Ref<TDim> CreateDIMFromString(const std::string& text);
Ref<TDim> LoadDimFromString(const std::string& text);

// Tool utilities: arrays and lists of records in block files.
int SaveDimArray(const TDimArray& dims, const std::string& path);
int SaveDimList(const TObjectList& list, const std::string& path);
int SaveMultipleDimArrays(const TList<Ref<Object>>& arrays, const std::string& path);
TDimArray LoadDimArray(const std::string& path);
TObjectList LoadDimList(const std::string& path);
TList<Ref<Object>> LoadMultipleDimArrays(const std::string& path);
TDimArray LoadSimpleDimArray(const std::string& path);
TDimArray ConvertDimListToArray(const TObjectList& list);

// A list element that holds one array of records (SaveMultipleDimArrays, LoadMultipleDimArrays).
class TDimArrayObject : public Object {
public:
    TDimArray dims;
};

void RegisterDimClass();

}  // namespace eg
