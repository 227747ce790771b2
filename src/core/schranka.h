#pragma once

#include "core/model_lists.h"

namespace veltrix::core {

class tprojekt;

// The model clipboard: a self-contained fragment of a model (entities with their attributes,
// indexes and index items, the relations among them, free texts) that can be pasted into any
// model any number of times, renumbered and re-linked each time.
class TSchranka
{
public:
    static constexpr std::uint16_t kHeaderTag = 119;

    TSchranka();
    TSchranka(const TSchranka &) = delete;
    TSchranka &operator=(const TSchranka &) = delete;

    const tprojekt *sourceProject = nullptr;
    tprojekt *targetProject = nullptr;
    std::int32_t sourceTypeSet = 0;
    std::int32_t targetTypeSet = 0;

    TList_entity entities;
    TList_atrib attributes;
    TList_index indexes;
    TList_indexitems indexItems;
    TList_relace relations;
    TList_freetexts freeTexts;

    // What the last paste made, index for index parallel to the fragment lists.
    TList_entity pastedEntities;
    TList_atrib pastedAttributes;
    TList_index pastedIndexes;
    TList_indexitems pastedIndexItems;
    TList_relace pastedRelations;
    TList_freetexts pastedFreeTexts;

    std::int32_t pasteCount = 1;

    void Clear();
    bool IsEmpty() const { return entities.Count() == 0 && freeTexts.Count() == 0; }
    // Copies an entity (with its attributes, indexes and index items) or a free text of the
    // source project; other objects are ignored.
    void AddObject(const TBase &object);
    // Adds the relations among the copied entities and cuts the links that lead outside.
    void FinishCopy();
    void Paste(tprojekt &target, bool renaming);
    // What a paste adds to the model, without any diagram: a copy of every object of the paste
    // lists is appended to the target's lists (entities, attributes, indexes, index items,
    // relations, free texts), the caches are rebuilt and the target is marked changed. Answers
    // the new entities and free texts, for the caller to place.
    struct Appended
    {
        std::vector<TEntita *> entities;
        std::vector<TFreetext *> freeTexts;
    };
    Appended AppendPasted(tprojekt &target) const;
    void CopyFrom(const TSchranka &other);
    std::string SourceTypeSetName() const;

    void SaveTagged(StreamWriter &stream) const;
    void LoadTagged(StreamReader &stream);

private:
    void ClearPasted();
};

} // namespace veltrix::core
