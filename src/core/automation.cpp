/*
 * Serves calls made by dispatch id or by name on model objects. Both forms of Invoke look the
 * member up in the object's face and hand it to Dispatch, which runs its reader, method or writer
 * and turns model errors into automation errors. The conversion helpers are for the member
 * functions, which receive loosely typed values and must refuse the wrong kind.
 */
#include "core/automation.h"

#include "core/text.h"
#include <algorithm>

namespace veltrix::core {

namespace {

const char *kindName(const AutoValue &value)
{
    // Indexed by the position of the held alternative, so the order must match the type list of
    // AutoValue; a new alternative there needs a name here at the same place.
    static const char *const names[] = {"nothing",  "a boolean", "an integer",
                                        "a number", "a string",  "an object"};
    return names[value.index()];
}

} // namespace

// Base members come first and searches stop at the first match. An own member that repeats a base
// id or name would therefore not be found by it.
AutomationFace::AutomationFace(const AutomationFace &base, std::vector<FaceMember> own)
    : m_members(base.m_members)
{
    for (auto &member : own)
        m_members.push_back(std::move(member));
}

const FaceMember *AutomationFace::ById(int id) const
{
    auto found =
        std::find_if(m_members.begin(), m_members.end(), [id](const FaceMember &m) { return m.id == id; });
    // Points into the face's own vector, so it is valid as long as the face lives. Null means that
    // no member matches, which Invoke reports as UnknownMember.
    return found == m_members.end() ? nullptr : &*found;
}

const FaceMember *AutomationFace::ByName(std::string_view name) const
{
    auto found = std::find_if(m_members.begin(), m_members.end(),
                              [name](const FaceMember &m) { return EqualNoCase(m.name, name); });
    return found == m_members.end() ? nullptr : &*found;
}

AutoValue AutomationObject::Invoke(int id, CallKind kind, Arguments args)
{
    const FaceMember *member = Face().ById(id);
    if (!member)
        throw AutomationError("unknown dispatch id " + std::to_string(id), AutomationFault::UnknownMember);
    return Dispatch(*member, kind, args);
}

AutoValue AutomationObject::Invoke(std::string_view name, CallKind kind, Arguments args)
{
    const FaceMember *member = Face().ByName(name);
    if (!member)
        throw AutomationError("unknown member name '" + std::string(name) + "'",
                              AutomationFault::UnknownMember);
    return Dispatch(*member, kind, args);
}

AutoValue AutomationObject::Dispatch(const FaceMember &member, CallKind kind, Arguments args)
{
    // Members built by Getter, Setter or ReadOnlyProperty have an empty writer and are refused
    // here. A Setter is a method that takes its value as the first argument, so it is reached with
    // CallKind::Method.
    if (kind == CallKind::Put && !member.put)
        throw AutomationError("'" + member.name + "' cannot be written");
    try {
        if (kind != CallKind::Put)
            return member.call(*this, args);
        member.put(*this, Argument(args, 0));
        // A write answers the empty value, "nothing".
        return {};
    } catch (const AutomationError &) {
        throw;
    } catch (const CoreError &error) {
        // A client sees every failure of the model as an automation error.
        throw AutomationError("'" + member.name + "': " + error.what());
    }
}

std::int32_t ToInteger(const AutoValue &value)
{
    if (auto i = std::get_if<std::int32_t>(&value))
        return *i;
    if (auto b = std::get_if<bool>(&value))
        return *b ? 1 : 0;
    // The range is tested before the cast, since converting a double that does not fit is
    // undefined. NaN fails the comparisons and ends in the throw. The fraction is cut toward zero:
    // 2.9 gives 2, -2.9 gives -2.
    if (auto d = std::get_if<double>(&value); d && *d >= INT32_MIN && *d <= INT32_MAX)
        return static_cast<std::int32_t>(*d);
    throw AutomationError(std::string("an integer was expected, not ") + kindName(value),
                          AutomationFault::WrongArgument);
}

bool ToBoolean(const AutoValue &value)
{
    if (auto b = std::get_if<bool>(&value))
        return *b;
    // Numbers count as true when not 0 after ToInteger; a text or an object raises its error,
    // which then speaks of an integer.
    return ToInteger(value) != 0;
}

std::string ToText(const AutoValue &value)
{
    if (auto s = std::get_if<std::string>(&value))
        return *s;
    throw AutomationError(std::string("a string was expected, not ") + kindName(value),
                          AutomationFault::WrongArgument);
}

AutomationObject *ToObject(const AutoValue &value)
{
    if (auto o = std::get_if<AutoObject>(&value); o && o->object)
        return o->object;
    throw AutomationError(std::string("an object was expected, not ") + kindName(value),
                          AutomationFault::WrongArgument);
}

// The index counts from 0 but the message from 1, so a missing index 0 reads "missing argument 1".
// The result refers into the caller's arguments and must not outlive them.
const AutoValue &Argument(Arguments args, std::size_t index)
{
    if (index >= args.size())
        throw AutomationError("missing argument " + std::to_string(index + 1),
                              AutomationFault::WrongArgument);
    return args[index];
}

std::vector<FaceMember> JoinMembers(std::vector<std::vector<FaceMember>> groups)
{
    // Group order is kept, which matters because face lookups take the first match.
    std::vector<FaceMember> members;
    for (auto &group : groups)
        for (auto &member : group)
            members.push_back(std::move(member));
    return members;
}

} // namespace veltrix::core
