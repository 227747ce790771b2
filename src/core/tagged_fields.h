/*
 * Drives the loading, saving, copying and comparing of model objects from one table of fields per
 * class. Each entry joins a tag, an encoding and a member pointer, and visiting that pointer picks
 * the typed stream call. TaggedObject walks the table in order to save and to copy. A tagged
 * record is read by looking up the entry for each tag, while a raw record has no tags and depends
 * on the table order. Base handles the inherited part, ahead of the derived fields in copies and
 * raw records, and as the fallback for tags the table lacks.
 */
#pragma once

#include "core/tbase.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <variant>
#include <vector>

namespace veltrix::core {

// How one stored field of a class is encoded; the member pointer says where it lives.
enum class FieldKind
{
    Int32,
    UInt16,
    Byte,
    Boolean,
    ShortString,
    String,
    Strings,
    Point,
    Font,
    Double
};

// WriteField and ReadField choose the encoding by the member's type and look at kind just where
// one type has two forms: 32-bit integers, and strings on reading.
template <class T> struct StoredField
{
    using Member = std::variant<std::int32_t T::*, std::uint8_t T::*, bool T::*, std::string T::*,
                                StringList T::*, TPoint T::*, TFont T::*, double T::*>;
    std::uint16_t tag; // 0 for fields of raw records
    FieldKind kind;
    Member member;
};

template <class T> void WriteField(StreamWriter &stream, const T &object, const StoredField<T> &field)
{
    std::visit(
        [&](auto member) {
            const auto &value = object.*member;
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::int32_t>) {
                // Two bytes keep the low 16 bits: 10 comes back as 10, but 65546 would also come
                // back as 10, so the member has to stay within 0 to 65535.
                if (field.kind == FieldKind::UInt16)
                    stream.UInt16(static_cast<std::uint16_t>(value));
                else
                    stream.Int32(value);
            } else if constexpr (std::is_same_v<V, std::uint8_t>) {
                stream.Byte(value);
            } else if constexpr (std::is_same_v<V, bool>) {
                stream.Boolean(value);
            } else if constexpr (std::is_same_v<V, std::string>) {
                stream.String(value);
            } else if constexpr (std::is_same_v<V, StringList>) {
                stream.Strings(value);
            } else if constexpr (std::is_same_v<V, TPoint>) {
                stream.Point(value);
            } else if constexpr (std::is_same_v<V, TFont>) {
                stream.Font(value);
            } else {
                stream.Double(value);
            }
        },
        field.member);
}

template <class T> void ReadField(StreamReader &stream, T &object, const StoredField<T> &field)
{
    std::visit(
        [&](auto member) {
            auto &value = object.*member;
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::int32_t>) {
                // The two bytes are widened without a sign, so a stored 65535 loads as 65535 and
                // not as -1.
                value = field.kind == FieldKind::UInt16 ? std::int32_t{stream.UInt16()} : stream.Int32();
            } else if constexpr (std::is_same_v<V, std::uint8_t>) {
                value = stream.Byte();
            } else if constexpr (std::is_same_v<V, bool>) {
                value = stream.Boolean();
            } else if constexpr (std::is_same_v<V, std::string>) {
                // The view lasts until the next read, so the text is copied at once. The stream
                // has passed the whole stored string even when a short string keeps just its first
                // 50 bytes.
                const std::string_view text = stream.StringView();
                value.assign(field.kind == FieldKind::ShortString ? NamePart(text) : text);
            } else if constexpr (std::is_same_v<V, StringList>) {
                value = stream.Strings();
            } else if constexpr (std::is_same_v<V, TPoint>) {
                value = stream.Point();
            } else if constexpr (std::is_same_v<V, TFont>) {
                // The character set is not stored; the one in memory stays.
                const auto charset = value.charset;
                value = stream.Font();
                value.charset = charset;
            } else {
                value = stream.Double();
            }
        },
        field.member);
}

// Copies the member as it is in memory, a font's character set included, which ReadField leaves
// alone.
template <class T> void CopyField(T &target, const T &source, const StoredField<T> &field)
{
    std::visit([&](auto member) { target.*member = source.*member; }, field.member);
}

// True when every stored field but those with the given tags is equal in both objects.
template <class T>
bool SameStoredFields(const T &a, const T &b, std::initializer_list<std::uint16_t> except = {})
{
    // Goes by T's own table, so OID and Name count only if it lists them. Doubles must match
    // exactly, and string lists in order as well.
    for (const auto &field : T::StoredFields()) {
        if (std::find(except.begin(), except.end(), field.tag) != except.end())
            continue;
        if (!std::visit([&](auto member) { return a.*member == b.*member; }, field.member))
            return false;
    }
    return true;
}

// Finds a class's stored field by its tag in one step (a record has a field per tag, and a big
// model many records): a table from tag to place in the field table, made once per class.
template <class T> class StoredFieldIndex
{
public:
    explicit StoredFieldIndex(std::span<const StoredField<T>> fields) : m_fields(fields)
    {
        if (fields.empty())
            return;
        // The entries need not be sorted by tag, so the range is searched for rather than taken
        // from the ends of the table.
        const auto [low, high] = std::minmax_element(
            fields.begin(), fields.end(), [](const auto &a, const auto &b) { return a.tag < b.tag; });
        m_first = low->tag;
        // One place for each tag from lowest to highest, with gaps left at kNone. TSubmodel's tags
        // 1000 to 1016 give 17 places, and tag 1014, at place 14, leads to field 5, ShowIndexes.
        m_places.assign(static_cast<std::size_t>(high->tag - low->tag) + 1, kNone);
        // The first field of a tag wins, as in a search from the start.
        for (std::size_t i = fields.size(); i-- > 0;)
            m_places[fields[i].tag - m_first] = static_cast<std::uint16_t>(i);
    }

    const StoredField<T> *Find(std::uint16_t tag) const
    {
        // The first test keeps the subtraction from going below zero. An empty table has no
        // places, so the second test then refuses whatever tag is asked for.
        if (tag < m_first || static_cast<std::size_t>(tag - m_first) >= m_places.size())
            return nullptr;
        const std::uint16_t place = m_places[tag - m_first];
        return place == kNone ? nullptr : &m_fields[place];
    }

private:
    // Marks a tag without a field. It must not be a real index, so a field table can hold at most
    // 65,535 entries.
    static constexpr std::uint16_t kNone = 0xFFFF;
    // A view of the table, not a copy: the array behind it must outlive the index, as a static one
    // does.
    std::span<const StoredField<T>> m_fields;
    std::uint16_t m_first = 0;
    std::vector<std::uint16_t> m_places;
};

