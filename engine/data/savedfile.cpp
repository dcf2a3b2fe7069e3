/*
 * Saves files with a check file and a backup beside them, and picks the copy to read when one is
 * damaged. SavedFileState classifies a path, and both reading and saving decide by its answer.
 * ReadSavedFile and SaveSavedFile know nothing of the format: the caller's function does the
 * parsing or writing. The block file functions wrap them and add a test for missing top-level
 * blocks.
 */
#include "engine/data/savedfile.h"

#include <cstdio>

#include "engine/base/errors.h"
#include "engine/data/blockparser.h"
#include "core/checksum.h"
#include "platform/files/files.h"
#include "core/text.h"

namespace eg {

std::string BackupPath(const std::string& path) { return path + ".bak"; }
std::string CheckPath(const std::string& path) { return path + ".check"; }
std::string DamagedPath(const std::string& path) { return path + ".damaged"; }

// The CRC is padded to eight hex digits, so the buffer of nine holds it with its terminator.
// SavedFileState compares this text exactly, so a change of format makes existing check files
// mismatch.
std::string CheckText(const std::string& bytes, const std::string& path) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(bytes));
    const std::string name = StripDir(path);
    return std::to_string(bytes.size()) + " " + crc + (name.empty() ? "" : " " + name) + "\n";
}

bool IsWholeBlockText(const std::string& text) {
    // As the reader sees it: inside quotes every character but the quote is text (a backslash too).
    int depth = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '{') ++depth;
        else if (c == '}' && --depth < 0) return false;
    }
    return !quoted && depth == 0 && !text.empty() && text.back() == '\n';
}

SavedState SavedFileState(const std::string& path) {
    if (FileType(path) != FILETYPE_FILE) return SavedState::Missing;
    auto bytes = LoadBytes(path);
    if (!bytes) return SavedState::Damaged;
    if (FileType(CheckPath(path)) == FILETYPE_FILE) {
        auto check = LoadBytes(CheckPath(path));
        // The form without a name is accepted too, so older check files still match.
        const bool matches = check && (*check == CheckText(*bytes, path) || *check == CheckText(*bytes));
        return matches ? SavedState::Whole : SavedState::Damaged;
    }
    // Without a check file only the structure can be tested, on the decoded text, so changed
    // characters that leave quotes and braces balanced go unnoticed.
    return IsWholeBlockText(DecodeTextBytes(*bytes)) ? SavedState::Unchecked : SavedState::Damaged;
}

namespace {

bool Readable(SavedState s) { return s == SavedState::Whole || s == SavedState::Unchecked; }

std::string SaveFailure(const std::string& path) {
    std::string why = FileFailure(path);
    return why.empty() ? "cannot save '" + path + "'" : why;
}

}  // namespace

void KeepDamaged(const std::string& path) { RenameFile(path, DamagedPath(path)); }

SavedRead ReadSavedFile(const std::string& path, const std::function<bool(const std::string&)>& read) {
    const std::string backup = BackupPath(path);
    const SavedState file = SavedFileState(path);
    // The state is tested first, so the callback never sees a damaged file; a file it refuses
    // falls through to the backup like a damaged one.
    if (Readable(file) && read(path)) {
        if (file == SavedState::Unchecked)
            Warning("'" + path + "' has no check file; it cannot be checked and is read as it is.");
        return SavedRead::File;
    }
    const SavedState kept = SavedFileState(backup);
    if (Readable(kept) && read(backup)) {
        Warning("'" + path + "' is " + (file == SavedState::Missing ? "missing" : "damaged") + "; its backup '" +
                backup + "' is read instead!");
        // Moved aside only after the backup was read, so a path with no usable copy keeps its
        // file.
        if (file != SavedState::Missing) KeepDamaged(path);
        return SavedRead::Backup;
    }
    // Missing needs both files absent; a missing file with a damaged backup is Unreadable.
    if (file == SavedState::Missing && kept == SavedState::Missing) return SavedRead::Missing;
    Error("'" + path + "' is damaged and has no whole backup; it is left as it is!");
    return SavedRead::Unreadable;
}

bool SaveSavedFile(const std::string& path, const std::function<bool()>& write, std::string* failure) {
    const SavedState old = SavedFileState(path);
    // This must run before write() replaces the file. A missing file changes nothing here, so an
    // existing backup stays.
    if (Readable(old)) {
        // The backup's check is made for the backup's own path, since a check naming the main file
        // would not match there.
        if (auto bytes = LoadBytes(path); bytes && SaveBytes(*bytes, BackupPath(path)))
            SaveBytes(CheckText(*bytes, BackupPath(path)), CheckPath(BackupPath(path)));
    } else if (old == SavedState::Damaged) {
        KeepDamaged(path);
    }
    auto fail = [&](const std::string& file) {
        if (failure) *failure = SaveFailure(file);
        return false;
    };
    if (!write()) return fail(path);
    // The check is computed from the bytes read back, so it describes what is on disk and needs no
    // knowledge of the writer.
    auto bytes = LoadBytes(path);
    if (!bytes) return fail(path);
    if (!SaveBytes(CheckText(*bytes, path), CheckPath(path))) return fail(CheckPath(path));
    return true;
}

Ref<TBlockFile> LoadSavedBlockFile(const std::string& path, SavedRead* result, const std::vector<std::string>& blocks,
                                   const std::function<bool(const Ref<TBlockFile>&)>& accept) {
    auto taken = [&](const std::string& at) -> Ref<TBlockFile> {
        auto tree = LoadBlockFile(at);
        return !accept || accept(tree) ? tree : nullptr;
    };
    auto holdsAll = [&](const Ref<TBlockFile>& tree) {
        for (auto& b : blocks)
            if (!tree->isBlock(b)) return false;
        return true;
    };
    // A check proves a file whole; without one, a file cut at a line end between its blocks looks
    // whole too.
    bool backupIsBetter = false;
    // Only an unchecked file is compared with its backup, and the backup wins only if it is
    // readable, accepted and holds every named block.
    if (!blocks.empty() && SavedFileState(path) == SavedState::Unchecked) {
        const std::string backup = BackupPath(path);
        if (auto file = taken(path); file && !holdsAll(file) && Readable(SavedFileState(backup)))
            if (auto kept = taken(backup)) backupIsBetter = holdsAll(kept);
    }
    Ref<TBlockFile> tree;
    SavedRead how = ReadSavedFile(path, [&](const std::string& at) {
        // Refusing the main file here sends ReadSavedFile on to the backup, and the main file is
        // then set aside as damaged.
        if (backupIsBetter && at == path) return false;
        tree = taken(at);
        return tree != nullptr;
    });
    if (result) *result = how;
    if (how != SavedRead::File && how != SavedRead::Backup) return nullptr;
    // SaveSavedBlockFile writes to the root's name, so a tree read from the backup must carry the
    // main path.
    tree->name = path;
    return tree;
}

bool SaveSavedBlockFile(const Ref<TBlockFile>& root, std::string* failure) {
    return SaveSavedFile(root->name, [&] { return SaveBlockFile(root, 0) == 0; }, failure);
}

void DeleteSavedFile(const std::string& path) {
    // A copy kept as ".damaged" is not in this list and stays on disk.
    for (const std::string& file : {path, CheckPath(path), BackupPath(path), CheckPath(BackupPath(path))})
        if (FileType(file) == FILETYPE_FILE) DeleteFile(file);
}

}  // namespace eg
