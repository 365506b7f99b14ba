#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/GameHeap.h"

namespace platform {
namespace {

constexpr std::size_t kBlock = 8'000'000;

// What the game allocates is counted while it is held and given back when freed; the peak stays. A block
// a library takes with malloc for itself (as the GL driver does) is not the game's.
TEST(GameHeap, CountsTheGamesBlocksNotALibrarysMalloc) {
    if (!GameHeap::Counted()) GTEST_SKIP() << "the heap is not counted in this build (a sanitizer owns operator new)";
    const std::size_t before = GameHeap::Bytes();
    auto held = std::make_unique<std::vector<char>>(kBlock);
    EXPECT_GE(GameHeap::Bytes(), before + kBlock);
    EXPECT_GE(GameHeap::PeakBytes(), before + kBlock);
    held.reset();
    EXPECT_LT(GameHeap::Bytes(), before + kBlock);
    EXPECT_GE(GameHeap::PeakBytes(), before + kBlock);

    const std::size_t beforeMalloc = GameHeap::Bytes();
    void* library = std::malloc(kBlock);
    ASSERT_NE(library, nullptr);
    EXPECT_LT(GameHeap::Bytes(), beforeMalloc + kBlock);
    std::free(library);
}

}  // namespace
}  // namespace platform
