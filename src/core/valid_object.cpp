// The check of one attribute object given by an automation client.
#include "core/model_check.h"

namespace veltrix::core {

namespace {

std::int32_t property(AutomationObject &object, const char *name)
{
    return ToInteger(object.Invoke(name, CallKind::Get));
}

} // namespace

// Checks the references of an attribute against the project and leaves the messages in
// project.errors, replacing those of an earlier call. A failed check does not stop the next, so
// one object can give several messages.
bool ValidObject(tprojekt &project, AutomationObject &object)
{
    project.errors.clear();
    // An object of another class passes without its other properties being read.
    if (property(object, "OIDClass") != TAtribut::kClassId)
        return true;
    const std::int32_t oid = property(object, "OID");
    const std::int32_t entity = property(object, "oidEnt");
    const std::int32_t type = property(object, "oidType");
    const std::int32_t dict = property(object, "oidDict");
    auto fail = [&](const std::string &line) { project.errors.push_back(line); };

    if (!project.entities.ByOID(entity))
        fail("The attribute belongs to entity " + std::to_string(entity) + ", which does not exist.");
    if (type == 0 && dict == 0)
        fail("An attribute of entity " + std::to_string(entity) + " has neither a data type nor a domain.");
    // Zero stands for no reference. Type 7 with domain 3 is refused here, and both are still
    // looked up below.
    if (type != 0 && dict != 0)
        fail("The attribute " + std::to_string(oid) + " has both the data type " + std::to_string(type) +
             " and the domain " + std::to_string(dict) + ".");
    // Without a type set a positive type counts as not found; the pointer is tested before its
    // use.
    if (type > 0 && !(project.types && project.types->ByOID(type)))
        fail("The data type " + std::to_string(type) + " of attribute " + std::to_string(oid) +
             " is not in the model's type set.");
    if (dict > 0 && !project.dictionary.ByOID(dict))
        fail("The domain " + std::to_string(dict) + " of attribute " + std::to_string(oid) +
             " does not exist.");
    return project.errors.empty();
}

} // namespace veltrix::core
