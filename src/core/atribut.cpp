/*
 * Describes an attribute by two static tables: stored fields keyed by tag, and automation members
 * keyed by dispatch id. SameAs compares through the stored table, with one tag left out, while the
 * face joins the members listed here to those of the base class. Values outside the stored table,
 * the editor's place and the remembered texts, are carried over separately by AssignTransient.
 */
#include "core/atribut.h"

#include "core/face_fields.h"

#include "core/text.h"

namespace veltrix::core {

std::span<const StoredField<TAtribut>> TAtribut::StoredFields()
{
    using A = TAtribut;
    // The tag, not the position, identifies a field: SameAs leaves out AtrConstraint by its number
    // 1025. Tags 1000 to 1025 are all taken, though not listed in order, so a new field needs a
    // number outside that range.
    static const StoredField<A> fields[] = {
        IntField(1000, &A::oidEnt),        BoolField(1001, &A::AtrPK),
        IntField(1002, &A::oidType),       IntField(1003, &A::oidDict),
        IntField(1004, &A::oidFKAtr),      IntField(1005, &A::oidFKRel),
        IntField(1006, &A::oidFKEnt),      IntField(1007, &A::InhAtr),
        IntField(1008, &A::InhRel),        BoolField(1009, &A::TakeOver),
        IntField(1010, &A::AtrLength),     IntField(1011, &A::AtrDecimal),
        BoolField(1012, &A::AtrNotNull),   BoolField(1013, &A::AtrUnique),
        ShortField(1014, &A::AtrRoleName), ShortField(1015, &A::AtrColName),
        TextField(1016, &A::AtrDefault),   TextField(1017, &A::AtrCheck),
        TextField(1018, &A::AtrDef),       TextField(1023, &A::AtrDef2),
        TextField(1024, &A::AtrDef3),      BoolField(1019, &A::Reserved1),
        TextField(1020, &A::ReservedText), TextField(1021, &A::AtrDescription),
        BoolField(1022, &A::Reserved2),    TextField(1025, &A::AtrConstraint),
    };
    return fields;
}

// Copies the two members that have no entry in StoredFields; a copy driven by that table alone
// would miss them.
void TAtribut::AssignTransient(const TAtribut &source)
{
    remembered = source.remembered;
    order = source.order;
}

const std::string &TAtribut::EffectiveName() const
{
    // Both choices are strings held by the object, so the returned reference lasts no longer than
    // the attribute and follows later changes to that string.
    return IsBlank(AtrRoleName) ? Name : AtrRoleName;
}

void TAtribut::DumpTo(StringList &lines) const
{
    TBase::DumpTo(lines);
    // Joins a padded label and a decimal number, so a length of 20 gives "Length    = 20". Flags
    // are passed in as 1 or 0.
    auto number = [&](const char *label, std::int32_t value) {
        lines.push_back(label + std::to_string(value));
    };
    lines.push_back("AtrName   = " + Name);
    lines.push_back("ColName   = " + AtrColName);
    number("Id_Entita = ", oidEnt);
    number("Key       = ", AtrPK ? 1 : 0);
    number("TypeId    = ", oidType);
    number("DictId    = ", oidDict);
    number("FkId      = ", oidFKAtr);
    number("RelId     = ", oidFKRel);
    number("FkEntId   = ", oidFKEnt);
    number("InhAtrId  = ", InhAtr);
    number("InhRelId  = ", InhRel);
    number("Length    = ", AtrLength);
    number("Decimal   = ", AtrDecimal);
    number("NotNull   = ", AtrNotNull ? 1 : 0);
    number("Unique    = ", AtrUnique ? 1 : 0);
    lines.push_back("RoleName  = " + AtrRoleName);
}

// The base comparison runs first and stops the rest when it fails. The cast is unchecked, so other
// must be a TAtribut by the time it is reached.
bool TAtribut::SameAs(const TBase &other) const
{
    // The constraint name is not compared.
    return TBase::SameAs(other) && SameStoredFields(*this, static_cast<const TAtribut &>(other), {1025});
}

namespace {

using A = TAtribut;

std::vector<FaceMember> attributeMembers()
{
    // The ids run from 8 to 54 without a gap or a repeat: 8 to 35 and 41 to 54 in the triples, 36
    // to 40 in the getters. The getters have no writer, so a Put on "oidFKRel" raises an
    // AutomationError.
    return JoinMembers({
        FieldTriple(8, 9, 53, "oidType", &A::oidType, false, "OidType"),
        FieldTriple(10, 11, 49, "AtrPK", &A::AtrPK, false, "AtrPk"),
        FieldTriple(12, 13, 54, "oidDict", &A::oidDict, false, "OidDict"),
        FieldTriple(14, 15, 51, "AtrLength", &A::AtrLength),
        FieldTriple(16, 17, 52, "AtrDecimal", &A::AtrDecimal),
        FieldTriple(18, 19, 50, "AtrNotNull", &A::AtrNotNull),
        FieldTriple(20, 21, 41, "AtrRoleName", &A::AtrRoleName, true),
        FieldTriple(22, 23, 42, "AtrColName", &A::AtrColName, true),
        FieldTriple(24, 25, 43, "AtrDefault", &A::AtrDefault),
        FieldTriple(26, 27, 44, "AtrCheck", &A::AtrCheck),
        FieldTriple(28, 29, 45, "AtrDef", &A::AtrDef),
        FieldTriple(30, 31, 46, "AtrDef2", &A::AtrDef2),
        FieldTriple(32, 33, 47, "AtrDef3", &A::AtrDef3),
        FieldTriple(34, 35, 48, "AtrDescription", &A::AtrDescription),
        {Getter<A>(36, "AtrFK", ValueType::Boolean, [](A &a) { return a.AtrFK(); }),
         Getter<A>(37, "oidEnt", ValueType::Integer, [](A &a) { return a.oidEnt; }),
         Getter<A>(38, "oidFKRel", ValueType::Integer, [](A &a) { return a.oidFKRel; }),
         Getter<A>(39, "oidFKAtr", ValueType::Integer, [](A &a) { return a.oidFKAtr; }),
         Getter<A>(40, "oidFKEnt", ValueType::Integer, [](A &a) { return a.oidFKEnt; })},
    });
}

} // namespace

const AutomationFace &TAtribut::Face() const
{
    // Built once, on the first call, and shared by all attributes; callers may keep the reference.
    static const AutomationFace face(BaseFace(), attributeMembers());
    return face;
}

} // namespace veltrix::core
