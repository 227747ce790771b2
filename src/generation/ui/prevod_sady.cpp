/*
 * Offers the type sets other than the project's own, converts a copy of the model to the one
 * picked and hands that copy to the caller's hook. FormCreate fills the combo box with set names
 * and keeps each OID as item data; b_runClick turns the chosen OID back into a type set, gathers
 * the check boxes into ConversionChoices and runs the conversion. The source project is held by
 * const reference, so it must outlive the window, which ShowConversionWindow keeps on the stack
 * for one modal run.
 */
#include "generation/ui/prevod_sady.h"

#include "core/tglobal.h"
#include "generation/typeset_conversion.h"
#include "generation/ui/texteditor.h"
#include "platform/ansi_text.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrix::gen {

Tf_prevod_sady::Tf_prevod_sady(const core::tprojekt &project, OpenProjectHook open, QWidget *parent)
    : TForm_predek(parent), m_project(project), m_open(std::move(open))
{
    setObjectName(QStringLiteral("f_prevod_sady"));
    setWindowTitle(tr("Convert to another platform"));
    auto *top = new QVBoxLayout(this);

    Panel1 = platform::Named<QFrame>(this, "Panel1");
    auto *target = new QHBoxLayout(Panel1);
    target->setContentsMargins(0, 0, 0, 0);
    Label1 = platform::Named<QLabel>(Panel1, "Label1", tr("Target platform:"));
    cb_platformy = platform::Named<QComboBox>(Panel1, "cb_platformy");
    target->addWidget(Label1);
    target->addWidget(cb_platformy, 1);
    top->addWidget(Panel1);

    GroupBox1 = platform::Named<QGroupBox>(this, "GroupBox1");
    GroupBox1->setTitle(tr("Keep"));
    auto *keep = new QVBoxLayout(GroupBox1);
    ch_referencni = platform::Named<QCheckBox>(GroupBox1, "ch_referencni", tr("Referential integrity rules"));
    ch_triggery = platform::Named<QCheckBox>(GroupBox1, "ch_triggery", tr("User triggers"));
    ch_indexy = platform::Named<QCheckBox>(GroupBox1, "ch_indexy", tr("Indexes"));
    for (QCheckBox *box : {ch_referencni, ch_triggery, ch_indexy})
        keep->addWidget(box);
    top->addWidget(GroupBox1);
    ch_showreport = platform::Named<QCheckBox>(this, "ch_showreport", tr("Show the conversion report"));
    top->addWidget(ch_showreport);

    Panel2 = platform::Named<QFrame>(this, "Panel2");
    auto *buttons = new QHBoxLayout(Panel2);
    buttons->setContentsMargins(0, 0, 0, 0);
    b_run = platform::Named<QPushButton>(Panel2, "b_run", tr("&Convert"));
    b_cancel = platform::Named<QPushButton>(Panel2, "b_cancel", tr("&Close"));
    b_help = platform::Named<QPushButton>(Panel2, "b_help", tr("&Help"));
    b_help->setEnabled(false);
    buttons->addStretch();
    // Dialog push buttons are auto-default unless told otherwise, and Enter would then press one
    // of them; here a conversion needs a deliberate click.
    for (QPushButton *b : {b_run, b_cancel, b_help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addWidget(Panel2);

    connect(b_run, &QPushButton::clicked, this, &Tf_prevod_sady::b_runClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_prevod_sady::b_cancelClick);
    // Comes last because it fills cb_platformy and switches b_run, which must exist by then.
    FormCreate();
}

void Tf_prevod_sady::FormCreate()
{
    // The project's current set is skipped: with OIDs 1, 2 and 3 and typeSetId 2, the box offers 1
    // and 3.
    for (core::TTyp_sady *set : core::Global().sady)
        if (set->OID != m_project.typeSetId)
            cb_platformy->addItem(platform::FromAnsi(set->Name),
                                  QVariant::fromValue(static_cast<qint64>(set->OID)));
    cb_platformy->setCurrentIndex(cb_platformy->count() > 0 ? 0 : -1);
    b_run->setEnabled(cb_platformy->count() > 0);
}

void Tf_prevod_sady::b_runClick()
{
    const int index = cb_platformy->currentIndex();
    if (index < 0)
        return;
    // The set is looked up again by OID, and the run ends with the window still open if it is not
    // found.
    const core::TTyp_sady *target = core::Global().sady.TypeSetById(
        static_cast<std::int32_t>(cb_platformy->itemData(index).toLongLong()));
    if (!target)
        return;
    ConversionChoices choices;
    choices.keepReferentialActions = ch_referencni->isChecked();
    choices.keepTriggers = ch_triggery->isChecked();
    choices.keepIndexes = ch_indexy->isChecked();
    std::unique_ptr<core::tprojekt> copy = ConvertedCopy(m_project, *target, choices);
    if (!copy)
        return;
    // Copied before the move below, which leaves copy null, so its errors could no longer be read.
    const core::StringList report = copy->errors;
    m_open(std::move(copy));
    accept();
    // The window is already hidden by accept(), so the report takes the parent widget as its own
    // parent.
    if (ch_showreport->isChecked())
        ShowTextLines(report, parentWidget());
}

void Tf_prevod_sady::b_cancelClick()
{
    reject();
}

void ShowConversionWindow(const core::tprojekt &project, const OpenProjectHook &open, QWidget *parent)
{
    Tf_prevod_sady window(project, open, parent);
    window.exec();
}

} // namespace veltrix::gen
