#pragma once
// TAppVar: a named float of a game object that eases toward its target frame by frame and can write
// its output into one float of the object (local alpha, scale x, scale y or rotation).
#include <functional>
#include <memory>
#include <string>

#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TRGB;
class TTFR;

// The scene layer answers the colour and placement records of an object (false for an object that
// has none); a TAppVar binds its output into them.
using AppVarRecordsFn = std::function<bool(const Ref<Object>& object, Ref<TRGB>& rgb, Ref<TTFR>& tfr)>;
void SetAppVarRecordsSource(AppVarRecordsFn fn);

class TAppVar : public Object {
    EG_REFLECT(TAppVar)

    int Id = 0;
    std::string Name = "Var";
    // The float that receives the output each frame. It shares ownership of the record it points
    // into, so a record the object has since replaced stays valid (it just no longer shows).
    std::shared_ptr<float> Pointer;
    float p = 0;    // current value
    float dp = 0;   // target value
    float speedInc = 0.05f;
    float speedDec = 0.05f;
    float ValueOnPrepare = 0;
    float MinVal = 0;
    float MaxVal = 1.0f;
    int isValueSaved = 0;
    int isSwitcher = 0;
    int isSwitcherMinus = 0;
    int isValuedOnPrepare = 0;
    int isValueSinusoided = 0;
    int isValueCosinusoided = 0;
    // 1 local alpha, 2 local scale x, 3 local scale y, 4 local rotation; anything else unbound.
    int PointerType = 0;

    std::string ToString() const override;

    virtual Ref<TAppVar> Copy() const;
    virtual std::string Save(const Ref<Object>& gameObject = nullptr) const;
    virtual int Load(const std::string& text, const Ref<Object>& gameObject);
    virtual int UpdatePointerType(const Ref<Object>& gameObject);
    virtual int ValueIsEven(float v) const;
    virtual float Value() const;
    virtual float DValue() const;
    virtual float ValueSin(float f) const;
    virtual float ValueCos(float f) const;
    virtual int SetBoth(float v);
    virtual int SetValue(float v);
    virtual int SetDValue(float v);
    virtual int SwitchD();
    virtual int SwitchMinusD();
    virtual int UpdatePointer();
    virtual int Update();
    virtual int SetMyPointer(std::shared_ptr<float> pointer);
    // A float the caller keeps alive for as long as the var writes into it.
    int SetMyPointer(float* pointer) { return SetMyPointer(std::shared_ptr<float>(std::shared_ptr<void>(), pointer)); }
    virtual int SetIncSpeed(float s);
    virtual int SetDecSpeed(float s);
    virtual int SetBothSpeed(float inc, float dec);
    virtual float GetIncSpeed() const;
    virtual float GetDecSpeed() const;
};

Ref<TAppVar> CreateAppVar(const std::string& Name, float speedInc = 0.05f, float speedDec = 0.05f);
Ref<TAppVar> CreateGameObjectVar(int Id, const std::string& Name, float speedInc = 0.05f, float speedDec = 0.05f);

void RegisterAppVarClass();

}  // namespace eg
