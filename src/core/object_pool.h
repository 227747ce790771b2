#pragma once

#include <cstddef>

namespace veltrix::core {

// Where model objects live. A big model is a hundred thousand objects made at once, so they are cut
// from large regions instead of being asked of the heap one by one, and the place of one that is
// deleted goes to the next of the same size. The regions stay with the process. Under the address
// sanitizer every object comes from the heap, so that it still sees each one's bounds and life.
void *AllocateModelObject(std::size_t size);
void FreeModelObject(void *object, std::size_t size) noexcept;
// Bytes of the objects made on this thread from the regions less those freed on it (for measuring;
// 0 where every object comes from the heap).
std::ptrdiff_t PooledObjectBytes();

} // namespace veltrix::core
