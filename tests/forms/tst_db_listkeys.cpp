#include "ColumnFit.h"
#include "GridTextModel.h"
#include "ListTable.h"
#include "KeyboardSupport.h"
#include "TestSupport.h"
#include "frmListView.h"
#include "mdlVelmora.h"
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <utility>

// The keys that move through a list, whichever of its columns are hidden:
// a list opened on a hidden code column moves as one that shows its codes.
class TestListKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lookupListMovesByKeys_data();
    void lookupListMovesByKeys();
    void aCursorInAHiddenColumnMoves_data();
    void aCursorInAHiddenColumnMoves();
    void homeAndEndGoToTheFirstAndLastRecord_data();
    void homeAndEndGoToTheFirstAndLastRecord();
    void homeAndEndInAListOfSeveralChoices();
};

namespace {
// 40 rows: code Knnn, name Name nnn.
const char *kForty = "With recursive s(n) as (Select 1 union all Select n+1 from s where n<40) "
                     "Select concat('K', lpad(n,3,'0')), concat('Name ', lpad(n,3,'0')) from s";
} // namespace

void TestListKeys::init()
{
    connectAndReset();
    setClerkContext();
}

void TestListKeys::cleanup()
{
    frmListView::setTestDriver({});
}

void TestListKeys::lookupListMovesByKeys_data()
{
    QTest::addColumn<int>("codeWidth"); // twips; 0 hides the code
    // As the item, GSM, reel-type and unit lists: the clerk chooses by name.
    QTest::newRow("code column hidden") << 0;
    // As the supplier list.
    QTest::newRow("code column shown") << 1200;
}

// Down from the search box goes into the list; Up, Down, PageUp and PageDown
// move its current row from there, Home and End go to its first and last
// row, and Enter takes the row the keys came to.
void TestListKeys::lookupListMovesByKeys()
{
    QFETCH(int, codeWidth);
    bool shown = false;
    frmListView::setTestDriver([&](frmListView &dlg) {
        shown = true;
        QWidget *grid = dlg.grid();
        keyboardKey(dlg.searchBox(), Qt::Key_Down);
        QTRY_VERIFY(grid->hasFocus());
        QCOMPARE(dlg.currentRow(), 1);
        const auto press = [&](Qt::Key key, int times = 1) {
            for (int i = 0; i < times; ++i)
                keyboardKey(grid, key);
        };
        press(Qt::Key_Down, 3);
        QCOMPARE(dlg.currentRow(), 4);
        QCOMPARE(gHelpCol1, QStringLiteral("K004"));
        press(Qt::Key_Up);
        QCOMPARE(dlg.currentRow(), 3);
        QCOMPARE(gHelpCol2, QStringLiteral("Name 003"));
        press(Qt::Key_PageDown);
        const int pageDown = dlg.currentRow();
        QVERIFY2(pageDown > 10, qPrintable(QString::number(pageDown)));
        press(Qt::Key_PageUp);
        QVERIFY2(dlg.currentRow() < pageDown, qPrintable(QString::number(dlg.currentRow())));
        press(Qt::Key_End);
        QCOMPARE(dlg.currentRow(), 40);
        QCOMPARE(gHelpCol1, QStringLiteral("K040"));
        press(Qt::Key_Up);
        QCOMPARE(dlg.currentRow(), 39);
        press(Qt::Key_Home);
        QCOMPARE(dlg.currentRow(), 1);
        press(Qt::Key_Down, 3);
        QCOMPARE(dlg.currentRow(), 4);
        press(Qt::Key_Return);
        QTRY_VERIFY(!dlg.isVisible());
    });
    frmListView::ShowForm(kForty, {}, 2, "Keys", 3000 + codeWidth, {{codeWidth, "Code"}, {3000, "Name"}});
    QVERIFY(shown);
    QCOMPARE(gHelpCol1, QStringLiteral("K004"));
    QCOMPARE(gHelpCol2, QStringLiteral("Name 004"));
}

