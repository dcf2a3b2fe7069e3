/*
 * Declares the console's command objects, which share one base so that the console can hold them
 * in one list and run them through a virtual Execute. A constructor only sets the command's Name;
 * CreateConsoleCommands does the appending.
 */
#pragma once
// The console's built-in commands. Each command object appends itself to runtimeState.Console.Commands when made.
#include <string>
#include <vector>

#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TConsoleFunction : public Object {
public:
    // Upper case in the built-in commands, and quoted in the parameter count error.
    std::string Name;
    const ClassInfo* GetClass() const override;
    // The command's own name is not among params: SETGLOBALVAR reads the variable's name from
    // params[0] and the value from params[1]. The base version does nothing.
    virtual int Execute(const std::vector<std::string>& params);
    virtual int Error_ParametersDifference(int given, int needed);
};

class TConsole_Cls : public TConsoleFunction {
    EG_REFLECT(TConsole_Cls)
public:
    TConsole_Cls() { Name = "CLS"; }
    int Execute(const std::vector<std::string>& params) override;
};

class TConsole_FPS : public TConsoleFunction {
    EG_REFLECT(TConsole_FPS)
public:
    TConsole_FPS() { Name = "FPS"; }
    int Execute(const std::vector<std::string>& params) override;
};

class TConsole_ShowGlobalVars : public TConsoleFunction {
    EG_REFLECT(TConsole_ShowGlobalVars)
public:
    TConsole_ShowGlobalVars() { Name = "SHOWGLOBALVARS"; }
    int Execute(const std::vector<std::string>& params) override;
};

class TConsole_ExtractLog : public TConsoleFunction {
    EG_REFLECT(TConsole_ExtractLog)
public:
    TConsole_ExtractLog() { Name = "EXTRACTLOG"; }
    int Execute(const std::vector<std::string>& params) override;
};

class TConsole_SetGlobalVar : public TConsoleFunction {
    EG_REFLECT(TConsole_SetGlobalVar)
public:
    TConsole_SetGlobalVar() { Name = "SETGLOBALVAR"; }
    int Execute(const std::vector<std::string>& params) override;
};

// Makes one object of each command, in the console's order, each appended to runtimeState.Console.Commands.
void CreateConsoleCommands();

void RegisterConsoleCommandClasses();

}  // namespace eg
