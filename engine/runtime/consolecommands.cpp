/*
 * Carries out the commands typed in the developer console and builds the set of them the console
 * keeps. CreateConsoleCommands appends one object of each to runtimeState.Console.Commands, and a
 * command is then run through its Execute with the parameters already split. The commands act on
 * shared state, the console log, the registered variables and the main loop's flags, and report
 * problems as log lines while still returning 0.
 */
#include "engine/runtime/consolecommands.h"

#include "engine/runtime/console.h"
#include "engine/runtime/mainloop.h"
#include "engine/scene/registry.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/runtime/runtime_state.h"
#include "engine/scene/scene_state.h"

namespace eg {

const ClassInfo* TConsoleFunction::GetClass() const { return FindClass("TConsoleFunction"); }

int TConsoleFunction::Execute(const std::vector<std::string>&) { return 0; }

// Returns 0 so that an Execute can end with it directly. The backslash codes colour the words:
// "\31" shows 1 in colour 3, and the "\2" standing alone is an empty word whose colour passes on
// to "parameters".
int TConsoleFunction::Error_ParametersDifference(int given, int needed) {
    Console::AddError("Function '" + Name + "' needs \\3" + std::to_string(needed) + " \\2 parameters instead of \\3" +
                      std::to_string(given) + " \\2!");
    return 0;
}

int TConsole_Cls::Execute(const std::vector<std::string>&) {
    runtimeState.Console.LogList.Clear();
    return 0;
}

int TConsole_FPS::Execute(const std::vector<std::string>& params) {
    // A wrong count returns here, before the flag is set and the log cleared.
    if (params.size() != 1) return Error_ParametersDifference(static_cast<int>(params.size()), 1);
    MainLoop::ShowFPS();
    runtimeState.Console.LogList.Clear();
    return 0;
}

int TConsole_ShowGlobalVars::Execute(const std::vector<std::string>&) {
    auto vars = sceneState.RegisteredVariables;
    // Code 1 carries on through a value of several words, since a word without a code takes the
    // colour of the one before.
    for (auto& v : vars) Console::AddText("\\3" + v->name + " \\4= \\1" + v->GetValueString());
    return 0;
}

int TConsole_ExtractLog::Execute(const std::vector<std::string>& params) {
    std::string path;
    if (params.empty()) {
        path = RequestFile("Pick location", "Text Files:txt;AllFiles:*", true, "");
        // An empty path ends the command with nothing written and no error shown.
        if (path.empty()) return 0;
    } else {
        path = params[0];
    }
    if (!SaveText(Console::GetLogFile(), path))
        Console::AddError("Couldn't save log file at location: \\3'" + path + "'");
    return 0;
}

int TConsole_SetGlobalVar::Execute(const std::vector<std::string>& params) {
    if (params.size() < 2) {
        Console::AddError("Missing parameters! Requires: 'GlobalVarName' and 'Value'");
        return 0;
    }
    if (params.size() > 2) {
        Console::AddError("Too many function parameters! Requires: 'GlobalVarName' and 'Value'");
        return 0;
    }
    // The lookup may find nothing, so the result is tested before SetValue.
    auto v = GetRegisteredVariable(params[0]);
    if (!v) {
        Console::AddError("Unknown variable '" + params[0] + "'!");
        return 0;
    }
    v->SetValue(params[1]);
    // Built after the assignment, so the line describes the variable as it now stands.
    Console::AddText(v->ToString());
    return 0;
}

// Nothing here looks for commands already in the list, so a second call would append a second set.
void CreateConsoleCommands() {
    runtimeState.Console.Commands.AddLast(New<TConsole_Cls>());
    runtimeState.Console.Commands.AddLast(New<TConsole_FPS>());
    runtimeState.Console.Commands.AddLast(New<TConsole_ShowGlobalVars>());
    runtimeState.Console.Commands.AddLast(New<TConsole_ExtractLog>());
    runtimeState.Console.Commands.AddLast(New<TConsole_SetGlobalVar>());
}

void RegisterConsoleCommandClasses() {
    RegisterClassOf<TConsoleFunction>("TConsoleFunction", "");
    RegisterClassOf<TConsole_Cls>("TConsole_Cls", "TConsoleFunction");
    RegisterClassOf<TConsole_FPS>("TConsole_FPS", "TConsoleFunction");
    RegisterClassOf<TConsole_ShowGlobalVars>("TConsole_ShowGlobalVars", "TConsoleFunction");
    RegisterClassOf<TConsole_ExtractLog>("TConsole_ExtractLog", "TConsoleFunction");
    RegisterClassOf<TConsole_SetGlobalVar>("TConsole_SetGlobalVar", "TConsoleFunction");
}

}  // namespace eg
