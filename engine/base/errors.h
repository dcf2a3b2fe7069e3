#pragma once
// Reporting of recoverable failures: console lines, never a stop. The reports go to the sink that a
// higher layer installs (the console); until one is installed they are kept in order and handed to
// it when it comes. mPrint is the engine's debug print, which discards its text.
#include <functional>
#include <string>

namespace eg {

enum class ReportKind { Error, Warning };
using ReportSink = std::function<void(ReportKind kind, const std::string& message)>;

// Installs the sink (null removes it); reports kept so far reach the new sink first, in order.
void SetReportSink(ReportSink sink);
ReportSink GetReportSink();

int Error(const std::string& message);
int Warning(const std::string& message);
int Error_FileNotFound(const std::string& path, const std::string& extra = "");
int Warning_FileNotFound(const std::string& path, const std::string& extra = "");
int Error_TextTag(int line, const std::string& detail);
int Warning_GameObjectNotLoaded(const std::string& name);
int mPrint(const std::string& text);

}  // namespace eg
