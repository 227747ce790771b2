#include "core/relace.h"

#include "core/face_fields.h"

namespace veltrix::core {

std::span<const StoredField<TRelace>> TRelace::StoredFields()
{
    using R = TRelace;
    static const StoredField<R> fields[] = {
        IntField(1000, &R::OidEntParent),
        IntField(1001, &R::OidEntChild),
        ByteField(1002, &R::RelType),
        ByteField(1003, &R::RelParcParent),
        ByteField(1004, &R::RelParcChild),
        ByteField(1005, &R::RelRefParentInsert),
        ByteField(1006, &R::RelRefParentUpdate),
        ByteField(1007, &R::RelRefParentDelete),
        ByteField(1008, &R::RelRefChildInsert),
        ByteField(1009, &R::RelRefChildUpdate),
        ByteField(1010, &R::RelRefChildDelete),
        TextField(1011, &R::RelDescription),
        TextField(1012, &R::ReservedText),
        TextField(1013, &R::ForeignKeyName),
    };
    return fields;
}

bool TRelace::SameAs(const TBase &other) const
{
    // The foreign-key name is not compared.
    return TBase::SameAs(other) && SameStoredFields(*this, static_cast<const TRelace &>(other), {1013});
}

namespace {

using R = TRelace;

std::vector<FaceMember> relationMembers()
{
    return JoinMembers({
        FieldTriple(8, 9, 32, "OidEntParent", &R::OidEntParent),
        FieldTriple(10, 11, 33, "OidEntChild", &R::OidEntChild),
        FieldTriple(12, 13, 34, "RelType", &R::RelType),
        FieldTriple(14, 15, 35, "RelDescription", &R::RelDescription),
        FieldTriple(16, 17, 36, "RelParcParent", &R::RelParcParent),
        // The getter's name is spelled so in the face clients know.
        {FieldGetter(18, "GetRElParcChild", &R::RelParcChild),
         FieldSetter(19, "SetRelParcChild", &R::RelParcChild),
         FieldProperty(37, "RelParcChild", &R::RelParcChild)},
        FieldTriple(20, 21, 38, "RelRefParentUpdate", &R::RelRefParentUpdate),
        FieldTriple(22, 23, 39, "RelRefParentInsert", &R::RelRefParentInsert),
        FieldTriple(24, 25, 40, "RelRefParentDelete", &R::RelRefParentDelete),
        FieldTriple(26, 27, 41, "RelRefChildUpdate", &R::RelRefChildUpdate),
        FieldTriple(28, 29, 42, "RelRefChildInsert", &R::RelRefChildInsert),
        FieldTriple(30, 31, 43, "RelRefChildDelete", &R::RelRefChildDelete),
    });
}

} // namespace

const AutomationFace &TRelace::Face() const
{
    static const AutomationFace face(BaseFace(), relationMembers());
    return face;
}

} // namespace veltrix::core
