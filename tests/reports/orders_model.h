#pragma once

#include "reports/report_model.h"

namespace veltrix::test {

// The model of the "orders" report case: customers place orders of order lines; amounts are
// typed by a domain; the type set allows checks and defaults.
inline void BuildOrders(ReportModel &m)
{
    using namespace core;
    m.typeSet().Checks = true;
    m.typeSet().Defaults = true;
    tprojekt &p = *m.project;

    TDict_item *money = p.AddDictItem("Money", ReportModel::kNumeric, 12, 2);
    money->DictDefault = "0";
    money->DictCheck = "VALUE >= 0";
    money->DictDescription = "An amount in euros";
    TDict_item *code = p.AddDictItem("Code", ReportModel::kChar, 10, 0);
    code->DictDescription = "Short code";

    TEntita *customer = m.entity("Customer");
    m.key(customer, "CustomerId");
    m.attribute(customer, "Name", ReportModel::kChar, 40)->AtrNotNull = true;
    TAtribut *email = m.attribute(customer, "Email", ReportModel::kChar, 80);
    email->AtrCheck = "Email LIKE '%@%'";
    email->AtrDescription = "Where invoices go";

    TEntita *order = m.entity("Order");
    m.key(order, "OrderNo");
    TAtribut *date = m.attribute(order, "OrderDate", ReportModel::kDate);
    date->AtrNotNull = true;
    date->AtrDefault = "CURRENT_DATE";
    // The domain's default and check are reported, not the attribute's own.
    m.typedBy(order, "Total", money)->AtrDefault = "1";

    TEntita *line = m.entity("OrderLine");
    m.key(line, "LineNo");
    m.attribute(line, "Product", ReportModel::kChar, 30);
    m.typedBy(line, "Amount", money);

    TRelace *places = m.relation(customer, order, kNonIdentifying, "places");
    places->RelRefParentUpdate = kCascade;
    places->RelRefParentDelete = kRestrict;
    for (TAtribut *migrated : p.attributes)
        if (migrated->oidFKRel == places->OID)
            migrated->AtrRoleName = "Buyer";
    TRelace *contains = m.relation(order, line, kIdentifying, "contains");
    contains->RelRefParentUpdate = kFifthRule;
    contains->RelRefParentDelete = kCascade;
    contains->RelRefChildInsert = kRestrict;
    contains->RelDescription = "Lines of an order";
    m.relation(customer, customer, kInformative, "recommends");
}
} // namespace veltrix::test
