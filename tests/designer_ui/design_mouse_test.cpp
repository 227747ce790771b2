/*
 * Performs mouse gestures on the panel of a design window and checks what they did to the model,
 * the diagram, the selection and the current tool. A test picks a tool with SetTool() and then
 * clicks or drags: with the pointer the mouse selects and moves, with other tools it places
 * objects or draws relations. Points on entities come from inside(), while fixed coordinates serve
 * for empty space and for stamps placed by the test. A tool that is not sticky is dropped after
 * one use, so it is set again or made sticky where a test needs it more than once.
 */
#include "design_window.h"

#include "designer/graph_freetext.h"
#include "designer/graph_razitko.h"

#include "core/submodel.h"

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

using veltrix::core::Answer;
using veltrix::core::MessageKind;

// The design window under the mouse: placing, selecting, moving, area selection, drawing
// relations, popup menus and scrolling, with the model checked after each gesture.
class DesignMouseTest : public QObject
{
    Q_OBJECT

private slots:
    void placesObjectsWhereTheMouseWas()
    {
        DesignWindow w;
        w.window->SetTool(tf_design::kEntity);
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, {120, 90});
        QCOMPARE(w.project().entities.Count(), 1);
        const veltrix::core::TEntita &entity = *w.project().entities.Items(0);
        // The model keeps the point of the click, while the box begins 5 to the left of it and 5
        // above: a click at 120, 90 gives a box at 115, 85.
        QCOMPARE(entity.Position.x, 120);
        QCOMPARE(entity.Position.y, 90);
        QCOMPARE(w.box(entity)->left, 115);
        QCOMPARE(w.box(entity)->top, 85);
        QVERIFY(w.window->Changed());

