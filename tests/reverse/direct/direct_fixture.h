/*
 * Carries a test from a live database to a model that can be compared. The fixture makes the type
 * set definitions global for the length of a test, takes a reader through login, table choice and
 * run, and collects its progress lines. The free functions turn a model into sorted text lines or
 * find one entity or attribute in it, so plain equality is enough in the tests. BuildSwitches
 * derives from a type set the generator switches for the script that builds a database to read.
 */
#pragma once

// What the direct readers' tests share: the shipped definitions installed, a reader run on a
// target, and the model's relations and catalog in comparable form.

#include "reverse/direct_reader.h"
#include "reverse/rev_error.h"

#include "core/projekt.h"
#include "core/text.h"
#include "core/tglobal.h"
#include "engines/expected_catalog.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltrix::reverse::test_direct {

// The global is given the address of `settings`, a member, so it has to be cleared before that
// member dies. The destructor does so, as its body runs before the members are destroyed.
class DirectReaderTest : public ::testing::Test
{
protected:
    DirectReaderTest()
    {
        // A throw ends the construction before anything is installed, so nothing needs undoing,
        // and GoogleTest reports the test as failed.
        if (gen::LoadTypeSetFile(test::kDefinitions, settings.sady) != gen::TypeSetLoad::Loaded)
            throw std::runtime_error("cannot load " + test::kDefinitions);
        core::InstallGlobal(&settings);
    }
    ~DirectReaderTest() override { core::InstallGlobal(nullptr); }

    // The steps depend on their order: the callback is set first so that the login is logged too,
    // the tables can be listed after LogIn, and the choice must be made before Run. The reader
    // belongs to the caller and keeps a callback into this fixture, so it must not work on after
    // the fixture is gone.
    std::unique_ptr<core::tprojekt> Reverse(TDirectReader &reader, const TDirectTarget &target,
                                            const TDirectOptions &options = {},
                                            const std::vector<std::string> &leftOut = {})
    {
        reader.OnProgress = [this](const std::string &line) { log.push_back(line); };
        reader.LogIn(target);
        // Names are compared without regard to case. One that matches no table is passed over
        // silently, so a misspelt name leaves its table chosen.
        for (int i = 0; i < reader.TableCount(); ++i)
            for (const std::string &name : leftOut)
                if (core::EqualNoCase(reader.TableName(i), name))
                    reader.Choose(i, false);
        auto project = std::make_unique<core::tprojekt>();
        project->InitNewModel(reader.TypeSet());
        reader.Run(*project, options);
        return project;
    }

    core::tglobal settings;
    test::TempDir dir;
    // Grows with each Reverse of a test and is not cleared in between.
    std::vector<std::string> log;
};

// Every object of the model, every rule declared where the type set lets it be.
inline engines::SwitchOverrides BuildSwitches(const core::TTyp_sady &set)
{
    // Later steps override earlier ones: declared rules, building switches on, dropping switches
    // off, and last the removal of what the set can't do. The removal must stay last, since an
    // earlier step may have entered the same name. A set whose Triggers is 0 ends with no entry
    // for the two trigger switches, which is not the same as false.
    engines::SwitchOverrides switches;
    for (const auto &[name, place] : test::kRuleSwitches)
        if (set.DeclaredChoices[place])
            switches[name] = true;
    for (const char *name : test::kBuildingSwitches)
        switches[name] = true;
    for (const char *name : test::kDroppingSwitches)
        switches[name] = false;
    // Only what the type set offers: generate refuses the rest.
    const std::pair<bool, const char *> offered[] = {{set.lDomains, "LDOMAINGENER"},
                                                     {set.lConstraintPK, "LPKASCONSTRAINT"},
                                                     {set.lConstraintFK, "LFKASCONSTRAINT"},
                                                     {set.Triggers != 0, "LTRIGGERSGENER"},
                                                     {set.Triggers != 0, "LTRIGGERSUSERGENER"},
                                                     {set.ReferentialIntegrity != 0, "LREFINTEGGENER"}};
    for (const auto &[on, name] : offered)
        if (!on)
            switches.erase(name);
    return switches;
}

