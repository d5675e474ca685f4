#include "hugepageheap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

// The sanitizers bring an allocator of their own, which takes no memory from
// the heap's break.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define ONDALIS_OTHER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ONDALIS_OTHER_ALLOCATOR 1
#endif

namespace ondalis {

bool putHeapOnHugePages() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(ONDALIS_OTHER_ALLOCATOR)
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    // How far the heap grows at once, all of it advised. It is address space
    // only: a page costs memory when it is first written.
    constexpr std::size_t kGrowth = std::size_t(16) << 20;
    // The block that makes the heap grow. Growing writes two headers: the
    // block's own and that of the free space behind it. Both must stay below
    // the first huge page, which is advised only afterwards: a page once mapped
    // small keeps its 2 MiB from ever being a huge page.
    constexpr std::size_t kGrowingBlock = std::size_t(512) << 10;
    constexpr std::uintptr_t kBelow = kGrowingBlock + 16384;

    // The line buffer of the database (128 KiB) and the grid's row array stay
    // on the heap, inside the huge pages.
    if (mallopt(M_MMAP_THRESHOLD, 1 << 20) == 0) return false;
    if (mallopt(M_TOP_PAD, static_cast<int>(kGrowth)) == 0) return false;
    // The free space at the top of the heap given back: the growing block
    // cannot fit in it, and what is left of it, small pages never written,
    // serves few allocations before the huge pages do.
    malloc_trim(0);
    void *const breakNow = sbrk(0);
    if (breakNow == reinterpret_cast<void *>(-1)) return false;
    const auto end = reinterpret_cast<std::uintptr_t>(breakNow);
    const std::uintptr_t firstHuge = (end + kBelow + kHuge - 1) & ~(kHuge - 1);
    // The break moved up to kBelow below a huge page boundary: glibc takes the
    // gap for someone else's memory and starts its new top there. The gap is
    // never written, so it costs no memory.
    if (sbrk(static_cast<std::intptr_t>(firstHuge - kBelow - end)) == reinterpret_cast<void *>(-1))
        return false;
    // Kept for the life of the process and never written: freed, its small
    // pages would serve the next allocations.
    void *const growing = std::malloc(kGrowingBlock);
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHuge - 1);
    return growing && heapEnd > firstHuge &&
           madvise(reinterpret_cast<void *>(firstHuge), heapEnd - firstHuge, MADV_HUGEPAGE) == 0;
#else
    return false;
#endif
}

}  // namespace ondalis