        w.window->SetTool(tf_design::kFreeText, true);
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, {400, 400});
        QCOMPARE(w.project().freeTexts.Count(), 1);
        QCOMPARE(w.project().freeTexts.Items(0)->Position.x, 400);

        w.window->SetTool(tf_design::kStamp, true);
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, {600, 500});
        QCOMPARE(w.project().stampItems.Count(), 1);
        // Every stamp and free text gets an item in the shown submodel.
        int items = 0;
        for (const veltrix::core::Tsubmod_item *item : w.project().submodelItems)
            items += item->Submodel == w.window->Submodel()->OID ? 1 : 0;
        QCOMPARE(items, 2);
    }

    void placingOnAnObjectPlacesNothing()
    {
        DesignWindow w;
        const veltrix::core::TEntita &first = w.place({100, 100}, "First");
        w.window->SetTool(tf_design::kEntity);
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(first));
        QCOMPARE(w.project().entities.Count(), 1);
    }

    void placementReturnsToPointerUnlessSticky()
    {
        DesignWindow w;
        w.window->SetTool(tf_design::kEntity);
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, {100, 100});
        QCOMPARE(w.window->CurrentTool(), int(tf_design::kPointer));

        w.window->SetTool(tf_design::kEntity, true);
        for (int x : {100, 300, 500})
            QTest::mouseClick(w.panel, Qt::LeftButton, {}, {x, 400});
        // One entity from the first click and three from the sticky ones make 4. The tool is still
        // active afterwards, and sb_nicClick() ends the sticky state.
        QCOMPARE(w.project().entities.Count(), 4);
        QCOMPARE(w.window->CurrentTool(), int(tf_design::kEntity));
        w.window->sb_nicClick();
        QVERIFY(!w.window->Sticky());
    }

    void drawsRelationsWithMigratedKeys_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("keyInChildKey");
        // Type 0 is identifying and 1 non-identifying. The parent's key migrates to the child in
        // both cases, but it becomes part of the child's own key in the first one alone.
        QTest::newRow("identifying") << int(tf_design::kIdentifying) << 0 << true;
        QTest::newRow("non-identifying") << int(tf_design::kNonIdentifying) << 1 << false;
    }
    void drawsRelationsWithMigratedKeys()
    {
        QFETCH(int, tool);
        QFETCH(int, type);
        QFETCH(bool, keyInChildKey);
        DesignWindow w(DesignWindow::threeEntities());
        w.window->SetTool(tool);
        w.drag(w.inside(*w.entity("Customer")), w.inside(*w.entity("Orders")));
        QCOMPARE(w.project().relations.Count(), 1);
        const veltrix::core::TRelace &relation = *w.project().relations.Items(0);
        QCOMPARE(relation.OidEntParent, w.entity("Customer")->OID);
        QCOMPARE(relation.OidEntChild, w.entity("Orders")->OID);
        QCOMPARE(int(relation.RelType), type);
        // Owner and name are both compared, so an attribute of the same name in another entity is
        // not taken for the migrated one. The pointer stays null when nothing migrated, and the
        // check after the loop stops the test before it is used.
        const veltrix::core::TAtribut *migrated = nullptr;
        for (const veltrix::core::TAtribut *a : w.project().attributes)
            if (a->oidEnt == w.entity("Orders")->OID && a->Name == "Customer_id")
                migrated = a;
        QVERIFY(migrated);
        QCOMPARE(migrated->AtrPK, keyInChildKey);
        QVERIFY(!w.context().drawingLine);
        QCOMPARE(w.context().lines.Count(), 1);
        // The child's box grew to the migrated key's line.
        const auto *child = w.box(*w.entity("Orders"));
        // The box must already have its final size when the drag ends. If the gesture had left it
        // too narrow, the extra Recalc() would change the width.
        const int width = child->width;
        w.context().Recalc();
        QCOMPARE(child->width, width);
    }

    void relationDragEndingNowhereMakesNothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("empty space") << "empty";
        QTest::newRow("the start box itself") << "start";
        QTest::newRow("a stamp") << "stamp";
    }
    void relationDragEndingNowhereMakesNothing()
    {
        QFETCH(QString, target);
        DesignWindow w(DesignWindow::threeEntities());
        w.window->SetTool(tf_design::kStamp);
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, {600, 600});
        // The target "start" ends 3 right and 2 below where the drag began, still inside Customer,
        // so the mouse does move but never reaches another box. The point 620, 620 lies on the
        // stamp placed at 600, 600.
        const QPoint end = target == "empty"   ? QPoint(700, 200)
                           : target == "start" ? w.inside(*w.entity("Customer")) + QPoint(3, 2)
                                               : QPoint(620, 620);
        w.window->SetTool(tf_design::kNonIdentifying);
        w.drag(w.inside(*w.entity("Customer")), end);
        QCOMPARE(w.project().relations.Count(), 0);
        QVERIFY(!w.context().drawingLine);
    }

    void identifyingCycleIsRefused()
    {
        DesignWindow w(DesignWindow::threeEntities());
        // Sticky, so that one choice of tool serves all three drags.
        w.window->SetTool(tf_design::kIdentifying, true);
        w.drag(w.inside(*w.entity("Customer")), w.inside(*w.entity("Orders")));
        w.drag(w.inside(*w.entity("Orders")), w.inside(*w.entity("Item")));
        // This relation would close the circle Customer, Orders, Item, Customer. It must be
        // refused with one error, leaving the first two relations as they are.
        w.drag(w.inside(*w.entity("Item")), w.inside(*w.entity("Customer")));
        QCOMPARE(w.project().relations.Count(), 2);
        QCOMPARE(w.reporter.count(MessageKind::Error), std::size_t{1});
        // The refusal must also clear the busy state, or later commands such as deleting would be
        // turned away.
        QVERIFY(!w.context().busy);
    }

    void manyToManyAsksAndMakesALinkEntity_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void manyToManyAsksAndMakesALinkEntity()
    {
        QFETCH(bool, yes);
        DesignWindow w(DesignWindow::threeEntities());
        // The reply has to be ready before the drag, since the question comes up when the mouse is
        // released on the second box.
        w.reporter.Reply(yes ? Answer::Yes : Answer::No);
        w.window->SetTool(tf_design::kManyToMany);
        w.drag(w.inside(*w.entity("Customer")), w.inside(*w.entity("Orders")));
        QCOMPARE(w.reporter.questions(), std::size_t{1});
        QVERIFY(w.reporter.entries.back().text.find("Customer") != std::string::npos);
        QVERIFY(w.reporter.entries.back().text.find("Orders") != std::string::npos);
        if (!yes) {
            QCOMPARE(w.project().entities.Count(), 3);
            QCOMPARE(w.project().relations.Count(), 0);
            return;
        }
        QCOMPARE(w.project().entities.Count(), 4);
        // The new entity is added behind the three existing ones, so it has index 3.
        const veltrix::core::TEntita &link = *w.project().entities.Items(3);
        // The link entity is placed halfway between its two parents: lefts of 40 and 300 would
        // give 170.
        QCOMPARE(w.box(link)->left,
                 (w.box(*w.entity("Customer"))->left + w.box(*w.entity("Orders"))->left) / 2);
        QCOMPARE(w.project().relations.Count(), 2);
        int keys = 0;
        // Both relations are identifying and have the link entity as their child. That is why its
        // primary key consists of two migrated keys, one from each side.
        for (const veltrix::core::TRelace *r : w.project().relations) {
            QCOMPARE(r->OidEntChild, link.OID);
            QCOMPARE(int(r->RelType), 0);
        }
        for (const veltrix::core::TAtribut *a : w.project().attributes)
            keys += (a->oidEnt == link.OID && a->AtrPK) ? 1 : 0;
        QCOMPARE(keys, 2);
    }

    void dragMovesTheBoxByTheMouseOffset()
    {
        DesignWindow w(DesignWindow::threeEntities());
        // The pointer is read again after the drag, so the box must be moved in place and not
        // replaced by a new one.
        const veltrix::designer::tgraph_entita *customer = w.box(*w.entity("Customer"));
        const int left = customer->left, top = customer->top;
        const QPoint from = w.inside(*w.entity("Customer"));
        w.drag(from, from + QPoint(60, 35));
        QCOMPARE(customer->left, left + 60);
        QCOMPARE(customer->top, top + 35);
        // The model's position follows the left edge of the box itself here, without the offset of
        // 5 seen right after placing.
        QCOMPARE(w.entity("Customer")->Position.x, left + 60);
        QVERIFY(!w.context().dragging);
        QVERIFY(w.window->Changed());
    }

    void shiftClickExtendsSelectionAndMovesItTogether()
    {
        DesignWindow w(DesignWindow::threeEntities());
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        QTest::mouseClick(w.panel, Qt::LeftButton, Qt::ShiftModifier, w.inside(*w.entity("Orders")));
        QCOMPARE(w.window->SelectedCount(), 2);
        const int orders = w.box(*w.entity("Orders"))->left;
        const int customer = w.box(*w.entity("Customer"))->left;
        const QPoint from = w.inside(*w.entity("Orders"));
        // Dragging one selected box must carry the other by the same offset, while Item, which is
        // not selected, stays at its left of 40.
        w.drag(from, from + QPoint(20, 50), Qt::ShiftModifier);
        QCOMPARE(w.box(*w.entity("Orders"))->left, orders + 20);
        QCOMPARE(w.box(*w.entity("Customer"))->left, customer + 20);
        QCOMPARE(w.box(*w.entity("Item"))->left, 40);
    }

    void shiftClickOnARelationReplacesTheSelection()
    {
        DesignWindow w(DesignWindow::threeEntities());
        w.window->SetTool(tf_design::kNonIdentifying);
        w.drag(w.inside(*w.entity("Customer")), w.inside(*w.entity("Item")));
        w.window->SetTool(tf_design::kPointer);
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        QTest::mouseClick(w.panel, Qt::LeftButton, Qt::ShiftModifier, w.inside(*w.entity("Orders")));
        QCOMPARE(w.window->SelectedCount(), 2);
        // A point on the relation line: search down the middle between the two boxes.
        w.context().Layout();
        // A null QPoint means 0, 0, which serves as the sign that nothing has been found. The
        // search starts at x = 40, so a hit can never be mistaken for it, and both loops stop at
        // the first one.
        QPoint onLine;
        for (int y = 0; y < 700 && onLine.isNull(); ++y)
            for (int x = 40; x < 120 && onLine.isNull(); ++x)
                if (dynamic_cast<veltrix::designer::tgraph_relace *>(w.context().ObjectAt(x, y)))
                    onLine = {x, y};
        QVERIFY(!onLine.isNull());
        QTest::mouseClick(w.panel, Qt::LeftButton, Qt::ShiftModifier, onLine);
        // A relation cannot join a selection of boxes. The Shift click drops both boxes, and the
        // line is held as the focused object, which SelectedCount() does not include.
        QCOMPARE(w.window->SelectedCount(), 0);
        QVERIFY(dynamic_cast<veltrix::designer::tgraph_relace *>(w.context().selection.focused));
    }

    void areaSelectionTakesBoxesStrictlyInside()
    {
        DesignWindow w(DesignWindow::threeEntities());
        const veltrix::designer::tgraph_entita *customer = w.box(*w.entity("Customer"));
        const veltrix::designer::tgraph_entita *orders = w.box(*w.entity("Orders"));
        // Cleared beforehand so that the check below shows that selecting an area does not mark
        // the model as changed.
        w.project().changed = false;
        // From above-left of Customer to exactly Orders' bottom edge: Orders only touches.
        w.drag({10, 10}, {orders->left + orders->width + 5, orders->top + orders->height});
        QCOMPARE(w.window->SelectedCount(), 1);
        QVERIFY(w.context().selection.Contains(customer));
        QVERIFY(!w.window->Changed());
        // One pixel further down the area passes the bottom edge of Orders, so both boxes now lie
        // strictly inside.
        w.drag({10, 10}, {orders->left + orders->width + 5, orders->top + orders->height + 1});
        QCOMPARE(w.window->SelectedCount(), 2);
    }

    void rightClickOpensThePopupOfWhatIsUnderTheMouse()
    {
        DesignWindow w(DesignWindow::threeEntities());
        w.window->SetTool(tf_design::kStamp);
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, {600, 600});
        // Right-clicks and returns the name of the menu that opened, or an empty string if there
        // was none. The menu is hidden again so that it is not still open at the next click.
        const auto popupAt = [&](QPoint at, Qt::KeyboardModifiers m = {}) {
            QTest::mouseClick(w.panel, Qt::RightButton, m, at);
            QMenu *menu = w.window->LastPopup();
            const QString name = menu ? menu->objectName() : QString();
            if (menu)
                menu->hide();
            return name;
        };
        QCOMPARE(popupAt({800, 100}), QString("PopupMenu1"));
        QCOMPARE(popupAt(w.inside(*w.entity("Customer"))), QString("pm_entita"));
        QCOMPARE(popupAt({620, 620}), QString("pm_razitko"));
        // Once several objects are selected, a right-click with Shift on one of them opens the
        // menu of the selection and not that of the entity under the mouse.
        QTest::mouseClick(w.panel, Qt::LeftButton, Qt::ShiftModifier, w.inside(*w.entity("Orders")));
        QCOMPARE(popupAt(w.inside(*w.entity("Orders")), Qt::ShiftModifier), QString("pm_selected"));
    }

    void holdingBeyondTheVisiblePartScrollsEverySecondMove()
    {
        DesignWindow w;
        auto *scroll = w.window->findChild<QScrollArea *>("ScrollBox1");
        QScrollBar *bar = scroll->verticalScrollBar();
        const int below = scroll->viewport()->height() + 40;
        QTest::mousePress(w.panel, Qt::LeftButton, {}, {50, 50});
        QList<int> positions;
        for (int i = 0; i < 4; ++i) {
            // The point is given in panel coordinates, and the panel moves under the viewport as
            // it scrolls. Adding the scroll value keeps the mouse 40 below the visible part at
            // every move.
            QTest::mouseMove(w.panel, {50, below + bar->value()});
            positions << bar->value();
        }
        QTest::mouseRelease(w.panel, Qt::LeftButton, {}, {50, below});
        // The first and third moves scroll by 10 and the second and fourth do nothing, which gives
        // 10, 10, 20, 20.
        QCOMPARE(positions, (QList<int>{10, 10, 20, 20}));
    }

    void doubleClickOpensTheEditorOfTheObject()
    {
        DesignWindow w(DesignWindow::threeEntities());
        QStringList edited;
        // Takes the place of the entity editor. It notes the old name, renames the entity and
        // returns true to confirm, after which the box must show the new title and the edit must
        // be an undo step.
        designHooks().editEntity = [&](tf_design &, veltrix::core::TEntita &e) {
            edited << QString::fromStdString(e.Name);
            e.SetName("Client");
            return true;
        };
        QTest::mouseDClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        QCOMPARE(edited, QStringList{"Customer"});
        QCOMPARE(w.box(*w.entity("Client"))->title, std::string("Client"));
        QCOMPARE(w.window->UndoName(), QString("Edit entity"));
        // With another tool nothing opens.
        w.window->SetTool(tf_design::kNonIdentifying);
        // The list of edited names must keep its single entry, as double-clicking opens editors
        // with the pointer and not with a relation tool.
        QTest::mouseDClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Orders")));
        QCOMPARE(edited.size(), 1);
    }
};

// As the class is defined in this source file, its moc output has to be included below for the
// Q_OBJECT code to be compiled.
QTEST_MAIN(DesignMouseTest)
#include "design_mouse_test.moc"
