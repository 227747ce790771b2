// The showcase: an order-processing model that holds every kind of key, relation, referential
// action, index, check and script that the generator turns into SQL.
//
// Relations and their referential actions (parent update / parent delete / child insert / child update):
//   places        CUSTOMER -> CUSTOMER_ORDER     identifying      cascade  / restrict / restrict / restrict
//   holds         CUSTOMER_ORDER -> ORDER_LINE   identifying      cascade  / cascade  / -        / -
//   is shipped in ORDER_LINE -> SHIPMENT         identifying      cascade  / cascade  / restrict / restrict
//   is ordered as PRODUCT -> ORDER_LINE          non-identifying  restrict / restrict / restrict / restrict
//   refers        CUSTOMER -> CUSTOMER (self)    non-identifying  restrict / set null / restrict / -
//   bills to      ADDRESS -> CUSTOMER_ORDER      non-identifying  cascade  / restrict / restrict / restrict
//   delivers to   ADDRESS -> CUSTOMER_ORDER      non-identifying  set null / set null / -        / restrict
//   prices        CURRENCY -> PRODUCT            non-identifying  cascade  / restrict / restrict / restrict
// So every action occurs at least once, and the three identifying relations form a chain
// CUSTOMER -> CUSTOMER_ORDER -> ORDER_LINE -> SHIPMENT whose keys grow by one column per level.
// Whether an action is declared in the foreign key or carried out by a trigger is the generator's
// choice per action (the LPAR...DEKL and LCHILD...DEKL switches): generating once with the type set's
// choices and once with the opposite ones runs every action both ways.
//
// Checks on domains refer to the checked value as %value%, checks on attributes to their column as
// %colname%: the generator puts the column name in for both where a platform has no domains.
// Foreign keys are named by the model's rule, except the two between one pair of tables.
// User triggers are Firebird PSQL, each ended by the terminator isql is given for trigger bodies
// (^); %tablename% names their table. The before and after scripts hold plain statements: the after
// script drops the table the before script made, so a run shows their order and leaves nothing.
#include "example_builder.h"
#include "example_models.h"

