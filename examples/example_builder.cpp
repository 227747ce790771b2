#include "example_builder.h"

#include "core/text.h"

#include <stdexcept>
#include <utility>

namespace veltrix::examples {

using namespace core;

const TTyp &ExampleBuilder::type(const char *key)
{
    for (const TTyp *t : *p.types)
        if (t->ConversionKey == key)
            return *t;
    throw std::runtime_error(std::string("the type set has no type with the key ") + key);
}

std::string ExampleBuilder::physical(std::string name) const
{
    return m_upperCaseNames ? UpperCase(name) : name;
}

TEntita *ExampleBuilder::entity(const char *name, TPoint position, const char *note)
{
    TEntita *e = p.AddEntity();
    e->SetName(name);
    e->EntTableName = physical(p.TableNameFor(*e));
    e->Position = position;
    e->Notes = {note};
    p.AddSubmodelItem(*e)->Position = position;
    return e;
}

TAtribut *ExampleBuilder::attribute(TEntita *owner, const char *name, bool key, const TTyp &t,
                                    std::int32_t length, std::int32_t decimals)
{
    auto a = p.attributes.NewItem();
    a->SetName(name);
    a->oidEnt = owner->OID;
    a->AtrPK = key;
    a->AtrNotNull = key;
    a->oidType = t.OID;
    a->AtrLength = length;
    a->AtrDecimal = decimals;
    a->AtrColName = physical(p.ColumnNameFor(*a));
    return p.attributes.Add(std::move(a));
}

TAtribut *ExampleBuilder::domainAttribute(TEntita *owner, const char *name, const TDict_item &domain)
{
    auto a = p.attributes.NewItem();
    a->SetName(name);
    a->oidEnt = owner->OID;
    a->oidDict = domain.OID;
    a->AtrNotNull = true;
    a->AtrColName = physical(p.ColumnNameFor(*a));
    return p.attributes.Add(std::move(a));
}

TDict_item *ExampleBuilder::domain(const char *name, const TTyp &t, std::int32_t length,
                                   std::int32_t decimals)
{
    TDict_item *item = p.AddDictItem(name, t.OID, length, decimals);
    item->PhysicalName = physical(p.DomainNameFor(*item));
    return item;
}

TAtribut &ExampleBuilder::attributeOf(const TEntita &owner, const char *name)
{
    for (TAtribut *a : p.attributes)
        if (a->oidEnt == owner.OID && a->Name == name)
            return *a;
    throw std::runtime_error("the entity " + owner.Name + " has no attribute " + name);
}

TAtribut &ExampleBuilder::migrated(const TRelace &relation, const char *parentAttribute)
{
    const TEntita *parent = p.entities.ByOID(relation.OidEntParent);
    const TAtribut &source = attributeOf(*parent, parentAttribute);
    for (TAtribut *a : p.attributes)
        if (a->oidFKRel == relation.OID && a->oidFKAtr == source.OID)
            return *a;
    throw std::runtime_error("the relation " + relation.Name + " did not migrate " + parentAttribute);
}

TIndex *ExampleBuilder::index(TEntita *owner, const char *name, bool unique, bool descending,
                              std::initializer_list<IndexColumn> columns)
{
    auto index = p.indexes.NewItem();
    index->SetName(name);
    index->oidEnt = owner->OID;
    index->IndexUnique = unique;
    index->IndexDescend = descending;
    TIndex *added = p.indexes.Add(std::move(index));
    std::uint8_t position = 0;
    for (const IndexColumn &column : columns) {
        const TAtribut &a = attributeOf(*owner, column.attribute);
        auto item = p.indexItems.NewItem();
        item->SetName(a.AtrColName);
        item->oidInd = added->OID;
        item->oidAtr = a.OID;
        item->Position = position++;
        item->IndItDescend = column.descending;
        p.indexItems.Add(std::move(item));
    }
    return added;
}

void ExampleBuilder::stampAndNote(TPoint stampPosition, TPoint notePosition, StringList noteLines)
{
    TRazitko_item *stamp = p.AddStampItem();
    stamp->Position = stampPosition;
    p.FindSubmodelItem(stamp->OID, kItemStamp)->Position = stampPosition;
    TFreetext *note = p.AddFreeText();
    note->Lines = std::move(noteLines);
    note->Position = notePosition;
    p.FindSubmodelItem(note->OID, kItemFreeText)->Position = notePosition;
}

} // namespace veltrix::examples
