// The automation face of a project: counts, members by index and by OID, and a few operations.
#include "core/model_check.h"
#include "core/model_file.h"
#include "core/projekt.h"

namespace veltrix::core {

namespace {

using P = tprojekt;

// Turns a failed lookup into a NoSuchObject error, so a script gets a message such as "no entity
// with OID 7" and never a null object. The argument what serves only as the noun in that message.
AutoValue objectByOID(const TListcleared &list, const AutoValue &oid, const char *what)
{
    TBase *found = list.ByOID(ToInteger(oid));
    if (!found)
        throw AutomationError(std::string("no ") + what + " with OID " + std::to_string(ToInteger(oid)),
                              AutomationFault::NoSuchObject);
    return AutoObject{found};
}

// Wraps a call on a project into a face member; the helpers below and the table all build their
// callable members through it. The downcast of self is unchecked, so these members may only be
// reached through the face of a tprojekt, which holds because only tprojekt::Face uses the table.
// The call is captured by value and lives as long as the member.
FaceMember method(int id, const char *name, ValueType type, std::function<AutoValue(P &, Arguments)> call)
{
    return {id,
            name,
            MemberKind::Method,
            type,
            [call](AutomationObject &self, Arguments args) { return call(static_cast<P &>(self), args); },
            {}};
}

// The list is passed as a function rather than a reference, because the table is built without a
// project at hand. It is fetched anew on each call, so the count belongs to the project the script
// is addressing at that moment.
FaceMember count(int id, const char *name, std::function<const TListcleared &(P &)> list)
{
    return method(id, name, ValueType::Integer,
                  [list](P &p, Arguments) { return AutoValue(list(p).Count()); });
}

// Takes a position as its argument, where find below takes an OID. The pointer what is captured as
// it is, without copying its text, so it must be a string literal or something else that outlives
// the face.
FaceMember item(int id, const char *name, const char *what, std::function<const TListcleared &(P &)> list)
{
    return method(id, name, ValueType::Object, [list, what](P &p, Arguments args) {
        return AutomationItem(list(p), Argument(args, 0), what);
    });
}

// Shares the list functions used by item but searches by OID, so its result does not depend on
// where the object stands in the list.
FaceMember find(int id, const char *name, const char *what, std::function<const TListcleared &(P &)> list)
{
    return method(id, name, ValueType::Object, [list, what](P &p, Arguments args) {
        return objectByOID(list(p), Argument(args, 0), what);
    });
}

// A project may have no type list. Raising an error here makes TypeCount, TypeIt and FindTypeItOID
// fail alike, instead of dereferencing null.
const TListcleared &typesOf(P &p)
{
    if (!p.types)
        throw AutomationError("the model has no type set");
    return *p.types;
}

// Save and ModelClose act through the design window and fail here when there is none. SaveToFile
// does not pass through this check and works on the project itself.
TProxyDesign &designOf(P &p)
{
    if (!p.design)
        throw AutomationError("the model is not open in a design window");
    return *p.design;
}

// The ids run from 1 to 34 and each is used once; a new member needs an unused one.
std::vector<FaceMember> projectMembers()
{
    // The list lambdas spell out their reference return type. Without it they would return a copy
    // by value, and the reference handed on by std::function would point at a destroyed temporary.
    return {
        method(1, "ValidObject", ValueType::Boolean,
               [](P &p, Arguments args) { return AutoValue(ValidObject(p, *ToObject(Argument(args, 0)))); }),
        count(2, "EntCount", [](P &p) -> const TListcleared & { return p.entities; }),
        item(3, "Ent", "entity", [](P &p) -> const TListcleared & { return p.entities; }),
        method(4, "DatType", ValueType::String,
               [](P &p, Arguments args) {
                   // The lookup is done here and not through objectByOID because TypeText needs
                   // the attribute itself, not an automation object.
                   const TAtribut *a = p.attributes.ByOID(ToInteger(Argument(args, 0)));
                   if (!a)
                       throw AutomationError("no attribute with OID " + std::to_string(ToInteger(args[0])),
                                             AutomationFault::NoSuchObject);
                   return AutoValue(p.TypeText(*a));
               }),
        count(5, "AtribCount", [](P &p) -> const TListcleared & { return p.attributes; }),
        item(6, "Atrib", "attribute", [](P &p) -> const TListcleared & { return p.attributes; }),
        count(7, "RelCount", [](P &p) -> const TListcleared & { return p.relations; }),
        item(8, "Rel", "relation", [](P &p) -> const TListcleared & { return p.relations; }),
        count(9, "DictCount", [](P &p) -> const TListcleared & { return p.dictionary; }),
        item(10, "DictIt", "dictionary item", [](P &p) -> const TListcleared & { return p.dictionary; }),
        count(11, "TypeCount", typesOf),
        item(12, "TypeIt", "type", typesOf),
        count(13, "Indexcount", [](P &p) -> const TListcleared & { return p.indexes; }),
        item(14, "Index", "index", [](P &p) -> const TListcleared & { return p.indexes; }),
        count(15, "IndexItemsCount", [](P &p) -> const TListcleared & { return p.indexItems; }),
        item(16, "IndexItem", "index item", [](P &p) -> const TListcleared & { return p.indexItems; }),
        count(17, "SubmodelCount", [](P &p) -> const TListcleared & { return p.submodels; }),
        item(18, "Submodel", "submodel", [](P &p) -> const TListcleared & { return p.submodels; }),
        WithFileNames(method(19, "ModelFileName", ValueType::String,
                             [](P &p, Arguments) { return AutoValue(p.fileName); })),
        WithFileNames(method(20, "SaveToFile", ValueType::None,
                             [](P &p, Arguments args) {
                                 // Only a ModelFileError is translated into the error type used by
                                 // the other members, keeping its text; any other exception passes
                                 // through unchanged.
                                 try {
                                     SaveToFile(p, ToText(Argument(args, 0)));
                                 } catch (const ModelFileError &error) {
                                     throw AutomationError(error.what());
                                 }
                                 return AutoValue();
                             })),
        method(21, "Save", ValueType::None,
               [](P &p, Arguments) {
                   designOf(p).SaveModel();
                   return AutoValue();
               }),
        method(22, "ModelClose", ValueType::None,
               [](P &p, Arguments) {
                   designOf(p).CloseModel();
                   return AutoValue();
               }),
        method(23, "Changed", ValueType::Boolean, [](P &p, Arguments) { return AutoValue(p.changed); }),
        find(24, "FindEntOID", "entity", [](P &p) -> const TListcleared & { return p.entities; }),
        find(25, "FindAtrOID", "attribute", [](P &p) -> const TListcleared & { return p.attributes; }),
        find(26, "FindRelOID", "relation", [](P &p) -> const TListcleared & { return p.relations; }),
        find(27, "FindDictItOID", "dictionary item",
             [](P &p) -> const TListcleared & { return p.dictionary; }),
        find(28, "FindTypeItOID", "type", typesOf),
        find(29, "FindIndexOID", "index", [](P &p) -> const TListcleared & { return p.indexes; }),
        find(30, "FindIndexItOID", "index item", [](P &p) -> const TListcleared & { return p.indexItems; }),
        method(31, "AddEnt", ValueType::Object,
               [](P &p, Arguments) { return AutoValue(AutoObject{p.AddEntity()}); }),
        method(32, "AddAtr", ValueType::Object,
               [](P &p, Arguments args) {
                   // Both arguments are converted before the attribute joins the list, so a
                   // conversion that throws leaves the list without a half-filled attribute.
                   const std::int32_t entity = ToInteger(Argument(args, 0));
                   auto attribute = p.attributes.NewItem();
                   attribute->SetName(ToText(Argument(args, 1)));
                   // An unknown entity OID is not an error: with no entity 99, a call for 99 still
                   // adds the attribute, but with oidEnt 0.
                   attribute->oidEnt = p.entities.ByOID(entity) ? entity : 0;
                   return AutoValue(AutoObject{p.attributes.Add(std::move(attribute))});
               }),
        method(33, "ErrorsCount", ValueType::Integer,
               [](P &p, Arguments) { return AutoValue(static_cast<std::int32_t>(p.errors.size())); }),
        method(34, "Error", ValueType::String,
               [](P &p, Arguments args) {
                   const std::int32_t i = ToInteger(Argument(args, 0));
                   if (i < 0 || static_cast<std::size_t>(i) >= p.errors.size())
                       throw AutomationError("error line " + std::to_string(i) + " out of range",
                                             AutomationFault::IndexOutOfRange);
                   return AutoValue(p.errors[static_cast<std::size_t>(i)]);
               }),
    };
}

} // namespace

const AutomationFace &tprojekt::Face() const
{
    // Built on the first call and then shared by every project, so members must not capture
    // anything that belongs to one project; they get the project as a parameter instead.
    static const AutomationFace face(AutomationFace(), projectMembers());
    return face;
}

} // namespace veltrix::core