// Each relation as "PARENT -> CHILD kind update/delete: child column=parent column (role)".
inline std::vector<std::string> RelationLines(const core::tprojekt &project)
{
    std::vector<std::string> lines;
    for (const core::TRelace *relation : project.relations) {
        const core::TEntita *parent = project.entities.ByOID(relation->OidEntParent);
        const core::TEntita *child = project.entities.ByOID(relation->OidEntChild);
        std::string line = core::UpperCase(parent->EntTableName) + " -> " +
                           core::UpperCase(child->EntTableName) + " " + std::to_string(relation->RelType) +
                           " " + std::to_string(relation->RelRefParentUpdate) + "/" +
                           std::to_string(relation->RelRefParentDelete) + ":";
        // Column pairs follow the order of project.attributes and are not sorted, so two models
        // agree just when they hold the columns of a composite key in the same order.
        for (const core::TAtribut *attribute : project.attributes)
            if (attribute->oidFKRel == relation->OID) {
                const core::TAtribut *source = project.attributes.ByOID(attribute->oidFKAtr);
                line += " " + core::UpperCase(attribute->AtrColName) + "=" +
                        core::UpperCase(source->AtrColName) +
                        (attribute->AtrRoleName.empty() ? "" : " (role)");
            }
        lines.push_back(line + (child->EntDependent ? " dependent" : ""));
    }
    // Takes away the order in which the relations were read, which need not be the same in two
    // models.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// What the catalog comparison leaves out, per column: whether it has a check, the check's constraint
// name as written, and the texts around its type ("TABLE.COLUMN check CK_NAME def … def2 …").
inline std::vector<std::string> ColumnTextFacts(const core::tprojekt &project)
{
    std::vector<std::string> lines;
    for (const core::TAtribut *attribute : project.attributes) {
        const core::TEntita *entity = project.entities.ByOID(attribute->oidEnt);
        const core::PhysicalInfo info = project.PhysicalInfoOf(*attribute);
        std::string line =
            core::UpperCase(entity->EntTableName) + "." + core::UpperCase(attribute->AtrColName);
        // A blank text counts as absent and adds nothing. A constraint name is filled in with its
        // table and column first, so a name kept as a pattern in one model equals the finished
        // name read from a database. A check without a name gives "check unnamed".
        if (!core::IsBlank(info.check))
            line += " check " + (core::IsBlank(info.constraint)
                                     ? std::string("unnamed")
                                     : core::FillConstraintName(info.constraint, entity->EntTableName,
                                                                attribute->AtrColName));
        if (!core::IsBlank(info.def))
            line += " def " + info.def;
        if (!core::IsBlank(info.def2))
            line += " def2 " + info.def2;
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The name must match exactly, letter case included. The result refers into `project`, so the
// model has to outlive it. An unknown name throws, which fails the test with the name in the
// message.
inline const core::TEntita &EntityNamed(const core::tprojekt &project, const std::string &table)
{
    for (const core::TEntita *entity : project.entities)
        if (entity->EntTableName == table)
            return *entity;
    throw std::runtime_error("no entity " + table);
}

// Goes by the entity's OID because several tables may have a column of the same name. An unknown
// table is already reported by EntityNamed.
inline const core::TAtribut &AttributeNamed(const core::tprojekt &project, const std::string &table,
                                            const std::string &column)
{
    const core::TEntita &entity = EntityNamed(project, table);
    for (const core::TAtribut *attribute : project.attributes)
        if (attribute->oidEnt == entity.OID && attribute->AtrColName == column)
            return *attribute;
    throw std::runtime_error("no column " + table + "." + column);
}

} // namespace veltrix::reverse::test_direct
