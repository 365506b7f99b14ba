#pragma once

#include <cstddef>
#include <memory>

namespace platform {

// Where liveness tokens live. A scene load makes and drops them by the ten thousand (one per object and
// per component), so they come from a list of equal blocks kept for reuse instead of the general heap.
// Main thread only, like the engine.
class TokenBlocks {
public:
    static void* Take(std::size_t bytes);
    static void GiveBack(void* block, std::size_t bytes) noexcept;
};

template <class T>
struct TokenAllocator {
    using value_type = T;
    TokenAllocator() = default;
    template <class U>
    TokenAllocator(const TokenAllocator<U>&) noexcept {}
    T* allocate(const std::size_t n) { return static_cast<T*>(TokenBlocks::Take(n * sizeof(T))); }
    void deallocate(T* p, const std::size_t n) noexcept { TokenBlocks::GiveBack(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const TokenAllocator<U>&) const noexcept { return true; }
};

// Liveness token of a scene object or component. The owner holds the only strong reference; when the
// owner is destroyed every weak handle to it reads as destroyed. This is the generation-checked id of an
// engine handle in another form: stale handles can never dangle, even across engine instances.
class Tracked {
public:
    Tracked() : life_(std::allocate_shared<char>(TokenAllocator<char>{}, 0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<const void> LifeToken() const { return life_; }  // expires when the owner is destroyed

protected:
    void ExpireHandles() { life_.reset(); }  // handles read destroyed from here on

private:
    std::shared_ptr<char> life_;
};

// A weak handle to a scene object or component: null, live, or destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Tracked*>(target)->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }  // null when unset or destroyed
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return ptr_ != nullptr; }                  // was given a target, live or not
    bool IsDestroyed() const { return ptr_ != nullptr && life_.expired(); }  // target has been destroyed
    void Reset() { *this = Ref(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }  // two dead handles compare equal
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace platform
