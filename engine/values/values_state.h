#pragma once
// The value types' changeable state in one record, so that a test puts it back with one call: the
// lists of every track, transform and gradient made, and the scratch operands their sampling and
// arithmetic write into, and the scene's answer to an object's records.
#include "core/list.h"
#include "core/object.h"
#include "engine/values/appvar.h"
#include "engine/values/dim.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"

namespace eg {

class TContValStat;
class TTrack;
class TTransform;
class TGradient;

struct ValuesState {
    // Distance and angle of the point last measured by CountRotatedX, read by CountRotatedY.
    struct TDimState {
        float CPomDist = 0;
        float CPomAngle = 0;
    };
    TDimState TDim;
    struct TTrackState {
        // Scratch of the last search, shared by all tracks (sampling is not reentrant).
        Ref<eg::TDim> OpDIM1;
        Ref<eg::TDim> OpDIM2;
        float Per = 0;
        TList<Ref<eg::TTrack>> AllTracks;  // the editor library
    };
    TTrackState TTrack;
    struct TTransformState {
        Ref<eg::TTFR> OpTFR1;
        Ref<eg::TTFR> OpTFR2;
        float Per = 0;
        Ref<eg::TTFR> CounterTFR = New<eg::TTFR>();  // scratch target of PutToVar
        TList<Ref<eg::TTransform>> AllTransforms;
    };
    TTransformState TTransform;
    struct TGradientState {
        Ref<eg::TRGB> OpRGB1;
        Ref<eg::TRGB> OpRGB2;
        float Per = 0;
        Ref<eg::TRGB> CounterRGB = New<eg::TRGB>();  // scratch target of PutToVar
        // Every gradient made and not freed; also the editor library.
        TList<Ref<eg::TGradient>> AllGradients;
    };
    TGradientState TGradient;
    // Scratch of the last search, shared by all controllers (sampling is not reentrant).
    struct TAppControllerState {
        Ref<eg::TContValStat> OpDIM1;
        Ref<eg::TContValStat> OpDIM2;
        float Per = 0;
    };
    TAppControllerState TAppController;
    // Scratch samples shared by every animation (a Put operation must finish before another runs).
    struct TAppAnimState {
        Ref<eg::TDim> d = New<eg::TDim>();
        Ref<eg::TTFR> t = New<eg::TTFR>();
        Ref<eg::TRGB> c = New<eg::TRGB>();
    };
    TAppAnimState TAppAnim;
    // Wiring set once when the scene registers its classes, so Reset keeps it; empty: no object
    // has records, and a TAppVar writes into none.
    AppVarRecordsFn RecordsSource;

    // Everything back to its value at program start, but the wiring.
    void Reset();
};

extern ValuesState valuesState;

}  // namespace eg
