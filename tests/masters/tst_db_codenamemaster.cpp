/*
 * Drives the code/name master window with the clerk's keys and mouse and checks both the widgets
 * and the rows left in the vstores_2024 tables. Before each test function and each data row, init
 * resets the fixtures, sets the clerk context, fixes the clock and scripts the message boxes;
 * cleanup deletes the window, tears that down and unloads whatever the window registry opened. A
 * test opens a window by its configuration name, then feeds play a space-separated script of keys,
 * typed text and grid clicks, each sent to whichever control holds the focus. The helpers in the
 * anonymous namespace read a series counter from numbersetup and map a window name to its table,
 * code and name columns, so the assertions can query the database directly.
 */
#include "CodeNameMasters.h"
#include "TextLengths.h"
#include "TextLimit.h"
#include "GridTextModel.h"
#include "MasterWindowTest.h"
#include "MastersWindows.h"
#include "WindowRegistry.h"
#include "mdlVelmora.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The code/name master window (GSM, reel type, measurement and the three brand
// groups) driven as a clerk would, on the real database.
class TestCodeNameMaster : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so each row starts from fresh fixtures
    // and from the clock that the audit dates and times are compared against.
    void init();
    void cleanup();
    void opensBrowsing_data();
    void opensBrowsing();
    void newEntrySavesUnderCounter_data();
    void newEntrySavesUnderCounter();
    void brandGroupsShareOneSeries();
    void codeSavedMeanwhileElsewhere();
    void saveFailureChangesNothing();
    void latin1TableRefusesWhatItCannotHold_data();
    void latin1TableRefusesWhatItCannotHold();
    void counterBehindUsedCodeRecovers();
    void missingCounterEndsProgram();
    void duplicateNewNames_data();
    void duplicateNewNames();
    void emptyName_data();
    void emptyName();
    void renames_data();
    void renames();
    void renameAfterClickingAnotherRow();
    void renameThatFindsNoRow();
    void keys_data();
    void keys();
    void gridKeys_data();
    void gridKeys();
    void gridGrows_data();
    void gridGrows();
    void registryKeepsOneInstance();
    void nameBoxHoldsItsColumn_data();
    void nameBoxHoldsItsColumn();

private:
    // Builds the window straight from its configuration, without the registry, and replaces m_w
    // without deleting any window it already held.
    CodeNameMasterWindow *open(const QString &name);
    QLineEdit *box(const char *name) const { return m_w->findChild<QLineEdit *>(name); }
    QPushButton *button(const char *name) const { return m_w->findChild<QPushButton *>(name); }
    // Fails the current test through QVERIFY2 when a step cannot run, so callers keep asserting
    // only while the window is still shown.
    void play(const QString &steps);
    QStringList gridCodes() const;

    MasterWindowFixture m_fixture;
    // A QPointer becomes null once the window object is destroyed, so the tests where a key closes
    // the window can check it, and cleanup's delete then deletes nothing.
    QPointer<CodeNameMasterWindow> m_w;
};

namespace {
// Reads the next code a numbering series will propose. The tests hold it to two rules: right after
// New it still equals the proposed code, and after a save it equals NextCode of the code just
// saved.
QString counter(const QString &series)
{
    return value("Select no_value from vstores_2024.numbersetup where no_id=?", {series});
}

// The table, code and name columns of a window's rows.
struct Columns {
    QString table, code, name;
};
// Prefixes the configured table with the schema so the queries below can name it in full; the code
// and name columns are used as the configuration gives them.
Columns columnsOf(const QString &window)
{
    const CodeNameMasterConfig c = codeNameMasterConfig(window);
    return {QStringLiteral("vstores_2024.") + QString::fromLatin1(c.table), c.codeColumn, c.nameColumn};
}

// BINARY makes the comparison byte for byte, so case and trailing blanks count; with no comp_code
// filter, rows of every company are counted. saveFailureChangesNothing relies on this to tell 101
// letters from their first 100.
int rowsNamed(const QString &window, const QString &name)
{
    const Columns c = columnsOf(window);
    return value(QStringLiteral("Select count(*) from %1 where binary %2=?").arg(c.table, c.name), {name}).toInt();
}
} // namespace

void TestCodeNameMaster::init()
{
    m_fixture.setUp();
}

void TestCodeNameMaster::cleanup()
{
    // Deletes the window first, while the scripted message boxes and the fixed clock are still in
    // place, and only then releases them.
    delete m_w.data();
    m_fixture.tearDown();
    WindowRegistry::instance().unloadAll();
}

// showActive makes the window the active one, so key clicks sent to the focused control reach it.
// A test that opens a second window must delete the first itself, as brandGroupsShareOneSeries
// does.
CodeNameMasterWindow *TestCodeNameMaster::open(const QString &name)
{
    m_w = new CodeNameMasterWindow(codeNameMasterConfig(name));
    showActive(m_w);
    return m_w;
}

// Walks recordCount rather than rowCount, because the model pads the grid with empty rows (29 of
// them with no records at all); column 1 holds the code, column 0 is hidden.
QStringList TestCodeNameMaster::gridCodes() const
{
    QStringList codes;
    for (int r = 0; r < m_w->gridModel()->recordCount(); ++r)
        codes << m_w->gridModel()->text(r, 1);
    return codes;
}

