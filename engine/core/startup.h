#pragma once
// The engine's start-up: AppPreInit lays out the folders, AppInit_AppName sets the title, AppInit
// runs the services' start-up steps in their fixed order, AppStart enters the frame loop.
#include <string>

namespace eg {

// Set from "App.ini" (a program may change them before AppPreInit).
extern int AutoCreateScreensFolder;
extern int AutoCreatePopUpsFolder;
extern int AutoSaveScreensTextFiles;
extern int MaxSoundsCount;

// The application title (the window's caption).
extern std::string AppTitle;

int AppPreInit(const std::string& authorTitle, const std::string& appTitle, const std::string& language,
               const std::string& dataFolderName);
int AppInit_AppName(const std::string& folder);
int AppInit();
int AppInit_AppData();
[[noreturn]] void AppStart();

}  // namespace eg
