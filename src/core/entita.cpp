/*
 * Defines how an entity is stored, dumped, compared and offered to automation. StoredFields pairs
 * each stored member with a numeric tag, while Face lists what automation can reach by id and
 * name. Storage is held as separate lines, and automation sees it as one text through StorageText
 * and SetStorageText. Members are named by hand in each place, so a new one takes part only where
 * it is added.
 */
#include "core/entita.h"

#include "core/text.h"

namespace veltrix::core {

std::span<const StoredField<TEntita>> TEntita::StoredFields()
{
    static const StoredField<TEntita> fields[] = {
        ShortField(1000, &TEntita::EntTableName), PointField(1001, &TEntita::Position),
        BoolField(1002, &TEntita::Keep),          BoolField(1003, &TEntita::EntDependent),
        LinesField(1004, &TEntita::Notes),        LinesField(1005, &TEntita::UserTriggers),
        LinesField(1006, &TEntita::Storage),      IntField(1007, &TEntita::Colour),
    };
    return fields;
}

void TEntita::DumpTo(StringList &lines) const
{
    TBase::DumpTo(lines);
    lines.push_back("EntName = " + Name);
    lines.push_back("TableName = " + EntTableName);
}

bool TEntita::SameAs(const TBase &other) const
{
    // Unchecked cast: the caller must pass a TEntita, since nothing here tests the class of
    // `other`.
    const auto &o = static_cast<const TEntita &>(other);
    return TBase::SameAs(other) && EntTableName == o.EntTableName && Position == o.Position &&
           Keep == o.Keep && Notes == o.Notes && UserTriggers == o.UserTriggers && Storage == o.Storage &&
           EntDependent == o.EntDependent;
}

std::string TEntita::StorageText() const
{
    return JoinLines(Storage, "\r\n");
}

void TEntita::SetStorageText(std::string_view text)
{
    Storage = SplitLines(text);
}

const AutomationFace &TEntita::Face() const
{
    // Built on the first call and shared by all entities: the lambdas capture nothing and receive
    // the object as an argument. Both ways of setting EntTableName go through CutName;
    // EntDependent gets a getter only.
    static const AutomationFace face(
        BaseFace(),
        {Getter<TEntita>(8, "GetStorage", ValueType::WideString, [](TEntita &e) { return e.StorageText(); }),
         Setter<TEntita>(9, "SetStorage", ValueType::WideString,
                         [](TEntita &e, const AutoValue &v) { e.SetStorageText(ToText(v)); }),
         Getter<TEntita>(10, "GetEntTableName", ValueType::String, [](TEntita &e) { return e.EntTableName; }),
         Setter<TEntita>(11, "SetEntTableName", ValueType::String,
                         [](TEntita &e, const AutoValue &v) { e.EntTableName = CutName(ToText(v)); }),
         Property<TEntita>(
             12, "EntTableName", ValueType::String, [](TEntita &e) { return e.EntTableName; },
             [](TEntita &e, const AutoValue &v) { e.EntTableName = CutName(ToText(v)); }),
         Property<TEntita>(
             13, "Storage", ValueType::WideString, [](TEntita &e) { return e.StorageText(); },
             [](TEntita &e, const AutoValue &v) { e.SetStorageText(ToText(v)); }),
         Getter<TEntita>(14, "EntDependent", ValueType::Boolean, [](TEntita &e) { return e.EntDependent; })});
    return face;
}

} // namespace veltrix::core
