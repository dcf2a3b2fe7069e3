#pragma once
// The console's built-in commands. Each command object appends itself to Console::Commands when made.
#include <string>
#include <vector>

#include "platform/object.h"

namespace eg {

class TConsoleFunction : public Object {
public:
    std::string Name;
    const ClassInfo* GetClass() const override;
    virtual int Execute(const std::vector<std::string>& params);
    virtual int Error_ParametersDifference(int given, int needed);

};

class TConsole_Cls : public TConsoleFunction {
public:
    TConsole_Cls() { Name = "CLS"; }
    int Execute(const std::vector<std::string>& params) override;
};

class TConsole_FPS : public TConsoleFunction {
public:
    TConsole_FPS() { Name = "FPS"; }
    int Execute(const std::vector<std::string>& params) override;
};

class TConsole_ShowGlobalVars : public TConsoleFunction {
public:
    TConsole_ShowGlobalVars() { Name = "SHOWGLOBALVARS"; }
    int Execute(const std::vector<std::string>& params) override;
};

class TConsole_ExtractLog : public TConsoleFunction {
public:
    TConsole_ExtractLog() { Name = "EXTRACTLOG"; }
    int Execute(const std::vector<std::string>& params) override;
};

class TConsole_SetGlobalVar : public TConsoleFunction {
public:
    TConsole_SetGlobalVar() { Name = "SETGLOBALVAR"; }
    int Execute(const std::vector<std::string>& params) override;
};

// Makes one object of each command, in the console's order, each appended to Console::Commands.
void CreateConsoleCommands();

void RegisterConsoleCommandClasses();

}  // namespace eg