namespace veltrix::examples {

using namespace core;

namespace {

constexpr const char *kCheckName = "CK_%TABLENAME%_%COLNAME%";

TRelace *relation(tprojekt &project, TEntita *parent, TEntita *child, std::uint8_t type, const char *name,
                  std::array<std::uint8_t, 4> actions)
{
    TRelace *r = project.AddRelation(parent, child, type);
    r->SetName(name);
    r->RelRefParentUpdate = actions[0];
    r->RelRefParentDelete = actions[1];
    r->RelRefChildInsert = actions[2];
    r->RelRefChildUpdate = actions[3];
    return r;
}

// A migrated column under a role name of its own, so that two relations between one pair of
// entities give two columns.
void playsRole(ExampleBuilder &b, const TRelace &r, const char *parentAttribute, const char *role,
               const char *column)
{
    TAtribut &a = b.migrated(r, parentAttribute);
    a.AtrRoleName = role;
    a.AtrColName = column;
}

} // namespace

void BuildShowcase(tprojekt &project)
{
    ExampleBuilder b(project, true);
    project.EnsureDefaultSubmodel();
    project.stamp.ProjectName = "Showcase";
    project.stamp.ModelName = "Orders, shipments and every rule";
    project.stamp.Author = "Veltrix";
    project.stamp.Version = "1.0";
    project.stamp.Notes = {"Every kind of key, relation, index and rule the generator handles."};
    project.domainNameRule = "D_%dictname%";
    project.fkNameRule = "FK_%CHILDTABLENAME%_%PARENTTABLENAME%";
    // Stored generation choices: everything a fresh database gets, and no drops; the declared or
    // trigger choices of the actions stay those of the type set.
    for (GenOption option : {kTables, kPrimaryKeys, kPkConstraint, kFkConstraint, kRefInteg, kIndexes,
                             kTriggers, kUserTriggers, kBeforeScript, kAfterScript, kDomains, kDictAsDomain})
        project.options[option] = true;
    project.beforeScript = {"-- Showcase: the before script runs first",
                            "CREATE TABLE SCRIPT_RUN (NOTE VARCHAR(40));"};
    project.afterScript = {"-- Showcase: the after script runs last", "DROP TABLE SCRIPT_RUN;"};

    TDict_item *code = b.domain("Code", b.type("VARCHAR"), 10, 0);
    code->DictCheck = "%value% = UPPER(%value%)";
    code->DictDescription = "A short code in capitals";
    TDict_item *money = b.domain("Money", b.type("NUMERIC"), 12, 2);
    money->DictDefault = "0";
    money->DictCheck = "%value% >= 0";
    money->DictDescription = "An amount, never negative";
    TDict_item *quantity = b.domain("Quantity", b.type("INTEGER"), 0, 0);
    quantity->DictDefault = "1";
    quantity->DictCheck = "%value% > 0";
    TDict_item *flag = b.domain("Flag", b.type("SMALLINT"), 0, 0);
    flag->DictDefault = "1";
    flag->DictCheck = "%value% IN (0, 1)";

    TEntita *currency = b.entity("Currency", {40, 40}, "A currency prices are given in");
    b.attribute(currency, "currency code", true, b.type("CHAR"), 3);
    TAtribut *currencyName = b.attribute(currency, "name", false, b.type("VARCHAR"), 40);
    currencyName->AtrNotNull = true;
    currencyName->AtrUnique = true;

    TEntita *customer =
        b.entity("Customer", {420, 40}, "Someone who buys; may have been referred by another");
    b.attribute(customer, "customer no", true, b.type("INTEGER"));
    b.attribute(customer, "name", false, b.type("VARCHAR"), 80)->AtrNotNull = true;
    b.attribute(customer, "email", false, b.type("VARCHAR"), 120)->AtrUnique = true;
    b.domainAttribute(customer, "credit limit", *money)->AtrConstraint = kCheckName;
    b.domainAttribute(customer, "is active", *flag)->AtrConstraint = kCheckName;
    customer->UserTriggers = {"CREATE TRIGGER %tablename%_BIU_EMAIL FOR %tablename%",
                              "ACTIVE BEFORE INSERT OR UPDATE POSITION 10",
                              "AS",
                              "BEGIN",
                              "  NEW.EMAIL = LOWER(TRIM(NEW.EMAIL));",
                              "END^"};

    TEntita *address = b.entity("Address", {800, 40}, "A place to send bills and goods to");
    b.attribute(address, "address no", true, b.type("INTEGER"));
    b.attribute(address, "street", false, b.type("VARCHAR"), 80)->AtrNotNull = true;
    b.attribute(address, "city", false, b.type("VARCHAR"), 40)->AtrNotNull = true;
    b.attribute(address, "postcode", false, b.type("VARCHAR"), 10)->AtrNotNull = true;

    TEntita *product = b.entity("Product", {40, 300}, "Something for sale");
    b.attribute(product, "product no", true, b.type("INTEGER"));
    TAtribut *productCode = b.domainAttribute(product, "code", *code);
    productCode->AtrUnique = true;
    productCode->AtrConstraint = kCheckName;
    b.attribute(product, "title", false, b.type("VARCHAR"), 100)->AtrNotNull = true;
    b.domainAttribute(product, "price", *money); // a check without a constraint name

    TEntita *order = b.entity("Customer order", {420, 300}, "One purchase of a customer");
    relation(project, customer, order, kIdentifying, "places", {kCascade, kRestrict, kRestrict, kRestrict});
    b.attribute(order, "order no", true, b.type("INTEGER"));
    b.attribute(order, "ordered at", false, b.type("TIMESTAMP"))->AtrNotNull = true;
    TAtribut *status = b.attribute(order, "status", false, b.type("VARCHAR"), 10);
    status->AtrNotNull = true;
    status->AtrDefault = "'NEW'";
    status->AtrCheck = "%colname% IN ('NEW', 'PAID', 'SENT')";
    status->AtrConstraint = kCheckName;
    order->UserTriggers = {"CREATE TRIGGER %tablename%_BIU_STATUS FOR %tablename%",
                           "ACTIVE BEFORE INSERT OR UPDATE POSITION 10",
                           "AS",
                           "BEGIN",
                           "  NEW.STATUS = UPPER(NEW.STATUS);",
                           "END^"};

    TEntita *line = b.entity("Order line", {420, 560}, "One product on an order");
    relation(project, order, line, kIdentifying, "holds", {kCascade, kCascade, kActionNone, kActionNone});
    b.attribute(line, "line no", true, b.type("SMALLINT"));
    relation(project, product, line, kNonIdentifying, "is ordered as",
             {kRestrict, kRestrict, kRestrict, kRestrict});
    b.domainAttribute(line, "quantity", *quantity)->AtrConstraint = kCheckName;
    b.domainAttribute(line, "unit price", *money)->AtrConstraint = kCheckName;
    TAtribut *discount = b.attribute(line, "discount pct", false, b.type("DECIMAL"), 5, 2);
    discount->AtrNotNull = true;
    discount->AtrDefault = "0";
    discount->AtrCheck = "%colname% BETWEEN 0 AND 100";
    discount->AtrConstraint = kCheckName;

    TEntita *shipment = b.entity("Shipment", {420, 820}, "A parcel that carries (part of) one order line");
    relation(project, line, shipment, kIdentifying, "is shipped in",
             {kCascade, kCascade, kRestrict, kRestrict});
    b.attribute(shipment, "shipment no", true, b.type("SMALLINT"));
    b.attribute(shipment, "shipped on", false, b.type("DATE"))->AtrNotNull = true;
    b.attribute(shipment, "pickup time", false, b.type("TIME"));
    TAtribut *weight = b.attribute(shipment, "weight kg", false, b.type("DOUBLE"));
    weight->AtrCheck = "%colname% > 0";
    weight->AtrConstraint = "CHK_%colname%";
    b.attribute(shipment, "tracking code", false, b.type("VARCHAR"), 30)->AtrUnique = true;
    b.attribute(shipment, "insured", false, b.type("BOOLEAN"));
    b.attribute(shipment, "parcel id", false, b.type("BIGINT"));

    TRelace *refers = relation(project, customer, customer, kNonIdentifying, "refers",
                               {kRestrict, kSetNull, kRestrict, kActionNone});
    playsRole(b, *refers, "customer no", "referred by", "REFERRED_BY");
    b.migrated(*refers, "customer no").AtrNotNull = false;

    TRelace *billsTo = relation(project, address, order, kNonIdentifying, "bills to",
                                {kCascade, kRestrict, kRestrict, kRestrict});
    playsRole(b, *billsTo, "address no", "billing address no", "BILLING_ADDRESS_NO");
    billsTo->ForeignKeyName = "FK_ORDER_BILLING_ADDRESS";
    TRelace *deliversTo = relation(project, address, order, kNonIdentifying, "delivers to",
                                   {kSetNull, kSetNull, kActionNone, kRestrict});
    playsRole(b, *deliversTo, "address no", "delivery address no", "DELIVERY_ADDRESS_NO");
    b.migrated(*deliversTo, "address no").AtrNotNull = false;
    deliversTo->ForeignKeyName = "FK_ORDER_DELIVERY_ADDRESS";

    TRelace *prices = relation(project, currency, product, kNonIdentifying, "prices",
                               {kCascade, kRestrict, kRestrict, kRestrict});
    b.migrated(*prices, "currency code").AtrNotNull = false;

    b.index(customer, "IX_CUSTOMER_NAME", false, false, {{"name"}});
    b.index(order, "IX_ORDER_ORDERED_AT", false, true, {{"ordered at", true}});
    b.index(address, "UX_ADDRESS_PLACE", true, false, {{"postcode"}, {"street"}, {"city"}});
    b.index(line, "IX_ORDER_LINE_PRODUCT", false, false, {{"product no"}, {"quantity", true}});

    b.stampAndNote({800, 300}, {800, 560},
                   {"Each action of each relation is listed", "at the top of showcase_model.cpp."});
    project.RememberSourceValues();
}

} // namespace veltrix::examples
