// Large blocks of morvane-cli on transparent huge pages.
//
// The tool holds the first 8n + 376 bytes of an image, where the records of
// an n-byte message lie (tens of MiB for a long message), and a few
// message-sized buffers. Fresh memory costs one page fault per 4 KiB page
// on first touch: 16,384 faults for 64 MiB. Where a fault is expensive (on
// virtual machines it can take tens of microseconds) those faults alone
// cost several times a plain copy of the file. Blocks of 2 MiB and more are
// therefore aligned to 2 MiB and advised as huge pages, so that the same
// 64 MiB take 32 faults. The advice is honoured when the system's
// transparent huge pages are set to "madvise" or "always" and is harmless
// otherwise.
//
// Replacing the global operator new is the standard way to do this for
// every container of the program at once (the core's scratch buffers
// included) without changing any of their types. Smaller blocks come from
// malloc as before; every block is released with free. Sanitizer builds
// keep their own allocator, which checks every block.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define MORVANE_KEEP_DEFAULT_NEW 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_KEEP_DEFAULT_NEW 1
#endif

#if !defined(MORVANE_KEEP_DEFAULT_NEW)

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

void* AllocateBlock(std::size_t size) {
    if (size < kHugePage) {
        return std::malloc(size == 0 ? 1 : size);
    }
    if (size > SIZE_MAX - (kHugePage - 1)) {
        return nullptr;
    }
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (block != nullptr) {
        madvise(block, rounded, MADV_HUGEPAGE);  // advice only: a refusal changes nothing
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size) {
    for (;;) {
        if (void* block = AllocateBlock(size)) {
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }

#endif
