// The types of attributes, directly or through their dictionary item.
#include "core/projekt.h"

#include "core/reporting.h"

namespace veltrix::core {

// A positive type wins and the dictionary item is then not looked at. With type 0 and item 7, the
// answer is the type that item 7 refers to. The error is shown only when both are missing; an OID
// that finds nothing gives null quietly.
const TTyp *tprojekt::TypeOf(std::int32_t type, std::int32_t dictItem) const
{
    if (type > 0)
        return types ? types->ByOID(type) : nullptr;
    if (dictItem == 0) {
        ShowError("The attribute has neither a data type nor a dictionary item.");
        return nullptr;
    }
    const TDict_item *item = dictionary.ByOID(dictItem);
    return (item && types) ? types->ByOID(item->OidType) : nullptr;
}

std::string tprojekt::TypeText(const TAtribut &attribute) const
{
    // Here the dictionary item goes first, unlike in TypeOf, and brings its own length and
    // decimals: an item of length 30 shows 30 even if the attribute holds 10. An item that is not
    // found gives an empty text, with no fallback to oidType.
    if (attribute.oidDict != 0) {
        const TDict_item *item = dictionary.ByOID(attribute.oidDict);
        const TTyp *type = item && types ? types->ByOID(item->OidType) : nullptr;
        return type ? DisplayType(*type, item->DictLength, item->DictDecimal) : std::string();
    }
    const TTyp *type = types ? types->ByOID(attribute.oidType) : nullptr;
    return type ? DisplayType(*type, attribute.AtrLength, attribute.AtrDecimal) : std::string();
}

PhysicalInfo tprojekt::PhysicalInfoOf(const TAtribut &attribute) const
{
    PhysicalInfo info;
    info.constraint = attribute.AtrConstraint;
    std::int32_t typeOID = attribute.oidType;
    // An oidDict that finds no item leaves item null, so the attribute's own type and values are
    // used, as with oidDict 0. The constraint comes from the attribute in both cases.
    if (const TDict_item *item = attribute.oidDict != 0 ? dictionary.ByOID(attribute.oidDict) : nullptr) {
        typeOID = item->OidType;
        info.length = item->DictLength;
        info.decimals = item->DictDecimal;
        info.defaultValue = item->DictDefault;
        info.check = item->DictCheck;
        info.def = item->DictDef;
        info.def2 = item->DictDef2;
    } else {
        info.length = attribute.AtrLength;
        info.decimals = attribute.AtrDecimal;
        info.defaultValue = attribute.AtrDefault;
        info.check = attribute.AtrCheck;
        info.def = attribute.AtrDef;
        info.def2 = attribute.AtrDef2;
    }
    if (const TTyp *type = types ? types->ByOID(typeOID) : nullptr) {
        info.typeName = type->Name;
        info.physicalType = PhysicalType(*type, info.length, info.decimals);
    }
    return info;
}

} // namespace veltrix::core
