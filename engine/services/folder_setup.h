#pragma once
// The folder start-up: the folder globals from the titles, the per-user folders, the shortcuts of
// "FoldersList.txt" and the resource folders made when missing.
#include <string>

#include "engine/base/folders.h"
#include "engine/services/services_state.h"

namespace eg {

int AppInit_Folders(const std::string& authorTitle, const std::string& appTitle, const std::string& language,
                    const std::string& dataFolderName);
int InitFolderShortCuts();
int InitAppFoldersCreation();

}  // namespace eg