void TestListKeys::aCursorInAHiddenColumnMoves_data()
{
    QTest::addColumn<int>("row"); // where the cursor stands
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("rowStep"); // which way the row moves: 1 down, -1 up, 0 stays
    QTest::addColumn<int>("landsIn"); // the column the cursor ends in
    // Columns 0, 2 and 5 hidden, 1, 3 and 4 shown.
    QTest::newRow("Down from the hidden code") << 2 << 0 << int(Qt::Key_Down) << 1 << 1;
    QTest::newRow("Up from a hidden column between shown ones") << 2 << 2 << int(Qt::Key_Up) << -1 << 3;
    QTest::newRow("PageDown") << 0 << 0 << int(Qt::Key_PageDown) << 1 << 1;
    QTest::newRow("PageUp") << 5 << 2 << int(Qt::Key_PageUp) << -1 << 3;
    // Nothing shown to its right: the nearest shown column is to the left.
    QTest::newRow("PageDown from the hidden last column") << 20 << 5 << int(Qt::Key_PageDown) << 1 << 4;
    // At the top the row cannot move, and it stays selected.
    QTest::newRow("Up at the top row") << 0 << 0 << int(Qt::Key_Up) << 0 << 1;
    // A cursor in a shown column keeps its column.
    QTest::newRow("Down from a shown column") << 2 << 3 << int(Qt::Key_Down) << 1 << 3;
    // Along the row the table leaves a hidden column by itself, to the next shown one.
    QTest::newRow("Right from the hidden code") << 2 << 0 << int(Qt::Key_Right) << 0 << 1;
    QTest::newRow("Right from a hidden column between shown ones") << 2 << 2 << int(Qt::Key_Right) << 0 << 3;
}

// Any list whose fit hides a column (a pick list of units or years, a
// master's grid): a cursor put in a hidden column moves up and down by the
// keys, along the nearest shown column, and the row stays selected whole;
// the keys along the row go to the next shown column, none skipped.
void TestListKeys::aCursorInAHiddenColumnMoves()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, rowStep);
    QFETCH(int, landsIn);
    QWidget window;
    QStandardItemModel model(40, 6);
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    auto *view = new QTableView(&window);
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    ColumnFit::fromTwips(view, {0, 1500, 0, 1500, 1500, 0});
    window.resize(500, 250);
    view->resize(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(view->isColumnHidden(0) && view->isColumnHidden(2) && view->isColumnHidden(5));
    view->setCurrentIndex(model.index(row, column));
    view->setFocus(Qt::OtherFocusReason);
    keyboardKey(view, Qt::Key(key));
    const QModelIndex now = view->currentIndex();
    const int moved = now.row() - row;
    QCOMPARE((moved > 0) - (moved < 0), rowStep);
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        QCOMPARE(moved, rowStep);
    QCOMPARE(now.column(), landsIn);
    QCOMPARE(view->selectionModel()->selectedRows(), QModelIndexList{model.index(now.row(), 0)});
}

namespace {
// A list of whole rows as the masters' and the user windows' lists: a hidden
// key, the code and the name, `records` rows of them above empty rows, shown
// with the cursor on (row, column) and the keys in the list.
struct RecordList {
    QWidget window;
    GridTextModel model;
    QTableView *view = nullptr;

    bool open(int records, QAbstractItemView::SelectionMode mode, int row, int column)
    {
        model.setHeadings({QString(), QStringLiteral("Code"), QStringLiteral("Name")});
        QList<QStringList> rows;
        for (int r = 0; r < records; ++r)
            rows << QStringList{QString::number(r), QStringLiteral("C%1").arg(r), QStringLiteral("Name %1").arg(r)};
        model.reset(rows, 12);
        view = new QTableView(&window);
        setUpListTable(view, &model, mode);
        ColumnFit::fromTwips(view, {0, 1200, 3000});
        window.resize(500, 300);
        view->resize(window.size());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([&] { return view->isColumnHidden(0); }))
            return false;
        view->setCurrentIndex(model.index(row, column));
        view->setFocus(Qt::OtherFocusReason);
        return true;
    }
    QList<int> chosen() const
    {
        QList<int> rows;
        for (const QModelIndex &i : view->selectionModel()->selectedRows())
            rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};
} // namespace

void TestListKeys::homeAndEndGoToTheFirstAndLastRecord_data()
{
    QTest::addColumn<int>("records"); // rows holding a record, from the first
    QTest::addColumn<int>("startColumn");
    QTest::newRow("records above empty rows") << 5 << 2;
    // The cursor put on the hidden key lands on the first shown column.
    QTest::newRow("from the hidden key") << 5 << 0;
    QTest::newRow("every row a record") << 12 << 1;
    QTest::newRow("more records than the list shows") << 40 << 1;
    QTest::newRow("no record") << 0 << 1;
}

