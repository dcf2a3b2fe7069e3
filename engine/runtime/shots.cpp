/*
 * Writes frames as PNG files when the environment names a folder. ShotWhenDrawn only queues a file
 * name during the frame; SaveFrameShots later grabs the picture once and writes it under the
 * queued and the scripted names. Both begin with Start, which settles the folder on first use; an
 * empty folder name means that shots are off.
 */
#include "engine/runtime/shots.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/base/errors.h"
#include "engine/runtime/runtime_state.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"

namespace eg {

namespace {

// EG_SHOTS is read on first use after start (or after a reset of the runtime's state, so that a
// test can point it elsewhere).
void Start() {
    RuntimeState& s = runtimeState;
    if (s.shotsStarted) return;
    // Set before the outcome is known, so a folder that cannot be made is not tried again on later
    // calls.
    s.shotsStarted = true;
    const char* env = std::getenv("EG_SHOTS");
    if (!env || !*env) return;
    std::string folder = env;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!CreateDirs(folder)) {
        Error("EG_SHOTS: cannot make the folder '" + folder + "'; no screenshots are saved.");
        // This also silences the warning in SaveFrameShots, as the cause has now been told.
        s.shotsOffReported = true;
        return;
    }
    s.shotsFolder = folder;
}

// Screen and pop-up names become file names: nothing in them may lead out of the folder.
std::string FileNamePart(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        // Works byte by byte: "Menu 1/a" becomes "Menu_1_a", and a letter of two UTF-8 bytes
        // becomes two underscores.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.';
        if (!ok) c = '_';
    }
    return out;
}

}  // namespace

void ShotWhenDrawn(const std::string& name) {
    Start();
    RuntimeState& s = runtimeState;
    if (s.shotsFolder.empty()) return;
    char order[16];
    // The number is padded to three digits and simply grows past 999; the largest int with its
    // dash still fits the 16 bytes.
    std::snprintf(order, sizeof order, "%03d-", ++s.shotsTaken);
    s.shotsQueued.push_back(order + FileNamePart(name) + ".png");
}

void SaveFrameShots(const std::vector<std::string>& scripted) {
    Start();
    RuntimeState& s = runtimeState;
    if (s.shotsFolder.empty()) {
        if (!scripted.empty() && !s.shotsOffReported) {
            Warning("The input script's shot '" + scripted.front() +
                    "' is not saved: EG_SHOTS names no folder for screenshots.");
            s.shotsOffReported = true;
        }
        return;
    }
    std::vector<std::string> files = std::move(s.shotsQueued);
    // A vector that was moved from has no promised content, so it is emptied explicitly for the
    // next frame.
    s.shotsQueued.clear();
    for (const std::string& name : scripted) files.push_back(name + ".png");
    if (files.empty()) return;
    auto pix = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    for (const std::string& file : files) {
        std::string path = s.shotsFolder + "/" + file;
        // Each file is still tried after a failure; the flag only stops further reports.
        if ((pix && SavePixmapPNG(*pix, path)) || s.shotsSaveFailed) continue;
        Error("Cannot save the screenshot '" + path + "'; further failures are not reported.");
        s.shotsSaveFailed = true;
    }
}

}  // namespace eg
