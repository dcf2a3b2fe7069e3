#pragma once
// The nodes of a tree being read, allocated together: each node (with its reference count) is cut
// from large blocks of memory instead of being allocated on its own.
#include "engine/data/blockcompact_internal.h"
#include "engine/data/blockfile.h"

namespace eg::blockfile_internal {

// Nodes are still ordinary shared references. The memory is given back when the last node cut
// from it is gone, so a node kept after its tree has been dropped keeps its tree's blocks alive.
class BlockNodePool {
public:
    BlockNodePool();
    ~BlockNodePool();
    BlockNodePool(const BlockNodePool&) = delete;
    BlockNodePool& operator=(const BlockNodePool&) = delete;

    // A new empty node (a block named "").
    Ref<TBlockFile> Make();

    // Every node cut from the arena holds it, as does the pool.
    using Arena = CompactArena;

private:
    Arena* arena_;
};

}  // namespace eg::blockfile_internal
