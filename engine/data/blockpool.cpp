#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "engine/data/blockpool_internal.h"
#include "platform/memory.h"

namespace eg::blockfile_internal {

// Blocks of memory cut from the front, never reused; counts what was cut from it and is still
// alive, plus one for the pool that cuts from it.
class BlockNodePool::Arena {
public:
    void* Take(size_t bytes, size_t align) {
        size_t pad = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
        if (next_ == nullptr || pad + bytes > left_) {
            Grow(bytes + align);
            pad = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
        }
        void* p = next_ + pad;
        next_ += pad + bytes;
        left_ -= pad + bytes;
        holds_.fetch_add(1, std::memory_order_relaxed);
        return p;
    }

    void Drop() {
        if (holds_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

    ~Arena() {
        while (blocks_) {
            Block* b = blocks_;
            blocks_ = b->prev;
            if (b->large)
                FreeLargeBlock(b);
            else
                std::allocator<char>().deallocate(reinterpret_cast<char*>(b), b->size);
        }
    }

private:
    struct Block {
        Block* prev;
        size_t size;
        bool large;
    };

    void Grow(size_t atLeast) {
        // Small files stay small; big ones take few, large blocks, on huge pages from 2 MB on: a
        // big tree's cost in a fresh process is mostly the first touch of its pages.
        size_t size = std::max(atLeast + sizeof(Block), blockSize_);
        blockSize_ = std::min<size_t>(blockSize_ * 2, size_t(16) << 20);
        const bool large = size >= kLargeBlockAlign;
        void* mem = large ? AllocateLargeBlock(size) : std::allocator<char>().allocate(size);
        if (!mem) throw std::bad_alloc();
        auto* b = static_cast<Block*>(mem);
        b->prev = blocks_;
        b->size = size;
        b->large = large;
        blocks_ = b;
        next_ = reinterpret_cast<char*>(b + 1);
        left_ = size - sizeof(Block);
    }

    std::atomic<size_t> holds_{1};
    Block* blocks_ = nullptr;
    char* next_ = nullptr;
    size_t left_ = 0;
    size_t blockSize_ = 4096;
};

namespace {
template <class T> struct ArenaAllocator {
    using value_type = T;
    BlockNodePool::Arena* arena;

    explicit ArenaAllocator(BlockNodePool::Arena* a) : arena(a) {}
    template <class U> ArenaAllocator(const ArenaAllocator<U>& o) : arena(o.arena) {}

    T* allocate(size_t n) { return static_cast<T*>(arena->Take(n * sizeof(T), alignof(T))); }
    void deallocate(T*, size_t) { arena->Drop(); }

    template <class U> bool operator==(const ArenaAllocator<U>& o) const { return arena == o.arena; }
};
}  // namespace

BlockNodePool::BlockNodePool() : arena_(new Arena) {}

BlockNodePool::~BlockNodePool() { arena_->Drop(); }

Ref<TBlockFile> BlockNodePool::Make() { return std::allocate_shared<TBlockFile>(ArenaAllocator<TBlockFile>(arena_)); }

}  // namespace eg::blockfile_internal
