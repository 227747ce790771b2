#pragma once

#include "core/projekt.h"
#include "core/tglobal.h"
#include "reports/report_error.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace veltrix::reports {

// The eight sections of a report, in the order in which they are written.
enum ReportSection : std::size_t
{
    kEntitySummary,
    kAttributeSummary,
    kRelationSummary,
    kDictionarySummary,
    kEntityDetail,
    kAttributeDetail,
    kRelationDetail,
    kDictionaryDetail,
    kSectionCount
};

// Which sections a report holds, indexed by ReportSection.
using SectionChoice = std::array<bool, kSectionCount>;

// A section's key in the settings file (section "report") and the settings member holding it.
struct SectionSetting
{
    std::string_view key;
    bool core::tglobal::*member;
};
std::span<const SectionSetting, kSectionCount> SectionSettings();

// The sections chosen in the settings.
SectionChoice ChosenSections(const core::tglobal &settings);

// The report of a project: the chosen sections, each in its fixed place.
core::StringList BuildReport(const core::tprojekt &project, const SectionChoice &sections);

// Writes the lines to the file, replacing it, with carriage return and line feed after each line
// (a line break inside a line is written the same way). Raises ReportFileError naming the file
// when it cannot be written; the file is then left as it was.
void SaveReport(const core::StringList &lines, const std::filesystem::path &file);

} // namespace veltrix::reports
