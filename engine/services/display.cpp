/*
 * Reads the display settings from Graphics.ini and opens the program's window or full screen with
 * them. AppInit_Graphics loads the file into servicesState, then AppGraphicsOpen picks full screen
 * or a window; both end in Init, which opens the display and sets up the virtual resolution in
 * which the program draws. Switching full screen or stretching flips a flag and runs the same path
 * again, so the loading code must stand being repeated. Settings that cannot work end the program
 * with a notice, while a failed full screen falls back to a window.
 */
#include "engine/services/display.h"

#include <cstdint>
#include <utility>

#include "engine/base/applog.h"
#include "engine/base/folders.h"
#include "engine/services/settings.h"
#include "engine/services/virtualres.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/values/dim.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

void SetDisplayNoticeHook(DisplayNoticeFn fn) { servicesState.NoticeHook = std::move(fn); }
void ShowDisplayNotice(const std::string& text) {
    if (servicesState.NoticeHook) servicesState.NoticeHook(text);
}

std::string MESSAGE_CantOpenFullScreen = "Can't open fullscreen. Try different desktop resolution.";
std::string MESSAGE_NoWindowedMode = "No windowed mode settings found for such a small display device!";
std::function<void()> AppOwnGraphicsOpenFunction;

namespace {

// Broken display configuration: the player is told and the program ends.
[[noreturn]] void EndWithNotice(const std::string& text) {
    Notify(text, true);
    EndProgram(1);
}

void Log(const std::string& text) {
    if (baseState.isAppLoggingEnabled) AddAppLog(text);
}

// AppData is joined without a separator, so it has to bring its own.
std::string GraphicsIniPath() { return baseState.AppData + "Graphics.ini"; }

// Reads the four values of a candidate window; sizes are not checked here.
Ref<TGraphicsSettings> ReadWindowed(const Ref<TBlockFile>& block) {
    auto s = New<TGraphicsSettings>();
    s->Width = GetBFInt(block, "Width", 0);
    s->Height = GetBFInt(block, "Height", 0);
    s->VRO = GetBFString(block, "VRO", 0);
    s->OriginX = GetBFInt(block, "Origin", 0);
    s->OriginY = GetBFInt(block, "Origin", 1);
    return s;
}

// The candidates are steps far apart (1280 x 720, then 960 x 540): a room between a step that does
// not fit and the next one that does gets the largest eighth of the design size it holds, up to the
// larger step, so the window is not left at the smaller one. Eighths keep the picture's scale a
// simple fraction, which keeps thin lines and text even.
Ref<TGraphicsSettings> Enlarged(const Ref<TGraphicsSettings>& s, const Ref<TGraphicsSettings>& larger, int roomWidth,
                                int roomHeight) {
    if (!larger) return s;
    const int64_t area = int64_t(s->Width) * s->Height;
    // With a design size of 1920 x 1080, a room of 1210 x 800 and the steps 1280 x 720 and 960 x
    // 540, eighths 8 to 6 are too wide and 5 gives 1200 x 675, which is used. The multiplication
    // comes before the division so that little is lost to truncation.
    for (int64_t eighths = 8; eighths >= 1; --eighths) {
        const int64_t w = servicesState.WorkbenchWidth * eighths / 8, h = servicesState.WorkbenchHeight * eighths / 8;
        if (w <= 0 || h <= 0 || w >= roomWidth || h >= roomHeight || w > larger->Width || h > larger->Height) continue;
        // Smaller eighths cover less still, so from here on nothing can beat the candidate that
        // already fits.
        if (w * h <= area) break;
        auto grown = New<TGraphicsSettings>();
        grown->Width = int(w);
        grown->Height = int(h);
        grown->OriginX = s->OriginX;
        grown->OriginY = s->OriginY;
        grown->VRO = s->VRO;
        grown->StretchOptionAvailable = s->StretchOptionAvailable;
        return grown;
    }
    return s;
}

}  // namespace

// ---- TGraphicsSettings ----

const ClassInfo* TGraphicsSettings::GetClass() const { return FindClass("TGraphicsSettings"); }

