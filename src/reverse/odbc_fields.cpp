/*
 * Resolves a column name to its position by a linear scan, normalising the wanted name once and
 * each candidate as it goes.
 */
#include "reverse/odbc_fields.h"

#include "reverse/odbc_text.h"

namespace veltrix::reverse {

int TListFields::IndexOf(const std::string &name) const
{
    const std::string wanted = UpperCase(Trim(name));
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (UpperCase(Trim(m_fields[i].name)) == wanted)
            return static_cast<int>(i);
    return -1;
}

} // namespace veltrix::reverse
