#include "engine/base/errors.h"

#include <utility>
#include <vector>

#include "core/assert.h"
#include "engine/base/folders.h"
#include "platform/files/files.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

void Report(ReportKind kind, const std::string& message) {
    if (baseState.Sink)
        baseState.Sink(kind, message);
    else
        baseState.PendingReports.emplace_back(kind, message);
}

// The platform's unreadable pictures, fonts, sounds and archives are the console's errors too.
void ReportResourceError(const std::string& message) { Report(ReportKind::Error, message); }
[[maybe_unused]] const bool resourceErrorsReported = (SetResourceErrorSink(&ReportResourceError), true);
// So are the callers' broken preconditions, where the build lets them go on.
void ReportAssert(const std::string& message) { Report(ReportKind::Error, message); }
[[maybe_unused]] const bool assertsReported = (SetAssertHandler(&ReportAssert), true);

}  // namespace

void SetReportSink(ReportSink sink) {
    baseState.Sink = std::move(sink);
    if (!baseState.Sink) return;
    auto pending = std::move(baseState.PendingReports);
    baseState.PendingReports.clear();
    for (auto& [kind, message] : pending) baseState.Sink(kind, message);
}

ReportSink GetReportSink() { return baseState.Sink; }

int Error(const std::string& message) {
    mPrint("ERROR: " + message);
    Report(ReportKind::Error, message);
    return 0;
}

int Warning(const std::string& message) {
    mPrint("WARNING: " + message);
    Report(ReportKind::Warning, message);
    return 0;
}

int Error_FileNotFound(const std::string& path, const std::string& extra) {
    // A file that is there but was refused (too large, say) is reported as what it is.
    std::string why = FileFailure(path);
    if (!why.empty()) return Error(why + "! " + extra);
    return Error("Can't read '" + path + "' - File not found! " + extra);
}

int Warning_FileNotFound(const std::string& path, const std::string& extra) {
    return Warning("File '" + path + "' not found! " + extra);
}

int Error_TextTag(int line, const std::string& detail) {
    return Error("Syntax error in text file '" + baseState.AppLocalFolder + "txt/TaggedTexts.txt', line " +
                 std::to_string(line) + ". " + detail);
}

int Warning_GameObjectNotLoaded(const std::string& name) {
    return Warning("Couldn't load game object '" + name + "'!");
}

int mPrint(const std::string&) { return 0; }

}  // namespace eg
