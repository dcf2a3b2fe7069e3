#include "game/profile/profile_storage.h"

#include <optional>

#include "engine/base/errors.h"
#include "engine/data/blockparser.h"
#include "platform/files.h"
#include "platform/text.h"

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

// A file's bytes when it reads as a whole block file; decoded first, since a file with characters
// past Latin-1 is written as UTF-16.
std::optional<std::string> WholeBytes(const std::string& path) {
    if (FileType(path) != FILETYPE_FILE) return std::nullopt;
    auto bytes = LoadBytes(path);
    if (!bytes || !IsWholeBlockText(DecodeTextBytes(*bytes))) return std::nullopt;
    return bytes;
}

// One candidate for reading: whether it is whole, and its tree once parsed.
struct Candidate {
    std::string path;
    bool exists = false;
    bool whole = false;
    Ref<TBlockFile> tree;

    explicit Candidate(std::string p) : path(std::move(p)) {
        exists = FileType(path) == FILETYPE_FILE;
        whole = WholeBytes(path).has_value();
    }
    Ref<TBlockFile>& Tree() {
        if (!tree) tree = LoadBlockFile(path);
        return tree;
    }
    bool HoldsBlocks(const std::vector<std::string>& blocks) {
        for (auto& b : blocks)
            if (!Tree()->isBlock(b)) return false;
        return true;
    }
};

// The candidate to read, file or backup, or none; reports a fall-back and a loss.
Candidate* Choose(Candidate& file, Candidate& backup, const std::vector<std::string>& blocks) {
    auto fromBackup = [&] {
        Warning("'" + file.path + "' is " + (file.exists ? "damaged" : "missing") + "; its backup '" +
                backup.path + "' is read instead!");
        return &backup;
    };
    // A file cut between its blocks looks whole: a backup that holds them all is the better read.
    if (file.whole && file.HoldsBlocks(blocks)) return &file;
    if (backup.whole && backup.HoldsBlocks(blocks)) return fromBackup();
    if (file.whole) return &file;
    if (backup.whole) return fromBackup();
    if (file.exists || backup.exists)
        Error("'" + file.path + "' is damaged and has no whole backup; it is left as it is!");
    return nullptr;
}

}  // namespace

void KeepBackupOf(const std::string& path) {
    if (auto old = WholeBytes(path)) SaveBytes(*old, BackupPath(path));
}

bool SaveKeepingBackup(const Ref<TBlockFile>& root) {
    KeepBackupOf(root->name);
    return SaveBlockFile(root, 0) == 0;
}

std::string WholeFileOrBackup(const std::string& path, bool* missing, const std::vector<std::string>& blocks) {
    Candidate file(path), backup(BackupPath(path));
    if (missing) *missing = !file.exists && !backup.exists;
    Candidate* chosen = Choose(file, backup, blocks);
    return chosen ? chosen->path : "";
}

Ref<TBlockFile> LoadWithBackup(const std::string& path, bool* missing, const std::vector<std::string>& blocks) {
    Candidate file(path), backup(BackupPath(path));
    if (missing) *missing = !file.exists && !backup.exists;
    Candidate* chosen = Choose(file, backup, blocks);
    if (!chosen) return nullptr;
    Ref<TBlockFile> tree = chosen->Tree();
    tree->name = path;
    return tree;
}

}  // namespace eg
