#include "platform/pages.h"

#include <windows.h>

// Large pages need a privilege that users do not have by default, so the use makes no difference.
void* AllocatePages(std::size_t bytes, PageUse /*use*/) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreePages(void* pages, std::size_t /*bytes*/) {
    VirtualFree(pages, 0, MEM_RELEASE);
}
