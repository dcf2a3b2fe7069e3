/*
 * Walks block-file trees by "::" paths, reads typed values there and writes them back as text.
 * Paths go through Resolve, which peels off one step at a time with CutBFPath and descends one
 * level per step. The value getters use its creating mode and so have a node to read even when the
 * path leads nowhere. Writers take a plain name instead of a path and meet in StoreValue, which
 * works on direct children.
 */
#include "engine/data/blockpath.h"

#include "engine/data/numtext.h"
#include "core/text.h"

namespace eg {

// Splits at the first "::" into head and rest. The first character goes into the head whatever it
// is, so the search starts behind it, and a single colon later on is left out: "a:b::c" gives "ab"
// and "c". A path of fewer than two characters comes back as one part, which is why callers check
// the size before taking parts[1].
std::vector<std::string> CutBFPath(const std::string& path) {
    if (TextLength(path) < 2) return {path};
    size_t first = 1;
    unsigned char b = static_cast<unsigned char>(path[0]);
    // The lead byte tells how many bytes the first UTF-8 character takes, so that it is copied
    // whole; a character cut off by the end of the text is clamped below.
    if (b >= 0xF0) first = 4;
    else if (b >= 0xE0) first = 3;
    else if (b >= 0xC0) first = 2;
    if (first > path.size()) first = path.size();
    std::string head = path.substr(0, first);
    for (size_t i = first; i < path.size(); ++i) {
        if (path[i] != ':') { head += path[i]; continue; }
        // The second colon of a pair ends the head. In "ab::cd" that is i = 3, and the rest starts
        // at 4.
        if (path[i - 1] == ':') return {head, path.substr(i + 1)};
    }
    return {head, ""};
}

std::string CutBFPathFirst(const std::string& path) { return CutBFPath(path)[0]; }

std::string CutBFPathRest(const std::string& path) {
    auto parts = CutBFPath(path);
    return parts.size() > 1 ? parts[1] : std::string();
}

namespace {
// With create set, a null start is replaced by an empty node and steps go through GetBlock, so the
// getters can use the result unchecked. Without it, the walk stops with null at the first missing
// step. An empty rest ends the walk, so "a::" reaches the same node as "a".
Ref<TBlockFile> Resolve(Ref<TBlockFile> node, const std::string& path, bool create) {
    std::string rest = path;
    if (!node) {
        if (!create) return nullptr;
        node = New<TBlockFile>();
    }
    for (;;) {
        auto parts = CutBFPath(rest);
        std::string step = Trim(parts[0]);
        rest = parts.size() > 1 ? Trim(parts[1]) : std::string();
        node = create ? node->GetBlock(step) : node->GetBlockNO_NEW(step);
        if (!node || rest.empty()) return node;
    }
}
}  // namespace

Ref<TBlockFile> GetBlockFile(const Ref<TBlockFile>& node, const std::string& path) { return Resolve(node, path, true); }
Ref<TBlockFile> GetBlockEntry(const Ref<TBlockFile>& node, const std::string& path) { return Resolve(node, path, true); }
Ref<TBlockFile> GetBlockFileNO_NEW(const Ref<TBlockFile>& node, const std::string& path) {
    return Resolve(node, path, false);
}
Ref<TBlockFile> GetBlockEntryNO_NEW(const Ref<TBlockFile>& node, const std::string& path) {
    return Resolve(node, path, false);
}

int isBFEntry(const Ref<TBlockFile>& node, const std::string& path) { return GetBlockEntryNO_NEW(node, path) ? 1 : 0; }

int isBFBlock(const Ref<TBlockFile>& node, const std::string& name) { return node && node->isBlock(name) ? 1 : 0; }

std::string GetBFString(const Ref<TBlockFile>& node, const std::string& path, int index) {
    return GetBlockEntry(node, path)->GetString(index);
}
int GetBFInt(const Ref<TBlockFile>& node, const std::string& path, int index) {
    return GetBlockEntry(node, path)->GetInt(index);
}
float GetBFNumber(const Ref<TBlockFile>& node, const std::string& path, int index) {
    return GetBlockEntry(node, path)->GetFloat(index);
}
float GetBfFloat(const Ref<TBlockFile>& node, const std::string& path, int index) {
    return GetBlockEntry(node, path)->GetFloat(index);
}
int GetBFBool(const Ref<TBlockFile>& node, const std::string& path, int index) {
    return GetBlockEntry(node, path)->GetBool(index);
}
// The variable is overwritten even when the path is missing, so a default put there beforehand
// does not survive. The result is 0 either way and tells nothing about success.
int GetBlockString(const Ref<TBlockFile>& node, const std::string& path, std::string& var, int index) {
    var = GetBFString(node, path, index);
    return 0;
}
int GetBlockInt(const Ref<TBlockFile>& node, const std::string& path, int& var, int index) {
    var = GetBFInt(node, path, index);
    return 0;
}
int GetBlockFloat(const Ref<TBlockFile>& node, const std::string& path, float& var, int index) {
    var = GetBfFloat(node, path, index);
    return 0;
}

namespace {
// Common end of the writers. A null node is ignored. With forceNew the search is skipped and
// another child of the same name is appended. The type is the value type code: 0 string, 1
// integer, 2 float, 3 raw.
int StoreValue(const Ref<TBlockFile>& node, const std::string& name, const std::string& text, int type, int index,
               int forceNew) {
    if (!node) return 0;
    Ref<TBlockFile> child = forceNew ? nullptr : node->isBlock(name);
    if (!child) child = CreateBlockFile(name, node);
    // CreateBlockFile makes a block, so the node is turned into an entry here; an existing block
    // of that name is turned into one too.
    child->MyType = 1;
    child->AddEntry(text, index, type);
    return 0;
}
}  // namespace

int AddStringToBlock(const Ref<TBlockFile>& node, const std::string& name, const std::string& value, int index,
                     int forceNew) {
    return StoreValue(node, name, value, 0, index, forceNew);
}
int AddIntToBlock(const Ref<TBlockFile>& node, const std::string& name, int value, int index, int forceNew) {
    return StoreValue(node, name, IntToText(value), 1, index, forceNew);
}
int AddFloatToBlock(const Ref<TBlockFile>& node, const std::string& name, float value, int index, int forceNew) {
    return StoreValue(node, name, FloatToText(value), 2, index, forceNew);
}
// Any value but 0 is stored as "true", under code 3, the one the tokenizer's EntryTypeOf gives
// these words.
int AddBoolToBlock(const Ref<TBlockFile>& node, const std::string& name, int value, int index, int forceNew) {
    return StoreValue(node, name, value ? "true" : "false", 3, index, forceNew);
}
int SetBlockString(const Ref<TBlockFile>& node, const std::string& name, const std::string& value, int index,
                   int forceNew) {
    return AddStringToBlock(node, name, value, index, forceNew);
}
int SetBlockInt(const Ref<TBlockFile>& node, const std::string& name, int value, int index, int forceNew) {
    return AddIntToBlock(node, name, value, index, forceNew);
}
int SetBlockFloat(const Ref<TBlockFile>& node, const std::string& name, float value, int index, int forceNew) {
    return AddFloatToBlock(node, name, value, index, forceNew);
}

Ref<TBlockFile> CreateBlockFile(const std::string& name, const Ref<TBlockFile>& parent) {
    auto b = New<TBlockFile>();
    b->name = name;
    b->MyType = 0;
    if (parent) parent->AddBlock(b);
    return b;
}

int AddBlockFile(const Ref<TBlockFile>& parent, const Ref<TBlockFile>& node) {
    if (parent) parent->AddBlock(node);
    return 0;
}

// Appends without looking for an existing child of that name, and the entry starts without a
// value.
Ref<TBlockFile> CreateNewStringEntry(const Ref<TBlockFile>& parent, const std::string& name) {
    auto e = New<TBlockFile>();
    e->name = name;
    e->MyType = 1;
    if (parent) parent->AddBlock(e);
    return e;
}

TBlockFileList GetBlockFilesList(const Ref<TBlockFile>& node, const std::string& name) {
    TBlockFileList out;
    if (!node) return out;
    for (auto& c : node->SubFiles)
        if (c && c->MyType == 0 && EqualsNoCase(c->name, name)) out.AddLast(c);
    return out;
}

TBlockFileList GetBlockFilesOnly(const Ref<TBlockFile>& node) {
    TBlockFileList out;
    if (!node) return out;
    for (auto& c : node->SubFiles)
        if (c && c->MyType == 0) out.AddLast(c);
    return out;
}

// An empty name selects the entries of all names, whereas in GetBlockFilesList it is compared like
// any other.
TBlockFileList GetBlockFileEntrysList(const Ref<TBlockFile>& node, const std::string& name) {
    TBlockFileList out;
    if (!node) return out;
    for (auto& c : node->SubFiles)
        if (c && c->MyType != 0 && (name.empty() || EqualsNoCase(c->name, name))) out.AddLast(c);
    return out;
}

}  // namespace eg
