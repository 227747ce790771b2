#pragma once

#include "core/automation.h"
#include "core/errors.h"
#include "core/object_pool.h"
#include "core/stream.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::core {

// Names and other short strings keep at most this many bytes.
constexpr std::size_t kMaxNameLength = 50;
// The part of a text that a name keeps.
constexpr std::string_view NamePart(std::string_view value)
{
    return value.substr(0, kMaxNameLength);
}
std::string CutName(std::string_view value);

// Tags shared by every tagged record.
constexpr std::uint16_t kTagOID = 600;
constexpr std::uint16_t kTagName = 601;
constexpr std::uint16_t kTagEnd = 501;
// Tags below this one open sections and records; field tags start here.
constexpr std::uint16_t kFirstFieldTag = 499;

// A tagged record that cannot be read: an unknown field tag, a record in the wrong place.
class ModelReadError : public CoreError
{
public:
    using CoreError::CoreError;
};

// The base of every model object: identity, name, copying, comparing, both stream encodings,
// the debug listing and the automation face shared by all model classes.
class TBase : public AutomationObject
{
public:
    TBase() = default;
    TBase(const TBase &) = delete;
    TBase &operator=(const TBase &) = delete;

    static void *operator new(std::size_t size) { return AllocateModelObject(size); }
    static void operator delete(void *object, std::size_t size) noexcept { FreeModelObject(object, size); }

    std::int32_t OID = 0;
    std::string Name;
    void SetName(std::string_view value) { Name = CutName(value); }

    virtual bool IsValid() const { return true; }
    virtual void Assign(const TBase &source);
    virtual void SaveRaw(StreamWriter &stream) const;
    virtual void SaveTagged(StreamWriter &stream) const;
    virtual void DumpTo(StringList &lines) const;
    virtual void LoadRaw(StreamReader &stream);
    virtual void SaveClassTag(StreamWriter &stream) const;
    virtual void LoadField(StreamReader &stream, std::uint16_t tag);
    // Reads field after field up to the end tag or a tag that opens a record or section, which it
    // answers without reading anything after it.
    virtual std::uint16_t LoadFields(StreamReader &stream);
    virtual bool SameAs(const TBase &other) const;
    virtual int ClassId() const = 0;
    virtual const char *ClassName() const = 0;

    int OIDClass() const { return ClassId(); }
    const AutomationFace &Face() const override;
    static const AutomationFace &BaseFace();

    // The tagged record after its class tag: OID, name, own fields, end tag.
    void SaveRecordBody(StreamWriter &stream) const;

    // "(", the dump, ")" and an empty line.
    void ListTo(StringList &lines) const;

protected:
    // The class's own fields of the tagged record, between the name and the end tag.
    virtual void SaveOwnFields(StreamWriter &) const {}
};

} // namespace veltrix::core
