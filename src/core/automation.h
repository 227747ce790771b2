#pragma once

#include "core/errors.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veltrix::core {

class AutomationObject;

// A reference to an automation object handed to or answered by a call.
struct AutoObject
{
    AutomationObject *object = nullptr;
    bool operator==(const AutoObject &) const = default;
};

// The value of an automation argument or result: nothing, boolean, integer, number, text or object.
using AutoValue = std::variant<std::monostate, bool, std::int32_t, double, std::string, AutoObject>;

// Why a call cannot be served; clients outside the process see it as the error's name.
enum class AutomationFault
{
    UnknownMember,
    IndexOutOfRange,
    NoSuchObject,
    WrongArgument,
    Failed
};

// A call that cannot be served: unknown id or name, wrong arguments, an index out of range or
// an OID that names no object.
class AutomationError : public CoreError
{
public:
    explicit AutomationError(const std::string &message, AutomationFault fault = AutomationFault::Failed)
        : CoreError(message), m_fault(fault)
    {
    }
    AutomationFault fault() const { return m_fault; }

private:
    AutomationFault m_fault;
};

enum class MemberKind
{
    Method,
    Property,
    ReadOnlyProperty
};
enum class ValueType
{
    None,
    Boolean,
    Integer,
    String,
    WideString,
    Object
};
// How a member is called: a method call (or property read), a property read, a property write.
enum class CallKind
{
    Method,
    Get,
    Put
};

using Arguments = std::span<const AutoValue>;

// One member of a face: a method, or a property with its reader and (when writable) writer.
struct FaceMember
{
    int id;
    std::string name;
    MemberKind kind;
    ValueType type;
    std::function<AutoValue(AutomationObject &, Arguments)> call;   // method, or property read
    std::function<void(AutomationObject &, const AutoValue &)> put; // property write
    // Its text arguments and result are file names: the file system's bytes, not model text.
    bool fileNames = false;
};

// member, marked as taking and answering file names.
inline FaceMember WithFileNames(FaceMember member)
{
    member.fileNames = true;
    return member;
}

// The dispatch table of a class: its members by dispatch id and by name (without regard to case).
class AutomationFace
{
public:
    AutomationFace() = default;
    AutomationFace(const AutomationFace &base, std::vector<FaceMember> own);

    const FaceMember *ById(int id) const;
    const FaceMember *ByName(std::string_view name) const;
    const std::vector<FaceMember> &members() const { return m_members; }

private:
    std::vector<FaceMember> m_members;
};

class AutomationObject
{
public:
    virtual ~AutomationObject() = default;
    virtual const AutomationFace &Face() const = 0;

    AutoValue Invoke(int id, CallKind kind, Arguments args = {});
    AutoValue Invoke(std::string_view name, CallKind kind, Arguments args = {});
    AutoValue Invoke(int id, CallKind kind, std::initializer_list<AutoValue> args)
    {
        return Invoke(id, kind, Arguments(args.begin(), args.size()));
    }
    AutoValue Invoke(std::string_view name, CallKind kind, std::initializer_list<AutoValue> args)
    {
        return Invoke(name, kind, Arguments(args.begin(), args.size()));
    }

private:
    AutoValue Dispatch(const FaceMember &member, CallKind kind, Arguments args);
};

// Argument conversions; a value of another kind raises AutomationError.
std::int32_t ToInteger(const AutoValue &value);
bool ToBoolean(const AutoValue &value);
std::string ToText(const AutoValue &value);
AutomationObject *ToObject(const AutoValue &value);
// The argument at index, or AutomationError when the call has fewer.
const AutoValue &Argument(Arguments args, std::size_t index);

// Builders for the common member shapes of model classes.
template <class T, class Get> FaceMember Getter(int id, std::string name, ValueType type, Get get)
{
    return {id,
            std::move(name),
            MemberKind::Method,
            type,
            [get](AutomationObject &self, Arguments) { return AutoValue(get(static_cast<T &>(self))); },
            {}};
}

template <class T, class Set> FaceMember Setter(int id, std::string name, ValueType type, Set set)
{
    return {id,
            std::move(name),
            MemberKind::Method,
            type,
            [set](AutomationObject &self, Arguments args) {
                set(static_cast<T &>(self), Argument(args, 0));
                return AutoValue();
            },
            {}};
}

template <class T, class Get, class Set>
FaceMember Property(int id, std::string name, ValueType type, Get get, Set set)
{
    return {id,
            std::move(name),
            MemberKind::Property,
            type,
            [get](AutomationObject &self, Arguments) { return AutoValue(get(static_cast<T &>(self))); },
            [set](AutomationObject &self, const AutoValue &value) { set(static_cast<T &>(self), value); }};
}

template <class T, class Get> FaceMember ReadOnlyProperty(int id, std::string name, ValueType type, Get get)
{
    return {id,
            std::move(name),
            MemberKind::ReadOnlyProperty,
            type,
            [get](AutomationObject &self, Arguments) { return AutoValue(get(static_cast<T &>(self))); },
            {}};
}

// The members of several groups in one list, in order.
std::vector<FaceMember> JoinMembers(std::vector<std::vector<FaceMember>> groups);

} // namespace veltrix::core
