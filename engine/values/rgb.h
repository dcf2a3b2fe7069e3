#pragma once
// TRGB: a colour with alpha, also the key of a gradient.
#include <string>
#include <vector>

#include "engine/values/dim.h"

namespace eg {

class TRGB : public Object {
    EG_REFLECT(TRGB)

    int r = 0, g = 0, b = 0;  // channels 0 to 255, never clamped
    float a = 1.0f;           // alpha
    float position = 1.0f;    // place of the key on a gradient (a new record stands at the end)
    int Index = 0;            // index in a colour table

    std::string ToString() const override;

    virtual Ref<TRGB> Copy() const;
    virtual int SetData(int r, int g, int b, float a, float position, int Index);
    virtual int SetDataFromOtherRGB(const Ref<TRGB>& other);
    virtual int FromString(const std::string& text);
};

using TRGBArray = std::vector<Ref<TRGB>>;

Ref<TRGB> CreateRGB(int r, int g, int b, float a = 1.0f, float position = 1.0f, int Index = 0);
Ref<TRGB> CreateRGBFromString(const std::string& text);
Ref<TRGB> LoadRGBFromString(const std::string& text);
std::string SaveRGBToString(const Ref<TRGB>& rgb);
int SaveRGBList(const TObjectList& list, const std::string& path);
int SaveRGBArray(const TRGBArray& rgbs, const std::string& path);
TRGBArray LoadRGBArray(const std::string& path);

void RegisterRGBClass();

}  // namespace eg
