// The blocks that were used most recently, shared by all threads.
//
// One lock guards the cache, and is never held during a read from disk. A thread that misses reads
// the block into its own memory and copies it in afterwards. So no entry is ever reserved, and a
// cache of one block serves any number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "tablebase/descriptors.h"

// What one block costs, its bookkeeping included.
constexpr std::size_t TB_CACHE_ENTRY_BYTES = 8260;

// Replaces the cache by an empty one of this size, and closes the files. False when there is not
// enough memory, which leaves no cache. Not to be called during a search.
bool TbSetCache(std::uint64_t bytes);

// Without a cache nothing can be probed.
bool TbHasCache();

// The signed number in one entry of a registered side, or nothing when it cannot be read.
std::optional<int> TbCacheReadEntry(const TbDescriptor& table, int stored_side,
                                    std::uint64_t index);
