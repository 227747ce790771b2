/*
 * Turns the user's pick from the type sets in the global settings into an id. The constructor
 * lists the sets with each OID as item data, ComboBox1Change copies the current item's OID into
 * m_id, and Choose runs the dialog and gives m_id back after OK. The global settings object must
 * be installed before the window is made.
 */
#include "shell/projekt_zahajeni.h"

#include "core/tglobal.h"
#include "platform/ansi_text.h"
#include "shell/help.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tf_vyber_cil_datab::Tf_vyber_cil_datab(QWidget *parent, std::uint16_t id) : TForm_predek(parent)
{
    setObjectName("Tf_vyber_cil_datab");
    setWindowTitle(tr("New model"));

    Label1 = new QLabel(tr("Target database of the new model:"), this);
    Label1->setObjectName("Label1");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    Label1->setBuddy(ComboBox1);
    const auto &sets = veltrix::core::Global().sady;
    for (int i = 0; i < sets.Count(); ++i) {
        const auto *set = sets.Items(i);
        ComboBox1->addItem(veltrix::platform::FromAnsi(set->Name), set->OID);
    }
    ComboBox1->setCurrentIndex(-1);
    // Connected after the index is cleared, so filling the list leaves m_id at 0. The preselection
    // below does pass through the slot; an id that is not listed gives index -1 and m_id stays 0.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &Tf_vyber_cil_datab::ComboBox1Change);
    if (id != 0)
        ComboBox1->setCurrentIndex(ComboBox1->findData(static_cast<int>(id)));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok)->setObjectName("b_ok");
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("b_cancel");
    buttons->addButton(QDialogButtonBox::Help)->setObjectName("b_help");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { veltrix::shell::ShowUserGuide("start"); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    layout->addWidget(buttons);
}

void Tf_vyber_cil_datab::ComboBox1Change(int index)
{
    if (index >= 0)
        m_id = static_cast<std::uint16_t>(ComboBox1->itemData(index).toInt());
}

std::uint16_t Tf_vyber_cil_datab::Choose()
{
    return exec() == QDialog::Accepted ? m_id : 0;
}