// Keys go to the control that has the focus, as the clerk's would: F2, F3, F5,
// F8, F9, Esc, Enter, Tab, Down; "t:text" types; "click:N" clicks grid row N.
void TestCodeNameMaster::play(const QString &steps)
{
    // Enter is sent as Key_Return.
    const QHash<QString, Qt::Key> keys{{"F2", Qt::Key_F2},        {"F3", Qt::Key_F3},   {"F5", Qt::Key_F5},
                                       {"F8", Qt::Key_F8},        {"F9", Qt::Key_F9},   {"Esc", Qt::Key_Escape},
                                       {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Down", Qt::Key_Down}};
    // Steps are split on spaces, so typed text writes its blanks as underscores:
    // "t:_O'Brien's_Grade__" types " O'Brien's Grade  ", with one leading blank and two trailing
    // ones.
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        // Checked before every step, so a script that closes the window too early fails and names
        // the step it could not send.
        QVERIFY2(m_w && m_w->isVisible(), qPrintable("window gone before " + step));
        // Falls back to the window itself when no control has the focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_w.data();
        if (step.startsWith("t:")) {
            QTest::keyClicks(target, step.mid(2).replace(u'_', u' '));
        } else if (step.startsWith("click:")) {
            QTableView *grid = m_w->grid();
            // click:N counts rows from 1: click:2 clicks the centre of model row 1, column 1 (the
            // code cell), in viewport coordinates.
            const QRect r = grid->visualRect(m_w->gridModel()->index(step.mid(6).toInt() - 1, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            // An unknown step name fails the test with the step as its message.
            QVERIFY2(keys.contains(step), qPrintable(step));
            QTest::keyClick(target, keys.value(step));
        }
    }
}

// Codes come from the fixture rows of company 01. The three brand windows share one table but each
// lists only its own group, hence B0001, B0002 and B0003 one per window.
void TestCodeNameMaster::opensBrowsing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("GSM") << "frmGSMMaster" << QStringList{"GSM0001", "GSM0002"};
    QTest::newRow("reel type") << "frmReelTypeMaster" << QStringList{"RT0001", "RT0002"};
    QTest::newRow("measurement") << "frmMeasurementMaster" << QStringList{"M0001", "M0002"};
    QTest::newRow("newsprint brands") << "frmBrandMaster" << QStringList{"B0001"};
    QTest::newRow("fixed-asset brands") << "frmFABrandMaster" << QStringList{"B0002"};
    QTest::newRow("other-stores brands") << "frmOtherBrandMaster" << QStringList{"B0003"};
}

void TestCodeNameMaster::opensBrowsing()
{
    QFETCH(QString, window);
    QFETCH(QStringList, codes);
    // A row of another company never shows.
    const Columns c = columnsOf(window);
    // Stores a company 02 row under code X0001 first, so the comparison of the grid with company
    // 01's codes also proves the grid filters by company.
    gConnection.execute(QStringLiteral("Insert into %1 (comp_code, %2, %3) values ('02','X0001','Elsewhere')")
                            .arg(c.table, c.code, c.name));
    open(window);
    const CodeNameMasterConfig config = codeNameMasterConfig(window);
    QCOMPARE(m_w->objectName(), window);
    QCOMPARE(m_w->windowTitle(), config.caption);
    QCOMPARE(m_w->findChild<QLabel *>("Label3")->text(), config.title);
    QCOMPARE(m_w->grid()->objectName(), config.gridName);
    QCOMPARE(m_w->gridModel()->headerData(1, Qt::Horizontal).toString(), QString("Code"));
    QCOMPARE(m_w->gridModel()->headerData(2, Qt::Horizontal).toString(), config.nameHeading);
    QCOMPARE(gridCodes(), codes);
    // The grid shows 29 rows below the heading even though it holds only one or two records.
    QCOMPARE(m_w->gridModel()->rowCount(), 29);
    QVERIFY(m_w->grid()->isColumnHidden(0));
    // Widths are set in twips and converted to screen pixels, so the comparison goes through the
    // same conversion.
    QCOMPARE(m_w->grid()->columnWidth(1), twipsOnScreen(1300));
    QCOMPARE(m_w->grid()->columnWidth(2), twipsOnScreen(4825));

    QCOMPARE(button("CmNew")->text(), QString("New - F2"));
    QVERIFY(!m_w->isEntering());
    QVERIFY(!box("TxCode")->isEnabled());
    QVERIFY(!box("TxName")->isEnabled());
    QVERIFY(box("TxCode")->isReadOnly());
    QVERIFY(button("CmEdit")->isEnabled());
    QVERIFY(button("CmClose")->isEnabled());
    QVERIFY(!button("CmCancel")->isEnabled());
    // tabOrder follows nextInFocusChain, which also passes disabled controls, so this fixes the
    // declared order whatever is enabled at the moment.
    const QStringList order{"CmCancel", "CmClose", "CmEdit", "CmNew", "TxCode", "TxName", config.gridName};
    QCOMPARE(tabOrder(m_w, "CmCancel", order), order);
    // The first enabled control in tab order has the focus, so Enter would close.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button("CmClose")));
}

// A group of -1 marks a table without a brand_group column. Both brand rows use BRAND_01_NO and
// propose B0004 because B0001 to B0003 are already taken.
void TestCodeNameMaster::newEntrySavesUnderCounter_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("group"); // -1: no group column
    QTest::newRow("GSM") << "frmGSMMaster"
                         << "GSM_01_NO"
                         << "GSM0003" << -1;
    QTest::newRow("measurement") << "frmMeasurementMaster"
                                 << "MES_01_NO"
                                 << "M0003" << -1;
    QTest::newRow("fixed-asset brand") << "frmFABrandMaster"
                                       << "BRAND_01_NO"
                                       << "B0004" << 1;
    QTest::newRow("other-stores brand") << "frmOtherBrandMaster"
                                        << "BRAND_01_NO"
                                        << "B0004" << 2;
}

void TestCodeNameMaster::newEntrySavesUnderCounter()
{
    QFETCH(QString, window);
    QFETCH(QString, series);
    QFETCH(QString, code);
    QFETCH(int, group);
    open(window);
    // New shows the counter's code without advancing it, as the counter check below confirms.
    play("F2");
    QCOMPARE(box("TxCode")->text(), code);
    QCOMPARE(box("TxName")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box("TxName")));
    QCOMPARE(button("CmNew")->text(), QString("Save - F5"));
    QVERIFY(button("CmCancel")->isEnabled());
    QVERIFY(!button("CmEdit")->isEnabled());
    QVERIFY(!button("CmClose")->isEnabled());
    QCOMPARE(counter(series), code); // New reserves nothing

    // The typed name has one leading and two trailing blanks; the row stores it trimmed while the
    // box goes on showing it as typed.
    play("t:_O'Brien's_Grade__ F5");
    // A successful save shows no message box; if one does appear, its texts become the failure
    // message.
    QVERIFY2(m_fixture.ui().shown.isEmpty(), qPrintable(m_fixture.ui().texts().join('\n')));
    const Columns c = columnsOf(window);
    RecordSet rs = gConnection.query(
        QStringLiteral("Select * from %1 where comp_code='01' and %2=?").arg(c.table, c.code), {code});
    QVERIFY(rs.next());
    QCOMPARE(rs.text(c.name), QString("O'Brien's Grade")); // stored trimmed
    QCOMPARE(rs.text("unit_code"), QString("TVM"));
    // created_by and unit_code come from the clerk context the fixture sets, and the date and time
    // from the fixed clock.
    QCOMPARE(rs.integer("created_by"), 2);
    QCOMPARE(rs.text("created_date"), QString("2024/05/06"));
    QCOMPARE(rs.text("created_time"), QString("10:11:12"));
    QVERIFY(rs.isNull("modified_by"));
    if (group >= 0)
        QCOMPARE(rs.integer("brand_group"), group);
    rs.close();
    // Only a successful save moves the counter, one step past the code it stored.
    QCOMPARE(counter(series), NextCode(code));

    // Back to browsing; the boxes keep what was saved; the grid lists it.
    QCOMPARE(button("CmNew")->text(), QString("New - F2"));
    QVERIFY(!m_w->editMode());
    QCOMPARE(box("TxCode")->text(), code);
    QCOMPARE(box("TxName")->text(), QString(" O'Brien's Grade  "));
    QVERIFY(!box("TxName")->isEnabled());
    QVERIFY(gridCodes().contains(code));
}

