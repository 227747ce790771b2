/*
 * Lists the gallery's stored fragments in a dialog where an item can be edited, deleted or picked
 * for insertion, and provides two functions that run such dialogs for callers. Each row stores the
 * address of its item; LVChange turns the selection into m_chosen, on which the popup menus, the
 * commands and the insert button depend. Picking an item only sets a flag and closes the dialog,
 * and InsertFromGallery then passes the fragment to its callback. A deletion changes the gallery
 * at once, so Cancel does not bring the item back.
 */
#include "catalogs/galer.h"

#include "catalogs/galer_polozka.h"
#include "core/galerie.h"
#include "core/razitko.h"
#include "core/reporting.h"
#include "core/tglobal.h"
#include "platform/ansi_text.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace veltrix::catalogs {

namespace {

// Holds the address of the row's core::TGalerPolozka as a quintptr. The gallery owns the item, so
// a row must go before its item does.
constexpr int kItemRole = Qt::UserRole;

QAction *MakeAction(QObject *parent, const char *name, const QString &text)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

Tf_galer::Tf_galer(QWidget *owner, core::TGalerie &gallery) : TForm_predek(owner), m_gallery(gallery)
{
    setObjectName(QStringLiteral("Tf_galer"));
    setWindowTitle(tr("Gallery"));
    resize(560, 400);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Soubory1 = MainMenu1->addMenu(tr("&File"));
    Soubory1->setObjectName(QStringLiteral("Soubory1"));
    Otevtgalerii1 = MakeAction(Soubory1, "Otevtgalerii1", tr("&Open gallery..."));
    Uloit1 = MakeAction(Soubory1, "Uloit1", tr("&Save"));
    N1 = MakeAction(Soubory1, "N1", QString());
    N1->setSeparator(true);
    Konec1 = MakeAction(Soubory1, "Konec1", tr("&Close"));
    // The gallery is read at start and saved at the end by the settings object.
    Otevtgalerii1->setEnabled(false);
    Uloit1->setEnabled(false);
    // Having the menu as parent only settles ownership; the actions appear in it once they are
    // added.
    Soubory1->addActions({Otevtgalerii1, Uloit1, N1, Konec1});

    Panel1 = platform::Named<QFrame>(this, "Panel1");
    LV = new QTreeWidget(Panel1);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setHeaderLabels({tr("Name"), tr("Database"), tr("Author"), tr("Date")});
    LV->setRootIsDecorated(false);
    LV->setSelectionMode(QAbstractItemView::SingleSelection);
    // Makes the list emit customContextMenuRequested, without which LVMouseDown would not be
    // called.
    LV->setContextMenuPolicy(Qt::CustomContextMenu);
    (new QVBoxLayout(Panel1))->addWidget(LV);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // An action created with a group as its parent joins that group. Groups are exclusive by
    // default, so checking one view style unchecks the others.
    auto *styles = new QActionGroup(PopupMenu1);
    Velkikony1 = MakeAction(styles, "Velkikony1", tr("Large icons"));
    Malikony1 = MakeAction(styles, "Malikony1", tr("Small icons"));
    Seznam1 = MakeAction(styles, "Seznam1", tr("List"));
    Detaily1 = MakeAction(styles, "Detaily1", tr("Details"));
    for (QAction *action : {Velkikony1, Malikony1, Seznam1, Detaily1}) {
        action->setCheckable(true);
        PopupMenu1->addAction(action);
    }
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Zruit1 = MakeAction(PopupMenu2, "Zruit1", tr("&Delete"));
    Vlastnosti1 = MakeAction(PopupMenu2, "Vlastnosti1", tr("&Properties"));
    PopupMenu2->addActions({Zruit1, Vlastnosti1});

    Panel2 = platform::Named<QFrame>(this, "Panel2");
    Panel3 = platform::Named<QFrame>(Panel2, "Panel3");
    b_vlozit = platform::NamedButton(Panel3, "b_vlozit", tr("&Insert"));
    b_ok = platform::NamedButton(Panel3, "b_ok", tr("OK"));
    b_cancel = platform::NamedButton(Panel3, "b_cancel", tr("Cancel"));
    b_help = platform::NamedButton(Panel3, "b_help", tr("Help"));
    b_help->setEnabled(false);
    auto *buttons = new QHBoxLayout(Panel3);
    buttons->addWidget(b_vlozit);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    buttons->addWidget(b_help);
    (new QVBoxLayout(Panel2))->addWidget(Panel3);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);

