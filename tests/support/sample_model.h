#pragma once

#include "core/projekt.h"

namespace veltrix::test {

// Fills a project (on the ModelFixture type set) with one object of every kind: two entities
// with keys, an identifying relation, an index with an item, a domain, the main submodel with
// items for every shown object, a stamp item, a free text and an inheritance link.
inline void FillSampleModel(core::tprojekt &project)
{
    using namespace core;
    TEntita *customer = project.AddEntity();
    customer->SetName("Customer");
    customer->Notes = {"Buyers", ""};
    customer->Position = {10, 20};
    TEntita *order = project.AddEntity();
    order->SetName("Order");
    order->Colour = 0x00CCFF;

    TDict_item *money = project.AddDictItem("Money", 30, 12, 2);
    money->DictCheck = "VALUE >= 0";

    auto addAttribute = [&](TEntita *owner, const char *name, bool key, std::int32_t type,
                            std::int32_t dict) {
        auto attribute = project.attributes.NewItem();
        attribute->SetName(name);
        attribute->AtrColName = name;
        attribute->oidEnt = owner->OID;
        attribute->AtrPK = key;
        attribute->oidType = type;
        attribute->oidDict = dict;
        attribute->AtrDescription = std::string("The ") + name;
        return project.attributes.Add(std::move(attribute));
    };
    addAttribute(customer, "customer_id", true, 10, 0);
    addAttribute(customer, "name", false, 20, 0)->AtrLength = 40;
    addAttribute(order, "order_no", true, 10, 0);
    addAttribute(order, "total", false, 0, money->OID);
    TRelace *places = project.AddRelation(customer, order, kIdentifying);
    places->RelDescription = "places";

    auto index = project.indexes.NewItem();
    index->SetName("IX_ORDER_TOTAL");
    index->oidEnt = order->OID;
    index->IndexUnique = true;
    const std::int32_t indexOID = project.indexes.Add(std::move(index))->OID;
    auto item = project.indexItems.NewItem();
    item->SetName("total");
    item->oidInd = indexOID;
    item->oidAtr = 4;
    project.indexItems.Add(std::move(item));

    project.EnsureDefaultSubmodel();
    for (TEntita *entity : {customer, order})
        project.AddSubmodelItem(*entity);
    project.AddStampItem()->Position = {500, 20};
    project.AddFreeText()->Lines = {"Orders are never deleted."};

    auto link = std::make_unique<TRelace>();
    link->OID = 1;
    link->RelType = kInheritParentSide;
    link->OidEntParent = customer->OID;
    project.inheritedRelations.Add(std::move(link));

    project.stamp.ProjectName = "Shop";
    project.stamp.Author = "Ann";
    project.beforeScript = {"-- before"};
    project.options[kTriggers] = true;
}

} // namespace veltrix::test