// One BRAND_01_NO counter serves every brand group: saving B0004 as a fixed-asset brand makes the
// newsprint window propose B0005, while each grid lists only its own group.
void TestCodeNameMaster::brandGroupsShareOneSeries()
{
    open("frmFABrandMaster");
    play("F2 t:Tarven F5");
    QCOMPARE(box("TxCode")->text(), QString("B0004"));
    // Deleted here because open overwrites m_w without deleting the window it held.
    delete m_w.data();

    open("frmBrandMaster");
    play("F2");
    QCOMPARE(box("TxCode")->text(), QString("B0005"));
    play("t:Venmala F5");
    QCOMPARE(gridCodes(), QStringList({"B0001", "B0005"})); // only its own group
    QCOMPARE(counter("BRAND_01_NO"), QString("B0006"));
    QCOMPARE(value("Select brand_group from vstores_2024.inv_brandmaster where brand_code='B0004'"), QString("1"));
    QCOMPARE(value("Select brand_group from vstores_2024.inv_brandmaster where brand_code='B0005'"), QString("0"));
}

// A second connection stores GSM0003 and advances the counter to GSM0004 while this window still
// proposes GSM0003. The save then takes GSM0004 with no message, leaves the other row as it is,
// and shows the code it actually used.
void TestCodeNameMaster::codeSavedMeanwhileElsewhere()
{
    open("frmGSMMaster");
    play("F2");
    QCOMPARE(box("TxCode")->text(), QString("GSM0003"));
    // Another workstation saves GSM0003 first.
    Database other(QStringLiteral("other-station"));
    openTestDatabase(other);
    other.execute("Insert into vstores_2024.inv_gsm (unit_code, comp_code, gsm_code, gsm_name) values "
                  "('KTM','01','GSM0003','52 GSM')");
    other.execute("Update vstores_2024.numbersetup set no_value='GSM0004' where no_id='GSM_01_NO'");
    other.close();

    play("t:40_GSM F5");
    QVERIFY2(m_fixture.ui().shown.isEmpty(), qPrintable(m_fixture.ui().texts().join('\n')));
    QCOMPARE(box("TxCode")->text(), QString("GSM0004"));
    QCOMPARE(value("Select gsm_name from vstores_2024.inv_gsm where comp_code='01' and gsm_code='GSM0003'"),
             QString("52 GSM"));
    QCOMPARE(value("Select gsm_name from vstores_2024.inv_gsm where comp_code='01' and gsm_code='GSM0004'"),
             QString("40 GSM"));
    QCOMPARE(counter("GSM_01_NO"), QString("GSM0005"));
}

