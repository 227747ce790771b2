/*
 * Lists the stored fields of a diagram page and of the items placed on it, from which TaggedObject
 * derives their loading, saving and copying, and compares two pages by a chosen set of settings.
 */
#include "core/submodel.h"

namespace veltrix::core {

std::span<const StoredField<TSubmodel>> TSubmodel::StoredFields()
{
    using S = TSubmodel;
    // Raw records carry no tags, so moving an entry changes their layout: ShowIndexes, tag 1014,
    // is read right after PhysicalView, tag 1004.
    static const StoredField<S> fields[] = {
        ByteField(1000, &S::Zoom),
        IntField(1001, &S::Colour),
        BoolField(1002, &S::Shadowed),
        ByteField(1003, &S::DisplayDepth),
        BoolField(1004, &S::PhysicalView),
        BoolField(1014, &S::ShowIndexes),
        BoolField(1005, &S::FullRoleNames),
        FontField(1006, &S::Font),
        WordField(1007, &S::GridX),
        WordField(1008, &S::GridY),
        BoolField(1009, &S::AlignToGrid),
        BoolField(1010, &S::ShowGrid),
        WordField(1011, &S::AlignStepX),
        WordField(1012, &S::AlignStepY),
        BoolField(1013, &S::ColourAttributes),
        BoolField(1015, &S::StraightLines),
        BoolField(1016, &S::ShowRelationNames),
    };
    return fields;
}

bool TSubmodel::SameAs(const TBase &other) const
{
    // The cast is unchecked, so the caller must pass another TSubmodel. Font, grid and the other
    // settings not named below do not affect the result.
    const auto &o = static_cast<const TSubmodel &>(other);
    return TBase::SameAs(other) && Zoom == o.Zoom && Colour == o.Colour && Shadowed == o.Shadowed &&
           DisplayDepth == o.DisplayDepth && PhysicalView == o.PhysicalView &&
           FullRoleNames == o.FullRoleNames;
}

std::span<const StoredField<Tsubmod_item>> Tsubmod_item::StoredFields()
{
    using I = Tsubmod_item;
    // The member pointer has no entry here, so Assign leaves the target's cache as it was.
    static const StoredField<I> fields[] = {IntField(1000, &I::Submodel), IntField(1001, &I::Member),
                                            PointField(1002, &I::Position), ByteField(1003, &I::Kind),
                                            IntField(1004, &I::Colour)};
    return fields;
}

} // namespace veltrix::core
