/*
 * Builds quoting rules from short lists of settings and compares the names they give back with
 * fixed strings. The rule objects are const and local to a test, so no state passes between tests.
 * Quote also obeys a set that wants quotes round all names, QuoteWhenNeeded looks only at whether
 * the name itself needs them, and CatalogName gives the spelling that results once unquoted names
 * are folded. ShortName stands apart from these rules: it takes only a text and a length limit.
 */
#include "core/identifier_quoting.h"

#include <gtest/gtest.h>

namespace veltrix::core {
namespace {

struct QuoteCase
{
    const char *name;
    const char *doubleQuoted; // with IdentifierQuote "
    const char *bracketed;    // with IdentifierQuote []
};

// Only the closing character is doubled, so a]b changes inside brackets but not inside double
// quotes, and a"b the other way round. An empty name stays empty instead of becoming a bare pair
// of quotes.
const QuoteCase kCases[] = {
    {"ORDER_LINE", "ORDER_LINE", "ORDER_LINE"}, // plain: left as it is, whatever its case
    {"OrderLine", "OrderLine", "OrderLine"},
    {"_x1", "_x1", "_x1"},
    {"Order", "\"Order\"", "[Order]"}, // reserved, in any letter case
    {"select", "\"select\"", "[select]"},
    {"Orders", "Orders", "Orders"}, // only whole words are reserved
    {"order line", "\"order line\"", "[order line]"},
    {"1st", "\"1st\"", "[1st]"},
    {"Plze\xf2", "\"Plze\xf2\"", "[Plze\xf2]"}, // a letter beyond ASCII
    {"a\"b", "\"a\"\"b\"", "[a\"b]"},           // the closing quote is doubled
    {"a]b", "\"a]b\"", "[a]]b]"},
    {"", "", ""},
};

TEST(IdentifierQuoting, QuotesExactlyTheNamesThatNeedItInTheSetsOwnQuotes)
{
    // The reserved words come in two entries, one of them in lower case, so the table passes only
    // if entries add up and letter case is ignored. The other set lists both words in one entry.
    const IdentifierQuoting doubled(
        {"IdentifierQuote S \"", "ReservedWords S SELECT", "ReservedWords S order"});
    const IdentifierQuoting bracketed({"IdentifierQuote S []", "ReservedWords S ORDER SELECT"});
    for (const QuoteCase &c : kCases) {
        EXPECT_EQ(doubled.Quote(c.name), c.doubleQuoted) << c.name;
        EXPECT_EQ(bracketed.Quote(c.name), c.bracketed) << c.name;
    }
}

TEST(IdentifierQuoting, ASetThatQuotesEveryNameQuotesPlainNamesTooButNotWhereOnlyNeedAsks)
{
    // QuoteAllNames must not leak into QuoteWhenNeeded. In the case "]]" both brackets are doubled
    // to four and the closing one follows, which makes five after the opening bracket.
    const IdentifierQuoting all({"IdentifierQuote S []", "QuoteAllNames B 1", "UnquotedNames S UPPER"});
    const struct
    {
        const char *name, *quoted, *whenNeeded;
    } cases[] = {
        {"ORDER_LINE", "[ORDER_LINE]", "ORDER_LINE"},
        {"a]b", "[a]]b]", "[a]]b]"},
        {"]]", "[]]]]]", "[]]]]]"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(all.Quote(c.name), c.quoted) << c.name;
        EXPECT_EQ(all.QuoteWhenNeeded(c.name), c.whenNeeded) << c.name;
    }
    // Written in quotes, every name keeps its case in the catalog.
    EXPECT_EQ(all.CatalogName("Order_line"), "Order_line");
    const IdentifierQuoting off({"IdentifierQuote S \"", "QuoteAllNames B 0"});
    EXPECT_EQ(off.Quote("ORDER_LINE"), "ORDER_LINE");
    EXPECT_EQ(off.Quote("a\"b"), "\"a\"\"b\"");
}

TEST(IdentifierQuoting, ASetWithoutQuotesLeavesNamesAsTheyAreButStillKnowsItsReservedWords)
{
    // NeedsQuotes judges the name alone, so it can be true while CanQuote is false and Quote
    // changes nothing.
    const IdentifierQuoting none({"ReservedWords S ORDER", "lDomains B 1"});
    EXPECT_FALSE(none.CanQuote());
    EXPECT_EQ(none.Quote("Order"), "Order");
    EXPECT_TRUE(none.NeedsQuotes("Order"));
    EXPECT_TRUE(none.NeedsQuotes("a b"));
    EXPECT_FALSE(none.NeedsQuotes("A_B"));
}

TEST(IdentifierQuoting, CatalogNamesFoldOnlyTheNamesWrittenWithoutQuotes)
{
    const IdentifierQuoting upper({"IdentifierQuote S \"", "UnquotedNames S UPPER", "ReservedWords S ORDER"});
    const IdentifierQuoting lower({"IdentifierQuote S \"", "UnquotedNames S lower", "ReservedWords S ORDER"});
    const IdentifierQuoting keep({"IdentifierQuote S \""});
    const struct
    {
        const char *name, *upper, *lower, *keep;
    } cases[] = {
        {"Order_line", "ORDER_LINE", "order_line", "Order_line"},
        {"Order", "Order", "Order", "Order"},
        {"Order line", "Order line", "Order line", "Order line"},
    };
    // Order is reserved and "Order line" has a space, so both would be written in quotes and keep
    // their case under all three sets. Only Order_line folds, and without an UnquotedNames entry
    // it stays too.
    for (const auto &c : cases) {
        EXPECT_EQ(upper.CatalogName(c.name), c.upper) << c.name;
        EXPECT_EQ(lower.CatalogName(c.name), c.lower) << c.name;
        EXPECT_EQ(keep.CatalogName(c.name), c.keep) << c.name;
    }
}

TEST(ShortName, KeepsNamesWithinTheLimitAndApartWhenCut)
{
    EXPECT_EQ(ShortName("PK_ORDERS", 31), "PK_ORDERS");
    // Both names share their first 34 characters, so a plain cut at 31 would make them equal. The
    // first 26 are kept, and the last 5 have to tell them apart.
    const std::string a = ShortName("PK_A_VERY_LONG_TABLE_NAME_FOR_THE_ORDERS", 31);
    const std::string b = ShortName("PK_A_VERY_LONG_TABLE_NAME_FOR_THE_LINES", 31);
    EXPECT_EQ(a.size(), 31u);
    EXPECT_EQ(b.size(), 31u);
    EXPECT_EQ(a.substr(0, 26), "PK_A_VERY_LONG_TABLE_NAME_");
    EXPECT_NE(a, b);
    EXPECT_EQ(a, ShortName("PK_A_VERY_LONG_TABLE_NAME_FOR_THE_ORDERS", 31)); // stable
    // A limit of 4 leaves no room for those five characters, so the result is a plain cut.
    EXPECT_EQ(ShortName("ABCDEFGH", 4), "ABCD");
}

} // namespace
} // namespace veltrix::core