// A 101-letter name for a 100-character column. The refusal shows kTextTooLong and leaves the
// counter, the table, the entry state and the typed text as they were, with no transaction left
// open.
void TestCodeNameMaster::saveFailureChangesNothing()
{
    // A name longer than its column: the session is strict, so the server
    // refuses it instead of cutting it.
    const QString tooLong(101, u'J');
    open("frmReelTypeMaster");
    // With the box's own limit lifted, the full 101 letters reach the server instead of stopping
    // at the box.
    limitCharacters(box("TxName"), 0); // as if the box had no limit of its own
    QTest::keyClick(m_w, Qt::Key_F2);
    QTest::keyClicks(box("TxName"), tooLong);
    QTest::keyClick(m_w, Qt::Key_F5);
    QCOMPARE(m_fixture.ui().texts(), QStringList{kTextTooLong});
    QCOMPARE(m_fixture.ui().shown.last().icon, MsgIcon::Information);
    QCOMPARE(m_fixture.ui().shown.last().title, QString("Inventory"));
    QCOMPARE(counter("REEL_01_NO"), QString("RT0003"));
    QCOMPARE(rowsNamed("frmReelTypeMaster", tooLong), 0);
    QCOMPARE(rowsNamed("frmReelTypeMaster", tooLong.left(100)), 0);
    QVERIFY(m_w->isEntering());
    QCOMPARE(box("TxName")->text(), tooLong);
    QVERIFY(!gConnection.inTransaction());
}

// Runs the same refusal through both paths: a new entry, and a rename of grid row 1.
void TestCodeNameMaster::latin1TableRefusesWhatItCannotHold_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("new") << "F2";
    QTest::newRow("rename") << "click:1 F3";
}

// The GSM table of an older installation is Latin-1: its duplicate check and
// its save both meet the name, and the clerk hears what is wrong in either.
void TestCodeNameMaster::latin1TableRefusesWhatItCannotHold()
{
    QFETCH(QString, steps);
    // Held for the whole test, so both the duplicate check and the save run against the Latin-1
    // GSM table that the test comment describes.
    const Latin1Tables latin1({QStringLiteral("vstores_2024.inv_gsm")});
    // The name holds characters the Latin-1 table cannot store, which is what the expected message
    // reports.
    const QString name = QStringLiteral("Kochi \u2013 \u20b9 \u0d15");
    // All codes and names in one string, so any added or changed row alters it.
    const QString before = value("Select group_concat(gsm_code, gsm_name order by gsm_code) from vstores_2024.inv_gsm");
    const QString next = counter("GSM_01_NO");
    open("frmGSMMaster");
    play(steps);
    // setText puts the name in the box at once, without key events.
    box("TxName")->setText(name);
    QTest::keyClick(m_w, Qt::Key_F5);
    QCOMPARE(m_fixture.ui().texts(), QStringList{"The text holds characters that the database cannot store.   "});
    QCOMPARE(value("Select group_concat(gsm_code, gsm_name order by gsm_code) from vstores_2024.inv_gsm"), before);
    QCOMPARE(counter("GSM_01_NO"), next);
    QVERIFY(m_w->isEntering());
    QCOMPARE(box("TxName")->text(), name);
    QVERIFY(!gConnection.inTransaction());
}

// A hand-stored RT0003 while the counter still proposes RT0003: the save steps over it to RT0004,
// and the counter ends at RT0005.
void TestCodeNameMaster::counterBehindUsedCodeRecovers()
{
    // The counter lags behind the table (a row stored by hand): the save steps
    // over the used code instead of refusing every save of the series.
    gConnection.execute("Insert into vstores_2024.inv_reeltype (comp_code, reeltype_code, reeltype_name) values "
                        "('01','RT0003','Core')");
    open("frmReelTypeMaster");
    play("F2 t:Jumbo F5");
    QVERIFY2(m_fixture.ui().shown.isEmpty(), qPrintable(m_fixture.ui().lastText()));
    QCOMPARE(box("TxCode")->text(), QString("RT0004"));
    QCOMPARE(value("Select reeltype_name from vstores_2024.inv_reeltype where comp_code='01' and "
                   "reeltype_code='RT0004'"),
             QString("Jumbo"));
    QCOMPARE(counter("REEL_01_NO"), QString("RT0005"));
}

void TestCodeNameMaster::missingCounterEndsProgram()
{
    // Removing the measurement series makes New unable to find its counter.
    gConnection.execute("Delete from vstores_2024.numbersetup where no_id='MES_01_NO'");
    open("frmMeasurementMaster");
    // New is called directly, so the ProgramEnded exception reaches the macro; the expected
    // message is then checked as the last one shown.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, m_w->CmNew_Click());
    QCOMPARE(m_fixture.ui().lastText(), QString("Error in Number Setup!!!.   \nContact System Administrator.   "));
}

