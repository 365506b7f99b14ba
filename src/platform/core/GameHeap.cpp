/*
 * Replaces the program's operator new and delete, and Bullet's allocator, with malloc-based
 * versions that keep a running total and a peak in two atomics. Blocks go out through Counting and
 * come back through Release, and both ask malloc_usable_size, so no size has to be stored and the
 * amount subtracted matches the amount added. SQLite keeps its own tally, which is added only when
 * the figures are read. Without glibc, or under the address sanitizer, the figures are 0.
 */
#include "platform/core/GameHeap.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The tests are nested because a compiler without __has_feature could not parse the call, even
// behind a defined() on the same line.
#define BOARDCUT_HEAP_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BOARDCUT_HEAP_SANITIZED 1
#endif
#if defined(__GLIBC__) && !defined(BOARDCUT_HEAP_SANITIZED)
// __GLIBC__ comes from the library's headers, not the compiler, so this test has to follow an
// include.
#define BOARDCUT_HEAP_COUNTED 1
#endif

#ifdef BOARDCUT_HEAP_COUNTED
#include <LinearMath/btAlignedAllocator.h>
#include <malloc.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <new>
#endif

namespace platform {

#ifdef BOARDCUT_HEAP_COUNTED

namespace {

// Relaxed: the figures are read now and then, never used to order other memory.
std::atomic<std::size_t> held{0};
// Raised by Counting and never lowered.
std::atomic<std::size_t> peak{0};

// Counts what malloc really set aside, which can be more than was asked for. A failed allocation
// passes through as null and adds nothing.
void* Counting(void* block) noexcept {
    if (!block) return nullptr;
    const std::size_t size = malloc_usable_size(block);
    // fetch_add returns the total before the addition: with 100 held and a block of 24, now is
    // 124.
    const std::size_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t most = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads most, so the loop ends once this total is stored or another thread
    // has stored a higher one: with now 124, a peak of 130 set meanwhile stops it.
    while (now > most && !peak.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
    }
    return block;
}

void Release(void* block) noexcept {
    if (!block) return;
    // The size has to be read before the free; afterwards the block is no longer ours to ask
    // about.
    held.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

void* Allocate(std::size_t size) {
    // malloc(0) may answer null, which would look like a failure, so an empty request takes one
    // byte.
    if (void* block = Counting(std::malloc(size ? size : 1))) return block;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 100 bytes at 64
    // become 128.
    if (void* block = Counting(std::aligned_alloc(align, (size + align - 1) / align * align))) return block;
    throw std::bad_alloc();
}

void* BulletAllocate(std::size_t size) { return Counting(std::malloc(size)); }
void BulletRelease(void* block) { Release(block); }

// Before main, so that Bullet's first block is already counted.
[[maybe_unused]] const bool bulletCounted = [] {
    btAlignedAllocSetCustom(BulletAllocate, BulletRelease);
    return true;
}();

}  // namespace

bool GameHeap::Counted() { return true; }
std::size_t GameHeap::Bytes() {
    return held.load(std::memory_order_relaxed) + static_cast<std::size_t>(sqlite3_memory_used());
}
// The two peaks may fall at different moments, so the sum can exceed what was ever held at once:
// 50 with 1, later 30 with 5, reads as 55 and not 51. The 0 leaves SQLite's mark unreset.
std::size_t GameHeap::PeakBytes() {
    return peak.load(std::memory_order_relaxed) + static_cast<std::size_t>(sqlite3_memory_highwater(0));
}

#else

bool GameHeap::Counted() { return false; }
std::size_t GameHeap::Bytes() { return 0; }
std::size_t GameHeap::PeakBytes() { return 0; }

#endif

}  // namespace platform

#ifdef BOARDCUT_HEAP_COUNTED
// The replaceable allocation functions: every operator new of the program comes here and is counted.
void* operator new(std::size_t size) { return platform::Allocate(size); }
void* operator new[](std::size_t size) { return platform::Allocate(size); }
// The nothrow forms hand on the null of a failed malloc instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return platform::Counting(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return platform::Counting(std::malloc(size ? size : 1)); }
void* operator new(std::size_t size, std::align_val_t alignment) { return platform::AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return platform::AllocateAligned(size, alignment); }
void operator delete(void* block) noexcept { platform::Release(block); }
void operator delete[](void* block) noexcept { platform::Release(block); }
void operator delete(void* block, std::size_t) noexcept { platform::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { platform::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { platform::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { platform::Release(block); }
// Size and alignment can be ignored: free also takes blocks from aligned_alloc.
void operator delete(void* block, std::align_val_t) noexcept { platform::Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { platform::Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { platform::Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { platform::Release(block); }
#endif
