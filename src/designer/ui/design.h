#pragma once

#include "platform/colour.h"
#include "platform/ui/predek.h"

#include <QFont>

#include <cstdint>
#include <functional>
#include <memory>

#include <string>
#include <vector>

class QAction;
class QColorDialog;
class QFileDialog;
class QFontDialog;
class QMenu;
class QMenuBar;
class QScrollArea;
class TMvpanel;

namespace veltrix::core {
class tprojekt;
class TEntita;
class TProxyDesign;
class TSubmodel;
class TSchranka;
} // namespace veltrix::core

namespace veltrix::designer {
class DiagramView;
class tgraphcontext2;
class tgraph_base;
class tgraph_entita;
class tlistselected;
class UndoHistory;
} // namespace veltrix::designer

class DesignSurface;

// The window one open model is drawn and edited in; it owns the project and the diagram.
class tf_design : public TForm_predek
{
    Q_OBJECT
public:
    enum Tool : int
    {
        kPointer = 0,
        kEntity = 1,
        kIdentifying = 2,
        kNonIdentifying = 3,
        kInformative = 4,
        kManyToMany = 5,
        kStamp = 6,
        kFreeText = 7,
        kZoomOut = 9,
        kZoomIn = 10,
        kHand = 11
    };

    explicit tf_design(std::unique_ptr<veltrix::core::tprojekt> project, QWidget *parent = nullptr);
    ~tf_design() override;

    // Opening windows; nullptr when nothing was opened (a failed load is reported by the loader,
    // a new model without a chosen type set opens nothing).
    static tf_design *OpenProjectWindow(QWidget *owner, std::unique_ptr<veltrix::core::tprojekt> project);
    static tf_design *OpenProjectFile(QWidget *owner, const QString &fileName);
    static tf_design *NewProjectWindow(QWidget *owner, std::uint16_t typeSetId);

    veltrix::core::tprojekt &Project() const;
    veltrix::designer::tgraphcontext2 &Context() const;
    // The diagram as shown (submodel, zoom, font), for the print window.
    const veltrix::designer::DiagramView &View() const;
    TMvpanel *Panel() const { return Mvpanel1; }
    QString FileName() const;
    bool Changed() const;

    // Called whenever the tool, display settings, selection or view change.
    std::function<void(QObject *sender)> OnDesignChange;

    // Tools: the sticky flag keeps a placing tool after an object was placed.
    void SetTool(int tool, bool sticky = false);
    int CurrentTool() const { return m_tool; }
    bool Sticky() const { return m_sticky; }
    void AfterPlacement();

    // Display settings; the Change* forms rebuild and do nothing when the value is unchanged.
    int DisplayDepth() const;
    void SetDisplayDepth(int depth);
    void ChangeDisplayDepth(int depth);
    bool PhysicalView() const;
    void ChangePhysicalView(bool on);
    bool ShowIndexes() const;
    void ChangeShowIndexes(bool on);
    void ChangeRelationNames(bool on);
    void ChangeFullRoleNames(bool on);
    void ChangeStraightLines(bool on);
    void ChangeColourAttributes(bool on);
    void ChangeShadows(bool on);

    // Zoom in percent; SetZoom refuses 256 and above (reported) and answers false.
    int Zoom() const;
    bool SetZoom(int zoom);
    void ZoomIn(int step);
    void ZoomOut(int step);
    void ScrollDown(int delta);
    void ScrollUp(int delta);

    QFont DisplayFont() const;
    void SetDisplayFont(const QFont &font);
    veltrix::platform::Colour BackgroundColour() const;
    void SetBackgroundColour(veltrix::platform::Colour colour);

    // 1 top edges, 2 left edges, 3 right edges, 4 bottom edges of the selection.
    void Align(int which);
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();

    veltrix::core::TSubmodel *Submodel() const;
    void ShowSubmodel(veltrix::core::TSubmodel *submodel);
    void BuildDiagram();
    void LoadViewSettings();
    void Rebuild();

    int SelectedCount() const;
    bool HasSelection() const;
    static bool ClipboardHasContent();
    void SelectAll();
    void DeleteSelection();
    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    // Places a clipboard or gallery fragment in this model.
    void PasteContent(veltrix::core::TSchranka &content, bool fromClipboard);

    // Undo and redo of model changes.
    bool CanUndo() const;
    bool CanRedo() const;
    QString UndoName() const;
    QString RedoName() const;
    void Undo();
    void Redo();
    // Memory the undo history holds, in bytes.
    std::size_t UndoBytes() const;

    bool SaveProject();
    bool SaveProjectAs();
    // Closes without asking.
    void ForceClose();

    // Model-level commands, carried out by the installed windows.
    void EditObject(veltrix::designer::tgraph_base *object);
    void EditModelProperties();
    void Print(bool direct);
    void ShowReports();
    void ModelCheck();

