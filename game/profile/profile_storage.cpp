#include "game/profile/profile_storage.h"

#include "engine/base/errors.h"
#include "engine/data/blockparser.h"
#include "platform/files.h"

namespace eg {

std::string BackupPath(const std::string& path) { return path + ".bak"; }

bool IsWholeBlockText(const std::string& text) {
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '\\' && i + 1 < text.size()) ++i;
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        else if (c == '{') ++depth;
        else if (c == '}' && --depth < 0) return false;
    }
    return !quoted && depth == 0 && !text.empty() && text.back() == '\n';
}

namespace {
// Decoded first: a file with characters past Latin-1 is written as UTF-16.
bool IsWholeFile(const std::string& path) {
    auto text = LoadText(path);
    return text && IsWholeBlockText(*text);
}
}  // namespace

void KeepBackupOf(const std::string& path) {
    if (IsWholeFile(path))
        if (auto old = LoadBytes(path)) SaveBytes(*old, BackupPath(path));
}

bool SaveKeepingBackup(const Ref<TBlockFile>& root) {
    KeepBackupOf(root->name);
    return SaveBlockFile(root, 0) == 0;
}

namespace {
bool HoldsBlocks(const std::string& path, const std::vector<std::string>& blocks) {
    if (blocks.empty()) return true;
    auto tree = LoadBlockFile(path);
    for (auto& b : blocks)
        if (!tree->isBlock(b)) return false;
    return true;
}
}  // namespace

std::string WholeFileOrBackup(const std::string& path, bool* missing, const std::vector<std::string>& blocks) {
    const std::string backup = BackupPath(path);
    const bool hasFile = FileType(path) == FILETYPE_FILE, hasBackup = FileType(backup) == FILETYPE_FILE;
    if (missing) *missing = !hasFile && !hasBackup;
    const bool fileWhole = hasFile && IsWholeFile(path), backupWhole = hasBackup && IsWholeFile(backup);
    auto fromBackup = [&] {
        Warning("'" + path + "' is " + (hasFile ? "damaged" : "missing") + "; its backup '" + backup +
                "' is read instead!");
        return backup;
    };
    // A file cut between its blocks looks whole: a backup that holds them all is the better read.
    if (fileWhole && HoldsBlocks(path, blocks)) return path;
    if (backupWhole && HoldsBlocks(backup, blocks)) return fromBackup();
    if (fileWhole) return path;
    if (backupWhole) return fromBackup();
    if (hasFile || hasBackup) Error("'" + path + "' is damaged and has no whole backup; it is left as it is!");
    return "";
}

Ref<TBlockFile> LoadWithBackup(const std::string& path, bool* missing, const std::vector<std::string>& blocks) {
    std::string from = WholeFileOrBackup(path, missing, blocks);
    if (from.empty()) return nullptr;
    auto tree = LoadBlockFile(from);
    tree->name = path;
    return tree;
}

}  // namespace eg