int TGraphicsSettings::Load(const Ref<TBlockFile>& block) {
    // Without a Width entry both sizes keep their earlier values, and a Height on its own is not
    // read. LoadSettings relies on this for full-screen blocks that give no size.
    if (isBFEntry(block, "Width")) {
        Width = GetBFInt(block, "Width", 0);
        Height = GetBFInt(block, "Height", 0);
    }
    if (Width == 0 || Height == 0)
        EndWithNotice("One of dimensions is 0 in '" + (block ? block->name : std::string()) + "'! App terminate!");
    OriginX = GetBFInt(block, "Origin", 0);
    OriginY = GetBFInt(block, "Origin", 1);
    VRO = GetBFString(block, "VRO", 0);
    return 0;
}

int TGraphicsSettings::GetVROInt() {
    if (VRO == "ASPECT_KEEP") return ASPECT_KEEP;
    if (VRO == "ASPECT_STRETCH") return ASPECT_STRETCH;
    if (VRO == "ASPECT_LETTERBOX_FILL") return ASPECT_LETTERBOX_FILL;
    if (VRO == "ASPECT_LETTERBOX_BORDER") return ASPECT_LETTERBOX_BORDER;
    if (VRO == "ASPECT_BESTFIT_FILL") return ASPECT_BESTFIT_FILL;
    if (VRO == "ASPECT_BESTFIT_BORDER") return ASPECT_BESTFIT_BORDER;
    // The names must match exactly, letter case included. Load does not check them, so a wrong one
    // shows when its setting is opened, not when the file is read. EndWithNotice does not return,
    // hence no value here.
    EndWithNotice("Unrecognized VR Option: '" + VRO + "'! App terminated");
}

// ---- OpenedGraphics ----

int OpenedGraphics::LoadWindowedOnlySettings(const Ref<TBlockFile>& file) {
    // The file is read again at each switch of mode; without clearing, the candidates would pile
    // up.
    servicesState.Settings_Windowed.Clear();
    for (auto& block : GetBlockFilesList(file, "Windowed")) {
        TGraphicsSettingsPair pair = {ReadWindowed(GetBlockFile(block, "StretchedOptionOn")),
                                      ReadWindowed(GetBlockFile(block, "StretchedOptionOFf"))};
        servicesState.Settings_Windowed.AddLast(pair);
    }
    return 0;
}

int OpenedGraphics::LoadSettings(const Ref<TBlockFile>& file) {
    LoadWindowedOnlySettings(file);
    TBlockFileList developer = GetBlockFilesList(file, "Developer");
    // Developer settings need both the block in the file and a Developer.txt. Once set, they take
    // the place of the candidate search in Open_Windowed.
    if (!developer.IsEmpty() && FileType("Developer.txt") != FILETYPE_NONE) {
        auto s = New<TGraphicsSettings>();
        s->Load(developer.First());
        servicesState.Settings_Developer = s;
    }
    servicesState.WorkbenchWidth = GetBFInt(file, "Workbench::AppWidth", 0);
    servicesState.WorkbenchHeight = GetBFInt(file, "Workbench::AppHeight", 0);
    if (servicesState.WorkbenchWidth <= 0 || servicesState.WorkbenchHeight <= 0)
        EndWithNotice("Improper AppWidth and AppHeight in 'Graphics.ini'! App terminated.");
    for (int i = 0; i < 2; ++i) {
        if (!servicesState.Settings_Fullscreen[i]) servicesState.Settings_Fullscreen[i] = New<TGraphicsSettings>();
        // The desktop size goes in before Load, because a block without a Width would otherwise
        // leave 0 and Load would end the program.
        servicesState.Settings_Fullscreen[i]->Width = DesktopWidth();
        servicesState.Settings_Fullscreen[i]->Height = DesktopHeight();
    }
    servicesState.Settings_Fullscreen[0]->Load(GetBlockFile(file, "Fullscreen::StretchedOptionOn"));
    servicesState.Settings_Fullscreen[1]->Load(GetBlockFile(file, "Fullscreen::StretchedOptionOff"));
    // Full screen always has the desktop's size, whatever the blocks say.
    for (auto& s : servicesState.Settings_Fullscreen) {
        s->Width = DesktopWidth();
        s->Height = DesktopHeight();
    }
    return 0;
}

