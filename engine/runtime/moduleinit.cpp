/*
 * Joins the engine's layers before the game runs. appengine first hands the lower layers functions
 * that lead up to the console, the loader and the notices, then registers the classes, and last
 * reads the marker files and gives the globals their values. The steps share runtimeState and
 * soundState, and a flag local to this code lets them run once.
 */
#include "engine/runtime/moduleinit.h"

#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

#include "engine/base/applog.h"
#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/services/display.h"
#include "engine/base/register.h"
#include "engine/services/register.h"
#include "engine/runtime/console.h"
#include "engine/runtime/consolecommands.h"
#include "engine/runtime/loader.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/notices.h"
#include "engine/data/data.h"
#include "engine/particles/particles.h"
#include "engine/values/values.h"
#include "platform/files/files.h"
#include "engine/assets/sound_state.h"
#include "engine/runtime/runtime_state.h"

namespace eg {

// Null references until appengine creates them, so code that takes a colour earlier gets none.
Ref<TRGB> WhiteRGB, RedRGB, GreenRGB, BlueRGB, YellowRGB, PurpleRGB, CyanRGB, OrangeRGB, BlackRGB, DefaultOutlineRGB;

namespace {
// Set before the work begins, so a call made while appengine is still running also returns at
// once.
bool started = false;

void ConsoleReportSink(ReportKind kind, const std::string& message) {
    Console::AddReport(kind == ReportKind::Error, message);
}

// The flag alone picks both the cast and the queue, so it must agree with the object's real class.
void QueueNewScreen(const Ref<TAppScreen>& screen, bool isPopUp) {
    if (isPopUp)
        Loader::AddPopUp(Cast<TAppPopUp>(screen));
    else
        Loader::AddScreen(screen);
}

void RegisterCoreClasses() {
    RegisterCallbackClasses();
    RegisterMainLoopClass();
    RegisterNoticeClass();
    RegisterConsoleClasses();
    RegisterCoreBaseClasses();
    RegisterLoaderClasses();
    RegisterCoreServicesClasses();
}
}  // namespace

int appengine() {
    if (started) return 0;
    started = true;

    // Installed first, so that reports made by the steps below already reach the console.
    SetReportSink(&ConsoleReportSink);
    ScreenList::SetAddedHook(&QueueNewScreen);
    ScreenList::SetGlobalAssetHook(&QueueGlobalAsset);
    SetSoundLoaderHook(&QueueGlobalAsset);
    // RedRGB is read when a notice is made, not here. A notice made before the colours exist holds
    // a null colour and is drawn in whatever colour is current.
    SetDisplayNoticeHook([](const std::string& text) { CreateAppSpecialInfo(text, RedRGB); });

    RegisterSceneClasses();
    RegisterUIClasses();
    SetUnknownHandlerHook(&Console::Execute);
    RegisterValuesClasses();
    RegisterDataClasses();
    RegisterAssetsClasses();
    RegisterCoreClasses();
    RegisterParticleClasses();

    InitParticleGlobals();
    SetEncriptionKeyWord(DefaultEncriptionKeyWord);
    // The file's type serves as the flag; its content is not read.
    runtimeState.isAppSuspendInsensitive = FileType("AppSuspendInsensitive.txt");
    runtimeState.Console.isAvailable = FileType("console.txt");
    // The commands outlive a reset of the runtime's state, so they are made only when the list is
    // empty.
    if (runtimeState.Console.Commands.IsEmpty()) CreateConsoleCommands();
    soundState.AllSoundsAreOff = FileType("NoSounds.txt");

    WhiteRGB = CreateRGB(255, 255, 255, 1.0f, 1.0f, 0);
    RedRGB = CreateRGB(255, 0, 0, 1.0f, 1.0f, 0);
    GreenRGB = CreateRGB(0, 255, 0, 1.0f, 1.0f, 0);
    BlueRGB = CreateRGB(0, 0, 255, 1.0f, 1.0f, 0);
    YellowRGB = CreateRGB(255, 255, 0, 1.0f, 1.0f, 0);
    PurpleRGB = CreateRGB(255, 0, 255, 1.0f, 1.0f, 0);
    CyanRGB = CreateRGB(0, 255, 255, 1.0f, 1.0f, 0);
    OrangeRGB = CreateRGB(255, 155, 55, 1.0f, 1.0f, 0);
    BlackRGB = CreateRGB(0, 0, 0, 1.0f, 1.0f, 0);
    DefaultOutlineRGB = CreateRGB(0, 0, 0, 1.0f, 1.0f, 0);

    // A clock that already exists is kept and only its rate is set.
    if (!deltaTime) deltaTime = TDeltaTime::Construct();
    deltaTime->SetFPS(60.0f);
    return 0;
}

}  // namespace eg