    connect(LV, &QTreeWidget::itemSelectionChanged, this, &Tf_galer::LVChange);
    connect(LV, &QTreeWidget::customContextMenuRequested, this, &Tf_galer::LVMouseDown);
    connect(LV, &QTreeWidget::itemDoubleClicked, this, &Tf_galer::LVDblClick);
    connect(Velkikony1, &QAction::triggered, this, &Tf_galer::Velkikony1Click);
    connect(Malikony1, &QAction::triggered, this, &Tf_galer::Malikony1Click);
    connect(Seznam1, &QAction::triggered, this, &Tf_galer::Seznam1Click);
    connect(Detaily1, &QAction::triggered, this, &Tf_galer::Detaily1Click);
    connect(Zruit1, &QAction::triggered, this, &Tf_galer::Zruit1Click);
    connect(Vlastnosti1, &QAction::triggered, this, &Tf_galer::Vlastnosti1Click);
    connect(b_vlozit, &QPushButton::clicked, this, &Tf_galer::b_vlozitClick);
    // OK and Cancel both just close the dialog. InsertFromGallery does not look at the dialog's
    // result but at the flag that b_vlozitClick sets.
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Konec1, &QAction::triggered, this, &Tf_galer::Konec1Click);
    FormCreate();
}

// Writes the texts and leaves the stored address alone, so it serves both a new row and one
// refreshed after editing. The column numbers must match the header labels set in the constructor.
void Tf_galer::ShowRow(QTreeWidgetItem &row, const core::TGalerPolozka &item) const
{
    row.setText(0, platform::FromAnsi(item.Name));
    row.setText(1, platform::FromAnsi(PlatformName(item.Fragment.sourceTypeSet)));
    row.setText(2, platform::FromAnsi(item.Author));
    row.setText(3, platform::FromAnsi(core::ShortDateText(item.Created)));
}