// Model classes whose tagged record, raw record and Assign follow one table of stored fields.
// Derived provides `static std::span<const StoredField<Derived>> StoredFields()` in record order and
// may override AssignTransient for what Assign copies beyond the stored fields.
template <class Derived, class Base = TBase> class TaggedObject : public Base
{
public:
    void Assign(const TBase &source) override
    {
        Base::Assign(source);
        // The cast is unchecked: the source must be a Derived, not just some other model object.
        const auto &from = static_cast<const Derived &>(source);
        auto &self = static_cast<Derived &>(*this);
        for (const auto &field : Derived::StoredFields())
            CopyField(self, from, field);
        // Called through Derived, so a version declared there hides the empty one below without
        // being virtual. It runs last, when the stored fields are already copied.
        self.AssignTransient(from);
    }

    void LoadField(StreamReader &stream, std::uint16_t tag) override { LoadOne(stream, tag); }

    // The loop of the base class with the field found without a virtual call per field.
    std::uint16_t LoadFields(StreamReader &stream) override
    {
        while (true) {
            // The tag that ends the loop is already consumed, so the caller has to act on the
            // returned value.
            const std::uint16_t tag = stream.Tag();
            if (tag < kFirstFieldTag || tag == kTagEnd)
                return tag;
            LoadOne(stream, tag);
        }
    }

    void SaveRaw(StreamWriter &stream) const override
    {
        Base::SaveRaw(stream);
        // Values go out without tags, so LoadRaw must walk the same table in the same order; an
        // entry added in the middle shifts all that follow it.
        for (const auto &field : Derived::StoredFields())
            WriteField(stream, static_cast<const Derived &>(*this), field);
    }

    void LoadRaw(StreamReader &stream) override
    {
        Base::LoadRaw(stream);
        for (const auto &field : Derived::StoredFields())
            ReadField(stream, static_cast<Derived &>(*this), field);
    }

    void AssignTransient(const Derived &) {}

private:
    // Fills one field from the table or passes the tag to Base by a qualified call, which does not
    // come back to this override. With TBase as Base, that is how tags 600 and 601 reach OID and
    // Name, and how an unknown tag ends in ModelReadError.
    void LoadOne(StreamReader &stream, std::uint16_t tag)
    {
        // Built on first use and shared by all objects of Derived, so StoredFields must keep
        // returning the same table.
        static const StoredFieldIndex<Derived> index(Derived::StoredFields());
        if (const StoredField<Derived> *field = index.Find(tag))
            ReadField(stream, static_cast<Derived &>(*this), *field);
        else
            Base::LoadField(stream, tag);
    }

protected:
    void SaveOwnFields(StreamWriter &stream) const override
    {
        // Each value follows its tag with no length between them, so a reader has to know the tag
        // to find the next one.
        for (const auto &field : Derived::StoredFields()) {
            stream.Tag(field.tag);
            WriteField(stream, static_cast<const Derived &>(*this), field);
        }
    }
};

// Shorthands for field tables.
template <class T> constexpr StoredField<T> IntField(std::uint16_t tag, std::int32_t T::*m)
{
    return {tag, FieldKind::Int32, m};
}
template <class T> constexpr StoredField<T> WordField(std::uint16_t tag, std::int32_t T::*m)
{
    // Takes the same member type as IntField; the kind alone makes it two bytes in the stream.
    return {tag, FieldKind::UInt16, m};
}
template <class T> constexpr StoredField<T> ByteField(std::uint16_t tag, std::uint8_t T::*m)
{
    return {tag, FieldKind::Byte, m};
}
template <class T> constexpr StoredField<T> BoolField(std::uint16_t tag, bool T::*m)
{
    return {tag, FieldKind::Boolean, m};
}
template <class T> constexpr StoredField<T> ShortField(std::uint16_t tag, std::string T::*m)
{
    // The cut to 50 bytes happens on loading; writing does not apply it.
    return {tag, FieldKind::ShortString, m};
}
template <class T> constexpr StoredField<T> TextField(std::uint16_t tag, std::string T::*m)
{
    return {tag, FieldKind::String, m};
}
template <class T> constexpr StoredField<T> LinesField(std::uint16_t tag, StringList T::*m)
{
    return {tag, FieldKind::Strings, m};
}
template <class T> constexpr StoredField<T> PointField(std::uint16_t tag, TPoint T::*m)
{
    return {tag, FieldKind::Point, m};
}
template <class T> constexpr StoredField<T> FontField(std::uint16_t tag, TFont T::*m)
{
    return {tag, FieldKind::Font, m};
}
template <class T> constexpr StoredField<T> DoubleField(std::uint16_t tag, double T::*m)
{
    return {tag, FieldKind::Double, m};
}

} // namespace veltrix::core
