#include "core/relace.h"

namespace veltrix::core {

std::span<const StoredField<TRelace>> TRelace::StoredFields()
{
    using R = TRelace;
    static const StoredField<R> fields[] = {
        IntField(1000, &R::OidEntParent),        IntField(1001, &R::OidEntChild),
        ByteField(1002, &R::RelType),            ByteField(1003, &R::RelParcParent),
        ByteField(1004, &R::RelParcChild),       ByteField(1005, &R::RelRefParentInsert),
        ByteField(1006, &R::RelRefParentUpdate), ByteField(1007, &R::RelRefParentDelete),
        ByteField(1008, &R::RelRefChildInsert),  ByteField(1009, &R::RelRefChildUpdate),
        ByteField(1010, &R::RelRefChildDelete),  TextField(1011, &R::RelDescription),
        TextField(1012, &R::ReservedText),       TextField(1013, &R::ForeignKeyName),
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

std::vector<FaceMember> integerField(int getId, int setId, int propId, const std::string &name,
                                     const std::string &getName, std::int32_t R::*m)
{
    return FieldMembers<R>(
        getId, setId, propId, name, getName, "Set" + name, ValueType::Integer, [m](R &r) { return r.*m; },
        [m](R &r, const AutoValue &v) { r.*m = ToInteger(v); });
}

// Byte fields keep the low 8 bits of the integer given.
std::vector<FaceMember> byteField(int getId, int setId, int propId, const std::string &name,
                                  const std::string &getName, std::uint8_t R::*m)
{
    return FieldMembers<R>(
        getId, setId, propId, name, getName, "Set" + name, ValueType::Integer,
        [m](R &r) { return std::int32_t{r.*m}; },
        [m](R &r, const AutoValue &v) { r.*m = static_cast<std::uint8_t>(ToInteger(v) & 0xFF); });
}

std::vector<FaceMember> relationMembers()
{
    return JoinMembers({
        integerField(8, 9, 32, "OidEntParent", "GetOidEntParent", &R::OidEntParent),
        integerField(10, 11, 33, "OidEntChild", "GetOidEntChild", &R::OidEntChild),
        byteField(12, 13, 34, "RelType", "GetRelType", &R::RelType),
        FieldMembers<R>(
            14, 15, 35, "RelDescription", "GetRelDescription", "SetRelDescription", ValueType::String,
            [](R &r) { return r.RelDescription; }, [](R &r, const AutoValue &v) { r.RelDescription = ToText(v); }),
        byteField(16, 17, 36, "RelParcParent", "GetRelParcParent", &R::RelParcParent),
        byteField(18, 19, 37, "RelParcChild", "GetRElParcChild", &R::RelParcChild),
        byteField(20, 21, 38, "RelRefParentUpdate", "GetRelRefParentUpdate", &R::RelRefParentUpdate),
        byteField(22, 23, 39, "RelRefParentInsert", "GetRelRefParentInsert", &R::RelRefParentInsert),
        byteField(24, 25, 40, "RelRefParentDelete", "GetRelRefParentDelete", &R::RelRefParentDelete),
        byteField(26, 27, 41, "RelRefChildUpdate", "GetRelRefChildUpdate", &R::RelRefChildUpdate),
        byteField(28, 29, 42, "RelRefChildInsert", "GetRelRefChildInsert", &R::RelRefChildInsert),
        byteField(30, 31, 43, "RelRefChildDelete", "GetRelRefChildDelete", &R::RelRefChildDelete),
    });
}

} // namespace

const AutomationFace &TRelace::Face() const
{
    static const AutomationFace face(BaseFace(), relationMembers());
    return face;
}

} // namespace veltrix::core
