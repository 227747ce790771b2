#pragma once

#include "platform/ui/predek.h"

class QFrame;
class QPushButton;
class TImpGrid;

namespace veltrix::core {
class TDict_item;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::catalogs {

// Lists the attributes that take their type from a dictionary item.
class Tf_dict_pouzito : public TForm_predek
{
    Q_OBJECT
public:
    Tf_dict_pouzito(QWidget *owner, const core::tprojekt &project, const core::TDict_item &item);

    TImpGrid *gr1;
    QPushButton *b_cancel;
    QFrame *Panel1;
    QFrame *Panel2;

public slots:
    void FormCreate();
    void b_okClick();

private:
    const core::tprojekt &m_project;
    const core::TDict_item &m_item;
};

} // namespace veltrix::catalogs
