#pragma once
// Saving the player's files so that no failure loses a player: every save goes through the atomic
// save (temporary file, flush, rename), and the version before, when it was whole, is kept beside
// it as "<file>.bak". Reading falls back to the backup when the file is missing its end or cut.
#include <string>
#include <vector>

#include "engine/data/blockfile.h"

namespace eg {

// The backup's path for a file.
std::string BackupPath(const std::string& path);
// True when the text reads as a whole block file: every quote closed, every block closed, and it
// ends with the line end the writer puts last. A file cut short fails this.
bool IsWholeBlockText(const std::string& text);
// Copies the file, when it is whole, to its backup; for writers that save the file themselves.
void KeepBackupOf(const std::string& path);
// The path to read for the file: itself when whole, else its backup when that is whole (with a
// warning naming the file), else "" (with an error when either exists). `missing` is set when
// neither file exists. A file must also hold each of the named top-level blocks to count as whole.
std::string WholeFileOrBackup(const std::string& path, bool* missing = nullptr,
                              const std::vector<std::string>& blocks = {});
// Saves the tree to the path in its name, first keeping the file it replaces as the backup when
// that file is whole; false when the save failed (the old file is then as it was).
bool SaveKeepingBackup(const Ref<TBlockFile>& root);
// The tree of WholeFileOrBackup's choice, named by the path; none when neither is whole.
Ref<TBlockFile> LoadWithBackup(const std::string& path, bool* missing = nullptr,
                               const std::vector<std::string>& blocks = {});

}  // namespace eg
