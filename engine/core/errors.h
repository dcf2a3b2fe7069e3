#pragma once
// Reporting of recoverable failures: console lines, never a stop. mPrint is the engine's debug
// print, which discards its text.
#include <string>

namespace eg {

int Error(const std::string& message);
int Warning(const std::string& message);
int Error_FileNotFound(const std::string& path, const std::string& extra = "");
int Warning_FileNotFound(const std::string& path, const std::string& extra = "");
int Error_TextTag(int line, const std::string& detail);
int Warning_GameObjectNotLoaded(const std::string& name);
int mPrint(const std::string& text);

}  // namespace eg
