/*
 * Drives a design window with simulated clicks, drags and keys, mixed with direct calls, and
 * checks the project model, the boxes and lines of the diagram and the messages recorded by the
 * reporter. A test builds its own DesignWindow, mostly from the three entities Customer, Orders
 * and Item, so models are not carried from one test to the next. Answers to questions, editor
 * hooks and timers that operate a dialog must be in place before the gesture that needs them,
 * because the question or dialog comes up inside that call. History tests compare listings from
 * dump() taken before and after a step.
 */
#include "design_window.h"

#include "designer/graph_freetext.h"
#include "support/temp_dir.h"

#include "core/model_file.h"
#include "core/schranka.h"
#include "core/stream.h"
#include "core/submodel.h"
#include "core/tglobal.h"
#include "platform/ui/cursors.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

using veltrix::core::Answer;
using veltrix::core::MessageKind;

// The design window's commands: deleting, aligning, zoom, display settings, the clipboard
// between two windows, undo and redo, saving and the close questions.
class DesignCommandsTest : public QObject
{
    Q_OBJECT

    static void selectAllBoxes(DesignWindow &w)
    {
        // The plain click comes first and the Shift clicks add to it. Callers count on ending with
        // all three boxes selected, so the window must hold entities with these names.
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        for (const char *name : {"Orders", "Item"})
            QTest::mouseClick(w.panel, Qt::LeftButton, Qt::ShiftModifier, w.inside(*w.entity(name)));
    }

    // Draws a relation the way a user does, dragging from the parent's box to the child's. The
    // pointer tool is set again at the end so that later clicks and drags select and move instead
    // of drawing. Both names must exist, since the result of entity() is dereferenced and is null
    // for an unknown name.
    static void relate(DesignWindow &w, const char *parent, const char *child, int tool)
    {
        w.window->SetTool(tool);
        w.drag(w.inside(*w.entity(parent)), w.inside(*w.entity(child)));
        w.window->SetTool(tf_design::kPointer);
    }

private slots:
    void deletingSeveralAsksOnce_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deletingSeveralAsksOnce()
    {
        QFETCH(bool, yes);
        DesignWindow w(DesignWindow::threeEntities());
        selectAllBoxes(w);
        QCOMPARE(w.window->SelectedCount(), 3);
        // The reply has to be given before the key press, because the question is asked while the
        // key is handled.
        w.reporter.Reply(yes ? Answer::Yes : Answer::No);
        w.panel->setFocus();
        QTest::keyClick(w.panel, Qt::Key_Delete);
        // Three selected boxes lead to one question, and its text must contain the count 3.
        QCOMPARE(w.reporter.questions(), std::size_t{1});
        QVERIFY(w.reporter.entries.back().text.find('3') != std::string::npos);
        // Model and diagram have to agree: both drop to 0 on yes and both stay at 3 on no. The
        // selection ends up empty either way, but a refused delete must not leave an undo step.
        QCOMPARE(w.project().entities.Count(), yes ? 0 : 3);
        QCOMPARE(w.context().boxes.Count(), yes ? 0 : 3);
        QCOMPARE(w.window->SelectedCount(), 0);
        QCOMPARE(w.window->CanUndo(), yes);
    }

    void deletingAnEntityTakesItsRelationLines()
    {
        DesignWindow w(DesignWindow::threeEntities());
        relate(w, "Customer", "Orders", tf_design::kIdentifying);
        // Both relations end in Orders, so deleting Customer must remove one line and keep the one
        // from Item.
        relate(w, "Item", "Orders", tf_design::kNonIdentifying);
        QCOMPARE(w.context().lines.Count(), 2);
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        w.reporter.Reply(Answer::Yes);
        w.window->DeleteSelection();
        QCOMPARE(w.context().lines.Count(), 1);
        QCOMPARE(w.project().relations.Count(), 1);
        QVERIFY(!w.entity("Customer"));
        // The key that migrated from Customer left Orders with it.
        for (const veltrix::core::TAtribut *a : w.project().attributes)
            QVERIFY(a->Name != "Customer_id");
    }

    void deleteIsRefusedWhileBusy()
    {
        DesignWindow w(DesignWindow::threeEntities());
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        // The busy flag is set by hand to imitate a running operation and is cleared again before
        // the checks. The command must refuse with a message and leave all three entities in
        // place.
        w.context().SetBusy(true);
        w.window->DeleteSelection();
        w.context().SetBusy(false);
        QCOMPARE(w.project().entities.Count(), 3);
        QCOMPARE(w.reporter.entries.back().text, std::string("Im busy"));
    }

