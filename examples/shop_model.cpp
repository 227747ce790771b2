// The order-processing example: customers, orders, order items and products.
#include "example_builder.h"
#include "example_models.h"

namespace veltrix::examples {

using namespace core;

void BuildShop(tprojekt &project)
{
    ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    project.stamp.ProjectName = "Shop";
    project.stamp.ModelName = "Order processing";
    project.stamp.Author = "Veltrix";
    project.stamp.Version = "1.0";
    project.stamp.Notes = {"Customers place orders of products."};
    // Stored generation choices: tables with their keys, indexes and foreign keys; the declared or
    // trigger choices of the actions stay those of the type set.
    for (GenOption option :
         {kTables, kPrimaryKeys, kPkConstraint, kFkConstraint, kRefInteg, kIndexes, kDomains})
        project.options[option] = true;

    TDict_item *money = b.domain("Money", b.type("NUMERIC"), 12, 2);
    money->DictCheck = "%value% >= 0";
    money->DictDescription = "An amount in the shop's currency";
    TDict_item *quantity = b.domain("Quantity", b.type("INTEGER"), 0, 0);
    quantity->DictDefault = "1";
    quantity->DictCheck = "%value% > 0";

    TEntita *customer = b.entity("Customer", {40, 40}, "Someone who buys");
    b.attribute(customer, "customer id", true, b.type("INTEGER"));
    b.attribute(customer, "name", false, b.type("VARCHAR"), 80)->AtrNotNull = true;
    b.attribute(customer, "email", false, b.type("VARCHAR"), 120)->AtrUnique = true;

    TEntita *product = b.entity("Product", {420, 40}, "Something the shop sells");
    b.attribute(product, "product id", true, b.type("INTEGER"));
    b.attribute(product, "title", false, b.type("VARCHAR"), 100)->AtrNotNull = true;
    b.domainAttribute(product, "price", *money);

    TEntita *order = b.entity("Order", {40, 260}, "One purchase of a customer");
    order->EntTableName = "Orders"; // ORDER is a reserved word in SQL
    b.attribute(order, "order no", true, b.type("INTEGER"));
    b.attribute(order, "ordered on", false, b.type("DATE"))->AtrNotNull = true;

    TEntita *item = b.entity("Order item", {420, 260}, "One product on an order");
    b.attribute(item, "line no", true, b.type("INTEGER"));
    b.domainAttribute(item, "quantity", *quantity);
    b.domainAttribute(item, "unit price", *money);

    TRelace *places = project.AddRelation(customer, order, kNonIdentifying);
    places->SetName("places");
    places->RelDescription = "A customer places orders";
    TRelace *holds = project.AddRelation(order, item, kIdentifying);
    holds->SetName("holds");
    TRelace *ordered = project.AddRelation(product, item, kNonIdentifying);
    ordered->SetName("is ordered as");

    b.index(product, "IX_PRODUCT_TITLE", true, false, {{"title"}});

    b.stampAndNote({760, 40}, {760, 260}, {"Orders are kept for ten years;", "products are never deleted."});
    project.RememberSourceValues();
}

} // namespace veltrix::examples