int OpenedGraphics::InitVR(const Ref<TGraphicsSettings>& setting) {
    int mode = setting->GetVROInt();
    Log("SetAspectResolution " + std::to_string(servicesState.WorkbenchWidth) + ", " + std::to_string(servicesState.WorkbenchHeight) + ", " +
        std::to_string(mode));
    SetAspectResolution(static_cast<float>(servicesState.WorkbenchWidth), static_cast<float>(servicesState.WorkbenchHeight), mode);
    servicesState.OriginX = setting->OriginX;
    servicesState.OriginY = setting->OriginY;
    servicesState.CurrVRSetting = mode;
    return 0;
}

int OpenedGraphics::Init(const Ref<TGraphicsSettings>& setting, int fullScreen) {
    servicesState.StretchOptionAvailable = setting->StretchOptionAvailable;
    Log("Graphics " + std::to_string(setting->Width) + ", " + std::to_string(setting->Height) +
        (fullScreen ? ", 32" : ""));
    bool opened = Graphics(setting->Width, setting->Height, fullScreen ? 32 : 0, 60);
    // Runs even when opening failed, so the mode and origin stored may belong to a display that is
    // not there. The fallback to a window calls Init again and overwrites them.
    InitVR(setting);
    return opened ? 1 : 0;
}

int OpenedGraphics::Open_Fullscreen() {
    Log("OpenedGraphics.Open_Fullscreen()");
    // Any stretched value other than 0 counts as 1.
    const Ref<TGraphicsSettings>& setting = servicesState.Settings_Fullscreen[servicesState.Stretched != 0 ? 1 : 0];
    if (!Init(setting, 1)) {
        Log("Fullscreen not possible!");
        // The window comes before the notice. Open_Windowed returns only with a window open, as it
        // ends the program otherwise.
        Open_Windowed();
        Notify(MESSAGE_CantOpenFullScreen);
        // Records what is really open, so that the next GraphicsSwitchFullScreen tries full screen
        // again.
        servicesState.FullScreen = 0;
    }
    return 0;
}

Ref<TGraphicsSettings> OpenedGraphics::ChooseWindowed(int roomWidth, int roomHeight, int* fits) {
    Ref<TGraphicsSettings> smallest, tooLarge;
    int64_t smallestArea = 0;
    for (auto& pair : servicesState.Settings_Windowed) {
        const Ref<TGraphicsSettings>& s = pair[servicesState.Stretched != 0 ? 0 : 1];
        if (!s || s->Width <= 0 || s->Height <= 0) continue;
        // The first candidate that fits wins, so the file should list them from large to small.
        // The comparison is strict: a 1280 wide window does not fit a room of 1280. The candidate
        // refused just before serves Enlarged as its upper limit.
        if (s->Width < roomWidth && s->Height < roomHeight) {
            if (fits) *fits = 1;
            return Enlarged(s, tooLarge, roomWidth, roomHeight);
        }
        tooLarge = s;
        int64_t area = static_cast<int64_t>(s->Width) * s->Height;
        // Kept for the case that nothing fits; of equal areas the earlier one stays.
        if (!smallest || area < smallestArea) {
            smallest = s;
            smallestArea = area;
        }
    }
    if (fits) *fits = 0;
    return smallest;
}

int OpenedGraphics::Open_Windowed() {
    Log("OpenedGraphics.Open_Windowed");
    // A program without a window can neither be seen nor stopped by the player: it ends instead.
    if (servicesState.Settings_Developer) {
        // The developer size is used as given, without comparing it with the room on the desktop.
        if (!Init(servicesState.Settings_Developer, 0)) EndWithNotice(MESSAGE_NoWindowedMode);
        return 1;
    }
    int fits = 0;
    Ref<TGraphicsSettings> s = ChooseWindowed(WindowRoomWidth(), WindowRoomHeight(), &fits);
    // If a fitting window fails to open, no other candidate is tried: the next test needs fits to
    // be 0, so the program ends.
    if (fits && Init(s, 0)) return 1;
    // Too small a desktop for every candidate: run in the smallest window rather than in none, so
    // that the notice can be seen.
    if (!fits && s && Init(s, 0)) {
        ShowDisplayNotice(MESSAGE_NoWindowedMode);
        return 0;
    }
    EndWithNotice(MESSAGE_NoWindowedMode);
}

