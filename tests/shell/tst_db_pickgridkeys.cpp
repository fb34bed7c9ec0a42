#include "KeyboardSupport.h"
#include "ShellWindows.h"
#include "SwitchWindow.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "frmChangeCompany.h"
#include "frmMain.h"
#include "mdlVelmora.h"
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The pick lists of the company choice, the unit switch and the
// financial-year switch, moved by a keyboard's keys: one shown column, so
// Home and End go to the first and the last entry, never to the empty
// designed rows below; Enter offers the entry the keys came to.
class TestPickGridKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void homeAndEndGoToTheFirstAndLastEntry_data();
    void homeAndEndGoToTheFirstAndLastEntry();
};

void TestPickGridKeys::initTestCase()
{
    registerShellWindows();
}

void TestPickGridKeys::init()
{
    connectAndReset();
    setClerkContext();
    useSettingsFolder(testTempDir());
}

void TestPickGridKeys::cleanup()
{
    delete frmChangeCompany::current();
    WindowRegistry::instance().unloadAll();
    delete frmMain::instance();
}

void TestPickGridKeys::homeAndEndGoToTheFirstAndLastEntry_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("entries"); // the codes, first to last
    QTest::addColumn<QString>("question");    // Enter on the last entry asks this
    QTest::newRow("company choice") << "company" << QStringList{"01", "02"}
                                    << "Do you want to Log On To \nVelmora Printers Pvt Ltd";
    QTest::newRow("unit switch") << "unit" << QStringList{"TVM", "CRP"} << "Do you want to change the unit... ";
    QTest::newRow("financial-year switch") << "year" << QStringList{"TVM", "TVM"}
                                           << "Do you want to change the Financial Year to \n             2024-2025";
}

void TestPickGridKeys::homeAndEndGoToTheFirstAndLastEntry()
{
    QFETCH(QString, window);
    QFETCH(QStringList, entries);
    QFETCH(QString, question);
    QTableView *grid = nullptr;
    if (window == u"company") {
        grid = frmChangeCompany::showChoice()->GrCompany;
    } else {
        frmMain *main = &frmMain::load();
        main->resize(1000, 700);
        main->show();
        main->menuItem(window == u"unit" ? "mnuChangeUnit" : "mnuChangeFY")->trigger();
        auto *w = qobject_cast<SwitchWindow *>(
            WindowRegistry::instance().find(window == u"unit" ? "frmSwitch" : "frmFinancialYear"));
        QVERIFY(w);
        grid = w->GrUnit;
    }
    QVERIFY(QTest::qWaitForWindowActive(grid->window()));
    grid->setFocus(Qt::OtherFocusReason);
    QVERIFY(grid->model()->rowCount() > entries.size());
    const auto row = [&] { return grid->currentIndex().row(); };
    const auto selected = [&] {
        QList<int> rows;
        for (const QModelIndex &i : grid->selectionModel()->selectedRows())
            rows << i.row();
        return rows;
    };
    const int last = int(entries.size()) - 1;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    } steps[] = {{Qt::Key_End, Qt::NoModifier, last},
                 {Qt::Key_Home, Qt::NoModifier, 0},
                 {Qt::Key_End, Qt::ControlModifier, last},
                 {Qt::Key_Home, Qt::ControlModifier, 0},
                 {Qt::Key_End, Qt::NoModifier, last}};
    for (const auto &step : steps) {
        keyboardKey(grid, step.key, step.modifiers);
        QCOMPARE(row(), step.row);
        QCOMPARE(selected(), QList<int>{step.row});
        QVERIFY(!grid->isColumnHidden(grid->currentIndex().column()));
        QCOMPARE(grid->model()->index(row(), 0).data().toString(), entries.at(step.row));
    }
    // Enter offers the entry the keys came to (Cancel to the company
    // question would end the program: that one is taken).
    ScopedScriptedUi s;
    s.ui.answers.enqueue(window == u"company" ? MsgAnswer::Ok : MsgAnswer::Cancel);
    keyboardKey(grid, Qt::Key_Return);
    QCOMPARE(s.ui.texts(), QStringList{question});
    if (window == u"company")
        QCOMPARE(gCompCode, entries.at(last));
}

QTEST_MAIN(TestPickGridKeys)
#include "tst_db_pickgridkeys.moc"
