/*
 * Lists a dictionary item's stored fields by tag and its automation members by dispatch id, and
 * defines when an item is valid and when two items count as the same. The stored table covers more
 * than the face does: DictDef, DictDef2, DictDef3 and PhysicalName get no member here.
 */
#include "core/dict_item.h"

#include "core/face_fields.h"
#include "core/text.h"

namespace veltrix::core {

std::span<const StoredField<TDict_item>> TDict_item::StoredFields()
{
    using D = TDict_item;
    // Tags 1000 to 1011 are all in use, with 1010 and 1011 placed beside the related DictDef.
    // SameAs refers to fields by these numbers, so renumbering one means changing its list too.
    static const StoredField<D> fields[] = {
        IntField(1000, &D::OidType),          IntField(1001, &D::DictLength),
        IntField(1002, &D::DictDecimal),      TextField(1003, &D::DictDefault),
        TextField(1004, &D::DictCheck),       TextField(1005, &D::DictDef),
        TextField(1010, &D::DictDef2),        TextField(1011, &D::DictDef3),
        TextField(1006, &D::DictDescription), TextField(1007, &D::PhysicalName),
    };
    return fields;
}

bool TDict_item::IsValid() const
{
    return !IsBlank(Name);
}

bool TDict_item::SameAs(const TBase &other) const
{
    // PhysicalName, DictDef2 and DictDef3 are left out, so items that differ only in these are the
    // same. The unchecked cast is reached only once the base comparison has passed.
    return TBase::SameAs(other) &&
           SameStoredFields(*this, static_cast<const TDict_item &>(other), {1007, 1010, 1011});
}

const AutomationFace &TDict_item::Face() const
{
    using D = TDict_item;
    // Ids 8 to 19 are getter and setter pairs, and 20 to 25 offer the same six fields as
    // properties. The face is built on the first call and shared by all items.
    static const AutomationFace face(
        BaseFace(),
        {FieldGetter(8, "GetOidType", &D::OidType), FieldSetter(9, "SetOidType", &D::OidType),
         FieldGetter(10, "GetDictLength", &D::DictLength), FieldSetter(11, "SetDictLength", &D::DictLength),
         FieldGetter(12, "GetDictDecimal", &D::DictDecimal),
         FieldSetter(13, "SetDictDecimal", &D::DictDecimal),
         FieldGetter(14, "GetDictDefault", &D::DictDefault),
         FieldSetter(15, "SetDictDefault", &D::DictDefault), FieldGetter(16, "GetDictCheck", &D::DictCheck),
         FieldSetter(17, "SetDictCheck", &D::DictCheck),
         FieldGetter(18, "GetDictDescription", &D::DictDescription),
         FieldSetter(19, "SetDictDescription", &D::DictDescription),
         FieldProperty(20, "OidType", &D::OidType), FieldProperty(21, "DictLength", &D::DictLength),
         FieldProperty(22, "DictDecimal", &D::DictDecimal), FieldProperty(23, "DictDefault", &D::DictDefault),
         FieldProperty(24, "DictCheck", &D::DictCheck),
         FieldProperty(25, "DictDescription", &D::DictDescription)});
    return face;
}

} // namespace veltrix::core
