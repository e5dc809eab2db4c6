// The rules by which the stored layout comes out on screen and the title list answers typing,
// over the case tables that the Windows runner uses as well.
#include "CaseRows.h"
#include "cases/LayoutCases.h"
#include "cases/PlacementCases.h"
#include "cases/TypeAheadCases.h"
#include "SystemMenuEntries.h"

#include <QTest>

namespace {

// A rectangle as QCOMPARE shows it.
QRect shown(const TRect &rect)
{
    // TRect's right and bottom edges lie just outside the rectangle while QRect's two-corner
    // constructor takes the last pixel inside, so one is taken off each; left 10, right 20 becomes
    // a QRect from x 10 to 19, still 10 wide.
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// The order of the rectangles is kept, so a failed comparison points at the first control placed
// differently.
QList<QRect> shown(const std::vector<TRect> &rects)
{
    QList<QRect> list;
    for (const TRect &rect : rects)
        list << shown(rect);
    return list;
}

} // namespace

class TestFormRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alignedPlaces_data() { AddCaseRows(PlacementCases::alignments); }
    // The case is read from the same table whose rows the data function added.
    void alignedPlaces()
    {
        const auto &c = CurrentCase(PlacementCases::alignments);
        // Both sides go through shown, so a failure prints rectangles in Qt's form rather than raw
        // edges.
        QCOMPARE(shown(AlignedPlaces(c.area, c.controls)), shown(c.places));
    }

    void formSettings_data() { AddCaseRows(LayoutCases::forms); }
    void formSettings()
    {
        const auto &c = CurrentCase(LayoutCases::forms);
        // Settings start empty and take the case's properties one after another in table order, so
        // a later property sees what the earlier ones set.
        TFormSettings settings;
        for (const TLayoutProperty &property : c.properties)
            TakeFormProperty(settings, property);
        // The settings are compared as text, so a difference in any field shows up in one readable
        // string.
        QCOMPARE(QString::fromStdString(LayoutCases::Describe(settings)), QString::fromStdString(c.settings));
    }

    void formSettings_rejected_data() { AddCaseRows(LayoutCases::rejectedFormProperties); }
    void formSettings_rejected()
    {
        const auto &c = CurrentCase(LayoutCases::rejectedFormProperties);
        TFormSettings settings;
        // Each rejected property is tried alone on fresh settings and must throw EPropertyError;
        // nothing else counts as rejection.
        QVERIFY_THROWS_EXCEPTION(EPropertyError, TakeFormProperty(settings, c.property));
    }

    void controlPlace_data() { AddCaseRows(LayoutCases::places); }
    void controlPlace()
    {
        const auto &c = CurrentCase(LayoutCases::places);
        TControlPlace place;
        // Every property of a place case must be accepted, and TakePlaceProperty says so by
        // returning true.
        for (const TLayoutProperty &property : c.properties)
            QVERIFY(TakePlaceProperty(place, property));
        QCOMPARE(QString::fromStdString(LayoutCases::Describe(place)), QString::fromStdString(c.place));
        // A property that is not about placement must come back false, without throwing, even
        // after the place has taken the others.
        QVERIFY(!TakePlaceProperty(place, {"Caption", "Left"}));
    }

    void controlPlace_rejected_data() { AddCaseRows(LayoutCases::rejectedPlaces); }
    void controlPlace_rejected()
    {
        const auto &c = CurrentCase(LayoutCases::rejectedPlaces);
        TControlPlace place;
        // Here a placement property with a bad value must throw, unlike the unknown property
        // above, which is only refused.
        QVERIFY_THROWS_EXCEPTION(EPropertyError, TakePlaceProperty(place, c.property));
    }

    void desktopCentredPosition_data() { AddCaseRows(PlacementCases::centrings); }
    void desktopCentredPosition()
    {
        const auto &c = CurrentCase(PlacementCases::centrings);
        // The position depends only on the desktop and the window's width and height.
        const TPoint position = DesktopCentredPosition(c.desktop, c.width, c.height);
        QCOMPARE(QPoint(position.x, position.y), QPoint(c.position.x, c.position.y));
    }

    void scaleForLineHeight_data() { AddCaseRows(PlacementCases::scalings); }
    void scaleForLineHeight()
    {
        const auto &c = CurrentCase(PlacementCases::scalings);
        // The scale comes from the measured and stored line heights and is then used both on a
        // whole rectangle and on a width alone.
        const TLayoutScale scale = ScaleForLineHeight(c.measured, c.stored);
        QCOMPARE(shown(scale(c.place)), shown(c.scaled));
        // A width scaled alone must equal the width of the scaled rectangle, so the two ways of
        // scaling cannot drift apart.
        QCOMPARE(scale(c.place.Width()), c.scaled.Width());
    }

