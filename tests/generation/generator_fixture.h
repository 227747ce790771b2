#pragma once

#include "generation/generator.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace veltrix::test {

// A project on the test type set, with templates that tests add, and a generator over it.
class GeneratorFixture : public ::testing::Test, public ModelFixture
{
protected:
    GeneratorFixture()
    {
        typeSet().StringDelimiter = "'";
        project = NewProject();
    }

    void addTemplate(const std::string &name, core::StringList lines)
    {
        auto added = std::make_unique<core::TTemplate>();
        added->Name = name;
        added->Lines = std::move(lines);
        typeSet().Templates.Add(std::move(added));
    }

    core::TEntita *addTable(const std::string &name)
    {
        core::TEntita *entity = project->AddEntity();
        entity->SetName(name);
        entity->EntTableName = name;
        return entity;
    }

    core::TAtribut *addColumn(core::TEntita *table, const std::string &name, bool key = false,
                              std::int32_t type = kInteger)
    {
        auto attribute = project->attributes.NewItem();
        attribute->SetName(name);
        attribute->AtrColName = name;
        attribute->oidEnt = table->OID;
        attribute->AtrPK = key;
        attribute->oidType = type;
        return project->attributes.Add(std::move(attribute));
    }

    gen::Tgenerator &generator()
    {
        if (!m_generator)
            m_generator = std::make_unique<gen::Tgenerator>(*project);
        return *m_generator;
    }

    std::string expand(const core::StringList &lines) { return generator().ExpandTemplate(lines); }
    std::string line(const std::string &text) { return generator().ExpandLine(text); }

    std::unique_ptr<core::tprojekt> project;

private:
    std::unique_ptr<gen::Tgenerator> m_generator;
};

} // namespace veltrix::test
