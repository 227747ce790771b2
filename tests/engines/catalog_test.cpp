#include "engines/catalog.h"

#include <functional>

#include <gtest/gtest.h>

namespace veltrix::engines {
namespace {

Catalog SampleCatalog()
{
    Catalog catalog;
    Table customer{
        "CUSTOMER",      {{"CUSTOMER_NO", "INTEGER", true, {}}, {"CODE", "VARCHAR(10)", false, "'X'"}},
        {"CUSTOMER_NO"}, {},
        {{"CODE"}},      {}};
    Table orders;
    orders.name = "ORDERS";
    orders.columns = {{"CUSTOMER_NO", "INTEGER", true, {}},
                      {"ORDER_NO", "INTEGER", true, {}},
                      {"ORDERED", "DATE", false, {}}};
    orders.primaryKey = {"CUSTOMER_NO", "ORDER_NO"};
    orders.foreignKeys = {
        {"FK_1", {"CUSTOMER_NO"}, "CUSTOMER", {"CUSTOMER_NO"}, RefAction::Cascade, RefAction::None}};
    orders.indexes = {{"IX_ORDERED", true, {{"ORDERED", true}, {"ORDER_NO", false}}}};
    catalog.tables = {customer, orders};
    catalog.domains = {"D_CODE"};
    return catalog;
}

Table &TableOf(Catalog &catalog, const char *name)
{
    for (Table &table : catalog.tables)
        if (table.name == name)
            return table;
    throw std::logic_error(name);
}

struct DifferenceCase
{
    const char *what;
    std::function<void(Catalog &)> change;
    const char *line; // the single difference expected
};

TEST(CatalogComparison, ReportsEachKindOfDifferenceOnItsOwnLine)
{
    const DifferenceCase cases[] = {
        {"missing table", [](Catalog &c) { c.tables.erase(c.tables.begin()); }, "table CUSTOMER: missing"},
        {"extra table",
         [](Catalog &c) {
             c.tables.push_back({"LOG", {}, {}, {}, {}, {}});
         },
         "table LOG: not expected"},
        {"missing column", [](Catalog &c) { TableOf(c, "ORDERS").columns.pop_back(); },
         "table ORDERS: column ORDERED missing"},
        {"extra column",
         [](Catalog &c) {
             TableOf(c, "ORDERS").columns.push_back({"NOTE", "BLOB", false, {}});
         },
         "table ORDERS: column NOTE not expected"},
        {"type", [](Catalog &c) { TableOf(c, "CUSTOMER").columns[1].type = "VARCHAR(11)"; },
         "table CUSTOMER: column CODE: type VARCHAR(10) expected, VARCHAR(11) found"},
        {"nullability", [](Catalog &c) { TableOf(c, "ORDERS").columns[2].notNull = true; },
         "table ORDERS: column ORDERED: nullable expected, NOT NULL found"},
        {"default", [](Catalog &c) { TableOf(c, "CUSTOMER").columns[1].defaultText.reset(); },
         "table CUSTOMER: column CODE: default ''X'' expected, none found"},
        {"column order",
         [](Catalog &c) {
             auto &columns = TableOf(c, "ORDERS").columns;
             std::swap(columns[0], columns[1]);
         },
         "table ORDERS: columns in order CUSTOMER_NO, ORDER_NO, ORDERED expected, ORDER_NO, CUSTOMER_NO, "
         "ORDERED "
         "found"},
        {"primary key", [](Catalog &c) { TableOf(c, "ORDERS").primaryKey = {"ORDER_NO"}; },
         "table ORDERS: primary key (CUSTOMER_NO, ORDER_NO) expected, (ORDER_NO) found"},
        {"no primary key", [](Catalog &c) { TableOf(c, "CUSTOMER").primaryKey.clear(); },
         "table CUSTOMER: primary key (CUSTOMER_NO) expected, none found"},
        {"foreign key action",
         [](Catalog &c) { TableOf(c, "ORDERS").foreignKeys[0].onUpdate = RefAction::Restrict; },
         "table ORDERS: foreign key (CUSTOMER_NO) REFERENCES CUSTOMER (CUSTOMER_NO): ON UPDATE CASCADE "
         "expected, "
         "RESTRICT found"},
        {"foreign key parent", [](Catalog &c) { TableOf(c, "ORDERS").foreignKeys[0].parentTable = "CLIENT"; },
         "table ORDERS: foreign key (CUSTOMER_NO) REFERENCES CUSTOMER (CUSTOMER_NO) missing\n"
         "table ORDERS: foreign key (CUSTOMER_NO) REFERENCES CLIENT (CUSTOMER_NO) not expected"},
        {"unique constraint", [](Catalog &c) { TableOf(c, "CUSTOMER").uniqueConstraints.clear(); },
         "table CUSTOMER: UNIQUE (CODE) missing"},
        {"index order", [](Catalog &c) { TableOf(c, "ORDERS").indexes[0].columns[0].descending = false; },
         "table ORDERS: UNIQUE INDEX IX_ORDERED (ORDERED DESC, ORDER_NO) expected, UNIQUE INDEX IX_ORDERED "
         "(ORDERED, ORDER_NO) found"},
        {"index kind", [](Catalog &c) { TableOf(c, "ORDERS").indexes[0].unique = false; },
         "table ORDERS: UNIQUE INDEX IX_ORDERED (ORDERED DESC, ORDER_NO) expected, INDEX IX_ORDERED (ORDERED "
         "DESC, "
         "ORDER_NO) found"},
        {"index name", [](Catalog &c) { TableOf(c, "ORDERS").indexes[0].name = "IX_OTHER"; },
         "table ORDERS: index IX_ORDERED missing\ntable ORDERS: index IX_OTHER not expected"},
        {"domain", [](Catalog &c) { c.domains.clear(); }, "domain D_CODE: missing"},
    };
    const Catalog expected = SampleCatalog();
    for (const DifferenceCase &test : cases) {
        Catalog actual = SampleCatalog();
        test.change(actual);
        std::string lines;
        for (const std::string &line : CompareCatalogs(expected, actual))
            lines += (lines.empty() ? "" : "\n") + line;
        EXPECT_EQ(lines, test.line) << test.what;
    }
}

TEST(CatalogComparison, FindsNoDifferenceWhateverTheOrderOfTablesKeysAndIndexes)
{
    Catalog actual = SampleCatalog();
    std::swap(actual.tables[0], actual.tables[1]);
    Table &orders = TableOf(actual, "ORDERS");
    orders.foreignKeys.insert(
        orders.foreignKeys.begin(),
        {"", {"ORDER_NO"}, "CUSTOMER", {"CUSTOMER_NO"}, RefAction::None, RefAction::None});
    orders.indexes.insert(orders.indexes.begin(), Index{"IX_A", false, {{"ORDER_NO", false}}});
    Catalog expected = SampleCatalog();
    Table &expectedOrders = TableOf(expected, "ORDERS");
    expectedOrders.foreignKeys.push_back(
        {"FK_2", {"ORDER_NO"}, "CUSTOMER", {"CUSTOMER_NO"}, RefAction::None, RefAction::None});
    expectedOrders.indexes.push_back(Index{"IX_A", false, {{"ORDER_NO", false}}});
    EXPECT_TRUE(CompareCatalogs(expected, actual).empty());
}

TEST(CatalogComparison, TakesAnUndeclaredActionForNoActionAndRestrictOnlyWhenTold)
{
    Catalog expected = SampleCatalog();
    Catalog actual = SampleCatalog();
    TableOf(actual, "ORDERS").foreignKeys[0].onDelete = RefAction::NoAction;
    EXPECT_TRUE(CompareCatalogs(expected, actual).empty());

    TableOf(actual, "ORDERS").foreignKeys[0].onDelete = RefAction::Restrict;
    EXPECT_EQ(CompareCatalogs(expected, actual).size(), 1u);
    EXPECT_TRUE(CompareCatalogs(expected, actual, {.restrictMeansNoAction = true}).empty());
}

TEST(CatalogComparison, LeavesTypesAndDefaultsOutWhenTold)
{
    Catalog actual = SampleCatalog();
    TableOf(actual, "CUSTOMER").columns[1].type = "TEXT";
    TableOf(actual, "CUSTOMER").columns[1].defaultText = "'Y'";
    EXPECT_EQ(CompareCatalogs(SampleCatalog(), actual).size(), 2u);
    EXPECT_TRUE(CompareCatalogs(SampleCatalog(), actual, {.types = false, .defaults = false}).empty());
}

TEST(CatalogText, ListsEveryTableWithItsColumnsKeysAndIndexes)
{
    Catalog catalog = SampleCatalog();
    std::swap(catalog.tables[0], catalog.tables[1]);
    Normalize(catalog);
    EXPECT_EQ(CatalogText(catalog),
              "TABLE CUSTOMER\n"
              "  CUSTOMER_NO INTEGER NOT NULL\n"
              "  CODE VARCHAR(10) DEFAULT 'X'\n"
              "  PRIMARY KEY (CUSTOMER_NO)\n"
              "  UNIQUE (CODE)\n"
              "TABLE ORDERS\n"
              "  CUSTOMER_NO INTEGER NOT NULL\n"
              "  ORDER_NO INTEGER NOT NULL\n"
              "  ORDERED DATE\n"
              "  PRIMARY KEY (CUSTOMER_NO, ORDER_NO)\n"
              "  FOREIGN KEY FK_1 (CUSTOMER_NO) REFERENCES CUSTOMER (CUSTOMER_NO) ON UPDATE "
              "CASCADE\n"
              "  UNIQUE INDEX IX_ORDERED (ORDERED DESC, ORDER_NO)\n"
              "DOMAIN D_CODE\n");
}

TEST(RefActionText, ReadsTheSpellingsEnginesUse)
{
    const std::pair<const char *, RefAction> cases[] = {
        {"NO ACTION", RefAction::NoAction},
        {"no_action", RefAction::NoAction},
        {"RESTRICT", RefAction::Restrict},
        {"Cascade", RefAction::Cascade},
        {"SET NULL", RefAction::SetNull},
        {"SET_DEFAULT", RefAction::SetDefault},
        {"", RefAction::None},
        {"SETNULL", RefAction::None},
    };
    for (const auto &[text, action] : cases)
        EXPECT_EQ(RefActionFromText(text), action) << text;
}

} // namespace
} // namespace veltrix::engines
