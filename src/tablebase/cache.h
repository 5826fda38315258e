// The blocks that were used most recently, shared by all threads.
//
// A probe that finds its block writes nothing that other threads read, so that threads probing at
// once do not slow each other down: it takes no lock, and finds out from a count of the changes to
// the block's chain whether what it read was being changed meanwhile. A block that was used again
// lately keeps its place in the order of use, so only the others are moved, under the lock that
// guards every change. That lock is never held during a read from disk: a thread that misses reads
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
