#pragma once

// What the two Oracle reader windows share beyond the common reader window: the engine, the
// tables listed after log-in and the run on the rows in memory (type set 30, Arial 8).

#include "reverse/revora.h"
#include "reverse/ui/revserver_window.h"

class TRevOraWindow : public TRevServerWindow
{
    Q_OBJECT
protected:
    TRevOraWindow(QWidget *parent, const QString &title);

    // Lists every table read as "OWNER.TABLE".
    void listTables();
    void setChosen(int table, bool chosen) override;
    void run() override;

    veltrix::reverse::TRevOra m_engine;
};
