/*
 * Turns failures into console lines. The specific reports only build their text and pass it to
 * Error or Warning, which add the console line and answer 0 so that the caller can go on.
 */
#include "engine/core/errors.h"

#include "engine/core/console.h"
#include "engine/core/core.h"
#include "platform/files.h"

namespace eg {

int Error(const std::string& message) {
    mPrint("ERROR: " + message);
    Console::AddError(message);
    return 0;
}

int Warning(const std::string& message) {
    mPrint("WARNING: " + message);
    Console::AddWarning(message);
    return 0;
}

int Error_FileNotFound(const std::string& path, const std::string& extra) {
    // A file that is there but was refused (too large, say) is reported as what it is.
    std::string why = FileFailure(path);
    // An empty reason means that no refusal is known, so the file counts as missing.
    if (!why.empty()) return Error(why + "! " + extra);
    return Error("Can't read '" + path + "' - File not found! " + extra);
}

int Warning_FileNotFound(const std::string& path, const std::string& extra) {
    return Warning("File '" + path + "' not found! " + extra);
}

int Error_TextTag(int line, const std::string& detail) {
    // AppLocalFolder is read at the call, so the folder start-up decides which language folder is
    // named.
    return Error("Syntax error in text file '" + AppLocalFolder + "txt/TaggedTexts.txt', line " +
                 std::to_string(line) + ". " + detail);
}

int Warning_GameObjectNotLoaded(const std::string& name) {
    return Warning("Couldn't load game object '" + name + "'!");
}

int mPrint(const std::string&) { return 0; }

}  // namespace eg
