#include "platform/pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

// Every allocation is a whole number of huge pages and starts on one, so that the system can back
// even a small table with huge pages, and its lookups seldom miss the processor's address cache.
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

constexpr std::size_t RoundUp(std::size_t n) {
    return (n + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
}

}  // namespace

void* AllocatePages(std::size_t bytes, [[maybe_unused]] PageUse use) {
    if (bytes > SIZE_MAX - 2 * HUGE_PAGE) return nullptr;
    const std::size_t length = RoundUp(bytes);
    // One huge page more than that, of which the parts outside the boundaries go back at once.
    void* const mapped = mmap(nullptr, length + HUGE_PAGE, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    const std::size_t lead = RoundUp(address) - address;
    char* const pages = static_cast<char*>(mapped) + lead;
    if (lead > 0) munmap(mapped, lead);
    munmap(pages + length, HUGE_PAGE - lead);
#ifdef MADV_HUGEPAGE
    madvise(pages, length, use == PageUse::Dense ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
#endif
    return pages;
}

void FreePages(void* pages, std::size_t bytes) {
    munmap(pages, RoundUp(bytes));
}
