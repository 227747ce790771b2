#pragma once

// The bundled example models, each built on a new empty project of its type set.

#include "core/projekt.h"

namespace veltrix::examples {

// Order processing: customers, orders, order items and products (any type set with the shared keys).
void BuildShop(core::tprojekt &project);
// Every kind of key, relation, referential action, index, check and script the generator handles
// (built on the Firebird type set).
void BuildShowcase(core::tprojekt &project);
// Reserved words, blanks and accented letters in names, an unnamed foreign key and a relation of a
// table on itself (built on the Firebird type set).
void BuildNames(core::tprojekt &project);

} // namespace veltrix::examples
