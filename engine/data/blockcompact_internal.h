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

// A block (kind 0) is followed in memory by the link to its first child; an entry (kind 1) by the
// byte sizes of its count values, their type codes (a byte each) and then their texts, one after
// the other. Most nodes are entries, which so take no room for children they never have.
struct CompactNode {
    const CompactNode* next = nullptr;
    const CompactName* name = nullptr;
    int32_t line = 0;
    uint32_t count : 31 = 0;
    uint32_t kind : 1 = 0;

    static size_t BlockBytes() { return sizeof(CompactNode) + sizeof(const CompactNode*); }
    static size_t Bytes(size_t count, size_t texts) { return sizeof(CompactNode) + count * 5 + texts; }
    const CompactNode* First() const { return kind == 0 ? *FirstLink() : nullptr; }
    const CompactNode* const* FirstLink() const { return reinterpret_cast<const CompactNode* const*>(this + 1); }
    const CompactNode** FirstLink() { return reinterpret_cast<const CompactNode**>(this + 1); }
    uint32_t* Sizes() { return reinterpret_cast<uint32_t*>(this + 1); }
    const uint32_t* Sizes() const { return reinterpret_cast<const uint32_t*>(this + 1); }
    const uint8_t* Types() const { return reinterpret_cast<const uint8_t*>(Sizes() + count); }
    uint8_t* Types() { return reinterpret_cast<uint8_t*>(Sizes() + count); }
    const char* Texts() const { return reinterpret_cast<const char*>(Types() + count); }
    char* Texts() { return reinterpret_cast<char*>(Types() + count); }
};
static_assert(sizeof(CompactNode) == 24);

// Memory cut from the front of large blocks, all given back together when the last hold on the
// arena is let go. The reader holds it while reading; each TBlockChildren whose compact children
// are not made yet holds it too.
class CompactArena {
public:
    CompactArena() = default;
    // The first block at least this large: a tree known to be big starts on huge pages.
    explicit CompactArena(size_t firstBlock) : blockSize_(firstBlock) {}
    CompactArena(const CompactArena&) = delete;
    CompactArena& operator=(const CompactArena&) = delete;

    void* Take(size_t bytes, size_t align) {
        size_t pad = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
        if (next_ == nullptr || pad + bytes > left_) {
            Grow(bytes + align);
            pad = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
        }
        void* p = next_ + pad;
        next_ += pad + bytes;
        left_ -= pad + bytes;
        return p;
    }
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
