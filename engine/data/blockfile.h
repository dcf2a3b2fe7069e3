#pragma once
// TBlockFile: a node of a block-file tree. A block (MyType 0) is a named container of child nodes;
// an entry (MyType 1) is a named row of values, each held as text with a type code that only
// decides how the writer prints it (0 string, 1 integer, 2 float, 3 raw).
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "core/list.h"
#include "core/object.h"

namespace eg {

class Stream;
class TBlockFile;
using TBlockFileList = TList<Ref<TBlockFile>>;

namespace blockfile_internal {
struct CompactNode;
class CompactArena;
}  // namespace blockfile_internal

// A node's children: a TBlockFileList, except that the children of a tree read from a file stay in
// the reader's compact form until something first looks at them. A big file's tree then costs a
// few bytes per byte of file; a node is made only for the parts the program visits.
class TBlockChildren {
public:
    using iterator = TBlockFileList::iterator;
    using const_iterator = TBlockFileList::const_iterator;

    TBlockChildren() = default;
    ~TBlockChildren();
    TBlockChildren(const TBlockChildren&) = delete;
    TBlockChildren& operator=(const TBlockChildren&) = delete;

    iterator AddLast(Ref<TBlockFile> v) { return Made().AddLast(std::move(v)); }
    iterator AddFirst(Ref<TBlockFile> v) { return Made().AddFirst(std::move(v)); }
    void Clear();
    int Count() const { return Made().Count(); }
    bool IsEmpty() const;
    Ref<TBlockFile>& First() { return Made().First(); }
    Ref<TBlockFile>& Last() { return Made().Last(); }
    Ref<TBlockFile> ValueAtIndex(int i) const { return Made().ValueAtIndex(i); }

    iterator begin() { return Made().begin(); }
    iterator end() { return Made().end(); }
    const_iterator begin() const { return Made().begin(); }
    const_iterator end() const { return Made().end(); }
    operator const TBlockFileList&() const { return Made(); }

    // For the reader and the writer: the compact children not made into nodes yet (null when
    // there are none), and the nodes made so far.
    const blockfile_internal::CompactNode* Pending() const { return pending_.load(std::memory_order_acquire); }
    TBlockFileList& Loaded() { return items_; }
    // Takes a hold on the arena for the compact children from first on.
    void SetPending(const blockfile_internal::CompactNode* first, blockfile_internal::CompactArena* arena);

private:
    TBlockFileList& Made() const {
        if (pending_.load(std::memory_order_acquire)) MakeNodes();
        return items_;
    }
    void MakeNodes() const;

    mutable TBlockFileList items_;
    mutable std::atomic<const blockfile_internal::CompactNode*> pending_{nullptr};
    mutable blockfile_internal::CompactArena* arena_ = nullptr;
};

class TBlockFile : public Object {
public:
    TBlockFile();
    ~TBlockFile() override;
    TBlockFile(const TBlockFile&) = delete;
    TBlockFile& operator=(const TBlockFile&) = delete;

    TBlockChildren SubFiles;
    int MyType = 0;
    std::string name;
    std::vector<std::string> Value;
    std::vector<int> typ;
    int line = 0;  // where a block read from text opened; 0 otherwise

    const ClassInfo* GetClass() const override;

    // Writes the node and its subtree as a byte stream (name bytes, kind, children or values, "#}#").
    virtual int SaveData(Stream& out);
    // 1 when the node holds no values (whatever its kind).
    virtual int isABlock();
    virtual int isIndex(int i);
    // The first child (block or entry) whose name equals the given one without regard to case.
    virtual Ref<TBlockFile> isBlock(const std::string& name);
    // As isBlock, but a new detached empty node when there is no such child; never null.
    virtual Ref<TBlockFile> GetBlock(const std::string& name);
    virtual Ref<TBlockFile> GetBlockNO_NEW(const std::string& name);
    virtual std::string GetString(int i);
    virtual float GetFloat(int i);
    virtual int GetInt(int i);
    virtual int GetBool(int i);
    virtual int AddBlock(const Ref<TBlockFile>& node);
    // Stores the text and type code at index i, growing the values to i + 1 when needed.
    virtual int AddEntry(const std::string& value, int i, int type);
    virtual int Resize(int n);
    virtual int GetSize();
    // The node's text form, each line behind the indent.
    virtual std::string ToString2(const std::string& indent);

    // Appends the text form to out (what ToString2 returns), without recursion.
    void AppendText(std::string& out, const std::string& indent) const;
};

// The scrambler's default key of 7 words (dataState.EncriptionKeyWord holds the one in use, which
// the engine's configuration may replace); the same key must serve writing and reading.
extern const std::vector<int> DefaultEncriptionKeyWord;
// Sets the key; a key that is not 7 words long is refused (answers -1) and the key stays.
int SetEncriptionKeyWord(const std::vector<int>& key);

// Scrambles each character by the key word of its position (modulo 7). Characters up to 255 stay
// within 0..255 (modulo 256), so scrambled byte files keep one byte per character and unscramble
// exactly; characters above 255 are left as they are.
std::string EncriptText(const std::string& text);
std::string DecriptText(const std::string& text);

// Lines of the text form are indented by one tab per open block, up to this many: the reader
// ignores indentation, and growing it without end would write very deep trees back in a size
// that grows with the square of their depth. The game's own files stay far shallower.
constexpr size_t kMaxIndentTabs = 16;

// Writes the root's children to the file named by the root's name, plain or ("%%" + scrambled).
// One byte per character when every character is at most 255, else FF FE and UTF-16LE. So that
// they read back as written, a plain text that starts with "%%" is written scrambled, and one
// whose first bytes would read as a byte-order mark is written in the UTF-16 form.
// 0 when written, -1 when the file could not be written.
int SaveBlockFile(const Ref<TBlockFile>& root, int scrambled = 0);
// The text SaveBlockFile writes for the tree (before scrambling).
std::string BlockFileText(const Ref<TBlockFile>& root);

void RegisterBlockFileClass();

}  // namespace eg
