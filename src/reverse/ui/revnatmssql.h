#pragma once

#include "reverse/dma_nat.h"
#include "reverse/ui/revmssql_window.h"

#include <memory>

// The SQL Server reader window on FreeTDS: e_AliasName holds the server and the database as
// SERVER:DATABASE (the server a freetds.conf name or host:port); the connection stays open while
// logged in, for the per-table catalog procedures of the run.
class Tf_revNatMSSQL : public TRevMssqlWindow
{
    Q_OBJECT
public:
    explicit Tf_revNatMSSQL(QWidget *parent = nullptr,
                            const std::string &library = veltrix::reverse::kFreeTdsLibrary);
    ~Tf_revNatMSSQL() override;

protected:
    void logIn() override;
    void logOut() override;
    bool canLogIn() const override { return Database1 != nullptr; }

private:
    QLineEdit *e_AliasName;
    // Why there is no data module: the client library missing.
    std::string m_missing;
    // Made when the window opens; empty when the client library is missing.
    std::unique_ptr<veltrix::reverse::TdmaNat> Database1;
};
