#pragma once
// The application log: an optional trace of major engine events as timestamped lines in one or
// more files. Off unless isAppLoggingEnabled is set and a log was started.
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TAppLog : public Object {
    using StreamPtr = std::unique_ptr<eg::Stream>;
public:
    std::string Url;
    StreamPtr Stream;

    const ClassInfo* GetClass() const override;
    virtual int Start();
    virtual int AddEntry(const std::string& text);
    virtual int Finish();
};

Ref<TAppLog> StartAppLog(const std::string& url);
int AddAppLog(const std::string& text, const Ref<TAppLog>& log = nullptr);
int CloseAppLogs();
// One entry line: date "%d %b %Y", "-", time "%H:%M:%S", " : ", the text.
std::string AppLogLine(const std::string& text);

void RegisterAppLogClass();

}  // namespace eg
