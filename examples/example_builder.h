#pragma once

// Small steps for building the bundled example models through the project's own operations.

#include "core/projekt.h"

#include <initializer_list>

namespace veltrix::examples {

class ExampleBuilder
{
public:
    // With upperCaseNames, the physical names the naming rules give are written in upper case.
    explicit ExampleBuilder(core::tprojekt &project, bool upperCaseNames = false)
        : p(project), m_upperCaseNames(upperCaseNames)
    {
    }

    // Types are found by their conversion key, which names them on every platform.
    const core::TTyp &type(const char *key);

    core::TEntita *entity(const char *name, core::TPoint position, const char *note);
    core::TAtribut *attribute(core::TEntita *owner, const char *name, bool key, const core::TTyp &t,
                              std::int32_t length = 0, std::int32_t decimals = 0);
    core::TAtribut *domainAttribute(core::TEntita *owner, const char *name, const core::TDict_item &domain);
    core::TDict_item *domain(const char *name, const core::TTyp &t, std::int32_t length,
                             std::int32_t decimals);

    // The attribute of an entity by name.
    core::TAtribut &attributeOf(const core::TEntita &owner, const char *name);
    // The attribute that a relation migrated into its child from the parent attribute of that name.
    core::TAtribut &migrated(const core::TRelace &relation, const char *parentAttribute);

    struct IndexColumn
    {
        const char *attribute;
        bool descending = false;
    };
    // An index on columns; each item is named by its attribute's column name.
    core::TIndex *index(core::TEntita *owner, const char *name, bool unique, bool descending,
                        std::initializer_list<IndexColumn> columns);

    // The stamp and a free text, placed on the main diagram.
    void stampAndNote(core::TPoint stampPosition, core::TPoint notePosition, core::StringList noteLines);

    core::tprojekt &p;

private:
    std::string physical(std::string name) const;

    bool m_upperCaseNames;
};

} // namespace veltrix::examples
