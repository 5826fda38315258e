// Large zero-filled arrays that start on a page boundary, and so on a cache line.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/pages.h"

struct PageReleaser {
    std::size_t bytes = 0;
    void operator()(void* pages) const { FreePages(pages, bytes); }
};

template <typename T>
using AlignedArray = std::unique_ptr<T[], PageReleaser>;

// Null when there is not enough memory. No constructor runs: all zeros must be a valid T.
template <typename T>
AlignedArray<T> AlignedMalloc(std::uint64_t count, PageUse use = PageUse::Dense) {
    static_assert(alignof(T) <= PAGE_ALIGNMENT && std::is_trivially_destructible_v<T>);
    if (count > SIZE_MAX / sizeof(T)) return nullptr;
    const auto bytes = static_cast<std::size_t>(count * sizeof(T));
    return {static_cast<T*>(AllocatePages(bytes, use)), PageReleaser{bytes}};
}
