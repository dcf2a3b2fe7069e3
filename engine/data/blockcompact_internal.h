#pragma once
// The reader's compact form of a tree: nodes, names and values packed front to back into large
// blocks of one arena, with no per-node allocation, reference count or object header. Nodes of
// the ordinary kind (TBlockFile) are made from it one block's children at a time, when first
// looked at (TBlockChildren).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eg::blockfile_internal {

// A name as the tree keeps it (already upper- or lower-cased); equal names are kept once.
struct CompactName {
    uint32_t size;
    std::string_view View() const { return {reinterpret_cast<const char*>(this + 1), size}; }
};

struct CompactValue {
    uint32_t size;
    int32_t type;
};

// A block (kind 0) links its children from first; an entry (kind 1) is followed in memory by
// count CompactValue and then by the values' texts, one after the other.
struct CompactNode {
    const CompactNode* next = nullptr;
    const CompactNode* first = nullptr;
    const CompactName* name = nullptr;
    int32_t line = 0;
    uint32_t count = 0;
    int32_t kind = 0;

    const CompactValue* Values() const { return reinterpret_cast<const CompactValue*>(this + 1); }
    const char* Texts() const { return reinterpret_cast<const char*>(Values() + count); }
};

// Memory cut from the front of large blocks, all given back together when the last hold on the
// arena is let go. The reader holds it while reading; each TBlockChildren whose compact children
// are not made yet holds it too.
class CompactArena {
public:
    CompactArena() = default;
    CompactArena(const CompactArena&) = delete;
    CompactArena& operator=(const CompactArena&) = delete;

    void* Take(size_t bytes, size_t align);
    void Hold();
    void Drop();

private:
    ~CompactArena();
    void Grow(size_t atLeast);

    struct Block;
    std::atomic<size_t> holds_{1};
    Block* blocks_ = nullptr;
    char* next_ = nullptr;
    size_t left_ = 0;
    size_t blockSize_ = 4096;
};

}  // namespace eg::blockfile_internal
