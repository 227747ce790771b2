#pragma once

// The catalog a generated script should leave in a fresh database, derived from the model the
// way the generator reads it, in the spelling of one engine.

#include "core/projekt.h"
#include "engines/catalog.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace veltrix::engines {

// How one engine reports what a script created.
struct EnginePlatform
{
    enum class NameCase
    {
        Keep,
        Upper,
        Lower
    };
    // Unquoted names as the engine stores them (Firebird and Oracle upper case, PostgreSQL lower).
    NameCase nameCase = NameCase::Keep;
    // The engine keeps domains in its catalog.
    bool domains = false;
    // Index columns have an order of their own; otherwise every column takes the index's direction.
    bool perColumnDescending = true;
    // The column type as the engine reports it; unset: the physical type text, e.g. "VARCHAR(40)".
    std::function<std::string(const core::PhysicalInfo &)> typeName = nullptr;
    // The default as the engine reports it, from the model's text (never blank); unset: the text
    // without outer blanks.
    std::function<std::string(const std::string &)> defaultText = nullptr;
};

// Switches of a generation run by their variable names (as `veltrix-cli generate --set` takes them),
// overriding the choices stored in the model.
using SwitchOverrides = std::map<std::string, bool>;

// Tables by their table names with the columns of their attributes (list order, as FORCOL walks
// them), primary keys, foreign keys of identifying and non-identifying relations (unnamed; child
// columns in CHILDKEYS order, each paired with the parent column it came from) with the actions the
// switches declare, unique columns, indexes with their items; domains where the engine has them. The switches
// are those `generate` uses; an override that names no switch or that the type set refuses throws
// std::invalid_argument, as `generate` refuses it.
Catalog ExpectedCatalog(const core::tprojekt &project, const EnginePlatform &platform,
                        const SwitchOverrides &overrides = {});

} // namespace veltrix::engines
