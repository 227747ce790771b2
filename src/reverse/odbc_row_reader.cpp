/*
 * Copies the current row of a fetched statement into the field list, choosing the C type to ask
 * for by each column's SQL type. Text and integer are separate slots: depending on the type, one
 * or both are filled. A null or failed read gives empty text or 0 and raises nothing, so callers
 * cannot tell it from a real empty value.
 */
#include "reverse/odbc_row_reader.h"

#include "core/code_page.h"
#include "reverse/odbc_text.h"

#include <string_view>
#include <vector>

namespace veltrix::reverse {

namespace {
// Both sizes count the terminator, so at most 1000 and 100000 bytes of text are kept.
constexpr SQLLEN kCharBuffer = 1001;
constexpr SQLLEN kLongBuffer = 100001;

// Character data cut at the buffer by the driver, as received; empty for a null value.
std::string readText(const OdbcApi &api, SQLHSTMT statement, SQLUSMALLINT column, SQLLEN bufferSize)
{
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize), '\0');
    // Starting as null means a length the driver never wrote is not taken for data.
    SQLLEN indicator = SQL_NULL_DATA;
    SQLRETURN result =
        ODBC_CALL(api, SQLGetData)(statement, column, SQL_C_CHAR, buffer.data(), bufferSize, &indicator);
    if (!OdbcSucceeded(result) || indicator == SQL_NULL_DATA)
        return {};
    return BufferText(buffer.data(), buffer.size());
}

std::string readWideText(const OdbcApi &api, SQLHSTMT statement, SQLUSMALLINT column)
{
    // The odd byte size is rounded up to whole units: 100002 / 2 gives 50001, the last kept for
    // the terminator.
    std::vector<char16_t> buffer((kLongBuffer + 1) / sizeof(char16_t), u'\0');
    const auto bufferBytes = static_cast<SQLLEN>(buffer.size() * sizeof(char16_t));
    SQLLEN indicator = SQL_NULL_DATA;
    SQLRETURN result =
        ODBC_CALL(api, SQLGetData)(statement, column, SQL_C_WCHAR, buffer.data(), bufferBytes, &indicator);
    if (!OdbcSucceeded(result) || indicator == SQL_NULL_DATA)
        return {};
    std::u16string_view text(buffer.data(), buffer.size() - 1);
    return core::Utf16ToAnsi(text.substr(0, text.find(u'\0')));
}

std::int32_t readInteger(const OdbcApi &api, SQLHSTMT statement, SQLUSMALLINT column)
{
    SQLINTEGER value = 0;
    SQLLEN indicator = SQL_NULL_DATA;
    SQLRETURN result =
        ODBC_CALL(api, SQLGetData)(statement, column, SQL_C_LONG, &value, sizeof value, &indicator);
    if (!OdbcSucceeded(result) || indicator == SQL_NULL_DATA)
        return 0;
    return value;
}
} // namespace

void ReadRow(const OdbcApi &api, SQLHSTMT statement, TListFields &fields)
{
    // Columns are read in ascending order because many drivers refuse SQLGetData on an earlier
    // column than the last one read.
    for (int i = 0; i < fields.Count(); ++i) {
        TMyField &field = fields.Field(i);
        // Both slots are reset first, so a type that fills only one, or none, does not show the
        // previous row's value.
        field.text.clear();
        field.integer = 0;
        switch (field.sqlType) {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_WVARCHAR:
            field.text = readText(api, statement, field.number, kCharBuffer);
            break;
        // Numbers that may not fit a long come as the driver's text; whole ones also as integers.
        case SQL_DECIMAL:
        case SQL_NUMERIC:
        case SQL_BIGINT:
        case SQL_DOUBLE:
        case SQL_FLOAT:
        case SQL_REAL:
            field.text = readText(api, statement, field.number, kCharBuffer);
            // "12.00" gives the integer 12; "12.50" keeps its text but gives 0.
            field.integer = WholeNumberToInteger(field.text);
            break;
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
            // Only the integer is set here; the text stays empty.
            field.integer = readInteger(api, statement, field.number);
            break;
        case SQL_WCHAR:
            field.text = readWideText(api, statement, field.number);
            break;
        case SQL_LONGVARCHAR:
            field.text = readText(api, statement, field.number, kLongBuffer);
            break;
        default:
            break;
        }
    }
}

} // namespace veltrix::reverse
