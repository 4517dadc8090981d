#include "engine/Pool.h"

#include <new>

namespace engine::detail {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif
constexpr std::size_t kGrain = 16, kClasses = 64;  // sizes up to 1 KiB are kept
struct FreeBlock {
    FreeBlock* next;
};
// Plain heads only (nothing to destroy at exit): blocks still listed then go with the process.
thread_local FreeBlock* t_free[kClasses] = {};

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain;
}
}  // namespace

void* PoolAllocate(std::size_t bytes) {
    std::size_t k = ClassOf(bytes);
    if (!kPooled || k == 0 || k > kClasses) return ::operator new(bytes);
    if (FreeBlock* b = t_free[k - 1]) {
        t_free[k - 1] = b->next;
        return b;
    }
    return ::operator new(k* kGrain);
}

void PoolDeallocate(void* p, std::size_t bytes) noexcept {
    std::size_t k = ClassOf(bytes);
    if (!kPooled || k == 0 || k > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = t_free[k - 1];
    t_free[k - 1] = b;
}

}  // namespace engine::detail