    // The window's menus, for the frame to merge into its menu bar while this window is active.
    QMenuBar *MainMenu1 = nullptr;
    // The popup menu the last right click opened.
    QMenu *LastPopup() const { return m_lastPopup; }

public slots:
    void sb_nicClick();
    void sb_entitaClick();
    void sb_relaceIDClick();
    void sb_relaceNIDClick();
    void sb_relaceinfoClick();
    void Informativnrelace1Click();
    void sb_relaceN2NClick();
    void sb_razitkoClick();
    void sb_freetextClick();
    void sb_zoomOutClick();
    void sb_zoomInClick();
    void Editentita1Click();
    void Edit2Click();
    void Edit3Click();
    void Edit1Click();
    void Deleteentita1Click();
    void Selectall1Click();
    void Redraw1Click();
    void Left1Click();
    void Right1Click();
    void Up1Click();
    void Down1Click();
    void Zarovnatdomky1Click();
    void Addselfrelation1Click();
    void Barva1Click();
    void Barva2Click();
    void Barva3Click();
    void Font2Click();
    void FontDialog1Apply();
    void CheckBox1Click();
    void Kopirovat1Click();
    void Vyjmout1Click();
    void Vloit1Click();
    void Galerie1Click();
    void Pidatdogalerie1Click();
    void Submodely1Click();
    void Vlastnostisubmodelu1Click();
    void Novsubmodel1Click();
    void Novysubmodel1Click();
    void Modelexplorer1Click();
    void Kontrolamodelu1Click();
    void Vlastnostimodelu1Click();
    void Options1Click();
    void Runvsuvky1Click();
    void Generovnscriptu1Click();
    void Prevodnajinouplatformu1Click();
    void Domny1Click();
    void sb_align4Click();
    void SpeedButton10Click();
    void Undo1Click();
    void Redo1Click();

    // The drawing panel's mouse, in panel pixels.
    void Mvpanel1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Mvpanel1MouseMove(Qt::MouseButtons buttons, int x, int y);
    void Mvpanel1MouseUp(Qt::MouseButton button, int x, int y);
    void Mvpanel1DblClick();

    void reject() override { close(); }

protected:
    // Escape closes a dialog, but not a model's window.
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool FormCloseQuery();
    void Notify();
    void Commit(const std::string &name);
    void UpdateUndoItems();
    void BuildControls();
    void BuildMenus();
    QAction *AddItem(QMenu *menu, const char *name, const QString &text, void (tf_design::*slot)());
    void AttachSurface();
    void ResizePanel();
    void AfterBuild();
    void CheckPair(const char *first, const char *second, bool on);
    void CheckDisplayItems();
    void ChangeFlag(bool veltrix::designer::tgraphcontext2::*shown, bool veltrix::core::TSubmodel::*stored,
                    bool on, bool notify, bool changes, const char *name);
    template <class Apply>
    void ChangeSetting(bool same, Apply apply, bool notify, bool changes, const char *name);
    void AlignSelection(void (veltrix::designer::tlistselected::*align)(), const char *name);
    void SetEntityColour(veltrix::designer::tgraph_entita &box, veltrix::platform::Colour colour);
    void NewSubmodel(const std::vector<veltrix::core::TEntita *> &members);
    void RunWindow(const std::function<void(tf_design &)> &window, const char *changeName);
    // Shows the model after an undo or redo, in a new project when the history had to read one.
    void AfterHistoryMove(std::unique_ptr<veltrix::core::tprojekt> replacement);
    QRect RubberArea() const;

    std::unique_ptr<veltrix::core::tprojekt> m_project;
    std::unique_ptr<veltrix::core::TProxyDesign> m_proxy;
    std::unique_ptr<veltrix::designer::UndoHistory> m_undo;
    std::unique_ptr<DesignSurface> m_surface;
    int m_tool = kPointer;
    bool m_sticky = false;
    bool m_placementResetsTool = true;
    bool m_forcedClose = false;
    bool m_scrollSkip = false;
    // The changed flag before the running gesture, and the number of model changes it made.
    bool m_changedBeforeGesture = false;
    int m_commits = 0;
    int m_commitsBeforeGesture = 0;
    QAction *m_undoItem = nullptr;
    QAction *m_redoItem = nullptr;
    QMenu *m_lastPopup = nullptr;

    QScrollArea *ScrollBox1 = nullptr;
    TMvpanel *Mvpanel1 = nullptr;
    QWidget *Panel1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *pm_entita = nullptr;
    QMenu *pm_razitko = nullptr;
    QMenu *pm_relace = nullptr;
    QMenu *pm_freetext = nullptr;
    QMenu *pm_selected = nullptr;
    QFontDialog *FontDialog1 = nullptr;
    QColorDialog *ColorDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
};
