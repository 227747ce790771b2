// The model file's stream: writing and reading a whole model.
#include "core/model_file.h"
#include "core/model_project_section.h"
#include "core/model_sections.h"
#include "core/tglobal.h"

#include <unordered_set>

namespace veltrix::core {

// The pointers lead to the project's own lists, so the result must not outlive the project.
// Writing, counting and reading all take their lists from this one table: a list entered here is
// both saved and loaded, and one left out is neither.
std::vector<std::pair<std::uint16_t, TListcleared *>> ModelSections(tprojekt &p)
{
    return {{TEntita::kClassId, &p.entities},
            {TAtribut::kClassId, &p.attributes},
            {TIndex::kClassId, &p.indexes},
            {TIndex_item::kClassId, &p.indexItems},
            {TRelace::kClassId, &p.relations},
            {TFreetext::kClassId, &p.freeTexts},
            {TRazitko_item::kClassId, &p.stampItems},
            {TDict_item::kClassId, &p.dictionary},
            {kTagInheritedRelation, &p.inheritedRelations},
            {TSubmodel::kClassId, &p.submodels},
            {Tsubmod_item::kClassId, &p.submodelItems},
            {kTagNote, &p.notes}};
}

void WriteModelHead(const tprojekt &project, StreamWriter &stream)
{
    stream.Tag(kTagProjectSection);
    WriteProjectSection(project, stream);
    project.stamp.SaveTagged(stream);
}

namespace {

// The writer of the layout; afterRecord runs after each object record.
template <class AfterRecord>
void writeModel(tprojekt &project, StreamWriter &stream, bool stampDate, AfterRecord afterRecord)
{
    // The date has to be set before the head is written, because the stamp goes out with the head.
    if (stampDate)
        project.stamp.Modified = NowAsDate();
    WriteModelHead(project, stream);
    for (const auto &[tag, list] : ModelSections(project))
        for (const TBase *member : *list) {
            // Inherited relations are relation records under a tag of their own.
            stream.Tag(tag);
            member->SaveRecordBody(stream);
            afterRecord(stream);
        }
    // ReadModel's loop ends at this tag, so a stream without it is not a complete model.
    stream.Tag(kTagEndOfFile);
}

} // namespace

void WriteModel(tprojekt &project, StreamWriter &stream, bool stampDate)
{
    // Room for a typical record per object, so that big models are not copied while they grow.
    std::size_t objects = 0;
    for (const auto &section : ModelSections(project))
        objects += static_cast<std::size_t>(section.second->Count());
    // A model of 1,000 objects asks for 4096 + 256,000 = 260,096 bytes beyond what the stream
    // already holds.
    stream.Reserve(stream.size() + 4096 + 256 * objects);
    writeModel(project, stream, stampDate, [](StreamWriter &) {});
}

void WriteModelInPieces(tprojekt &project, std::size_t pieceSize,
                        const std::function<void(std::string_view)> &sink)
{
    StreamWriter stream;
    // The size is checked only after a whole record, so a piece can run past pieceSize; the extra
    // quarter leaves room for that.
    stream.Reserve(pieceSize + pieceSize / 4);
    writeModel(project, stream, true, [&](StreamWriter &written) {
        if (written.size() < pieceSize)
            return;
        // sink has to use or copy the bytes before it returns, since the buffer is emptied for the
        // next piece right after.
        sink(written.bytes());
        written.Clear();
    });
    // Hands over what follows the last full piece. It holds at least the end tag, which is written
    // after the last record; a small model arrives whole in this one call.
    sink(stream.bytes());
}

// Tags steer the reading: one below kFirstFieldTag opens a section or an object record, and a
// higher one is a field of whatever was opened last. The type set is resolved only after the end
// tag, when its number has been read.
void ReadModel(tprojekt &project, StreamReader &stream)
{
    const auto sections = ModelSections(project);
    auto listOf = [&](std::uint16_t tag) -> TListcleared * {
        for (const auto &[sectionTag, list] : sections)
            if (sectionTag == tag)
                return list;
        return nullptr;
    };

    std::uint16_t section = 0;
    TListcleared *list = nullptr;
    std::uint16_t tag = stream.Tag();
    while (tag != kTagEndOfFile) {
        if (tag >= kFirstFieldTag) {
            if (section == kTagProjectSection)
                ReadProjectField(project, stream, tag);
            else if (section == kTagStampSection)
                project.stamp.LoadField(stream, tag);
            else if (list)
                list->LoadField(stream, tag);
            else
                throw ModelReadError("field tag " + std::to_string(tag) + " outside any section");
            tag = stream.Tag();
            continue;
        }
        list = listOf(tag);
        if (!list && tag != kTagProjectSection && tag != kTagStampSection)
            throw ModelReadError("unknown section tag " + std::to_string(tag));
        // Stays set until the next opening tag, so the project and stamp fields that follow, read
        // one per turn of the loop, find their section.
        section = tag;
        // A record's fields are read in one go; a tag that cut it short is the next one to handle.
        const std::uint16_t last = list ? list->LoadRecord(stream) : kTagEnd;
        tag = last == kTagEnd ? stream.Tag() : last;
    }

    if (!Global().sady.ByOID(project.typeSetId))
        throw ModelFileError("its target database (type set " + std::to_string(project.typeSetId) +
                             ") is not in the definitions file");
    project.SelectTypeSet(project.typeSetId);
    project.RecalcAllLastOIDs();
}

void CleanUpAfterLoad(tprojekt &project)
{
    // A member number alone does not tell a stamp item from a free text, so each kind has its own
    // set.
    std::unordered_set<std::int32_t> shownStamps, shownTexts;
    for (const Tsubmod_item *item : project.submodelItems) {
        if (item->Kind == kItemStamp)
            shownStamps.insert(item->Member);
        else if (item->Kind == kItemFreeText)
            shownTexts.insert(item->Member);
    }
    project.stampItems.DeleteWhere([&](const TRazitko_item *s) { return !shownStamps.contains(s->OID); });
    project.freeTexts.DeleteWhere([&](const TFreetext *t) { return !shownTexts.contains(t->OID); });

    // A new number is not checked against the items further on, so passes repeat until one finds
    // no duplicate. With the numbers 4, 7, 4 the third item is renumbered, and a second pass over
    // three distinct numbers ends the loop.
    for (bool renumbered = true; renumbered;) {
        renumbered = false;
        std::unordered_set<std::int32_t> seen;
        for (Tsubmod_item *item : project.submodelItems) {
            if (!seen.insert(item->OID).second) {
                item->OID = project.submodelItems.NewOID();
                renumbered = true;
            }
        }
    }

    std::unordered_set<std::int32_t> submodels;
    for (const TSubmodel *submodel : project.submodels)
        submodels.insert(submodel->OID);
    project.submodelItems.DeleteWhere(
        [&](const Tsubmod_item *item) { return !submodels.contains(item->Submodel); });
}

} // namespace veltrix::core
