#pragma once

// A connection to a MariaDB or MySQL server through the MariaDB client library, opened at run time
// like the other client libraries: the program starts and works without it until it is used.

#include "reverse/direct_reader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrix::reverse {

inline constexpr const char *kMariadbLibrary = "libmariadb.so.3";

class TMysqlConnection
{
public:
    // Opens the library; ERevError naming it when it is not installed.
    explicit TMysqlConnection(const std::string &library = kMariadbLibrary);
    ~TMysqlConnection();
    TMysqlConnection(const TMysqlConnection &) = delete;
    TMysqlConnection &operator=(const TMysqlConnection &) = delete;

    // Connects to the target's server and database; the password goes to the library only.
    void Open(const TDirectTarget &target);
    bool IsMariadb() const;

    // A text as a string literal of the connection's character set, quoted.
    std::string Literal(const std::string &text) const;

    struct Result
    {
        std::vector<std::string> columns;
        std::vector<std::vector<std::optional<std::string>>> rows;
        // The value of a row by column name; NULL is empty.
        std::string Text(std::size_t row, const std::string &column) const;
        bool IsNull(std::size_t row, const std::string &column) const;
        std::size_t Column(const std::string &name) const;
    };
    // All rows of a statement, values as text in UTF-8.
    Result Query(const std::string &sql);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace veltrix::reverse
