#pragma once
// What the data layer uses of the runtime core: logical paths, the archive fallback, the folders
// and the error reports.
#include <string>

#include "engine/core/errors.h"
#include "platform/object.h"

namespace eg {
class TAppScreen;
extern std::string BDir;
extern std::string AppLocalFolder;
std::string ConvertPath(const std::string& path, const Ref<TAppScreen>& screen);
std::string CheckZipUrl(const std::string& path);
}  // namespace eg
