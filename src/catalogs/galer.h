#pragma once

#include "platform/ui/predek.h"

#include <functional>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrix::core {
class TGalerie;
class TGalerPolozka;
class TSchranka;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::catalogs {

// Browses the gallery: view styles, delete, properties, and the choice of one item to insert
// into the current diagram.
class Tf_galer : public TForm_predek
{
    Q_OBJECT
public:
    enum class ViewStyle
    {
        Icon,
        SmallIcon,
        List,
        Report
    };

    Tf_galer(QWidget *owner, core::TGalerie &gallery);

    QTreeWidget *LV;
    QPushButton *b_vlozit;
    QPushButton *b_ok;
    QPushButton *b_cancel;
    QPushButton *b_help;
    QMenu *PopupMenu1;
    QAction *Velkikony1, *Malikony1, *Seznam1, *Detaily1;
    QMenu *PopupMenu2;
    QAction *Zruit1, *Vlastnosti1;
    QMenuBar *MainMenu1;
    QMenu *Soubory1;
    QAction *Otevtgalerii1, *Uloit1, *N1, *Konec1;
    QFrame *Panel1, *Panel2, *Panel3;

    // Set by b_vlozit: the user picked Chosen() for insertion.
    bool InsertChosen() const { return m_insert; }
    core::TGalerPolozka *Chosen() const;
    ViewStyle Style() const { return m_style; }
    // The popup menu the right button opens at a position of LV, 15 pixels right of and below it.
    QMenu *PopupFor(const QPoint &position, QPoint *at = nullptr) const;

public slots:
    void FormCreate();
    void LVChange();
    void LVMouseDown(const QPoint &position);
    void LVDblClick();
    void Velkikony1Click();
    void Malikony1Click();
    void Seznam1Click();
    void Detaily1Click();
    void Zruit1Click();
    void Vlastnosti1Click();
    void b_vlozitClick();
    void Konec1Click();

private:
    void SetStyle(ViewStyle style);
    void ShowRow(QTreeWidgetItem &row, const core::TGalerPolozka &item) const;

    core::TGalerie &m_gallery;
    core::TGalerPolozka *m_chosen = nullptr;
    ViewStyle m_style = ViewStyle::Report;
    bool m_insert = false;
};

// Opens the gallery of the settings; when the user picks an item, its content goes through the
// model clipboard into target without renaming: pasteContent (the design window's PasteContent)
// gets the content to paste and place; without one, the pasted objects are only appended to
// the model. Answers whether an item was inserted.
bool InsertFromGallery(core::tprojekt &target, QWidget *owner,
                       const std::function<void(core::TSchranka &content)> &pasteContent = {});
// The model-only insertion: the content is pasted into target (fresh OIDs, types fitted to the
// target's type set, no renaming) and the new objects appended to its lists.
void PasteGalleryContent(core::TSchranka &content, core::tprojekt &target);
// Adds the content of the model clipboard to the gallery as a new item, after the item window;
// on OK the item is appended and the clipboard emptied. Answers whether it was added.
bool AddToGallery(core::TSchranka &clipboard, QWidget *owner);

} // namespace veltrix::catalogs