    void statusPanelEdges_data() { AddCaseRows(PlacementCases::panels); }
    void statusPanelEdges()
    {
        const auto &c = CurrentCase(PlacementCases::panels);
        QCOMPARE(StatusPanelEdges(c.widths, c.barWidth), c.edges);
    }

    void tabStopRows_data() { AddCaseRows(PlacementCases::tabOrders); }
    void tabStopRows()
    {
        const auto &c = CurrentCase(PlacementCases::tabOrders);
        // The expected rows of tab stops come straight from the case table.
        QCOMPARE(TabStopRows(c.nodes), c.stops);
    }

    void nextTabStop_data() { AddCaseRows(PlacementCases::tabSteps); }
    void nextTabStop()
    {
        const auto &c = CurrentCase(PlacementCases::tabSteps);
        // The step wraps or stops as the table says for a given count, current stop and direction.
        QCOMPARE(NextTabStop(c.count, c.current, c.forward), c.next);
    }

    void pageAfterKey_data() { AddCaseRows(PlacementCases::pageSteps); }
    void pageAfterKey()
    {
        const auto &c = CurrentCase(PlacementCases::pageSteps);
        QCOMPARE(PageAfterKey(c.key, c.count, c.current), c.page);
    }

    void typeAhead_data() { AddCaseRows(TypeAheadCases::typings); }
    void typeAhead()
    {
        const auto &c = CurrentCase(TypeAheadCases::typings);
        const TStringList rows(TypeAheadCases::titles);
        // One type-ahead serves every key of a case, so what earlier keys typed and when carries
        // into later ones.
        TTypeAhead typeAhead;
        // Far from zero, so that the first key has no key before it by accident.
        std::uint64_t now = 1000000;
        for (const TypeAheadCases::Key &key : c.keys) {
            // The clock only moves forward, by each key's delay from the one before, and each
            // key's row is checked at once.
            now += key.afterMs;
            QCOMPARE(typeAhead.Find(key.typed, now, key.current, rows), key.row);
        }
    }

    // The system menu for the window as it is: each entry's words, "+" when it can be chosen,
    // "-" when not, and "|" for the line above the last one.
    void systemMenu_data()
    {
        QTest::addColumn<bool>("minimizeBox");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("the main window") << true << false
                                         << QStringList {QStringLiteral("-还原(&R)"), QStringLiteral("+移动(&M)"), QStringLiteral("-大小(&S)"), QStringLiteral("+最小化(&N)"), QStringLiteral("-最大化(&X)"), QStringLiteral("|+关闭(&C) Alt+F4")};
        QTest::newRow("the main window minimised") << true << true
                                                   << QStringList {QStringLiteral("+还原(&R)"), QStringLiteral("-移动(&M)"), QStringLiteral("-大小(&S)"), QStringLiteral("-最小化(&N)"), QStringLiteral("-最大化(&X)"), QStringLiteral("|+关闭(&C) Alt+F4")};
        // Without a minimize box only Move and Close are listed.
        QTest::newRow("a message box") << false << false << QStringList {QStringLiteral("+移动(&M)"), QStringLiteral("|+关闭(&C) Alt+F4")};
    }
    void systemMenu()
    {
        QFETCH(bool, minimizeBox);
        QFETCH(bool, minimized);
        QFETCH(QStringList, entries);
        QStringList shown;
        // The second and fourth fields are passed as false in every row.
        for (const TSystemMenuEntry &entry : SystemMenuEntries({minimizeBox, false, minimized, false})) {
            QString text = QString::fromUtf16(entry.caption);
            if (entry.key)
                text += u' ' + QString::fromUtf16(entry.key);
            // The mark comes first, then the enabled sign, then the words; a separated, enabled
            // Close with a key reads "|+关闭(&C) Alt+F4".
            shown << QString(entry.separated ? QStringLiteral("|") : QString()) + (entry.enabled ? u'+' : u'-') + text;
        }
        QCOMPARE(shown, entries);
    }
};

// These rules need no application object and no widgets, so the test runs without one.
QTEST_APPLESS_MAIN(TestFormRules)

#include "tst_formrules.moc"
