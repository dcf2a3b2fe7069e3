#pragma once
// TAppController: a scalar curve of TContValStat keys over a position from 0 to 1.
#include <string>
#include <vector>

#include "core/list.h"
#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TContValStat : public Object {
    EG_REFLECT(TContValStat)

    float Value = 0;  // the curve's value at this key
    float Pos = 0;    // position of the key, 0 to 1
    float Mod1 = 0;   // control value of a quadratic segment, first of a cubic one
    float Mod2 = 0;   // second control value of a cubic segment
    int isBezier = 0; // segment from this key: 0 linear, 1 quadratic, 2 cubic

    virtual Ref<TContValStat> Copy() const;
    virtual std::string Save() const;
    virtual int Load(const std::string& text);
};

using TContValStatArray = std::vector<Ref<TContValStat>>;

class TAppController : public Object {
    EG_REFLECT(TAppController)

    TContValStatArray Values;

    virtual std::string Save() const;
    virtual int Load(const std::string& text);
    virtual Ref<TAppController> Copy() const;
    virtual int Sort();
    virtual int CreateValuesFromList(const TList<Ref<Object>>& list);
    virtual int RemovePoint(const Ref<TContValStat>& key);
    virtual int AddNewPoint(const Ref<TContValStat>& key);
    static int TrackSortFunction(const Ref<Object>& a, const Ref<Object>& b);
    virtual Ref<TContValStat> PutNewPoint(float pos);
    virtual int FindTwo(float pos);
    virtual float GetValue(float pos);
    virtual Ref<TContValStat> GetNextCVS(const Ref<TContValStat>& key) const;
    virtual Ref<TContValStat> FindCVSOnPosition(float pos) const;
};

Ref<TContValStat> CreateCVS(float Value, float Pos, int isBezier = 0, float Mod1 = 0, float Mod2 = 0);
Ref<TContValStat> LoadCVSFromString(const std::string& text);
Ref<TAppController> CreateAppController(const TContValStatArray& keys, int smooth = 0);
Ref<TAppController> LoadAppControllerFromString(const std::string& text);

void RegisterControllerClasses();

}  // namespace eg
