#pragma once

#include <cstddef>

namespace platform {

// The game's own heap: the bytes held through operator new (the game's code and the C++ library it
// calls), Bullet's allocator (the physics world) and SQLite's (the saves). Not counted: what the GL driver
// (Mesa, and its LLVM, which allocates almost all of its lasting memory with malloc), the X libraries,
// SDL and the C library take for themselves with malloc; that is the rest of what malloc reports.
// Counted where the C library tells a block's size (glibc) and no sanitizer owns operator new.
class GameHeap {
public:
    static bool Counted();
    static std::size_t Bytes();      // held now
    static std::size_t PeakBytes();  // the most held at any moment since the start (SQLite's at its own peak)
};

}  // namespace platform
