/*
 * Builds a design project from directories of Paradox tables and hands it on through a callback.
 * One click does the whole job in a single blocking pass: it makes a fresh project, copies the
 * memo lines and check boxes into a reader local to the click, runs it and passes the result to
 * OnShowProject. No reader survives the click, so a run depends on the widgets alone.
 */
#include "reverse/ui/revbdeu.h"

#include "core/reporting.h"
#include "reverse/rev_error.h"
#include "reverse/revbde.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace veltrix;

TfRevBde::TfRevBde(QWidget *parent)
    : TForm_predek(parent), Memo1(new QPlainTextEdit), ch_indexy(new QCheckBox(tr("Indexes"))),
      ch_cestydostorage(new QCheckBox(tr("Directories as storage"))),
      ch_uzavrit(new QCheckBox(tr("Close when done"))), b_start(new QPushButton(tr("Start")))
{
    setWindowTitle(tr("Paradox tables"));
    setAttribute(Qt::WA_DeleteOnClose);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    ch_indexy->setObjectName(QStringLiteral("ch_indexy"));
    ch_cestydostorage->setObjectName(QStringLiteral("ch_cestydostorage"));
    ch_uzavrit->setObjectName(QStringLiteral("ch_uzavrit"));
    b_start->setObjectName(QStringLiteral("b_start"));
    ch_indexy->setChecked(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Directories, one per line")));
    layout->addWidget(Memo1, 1);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ch_indexy, ch_cestydostorage, ch_uzavrit, b_start})
        layout->addWidget(widget);
    connect(b_start, &QPushButton::clicked, this, &TfRevBde::b_startClick);
}

void TfRevBde::b_startClick()
{
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(reverse::kParadoxSet);
    reverse::TRevBde reader;
    // The split keeps empty parts: "a\nb\n" gives "a", "b" and an empty string, and an empty memo
    // gives one empty string.
    for (const QString &line : Memo1->toPlainText().split(QLatin1Char('\n')))
        reader.Directories.push_back(QFile::encodeName(line).toStdString());
    reader.Options.indexes = ch_indexy->isChecked();
    reader.Options.storagePaths = ch_cestydostorage->isChecked();
    reader.OnProgress = [](const reverse::TRevEngine &, const std::string &) {
        // Run blocks the event loop, so repaints are handled here. User input stays queued, or a
        // second click could start a run inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    reader.SetProject(project.get());
    try {
        reader.Run();
    } catch (const reverse::ERevError &error) {
        core::ShowError(error.what());
        // Returning frees the half-built project, and the window stays open for another try.
        return;
    }
    project->font.name = "Arial";
    project->font.size = 8;
    if (OnShowProject)
        OnShowProject(std::move(project));
    if (ch_uzavrit->isChecked())
        close();
}
