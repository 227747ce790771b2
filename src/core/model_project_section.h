#pragma once

#include "core/projekt.h"

namespace veltrix::core {

// The project section of the model file: the project's own properties.
void WriteProjectSection(const tprojekt &project, StreamWriter &stream);
// Reads the value of one field tag of the project section; 501 is ignored.
void ReadProjectField(tprojekt &project, StreamReader &stream, std::uint16_t tag);

} // namespace veltrix::core