// Every row must be refused. Together they show that the check ignores case and surrounding
// blanks, and also finds a name held only by another company or by another brand group; the
// apostrophe row checks that the quote reaches the comparison intact.
void TestCodeNameMaster::duplicateNewNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::newRow("same company") << "frmGSMMaster"
                                  << "45 GSM";
    QTest::newRow("other case") << "frmGSMMaster"
                                << "45 gsm";
    QTest::newRow("trailing blanks") << "frmGSMMaster"
                                     << "45 GSM  ";
    QTest::newRow("leading blank") << "frmGSMMaster"
                                   << " 45 GSM";
    QTest::newRow("only another company has it") << "frmGSMMaster"
                                                 << "Other Company Grade";
    QTest::newRow("brand of another group") << "frmOtherBrandMaster"
                                            << "Kerala Newsprint";
    QTest::newRow("brand of another company") << "frmBrandMaster"
                                              << "Other Company Brand";
    QTest::newRow("apostrophe") << "frmReelTypeMaster"
                                << "Printer's Reel";
}

void TestCodeNameMaster::duplicateNewNames()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    // All three tables get their extra rows in every data row, whichever window the row opens.
    gConnection.execute("Insert into vstores_2024.inv_gsm (comp_code, gsm_code, gsm_name) values "
                        "('02','GSM0001','Other Company Grade')");
    gConnection.execute("Insert into vstores_2024.inv_brandmaster (comp_code, brand_code, brand_name, brand_group) "
                        "values ('02','B0001','Other Company Brand',0)");
    // The doubled quote in the SQL literal stores "Printer's Reel" with one apostrophe.
    gConnection.execute("Insert into vstores_2024.inv_reeltype (comp_code, reeltype_code, reeltype_name) values "
                        "('01','RT0009','Printer''s Reel')");
    const QString series = codeNameMasterConfig(window).seriesKey();
    const QString before = counter(series);
    const Columns c = columnsOf(window);
    const QString rowsBefore = value(QStringLiteral("Select count(*) from ") + c.table);

    open(window);
    play("F2");
    QTest::keyClicks(box("TxName"), typed);
    play("F5");
    // The refusal text is the same for every window, brands or not.
    QCOMPARE(m_fixture.ui().texts(), QStringList{"The Same Brand Already Exists.   "});
    QCOMPARE(m_fixture.ui().shown.last().icon, MsgIcon::Information);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box("TxName")));
    QVERIFY(m_w->isEntering());
    QCOMPARE(counter(series), before);
    QCOMPARE(value(QStringLiteral("Select count(*) from ") + c.table), rowsBefore);
}

// GSM and brands share one message, while measurements have their own. Names of blanks only count
// as empty, because the name is stored trimmed.
void TestCodeNameMaster::emptyName_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("GSM") << "frmGSMMaster"
                         << ""
                         << "Please Enter the Brand.   ";
    QTest::newRow("measurement") << "frmMeasurementMaster"
                                 << ""
                                 << "Please Enter the Measurement.   ";
    QTest::newRow("brand") << "frmBrandMaster"
                           << ""
                           << "Please Enter the Brand.   ";
    // Stored trimmed, blanks would be an empty name.
    QTest::newRow("GSM, name of blanks") << "frmGSMMaster"
                                         << "   "
                                         << "Please Enter the Brand.   ";
    QTest::newRow("measurement, name of blanks") << "frmMeasurementMaster"
                                                 << " "
                                                 << "Please Enter the Measurement.   ";
}

void TestCodeNameMaster::emptyName()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QString table = columnsOf(window).table;
    const QString rows = value(QStringLiteral("Select count(*) from ") + table);
    open(window);
    play("F2");
    QTest::keyClicks(box("TxName"), typed);
    // The first Enter only moves the focus to New, which now reads Save; the second Enter presses
    // it.
    play("Enter"); // Enter in the name box moves to New
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button("CmNew")));
    play("Enter");
    QCOMPARE(m_fixture.ui().texts(), QStringList{message});
    QCOMPARE(m_fixture.ui().shown.last().icon, MsgIcon::Information);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box("TxName")));
    QVERIFY(m_w->isEntering());
    // The refused entry reserved nothing: the counter still equals the proposed code.
    QCOMPARE(counter(codeNameMasterConfig(window).seriesKey()), box("TxCode")->text());
    QCOMPARE(value(QStringLiteral("Select count(*) from ") + table), rows);
}

