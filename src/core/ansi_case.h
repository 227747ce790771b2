#pragma once

#include <string>

namespace veltrix::core {

// Upper- and lower-casing of text in the Windows-1250 code page, in place: ASCII letters and
// the code page's accented letters change, every other byte stays.
void MakeUpperAnsi(std::string &text);
void MakeLowerAnsi(std::string &text);

} // namespace veltrix::core
