#pragma once
// The engine's start-up: AppPreInit lays out the folders, AppInit_AppName sets the title, AppInit
// runs the services' start-up steps in their fixed order, AppStart enters the frame loop.
#include <string>

#include "engine/services/folder_setup.h"
#include "engine/assets/sound.h"
#include "engine/scene/screen_list.h"

namespace eg {

// Set from "App.ini" (a program may change them before AppPreInit), with AutoCreateScreensFolder
// and AutoCreatePopUpsFolder of the folder start-up AutoSaveScreensTextFiles of the screens and MaxSoundsCount of the sound pool.

// The application title (the window's caption).
extern std::string AppTitle;

int AppPreInit(const std::string& authorTitle, const std::string& appTitle, const std::string& language,
               const std::string& dataFolderName);
int AppInit_AppName(const std::string& folder);
int AppInit();
int AppInit_AppData();
[[noreturn]] void AppStart();

}  // namespace eg
