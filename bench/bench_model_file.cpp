// Saving and loading a big model: 5,000 entities, 100,000 attributes, 7,500 relations and
// 10,000 indexes. Reports the file size and the peak memory use while loading: the heap, counted by
// replacing the global allocation functions, and the model objects, which come from regions of
// their own.
#include "big_model.h"

#include "core/model_file.h"
#include "core/object_pool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

} // namespace

void *operator new(std::size_t size)
{
    // The size is kept in front of the block so that delete can count it back.
    auto *block = static_cast<std::size_t *>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        throw std::bad_alloc();
    *block = size;
    const std::size_t now = heapInUse += size;
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return reinterpret_cast<char *>(block) + sizeof(std::max_align_t);
}

// GCC sees free() inside a replaced operator delete as freeing memory from new; here both
// sides are ours and use malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *pointer) noexcept
{
    if (!pointer)
        return;
    auto *block = reinterpret_cast<std::size_t *>(static_cast<char *>(pointer) - sizeof(std::max_align_t));
    heapInUse -= *block;
    std::free(block);
}
#pragma GCC diagnostic pop

void operator delete(void *pointer, std::size_t) noexcept
{
    operator delete(pointer);
}

using namespace veltrix::core;

namespace {

void SaveModel(benchmark::State &state)
{
    BigModel &model = bigModel();
    for (auto _ : state)
        SaveToFile(model.project, model.path);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(model.path)) / 1e6;
}

void LoadModel(benchmark::State &state)
{
    BigModel &model = bigModel();
    SaveToFile(model.project, model.path);
    const auto fileSize = static_cast<double>(std::filesystem::file_size(model.path));
    double peakRatio = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse;
        const std::ptrdiff_t pooledBefore = PooledObjectBytes();
        heapPeak = before;
        {
            tprojekt loaded;
            if (!LoadFromFile(loaded, model.path))
                state.SkipWithError("load failed");
            state.PauseTiming();
            // Objects are only made while loading, so their bytes at the end are their peak.
            const auto pooled = static_cast<double>(PooledObjectBytes() - pooledBefore);
            peakRatio = (static_cast<double>(heapPeak - before) + pooled) / fileSize;
        }
        state.ResumeTiming();
    }
    state.counters["peak_memory_per_file_byte"] = peakRatio;
}

} // namespace

BENCHMARK(SaveModel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LoadModel)->Unit(benchmark::kMillisecond)->Iterations(5);
