/*
 * Describes the path, graphics settings, clock, timer and pulsar classes to the reflection layer
 * under text names. Each block registers one class, then uses the ClassInfo reference it gets back
 * to attach that class's fields and methods, pairing a name with a member's address. A derived
 * class gives its base as text too, and that base is registered earlier in the function. No
 * reference is used outside its own block.
 */
#include "engine/core/services/runtime_register.h"

#include "engine/core/base/clock.h"
#include "engine/core/services/display.h"
#include "engine/core/base/paths.h"
#include "engine/core/services/pulsars.h"
#include "engine/core/services/timers.h"
#include "platform/reflect.h"

namespace eg {

// The members are named from a free function, so each one listed must be accessible from outside
// its class; making one private without a friend declaration stops this compiling.
void RegisterRuntimeClasses() {
    {
        ClassInfo& c = RegisterClassOf<TAppPath>("TAppPath", "");
        // The compiler checks the member's address but not the text beside it, so renaming a field
        // means changing both by hand.
        ReflectField(c, "Path", &TAppPath::Path);
        ReflectField(c, "Variable", &TAppPath::Variable);
    }
    {
        ClassInfo& c = RegisterClassOf<TGraphicsSettings>("TGraphicsSettings", "");
        ReflectField(c, "Width", &TGraphicsSettings::Width);
        ReflectField(c, "Height", &TGraphicsSettings::Height);
        ReflectField(c, "OriginX", &TGraphicsSettings::OriginX);
        ReflectField(c, "OriginY", &TGraphicsSettings::OriginY);
        ReflectField(c, "VRO", &TGraphicsSettings::VRO);
        ReflectField(c, "StretchOptionAvailable", &TGraphicsSettings::StretchOptionAvailable);
    }
    {
        ClassInfo& c = RegisterClassOf<TDeltaTime>("TDeltaTime", "");
        ReflectField(c, "TheDelta", &TDeltaTime::TheDelta);
        ReflectField(c, "OldTime", &TDeltaTime::OldTime);
        ReflectField(c, "ElapsedTime", &TDeltaTime::ElapsedTime);
        ReflectField(c, "dFps", &TDeltaTime::dFps);
        ReflectField(c, "dDelta", &TDeltaTime::dDelta);
        ReflectField(c, "CurrFps", &TDeltaTime::CurrFps);
        ReflectField(c, "FPSCounter", &TDeltaTime::FPSCounter);
        ReflectField(c, "CurrTime", &TDeltaTime::CurrTime);
        ReflectField(c, "CheckTime", &TDeltaTime::CheckTime);
        ReflectMethod(c, "Destroy", &TDeltaTime::Destroy);
        ReflectMethod(c, "Update", &TDeltaTime::Update);
        ReflectMethod(c, "FPS", &TDeltaTime::FPS);
        ReflectMethod(c, "CurrDelta", &TDeltaTime::CurrDelta);
    }
    {
        ClassInfo& c = RegisterClassOf<TAppTimer>("TAppTimer", "");
        ReflectField(c, "Time", &TAppTimer::Time);
        ReflectField(c, "Per", &TAppTimer::Per);
        ReflectField(c, "dPer", &TAppTimer::dPer);
        ReflectField(c, "isPaused", &TAppTimer::isPaused);
        ReflectMethod(c, "Start", &TAppTimer::Start);
        ReflectMethod(c, "Pause", &TAppTimer::Pause);
        ReflectMethod(c, "Update", &TAppTimer::Update);
        ReflectMethod(c, "Randomize", &TAppTimer::Randomize);
    }
    {
        // The fields and methods listed under TAppTimer are not repeated here; the base name is
        // the link to them.
        ClassInfo& c = RegisterClassOf<TAppPerTimer>("TAppPerTimer", "TAppTimer");
        ReflectField(c, "StartTime", &TAppPerTimer::StartTime);
        ReflectField(c, "PerFinished", &TAppPerTimer::PerFinished);
        ReflectField(c, "PauseTime", &TAppPerTimer::PauseTime);
        ReflectField(c, "isMarked", &TAppPerTimer::isMarked);
    }
    // No members are attached, so the returned ClassInfo is not kept. The entry still matters: the
    // next class names this one as its base.
    RegisterClassOf<TAppFrameTimer>("TAppFrameTimer", "TAppTimer");
    {
        ClassInfo& c = RegisterClassOf<TAppPerFrameTimer>("TAppPerFrameTimer", "TAppFrameTimer");
        // Listed here as well as on TAppPerTimer because the two classes sit on separate branches
        // under TAppTimer, and neither names the other as its base.
        ReflectField(c, "PerFinished", &TAppPerFrameTimer::PerFinished);
    }
    {
        ClassInfo& c = RegisterClassOf<TAppPerPart>("TAppPerPart", "");
        ReflectField(c, "Index", &TAppPerPart::Index);
        ReflectField(c, "PerA", &TAppPerPart::PerA);
        ReflectField(c, "PerB", &TAppPerPart::PerB);
        ReflectField(c, "D", &TAppPerPart::D);
    }
    {
        ClassInfo& c = RegisterClassOf<TAppPerPartition>("TAppPerPartition", "");
        ReflectField(c, "Index", &TAppPerPartition::Index);
        ReflectField(c, "Per", &TAppPerPartition::Per);
        ReflectMethod(c, "Free", &TAppPerPartition::Free);
    }
    {
        ClassInfo& c = RegisterClassOf<TPulsar>("TPulsar", "");
        ReflectField(c, "p", &TPulsar::p);
        ReflectField(c, "dp", &TPulsar::dp);
        ReflectField(c, "speed", &TPulsar::speed);
        ReflectMethod(c, "Update", &TPulsar::Update);
        ReflectMethod(c, "Randomize", &TPulsar::Randomize);
    }
    {
        ClassInfo& c = RegisterClassOf<TTimePulsar>("TTimePulsar", "TPulsar");
        ReflectField(c, "Time", &TTimePulsar::Time);
    }
    {
        ClassInfo& c = RegisterClassOf<TAdvTimePulsar>("TAdvTimePulsar", "TPulsar");
        ReflectField(c, "State", &TAdvTimePulsar::State);
        // The base is TPulsar, not TTimePulsar, so Time has to be listed again for this class.
        ReflectField(c, "Time", &TAdvTimePulsar::Time);
    }
}

}  // namespace eg
