#pragma once

// The big model of the load and save benchmarks: 5,000 entities, 100,000 attributes, 7,500
// relations and 10,000 indexes on a type set of OID 1, installed with its settings.
#include "core/model_file.h"
#include "core/tglobal.h"

#include <filesystem>
#include <string>

namespace {

using namespace veltrix::core;

struct BigModel
{
    BigModel()
    {
        auto set = std::make_unique<TTyp_sady>();
        set->OID = 1;
        settings.sady.Add(std::move(set));
        InstallGlobal(&settings);
        project.typeSetId = 1;
        project.SelectTypeSet(1);
        for (int e = 0; e < 5000; ++e) {
            TEntita *entity = project.entities.Add(project.entities.NewItem());
            entity->SetName("Entity" + std::to_string(e));
            entity->EntTableName = "T_ENTITY_" + std::to_string(e);
            for (int a = 0; a < 20; ++a) {
                auto attribute = project.attributes.NewItem();
                attribute->SetName("attribute_" + std::to_string(a));
                attribute->AtrColName = attribute->Name;
                attribute->AtrDescription = "Column " + std::to_string(a) + " of " + entity->Name;
                attribute->oidEnt = entity->OID;
                attribute->AtrPK = a == 0;
                attribute->oidType = 1;
                project.attributes.Add(std::move(attribute));
            }
            for (int i = 0; i < 2; ++i) {
                auto index = project.indexes.NewItem();
                index->SetName("IX_" + std::to_string(e) + "_" + std::to_string(i));
                index->oidEnt = entity->OID;
                project.indexes.Add(std::move(index));
            }
        }
        for (int r = 0; r < 7500; ++r) {
            auto relation = project.relations.NewItem();
            relation->SetName("Relation" + std::to_string(r));
            relation->OidEntParent = r % 5000 + 1;
            relation->OidEntChild = (r * 7 + 1) % 5000 + 1;
            relation->RelType = kNonIdentifying;
            project.relations.Add(std::move(relation));
        }
        path = (std::filesystem::temp_directory_path() / "veltrix-bench-model.vtx").string();
    }
    ~BigModel()
    {
        std::filesystem::remove(path);
        std::filesystem::remove(BackupName(path));
        InstallGlobal(nullptr);
    }

    tglobal settings;
    tprojekt project;
    std::string path;
};

inline BigModel &bigModel()
{
    static BigModel model;
    return model;
}

} // namespace
