/*
 * Makes reading a notes record fail, by refusing to create one.
 */
#include "core/model_lists.h"

namespace veltrix::core {

std::unique_ptr<TBase> TList_poznamky::CreateItem() const
{
    throw ModelReadError("notes records (section 114) cannot be read");
}

} // namespace veltrix::core