void Tf_galer::FormCreate()
{
    LV->clear();
    for (core::TGalerPolozka *item : m_gallery) {
        auto *row = new QTreeWidgetItem(LV);
        row->setData(0, kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
        ShowRow(*row, *item);
    }
    // Applies the current style to the columns and the menu. LVChange is called directly as well,
    // because a start without a selection may raise no signal, and the insert button would keep
    // its initial state.
    SetStyle(m_style);
    LVChange();
}

core::TGalerPolozka *Tf_galer::Chosen() const
{
    return m_chosen;
}

// Keeps the rule that m_chosen is null exactly when no row is selected. The list allows a single
// selection, so the first entry is the only one.
void Tf_galer::LVChange()
{
    const QList<QTreeWidgetItem *> selected = LV->selectedItems();
    m_chosen =
        selected.isEmpty()
            ? nullptr
            : reinterpret_cast<core::TGalerPolozka *>(selected.first()->data(0, kItemRole).value<quintptr>());
    b_vlozit->setEnabled(m_chosen != nullptr);
}

// The choice of menu depends on m_chosen and not on the point: item commands if there is a chosen
// item, view styles if not. The position is relative to the viewport, so it is mapped from there,
// moved 15 pixels right and down. The output pointer may be null.
QMenu *Tf_galer::PopupFor(const QPoint &position, QPoint *at) const
{
    if (at)
        *at = LV->viewport()->mapToGlobal(position + QPoint(15, 15));
    return m_chosen ? PopupMenu2 : PopupMenu1;
}

void Tf_galer::LVMouseDown(const QPoint &position)
{
    QPoint at;
    QMenu *menu = PopupFor(position, &at);
    // popup() returns at once while the menu is still open, which works because the menu belongs
    // to the dialog and not to this function.
    menu->popup(at);
}

void Tf_galer::LVDblClick()
{
    Vlastnosti1Click();
}

// One widget stands in for four views. Report shows the header and all columns; the others hide
// columns 1 to 3 and keep the name in column 0, with an icon size of 32 for Icon and 16 for the
// rest.
void Tf_galer::SetStyle(ViewStyle style)
{
    m_style = style;
    const bool details = style == ViewStyle::Report;
    LV->setHeaderHidden(!details);
    for (int column = 1; column < LV->columnCount(); ++column)
        LV->setColumnHidden(column, !details);
    const int size = style == ViewStyle::Icon ? 32 : 16;
    LV->setIconSize(QSize(size, size));
    QAction *checked = style == ViewStyle::Icon        ? Velkikony1
                       : style == ViewStyle::SmallIcon ? Malikony1
                       : style == ViewStyle::List      ? Seznam1
                                                       : Detaily1;
    // setChecked does not emit triggered, so the slot that called SetStyle is not started again.
    checked->setChecked(true);
}

void Tf_galer::Velkikony1Click()
{
    SetStyle(ViewStyle::Icon);
}

void Tf_galer::Malikony1Click()
{
    SetStyle(ViewStyle::SmallIcon);
}

void Tf_galer::Seznam1Click()
{
    SetStyle(ViewStyle::List);
}

void Tf_galer::Detaily1Click()
{
    SetStyle(ViewStyle::Report);
}

void Tf_galer::Zruit1Click()
{
    QList<QTreeWidgetItem *> selected = LV->selectedItems();
    if (selected.isEmpty() || m_chosen == nullptr)
        return;
    const core::Answer answer =
        core::reporter().Ask(core::MessageKind::Warning, "Delete the gallery item " + m_chosen->Name + "?",
                             core::Buttons::YesNoCancel);
    // No and Cancel have the same effect: nothing is deleted.
    if (answer != core::Answer::Yes)
        return;
    // The order matters. The index is found while the pointer is still good, then m_chosen is
    // cleared and the row removed, which may itself change the selection, and only then is the
    // item deleted. No row is left pointing at a deleted item at any moment. If the gallery does
    // not know the item, only the row disappears.
    const int index = m_gallery.IndexOf(m_chosen);
    m_chosen = nullptr;
    delete selected.first();
    if (index >= 0)
        m_gallery.Delete(index);
    // Matches m_chosen and the insert button to whatever selection remains.
    LVChange();
}

void Tf_galer::Vlastnosti1Click()
{
    QList<QTreeWidgetItem *> selected = LV->selectedItems();
    if (selected.isEmpty() || m_chosen == nullptr)
        return;
    // The dialog works on the gallery's item itself, so after acceptance only the texts of the row
    // need refreshing.
    Tf_galer_polozka properties(this, *m_chosen);
    if (properties.exec() == QDialog::Accepted)
        ShowRow(*selected.first(), *m_chosen);
}

void Tf_galer::b_vlozitClick()
{
    if (m_chosen == nullptr)
        return;
    // Tells an insertion from a plain OK, since both accept the dialog.
    m_insert = true;
    accept();
}

void Tf_galer::Konec1Click()
{
    close();
}

bool InsertFromGallery(QWidget *owner, const std::function<void(core::TSchranka &content)> &pasteContent)
{
    Tf_galer window(owner, core::Global().galerie);
    window.exec();
    // The item belongs to the gallery and not to the window, so the pointer does not depend on the
    // dialog.
    core::TGalerPolozka *item = window.InsertChosen() ? window.Chosen() : nullptr;
    if (item == nullptr)
        return false;
    // The callback receives the gallery's own fragment by reference, so a change made to it would
    // change the stored item. An empty function would throw std::bad_function_call here.
    pasteContent(item->Fragment);
    return true;
}

bool AddToGallery(core::TSchranka &clipboard, QWidget *owner)
{
    core::TGalerie &gallery = core::Global().galerie;
    // The new item belongs to this function until Add takes it over. If the properties are
    // cancelled, it is destroyed on return and the gallery stays as it was.
    std::unique_ptr<core::TGalerPolozka> item = gallery.NewItem();
    item->Fragment.CopyFrom(clipboard);
    Tf_galer_polozka properties(owner, *item);
    if (properties.exec() != QDialog::Accepted)
        return false;
    gallery.Add(std::move(item));
    // Emptied only after the item has been added, so a cancelled dialog leaves the clipboard's
    // content in place.
    clipboard.Clear();
    return true;
}

} // namespace veltrix::catalogs
