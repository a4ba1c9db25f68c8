#pragma once
// Counts heap allocations of the whole program, so a benchmark can report how many a frame makes.
// Include in exactly one file of a benchmark program: it replaces malloc, calloc, realloc and
// the aligned allocators of the C library with counting ones that hand on to glibc's own, so
// the count sees every library's calls (SDL, Box2D, SQLite, FreeType), not only operator new,
// which allocates through malloc.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace bench {
inline std::atomic<uint64_t> allocations{0};
}

// glibc's allocator under its own names; defining malloc in the program puts these in front of
// it for every shared library too.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void __libc_free(void* p);

[[gnu::used]] void* malloc(std::size_t size) noexcept {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
[[gnu::used]] void* calloc(std::size_t count, std::size_t size) noexcept {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
[[gnu::used]] void* realloc(void* p, std::size_t size) noexcept {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
[[gnu::used]] void free(void* p) noexcept { __libc_free(p); }
[[gnu::used]] void* memalign(std::size_t align, std::size_t size) noexcept {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(align, size);
}
[[gnu::used]] void* aligned_alloc(std::size_t align, std::size_t size) noexcept { return memalign(align, size); }
[[gnu::used]] int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    void* p = memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
