/*
 * Appends stamped lines to log files and lists the open logs in baseState.TAppLog.AppLogsOpened.
 * StartAppLog makes and opens a log, AddAppLog writes to the log given or else to the default one,
 * and CloseAppLogs finishes those still listed.
 */
#include "engine/base/applog.h"

#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/base/base_state.h"

namespace eg {

const ClassInfo* TAppLog::GetClass() const { return FindClass("TAppLog"); }

std::string AppLogLine(const std::string& text) {
    return CurrentDate() + "-" + CurrentTime() + " : " + text;
}

int TAppLog::Start() {
    if (FileType(Url) == FILETYPE_DIR) return 0;
    Stream = AppendStream(Url);  // an existing log goes on after its old contents
    if (!Stream) return 0;
    AddEntry("== LOG STARTED ==");
    baseState.TAppLog.AppLogsOpened.AddLast(Self<TAppLog>());
    return 1;
}

int TAppLog::AddEntry(const std::string& text) {
    // Without a stream (not started, finished, or not reopened after the last entry) the text is
    // dropped and no error is returned.
    if (!Stream) return 0;
    Stream->WriteLine(TextToLatin1(AppLogLine(text)));
    // Closing and reopening flushes: every entry reaches the file at once.
    Stream.reset();
    Stream = AppendStream(Url);
    return 0;
}

int TAppLog::Finish() {
    // Written before the reset, because the closing line still needs the stream.
    AddEntry("== LOG FINISHED ==");
    Stream.reset();
    baseState.TAppLog.AppLogsOpened.Remove(Self<TAppLog>());
    return 0;
}

Ref<TAppLog> StartAppLog(const std::string& url) {
    auto log = New<TAppLog>();
    log->Url = url;
    if (!log->Start()) return nullptr;
    // The first log to start becomes the default and remains so after Finish.
    if (!baseState.DefaultAppLog) baseState.DefaultAppLog = log;
    return log;
}

int AddAppLog(const std::string& text, const Ref<TAppLog>& log) {
    Ref<TAppLog> target = log ? log : baseState.DefaultAppLog;
    if (target) target->AddEntry(text);
    return 0;
}

int CloseAppLogs() {
    auto list = baseState.TAppLog.AppLogsOpened;
    // Finish removes the log from AppLogsOpened, so the loop walks list instead.
    for (auto& l : list) l->Finish();
    return 0;
}

void RegisterAppLogClass() {
    RegisterClassOf<TAppLog>("TAppLog", "");
}

}  // namespace eg
