#pragma once

#include "core/automation.h"
#include "core/tbase.h"

#include <type_traits>

namespace veltrix::core {

// Face members bound straight to a data member: its getter, setter and property.
// Integers convert from any number, booleans store true for any non-zero value, bytes keep
// the low 8 bits, and short strings are cut to the name length.
namespace face_detail {

template <class V> constexpr ValueType typeOf()
{
    if constexpr (std::is_same_v<V, bool>)
        return ValueType::Boolean;
    else if constexpr (std::is_same_v<V, std::string>)
        return ValueType::String;
    else
        return ValueType::Integer;
}

template <class V> AutoValue read(const V &value)
{
    if constexpr (std::is_same_v<V, std::uint8_t>)
        return std::int32_t{value};
    else
        return value;
}

template <class V> V convert(const AutoValue &value, bool cut)
{
    if constexpr (std::is_same_v<V, bool>)
        return ToBoolean(value);
    else if constexpr (std::is_same_v<V, std::string>)
        return cut ? CutName(ToText(value)) : ToText(value);
    else if constexpr (std::is_same_v<V, std::uint8_t>)
        return static_cast<std::uint8_t>(ToInteger(value) & 0xFF);
    else
        return ToInteger(value);
}

} // namespace face_detail

template <class T, class V> FaceMember FieldGetter(int id, std::string name, V T::*m)
{
    return Getter<T>(id, std::move(name), face_detail::typeOf<V>(),
                     [m](T &o) { return face_detail::read(o.*m); });
}

template <class T, class V> FaceMember FieldSetter(int id, std::string name, V T::*m, bool cut = false)
{
    return Setter<T>(id, std::move(name), face_detail::typeOf<V>(),
                     [m, cut](T &o, const AutoValue &v) { o.*m = face_detail::convert<V>(v, cut); });
}

template <class T, class V> FaceMember FieldProperty(int id, std::string name, V T::*m, bool cut = false)
{
    return Property<T>(
        id, std::move(name), face_detail::typeOf<V>(), [m](T &o) { return face_detail::read(o.*m); },
        [m, cut](T &o, const AutoValue &v) { o.*m = face_detail::convert<V>(v, cut); });
}

// The getter method, setter method and property of one field, with their three ids; the
// accessors are named "Get" and "Set" followed by accessorName.
template <class T, class V>
std::vector<FaceMember> FieldTriple(int getId, int setId, int propertyId, const std::string &name, V T::*m,
                                    bool cut = false, const std::string &accessorName = {})
{
    const std::string &accessor = accessorName.empty() ? name : accessorName;
    return {FieldGetter(getId, "Get" + accessor, m), FieldSetter(setId, "Set" + accessor, m, cut),
            FieldProperty(propertyId, name, m, cut)};
}

} // namespace veltrix::core
