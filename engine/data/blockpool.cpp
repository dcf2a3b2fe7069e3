/*
 * Makes tree nodes through std::allocate_shared with an allocator that cuts from the pool's arena,
 * so node and reference count share one piece.
 */
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "engine/data/blockpool_internal.h"
#include "platform/memory/memory.h"

namespace eg::blockfile_internal {

namespace {
template <class T> struct ArenaAllocator {
    using value_type = T;
    BlockNodePool::Arena* arena;

    explicit ArenaAllocator(BlockNodePool::Arena* a) : arena(a) {}
    // allocate_shared rebinds the allocator to its own internal type; the copy must point to the
    // same arena.
    template <class U> ArenaAllocator(const ArenaAllocator<U>& o) : arena(o.arena) {}

    T* allocate(size_t n) {
        arena->Hold();
        return static_cast<T*>(arena->Take(n * sizeof(T), alignof(T)));
    }
    // Frees no single node, only gives up the hold taken in allocate.
    void deallocate(T*, size_t) { arena->Drop(); }

    template <class U> bool operator==(const ArenaAllocator<U>& o) const { return arena == o.arena; }
};
}  // namespace

BlockNodePool::BlockNodePool() : arena_(new Arena) {}

BlockNodePool::~BlockNodePool() { arena_->Drop(); }

Ref<TBlockFile> BlockNodePool::Make() { return std::allocate_shared<TBlockFile>(ArenaAllocator<TBlockFile>(arena_)); }

}  // namespace eg::blockfile_internal
