/*
 * Fills a modal window with a snapshot of a data model: a tree whose current node drives a
 * property list, and flat tables on further tabs. FormCreate first sorts the model by owner into
 * Groups, then BuildTree and BuildTables look children up there instead of searching the model's
 * lists for each entity. Tree nodes carry the address of their model object as an integer, which
 * TreeView1Changing turns back into a pointer and tells apart by dynamic_cast. The window owns
 * none of these objects, so the project must outlive it and must not lose objects while it is
 * open.
 */
#include "catalogs/entity_tree.h"

#include "core/projekt.h"
#include "core/razitko.h"
#include "core/typ.h"
#include "platform/ansi_text.h"
#include "platform/ui/impgrid.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <unordered_map>
#include <vector>

namespace veltrix::catalogs {

namespace {

// Holds the address of a core::TBase as a quintptr, on column 0 of tree nodes and of table cells.
// A value of 0, or no value at all, means that the node or row stands for no object.
constexpr int kObjectRole = Qt::UserRole;
// Keeps the Icon value as an int beside the drawn picture, because a QIcon cannot be asked
// afterwards which kind it shows.
constexpr int kIconRole = Qt::UserRole + 1;

// What a node's icon tells apart.
enum class Icon
{
    // The order is tied to the colour array in MakeIcon, which is indexed by these values:
    // KeyAndForeign is 0 and takes the first colour, Group is 11 and takes the twelfth. A value
    // added or moved here needs the same change there, or the index picks a wrong colour or runs
    // past the end.
    KeyAndForeign,
    Key,
    Foreign,
    Attribute,
    Dependent,
    Independent,
    Identifying,
    OtherRelation,
    DictItem,
    Index,
    Stamp,
    Group
};

// Draws the icon at run time, so no image files are needed. The colour comes from the enum value,
// and the outline sets dependent entities and groups apart from the rest.
QIcon MakeIcon(Icon icon)
{
    static const QColor colours[] = {Qt::darkMagenta, Qt::darkYellow, Qt::darkCyan, Qt::gray,
                                     Qt::darkRed,     Qt::darkBlue,   Qt::black,    Qt::lightGray,
                                     Qt::darkGreen,   Qt::blue,       Qt::darkGray, Qt::yellow};
    QPixmap pixmap(12, 12);
    // A new QPixmap has undefined content, so without this the pixels outside the shape would show
    // garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(colours[int(icon)]);
    painter.setPen(Qt::black);
    // A one-pixel pen makes the outline one pixel larger than the given size: 1 + 10 reaches pixel
    // 11, the last one of the 12-pixel square. A size of 11 would be cut off at the right and
    // bottom.
    if (icon == Icon::Dependent)
        painter.drawRoundedRect(1, 1, 10, 10, 3, 3);
    else if (icon == Icon::Group)
        painter.drawRect(1, 3, 10, 7);
    else
        painter.drawRect(1, 1, 10, 10);
    return QIcon(pixmap);
}

// Appends a node to the parent, which then owns it. The parameter type of object matters: a
// derived pointer is converted to core::TBase before its address is stored, and ObjectOf casts
// back to exactly that type. Storing the derived address directly could yield a wrong pointer if
// the base were not at its start. A null object is allowed.
QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, const std::string &caption, const core::TBase *object,
                         Icon icon)
{
    auto *node = new QTreeWidgetItem(parent, {platform::FromAnsi(caption)});
    node->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    node->setData(0, kIconRole, int(icon));
    node->setIcon(0, MakeIcon(icon));
    return node;
}

// The caption is turned into ANSI only because AddNode takes model text, and AddNode turns it
// back. The null object is what makes TreeView1Changing hide the properties when a group is
// selected.
QTreeWidgetItem *AddGroup(QTreeWidgetItem *parent, const QString &caption)
{
    return AddNode(parent, platform::ToAnsi(caption), nullptr, Icon::Group);
}

// Combines two independent facts into four icons, so a primary key column that is also a foreign
// key does not lose either mark.
Icon AttributeIcon(const core::TAtribut &attribute)
{
    if (attribute.AtrPK)
        return attribute.AtrFK() ? Icon::KeyAndForeign : Icon::Key;
    return attribute.AtrFK() ? Icon::Foreign : Icon::Attribute;
}

// Whatever is not kIdentifying counts as OtherRelation, including a type that TreeView1Changing
// knows no name for and shows as empty text.
Icon RelationIcon(const core::TRelace &relation)
{
    return relation.RelType == core::kIdentifying ? Icon::Identifying : Icon::OtherRelation;
}

std::string YesNo(bool value)
{
    return value ? "Yes" : "No";
}

std::string Direction(bool descending)
{
    return descending ? "Desc" : "Asc";
}

// Uses the cell in column 0, which BuildTables never fills itself, so it depends on the grid
// already having an item there. Without one the row is left as it is, and ObjectOfRow returns null
// for it.
void SetRowObject(QTableWidget &table, int row, const core::TBase *object)
{
    if (QTableWidgetItem *cell = table.item(row, 0))
        cell->setData(kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

} // namespace

// Lookup tables made in one pass over each list of the model. With 500 entities and 5000
// attributes, searching the list for each entity would take 2.5 million comparisons, against 5000
// insertions here. It holds plain pointers and owns nothing, so it is valid only as long as the
// model's lists keep their objects.
struct Tf_tree::Groups
{
    // Maps an owner's OID to its objects. The constructor appends them in list order, so the tree
    // and the tables show the children of an owner in the model's own order.
    template <class T> using ByOwner = std::unordered_map<std::int32_t, std::vector<const T *>>;

    explicit Groups(const core::tprojekt &p)
    {
        // emplace keeps the first entry, so if two entities shared an OID, EntityName would give
        // the name of the earlier one.
        for (const core::TEntita *entity : p.entities)
            entities.emplace(entity->OID, entity);
        for (const core::TAtribut *attribute : p.attributes) {
            attributesOf[attribute->oidEnt].push_back(attribute);
            // An oidDict of 0 marks an attribute without a domain. Skipping it keeps such
            // attributes from piling up in a list under owner 0.
            if (attribute->oidDict != 0)
                usersOf[attribute->oidDict].push_back(attribute);
        }
        for (const core::TIndex *index : p.indexes)
            indexesOf[index->oidEnt].push_back(index);
        for (const core::TRelace *relation : p.relations) {
            // Each relation is filed under both of its ends. One that links an entity to itself
            // therefore shows up twice below that entity, under "As child" and under "As parent".
            asChild[relation->OidEntChild].push_back(relation);
            asParent[relation->OidEntParent].push_back(relation);
        }
    }

    // Returns a reference, so an owner without entries needs an empty vector that outlives the
    // call; the static one serves, one for each T. It uses find because operator[] would insert an
    // entry and is not available on a const map. Callers can loop over the result without testing
    // for absence.
    template <class T> static const std::vector<const T *> &Of(const ByOwner<T> &groups, std::int32_t owner)
    {
        static const std::vector<const T *> none;
        const auto found = groups.find(owner);
        return found == groups.end() ? none : found->second;
    }

    std::unordered_map<std::int32_t, const core::TEntita *> entities;
    ByOwner<core::TAtribut> attributesOf;
    ByOwner<core::TAtribut> usersOf;
    ByOwner<core::TIndex> indexesOf;
    ByOwner<core::TRelace> asChild;
    ByOwner<core::TRelace> asParent;
};

// Stands here because unique_ptr needs the complete Groups type to delete it, and the header only
// declares that type.
Tf_tree::~Tf_tree() = default;

// Builds the widgets, connects them and only then calls FormCreate, which fills what was made
// above. Each widget has a parent that deletes it. The project is kept by reference, not copied.
Tf_tree::Tf_tree(QWidget *owner, const core::tprojekt &project) : TForm_predek(owner), m_project(project)
{
    setObjectName(QStringLiteral("Tf_tree"));
    setWindowTitle(tr("Model explorer"));
    resize(820, 560);

    Panel1 = platform::Named<QFrame>(this, "Panel1");
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(tr("Close"));
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(tr("Expand all"));
    auto *toolbar = new QHBoxLayout(Panel1);
    toolbar->setContentsMargins(2, 2, 2, 2);
    toolbar->addWidget(SpeedButton1);
    toolbar->addWidget(SpeedButton2);
    toolbar->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Separates the fixed object name, by which a page can be found in code, from the caption,
    // which changes with the translation.
    auto page = [this](const char *name, const QString &caption) {
        auto *sheet = new QWidget(PageControl1);
        sheet->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(sheet, caption);
        return sheet;
    };
    TabSheet1 = page("TabSheet1", tr("Model"));
    TabSheet2 = page("TabSheet2", tr("Entities"));
    TabSheet3 = page("TabSheet3", tr("Attributes"));
    TabSheet4 = page("TabSheet4", tr("Relations"));
    TabSheet5 = page("TabSheet5", tr("Dictionary"));
    TabSheet6 = page("TabSheet6", tr("Indexes"));

    RxSplitter1 = new QSplitter(Qt::Horizontal, TabSheet1);
    RxSplitter1->setObjectName(QStringLiteral("RxSplitter1"));
    Panel2 = platform::Named<QFrame>(RxSplitter1, "Panel2");
    Panel3 = platform::Named<QFrame>(RxSplitter1, "Panel3");
    TreeView1 = new QTreeWidget(Panel2);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    (new QVBoxLayout(Panel2))->addWidget(TreeView1);
    grid = new TImpGrid({tr("Property"), tr("Value")}, {}, Panel3);
    grid->setObjectName(QStringLiteral("grid"));
    Memo1 = new QPlainTextEdit(Panel3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *properties = new QVBoxLayout(Panel3);
    properties->addWidget(grid, 2);
    properties->addWidget(Memo1, 1);
    // Both panels already became part of the splitter when they were created as its children.
    // Adding a widget again moves it to the end, so these two calls fix the order: tree on the
    // left, properties on the right.
    RxSplitter1->addWidget(Panel2);
    RxSplitter1->addWidget(Panel3);
    (new QVBoxLayout(TabSheet1))->addWidget(RxSplitter1);

    // In this and the following tables column 0 has an empty heading and is the cell that
    // SetRowObject writes to, so the model's values begin at column 1.
    grid_ent = new TImpGrid({QString(), tr("Entity"), tr("Table")}, {}, TabSheet2);
    grid_ent->setObjectName(QStringLiteral("grid_ent"));
    grid_atr =
        new TImpGrid({QString(), tr("Entity"), tr("Attribute"), tr("Column"), tr("Type")}, {}, TabSheet3);
    grid_atr->setObjectName(QStringLiteral("grid_atr"));
    grid_rel = new TImpGrid({QString(), tr("Relation"), tr("Parent"), tr("Child"), tr("Key")}, {}, TabSheet4);
    grid_rel->setObjectName(QStringLiteral("grid_rel"));
    grid_dict = new TImpGrid({QString(), tr("Domain"), tr("Type")}, {}, TabSheet5);
    grid_dict->setObjectName(QStringLiteral("grid_dict"));
    grid_index = new TImpGrid(
        {QString(), tr("Entity"), tr("Index"), tr("Columns"), tr("Unique"), tr("Order")}, {}, TabSheet6);
    grid_index->setObjectName(QStringLiteral("grid_index"));
    (new QVBoxLayout(TabSheet2))->addWidget(grid_ent);
    (new QVBoxLayout(TabSheet3))->addWidget(grid_atr);
    (new QVBoxLayout(TabSheet4))->addWidget(grid_rel);
    (new QVBoxLayout(TabSheet5))->addWidget(grid_dict);
    (new QVBoxLayout(TabSheet6))->addWidget(grid_index);

    Panel4 = platform::Named<QFrame>(this, "Panel4");
    StatusBar1 = new QStatusBar(Panel4);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    (new QVBoxLayout(Panel4))->addWidget(StatusBar1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(Panel4);

    connect(SpeedButton1, &QToolButton::clicked, this, &Tf_tree::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tf_tree::SpeedButton2Click);
    // The signal passes the new and the previous node; the slot takes just the new one, which is
    // null when the tree has no current node.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &Tf_tree::TreeView1Changing);
    connect(grid_ent, &QTableWidget::cellDoubleClicked, this, &Tf_tree::grid_entDblClick);
    connect(grid_atr, &QTableWidget::cellDoubleClicked, this, &Tf_tree::grid_atrDblClick);
    connect(grid_rel, &QTableWidget::cellDoubleClicked, this, &Tf_tree::grid_relDblClick);
    FormCreate();
}

// Returns null for a null node and for groups. The root, which never got the role, gives null as
// well, because an unset value converts to 0.
const core::TBase *Tf_tree::ObjectOf(const QTreeWidgetItem *node)
{
    return node ? reinterpret_cast<const core::TBase *>(node->data(0, kObjectRole).value<quintptr>())
                : nullptr;
}

// Gives null for a row outside the table, for a row without a cell in column 0 and for rows never
// tied to an object, as in grid_dict and grid_index. The result is const because the window only
// reads the model.
const core::TBase *Tf_tree::ObjectOfRow(const QTableWidget &table, int row)
{
    const QTableWidgetItem *cell = table.item(row, 0);
    return cell ? reinterpret_cast<const core::TBase *>(cell->data(kObjectRole).value<quintptr>()) : nullptr;
}

// An OID that matches no entity yields empty text instead of an error, so a broken reference
// appears as a blank cell. It needs m_groups, so it must not be called before FormCreate has made
// it.
std::string Tf_tree::EntityName(std::int32_t oid) const
{
    const auto found = m_groups->entities.find(oid);
    return found == m_groups->entities.end() ? std::string() : found->second->Name;
}

void Tf_tree::FormCreate()
{
    // Has to come first: BuildTree and BuildTables both read m_groups. Since the groups are made
    // anew and the tree and tables are reset, calling FormCreate again gives a fresh snapshot.
    m_groups = std::make_unique<Groups>(m_project);
    BuildTree();
    BuildTables();
    // The property list stays hidden until a node with an object becomes current.
    grid->hide();
    Memo1->hide();
    StatusBar1->showMessage(tr("%1 entities, %2 attributes, %3 relations")
                                .arg(m_project.entities.Count())
                                .arg(m_project.attributes.Count())
                                .arg(m_project.relations.Count()));
}

// One object can have several nodes: an attribute with a domain appears under that domain, under
// its entity and in the list of all attributes. All of them store the same address, so selecting
// either shows the same properties.
void Tf_tree::BuildTree()
{
    const core::tprojekt &p = m_project;
    TreeView1->clear();
    // Made without AddNode, since it hangs on the tree widget and not on another node.
    auto *root = new QTreeWidgetItem(TreeView1, {tr("Model %1").arg(platform::FromAnsi(p.stamp.ModelName))});
    root->setIcon(0, MakeIcon(Icon::Group));

    QTreeWidgetItem *model = AddGroup(root, tr("Model"));
    const core::TRazitko &stamp = p.stamp;
    // The braces form an initializer list, so all pairs must have the same type: a QString pattern
    // and a std::string value. A name "Shop" in the pattern "Model: %1" gives "Model: Shop". The
    // nodes get no object, so selecting one shows no properties.
    for (const auto &[label, value] :
         {std::pair{tr("Project: %1"), stamp.ProjectName}, std::pair{tr("Model: %1"), stamp.ModelName},
          std::pair{tr("Author: %1"), stamp.Author}, std::pair{tr("Company: %1"), stamp.Company},
          std::pair{tr("Version: %1"), stamp.Version},
          std::pair{tr("Created: %1"), core::ShortDateText(stamp.Created)},
          std::pair{tr("Modified: %1"), core::ShortDateText(stamp.Modified)}})
        AddNode(model, platform::ToAnsi(label.arg(platform::FromAnsi(value))), nullptr, Icon::Stamp);

    QTreeWidgetItem *dictionary = AddGroup(root, tr("Dictionary"));
    for (const core::TDict_item *item : p.dictionary) {
        // There may be no type list, or no type with this OID. In both cases the text stays empty
        // and the domain is listed by name alone.
        const core::TTyp *type = p.types ? p.types->ByOID(item->OidType) : nullptr;
        const std::string typeText =
            type ? core::DisplayType(*type, item->DictLength, item->DictDecimal) : "";
        QTreeWidgetItem *node = AddNode(dictionary, item->Name + " " + typeText, item, Icon::DictItem);
        // The nodes below a domain are the attributes that use it. Their entity is added to the
        // caption because the same attribute name can occur in several entities.
        for (const core::TAtribut *attribute : Groups::Of(m_groups->usersOf, item->OID))
            AddNode(node, attribute->Name + "  " + EntityName(attribute->oidEnt), attribute,
                    AttributeIcon(*attribute));
    }

    QTreeWidgetItem *entities = AddGroup(root, tr("Entities"));
    for (const core::TEntita *entity : p.entities) {
        QTreeWidgetItem *node = AddNode(entities, entity->Name, entity,
                                        entity->EntDependent ? Icon::Dependent : Icon::Independent);
        // The groups are added even if they stay empty, so every entity has the same structure
        // below it.
        QTreeWidgetItem *attributes = AddGroup(node, tr("Attributes"));
        for (const core::TAtribut *attribute : Groups::Of(m_groups->attributesOf, entity->OID))
            AddNode(attributes, attribute->Name + " " + p.TypeText(*attribute), attribute,
                    AttributeIcon(*attribute));
        QTreeWidgetItem *indexes = AddGroup(node, tr("Indexes"));
        for (const core::TIndex *index : Groups::Of(m_groups->indexesOf, entity->OID))
            AddNode(indexes, index->Name, index, Icon::Index);
        QTreeWidgetItem *relations = AddGroup(node, tr("Relations"));
        QTreeWidgetItem *asChild = AddGroup(relations, tr("As child"));
        QTreeWidgetItem *asParent = AddGroup(relations, tr("As parent"));
        for (const core::TRelace *relation : Groups::Of(m_groups->asChild, entity->OID))
            AddNode(asChild, relation->Name, relation, RelationIcon(*relation));
        for (const core::TRelace *relation : Groups::Of(m_groups->asParent, entity->OID))
            AddNode(asParent, relation->Name, relation, RelationIcon(*relation));
    }

    // The three lists from here on run over the model directly, not over Groups by entity. They
    // therefore also show an attribute, index or relation whose entity OID matches nothing, which
    // the "Entities" branch cannot reach.
    QTreeWidgetItem *allAttributes = AddGroup(root, tr("All attributes"));
    for (const core::TAtribut *attribute : p.attributes)
        AddNode(allAttributes,
                attribute->Name + " " + p.TypeText(*attribute) + "  " + EntityName(attribute->oidEnt),
                attribute, AttributeIcon(*attribute));
    QTreeWidgetItem *allIndexes = AddGroup(root, tr("All indexes"));
    for (const core::TIndex *index : p.indexes)
        AddNode(allIndexes, index->Name + "( " + p.IndexItemNames(*index) + " )", index, Icon::Index);
    QTreeWidgetItem *allRelations = AddGroup(root, tr("All relations"));
    for (const core::TRelace *relation : p.relations)
        AddNode(allRelations, relation->Name, relation, RelationIcon(*relation));

    // Opens one level only, so the groups are visible while their possibly long contents stay
    // folded.
    root->setExpanded(true);
}

void Tf_tree::BuildTables()
{
    const core::tprojekt &p = m_project;
    grid_ent->ResetNumbered(p.entities.Count());
    int row = 0;
    for (const core::TEntita *entity : p.entities) {
        grid_ent->SetCell(row, 1, platform::FromAnsi(entity->Name));
        grid_ent->SetCell(row, 2, platform::FromAnsi(entity->EntTableName));
        // The increment sits in the last call for the row, so the calls before it still write to
        // the same row. The other loops below follow this pattern; a column added after it would
        // land one row too low.
        SetRowObject(*grid_ent, row++, entity);
    }

    std::vector<const core::TAtribut *> attributes;
    std::vector<const core::TIndex *> indexes;
    // Collects attributes and indexes entity by entity, so the rows of one entity stand together.
    // If the model lists A.x, B.y, A.z and the entities are A, B, the rows become A.x, A.z, B.y.
    // Objects whose owner is not in the model get no row.
    for (const core::TEntita *entity : p.entities) {
        const auto &own = Groups::Of(m_groups->attributesOf, entity->OID);
        attributes.insert(attributes.end(), own.begin(), own.end());
        const auto &indexed = Groups::Of(m_groups->indexesOf, entity->OID);
        indexes.insert(indexes.end(), indexed.begin(), indexed.end());
    }
    // The count comes from the collected vector and not from the model's list, because the two
    // differ when an attribute has no matching entity.
    grid_atr->ResetNumbered(int(attributes.size()));
    row = 0;
    for (const core::TAtribut *attribute : attributes) {
        grid_atr->SetCell(row, 1, platform::FromAnsi(EntityName(attribute->oidEnt)));
        grid_atr->SetCell(row, 2, platform::FromAnsi(attribute->Name));
        grid_atr->SetCell(row, 3, platform::FromAnsi(attribute->AtrColName));
        grid_atr->SetCell(row, 4, platform::FromAnsi(p.TypeText(*attribute)));
        SetRowObject(*grid_atr, row++, attribute);
    }
    grid_index->ResetNumbered(int(indexes.size()));
    row = 0;
    for (const core::TIndex *index : indexes) {
        grid_index->SetCell(row, 1, platform::FromAnsi(EntityName(index->oidEnt)));
        grid_index->SetCell(row, 2, platform::FromAnsi(index->Name));
        grid_index->SetCell(row, 3, platform::FromAnsi(p.IndexItemNames(*index)));
        grid_index->SetCell(row, 4, platform::FromAnsi(YesNo(index->IndexUnique)));
        grid_index->SetCell(row++, 5, platform::FromAnsi(Direction(index->IndexDescend)));
    }

    grid_dict->ResetNumbered(p.dictionary.Count());
    row = 0;
    for (const core::TDict_item *item : p.dictionary) {
        const core::TTyp *type = p.types ? p.types->ByOID(item->OidType) : nullptr;
        grid_dict->SetCell(row, 1, platform::FromAnsi(item->Name));
        grid_dict->SetCell(
            row++, 2,
            platform::FromAnsi(type ? core::DisplayType(*type, item->DictLength, item->DictDecimal) : ""));
    }

    grid_rel->ResetNumbered(p.relations.Count());
    row = 0;
    for (const core::TRelace *relation : p.relations) {
        // A relation without a name gets a placeholder here, so the row can be told from an empty
        // one; its tree node keeps an empty caption.
        grid_rel->SetCell(row, 1,
                          relation->Name.empty() ? tr("(unnamed)") : platform::FromAnsi(relation->Name));
        grid_rel->SetCell(row, 2, platform::FromAnsi(EntityName(relation->OidEntParent)));
        grid_rel->SetCell(row, 3, platform::FromAnsi(EntityName(relation->OidEntChild)));
        grid_rel->SetCell(row, 4, platform::FromAnsi(p.ParentKeyNames(*relation)));
        SetRowObject(*grid_rel, row++, relation);
    }
}

// Appends one row: with three rows present, the new one has index 3. Since nothing is overwritten,
// the caller must empty the grid before the first property of an object. An empty value still gets
// its row.
void Tf_tree::AddProperty(const QString &label, const std::string &value)
{
    const int row = grid->rowCount();
    grid->setRowCount(row + 1);
    grid->SetCell(row, 0, label);
    grid->SetCell(row, 1, platform::FromAnsi(value));
}

void Tf_tree::TreeView1Changing(QTreeWidgetItem *node)
{
    const core::TBase *object = ObjectOf(node);
    if (object == nullptr) {
        grid->hide();
        Memo1->hide();
        return;
    }
    const core::tprojekt &p = m_project;
    // Removes the rows of the previous object, which AddProperty would otherwise extend. The
    // number of rows depends on the kind: 3 for an entity, 11 for an attribute.
    grid->setRowCount(0);
    grid->show();
    AddProperty(tr("Name"), object->Name);
    // The stored address says nothing about the kind, so the object's run-time type decides which
    // properties follow. An object of none of these types shows just its name.
    if (const auto *entity = dynamic_cast<const core::TEntita *>(object)) {
        AddProperty(tr("Table"), entity->EntTableName);
        AddProperty(tr("Keep"), YesNo(entity->Keep));
    } else if (const auto *item = dynamic_cast<const core::TDict_item *>(object)) {
        const core::TTyp *type = p.types ? p.types->ByOID(item->OidType) : nullptr;
        AddProperty(tr("Type"), type ? core::DisplayType(*type, item->DictLength, item->DictDecimal) : "");
        AddProperty(tr("Check"), item->DictCheck);
        AddProperty(tr("Default"), item->DictDefault);
        AddProperty(tr("Description"), item->DictDescription);
    } else if (const auto *index = dynamic_cast<const core::TIndex *>(object)) {
        AddProperty(tr("Entity"), EntityName(index->oidEnt));
        AddProperty(tr("Columns"), p.IndexItemNames(*index));
        AddProperty(tr("Unique"), YesNo(index->IndexUnique));
        AddProperty(tr("Order"), Direction(index->IndexDescend));
    } else if (const auto *relation = dynamic_cast<const core::TRelace *>(object)) {
        AddProperty(tr("Parent"), EntityName(relation->OidEntParent));
        AddProperty(tr("Child"), EntityName(relation->OidEntChild));
        AddProperty(tr("Key"), p.ParentKeyNames(*relation));
        const char *kind = relation->RelType == core::kIdentifying      ? "Identifying"
                           : relation->RelType == core::kNonIdentifying ? "Non-identifying"
                                                                        : "";
        AddProperty(tr("Type"), kind);
    } else if (const auto *attribute = dynamic_cast<const core::TAtribut *>(object)) {
        // One call supplies the type, default, check, constraint and both definitions; the other
        // values are read from the attribute itself.
        const core::PhysicalInfo info = p.PhysicalInfoOf(*attribute);
        AddProperty(tr("Column"), attribute->AtrColName);
        AddProperty(tr("Entity"), EntityName(attribute->oidEnt));
        AddProperty(tr("Type"), info.physicalType);
        AddProperty(tr("Primary key"), YesNo(attribute->AtrPK));
        AddProperty(tr("Default"), info.defaultValue);
        AddProperty(tr("Check"), info.check);
        AddProperty(tr("Constraint"), info.constraint);
        AddProperty(tr("Definition 1"), info.def);
        AddProperty(tr("Definition 2"), info.def2);
        AddProperty(tr("Description"), attribute->AtrDescription);
    }
}

void Tf_tree::SpeedButton1Click()
{
    // Ends the exec() loop in ShowModelExplorer, after which the window and its groups are
    // destroyed.
    close();
}

void Tf_tree::SpeedButton2Click()
{
    TreeView1->expandAll();
}

void Tf_tree::grid_entDblClick()
{
}
void Tf_tree::grid_atrDblClick()
{
}
void Tf_tree::grid_relDblClick()
{
}

void ShowModelExplorer(const core::tprojekt &project, QWidget *owner)
{
    // exec() returns only when the window is closed, so the reference to the project and the
    // stored addresses are needed no longer than this call. Each call reads the model anew.
    Tf_tree window(owner, project);
    window.exec();
}

} // namespace veltrix::catalogs
