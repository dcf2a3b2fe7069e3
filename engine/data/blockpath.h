#pragma once
// The everyday interface to block-file trees: typed values read by a path of names joined with
// "::" (each step matched without regard to case, blanks around steps ignored), and writers that
// find or create a direct child entry. Missing values read as "", 0 or 0.0.
#include <string>
#include <vector>

#include "engine/data/blockfile.h"

namespace eg {

std::vector<std::string> CutBFPath(const std::string& path);
std::string CutBFPathFirst(const std::string& path);
std::string CutBFPathRest(const std::string& path);

// Never null: a missing step gives a detached empty node.
Ref<TBlockFile> GetBlockFile(const Ref<TBlockFile>& node, const std::string& path);
Ref<TBlockFile> GetBlockEntry(const Ref<TBlockFile>& node, const std::string& path);
// Null as soon as a step is missing.
Ref<TBlockFile> GetBlockFileNO_NEW(const Ref<TBlockFile>& node, const std::string& path);
Ref<TBlockFile> GetBlockEntryNO_NEW(const Ref<TBlockFile>& node, const std::string& path);
int isBFEntry(const Ref<TBlockFile>& node, const std::string& path);
// A direct child of exactly that name (not split, not trimmed).
int isBFBlock(const Ref<TBlockFile>& node, const std::string& name);

std::string GetBFString(const Ref<TBlockFile>& node, const std::string& path, int index = 0);
int GetBFInt(const Ref<TBlockFile>& node, const std::string& path, int index = 0);
float GetBFNumber(const Ref<TBlockFile>& node, const std::string& path, int index = 0);
float GetBfFloat(const Ref<TBlockFile>& node, const std::string& path, int index = 0);
int GetBFBool(const Ref<TBlockFile>& node, const std::string& path, int index = 0);
int GetBlockString(const Ref<TBlockFile>& node, const std::string& path, std::string& var, int index = 0);
int GetBlockInt(const Ref<TBlockFile>& node, const std::string& path, int& var, int index = 0);
int GetBlockFloat(const Ref<TBlockFile>& node, const std::string& path, float& var, int index = 0);

// Writers: the first direct child of that name (or a new one when there is none or forceNew is
// set) becomes an entry holding the value at the index.
int AddStringToBlock(const Ref<TBlockFile>& node, const std::string& name, const std::string& value, int index = 0,
                     int forceNew = 0);
int AddIntToBlock(const Ref<TBlockFile>& node, const std::string& name, int value, int index = 0, int forceNew = 0);
int AddFloatToBlock(const Ref<TBlockFile>& node, const std::string& name, float value, int index = 0,
                    int forceNew = 0);
int AddBoolToBlock(const Ref<TBlockFile>& node, const std::string& name, int value, int index = 0, int forceNew = 0);
int SetBlockString(const Ref<TBlockFile>& node, const std::string& name, const std::string& value, int index = 0,
                   int forceNew = 0);
int SetBlockInt(const Ref<TBlockFile>& node, const std::string& name, int value, int index = 0, int forceNew = 0);
int SetBlockFloat(const Ref<TBlockFile>& node, const std::string& name, float value, int index = 0,
                  int forceNew = 0);

// A new block with that name, appended to the parent when one is given (the root of a tree to
// save is named by the file's path).
Ref<TBlockFile> CreateBlockFile(const std::string& name, const Ref<TBlockFile>& parent = nullptr);
int AddBlockFile(const Ref<TBlockFile>& parent, const Ref<TBlockFile>& node);
Ref<TBlockFile> CreateNewStringEntry(const Ref<TBlockFile>& parent, const std::string& name);
// The tree's own nodes, in order.
TBlockFileList GetBlockFilesList(const Ref<TBlockFile>& node, const std::string& name);
TBlockFileList GetBlockFilesOnly(const Ref<TBlockFile>& node);
TBlockFileList GetBlockFileEntrysList(const Ref<TBlockFile>& node, const std::string& name);

}  // namespace eg
