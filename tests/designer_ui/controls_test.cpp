/*
 * Drives a movable panel and a mark button with simulated mouse events and checks the resulting
 * geometry, cursor, callbacks and pixels. Qt Test runs init and cleanup around each test function
 * and data row, so each starts with a fresh 200 by 100 panel at (100,100). Mouse positions are in
 * the panel's own coordinates, geometry in its parent's. Zones 0 to 3 are corners, 4 to 7 edges
 * and 8 everything else, and the zone under the press decides what a drag does.
 */
#include "platform/ui/mvpanel.h"
#include "platform/ui/sb.h"

#include <QTest>

#include <memory>

// The drawing panel's zones, moving and resizing, and the tool-palette button's shift click.
class ControlsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> parent;
    // Owned by parent through Qt's object tree, so resetting parent deletes the panel too and this
    // pointer must not be used after cleanup.
    TMvpanel *panel = nullptr;

    // The whole drag is one move, so its offset is to minus from: (50,50) to (80,40) is 30 right
    // and 10 up.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(panel, Qt::LeftButton, {}, from);
        QTest::mouseMove(panel, to);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, to);
    }

private slots:
    void init()
    {
        parent = std::make_unique<QWidget>();
        parent->resize(600, 600);
        panel = new TMvpanel(parent.get());
        panel->setGeometry(100, 100, 200, 100);
        parent->show();
    }
    void cleanup() { parent.reset(); }

    void zones_data()
    {
        // Column names and types must match the QFETCH calls in the test function of the same
        // name.
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("zone");
        QTest::newRow("outside left") << QPoint(-1, 50) << 8;
        QTest::newRow("outside below") << QPoint(50, 101) << 8;
        // The edge distance of 6 is inclusive, and corners win over the edges they touch. On the
        // far sides the limits are 200 - 6 = 194 and 100 - 6 = 94, and the points 200 and 100
        // themselves still belong to the panel.
        QTest::newRow("top-left at the edge distance") << QPoint(6, 6) << 0;
        QTest::newRow("bottom-left") << QPoint(2, 95) << 2;
        QTest::newRow("left") << QPoint(0, 50) << 4;
        QTest::newRow("top-right") << QPoint(195, 3) << 1;
        QTest::newRow("bottom-right on the corner") << QPoint(200, 100) << 3;
        QTest::newRow("right") << QPoint(194, 50) << 5;
        QTest::newRow("top") << QPoint(100, 6) << 6;
        QTest::newRow("bottom") << QPoint(100, 94) << 7;
        QTest::newRow("inside, one past the edge distance") << QPoint(7, 7) << 8;
    }
    void zones()
    {
        QFETCH(QPoint, point);
        QFETCH(int, zone);
        QCOMPARE(panel->ZoneOf(point.x(), point.y()), zone);
    }

    void plainPanelOnlyPaints()
    {
        int paints = 0;
        panel->OnPanelPaint = [&](TMvpanel *sender) {
            QCOMPARE(sender, panel);
            ++paints;
        };
        drag({50, 50}, {90, 70});
        QCOMPARE(panel->geometry(), QRect(100, 100, 200, 100));
        // Rendering the widget into a pixmap forces a paint at once, without waiting for the
        // window system.
        panel->grab();
        QVERIFY(paints > 0);
    }

    void movableMovesByTheDragAndReportsIt()
    {
        panel->Movable = true;
        QList<QList<int>> moves;
        panel->OnPanelMove = [&](TMvpanel *, int ox, int oy, int nx, int ny) {
            moves.append({ox, oy, nx, ny});
        };
        drag({50, 50}, {80, 40});
        QCOMPARE(panel->geometry(), QRect(130, 90, 200, 100));
        // One drag gives one report, old position before new. This is compared before the second
        // drag, which may append its own.
        QCOMPARE(moves, (QList<QList<int>>{{100, 100, 130, 90}}));
        // Never further up or left than 1.
        drag({50, 50}, {-500, -500});
        QCOMPARE(panel->pos(), QPoint(1, 1));
    }

    void movableButNotResizableIgnoresEdgePress()
    {
        panel->Movable = true;
        // x 3 is within the left edge zone, so the press does not start a move even though the
        // panel is movable.
        drag({3, 50}, {60, 80});
        QCOMPARE(panel->geometry(), QRect(100, 100, 200, 100));
    }

    void resizeByEdgesAndCorners_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("bottom-right grows")
            << QPoint(198, 98) << QPoint(228, 118) << QRect(100, 100, 230, 120);
        // The drag of 398 carries the corner to 100 + 398 = 498, while the size, 200 - 398 and 100
        // - 398, stops at 5.
        QTest::newRow("top-left shrinks to the minimum")
            << QPoint(2, 2) << QPoint(400, 400) << QRect(498, 498, 5, 5);
        QTest::newRow("right edge keeps height")
            << QPoint(198, 50) << QPoint(150, 50) << QRect(100, 100, 152, 100);
        // The height is 100 - 97 = 3, below the 5 at which a corner drag stops.
        QTest::newRow("bottom edge has no minimum")
            << QPoint(100, 98) << QPoint(100, 1) << QRect(100, 100, 200, 3);
        // The top follows the drag by 96 to y 196 and the height drops by as much, to 4.
        QTest::newRow("top edge has no minimum")
            << QPoint(100, 2) << QPoint(100, 98) << QRect(100, 196, 200, 4);
    }
    void resizeByEdgesAndCorners()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, bounds);
        panel->Movable = true;
        panel->ReSizeable = true;
        drag(from, to);
        QCOMPARE(panel->geometry(), bounds);
    }

    void resizableCursorFollowsZone()
    {
        panel->Movable = true;
        panel->ReSizeable = true;
        // The press is inside the panel, yet the cursor follows the zone now under the pointer: x
        // 198 is in the right edge zone, and (198,98) in the bottom-right corner.
        QTest::mousePress(panel, Qt::LeftButton, {}, {100, 50});
        QTest::mouseMove(panel, {198, 50});
        QCOMPARE(panel->cursor().shape(), Qt::SizeHorCursor);
        QTest::mouseMove(panel, {198, 98});
        QCOMPARE(panel->cursor().shape(), Qt::SizeFDiagCursor);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, {198, 98});
    }

    void markButtonShiftClick()
    {
        // Being a local, the button is destroyed before cleanup and leaves its parent's child list
        // then, so it is not deleted twice.
        TMarkButton button(parent.get());
        button.resize(30, 30);
        button.show();
        QStringList fired;
        button.OnClick = [&](QObject *) { fired << "click"; };
        // Without a shift handler a shift click is a plain click.
        QTest::mouseClick(&button, Qt::LeftButton, Qt::ShiftModifier);
        button.OnClickShift = [&](QObject *sender) {
            QCOMPARE(sender, &button);
            fired << "shift";
        };
        QTest::mouseClick(&button, Qt::LeftButton, Qt::ShiftModifier);
        // A shift click sets the mark and calls only the shift handler; the plain click after it
        // clears the mark.
        QVERIFY(button.Marked());
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(!button.Marked());
        QCOMPARE(fired, (QStringList{"click", "shift", "click"}));
    }

    void markButtonFrameWhileDown()
    {
        TMarkButton button(parent.get());
        button.resize(30, 30);
        button.show();
        // Samples the middle of the left and top edges of the 30 by 30 button, where the frame is
        // pure blue.
        const auto frameShown = [&button] {
            const QImage picture = button.grab().toImage();
            return picture.pixelColor(0, 15) == QColor(0, 0, 255) &&
                   picture.pixelColor(15, 0) == QColor(0, 0, 255);
        };
        button.setChecked(true);
        QVERIFY(!frameShown());
        QTest::mouseClick(&button, Qt::LeftButton, Qt::ShiftModifier);
        // A click can toggle a checkable button, so the down state is set again. The frame needs
        // both the mark and the down state, as the checks before and after show.
        button.setChecked(true);
        QVERIFY(frameShown());
        button.setChecked(false);
        QVERIFY(!frameShown());
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included here for the meta-object to be linked.
QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
