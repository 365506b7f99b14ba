#include "platform/scene/Ref.h"

#include <new>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kBlockBytes = 32;        // a token's shared state, rounded up to the heap's alignment
constexpr std::size_t kBlocksPerChunk = 1024;
static_assert(kBlockBytes % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0);

struct FreeBlock {
    FreeBlock* next;
};

struct Blocks {
    FreeBlock* free = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

// Never destroyed: handles held by statics may give their tokens back after every static has gone.
Blocks& Pool() {
    static Blocks& blocks = *new Blocks;
    return blocks;
}

}  // namespace

void* TokenBlocks::Take(const std::size_t bytes) {
    if (bytes > kBlockBytes) return ::operator new(bytes);
    Blocks& pool = Pool();
    if (!pool.free) {
        std::byte* const chunk = pool.chunks.emplace_back(new std::byte[kBlockBytes * kBlocksPerChunk]).get();
        for (std::size_t i = kBlocksPerChunk; i-- > 0;)
            pool.free = new (chunk + i * kBlockBytes) FreeBlock{pool.free};
    }
    FreeBlock* const block = pool.free;
    pool.free = block->next;
    return block;
}

void TokenBlocks::GiveBack(void* const block, const std::size_t bytes) noexcept {
    if (bytes > kBlockBytes) {
        ::operator delete(block);
        return;
    }
    Blocks& pool = Pool();
    pool.free = new (block) FreeBlock{pool.free};
}

}  // namespace platform
