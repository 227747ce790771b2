#pragma once

namespace veltrix::shell {

// Puts the generation, report, print, script and reverse-engineering windows into the hooks of
// the design window and the main window.
void InstallShippedWindows();

} // namespace veltrix::shell