    // The numbers are the codes Align() takes: 1 top, 2 left, 3 right, 4 bottom.
    void alignsToTheOutermostEdge_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("top") << 1;
        QTest::newRow("left") << 2;
        QTest::newRow("right") << 3;
        QTest::newRow("bottom") << 4;
    }
    void alignsToTheOutermostEdge()
    {
        QFETCH(int, which);
        DesignWindow w(DesignWindow::threeEntities());
        selectAllBoxes(w);
        // Reads the edge that the given code aligns. Right and bottom are position plus size, so a
        // box with left 40 and width 100 counts as 140 for code 3, and boxes of different widths
        // end up with different left positions.
        const auto edge = [which](const veltrix::designer::tgraph_entita *b) {
            switch (which) {
            case 1:
                return b->top;
            case 2:
                return b->left;
            case 3:
                return b->left + b->width;
            default:
                return b->top + b->height;
            }
        };
        // The edges are collected before Align() runs. Taken afterwards they would all be equal,
        // and their minimum or maximum would match whatever common value the boxes had been given.
        std::vector<int> before;
        for (const auto *b : w.context().EntityBoxes())
            before.push_back(edge(b));
        // Outermost means the smallest value for top and left, and the largest for right and
        // bottom.
        const int target = which == 1 || which == 2 ? *std::min_element(before.begin(), before.end())
                                                    : *std::max_element(before.begin(), before.end());
        w.window->Align(which);
        for (const auto *b : w.context().EntityBoxes())
            QCOMPARE(edge(b), target);
        // Just the start of the step's name is compared, which leaves the rest free to differ
        // between the four directions.
        QVERIFY(w.window->UndoName().startsWith("Align"));
    }

    void zoomLimits()
    {
        DesignWindow w;
        // The width at the starting zoom is the yardstick for the checks below. Half of it at zoom
        // 50 means that a new window starts at 100.
        const int width = w.panel->width();
        QVERIFY(w.window->SetZoom(50));
        QCOMPARE(w.panel->width(), width / 2);
        QCOMPARE(int(w.window->Submodel()->Zoom), 50);
        // A refused zoom must change nothing: the window, the value stored in the submodel and the
        // panel's width all stay as they were for 50, and one error is reported.
        QVERIFY(!w.window->SetZoom(256));
        QCOMPARE(w.window->Zoom(), 50);
        QCOMPARE(int(w.window->Submodel()->Zoom), 50);
        QCOMPARE(w.panel->width(), width / 2);
        QCOMPARE(w.reporter.count(MessageKind::Error), std::size_t{1});
        // Stepping stops at the limits instead of failing. From 135 a step of 10 would give 145
        // but ends at 140, and another step stays there. From 15 a step down would give 5 but ends
        // at 10.
        w.window->SetZoom(135);
        w.window->ZoomIn(10);
        QCOMPARE(w.window->Zoom(), 140);
        w.window->ZoomIn(10);
        QCOMPARE(w.window->Zoom(), 140);
        w.window->SetZoom(15);
        w.window->ZoomOut(10);
        QCOMPARE(w.window->Zoom(), 10);
    }

    void displaySettingsCheckBothMenuItems()
    {
        DesignWindow w;
        int notified = 0;
        // Counts the notifications sent to whoever listens for design changes. The callback must
        // be set before the first setting is changed.
        w.window->OnDesignChange = [&](QObject *) { ++notified; };
        w.window->ChangeDisplayDepth(3);
        // Two menu items stand for the same depth, and both must show the check mark while the
        // item of another depth loses it. The value is also stored in the submodel.
        QVERIFY(w.window->findChild<QAction *>("Atributy1")->isChecked());
        QVERIFY(w.window->findChild<QAction *>("Atributy2")->isChecked());
        QVERIFY(!w.window->findChild<QAction *>("Entity1")->isChecked());
        QCOMPARE(int(w.window->Submodel()->DisplayDepth), 3);
        // Triggering one of the paired items must check its partner too, so the two menus cannot
        // disagree.
        w.window->findChild<QAction *>("Fyzickpohled2")->trigger();
        QVERIFY(w.window->PhysicalView());
        QVERIFY(w.window->findChild<QAction *>("Fyzickpohled1")->isChecked());
        // The depth and the physical view must notify at least once apiece; further notifications
        // are allowed.
        QVERIFY(notified >= 2);
        QVERIFY(w.window->Changed());
        // Straight lines neither notify nor mark the model changed.
        w.project().changed = false;
        // The counter and the changed flag are both reset first, since the settings above have
        // already raised them and the checks would say nothing about straight lines.
        notified = 0;
        w.window->ChangeStraightLines(true);
        QCOMPARE(notified, 0);
        QVERIFY(!w.window->Changed());
    }

    void copyAndPasteBetweenTwoWindows()
    {
        DesignWindow source(DesignWindow::threeEntities());
        // The relation joins the two entities that are copied below. Its line is not clicked, so
        // its arrival in the other window shows that a relation travels along when both of its
        // ends are copied.
        relate(source, "Customer", "Orders", tf_design::kIdentifying);
        QTest::mouseClick(source.panel, Qt::LeftButton, {}, source.inside(*source.entity("Customer")));
        QTest::mouseClick(source.panel, Qt::LeftButton, Qt::ShiftModifier,
                          source.inside(*source.entity("Orders")));
        source.window->CopySelection();
        QVERIFY(tf_design::ClipboardHasContent());

        // This window is opened directly and is not held by a DesignWindow, so the test has to
        // close it itself with ForceClose() further down.
        auto target = tf_design::OpenProjectWindow(nullptr, source.NewProject());
        target->PasteClipboard();
        // Two of the three entities were selected, so Item must not arrive. The boxes and the line
        // are checked as well, because the diagram has to follow the model after a paste.
        QCOMPARE(target->Project().entities.Count(), 2);
        QCOMPARE(target->Project().relations.Count(), 1);
        QCOMPARE(target->Context().EntityBoxes().size(), std::size_t{2});
        QCOMPARE(target->Context().lines.Count(), 1);
        // Pasted into the main model: no submodel items for entities.
        QCOMPARE(target->Project().submodelItems.Count(), 0);
        QCOMPARE(target->UndoName(), QString("Paste"));
        // A paste is one step in the history: a single undo removes both entities.
        target->Undo();
        QCOMPARE(target->Project().entities.Count(), 0);
        target->ForceClose();

        // Copying only a relation line puts nothing into the clipboard.
        source.context().selection.ResetSelection();
        // The line is made the focused object while the selection is empty. The clipboard still
        // held the two entities from the first copy, so the check also shows that such a copy
        // empties it instead of leaving the old content.
        source.context().selection.Focus(source.context().lines.Items(0));
        source.window->CopySelection();
        QVERIFY(!tf_design::ClipboardHasContent());
    }

    void pasteIntoASubmodelMakesItems()
    {
        DesignWindow w(DesignWindow::threeEntities());
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Item")));
        w.window->CopySelection();
        std::unique_ptr<veltrix::core::TSubmodel> made = w.project().NewSubmodel();
        // The project takes over ownership of the submodel, and Add() returns the pointer used
        // from here on; made is empty after the move.
        veltrix::core::TSubmodel *submodel = w.project().submodels.Add(std::move(made));
        w.window->ShowSubmodel(submodel);
        // The new submodel has no items, so no box is shown although the project still holds three
        // entities.
        QCOMPARE(w.context().boxes.Count(), 0);
        // A submodel of no project here (as after an undo replaced the project) is not shown.
        veltrix::core::TSubmodel stranger;
        w.window->ShowSubmodel(&stranger);
        QCOMPARE(w.window->Submodel(), submodel);
        w.window->PasteClipboard();
        // Pasting makes a new entity, 3 becoming 4, rather than showing the existing Item a second
        // time. The submodel displays that one alone.
        QCOMPARE(w.project().entities.Count(), 4);
        QCOMPARE(w.context().boxes.Count(), 1);
        // Counts the items that carry this submodel's OID, so items of other submodels cannot
        // disturb the result.
        int items = 0;
        for (const veltrix::core::Tsubmod_item *item : w.project().submodelItems)
            items += item->Submodel == submodel->OID ? 1 : 0;
        QCOMPARE(items, 1);
    }

    void undoRestoresTheModelExactly()
    {
        DesignWindow w(DesignWindow::threeEntities());
        // This listing and the two taken after the relation and the move mark the three points of
        // the history that undo and redo must lead back to.
        const std::vector<std::string> start = w.dump();
        relate(w, "Customer", "Orders", tf_design::kIdentifying);
        const std::vector<std::string> related = w.dump();
        QVERIFY(related != start);
        const QPoint from = w.inside(*w.entity("Item"));
        w.drag(from, from + QPoint(100, 40));
        const std::vector<std::string> moved = w.dump();
        QCOMPARE(w.window->UndoName(), QString("Move"));

        w.window->Undo();
        QVERIFY(w.dump() == related);
        w.window->Undo();
        QVERIFY(w.dump() == start);
        QVERIFY(!w.window->CanUndo());
        // Back at the starting point the model counts as unchanged again, and the redo below marks
        // it as changed. The mark therefore follows the position in the history and not the mere
        // fact that something was edited.
        QVERIFY(!w.window->Changed());
        // The listing describes the model, so the lines of the diagram are checked separately.
        QCOMPARE(w.context().lines.Count(), 0);
        w.window->Redo();
        QVERIFY(w.dump() == related);
        QCOMPARE(w.context().lines.Count(), 1);
        QVERIFY(w.window->Changed());
        w.window->Redo();
        QVERIFY(w.dump() == moved);
        QVERIFY(!w.window->CanRedo());
        // The keys work on the window that has the focus.
        w.panel->setFocus();
        // Ctrl+Z takes back the move, and Ctrl+Shift+Z performs it again, so the menu text below
        // has to name the move as the next step to undo.
        QTest::keyClick(w.panel, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w.dump() == related);
        QTest::keyClick(w.panel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w.dump() == moved);
        QCOMPARE(w.window->findChild<QAction *>("Undo1")->text(), QString("Undo Move"));
        // A new change after an undo drops the redo steps.
        w.window->Undo();
        w.window->SetTool(tf_design::kEntity);
        // The undo just before leaves the move waiting for redo. The click has to land on empty
        // space, since placing on an existing object makes nothing and would leave that redo step
        // alive.
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, {700, 500});
        QVERIFY(!w.window->CanRedo());
        QCOMPARE(w.window->UndoName(), QString("New entity"));
    }

    // Every kind of step, undone and redone one by one and in a mix: the listing and the saved form
    // after each move through the history are those the model had at that point (the listing
    // shows no positions and no stamp).
    void undoAndRedoWalkTheHistoryExactly()
    {
        DesignWindow w(DesignWindow::threeEntities());
        using State = std::pair<std::vector<std::string>, std::string>;
        // Pairs the listing with the saved bytes. The listing alone could not tell a moved box
        // from an unmoved one; the saved form is compared to cover what the listing leaves out.
        const auto state = [&] {
            veltrix::core::StreamWriter saved;
            veltrix::core::WriteModel(w.project(), saved, false);
            return State{w.dump(), saved.take()};
        };
        // Entry 0 is the untouched model and entry i the state after i steps, so this list stays
        // one longer than the list of names.
        std::vector<State> states{state()};
        std::vector<QString> names;
        const auto step = [&](const std::function<void()> &gesture) {
            gesture();
            states.push_back(state());
            names.push_back(w.window->UndoName());
            // A step must differ from the state before it. Otherwise an undo that did nothing
            // would still pass the comparisons further down.
            QVERIFY2(states.back() != states[states.size() - 2], qPrintable(names.back()));
        };
        step([&] { relate(w, "Customer", "Orders", tf_design::kIdentifying); });
        step([&] { relate(w, "Orders", "Item", tf_design::kNonIdentifying); });
        // The tool is not sticky, so it falls back to the pointer after this click. The next step
        // relies on that: its drag must move Item and not place another entity.
        step([&] {
            w.window->SetTool(tf_design::kEntity);
            QTest::mouseClick(w.panel, Qt::LeftButton, {}, {600, 420});
        });
        step([&] {
            const QPoint from = w.inside(*w.entity("Item"));
            w.drag(from, from + QPoint(90, 20));
        });
        // Copying makes no step of its own; the copy and the paste together add one entry to the
        // history.
        step([&] {
            QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Orders")));
            w.window->CopySelection();
            w.window->PasteClipboard();
        });
        step([&] {
            // Deleting the root takes its relation and the keys it gave down the chain.
            QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
            w.reporter.Reply(Answer::Yes);
            w.window->DeleteSelection();
        });
        // The names are compared before the settings step is added, so the list has six entries
        // and not seven.
        QCOMPARE(names,
                 (std::vector<QString>{"Relation", "Relation", "New entity", "Move", "Paste", "Delete"}));
        // The project's own settings change too (read back whole).
        designHooks().editModelProperties = [](tf_design &window) {
            // Takes the place of the properties dialog and writes to the project directly.
            // Returning true means that the edit was confirmed, which is what makes
            // EditModelProperties() record a step.
            window.Project().stamp.ModelName = "Renamed";
            return true;
        };
        step([&] { w.window->EditModelProperties(); });

        // The diagram must match the model after every move through the history: one box for each
        // entity and one line for each relation. This holds here because the main model is shown,
        // not a submodel with a choice of entities.
        const auto shown = [&] {
            QCOMPARE(static_cast<int>(w.context().EntityBoxes().size()), w.project().entities.Count());
            QCOMPARE(w.context().lines.Count(), w.project().relations.Count());
        };
        // Seven steps were made, so last is 7 and the valid positions run from 0 to 7.
        const int last = static_cast<int>(states.size()) - 1;
        // The first undo leads from position 7 to 6 and the seventh to 0, where nothing may be
        // left to undo and the model must count as unchanged.
        for (int at = last - 1; at >= 0; --at) {
            w.window->Undo();
            QVERIFY2(state() == states[static_cast<std::size_t>(at)], qPrintable(QString::number(at)));
            shown();
        }
        QVERIFY(!w.window->CanUndo());
        QVERIFY(!w.window->Changed());
        for (int at = 1; at <= last; ++at) {
            w.window->Redo();
            QVERIFY2(state() == states[static_cast<std::size_t>(at)], qPrintable(QString::number(at)));
            shown();
        }
        QVERIFY(!w.window->CanRedo());
        int at = last;
        // Starting at 7, the moves lead to 4, 5, 1, 3, 4, 2 and back to 7. They add up to 0 and
        // never leave the range 0 to 7; a changed list must keep to that, because the position is
        // used as an index into states.
        for (const int move : {-3, +1, -4, +2, +1, -2, +5}) {
            for (int i = 0; i < std::abs(move); ++i)
                move < 0 ? w.window->Undo() : w.window->Redo();
            at += move;
            QVERIFY2(state() == states[static_cast<std::size_t>(at)], qPrintable(QString::number(at)));
            shown();
        }
        QCOMPARE(at, last);
        // Only the settings step needed a new project; the gestures are put back in place.
        w.window->Undo();
        // The address is taken after the settings step has been undone, since that undo replaces
        // the project object. The remaining six undos, last - 1, must then keep this same object
        // while they return to the first state.
        veltrix::core::tprojekt *const reread = &w.project();
        for (int i = 0; i < last - 1; ++i)
            w.window->Undo();
        QCOMPARE(&w.project(), reread);
        QVERIFY(state() == states.front());
    }

    void toolsShowTheProgramsCursors_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("shape");
        // The program registers its cursors 1..5; stand-ins with telling shapes here.
        QTest::newRow("entity") << int(tf_design::kEntity) << int(Qt::CrossCursor);
        QTest::newRow("identifying") << int(tf_design::kIdentifying) << int(Qt::UpArrowCursor);
        QTest::newRow("non-identifying") << int(tf_design::kNonIdentifying) << int(Qt::UpArrowCursor);
        QTest::newRow("informative") << int(tf_design::kInformative) << int(Qt::UpArrowCursor);
        QTest::newRow("many-to-many") << int(tf_design::kManyToMany) << int(Qt::UpArrowCursor);
        QTest::newRow("stamp") << int(tf_design::kStamp) << int(Qt::SizeAllCursor);
        QTest::newRow("free text") << int(tf_design::kFreeText) << int(Qt::IBeamCursor);
        QTest::newRow("hand") << int(tf_design::kHand) << int(Qt::OpenHandCursor);
        QTest::newRow("zoom in") << int(tf_design::kZoomIn) << int(Qt::ArrowCursor);
        QTest::newRow("pointer") << int(tf_design::kPointer) << int(Qt::ArrowCursor);
    }
    void toolsShowTheProgramsCursors()
    {
        QFETCH(int, tool);
        QFETCH(int, shape);
        // Cursor number n is entry n - 1, so 1 is the cross and 4 the text beam. The five shapes
        // all differ, which makes a mix-up visible, and the arrow is not among them, so the rows
        // expecting an arrow show that no registered cursor is in use.
        const Qt::CursorShape registered[] = {Qt::CrossCursor, Qt::UpArrowCursor, Qt::SizeAllCursor,
                                              Qt::IBeamCursor, Qt::OpenHandCursor};
        for (int number = 1; number <= 5; ++number)
            veltrix::platform::RegisterCursor(number, QCursor(registered[number - 1]));
        DesignWindow w;
        // For the pointer row another tool is chosen first. Without that the panel might show the
        // arrow merely because nothing had changed it yet.
        w.window->SetTool(tool == tf_design::kPointer ? tf_design::kEntity : tool);
        if (tool == tf_design::kPointer)
            w.window->SetTool(tf_design::kPointer);
        QCOMPARE(int(w.panel->cursor().shape()), shape);
    }

    void viewChangesBetweenStepsSurviveUndo()
    {
        DesignWindow w(DesignWindow::threeEntities());
        const std::vector<std::string> start = w.dump();
        relate(w, "Customer", "Orders", tf_design::kIdentifying);
        // The zoom is changed between two steps and makes none itself. Undoing the move must
        // therefore keep 80, and the second undo must take back the relation rather than the zoom.
        w.window->SetZoom(80);
        const std::vector<std::string> zoomed = w.dump();
        const QPoint from = w.inside(*w.entity("Item"));
        w.drag(from, from + QPoint(40, 40));
        w.window->Undo();
        QVERIFY(w.dump() == zoomed);
        QCOMPARE(w.window->Zoom(), 80);
        w.window->Undo();
        QVERIFY(w.dump() == start);
        // A view change while a step waits for redo leaves that step whole.
        w.window->SetZoom(120);
        w.window->Redo();
        QVERIFY(w.dump() == zoomed);
        // The 120 set while the step was waiting is not kept: redo brings back the zoom that
        // belonged to the step, 80.
        QCOMPARE(w.window->Zoom(), 80);
    }

    void undoKeepsAHundredSteps()
    {
        DesignWindow w;
        // The tool is sticky here, as it would otherwise return to the pointer after the first
        // entity and the other clicks would place nothing.
        w.window->SetTool(tf_design::kEntity, true);
        // The clicks form a grid of ten columns, 60 apart, so that none lands on a box placed
        // earlier. The last one, i = 104, falls at x 260 and y 620.
        for (int i = 0; i < 105; ++i)
            QTest::mouseClick(w.panel, Qt::LeftButton, {}, {20 + 60 * (i % 10), 20 + 60 * (i / 10)});
        QCOMPARE(w.project().entities.Count(), 105);
        // All hundred undos must find a step: 105 less 100 leaves 5. With room for 99 steps, 6
        // entities would remain.
        for (int i = 0; i < 100; ++i)
            w.window->Undo();
        QCOMPARE(w.project().entities.Count(), 5);
    }

    void savingClearsTheChangedMarkAndUndoReturnsToIt()
    {
        veltrix::test::TempDir dir;
        DesignWindow w(DesignWindow::threeEntities());
        // With a file name already set, SaveProject() writes straight to it. Without one it goes
        // through the save dialog, as in the next test.
        w.project().fileName = (dir.path() / "model.vtx").string();
        relate(w, "Customer", "Orders", tf_design::kIdentifying);
        QVERIFY(w.window->SaveProject());
        QVERIFY(!w.window->Changed());
        const QPoint from = w.inside(*w.entity("Item"));
        w.drag(from, from + QPoint(30, 30));
        QVERIFY(w.window->Changed());
        // The saved state lies one step back, so undoing the move makes the model unchanged again.
        // The next undo goes past the saved state, and the model differs from the file once more.
        w.window->Undo();
        QVERIFY(!w.window->Changed());
        w.window->Undo();
        QVERIFY(w.window->Changed());

        // The file must hold what was saved, including the relation, although the window has
        // undone that relation by now.
        veltrix::core::tprojekt reread;
        QVERIFY(veltrix::core::LoadFromFile(reread, w.project().fileName));
        QCOMPARE(reread.relations.Count(), 1);
    }

    void saveAsUnderANameWithBlanksAndAccents()
    {
        veltrix::test::TempDir dir;
        // fromUtf8() decodes the literal, so the accented letter reaches the file name as one
        // character.
        const QString file =
            QString::fromStdString(dir.path().string()) + QString::fromUtf8("/Modèl s mezerou.vtx");
        DesignWindow w(DesignWindow::threeEntities());
        // SaveProject() does not return until the dialog is closed, so the dialog is operated from
        // a timer that fires inside its event loop. The timer has to be started before the call.
        QTimer::singleShot(0, [&] {
            auto *dialog = w.window->findChild<QFileDialog *>("SaveDialog1");
            dialog->selectFile(file);
            // accept() is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QVERIFY(w.window->SaveProject());
        QCOMPARE(w.window->windowTitle(), file);
        QCOMPARE(w.window->FileName(), file);
        QVERIFY(!w.window->Changed());
        // Opening the file through the same QString checks the name on the way in as well as on
        // the way out.
        QPointer<tf_design> reopened = tf_design::OpenProjectFile(nullptr, file);
        QVERIFY(reopened);
        QCOMPARE(reopened->Project().entities.Count(), 3);
        reopened->ForceClose();
    }

    void escapeKeepsTheWindowOpen()
    {
        DesignWindow w;
        w.panel->setFocus();
        // The key goes to the panel and then to the window itself, since either could react to it.
        // The pointer is tested before isVisible() in case the window was deleted.
        QTest::keyClick(w.panel, Qt::Key_Escape);
        QTest::keyClick(w.window, Qt::Key_Escape);
        QVERIFY(w.window && w.window->isVisible());
    }

    void modelMadeByMouseReopensUnchanged()
    {
        veltrix::test::TempDir dir;
        DesignWindow w;
        for (auto [at, name] :
             {std::pair{QPoint(60, 60), "Customer"}, {QPoint(360, 80), "Orders"}, {QPoint(60, 360), "Item"}})
            w.place(at, name);
        relate(w, "Customer", "Orders", tf_design::kIdentifying);
        relate(w, "Orders", "Item", tf_design::kNonIdentifying);
        // This relation closes the circle Customer, Orders, Item, Customer. It is drawn as an
        // informative one, because a circle of identifying relations is refused.
        relate(w, "Item", "Customer", tf_design::kInformative);
        const QPoint from = w.inside(*w.entity("Item"));
        w.drag(from, from + QPoint(200, 30));
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        QTest::mouseClick(w.panel, Qt::LeftButton, Qt::ShiftModifier, w.inside(*w.entity("Orders")));
        w.window->Align(1);
        QCOMPARE(w.project().relations.Count(), 3);
        w.project().fileName = (dir.path() / "mouse.vtx").string();
        QVERIFY(w.window->SaveProject());

        QPointer<tf_design> reopened =
            tf_design::OpenProjectFile(nullptr, QString::fromStdString(w.project().fileName));
        QVERIFY(reopened);
        std::vector<std::string> again;
        // The reopened model must give the same listing as the one still open in the first window,
        // so nothing shown there may be lost or altered by saving and loading.
        reopened->Project().DumpTo(again);
        QVERIFY(again == w.dump());
        QCOMPARE(reopened->Context().lines.Count(), 3);
        reopened->ForceClose();
    }

    void closeQuestions_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveDialogAccepts");
        QTest::addColumn<bool>("closed");
        // The last column is the expected outcome. A cancelled save dialog after a yes keeps the
        // window open, just as cancelling the question does, so the changes are not lost.
        QTest::newRow("cancel keeps the window") << int(Answer::Cancel) << false << false;
        QTest::newRow("no closes without saving") << int(Answer::No) << false << true;
        QTest::newRow("yes, save dialog cancelled, stays open") << int(Answer::Yes) << false << false;
        QTest::newRow("yes, saved under a name, closes") << int(Answer::Yes) << true << true;
    }
    void closeQuestions()
    {
        QFETCH(int, answer);
        QFETCH(bool, saveDialogAccepts);
        QFETCH(bool, closed);
        veltrix::test::TempDir dir;
        const QString file = QString::fromStdString((dir.path() / "saved.vtx").string());
        DesignWindow w(DesignWindow::threeEntities());
        // The relation gives the model an unsaved change for the close question to be about.
        relate(w, "Customer", "Orders", tf_design::kIdentifying);
        w.reporter.Reply(Answer(answer));
        QTimer::singleShot(0, [&] {
            auto *dialog = w.window->findChild<QFileDialog *>("SaveDialog1");
            // No dialog is shown in the rows that answer cancel or no, so the callback has to cope
            // with finding none.
            if (!dialog || !dialog->isVisible())
                return;
            if (saveDialogAccepts) {
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
        w.window->close();
        // Lets a timer that has not fired yet run now, while the local variables it refers to
        // still exist.
        QCoreApplication::processEvents();
        // A closed window may have been deleted or merely hidden; both count as closed.
        QCOMPARE(w.window.isNull() || !w.window->isVisible(), closed);
        QCOMPARE(QFile::exists(file), saveDialogAccepts);
    }

    void editorsRefuseWhileBusyAndRecordTheirChange()
    {
        DesignWindow w(DesignWindow::threeEntities());
        relate(w, "Customer", "Orders", tf_design::kIdentifying);
        int opened = 0;
        // Replaces the relation editor and changes the type from identifying, 0, to
        // non-identifying, 1. Returning true confirms the edit, after which the migrated key has
        // to leave the child's primary key.
        designHooks().editRelation = [&](tf_design &, veltrix::core::TRelace &r) {
            ++opened;
            r.RelType = 1;
            return true;
        };
        auto *line = w.context().lines.Items(0);
        w.context().SetBusy(true);
        // While busy the editor must not even be called, which is why the calls are counted in
        // addition to checking the message.
        w.window->EditObject(line);
        QCOMPARE(opened, 0);
        QCOMPARE(w.reporter.entries.back().text, std::string("Im busy"));
        w.context().SetBusy(false);
        w.window->EditObject(line);
        QCOMPARE(opened, 1);
        // The migrated key is no longer part of the child's key.
        for (const veltrix::core::TAtribut *a : w.project().attributes)
            if (a->Name == "Customer_id" && a->oidEnt == w.entity("Orders")->OID)
                QVERIFY(!a->AtrPK);
        QCOMPARE(w.window->UndoName(), QString("Edit relation"));
    }

    void shippedEditorsOpenFromTheDiagram()
    {
        DesignWindow w(DesignWindow::threeEntities());
        relate(w, "Customer", "Orders", tf_design::kIdentifying);
        // Puts the program's own dialogs in place for this test. The hooks are shared state
        // reached through a function and do not belong to the window.
        designHooks() = DefaultDesignHooks();
        QStringList opened;
        // Must be called before each action that opens a dialog, because the action blocks until
        // the dialog is closed. The timer then fires in the dialog's event loop, notes its class
        // name and rejects it. One call deals with one dialog, and "none" in the list shows that
        // no modal dialog was open.
        const auto cancelNextDialog = [&opened] {
            QTimer::singleShot(0, [&opened] {
                QWidget *dialog = QApplication::activeModalWidget();
                opened << (dialog ? dialog->metaObject()->className() : "none");
                if (dialog)
                    QMetaObject::invokeMethod(dialog, "reject");
            });
        };
        cancelNextDialog();
        QTest::mouseDClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        cancelNextDialog();
        w.window->EditObject(w.context().lines.Items(0));
        cancelNextDialog();
        w.window->EditModelProperties();
        QCOMPARE(opened, (QStringList{"Tf_entita_view", "Tf_relace_edit", "Tf_razitko"}));
        // Cancelled editors change nothing and leave no undo step.
        QCOMPARE(w.window->UndoName(), QString("Relation"));
    }

    void newSubmodelFromTheSelection_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void newSubmodelFromTheSelection()
    {
        QFETCH(bool, confirmed);
        DesignWindow w(DesignWindow::threeEntities());
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        QTest::mouseClick(w.panel, Qt::LeftButton, Qt::ShiftModifier, w.inside(*w.entity("Item")));
        QStringList members;
        // Receives the entities chosen for the new submodel and notes their names before it
        // answers, so the choice is checked in the cancelled row too. The return value decides
        // whether the submodel is kept.
        designHooks().submodelProperties = [&](tf_design &, veltrix::core::TSubmodel &, const auto &chosen) {
            for (const veltrix::core::TEntita *e : chosen)
                members << QString::fromStdString(e->Name);
            return confirmed;
        };
        const int before = w.project().submodels.Count();
        w.window->Novysubmodel1Click();
        QCOMPARE(members, (QStringList{"Customer", "Item"}));
        QCOMPARE(w.project().submodels.Count(), before + (confirmed ? 1 : 0));
        // The main model has OID 0. A confirmed submodel is shown at once, while after a cancel
        // the window stays on the main model.
        QCOMPARE(w.window->Submodel()->OID != 0, confirmed);
        QCOMPARE(w.window->UndoName() == "New submodel", confirmed);
    }

    void selfRelationFollowsTheTool_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("type");
        // The pointer stands for no kind of relation, so the command falls back to type 1; a
        // relation tool decides the type itself.
        QTest::newRow("pointer gives non-identifying") << int(tf_design::kPointer) << 1;
        QTest::newRow("informative tool") << int(tf_design::kInformative) << 2;
    }
    void selfRelationFollowsTheTool()
    {
        QFETCH(int, tool);
        QFETCH(int, type);
        DesignWindow w(DesignWindow::threeEntities());
        // The entity is selected before the tool is changed, because a press with a relation tool
        // would start drawing. The command then works on that selection.
        QTest::mouseClick(w.panel, Qt::LeftButton, {}, w.inside(*w.entity("Customer")));
        w.window->SetTool(tool);
        w.window->Addselfrelation1Click();
        QCOMPARE(w.project().relations.Count(), 1);
        QCOMPARE(int(w.project().relations.Items(0)->RelType), type);
        QCOMPARE(w.project().relations.Items(0)->OidEntChild, w.entity("Customer")->OID);
    }
};

// The macro supplies main(). The moc include after it is needed because the Q_OBJECT class is
// defined in this source file and not in a header; without it the class would lack its meta-object
// code, through which QtTest finds the test slots.
QTEST_MAIN(DesignCommandsTest)
#include "design_commands_test.moc"
