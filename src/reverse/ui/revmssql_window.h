#pragma once

// What the two SQL Server reader windows share beyond the common reader window: the engine, the
// user tables listed after log-in and the run (type set 60, Arial 10).

#include "reverse/revmssql.h"
#include "reverse/ui/revserver_window.h"

class TRevMssqlWindow : public TRevServerWindow
{
    Q_OBJECT
protected:
    TRevMssqlWindow(QWidget *parent, const QString &title, const char *closeName);

    // Chooses and lists every user table as "qualifier.owner.name".
    void listUserTables();
    void setChosen(int table, bool chosen) override;
    void run() override;

    veltrix::reverse::TRevBdeMSSQL m_engine;
};
