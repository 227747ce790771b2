#include "engines/expected_catalog.h"

#include "engines/showcase_fixture.h"

namespace veltrix::engines {
namespace {

using namespace core;

class ShowcaseCatalog : public ShowcaseFixture
{
protected:
    std::string TableText(const Catalog &catalog, const std::string &name)
    {
        const Table *table = catalog.FindTable(name);
        if (!table)
            return "no table " + name;
        return CatalogText(Catalog{{*table}, {}});
    }

    static SwitchOverrides AllActions(bool declared)
    {
        SwitchOverrides overrides;
        for (const char *name :
             {"LPARUPDRESTDEKL", "LPARUPDCASCDEKL", "LPARUPDSETNULLDEKL", "LPARDELRESTDEKL",
              "LPARDELCASCDEKL", "LPARDELSETNULLDEKL", "LCHILDINSRESTDEKL", "LCHILDUPDRESTDEKL"})
            overrides[name] = declared;
        return overrides;
    }
};

TEST_F(ShowcaseCatalog, GivesEveryTableItsColumnsKeysAndIndexes)
{
    const Catalog catalog = ExpectedCatalog(*project, {.domains = true}, AllActions(true));
    std::vector<std::string> names;
    for (const Table &table : catalog.tables)
        names.push_back(table.name);
    EXPECT_EQ(NameListText(names),
              "CURRENCY, CUSTOMER, ADDRESS, PRODUCT, CUSTOMER_ORDER, ORDER_LINE, SHIPMENT");

    // Two relations from ADDRESS give two columns; each action declared shows in its key.
    EXPECT_EQ(TableText(catalog, "CUSTOMER_ORDER"),
              "TABLE CUSTOMER_ORDER\n"
              "  CUSTOMER_NO INTEGER NOT NULL\n"
              "  ORDER_NO INTEGER NOT NULL\n"
              "  ORDERED_AT TIMESTAMP NOT NULL\n"
              "  STATUS VARCHAR(10) NOT NULL DEFAULT 'NEW'\n"
              "  BILLING_ADDRESS_NO INTEGER NOT NULL\n"
              "  DELIVERY_ADDRESS_NO INTEGER\n"
              "  PRIMARY KEY (CUSTOMER_NO, ORDER_NO)\n"
              "  FOREIGN KEY (CUSTOMER_NO) REFERENCES CUSTOMER (CUSTOMER_NO) ON "
              "UPDATE CASCADE ON DELETE "
              "RESTRICT\n"
              "  FOREIGN KEY (BILLING_ADDRESS_NO) REFERENCES ADDRESS (ADDRESS_NO) "
              "ON UPDATE "
              "CASCADE ON DELETE RESTRICT\n"
              "  FOREIGN KEY (DELIVERY_ADDRESS_NO) REFERENCES ADDRESS (ADDRESS_NO) "
              "ON UPDATE "
              "SET NULL ON DELETE SET NULL\n"
              "  INDEX IX_ORDER_ORDERED_AT (ORDERED_AT DESC)\n");
    // The end of the identifying chain holds the keys of all three levels above it.
    EXPECT_EQ(TableText(catalog, "SHIPMENT"), "TABLE SHIPMENT\n"
                                              "  CUSTOMER_NO INTEGER NOT NULL\n"
                                              "  ORDER_NO INTEGER NOT NULL\n"
                                              "  LINE_NO SMALLINT NOT NULL\n"
                                              "  SHIPMENT_NO SMALLINT NOT NULL\n"
                                              "  SHIPPED_ON DATE NOT NULL\n"
                                              "  PICKUP_TIME TIME\n"
                                              "  WEIGHT_KG DOUBLE\n"
                                              "  TRACKING_CODE VARCHAR(30)\n"
                                              "  INSURED BOOLEAN\n"
                                              "  PARCEL_ID BIGINT\n"
                                              "  PRIMARY KEY (CUSTOMER_NO, ORDER_NO, LINE_NO, SHIPMENT_NO)\n"
                                              "  FOREIGN KEY (CUSTOMER_NO, ORDER_NO, "
                                              "LINE_NO) REFERENCES ORDER_LINE (CUSTOMER_NO, "
                                              "ORDER_NO, LINE_NO) ON UPDATE CASCADE ON DELETE CASCADE\n"
                                              "  UNIQUE (TRACKING_CODE)\n");
    // Domain defaults reach the columns; the self relation refers to its own table.
    EXPECT_EQ(TableText(catalog, "CUSTOMER"), "TABLE CUSTOMER\n"
                                              "  CUSTOMER_NO INTEGER NOT NULL\n"
                                              "  NAME VARCHAR(80) NOT NULL\n"
                                              "  EMAIL VARCHAR(120)\n"
                                              "  CREDIT_LIMIT NUMERIC(12,2) NOT NULL DEFAULT 0\n"
                                              "  IS_ACTIVE SMALLINT NOT NULL DEFAULT 1\n"
                                              "  REFERRED_BY INTEGER\n"
                                              "  PRIMARY KEY (CUSTOMER_NO)\n"
                                              "  FOREIGN KEY (REFERRED_BY) REFERENCES "
                                              "CUSTOMER (CUSTOMER_NO) ON UPDATE RESTRICT ON DELETE "
                                              "SET NULL\n"
                                              "  UNIQUE (EMAIL)\n"
                                              "  INDEX IX_CUSTOMER_NAME (NAME)\n");
    EXPECT_EQ(NameListText(catalog.domains), "D_CODE, D_MONEY, D_QUANTITY, D_FLAG");
}

TEST_F(ShowcaseCatalog, DeclaresNoActionThatTriggersCarryOut)
{
    const Catalog catalog = ExpectedCatalog(*project, {}, AllActions(false));
    int keys = 0;
    for (const Table &table : catalog.tables)
        for (const ForeignKey &key : table.foreignKeys) {
            ++keys;
            EXPECT_EQ(key.onUpdate, RefAction::None) << ForeignKeyText(key);
            EXPECT_EQ(key.onDelete, RefAction::None) << ForeignKeyText(key);
        }
    EXPECT_EQ(keys, 8);

    SwitchOverrides onlyDeleteCascade = AllActions(false);
    onlyDeleteCascade["lpardelcascdekl"] = true;
    const Catalog deleteCascade = ExpectedCatalog(*project, {}, onlyDeleteCascade);
    const Table *line = deleteCascade.FindTable("ORDER_LINE");
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->foreignKeys.size(), 2u);
    EXPECT_EQ(line->foreignKeys[0].parentTable, "CUSTOMER_ORDER");
    EXPECT_EQ(line->foreignKeys[0].onDelete, RefAction::Cascade);
    EXPECT_EQ(line->foreignKeys[0].onUpdate, RefAction::None);
    EXPECT_EQ(line->foreignKeys[1].parentTable, "PRODUCT");
    EXPECT_EQ(line->foreignKeys[1].onDelete, RefAction::None);
}

TEST_F(ShowcaseCatalog, LeavesOutWhatTheSwitchesDoNotGenerate)
{
    const Catalog bare = ExpectedCatalog(
        *project, {},
        {{"LREFINTEGGENER", false}, {"LINDEXGENER", false}, {"LPKGENER", false}, {"LDOMAINGENER", false}});
    ASSERT_EQ(bare.tables.size(), 7u);
    for (const Table &table : bare.tables) {
        EXPECT_TRUE(table.foreignKeys.empty()) << table.name;
        EXPECT_TRUE(table.indexes.empty()) << table.name;
        EXPECT_TRUE(table.primaryKey.empty()) << table.name;
        EXPECT_FALSE(table.columns.empty()) << table.name;
    }
    EXPECT_TRUE(bare.domains.empty());
    EXPECT_TRUE(ExpectedCatalog(*project, {}, {{"LTABLEGENER", false}, {"LDOMAINGENER", false}}).Empty());
    EXPECT_THROW(ExpectedCatalog(*project, {}, {{"LNOSUCHSWITCH", true}}), std::invalid_argument);
    fixture.typeSet().DeclaredChoices.fill(0); // the set fixes every declared or trigger choice
    EXPECT_THROW(ExpectedCatalog(*project, {}, AllActions(false)), std::invalid_argument);
}

TEST_F(ShowcaseCatalog, SpellsNamesTypesDefaultsAndIndexOrderAsTheEngineDoes)
{
    EnginePlatform engine;
    engine.nameCase = EnginePlatform::NameCase::Lower;
    engine.perColumnDescending = false;
    engine.typeName = [](const PhysicalInfo &info) { return "t:" + info.typeName; };
    engine.defaultText = [](const std::string &text) { return "(" + text + ")"; };
    const Catalog catalog = ExpectedCatalog(*project, engine);
    EXPECT_TRUE(catalog.domains.empty()); // this engine keeps none

    const Table *line = catalog.FindTable("order_line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->columns[4].name, "quantity");
    EXPECT_EQ(line->columns[4].type, "t:INTEGER");
    EXPECT_EQ(line->columns[4].defaultText, "(1)");
    EXPECT_EQ(line->foreignKeys[0].parentTable, "customer_order");
    EXPECT_EQ(NameListText(line->foreignKeys[0].parentColumns), "customer_no, order_no");
    // Without an order per column, the ascending index keeps its descending item ascending.
    ASSERT_EQ(line->indexes.size(), 1u);
    EXPECT_EQ(IndexText(line->indexes[0]), "INDEX ix_order_line_product (product_no, quantity)");
    const Table *order = catalog.FindTable("customer_order");
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->indexes.size(), 1u);
    EXPECT_EQ(IndexText(order->indexes[0]), "INDEX ix_order_ordered_at (ordered_at DESC)");

    engine.perColumnDescending = true;
    const Catalog perColumn = ExpectedCatalog(*project, engine);
    ASSERT_NE(perColumn.FindTable("order_line"), nullptr);
    EXPECT_EQ(IndexText(perColumn.FindTable("order_line")->indexes.at(0)),
              "INDEX ix_order_line_product (product_no, quantity DESC)");
}

} // namespace
} // namespace veltrix::engines
