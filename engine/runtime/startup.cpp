/*
 * Takes the program from its folders to the frame loop. AppPreInit lays out the folders,
 * AppInit_AppName reads the title, AppInit applies 'App.ini' and then starts the services one
 * after another, and AppStart hands control to the loop for good. Settings are not kept here but
 * written into the state records of the services, scenes and sounds, or passed to setter
 * functions.
 */
#include "engine/runtime/startup.h"

#include <charconv>

#include "engine/assets/images.h"
#include "engine/assets/residency.h"
#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/services/display.h"
#include "engine/services/mouse.h"
#include "engine/services/settings.h"
#include "engine/runtime/console.h"
#include "engine/runtime/loader.h"
#include "engine/runtime/mainloop.h"
#include "engine/data/inifile.h"
#include "engine/data/tagtexts.h"
#include "engine/particles/particles.h"
#include "engine/scene/crosser.h"
#include "engine/scene/registry.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/assets/sound_state.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"
#include "engine/services/services_state.h"

namespace eg {

// Separate from the member of the same name in runtimeState, which is not touched here.
std::string AppTitle;

int AppPreInit(const std::string& authorTitle, const std::string& appTitle, const std::string& language,
               const std::string& dataFolderName) {
    AppInit_Folders(authorTitle, appTitle, language, dataFolderName);
    return 0;
}

int AppInit_AppName(const std::string& folder) {
    // The file name is appended directly, so a folder passed in must end with its separator.
    std::string path = folder.empty() ? baseState.AppLocalFolder + "txt/AppName.txt" : folder + "AppName.txt";
    // This title stays when the file is missing or cannot be loaded.
    AppTitle = "App Engine Application";
    if (FileType(path) != FILETYPE_NONE) {
        if (auto bytes = LoadBytes(path)) AppTitle = Trim(Latin1ToText(*bytes));
    }
    SetWindowTitle(AppTitle);
    return 0;
}

namespace {
// A setting of 'App.ini' in whole megabytes from 1 to 1048576; anything else is reported and the
// setting keeps its value.
void SetMegabytes(const char* key, const std::string& text, int64_t current, void (*set)(int64_t bytes)) {
    std::string t = Trim(text);
    long long mb = 0;
    // from_chars stops at the first character that is not part of the number, so the end pointer
    // must be checked too: "64MB" yields 64 but stops at the M and is refused. Empty text and a
    // leading plus sign are refused as well. An accepted 64 is shifted to 67108864 bytes; the
    // upper limit gives 2 to the power of 40, which is why the value is widened to 64 bits before
    // the shift.
    auto r = std::from_chars(t.data(), t.data() + t.size(), mb);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || mb < 1 || mb > (1 << 20)) {
        Warning(std::string(key) + " in 'App.ini' must be a whole number of megabytes from 1 to 1048576, not '" + text +
                "'; it stays " + std::to_string(current >> 20) + ".");
        return;
    }
    set(static_cast<int64_t>(mb) << 20);
}
}  // namespace

// A missing file is only a warning: the settings keep the values they had and start-up goes on.
int AppInit_AppData() {
    std::string path = baseState.AppData + "App.ini";
    if (FileType(path) == FILETYPE_NONE) {
        Warning_FileNotFound(path, "");
        return 0;
    }
    for (auto& block : LoadIniFile(path)) {
        // The block a parameter stands in does not matter. When a switch or count is given twice,
        // the later one wins; other ids are passed over without a report.
        for (auto& p : block->params) {
            if (p->id == "AUTOCREATESCREENSFOLDER") servicesState.AutoCreateScreensFolder = p->GetBool();
            else if (p->id == "AUTOCREATEPOPUPSFOLDER") servicesState.AutoCreatePopUpsFolder = p->GetBool();
            else if (p->id == "AUTOSAVESCREENSTEXTFILES") sceneState.AutoSaveScreensTextFiles = p->GetBool();
            else if (p->id == "MAXSOUNDSCOUNT") soundState.MaxSoundsCount = p->GetInt();
            // The largest file the configuration and resource readers take.
            else if (p->id == "MAXFILEMB") SetMegabytes("MAXFILEMB", p->data, FileReadLimit(), SetFileReadLimit);
            // The memory the pictures loaded on demand may keep resident.
            else if (p->id == "TEXTUREBUDGETMB") SetMegabytes("TEXTUREBUDGETMB", p->data, PictureBudget(), SetPictureBudget);
        }
    }
    return 0;
}

int AppInit() {
    // Comes first so that the settings are in place before the services start, such as
    // MaxSoundsCount before AppInit_Sounds.
    AppInit_AppData();
    AppInit_Settings();
    AppInit_GraphicsSettings();
    AppInit_Graphics();
    // A player starting the program from a terminal learns that the window is up and which
    // resources it shows; this is the program's one line on standard output.
    if (GraphicsOpen())
        PrintLine("Window open at " + std::to_string(GetDisplayWidth()) + "x" + std::to_string(GetDisplayHeight()) +
                  ", resources from " + RealPath(baseState.BDir));
    AppInit_Formats();
    AppInit_Classes();
    // Texts reported before the display was open wait in the runtime's state until the console
    // starts, so this step follows the graphics.
    AppInit_Console();
    AppInit_ScreenCrosser();
    AppInit_Loader();
    AppInit_MainLoop();
    AppInit_Particles();
    AppInit_GlobalManager();
    AppInit_Sounds();
    AppInit_Mouse();
    AppInit_LuaScript();
    AppInit_TextTags();
    return 0;
}

// MainLoop::Start never returns, so nothing placed after this call in a program would run.
void AppStart() { MainLoop::Start(); }

}  // namespace eg
