#pragma once
// Logical paths: "[BDIR]", "[LANG]", "[SCR]" and the shortcuts of "FoldersList.txt" turned into real
// paths and back, and zip archives that stand in for missing resource folders.
#include <functional>
#include <string>

#include "core/object.h"

namespace eg {

class TAppScreen;

// One shortcut: every occurrence of Variable is replaced with Path.
class TAppPath : public Object {
public:
    std::string Path;
    std::string Variable;
    const ClassInfo* GetClass() const override;
};

// The scene layer tells the folder of a screen ("[SCR]"); until it does, screens have none.
using ScreenFolderFn = std::function<std::string(TAppScreen& screen)>;
void SetScreenFolderSource(ScreenFolderFn fn);

Ref<TAppPath> CreateAppPath(const std::string& variable, const std::string& path);
// "[BDIR]", "[LANG]" and "[SCR]" first; then the shortcuts in one pass: at each place the first
// shortcut in list order that matches, its text put in as it is (never expanded again).
std::string ConvertPath(const std::string& path, const Ref<TAppScreen>& screen = nullptr);
std::string ConvertPathBack(const std::string& path, const Ref<TAppScreen>& screen = nullptr);
std::string ConvertExportPath(const std::string& path, const Ref<TAppScreen>& screen = nullptr);
// "zip::" + folder + ".AppData//" + file (or "Zip::" + folder + "." + ext + "//" + file) when an
// archive lies where the file's folder is missing; "" otherwise.
std::string isZipPathAvailable(const std::string& path);
std::string CheckZipUrl(const std::string& path);

void RegisterAppPathClass();

}  // namespace eg
