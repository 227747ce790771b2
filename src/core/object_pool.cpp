#include "core/object_pool.h"

#include <array>
#include <cstdint>
#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define VELTRIX_POOL_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRIX_POOL_ON_HEAP 1
#endif
#endif

namespace veltrix::core {

#ifndef VELTRIX_POOL_ON_HEAP

namespace {

// Regions are one huge page each, on a huge page's boundary, and advised as such: without that
// the kernel faults a big model in page by page (4 KB), which costs more than reading it.
constexpr std::size_t kRegionSize = std::size_t{2} << 20;
constexpr std::size_t kGrain = 16;
// Model objects are a few hundred bytes; anything larger goes to the heap.
constexpr std::size_t kLargestPooled = 2048;

struct FreePlace
{
    FreePlace *next;
};

// One per thread, so that no lock is taken; a place freed on another thread than the one that made
// it simply serves that thread next. Nothing here needs destroying: the regions outlive the threads.
struct Pool
{
    char *cursor = nullptr;
    char *end = nullptr;
    std::array<FreePlace *, kLargestPooled / kGrain + 1> freed{};
    std::ptrdiff_t inUse = 0;
};

thread_local Pool pool;

std::size_t grainsOf(std::size_t size)
{
    return (size + kGrain - 1) / kGrain;
}

char *mapRegion()
{
    // Twice the size, then the ends outside the aligned region go back.
    void *mapped =
        ::mmap(nullptr, 2 * kRegionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto *raw = static_cast<char *>(mapped);
    const std::size_t lead =
        (kRegionSize - reinterpret_cast<std::uintptr_t>(raw) % kRegionSize) % kRegionSize;
    if (lead > 0)
        ::munmap(raw, lead);
    ::munmap(raw + lead + kRegionSize, kRegionSize - lead);
    char *region = raw + lead;
    // Only advice: where the kernel has no huge pages to give, ordinary pages serve.
    ::madvise(region, kRegionSize, MADV_HUGEPAGE);
    return region;
}

} // namespace

void *AllocateModelObject(std::size_t size)
{
    if (size > kLargestPooled)
        return ::operator new(size);
    const std::size_t grains = grainsOf(size);
    pool.inUse += static_cast<std::ptrdiff_t>(grains * kGrain);
    if (FreePlace *place = pool.freed[grains]) {
        pool.freed[grains] = place->next;
        return place;
    }
    const std::size_t bytes = grains * kGrain;
    if (static_cast<std::size_t>(pool.end - pool.cursor) < bytes) {
        // What is left of the old region is too small for this size; it serves smaller ones no more.
        pool.cursor = mapRegion();
        pool.end = pool.cursor + kRegionSize;
    }
    void *place = pool.cursor;
    pool.cursor += bytes;
    return place;
}

void FreeModelObject(void *object, std::size_t size) noexcept
{
    if (!object)
        return;
    if (size > kLargestPooled) {
        ::operator delete(object);
        return;
    }
    const std::size_t grains = grainsOf(size);
    pool.inUse -= static_cast<std::ptrdiff_t>(grains * kGrain);
    auto *place = static_cast<FreePlace *>(object);
    place->next = pool.freed[grains];
    pool.freed[grains] = place;
}

std::ptrdiff_t PooledObjectBytes()
{
    return pool.inUse;
}

#else

std::ptrdiff_t PooledObjectBytes()
{
    return 0;
}

void *AllocateModelObject(std::size_t size)
{
    return ::operator new(size);
}

void FreeModelObject(void *object, std::size_t size) noexcept
{
    ::operator delete(object);
}

#endif

} // namespace veltrix::core
