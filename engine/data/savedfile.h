#pragma once
// The files saved for the player (block files) and how they survive damage. Beside each file stand
// "<file>.check" (its length, CRC-32 and file name, written right after it) and "<file>.bak" (the
// version before, with its own check file). A file whose check does not match, or names another
// file (a pair copied over another), is damaged and read from its backup; a file without a check
// file (older, or written by hand) is read when it reads as a whole block file, with a warning.
// Only a file that would be read itself becomes the backup, so a damaged file never replaces a
// good one.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/blockfile.h"

namespace eg {

std::string BackupPath(const std::string& path);   // "<file>.bak"
std::string CheckPath(const std::string& path);    // "<file>.check"
std::string DamagedPath(const std::string& path);  // "<file>.damaged", where a damaged file is kept

// The text of the check file for these bytes saved at that path: their length, CRC-32 and the
// path's file name. Without a path, the length and CRC-32 alone, as checks were written before they
// named their file; such a check still proves the bytes whole.
std::string CheckText(const std::string& bytes, const std::string& path = {});

// True when the text reads as a whole block file: every quote closed, every block closed, and it
// ends with the line end the writer puts last. A file cut short fails this.
bool IsWholeBlockText(const std::string& text);

enum class SavedState {
    Missing,
    Whole,      // its check file matches it and its name
    Unchecked,  // no check file, and it reads as a whole block file
    Damaged,    // its check file does not match or names another file, or, unchecked, it is cut
};
SavedState SavedFileState(const std::string& path);

enum class SavedRead { Missing, File, Backup, Unreadable };
// Reads the file through `read`, which answers whether it could take the file at that path: the
// file itself when it is whole or unchecked (with a warning that it cannot be checked), else the
// backup, with a warning; a damaged or refused file is then kept as "<file>.damaged". When neither
// can be read, an error says so and both are left as they are.
SavedRead ReadSavedFile(const std::string& path, const std::function<bool(const std::string&)>& read);

// Saves the file through `write` (which answers whether it wrote the file at the path): first the
// file it replaces becomes the backup when it would be read itself (a damaged one is kept as
// "<file>.damaged" instead), then the file, then its check file. False when the file or its check
// could not be written, with the reason in `failure`.
bool SaveSavedFile(const std::string& path, const std::function<bool()>& write, std::string* failure = nullptr);

// Puts a file that must be neither read nor made the backup again aside as "<file>.damaged".
void KeepDamaged(const std::string& path);

// A block file through ReadSavedFile: the tree, named by the path; none when neither file reads.
// `accept` may refuse a tree as damaged (one that belongs to another file, say). An unchecked file
// that lacks one of the named top-level blocks may have been cut between them: a backup that holds
// them all is read instead; without one the file is read as it is, a missing block empty.
Ref<TBlockFile> LoadSavedBlockFile(const std::string& path, SavedRead* result = nullptr,
                                   const std::vector<std::string>& blocks = {},
                                   const std::function<bool(const Ref<TBlockFile>&)>& accept = {});
// A block file through SaveSavedFile, unscrambled, at the path in the root's name.
bool SaveSavedBlockFile(const Ref<TBlockFile>& root, std::string* failure = nullptr);

// Deletes the file with its check file, backup and backup's check file.
void DeleteSavedFile(const std::string& path);

}  // namespace eg
