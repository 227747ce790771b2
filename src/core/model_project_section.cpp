/*
 * Stores the project's own properties as tags, each followed by its value. Plain properties go
 * through one table that writing and reading share, so an entry there keeps the same tag and type
 * both ways; the marker, type set, options and script file are handled separately. Writing follows
 * a fixed order and closes with kTagEnd, while reading takes one tag per call from ReadModel and
 * accepts them in any order.
 */
#include "core/model_project_section.h"

#include "core/tagged_fields.h"

namespace veltrix::core {

namespace {

// The low six bytes of the binary64 value 1.11: written as a format marker, skipped on reading.
constexpr char kFormatMarker[] = "\xC3\xF5\x28\x5C\x8F\xC2";
constexpr std::uint16_t kTagFormatMarker = 1000;
constexpr std::uint16_t kTagTypeSet = 1001;
constexpr std::uint16_t kTagZoom = 1004;
constexpr std::uint16_t kTagScriptFile = 1035;

using P = tprojekt;

// The properties between the type-set id and the generation options, in writing order.
const StoredField<P> kProperties[] = {
    FontField(1002, &P::font),           IntField(1003, &P::colour),
    ByteField(kTagZoom, &P::zoom),       BoolField(1005, &P::shadowed),
    LinesField(1006, &P::beforeScript),  LinesField(1007, &P::afterScript),
    ByteField(1008, &P::displayDepth),   BoolField(1009, &P::physicalView),
    BoolField(1010, &P::fullRoleNames),  ByteField(1039, &P::synchronisationMode),
    TextField(1040, &P::tableNameRule),  TextField(1050, &P::columnNameRule),
    TextField(1051, &P::domainNameRule), TextField(1012, &P::fkNameRule),
    IntField(1011, &P::currentSubmodel),
};

} // namespace

void WriteProjectSection(const tprojekt &project, StreamWriter &stream)
{
    stream.Tag(kTagFormatMarker);
    // The length is given because the array also holds a terminating zero; the reader skips
    // exactly six bytes.
    stream.Bytes(std::string_view(kFormatMarker, 6));
    stream.Tag(kTagTypeSet);
    stream.UInt16(project.typeSetId);
    for (const auto &field : kProperties) {
        stream.Tag(field.tag);
        WriteField(stream, project, field);
    }
    // An option's place in GenOption selects its tag, so the enum and kGenOptionTags must keep the
    // same order: kPrimaryKeys, at 25, goes out under 1052.
    for (int option = 0; option < kGenOptionCount; ++option) {
        stream.Tag(kGenOptionTags[static_cast<std::size_t>(option)]);
        stream.Boolean(project.options[static_cast<std::size_t>(option)]);
    }
    stream.Tag(kTagScriptFile);
    stream.String(project.scriptFile);
    stream.Tag(kTagEnd);
}

void ReadProjectField(tprojekt &project, StreamReader &stream, std::uint16_t tag)
{
    switch (tag) {
    case kTagEnd:
        return;
    case kTagFormatMarker:
        stream.Skip(6);
        return;
    case kTagTypeSet:
        project.typeSetId = stream.UInt16();
        return;
    case kTagScriptFile:
        project.scriptFile = stream.String();
        return;
    default:
        break;
    }
    for (const auto &field : kProperties) {
        if (field.tag == tag) {
            ReadField(stream, project, field);
            // A stored zoom of 0 becomes 100, so the display never gets a zero scale from a file.
            if (tag == kTagZoom && project.zoom == 0)
                project.zoom = 100;
            return;
        }
    }
    for (std::size_t option = 0; option < kGenOptionTags.size(); ++option) {
        if (kGenOptionTags[option] == tag) {
            project.options[option] = stream.Boolean();
            return;
        }
    }
    // Values carry no length of their own, so an unknown one cannot be stepped over.
    throw ModelReadError("unknown field tag " + std::to_string(tag) + " in the project section");
}

} // namespace veltrix::core
