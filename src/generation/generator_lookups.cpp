#include "generation/generator_lookups.h"

namespace veltrix::gen {

void Tgenerator::Lookups::Rebuild(core::tprojekt &project)
{
    project.RebuildCaches();
    entities.clear();
    attributes.clear();
    indexesOfTable.clear();
    itemsOfIndex.clear();
    indexes.clear();
    relations.clear();
    untyped.clear();
    for (const core::TEntita *entity : project.entities)
        entities.emplace(entity->OID, entity);
    for (const core::TAtribut *attribute : project.attributes) {
        attributes.emplace(attribute->OID, attribute);
        if (attribute->oidType == 0 && attribute->oidDict == 0)
            untyped.push_back(attribute);
    }
    for (core::TIndex *index : project.indexes) {
        indexes.emplace(index->OID, index);
        indexesOfTable[index->oidEnt].push_back(index);
    }
    for (core::TIndex_item *item : project.indexItems)
        itemsOfIndex[item->oidInd].push_back(item);
    for (const core::TRelace *relation : project.relations)
        relations.emplace(relation->OID, relation);
}

void Tgenerator::refreshLookups()
{
    m_lookups->Rebuild(m_project);
}

const core::TEntita *Tgenerator::currentTable() const
{
    const auto found = m_lookups->entities.find(m_currentTable);
    return found == m_lookups->entities.end() ? nullptr : found->second;
}

} // namespace veltrix::gen
