/*
 * Saves and loads the gallery as a stream of numeric tags. A section tag opens an item, the field
 * tags after it fill that item, and tag 1 ends the stream. Each item writes its plain fields from
 * the StoredFields table and then its model fragment, which is nested under a tag of its own.
 */
#include "core/galerie.h"

#include "core/atomic_file.h"
#include "core/file_read.h"
#include "core/razitko.h"

namespace veltrix::core {

namespace {
constexpr std::uint16_t kTagFragment = 1004;
constexpr std::uint16_t kTagGalleryItem = 118;
constexpr std::uint16_t kTagSkippedSection = 4;
} // namespace

TGalerPolozka::TGalerPolozka() : Created(NowAsDate())
{
}

std::span<const StoredField<TGalerPolozka>> TGalerPolozka::StoredFields()
{
    using G = TGalerPolozka;
    static const StoredField<G> fields[] = {TextField(1000, &G::Author), LinesField(1001, &G::Notes),
                                            IntField(1002, &G::Reserved), DoubleField(1003, &G::Created)};
    return fields;
}

void TGalerPolozka::SaveOwnFields(StreamWriter &stream) const
{
    TaggedObject::SaveOwnFields(stream);
    // The fragment is no entry of StoredFields, so its tag is written by hand and LoadField must
    // recognise the same one.
    stream.Tag(kTagFragment);
    Fragment.SaveTagged(stream);
}

void TGalerPolozka::LoadField(StreamReader &stream, std::uint16_t tag)
{
    if (tag == kTagFragment) {
        // Emptied first so that the stored fragment replaces the old content and is not added to
        // it.
        Fragment.Clear();
        Fragment.LoadTagged(stream);
    } else {
        TaggedObject::LoadField(stream, tag);
    }
}

std::string TGalerie::Save() const
{
    StreamWriter stream;
    SaveTagged(stream);
    stream.Tag(1);
    return stream.take();
}

void TGalerie::Load(std::string_view data)
{
    StreamReader stream(data);
    // Zero stands for no section yet, so a field tag that comes before any section raises an
    // error.
    std::uint16_t section = 0;
    while (true) {
        const std::uint16_t tag = stream.Tag();
        // Tags below 499 are sections, the rest fields: 118, 1000, 1 opens an item, reads one
        // field and stops.
        if (tag < 499) {
            if (tag == 1)
                break;
            // Older galleries wrote sections of tag 4, whose tags carry no values.
            if (tag == kTagGalleryItem)
                BeginObject();
            else if (tag != kTagSkippedSection)
                throw ModelReadError("unknown section tag " + std::to_string(tag) + " in the gallery");
            section = tag;
            continue;
        }
        if (section == kTagGalleryItem)
            LoadField(stream, tag);
        else if (section != kTagSkippedSection)
            throw ModelReadError("field tag " + std::to_string(tag) + " outside any gallery item");
    }
    RecalcLastOID();
}

void TGalerie::SaveToFile(const std::string &name) const
{
    // Save finishes before the call starts, so an error while building the bytes leaves the file
    // untouched.
    WriteFileAtomically(name, Save());
}

void TGalerie::LoadFromFile(const std::string &name)
{
    Load(ReadFileBytes(name));
}

} // namespace veltrix::core
