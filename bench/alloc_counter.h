// bench/alloc_counter.h — counts the heap allocations of the whole process
// (every thread, C and C++ alike) while counting is on: the program that
// includes this header defines malloc and its relatives, which the dynamic
// linker prefers to libc's for every library. Include it in one source of a
// benchmark program only.
#pragma once

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace bench {

inline std::atomic<bool> counting_allocations{false};
inline std::atomic<long> allocations{0};

inline void count_allocation() {
    if (counting_allocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace bench

extern "C" {
void* malloc(std::size_t n) {
    bench::count_allocation();
    return __libc_malloc(n);
}
void* calloc(std::size_t a, std::size_t b) {
    bench::count_allocation();
    return __libc_calloc(a, b);
}
void* realloc(void* p, std::size_t n) {
    bench::count_allocation();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t n) {
    bench::count_allocation();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    bench::count_allocation();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    bench::count_allocation();
    void* p = __libc_memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
