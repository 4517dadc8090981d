#pragma once
// Storage for small objects that the frame makes and drops by the hundred (tweens and sequences, scene
// objects and their liveness tokens): a freed block waits for the next request of its size on the same
// thread instead of going back to the heap. Under AddressSanitizer every block is the heap's, so a
// use after free is still caught.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine::detail {

void* PoolAllocate(std::size_t bytes);
void PoolDeallocate(void* p, std::size_t bytes) noexcept;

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