// Unlike a new entry, an accepted rename is stored exactly as typed, trailing blanks included. A
// row's own name, even in another case, is accepted; another row's name, even with blanks around
// it, is refused, and so is a name held by another company or by another brand group.
void TestCodeNameMaster::renames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");         // grid row chosen before Edit
    QTest::addColumn<QString>("typed");   // replaces the name
    QTest::addColumn<QString>("refusal"); // empty: saved exactly as typed

    const QString refused = "Brand Name Already Exists.   ";
    QTest::newRow("new name, blanks kept") << "frmGSMMaster" << 2 << "Heavy 48.8 GSM  "
                                           << "";
    QTest::newRow("own name") << "frmGSMMaster" << 1 << "45 GSM"
                              << "";
    QTest::newRow("own name, other case") << "frmMeasurementMaster" << 1 << "NOS"
                                          << "";
    QTest::newRow("empty name") << "frmReelTypeMaster" << 2 << ""
                                << "Please Enter the Brand.   ";
    QTest::newRow("name of blanks") << "frmGSMMaster" << 2 << "   "
                                    << "Please Enter the Brand.   ";
    QTest::newRow("empty measurement name") << "frmMeasurementMaster" << 1 << ""
                                            << "Please Enter the Measurement.   ";
    QTest::newRow("name of another row") << "frmGSMMaster" << 1 << "48.8 GSM" << refused;
    QTest::newRow("name of another row, trimmed") << "frmGSMMaster" << 1 << " 48.8 GSM " << refused;
    QTest::newRow("name held by another company") << "frmGSMMaster" << 2 << "Other Company Grade" << refused;
    QTest::newRow("brand of another group") << "frmBrandMaster" << 1 << "Cavrell" << refused;
    QTest::newRow("brand renamed") << "frmBrandMaster" << 1 << "KN Mills"
                                   << "";
}

void TestCodeNameMaster::renames()
{
    QFETCH(QString, window);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    const Columns c = columnsOf(window);
    // Another company holds a row under the same code as every row here.
    gConnection.execute(QStringLiteral("Insert into %1 (comp_code, %2, %3) select '02', %2, 'Other Company Grade' "
                                       "from %1 where comp_code='01' and %2 like ?")
                            .arg(c.table, c.code, c.name),
                        {QStringLiteral("%0001")});
    open(window);
    // Clicking a row and then pressing F3 fills the boxes from that row.
    play(QStringLiteral("click:%1 F3").arg(row));
    const QString code = box("TxCode")->text();
    const QString oldName = box("TxName")->text();
    QVERIFY(m_w->editMode());
    QCOMPARE(m_w->oldName(), oldName);
    QCOMPARE(code, m_w->gridModel()->text(row - 1, 1));
    // Edit leaves the focus where it was, so the test focuses the name box and selects all of it,
    // and the typing then replaces the old name.
    QCOMPARE(QApplication::focusWidget() == box("TxName"), false); // Edit does not move the focus
    box("TxName")->setFocus();
    box("TxName")->selectAll();
    // An empty name is made by deleting the selection, since typing nothing would leave the old
    // name.
    if (typed.isEmpty())
        QTest::keyClick(box("TxName"), Qt::Key_Delete);
    else
        QTest::keyClicks(box("TxName"), typed);
    play("F5");

    // Reads company 01's row only; company 02 holds a row under the same code for the 0001 rows.
    const QString stored =
        value(QStringLiteral("Select %1 from %2 where comp_code='01' and %3=?").arg(c.name, c.table, c.code), {code});
    if (!refusal.isEmpty()) {
        QCOMPARE(m_fixture.ui().texts(), QStringList{refusal});
        QVERIFY(m_w->isEntering());
        QVERIFY(m_w->editMode());
        QCOMPARE(stored, oldName);
        // A refused rename leaves modified_by null on every row of the table.
        QCOMPARE(value(QStringLiteral("Select count(*) from %1 where modified_by is not null").arg(c.table)),
                 QString("0"));
        return;
    }
    QVERIFY2(m_fixture.ui().shown.isEmpty(), qPrintable(m_fixture.ui().texts().join('\n')));
    QVERIFY(!m_w->isEntering());
    QCOMPARE(stored, typed);
    RecordSet rs = gConnection.query(
        QStringLiteral("Select * from %1 where comp_code='01' and %2=?").arg(c.table, c.code), {code});
    QVERIFY(rs.next());
    QCOMPARE(rs.integer("modified_by"), 2);
    QCOMPARE(rs.text("modified_date"), QString("2024/05/06"));
    QCOMPARE(rs.text("modified_time"), QString("10:11:12"));
    // created_date comes from the fixture row, which the rename must leave unchanged.
    QCOMPARE(rs.text("created_date"), QString("2024/04/02")); // the rest stays
    QCOMPARE(rs.text("unit_code"), QString("TVM"));
    rs.close();
    // The other company's row of the same code is not touched.
    QCOMPARE(
        value(QStringLiteral(
                  "Select count(*) from %1 where comp_code='02' and %2='Other Company Grade' and modified_by is null")
                  .arg(c.table, c.name)),
        value(QStringLiteral("Select count(*) from %1 where comp_code='02'").arg(c.table)));
    // The grid row is updated in place with the typed name, blanks included.
    QCOMPARE(m_w->gridModel()->text(row - 1, 2), typed);
}

// Clicking another row during a rename takes both the code and the old name from the clicked row,
// so the duplicate check compares against that row.
void TestCodeNameMaster::renameAfterClickingAnotherRow()
{
    open("frmGSMMaster");
    // Edit row 1, then pick row 2: saving it unchanged is no clash with itself.
    play("F3 click:2");
    QCOMPARE(box("TxCode")->text(), QString("GSM0002"));
    QCOMPARE(m_w->oldName(), QString("48.8 GSM"));
    play("F5");
    QVERIFY2(m_fixture.ui().shown.isEmpty(), qPrintable(m_fixture.ui().texts().join('\n')));
    QVERIFY(!m_w->isEntering());

    // Edit row 2, pick row 1, give it row 2's name: refused, no second copy of the name.
    play("click:2 F3 click:1");
    box("TxName")->setFocus();
    box("TxName")->selectAll();
    QTest::keyClicks(box("TxName"), "48.8 GSM");
    play("F5");
    QCOMPARE(m_fixture.ui().texts(), QStringList{"Brand Name Already Exists.   "});
    QCOMPARE(rowsNamed("frmGSMMaster", "48.8 GSM"), 1);

    // While browsing a click only moves the current row.
    play("F8 click:2");
    QCOMPARE(box("TxCode")->text(), QString());
    QCOMPARE(m_w->currentGridRow(), 2);
}