// A list whose rows are chosen one at a time (the masters' and the user
// windows' lists): Home and End, with Ctrl, Shift, both or neither held, go
// to its first and its last record, never to the empty rows below; the row
// is chosen.
void TestListKeys::homeAndEndGoToTheFirstAndLastRecord()
{
    QFETCH(int, records);
    QFETCH(int, startColumn);
    RecordList list;
    const int start = records > 0 ? records / 2 : 3;
    QVERIFY(list.open(records, QAbstractItemView::SingleSelection, start, startColumn));
    const int first = records > 0 ? 0 : start;
    const int last = records > 0 ? records - 1 : start;
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        for (const auto &[key, row] : {std::pair{Qt::Key_End, last}, std::pair{Qt::Key_Home, first}}) {
            keyboardKey(list.view, key, modifiers);
            const QModelIndex now = list.view->currentIndex();
            QCOMPARE(now.row(), row);
            QCOMPARE(now.column(), startColumn == 0 ? 1 : startColumn);
            QCOMPARE(list.chosen(), QList<int>{row});
            // The record gone to is in sight, the list scrolled as far as needed.
            QVERIFY(list.view->viewport()->rect().contains(list.view->visualRect(now)));
        }
    }
}

// The user window's list of units to give, where several may be chosen:
// Home and End choose the first or the last record as Up and Down choose;
// with Ctrl they move without changing what is chosen, with Shift (Ctrl
// held too or not) they choose every record from the row the range began
// at, as Shift+Up and Shift+Down go on from it, and a unit chosen before
// with Ctrl and a click stays chosen.
void TestListKeys::homeAndEndInAListOfSeveralChoices()
{
    RecordList list;
    QVERIFY(list.open(6, QAbstractItemView::ExtendedSelection, 2, 1));
    const struct {
        Qt::Key key; // or a click on the row, Qt::Key_unknown
        Qt::KeyboardModifiers modifiers;
        int row;
        QList<int> chosen;
    } steps[] = {{Qt::Key_End, Qt::NoModifier, 5, {5}},
                 {Qt::Key_Home, Qt::NoModifier, 0, {0}},
                 {Qt::Key_End, Qt::ControlModifier, 5, {0}},
                 {Qt::Key_Home, Qt::ControlModifier, 0, {0}},
                 {Qt::Key_End, Qt::ShiftModifier, 5, {0, 1, 2, 3, 4, 5}},
                 {Qt::Key_Home, Qt::NoModifier, 0, {0}},
                 {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 5, {0, 1, 2, 3, 4, 5}},
                 // The range began at the first row: back there it is that row alone.
                 {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 0, {0}},
                 {Qt::Key_unknown, Qt::NoModifier, 1, {1}},
                 {Qt::Key_unknown, Qt::ControlModifier, 3, {1, 3}},
                 {Qt::Key_End, Qt::ShiftModifier, 5, {1, 3, 4, 5}},
                 {Qt::Key_Home, Qt::ShiftModifier, 0, {0, 1, 2, 3}},
                 {Qt::Key_Down, Qt::ShiftModifier, 1, {1, 2, 3}},
                 {Qt::Key_Down, Qt::NoModifier, 2, {2}},
                 {Qt::Key_Down, Qt::ShiftModifier, 3, {2, 3}},
                 {Qt::Key_End, Qt::ShiftModifier, 5, {2, 3, 4, 5}}};
    for (const auto &step : steps) {
        const QString at = QStringLiteral("row %1").arg(step.row);
        if (step.key == Qt::Key_unknown) {
            const QPoint on = list.view->visualRect(list.model.index(step.row, 1)).center();
            QTest::mouseClick(list.view->viewport(), Qt::LeftButton, step.modifiers, on);
        } else {
            keyboardKey(list.view, step.key, step.modifiers);
        }
        QVERIFY2(list.view->currentIndex().row() == step.row, qPrintable(at));
        QCOMPARE(list.chosen(), step.chosen);
    }
}

QTEST_MAIN(TestListKeys)
#include "tst_db_listkeys.moc"
