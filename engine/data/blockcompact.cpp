#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "engine/data/blockcompact_internal.h"
#include "engine/data/blockfile.h"
#include "platform/memory/memory.h"

namespace eg {

namespace blockfile_internal {

struct CompactArena::Block {
    Block* prev;
    size_t size;
    bool large;
};

void CompactArena::Hold() { holds_.fetch_add(1, std::memory_order_relaxed); }

void CompactArena::Drop() {
    if (holds_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

CompactArena::~CompactArena() {
    while (blocks_) {
        Block* b = blocks_;
        blocks_ = b->prev;
        if (b->large)
            FreeLargeBlock(b);
        else
            std::allocator<char>().deallocate(reinterpret_cast<char*>(b), b->size);
    }
}

void CompactArena::Grow(size_t atLeast) {
    // Small files stay small; big ones take few, large blocks, on huge pages from 2 MB on: a big
    // tree's cost in a fresh process is mostly the first touch of its pages.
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

}  // namespace blockfile_internal

using blockfile_internal::CompactNode;

namespace {
// Trees may be read by more than one thread; the first look at a block's children makes them
// once. Making nodes is rare next to reading them, so one lock serves every tree.
std::mutex& MakeLock() {
    static std::mutex m;
    return m;
}
}  // namespace

TBlockChildren::~TBlockChildren() {
    if (pending_.load(std::memory_order_relaxed)) arena_->Drop();
}

void TBlockChildren::SetPending(const CompactNode* first, blockfile_internal::CompactArena* arena) {
    // Only on a node the reader has just made (so without the lock, which making nodes holds).
    items_.Clear();
    if (pending_.load(std::memory_order_relaxed)) arena_->Drop();
    pending_.store(nullptr, std::memory_order_relaxed);
    if (!first) return;
    arena->Hold();
    arena_ = arena;
    pending_.store(first, std::memory_order_release);
}

void TBlockChildren::Clear() {
    if (pending_.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(MakeLock());
        if (pending_.load(std::memory_order_relaxed)) {
            pending_.store(nullptr, std::memory_order_release);
            arena_->Drop();
            arena_ = nullptr;
        }
    }
    items_.Clear();
}

bool TBlockChildren::IsEmpty() const { return !pending_.load(std::memory_order_acquire) && items_.IsEmpty(); }

void TBlockChildren::MakeNodes() const {
    std::lock_guard<std::mutex> lock(MakeLock());
    const CompactNode* first = pending_.load(std::memory_order_relaxed);
    if (!first) return;
    for (const CompactNode* c = first; c; c = c->next) {
        auto n = New<TBlockFile>();
        n->name.assign(c->name->View());
        n->MyType = c->kind;
        n->line = c->line;
        if (c->count) {
            n->Value.reserve(c->count);
            n->typ.reserve(c->count);
            const char* text = c->Texts();
            for (uint32_t i = 0; i < c->count; ++i) {
                n->Value.emplace_back(text, c->Sizes()[i]);
                n->typ.push_back(c->Types()[i]);
                text += c->Sizes()[i];
            }
        }
        if (const CompactNode* first = c->First()) n->SubFiles.SetPending(first, arena_);
        items_.AddLast(std::move(n));
    }
    pending_.store(nullptr, std::memory_order_release);
    arena_->Drop();
    arena_ = nullptr;
}

}  // namespace eg
