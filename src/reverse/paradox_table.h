#pragma once

// The definition of a Paradox table file (.db): its fields, the fields of its primary index, the
// required fields of its validity checks (.VAL) and the secondary indexes kept beside it (.Xnn files,
// one per indexed field; .XGn files, one per composite index).

#include <filesystem>
#include <string>
#include <vector>

namespace veltrix::reverse {

// The field types of the file format.
enum class ParadoxType : unsigned char
{
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FmtMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoInc = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

struct TParadoxField
{
    std::string name;
    unsigned char type = 0;
    int size = 0;
    bool required = false;
};

struct TParadoxIndex
{
    std::string name;
    std::string fields; // separated by ";"
    bool primary = false;
    bool unique = false;
    bool descending = false;
};

struct TParadoxTable
{
    std::vector<TParadoxField> fields;
    std::vector<std::string> primaryFields;
    std::vector<TParadoxIndex> indexes; // the secondary ones
};

// Reads the header of a table file and the files beside it; ERevError names the file that is not
// readable.
TParadoxTable ReadParadoxTable(const std::filesystem::path &file);

} // namespace veltrix::reverse
