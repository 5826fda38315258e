#include "platform/pages.h"

#include <sys/mman.h>

void* AllocatePages(std::size_t bytes, [[maybe_unused]] PageUse use) {
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(pages, bytes, use == PageUse::Dense ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
#endif
    return pages;
}

void FreePages(void* pages, std::size_t bytes) {
    munmap(pages, bytes);
}
