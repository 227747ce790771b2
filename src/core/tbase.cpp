/*
 * Implements what model objects share: copying, comparing, storing and listing their identity, and
 * exposing it to automation. A raw record starts with OID and name back to back. A tagged one
 * opens with the class tag, puts a tag before each value, takes the class's own fields from
 * SaveOwnFields and closes with an end tag. LoadFields reads such a record back once its class tag
 * has been consumed, handing each field tag to the virtual LoadField.
 */
#include "core/tbase.h"

#include <cstdio>

namespace veltrix::core {

std::string CutName(std::string_view value)
{
    return std::string(NamePart(value));
}

void TBase::Assign(const TBase &source)
{
    OID = source.OID;
    Name = source.Name;
}

void TBase::SaveRaw(StreamWriter &stream) const
{
    stream.Int32(OID);
    stream.String(Name);
}

void TBase::SaveTagged(StreamWriter &stream) const
{
    SaveClassTag(stream);
    SaveRecordBody(stream);
}

void TBase::SaveRecordBody(StreamWriter &stream) const
{
    stream.Tag(kTagOID);
    stream.Int32(OID);
    stream.Tag(kTagName);
    stream.String(Name);
    SaveOwnFields(stream);
    stream.Tag(kTagEnd);
}

void TBase::DumpTo(StringList &lines) const
{
    lines.push_back("ID = " + std::to_string(OID));
    lines.push_back("IDClass = " + std::to_string(ClassId()));
}

void TBase::ListTo(StringList &lines) const
{
    lines.push_back("(");
    // The call is virtual, so lines from an override also land between the parentheses.
    DumpTo(lines);
    lines.push_back(")");
    lines.push_back("");
}

void TBase::LoadRaw(StreamReader &stream)
{
    OID = stream.Int32();
    // Cuts to 50 bytes, so a loaded name keeps the same limit as one set through SetName.
    Name.assign(NamePart(stream.StringView()));
}

void TBase::SaveClassTag(StreamWriter &stream) const
{
    // Class ids have to stay below 499: LoadFields stops at 113, but would take 600 for a field.
    stream.Tag(static_cast<std::uint16_t>(ClassId()));
}

void TBase::LoadField(StreamReader &stream, std::uint16_t tag)
{
    switch (tag) {
    case kTagOID:
        OID = stream.Int32();
        return;
    case kTagName:
        Name.assign(NamePart(stream.StringView()));
        return;
    default:
        // A tag carries no length, so the value of an unknown field cannot be stepped over and
        // loading has to stop.
        throw ModelReadError(std::string("unknown field tag ") + std::to_string(tag) +
                             " in a record of class " + ClassName());
    }
}

std::uint16_t TBase::LoadFields(StreamReader &stream)
{
    while (true) {
        const std::uint16_t tag = stream.Tag();
        // The end tag, 501, lies above the first field tag, 499, and so needs a test of its own.
        if (tag < kFirstFieldTag || tag == kTagEnd)
            return tag;
        LoadField(stream, tag);
    }
}

bool TBase::SameAs(const TBase &other) const
{
    return OID == other.OID && Name == other.Name;
}

const AutomationFace &TBase::Face() const
{
    return BaseFace();
}

const AutomationFace &TBase::BaseFace()
{
    // Built on the first call and shared from then on. Both ways of setting the name go through
    // SetName, so automation cannot store more than 50 bytes.
    static const AutomationFace face(
        AutomationFace(), {Getter<TBase>(1, "GetName", ValueType::String, [](TBase &o) { return o.Name; }),
                           Setter<TBase>(2, "SetName", ValueType::String,
                                         [](TBase &o, const AutoValue &v) { o.SetName(ToText(v)); }),
                           Getter<TBase>(3, "GetOID", ValueType::Integer, [](TBase &o) { return o.OID; }),
                           Setter<TBase>(4, "SetOID", ValueType::Integer,
                                         [](TBase &o, const AutoValue &v) { o.OID = ToInteger(v); }),
                           Property<TBase>(
                               5, "Name", ValueType::String, [](TBase &o) { return o.Name; },
                               [](TBase &o, const AutoValue &v) { o.SetName(ToText(v)); }),
                           Property<TBase>(
                               6, "OID", ValueType::Integer, [](TBase &o) { return o.OID; },
                               [](TBase &o, const AutoValue &v) { o.OID = ToInteger(v); }),
                           ReadOnlyProperty<TBase>(7, "OIDClass", ValueType::Integer, [](TBase &o) {
                               return static_cast<std::int32_t>(o.OIDClass());
                           })});
    return face;
}

} // namespace veltrix::core