void TestCodeNameMaster::renameThatFindsNoRow()
{
    // Company 02 has no GSM rows, so its series proposes GSM0001 and no grid row holds a record.
    gCompCode = QStringLiteral("02"); // no GSM rows: the current grid row is empty
    open("frmGSMMaster");
    play("F2");
    QCOMPARE(box("TxCode")->text(), QString("GSM0001"));
    // F3 during a new entry turns it into a rename of the proposed code, which matches no row of
    // company 02.
    play("F3"); // the new entry becomes a rename of the proposed code
    QVERIFY(m_w->editMode());
    QCOMPARE(box("TxCode")->text(), QString("GSM0001"));
    play("t:Phantom F5");
    QCOMPARE(m_fixture.ui().texts(), QStringList{"Nothing was changed: the record was not found.   "});
    QVERIFY(m_w->isEntering());
    QCOMPARE(box("TxName")->text(), QString("Phantom"));
    QCOMPARE(rowsNamed("frmGSMMaster", "Phantom"), 0);
    // The failed rename leaves company 02's counter where it was.
    QCOMPARE(counter("GSM_02_NO"), QString("GSM0001"));
}

// An empty caption means the window must be closed. A non-empty saved name must be stored exactly
// once; otherwise the counter must still propose GSM0003. F5 while browsing starts an entry like
// F2, F2 during an entry saves, and F3 during a new entry drops the typed text for a rename of
// grid row 1.
void TestCodeNameMaster::keys_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("caption"); // empty: the window is closed
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved"); // a name that must now be stored

    QTest::newRow("F2 opens a new row") << "F2"
                                        << "Save - F5" << false << "GSM0003"
                                        << ""
                                        << "";
    QTest::newRow("F5 too") << "F5"
                            << "Save - F5" << false << "GSM0003"
                            << ""
                            << "";
    QTest::newRow("F3 renames the current row") << "F3"
                                                << "Save - F5" << true << "GSM0001"
                                                << "45 GSM"
                                                << "";
    QTest::newRow("F3 during a new row renames") << "F2 t:abc F3"
                                                 << "Save - F5" << true << "GSM0001"
                                                 << "45 GSM"
                                                 << "";
    QTest::newRow("F8 cancels, New proposes the same code") << "F2 t:abc F8 F2"
                                                            << "Save - F5" << false << "GSM0003"
                                                            << ""
                                                            << "";
    QTest::newRow("F8 while browsing empties the boxes") << "F2 t:Kept F5 F8"
                                                         << "New - F2" << false << ""
                                                         << ""
                                                         << "Kept";
    QTest::newRow("F2 twice saves") << "F2 t:Twice F2"
                                    << "New - F2" << false << "GSM0003"
                                    << "Twice"
                                    << "Twice";
    QTest::newRow("Enter chain to New, Enter saves") << "F2 t:Chain Enter Enter"
                                                     << "New - F2" << false << "GSM0003"
                                                     << "Chain"
                                                     << "Chain";
    // Enter goes to CmClose, the control that has the focus when the window opens.
    QTest::newRow("Enter at once closes") << "Enter"
                                          << "" << false << ""
                                          << ""
                                          << "";
    QTest::newRow("F9 closes") << "F9"
                               << "" << false << ""
                               << ""
                               << "";
    QTest::newRow("F9 drops an open entry") << "F2 t:Lost F9"
                                            << "" << false << ""
                                            << ""
                                            << "";
    QTest::newRow("Esc closes while entering") << "F3 Esc"
                                               << "" << false << ""
                                               << ""
                                               << "";
}

void TestCodeNameMaster::keys()
{
    QFETCH(QString, steps);
    QFETCH(QString, caption);
    QFETCH(bool, editMode);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, saved);
    open("frmGSMMaster");
    play(steps);
    // None of these scripts should show a message box.
    QVERIFY2(m_fixture.ui().shown.isEmpty(), qPrintable(m_fixture.ui().texts().join('\n')));
    if (caption.isEmpty()) {
        QVERIFY(!m_w || !m_w->isVisible());
        // Only the "F9 drops an open entry" row types "Lost"; for the other closing rows the check
        // passes trivially.
        QCOMPARE(rowsNamed("frmGSMMaster", "Lost"), 0);
        return;
    }
    QVERIFY(m_w && m_w->isVisible());
    QCOMPARE(button("CmNew")->text(), caption);
    QCOMPARE(m_w->editMode(), editMode);
    QCOMPARE(box("TxCode")->text(), code);
    QCOMPARE(box("TxName")->text(), name);
    // A saved row has moved the counter, so the counter is checked only when nothing was saved.
    if (!saved.isEmpty())
        QCOMPARE(rowsNamed("frmGSMMaster", saved), 1);
    else
        QCOMPARE(counter("GSM_01_NO"), QString("GSM0003"));
}

