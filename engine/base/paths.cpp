/*
 * Turns logical paths into real ones and back, and finds archives that stand in for missing
 * folders. ConvertPath fills in the bracketed names from baseState and then runs the shortcut list
 * over the result; ConvertPathBack restores the bracketed names but not the shortcuts. The archive
 * check converts a path to probe the disk, yet answers in the caller's own spelling. Base folder,
 * language, shortcuts and screen source are all read from baseState at each call, so they must be
 * set beforehand.
 */
#include "engine/base/paths.h"

#include <utility>
#include <vector>

#include "engine/base/folders.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

std::string ScreenFolder(const Ref<TAppScreen>& screen) {
    // Without a screen or an installed source the folder is empty, so "[SCR]" simply drops out of
    // the path.
    return screen && baseState.ScreenFolder ? baseState.ScreenFolder(*screen) : std::string();
}

// One pass over the text: where shortcuts match, the first in list order is replaced, and the text
// it puts in is never looked at again. Expanding inserted text would let a list of a few dozen
// lines ("a" to "aa", again and again) grow a path beyond any memory.
std::string ApplyShortcuts(const std::string& text) {
    std::vector<const TAppPath*> shortcuts;
    // Shortcuts with an empty Variable must stay out: they would match everywhere without moving i
    // forward, and the loop would never end.
    for (auto& p : baseState.AppPathsList)
        if (p && !p->Variable.empty()) shortcuts.push_back(p.get());
    if (shortcuts.empty()) return text;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const TAppPath* hit = nullptr;
        for (const TAppPath* p : shortcuts)
            if (text.compare(i, p->Variable.size(), p->Variable) == 0) {
                hit = p;
                break;
            }
        if (hit) {
            out += hit->Path;
            // Skipping the matched text in the input keeps the inserted Path from being scanned:
            // with "a" to "aa", "ba" becomes "baa" and stops there.
            i += hit->Variable.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

void SetScreenFolderSource(ScreenFolderFn fn) { baseState.ScreenFolder = std::move(fn); }

// The lookup goes by name, so the string must equal the one given in RegisterAppPathClass.
const ClassInfo* TAppPath::GetClass() const { return FindClass("TAppPath"); }

Ref<TAppPath> CreateAppPath(const std::string& variable, const std::string& path) {
    auto p = New<TAppPath>();
    p->Variable = variable;
    p->Path = path;
    return p;
}

// Bracketed names inside a shortcut's Path stay as they are, because the shortcuts run last.
// Without a screen "[SCR]" is left in the text.
std::string ConvertPath(const std::string& path, const Ref<TAppScreen>& screen) {
    std::string s = ReplaceAll(path, "[BDIR]", baseState.BDir);
    s = ReplaceAll(s, "[LANG]", baseState.LangDir);
    if (screen) s = ReplaceAll(s, "[SCR]", ScreenFolder(screen));
    return ApplyShortcuts(s);
}

std::string ConvertPathBack(const std::string& path, const Ref<TAppScreen>& screen) {
    std::string s = ReplaceAll(path, "\\", "/");
    s = ReplaceAll(s, ProgramFolder() + "/", "");
    // This must precede the "[BDIR]" step, which swallows the slash before "Local". With base
    // "Data/" and language "en", "Data/Local/en/a.txt" becomes "Data/Local/[LANG]/a.txt" and then
    // "[BDIR]Local/[LANG]/a.txt".
    if (ToUpper(s).find("/LOCAL/") != std::string::npos) s = ReplaceAll(s, "/" + baseState.LangDir + "/", "/[LANG]/");
    s = ReplaceAll(s, baseState.BDir, "[BDIR]");
    if (screen) s = ReplaceAll(s, ScreenFolder(screen), "");
    return s;
}

// Cuts the folders out instead of marking them, so the result can't be converted back.
std::string ConvertExportPath(const std::string& path, const Ref<TAppScreen>& screen) {
    std::string s = ReplaceAll(path, baseState.BDir, "");
    s = ReplaceAll(s, ExtractDir(ProgramFolder()), "");
    if (screen) s = ReplaceAll(s, ScreenFolder(screen), "");
    return s;
}

std::string isZipPathAvailable(const std::string& path) {
    std::string real = ConvertPath(path);
    if (FileType(real) == FILETYPE_FILE) return "";
    size_t realSlash = real.rfind('/');
    // A bare file name lives in the working folder, which is there.
    if (realSlash == std::string::npos) return "";
    size_t givenSlash = path.rfind('/');
    std::string givenFolder = givenSlash == std::string::npos ? std::string() : path.substr(0, givenSlash);
    std::string realFolder = real.substr(0, realSlash);
    std::string fileName = real.substr(realSlash + 1);

    if (FileType(realFolder) == FILETYPE_DIR) return "";
    // A resource file named like the folder is no archive.
    static const char* const kResourceExts[] = {".jpeg", ".jpg", ".png", ".bmp", ".ogg", ".wav", ".txt",
                                                ".BlockFile", ".AppScreen", ".AppScreenData"};
    for (const char* ext : kResourceExts)
        if (FileType(realFolder + ext) != FILETYPE_NONE) return "";
    // For "[BDIR]Menu/a.png" with "Menu.AppData" present, the answer is
    // "zip::[BDIR]Menu.AppData//a.png".
    if (FileType(realFolder + ".AppData") != FILETYPE_NONE) return "zip::" + givenFolder + ".AppData//" + fileName;

    size_t parentSlash = realFolder.rfind('/');
    std::string parent = parentSlash == std::string::npos ? std::string(".")
                         : parentSlash == 0                ? std::string("/")
                                                           : realFolder.substr(0, parentSlash);
    std::string lastName = parentSlash == std::string::npos ? realFolder : realFolder.substr(parentSlash + 1);
    std::string wanted = ToUpper(StripExt(lastName));
    // Last resort: the first entry whose name matches without regard to case or extension supplies
    // the extension.
    for (const std::string& entry : ReadDir(parent)) {
        if (ToUpper(StripExt(entry)) != wanted) continue;
        size_t dot = entry.rfind('.');
        std::string ext = dot == std::string::npos ? std::string() : entry.substr(dot + 1);
        return "Zip::" + givenFolder + "." + ext + "//" + fileName;
    }
    return "";
}

std::string CheckZipUrl(const std::string& path) {
    std::string r = isZipPathAvailable(path);
    return r.empty() ? path : r;
}

void RegisterAppPathClass() {
    ClassInfo& c = RegisterClassOf<TAppPath>("TAppPath", "");
    EG_FIELD(c, TAppPath, Path);
    EG_FIELD(c, TAppPath, Variable);
}

}  // namespace eg
