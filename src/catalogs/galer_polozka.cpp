/*
 * Shows one gallery item in a tabbed window and writes its edited name, author and notes back on
 * OK. The constructor builds the widgets, then calls FormCreate, which fills them from the item
 * held by reference. Nothing reaches the item before b_okClick, so cancelling needs no undo. The
 * content tree and the database name are display only.
 */
#include "catalogs/galer_polozka.h"

#include "catalogs/catalog_support.h"
#include "core/galerie.h"
#include "core/text.h"
#include "core/tglobal.h"
#include "platform/ansi_text.h"
#include "platform/ui/named.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace veltrix::catalogs {

namespace {

// Draws a 12 by 12 icon. The shape starts at 1 and is 10 wide, so with the default one-pixel pen
// its outline reaches pixel 11, the last one, and nothing is clipped.
QIcon Square(const QColor &colour, bool rounded)
{
    QPixmap pixmap(12, 12);
    // A new QPixmap has undefined pixels, so the area outside the shape must be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(colour);
    if (rounded)
        painter.drawRoundedRect(1, 1, 10, 10, 3, 3);
    else
        painter.drawRect(1, 1, 10, 10);
    return QIcon(pixmap);
}

} // namespace

std::string PlatformName(std::int32_t typeSetId)
{
    // The lookup goes to the global type sets, not to a project, because the content may have been
    // copied on another set than the one now in use.
    const core::TTyp_sady *set = core::Global().sady.ByOID(typeSetId);
    return set ? set->Name : std::string();
}

Tf_galer_polozka::Tf_galer_polozka(QWidget *owner, core::TGalerPolozka &item)
    : TForm_predek(owner), m_item(item)
{
    setObjectName(QStringLiteral("Tf_galer_polozka"));
    setWindowTitle(tr("Gallery item"));
    resize(440, 400);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, tr("Properties"));
    PageControl1->addTab(TabSheet2, tr("Content"));

    Panel1 = platform::Named<QFrame>(TabSheet1, "Panel1");
    e_nazev = new QLineEdit(Panel1);
    e_nazev->setObjectName(QStringLiteral("e_nazev"));
    e_nazev->setMaxLength(int(core::kMaxNameLength));
    e_autor = new QLineEdit(Panel1);
    e_autor->setObjectName(QStringLiteral("e_autor"));
    e_databaze = new QLineEdit(Panel1);
    e_databaze->setObjectName(QStringLiteral("e_databaze"));
    // The text is derived from the content's sourceTypeSet and b_okClick does not store it, so
    // typing here would have no effect.
    e_databaze->setReadOnly(true);
    m_poznamka = new QPlainTextEdit(Panel1);
    m_poznamka->setObjectName(QStringLiteral("m_poznamka"));
    Label1 = platform::Named<QLabel>(Panel1, "Label1", tr("Name"));
    Label2 = platform::Named<QLabel>(Panel1, "Label2", tr("Author"));
    Label3 = platform::Named<QLabel>(Panel1, "Label3", tr("Database"));
    Label4 = platform::Named<QLabel>(Panel1, "Label4", tr("Notes"));
    auto *form = new QFormLayout(Panel1);
    form->addRow(Label1, e_nazev);
    form->addRow(Label2, e_autor);
    form->addRow(Label3, e_databaze);
    form->addRow(Label4, m_poznamka);
    (new QVBoxLayout(TabSheet1))->addWidget(Panel1);

    Panel2 = platform::Named<QFrame>(TabSheet2, "Panel2");
    tree = new QTreeWidget(Panel2);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setHeaderHidden(true);
    (new QVBoxLayout(Panel2))->addWidget(tree);
    (new QVBoxLayout(TabSheet2))->addWidget(Panel2);

    Panel3 = platform::Named<QFrame>(this, "Panel3");
    Panel4 = platform::Named<QFrame>(Panel3, "Panel4");
    const OkCancelHelp buttons = AddOkCancelHelp(Panel4);
    b_ok = buttons.ok;
    b_cancel = buttons.cancel;
    b_help = buttons.help;
    (new QVBoxLayout(Panel3))->addWidget(Panel4);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(Panel3);

    connect(b_ok, &QPushButton::clicked, this, &Tf_galer_polozka::b_okClick);
    // The fields are simply dropped on this path and Confirmed() stays false.
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come last, as it writes into the tree and fields created above.
    FormCreate();
}

void Tf_galer_polozka::FormCreate()
{
    const core::TSchranka &content = m_item.Fragment;
    // Emptying the tree first lets the slot run again without doubling the nodes.
    tree->clear();
    for (const core::TEntita *entity : content.entities) {
        auto *node = new QTreeWidgetItem(tree, {platform::FromAnsi(entity->Name)});
        // Dependent entities get a dark red rounded square, the others a dark blue one with sharp
        // corners.
        node->setIcon(0, Square(entity->EntDependent ? Qt::darkRed : Qt::darkBlue, entity->EntDependent));
        // Attributes are one flat list tied to entities by OID, so it is scanned once per entity;
        // an attribute whose oidEnt matches no entity in the content is not shown.
        for (const core::TAtribut *attribute : content.attributes) {
            if (attribute->oidEnt != entity->OID)
                continue;
            auto *child = new QTreeWidgetItem(node, {platform::FromAnsi(attribute->Name)});
            // Two flags give four colours: AtrPK with AtrFK() is dark magenta, AtrPK alone dark
            // yellow, AtrFK() alone dark cyan, and neither grey.
            const QColor colour = attribute->AtrPK ? (attribute->AtrFK() ? Qt::darkMagenta : Qt::darkYellow)
                                                   : (attribute->AtrFK() ? Qt::darkCyan : Qt::gray);
            child->setIcon(0, Square(colour, false));
        }
    }
    e_nazev->setText(platform::FromAnsi(m_item.Name));
    e_autor->setText(platform::FromAnsi(m_item.Author));
    e_databaze->setText(platform::FromAnsi(PlatformName(content.sourceTypeSet)));
    m_poznamka->setPlainText(platform::FromAnsi(core::JoinLines(m_item.Notes, "\n")));
}

void Tf_galer_polozka::b_okClick()
{
    m_item.SetName(platform::ToAnsi(e_nazev->text()));
    m_item.Author = platform::ToAnsi(e_autor->text());
    // Reverses the JoinLines of FormCreate: the editor holds one text with newlines, the item a
    // list of lines.
    m_item.Notes = core::SplitLines(platform::ToAnsi(m_poznamka->toPlainText()));
    // Set before accept() so that Confirmed() already answers true when the caller regains
    // control.
    m_ok = true;
    accept();
}

} // namespace veltrix::catalogs
