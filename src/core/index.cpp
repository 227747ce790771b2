/*
 * Describes indexes and their items to the two generic mechanisms that work from tables.
 * StoredFields ties numeric tags to data members for saving and loading, and Face ties ids and
 * names to the same members for automation. The face helpers take member pointers and derive the
 * value type and conversion from them, so no accessor is written by hand.
 */
#include "core/index.h"

#include "core/face_fields.h"

namespace veltrix::core {

std::span<const StoredField<TIndex>> TIndex::StoredFields()
{
    using I = TIndex;
    // The helper must fit the member's type, and the tag is what identifies the value in stored
    // data, so changing a tag cuts the field off from data already saved.
    static const StoredField<I> fields[] = {
        IntField(1000, &I::oidEnt),        BoolField(1001, &I::IndexUnique),
        BoolField(1002, &I::IndexDescend), TextField(1003, &I::Expression),
        TextField(1004, &I::Filter),       BoolField(1005, &I::CaseSensitive),
        ByteField(1006, &I::Kind),         BoolField(1007, &I::IndexClustered),
        LinesField(1008, &I::Storage),
    };
    return fields;
}

std::span<const StoredField<TIndex_item>> TIndex_item::StoredFields()
{
    using I = TIndex_item;
    static const StoredField<I> fields[] = {IntField(1000, &I::oidInd), IntField(1001, &I::oidAtr),
                                            ByteField(1002, &I::Position), BoolField(1003, &I::IndItDescend)};
    return fields;
}

const AutomationFace &TIndex::Face() const
{
    using I = TIndex;
    // Each member appears three times, as getter, setter and property, all acting on the same
    // data. Expression, Filter, CaseSensitive, Kind and Storage are stored but not offered here.
    static const AutomationFace face(BaseFace(), {FieldGetter(8, "GetOidEnt", &I::oidEnt),
                                                  FieldSetter(9, "SetOidEnt", &I::oidEnt),
                                                  FieldGetter(10, "GetIndexUnique", &I::IndexUnique),
                                                  FieldSetter(11, "SetIndexUnique", &I::IndexUnique),
                                                  FieldGetter(12, "GetIndexDescend", &I::IndexDescend),
                                                  FieldSetter(13, "SetIndexDescend", &I::IndexDescend),
                                                  FieldGetter(14, "GetIndexClustered", &I::IndexClustered),
                                                  FieldSetter(15, "SetIndexClustered", &I::IndexClustered),
                                                  FieldProperty(16, "oidEnt", &I::oidEnt),
                                                  FieldProperty(17, "IndexUnique", &I::IndexUnique),
                                                  FieldProperty(18, "IndexDescend", &I::IndexDescend),
                                                  FieldProperty(19, "IndexClustered", &I::IndexClustered)});
    return face;
}

const AutomationFace &TIndex_item::Face() const
{
    using I = TIndex_item;
    // Ids count within one class only: 14 is the oidInd property here but the GetIndexClustered
    // method in TIndex. Position is stored yet has no entry in this table.
    static const AutomationFace face(
        BaseFace(),
        {FieldGetter(8, "GetOidInd", &I::oidInd), FieldSetter(9, "SetOidInd", &I::oidInd),
         FieldGetter(10, "GetOidAtr", &I::oidAtr), FieldSetter(11, "SetOidAtr", &I::oidAtr),
         FieldGetter(12, "GetIndItDescend", &I::IndItDescend),
         FieldSetter(13, "SetIndItDescend", &I::IndItDescend), FieldProperty(14, "oidInd", &I::oidInd),
         FieldProperty(15, "oidAtr", &I::oidAtr), FieldProperty(16, "IndItDescend", &I::IndItDescend)});
    return face;
}

} // namespace veltrix::core
