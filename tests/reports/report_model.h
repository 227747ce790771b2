/*
 * Builds small models in memory for the report tests and turns them into report lines. The helpers
 * add objects to a project that is new for each test, and return pointers so that a test can set
 * further fields. Entities come first, since attributes and relations refer to them; report() then
 * shows the project as it stands at that call.
 */
#pragma once

#include "core/projekt.h"
#include "reports/reporty.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace veltrix::test {

// A project on the fixture's type set with quick ways to add the objects a report shows.
class ReportModel : public testing::Test, public ModelFixture
{
public:
    core::TEntita *entity(const std::string &name)
    {
        core::TEntita *added = project->AddEntity();
        added->SetName(name);
        added->EntTableName = project->TableNameFor(*added);
        return added;
    }

    core::TAtribut *attribute(core::TEntita *owner, const std::string &name, std::int32_t type,
                              std::int32_t length = 0, std::int32_t decimals = 0)
    {
        auto added = project->attributes.NewItem();
        added->SetName(name);
        added->oidEnt = owner->OID;
        added->oidType = type;
        added->AtrLength = length;
        added->AtrDecimal = decimals;
        // Name and owner are set by now, since ColumnNameFor gets the attribute itself. After the
        // move below, only the returned pointer may be used.
        added->AtrColName = project->ColumnNameFor(*added);
        return project->attributes.Add(std::move(added));
    }

    core::TAtribut *key(core::TEntita *owner, const std::string &name, std::int32_t type = kInteger)
    {
        core::TAtribut *added = attribute(owner, name, type);
        added->AtrPK = true;
        added->AtrNotNull = true;
        return added;
    }

    core::TAtribut *typedBy(core::TEntita *owner, const std::string &name, const core::TDict_item *domain)
    {
        // Type, length and decimals stay 0; the link to the domain supplies them in the report.
        core::TAtribut *added = attribute(owner, name, 0);
        added->oidDict = domain->OID;
        return added;
    }

    core::TRelace *relation(core::TEntita *parent, core::TEntita *child, std::uint8_t type,
                            const std::string &name)
    {
        core::TRelace *added = project->AddRelation(parent, child, type);
        added->SetName(name);
        return added;
    }

    reports::SectionChoice only(reports::ReportSection section)
    {
        reports::SectionChoice choice{};
        choice[section] = true;
        return choice;
    }

    core::StringList report(reports::ReportSection section)
    {
        return reports::BuildReport(*project, only(section));
    }

    // Compares whole lines, so an expected row must include its trailing padding.
    static bool contains(const core::StringList &lines, const std::string &line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Base classes are built before members, so the fixture is ready when NewProject runs and
    // outlives the project.
    std::unique_ptr<core::tprojekt> project = NewProject();
};

} // namespace veltrix::test
