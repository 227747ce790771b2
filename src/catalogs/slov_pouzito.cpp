/*
 * Lists in a read-out grid which attributes of the project take their type from one domain, with
 * the entity each belongs to. The constructor builds the window and calls FormCreate, which
 * collects the matches and fills the rows. Project and item are const references and must outlive
 * the window.
 */
#include "catalogs/slov_pouzito.h"

#include "core/projekt.h"
#include "core/text.h"
#include "platform/ansi_text.h"
#include "platform/ui/impgrid.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace veltrix::catalogs {

Tf_dict_pouzito::Tf_dict_pouzito(QWidget *owner, const core::tprojekt &project, const core::TDict_item &item)
    : TForm_predek(owner), m_project(project), m_item(item)
{
    setObjectName(QStringLiteral("Tf_dict_pouzito"));
    resize(460, 360);
    Panel1 = platform::Named<QFrame>(this, "Panel1");
    Panel2 = platform::Named<QFrame>(this, "Panel2");
    gr1 = new TImpGrid({QString(), tr("Entity"), tr("Attribute")}, {}, Panel1);
    gr1->setObjectName(QStringLiteral("gr1"));
    b_cancel = platform::NamedButton(Panel2, "b_cancel", tr("Close"));
    (new QVBoxLayout(Panel1))->addWidget(gr1);
    auto *buttons = new QHBoxLayout(Panel2);
    buttons->addStretch();
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);
    // The Close button ends the window with accept(); there is nothing to confirm or discard.
    connect(b_cancel, &QPushButton::clicked, this, &Tf_dict_pouzito::b_okClick);
    FormCreate();
}

void Tf_dict_pouzito::FormCreate()
{
    setWindowTitle(tr("Attributes using the domain %1").arg(platform::FromAnsi(m_item.Name)));
    // Matches are gathered first because the grid needs its row count before cells are set. An
    // attribute counts only if it names this domain and its own oidType is 0; with a type of its
    // own it is left out.
    std::vector<const core::TAtribut *> users;
    for (const core::TAtribut *attribute : m_project.attributes)
        if (attribute->oidDict == m_item.OID && attribute->oidType == 0)
            users.push_back(attribute);
    gr1->ResetNumbered(int(users.size()));
    for (std::size_t i = 0; i < users.size(); ++i) {
        const core::TAtribut &attribute = *users[i];
        // The lookup can fail, in which case the entity cell stays empty but the attribute is
        // still listed.
        const core::TEntita *entity = m_project.entities.ByOID(attribute.oidEnt);
        gr1->SetCell(int(i), 1, platform::FromAnsi(entity ? entity->Name : std::string()));
        // A role name that is not blank takes precedence over the attribute's name.
        gr1->SetCell(int(i), 2,
                     platform::FromAnsi(core::IsBlank(attribute.AtrRoleName) ? attribute.Name
                                                                             : attribute.AtrRoleName));
    }
}

void Tf_dict_pouzito::b_okClick()
{
    accept();
}

} // namespace veltrix::catalogs
