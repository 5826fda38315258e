// Memory straight from the operating system.
#pragma once

#include <cstddef>

// Every allocation starts on a multiple of this.
constexpr std::size_t PAGE_ALIGNMENT = 4096;

enum class PageUse {
    Sparse,  // most of it may never be touched, and then costs nothing
    Dense,   // all of it is used at random, so huge pages pay
};

// Zero-filled memory, or null when there is not enough.
void* AllocatePages(std::size_t bytes, PageUse use);
void FreePages(void* pages, std::size_t bytes);
