#pragma once

// Paradox files for the reader tests: tables written with pxlib, and the validity-check (.VAL) and
// composite-index (.XGn) files written byte by byte from the published layout.
#include "reverse/paradox_table.h"

#include <gtest/gtest.h>
// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace veltrix::reverse::fixtures {

// Writes a table file with pxlib: the fields given (anything with name, type and size), the first
// `keys` of them the primary index.
template <class Field>
void WriteTable(const std::filesystem::path &file, const std::vector<Field> &fields, int keys, int type = 0)
{
    pxdoc_t *doc = PX_new();
    ASSERT_NE(doc, nullptr);
    auto *definitions =
        static_cast<pxfield_t *>(doc->malloc(doc, sizeof(pxfield_t) * fields.size(), "fields"));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        definitions[i].px_fname = PX_strdup(doc, fields[i].name);
        definitions[i].px_ftype = static_cast<char>(fields[i].type);
        definitions[i].px_flen = fields[i].size;
        definitions[i].px_fdc = fields[i].type == ParadoxType::Bcd ? 2 : 0;
    }
    ASSERT_EQ(PX_create_file(doc, definitions, static_cast<int>(fields.size()), file.c_str(), type), 0)
        << file;
    if (keys > 0)
        PX_set_value(doc, "numprimkeys", static_cast<float>(keys));
    PX_close(doc);
    PX_delete(doc);
}

inline void PutWord(std::string &bytes, std::size_t at, unsigned value)
{
    if (bytes.size() < at + 2)
        bytes.resize(at + 2);
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

inline void PutLong(std::string &bytes, std::size_t at, std::uint32_t value)
{
    PutWord(bytes, at, value & 0xFFFF);
    PutWord(bytes, at + 2, value >> 16);
}

// A field as the .VAL file lists it: its number in the table, type, size and name.
struct ValField
{
    unsigned number;
    ParadoxType type;
    unsigned size;
    std::string name;
};

// One validity check; the values present are filled with bytes of their field's size.
struct ValCheck
{
    unsigned field;
    bool required = false;
    bool lookup = false, minimum = false, maximum = false, byDefault = false;
    std::string picture;
};

inline std::string ValidityBytes(const std::vector<ValField> &fields, const std::vector<ValCheck> &checks)
{
    std::string bytes(0x35, '\0');
    bytes[1] = 0x09;
    bytes[2] = static_cast<char>(checks.size());
    for (const ValCheck &check : checks) {
        unsigned size = 0;
        for (const ValField &field : fields)
            if (field.number == check.field)
                size = field.type == ParadoxType::Bcd ? 17 : field.size;
        std::string record(0x1D, '\0');
        record[0] = static_cast<char>(check.field);
        record[1] = static_cast<char>(check.picture.empty() ? 0 : check.picture.size() + 1);
        record[0x1C] = check.required ? 1 : 0;
        std::string values;
        if (check.lookup) {
            PutLong(record, 0x04, 0x6B000001);
            values += std::string(0x1A, 'T') + std::string(0x36, '\0');
        }
        const bool present[] = {check.minimum, check.maximum, check.byDefault};
        for (int i = 0; i < 3; ++i)
            if (present[i]) {
                PutLong(record, 0x0C + 4 * static_cast<std::size_t>(i), 0x6B000001);
                values += std::string(size, '\x7F');
            }
        if (!check.picture.empty()) {
            PutLong(record, 0x18, 0x6B000001);
            values += check.picture + '\0';
        }
        bytes += record + values;
    }
    const std::size_t footer = bytes.size();
    PutLong(bytes, 0x09, static_cast<std::uint32_t>(footer));
    PutWord(bytes, footer, static_cast<unsigned>(fields.size()));
    bytes.resize(footer + 6);
    for (const ValField &field : fields)
        PutWord(bytes, bytes.size(), field.number);
    for (const ValField &field : fields) {
        bytes += static_cast<char>(field.type);
        bytes += static_cast<char>(field.size);
    }
    bytes += std::string(0x4F, '\0');
    for (const ValField &field : fields)
        bytes += field.name + '\0';
    return bytes;
}

// A composite index file's header: file type 6, the fields in key order.
inline std::string GroupIndexBytes(const std::vector<std::string> &fields, unsigned version = 0x0C)
{
    std::string bytes(0x58, '\0');
    PutWord(bytes, 0x00, 8);
    PutWord(bytes, 0x02, 0x800);
    bytes[0x04] = 6;
    bytes[0x05] = 2;
    PutWord(bytes, 0x21, static_cast<unsigned>(fields.size()));
    bytes[0x39] = static_cast<char>(version);
    for (std::size_t i = 0; i < fields.size(); ++i)
        bytes += std::string{static_cast<char>(ParadoxType::Alpha), 10};
    bytes += std::string(4, '\0') + std::string(version >= 12 ? 261 : 79, '\0');
    for (const std::string &field : fields)
        bytes += field + '\0';
    return bytes;
}

inline void WriteBytes(const std::filesystem::path &file, const std::string &bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace veltrix::reverse::fixtures
