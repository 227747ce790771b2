/*
 * Fills a project with a fixed model for diagram tests. The steps build on one another: the
 * default submodel comes first, entities get their own attributes next, and relations follow so
 * that the keys they migrate already exist. The project owns everything made here, and the local
 * references serve to link the objects. It expects a project without stamps and leaves it marked
 * unchanged.
 */
#pragma once

#include "support/model_fixture.h"

#include "core/projekt.h"

namespace veltrix::test {

// A small shop model on the test type set that uses every kind of diagram object: keys that
// migrate along identifying and non-identifying relations, an informative relation, a self
// relation, an index, a domain, the stamp and a free text.
inline void FillExampleModel(core::tprojekt &project)
{
    using core::TAtribut;
    using core::TEntita;
    project.EnsureDefaultSubmodel();
    // The result of ByOID(0) is used unchecked, so the default submodel must exist by now.
    core::TSubmodel &main = *project.submodels.ByOID(0);
    main.DisplayDepth = 3;
    main.ShowIndexes = true;
    main.Shadowed = true;
    main.ShowRelationNames = true;
    main.Colour = 0xFFFFFF;

    const auto entity = [&](const char *name, std::int32_t x, std::int32_t y) -> TEntita & {
        TEntita *made = project.AddEntity();
        made->SetName(name);
        made->EntTableName = std::string("T_") + name;
        made->Position = {x, y};
        made->Colour = 0xE0FFFF;
        return *made;
    };
    // A key attribute is also made not null. The item is filled in before ownership moves to the
    // list, and the returned reference lets callers add decimals or a domain.
    const auto attribute = [&](TEntita &owner, const char *name, bool key, std::int32_t type,
                               std::int32_t length = 0) -> TAtribut & {
        auto made = project.attributes.NewItem();
        made->SetName(name);
        made->oidEnt = owner.OID;
        made->AtrPK = key;
        made->oidType = type;
        made->AtrLength = length;
        made->AtrColName = name;
        made->AtrNotNull = key;
        return *project.attributes.Add(std::move(made));
    };

    TEntita &customer = entity("CUSTOMER", 40, 40);
    attribute(customer, "ID", true, ModelFixture::kInteger);
    attribute(customer, "NAME", false, ModelFixture::kChar, 40);
    // Type 0 leaves the type to the domain set on the next line.
    TAtribut &email = attribute(customer, "EMAIL", false, 0);
    email.oidDict = project.AddDictItem("Email", ModelFixture::kChar, 80, 0)->OID;
    auto index = project.indexes.NewItem();
    index->SetName("IX_CUSTOMER_NAME");
    index->oidEnt = customer.OID;
    project.indexes.Add(std::move(index));

    TEntita &order = entity("ORDERS", 330, 40);
    attribute(order, "NO", true, ModelFixture::kInteger);
    attribute(order, "ORDERED", false, ModelFixture::kDate);
    TEntita &item = entity("ORDER_ITEM", 330, 300);
    attribute(item, "LINE", true, ModelFixture::kInteger);
    attribute(item, "QTY", false, ModelFixture::kNumeric, 10).AtrDecimal = 2;
    TEntita &product = entity("PRODUCT", 40, 300);
    attribute(product, "CODE", true, ModelFixture::kChar, 10);
    attribute(product, "TITLE", false, ModelFixture::kChar, 60);
    TEntita &employee = entity("EMPLOYEE", 620, 60);
    attribute(employee, "ID", true, ModelFixture::kSerial);

    // Own keys must be complete from here on. The identifying relation makes NO part of
    // ORDER_ITEM's key, while non-identifying ones add foreign keys outside it.
    project.AddRelation(&customer, &order, core::kNonIdentifying)->SetName("places");
    core::TRelace *lines = project.AddRelation(&order, &item, core::kIdentifying);
    lines->SetName("contains");
    lines->RelParcChild = 1;
    project.AddRelation(&product, &item, core::kNonIdentifying)->SetName("sold as");
    project.AddRelation(&employee, &customer, core::kInformative)->SetName("looks after");
    core::TRelace *manages = project.AddRelation(&employee, &employee, core::kNonIdentifying);
    manages->SetName("manages");
    manages->RelParcParent = 1;
    // The self relation brings EMPLOYEE's key back into EMPLOYEE. A nonzero oidFKAtr tells the
    // migrated copy from the original, and the role name keeps the two apart in the diagram.
    for (TAtribut *migrated : project.attributes)
        if (migrated->oidEnt == employee.OID && migrated->oidFKAtr != 0)
            migrated->AtrRoleName = "MANAGER";

    project.stamp.ProjectName = "Shop";
    project.stamp.ModelName = "Orders";
    project.stamp.Author = "Jana Novakova";
    project.stamp.Version = "1.0";
    project.stamp.Created = project.stamp.Modified = 45000;
    project.AddStampItem()->Position = {620, 300};
    // Items(0) is the stamp just added if the project had none before.
    project.FindSubmodelItem(project.stampItems.Items(0)->OID, core::kItemStamp)->Position = {620, 300};
    core::TFreetext *note = project.AddFreeText();
    note->Lines = {"Orders are kept", "for ten years."};
    project.FindSubmodelItem(note->OID, core::kItemFreeText)->Position = {40, 500};
    // Comes last, because the steps above may mark the project as changed.
    project.changed = false;
}

} // namespace veltrix::test
