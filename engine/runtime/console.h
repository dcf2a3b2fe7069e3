#pragma once
// The developer console: a colour-coded log (errors, warnings, echoed commands and their output),
// an overlay shown with the backquote key when "console.txt" is present, and the interpreter of
// command lines typed there or handed over by widget handlers.
#include <string>
#include <vector>

#include "engine/runtime/consoleline.h"
#include "engine/runtime/runtime_state.h"
#include "core/list.h"

namespace eg {

class TConsoleFunction;

class Console {
public:
    // The log keeps its newest lines up to this many; older ones are dropped.
    static constexpr int MaxLogLines = 2000;

    static int Init();
    static int UpdateEnter();
    static int Update();
    static int DrawBack();
    static int DrawEnter();
    static int DrawCursor();
    static int DrawLog();
    static int Draw();
    static int Execute(const std::string& text);
    static int AddText(const std::string& text);
    static int AddError(const std::string& text);
    static int AddWarning(const std::string& text);
    // An error or warning reported by the engine. Reports alike (the same kind, and the same text
    // once quoted names and numbers are set aside) that come in a row are shown as they are up to
    // kShownAlike; the rest of the run is counted on one line, "(and 49,997 more like it)".
    static int AddReport(bool isError, const std::string& text);
    static constexpr int kShownAlike = 3;
    static std::string GetLogFile();
    static int GetWidth();
    static std::vector<std::string> GetParams(const std::vector<std::string>& words);
    static std::vector<std::string> ExplodeCommandText(const std::string& text);

private:
    // AddText without ending the run of alike reports.
    static int AddLines(const std::string& text);
};

int AppInit_Console();

void RegisterConsoleClasses();

}  // namespace eg
