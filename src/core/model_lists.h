/*
 * Gives each kind of object in a project a list class of its own. Apart from the notes list, these
 * classes add only a class name to TTypedList, which is tied to the member type. tprojekt holds
 * one list of each class, and ModelSections pairs each with the tag of its records, so a new list
 * class needs an entry there to be saved and loaded.
 */
#pragma once

#include "core/atribut.h"
#include "core/dict_item.h"
#include "core/entita.h"
#include "core/index.h"
#include "core/lists.h"
#include "core/razitko.h"
#include "core/relace.h"
#include "core/submodel.h"

namespace veltrix::core {

// The owning lists of a project; the number is the class tag that opens a member's record.
class TList_dict : public TTypedList<TDict_item>
{
public:
    const char *ClassName() const override { return "TList_dict"; }
};
class TList_entity : public TTypedList<TEntita>
{
public:
    const char *ClassName() const override { return "TList_entity"; }
};
class TList_atrib : public TTypedList<TAtribut>
{
public:
    const char *ClassName() const override { return "TList_atrib"; }
};
class TList_index : public TTypedList<TIndex>
{
public:
    const char *ClassName() const override { return "TList_index"; }
};
class TList_submodels : public TTypedList<TSubmodel>
{
public:
    const char *ClassName() const override { return "TList_submodels"; }
};
class Tlist_submod_items : public TTypedList<Tsubmod_item>
{
public:
    const char *ClassName() const override { return "Tlist_submod_items"; }
};
class TList_indexitems : public TTypedList<TIndex_item>
{
public:
    const char *ClassName() const override { return "TList_indexitems"; }
};
class TList_relace : public TTypedList<TRelace>
{
public:
    const char *ClassName() const override { return "TList_relace"; }
};
// Has the same member type as TList_relace but is kept apart: its records carry tag 112 in the
// file, and RebuildCaches links only the ordinary relations to their entities.
class TList_relace_inherit : public TTypedList<TRelace>
{
public:
    const char *ClassName() const override { return "TList_relace_inherit"; }
};
class TList_razitka : public TTypedList<TRazitko_item>
{
public:
    const char *ClassName() const override { return "TList_razitka"; }
};
class TList_freetexts : public TTypedList<TFreetext>
{
public:
    const char *ClassName() const override { return "TList_freetexts"; }
};

// The notes list has no member class: it is always empty, and a notes record cannot be read.
class TList_poznamky : public TListcleared
{
public:
    const char *ClassName() const override { return "TList_poznamky"; }
    // Raises ModelReadError instead of returning an object.
    std::unique_ptr<TBase> CreateItem() const override;
};

} // namespace veltrix::core
