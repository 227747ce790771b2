// Builds the bundled example model through the project's own operations: an order-processing
// model with customers, orders, order items and products.
//   make_example --typesets trivane.dfa --typeset 90 -o shop.vtx
#include "core/model_file.h"
#include "core/tglobal.h"
#include "generation/typeset_loading.h"

#include <iostream>

using namespace veltrix::core;

namespace {

class ExampleBuilder
{
public:
    explicit ExampleBuilder(tprojekt &project) : p(project) {}

    // Types are found by their conversion key, which names them on every platform.
    const TTyp &type(const char *key)
    {
        for (const TTyp *t : *p.types)
            if (t->ConversionKey == key)
                return *t;
        throw std::runtime_error(std::string("the type set has no type with the key ") + key);
    }

    TEntita *entity(const char *name, TPoint position, const char *note)
    {
        TEntita *e = p.AddEntity();
        e->SetName(name);
        e->EntTableName = p.TableNameFor(*e);
        e->Position = position;
        e->Notes = {note};
        p.AddSubmodelItem(*e)->Position = position;
        return e;
    }

    TAtribut *attribute(TEntita *owner, const char *name, bool key, const TTyp &t, std::int32_t length = 0,
                        std::int32_t decimals = 0)
    {
        auto a = p.attributes.NewItem();
        a->SetName(name);
        a->oidEnt = owner->OID;
        a->AtrPK = key;
        a->AtrNotNull = key;
        a->oidType = t.OID;
        a->AtrLength = length;
        a->AtrDecimal = decimals;
        a->AtrColName = p.ColumnNameFor(*a);
        return p.attributes.Add(std::move(a));
    }

    TAtribut *domainAttribute(TEntita *owner, const char *name, const TDict_item &domain)
    {
        auto a = p.attributes.NewItem();
        a->SetName(name);
        a->oidEnt = owner->OID;
        a->oidDict = domain.OID;
        a->AtrNotNull = true;
        a->AtrColName = p.ColumnNameFor(*a);
        return p.attributes.Add(std::move(a));
    }

    tprojekt &p;
};

void build(tprojekt &project)
{
    ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    project.stamp.ProjectName = "Shop";
    project.stamp.ModelName = "Order processing";
    project.stamp.Author = "Veltrix";
    project.stamp.Version = "1.0";
    project.stamp.Notes = {"Customers place orders of products."};

    TDict_item *money = project.AddDictItem("Money", b.type("NUMERIC").OID, 12, 2);
    money->DictCheck = "VALUE >= 0";
    money->DictDescription = "An amount in the shop's currency";
    money->PhysicalName = project.DomainNameFor(*money);
    TDict_item *quantity = project.AddDictItem("Quantity", b.type("INTEGER").OID, 0, 0);
    quantity->DictDefault = "1";
    quantity->DictCheck = "VALUE > 0";
    quantity->PhysicalName = project.DomainNameFor(*quantity);

    TEntita *customer = b.entity("Customer", {40, 40}, "Someone who buys");
    b.attribute(customer, "customer id", true, b.type("INTEGER"));
    b.attribute(customer, "name", false, b.type("VARCHAR"), 80)->AtrNotNull = true;
    b.attribute(customer, "email", false, b.type("VARCHAR"), 120)->AtrUnique = true;

    TEntita *product = b.entity("Product", {420, 40}, "Something the shop sells");
    b.attribute(product, "product id", true, b.type("INTEGER"));
    b.attribute(product, "title", false, b.type("VARCHAR"), 100)->AtrNotNull = true;
    b.domainAttribute(product, "price", *money);

    TEntita *order = b.entity("Order", {40, 260}, "One purchase of a customer");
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

    auto index = project.indexes.NewItem();
    index->SetName("IX_PRODUCT_TITLE");
    index->oidEnt = product->OID;
    index->IndexUnique = true;
    const std::int32_t indexOID = project.indexes.Add(std::move(index))->OID;
    auto column = project.indexItems.NewItem();
    column->SetName("title");
    column->oidInd = indexOID;
    for (const TAtribut *a : project.attributes)
        if (a->oidEnt == product->OID && a->Name == "title")
            column->oidAtr = a->OID;
    project.indexItems.Add(std::move(column));

    TRazitko_item *stamp = project.AddStampItem();
    stamp->Position = {760, 40};
    project.FindSubmodelItem(stamp->OID, kItemStamp)->Position = stamp->Position;
    TFreetext *note = project.AddFreeText();
    note->Lines = {"Orders are kept for ten years;", "products are never deleted."};
    note->Position = {760, 260};
    project.FindSubmodelItem(note->OID, kItemFreeText)->Position = note->Position;
    project.RememberSourceValues();
}

std::string argument(int argc, char **argv, const std::string &option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == option)
            return argv[i + 1];
    throw std::invalid_argument("missing " + option);
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const std::string definitions = argument(argc, argv, "--typesets");
        const int typeSet = std::stoi(argument(argc, argv, "--typeset"));
        const std::string output = argument(argc, argv, "-o");

        tglobal settings;
        if (veltrix::gen::LoadTypeSetFile(definitions, settings.sady) != veltrix::gen::TypeSetLoad::Loaded)
            return 1;
        InstallGlobal(&settings);

        tprojekt project;
        project.InitNewModel(static_cast<std::uint16_t>(typeSet));
        if (!project.typeSet)
            return 1;
        build(project);
        SaveToFile(project, output);
        InstallGlobal(nullptr);
    } catch (const std::exception &error) {
        std::cerr << "make_example: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
