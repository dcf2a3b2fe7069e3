/*
 * Moves a value p toward its target dp at separate rising and falling speeds, scaled by the frame
 * time in baseState.delta, and writes the result through an optional bound pointer. Update drives
 * this once per frame: move, choose a new target if a switcher flag is set, then write the output.
 * The binding is stored as a PointerType number and turned into a real pointer by
 * UpdatePointerType, which asks the callback set with SetAppVarRecordsSource; that callback has to
 * be installed before vars are loaded, or they stay unbound.
 */
#include "engine/values/appvar.h"

#include <utility>

#include "engine/base/clock.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"
#include "engine/data/geometry.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "platform/os/system.h"
#include "engine/values/values_state.h"
#include "engine/base/base_state.h"

namespace eg {

std::string TAppVar::ToString() const {
    return Name + ", id = " + std::to_string(Id) + ", value = " + FloatToText(p) + "  dp = " + FloatToText(dp);
}

// Pointer is not carried over, so the copy writes nowhere until UpdatePointerType or SetMyPointer
// binds it to a record of its own object.
Ref<TAppVar> TAppVar::Copy() const {
    auto v = New<TAppVar>();
    v->Id = Id;
    v->Name = Name;
    v->p = p;
    v->dp = p;  // the copy rests at the source's present value
    v->speedInc = speedInc;
    v->speedDec = speedDec;
    v->ValueOnPrepare = ValueOnPrepare;
    v->MinVal = MinVal;
    v->MaxVal = MaxVal;
    v->isValueSaved = isValueSaved;
    v->isSwitcher = isSwitcher;
    v->isSwitcherMinus = isSwitcherMinus;
    v->isValuedOnPrepare = isValuedOnPrepare;
    v->isValueSinusoided = isValueSinusoided;
    v->isValueCosinusoided = isValueCosinusoided;
    v->PointerType = PointerType;
    return v;
}

// The order of the nine pieces is a contract with Load, which reads them by index; a new piece
// belongs at the end so that older texts still parse. Name must not contain the "|" separator. The
// present value, target, limits and switcher flags are not part of the text.
std::string TAppVar::Save(const Ref<Object>&) const {
    return std::to_string(Id) + "|" + Name + "|" + FloatToText(speedInc) + "|" + FloatToText(speedDec) + "|" +
           std::to_string(isValueSinusoided) + "|" + std::to_string(isValueCosinusoided) + "|" +
           std::to_string(PointerType) + "|" + FloatToText(ValueOnPrepare) + "|" + std::to_string(isValuedOnPrepare);
}

int TAppVar::Load(const std::string& text, const Ref<Object>& gameObject) {
    auto piece = ExplodeText(text, "|", "", "");
    // Pieces missing at the end keep the field's present value: "5|Fade|0.1" sets Id, Name and
    // speedInc and leaves the rest alone.
    auto has = [&](size_t k) { return piece.size() > k; };
    if (has(0)) Id = TextToInt(piece[0]);
    if (has(1)) Name = piece[1];
    if (has(2)) speedInc = TextToFloat(piece[2]);
    if (has(3)) speedDec = TextToFloat(piece[3]);
    if (has(4)) isValueSinusoided = TextToInt(piece[4]);
    if (has(5)) isValueCosinusoided = TextToInt(piece[5]);
    if (has(6)) PointerType = TextToInt(piece[6]);
    if (has(7)) ValueOnPrepare = TextToFloat(piece[7]);
    if (has(8)) isValuedOnPrepare = TextToInt(piece[8]);
    return UpdatePointerType(gameObject);
}

void SetAppVarRecordsSource(AppVarRecordsFn fn) { valuesState.RecordsSource = std::move(fn); }

// With no object, no callback, no matching record or a PointerType outside 1 to 4, the previous
// Pointer is kept rather than cleared.
int TAppVar::UpdatePointerType(const Ref<Object>& gameObject) {
    Ref<TRGB> rgb;
    Ref<TTFR> tfr;
    if (!gameObject || !valuesState.RecordsSource || !valuesState.RecordsSource(gameObject, rgb, tfr)) return 0;
    switch (PointerType) {
        case 1:
            if (rgb) Pointer = std::shared_ptr<float>(rgb, &rgb->a);
            break;
        case 2:
            if (tfr) Pointer = std::shared_ptr<float>(tfr, &tfr->sx);
            break;
        case 3:
            if (tfr) Pointer = std::shared_ptr<float>(tfr, &tfr->sy);
            break;
        case 4:
            if (tfr) Pointer = std::shared_ptr<float>(tfr, &tfr->Rotation);
            break;
        default:
            break;
    }
    return 0;
}

// Exact float comparison works for a var at rest because Update assigns dp to p on arrival instead
// of stopping near it. A var merely passing through v does not count, since dp must equal v too.
int TAppVar::ValueIsEven(float v) const { return p == v && dp == v ? 1 : 0; }
float TAppVar::Value() const { return p; }
float TAppVar::DValue() const { return dp; }
float TAppVar::ValueSin(float f) const { return static_cast<float>(Sin(f * p)); }
float TAppVar::ValueCos(float f) const { return static_cast<float>(Cos(f * p)); }

int TAppVar::SetBoth(float v) {
    SetValue(v);
    SetDValue(v);
    return 0;
}

int TAppVar::SetValue(float v) {
    p = v;
    return 0;
}

int TAppVar::SetDValue(float v) {
    dp = v;
    return 0;
}

int TAppVar::SwitchD() {
    // Any nonzero target goes to 0, so a target of 0.5 runs 0.5, 0, 1, 0 and so on.
    dp = dp == 0 ? 1.0f : 0.0f;
    return 0;
}

int TAppVar::SwitchMinusD() {
    if (dp == 1) dp = -1;
    else if (dp == -1) dp = 1;
    else dp = static_cast<float>(RandSignum());
    return 0;
}

int TAppVar::UpdatePointer() {
    if (!Pointer) return 0;
    // The factor 90 makes p = 0.5 produce Sin(45) or Cos(45). Sine wins when both flags are set.
    if (isValueSinusoided) *Pointer = ValueSin(90);
    else if (isValueCosinusoided) *Pointer = ValueCos(90);
    else *Pointer = p;
    return 0;
}

int TAppVar::Update() {
    if (p < dp) {
        p += speedInc * baseState.delta;
        // Overshoot is cut to the target: p = 0.98 with dp = 1, speedInc = 0.05 and delta = 1
        // reaches 1.03 and becomes 1. Since p then equals dp, the falling branch below is not
        // entered in the same call.
        if (p > dp) p = dp;
    }
    if (dp < p) {
        p -= speedDec * baseState.delta;
        if (p < dp) p = dp;
    }
    // Switching comes after the move, so the new target is first pursued on the next call. SwitchD
    // always leaves dp different from p here, so with both flags set the second switch does not
    // run.
    if (isSwitcher && p == dp) SwitchD();
    if (isSwitcherMinus && p == dp) SwitchMinusD();
    if (Pointer) UpdatePointer();
    return 0;
}

int TAppVar::SetMyPointer(std::shared_ptr<float> pointer) {
    Pointer = std::move(pointer);
    return 0;
}

int TAppVar::SetIncSpeed(float s) {
    speedInc = s;
    return 0;
}

int TAppVar::SetDecSpeed(float s) {
    speedDec = s;
    return 0;
}

int TAppVar::SetBothSpeed(float inc, float dec) {
    speedInc = inc;
    speedDec = dec;
    return 0;
}

float TAppVar::GetIncSpeed() const { return speedInc; }
float TAppVar::GetDecSpeed() const { return speedDec; }

Ref<TAppVar> CreateAppVar(const std::string& Name, float speedInc, float speedDec) {
    auto v = New<TAppVar>();
    v->Name = Name;
    v->speedInc = speedInc;
    v->speedDec = speedDec;
    return v;
}

Ref<TAppVar> CreateGameObjectVar(int Id, const std::string& Name, float speedInc, float speedDec) {
    auto v = CreateAppVar(Name, speedInc, speedDec);
    v->Id = Id;
    return v;
}

void RegisterAppVarClass() {
    // Pointer is not registered; PointerType is the reflected part of the binding.
    ClassInfo& c = RegisterClassOf<TAppVar>("TAppVar", "");
    EG_FIELD(c, TAppVar, Id);
    EG_FIELD(c, TAppVar, Name);
    EG_FIELD(c, TAppVar, p);
    EG_FIELD(c, TAppVar, dp);
    EG_FIELD(c, TAppVar, speedInc);
    EG_FIELD(c, TAppVar, speedDec);
    EG_FIELD(c, TAppVar, ValueOnPrepare);
    EG_FIELD(c, TAppVar, MinVal);
    EG_FIELD(c, TAppVar, MaxVal);
    EG_FIELD(c, TAppVar, isValueSaved);
    EG_FIELD(c, TAppVar, isSwitcher);
    EG_FIELD(c, TAppVar, isSwitcherMinus);
    EG_FIELD(c, TAppVar, isValuedOnPrepare);
    EG_FIELD(c, TAppVar, isValueSinusoided);
    EG_FIELD(c, TAppVar, isValueCosinusoided);
    EG_FIELD(c, TAppVar, PointerType);
}

}  // namespace eg