// The screen size is the design size from the file, in which the program draws; the display size
// below is asked from the graphics layer. GetGraphicsWidth and GetGraphicsHeight give the design
// size despite their names.
int OpenedGraphics::GetScreenWidth() { return servicesState.WorkbenchWidth; }
int OpenedGraphics::GetScreenHeight() { return servicesState.WorkbenchHeight; }
int OpenedGraphics::GetDisplayWidth() { return GraphicsWidth(); }
int OpenedGraphics::GetDisplayHeight() { return GraphicsHeight(); }

// ---- Free functions ----

int GetGraphicsWidth() { return OpenedGraphics::GetScreenWidth(); }
int GetGraphicsHeight() { return OpenedGraphics::GetScreenHeight(); }
int GetDisplayWidth() { return OpenedGraphics::GetDisplayWidth(); }
int GetDisplayHeight() { return OpenedGraphics::GetDisplayHeight(); }

int AppInit_GraphicsSettings() {
    // A missing file is passed over here and leaves the settings as they were, while
    // AppInit_Graphics ends the program for it.
    if (FileType(GraphicsIniPath()) == FILETYPE_FILE) OpenedGraphics::LoadSettings(LoadBlockFile(GraphicsIniPath()));
    return 0;
}

int AppInit_Graphics() {
    // The developer settings are tested before this function reads the file. They take precedence
    // over the program's own open function only if an earlier call, such as
    // AppInit_GraphicsSettings, has already loaded them.
    if (!servicesState.Settings_Developer && AppOwnGraphicsOpenFunction) {
        AppOwnGraphicsOpenFunction();
        return 0;
    }
    if (FileType(GraphicsIniPath()) == FILETYPE_FILE)
        AppInit_GraphicsSettings();
    else
        EndWithNotice("Can't open graphics settings file '" + GraphicsIniPath() + "' - file not found! App terminated.");
    AppGraphicsOpen();
    return 0;
}

int AppGraphicsOpen() {
    std::string noVideo = VideoUnavailable();
    if (!noVideo.empty())
        EndWithNotice("Cannot open a window: " + noVideo +
                      ". For a run without a display, start the program with SDL_VIDEODRIVER=offscreen.");
    // Any full-screen value other than 0 means full screen.
    if (servicesState.FullScreen != 0)
        OpenedGraphics::Open_Fullscreen();
    else
        OpenedGraphics::Open_Windowed();
    // Reached only with a display open, since the failures above end the program.
    servicesState.isInitialized = 1;
    return 0;
}

int GraphicsSwitchFullScreen() {
    // The flag changes first because AppGraphicsOpen reads it to choose the mode.
    servicesState.FullScreen = servicesState.FullScreen == 0 ? 1 : 0;
    return AppInit_Graphics();
}

int GraphicsSwitchStretched() {
    servicesState.Stretched = servicesState.Stretched == 0 ? 1 : 0;
    return AppInit_Graphics();
}

int GraphicsInitialized() { return servicesState.isInitialized; }

int AppFlip() {
    // InitVR only stores the origin; it takes effect here, ahead of each flip.
    SetOrigin(static_cast<float>(servicesState.OriginX), static_cast<float>(servicesState.OriginY));
    Flip(true);
    return 0;
}

void RegisterGraphicsSettingsClass() {
    // GetClass finds the class by this same text, so the two must match.
    ClassInfo& c = RegisterClassOf<TGraphicsSettings>("TGraphicsSettings", "");
    EG_FIELD(c, TGraphicsSettings, Width);
    EG_FIELD(c, TGraphicsSettings, Height);
    EG_FIELD(c, TGraphicsSettings, OriginX);
    EG_FIELD(c, TGraphicsSettings, OriginY);
    EG_FIELD(c, TGraphicsSettings, VRO);
    EG_FIELD(c, TGraphicsSettings, StretchOptionAvailable);
}

}  // namespace eg
