#pragma once

#include "reverse/dmora_nat.h"
#include "reverse/ui/revora_window.h"

#include <memory>

// The Oracle reader window on the Oracle client library: log-in reads the whole dictionary in
// one read-only transaction and logs off again; the run works on the rows in memory.
class Tf_revNatOra : public TRevOraWindow
{
    Q_OBJECT
public:
    explicit Tf_revNatOra(QWidget *parent = nullptr, const std::vector<std::string> &libraries =
                                                         veltrix::reverse::kOracleClientLibraries);
    ~Tf_revNatOra() override;

protected:
    void logIn() override;
    void logOut() override;
    bool canLogIn() const override { return Database1 != nullptr; }

private:
    QLineEdit *e_alias;
    // Why there is no data module: the client library missing.
    std::string m_missing;
    // Made when the window opens; empty when the client library is missing.
    std::unique_ptr<veltrix::reverse::TDmOraNat> Database1;
};