// The tabs are the controls the focus reaches, Tab by Tab, from wherever the steps left it. While
// browsing, the disabled boxes and Cancel are skipped; while entering, the read-only code box is
// still visited. Typing into the grid moves no row, while Down does, and F3 then takes that row.
void TestCodeNameMaster::gridKeys_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("tabs"); // the controls Tab then visits
    QTest::addColumn<int>("row");          // the current grid row at the end
    QTest::addColumn<QString>("code");     // the code box at the end

    QTest::newRow("browsing: Tab passes through the grid and wraps")
        << "frmGSMMaster"
        << "" << QStringList{"CmEdit", "CmNew", "GrGSM", "CmClose"} << 1 << "";
    QTest::newRow("entering: Tab leaves the grid for Cancel")
        << "frmBrandMaster"
        << "F2" << QStringList{"GrBrand", "CmCancel", "CmNew", "TxCode", "TxName"} << 1 << "B0004";
    QTest::newRow("typing in the grid moves no row")
        << "frmGSMMaster"
        << "click:2 t:GSM0001 F3" << QStringList{"CmCancel"} << 2 << "GSM0002";
    QTest::newRow("arrow keys move the row Edit takes")
        << "frmReelTypeMaster"
        << "click:1 Down F3" << QStringList{"CmCancel"} << 2 << "RT0002";
}

void TestCodeNameMaster::gridKeys()
{
    QFETCH(QString, window);
    QFETCH(QString, steps);
    QFETCH(QStringList, tabs);
    QFETCH(int, row);
    QFETCH(QString, code);
    open(window);
    play(steps);
    // tabWalk starts from the control that holds the focus after the steps.
    QCOMPARE(tabWalk(int(tabs.size())), tabs);
    QCOMPARE(m_w->currentGridRow(), row);
    QCOMPARE(box("TxCode")->text(), code);
}

// The grid keeps 29 rows below the heading until the records fill them, then grows by ten: 29
// records fit in 29 rows, the 30th makes 39, 59 records fit in 59, and the 60th makes 69.
void TestCodeNameMaster::gridGrows_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("rows"); // below the heading row
    QTest::newRow("none") << 0 << 29;
    QTest::newRow("29 fit") << 29 << 29;
    QTest::newRow("30th grows to 40") << 30 << 39;
    QTest::newRow("59") << 59 << 59;
    QTest::newRow("60th grows to 70") << 60 << 69;
}

void TestCodeNameMaster::gridGrows()
{
    QFETCH(int, records);
    QFETCH(int, rows);
    // Company 02 starts with no measurement rows, so the grid holds exactly the records inserted
    // here.
    gCompCode = QStringLiteral("02");
    for (int i = 1; i <= records; ++i)
        gConnection.execute("Insert into vstores_2024.inv_measurement (comp_code, m_code, m_name) values ('02',?,?)",
                            {QStringLiteral("M%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Unit %1").arg(i)});
    open("frmMeasurementMaster");
    QCOMPARE(m_w->gridModel()->rowCount(), rows);
    QCOMPARE(m_w->gridModel()->recordCount(), records);
    // With no records, F3 on the empty current row still enables the boxes, and the code box stays
    // empty.
    if (records == 0) {
        // Edit on an empty row opens the boxes with what they hold.
        play("F3");
        QVERIFY(box("TxName")->isEnabled());
        QCOMPARE(box("TxCode")->text(), QString());
    }
}

// Opening the same window name twice through the registry returns the same widget, built with the
// configured name and caption.
void TestCodeNameMaster::registryKeepsOneInstance()
{
    QMdiArea area;
    WindowRegistry::instance().setArea(&area);
    registerMastersWindows();
    QWidget *first = WindowRegistry::instance().open("frmReelTypeMaster");
    QVERIFY(qobject_cast<CodeNameMasterWindow *>(first));
    QCOMPARE(first->objectName(), QString("frmReelTypeMaster"));
    QCOMPARE(first->windowTitle(), QString("Reel Type Master"));
    QCOMPARE(WindowRegistry::instance().open("frmReelTypeMaster"), first);
    // The area is a local that is destroyed when this function returns, before cleanup runs, so
    // the windows are unloaded and the registry's area cleared first.
    WindowRegistry::instance().unloadAll();
    WindowRegistry::instance().setArea(nullptr);
}

// Each name column holds 100 characters.
void TestCodeNameMaster::nameBoxHoldsItsColumn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("length");
    QTest::newRow("GSM") << "frmGSMMaster" << 100;
    QTest::newRow("fixed-asset brands") << "frmFABrandMaster" << 100;
    QTest::newRow("measurements") << "frmMeasurementMaster" << 100;
}

// The clerk cannot type past what the column holds.
void TestCodeNameMaster::nameBoxHoldsItsColumn()
{
    QFETCH(QString, window);
    QFETCH(int, length);
    open(window);
    QTest::keyClick(m_w, Qt::Key_F2);
    // Five characters more than the column holds; the box must keep only the first 100.
    QTest::keyClicks(box("TxName"), QString(length + 5, u'W'));
    QCOMPARE(box("TxName")->text().size(), length);
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot; the moc
// include is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCodeNameMaster)
#include "tst_db_codenamemaster.moc"
