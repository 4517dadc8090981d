#pragma once
// Storage for small objects that the frame makes and drops by the hundred (tweens and sequences, scene
// objects and their liveness tokens): a freed block waits for the next request of its size on the same
// thread instead of going back to the heap. Under AddressSanitizer every block is the heap's, so a
// use after free is still caught.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine::detail {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif
inline constexpr std::size_t kPoolGrain = 16, kPoolClasses = 64;  // sizes up to 1 KiB are kept
struct FreeBlock {
    FreeBlock* next;
};
// Plain heads only (nothing to destroy at exit): blocks still listed then go with the process.
inline thread_local FreeBlock* t_poolFree[kPoolClasses] = {};

// Every scene object, token and tween comes and goes through these: inline, a pop or a push.
inline void* PoolAllocate(std::size_t bytes) {
    const std::size_t k = (bytes + kPoolGrain - 1) / kPoolGrain;
    if (!kPooled || k == 0 || k > kPoolClasses) return ::operator new(bytes);
    if (FreeBlock* b = t_poolFree[k - 1]) {
        t_poolFree[k - 1] = b->next;
        return b;
    }
    return ::operator new(k* kPoolGrain);
}

inline void PoolDeallocate(void* p, std::size_t bytes) noexcept {
    const std::size_t k = (bytes + kPoolGrain - 1) / kPoolGrain;
    if (!kPooled || k == 0 || k > kPoolClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = t_poolFree[k - 1];
    t_poolFree[k - 1] = b;
}

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolDeallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine::detail

namespace engine {
// A short list owned by something made and dropped by the dozen a move (a piece's fall steps): its
// storage comes from the pool instead of the heap.
template <class T>
using PooledVector = std::vector<T, detail::PoolAllocator<T>>;
}  // namespace engine
