/*
 * Drives the company master and company list windows through simulated keys, clicks and a scripted
 * message layer, then checks the boxes, the button states and the rows in the database table. Each
 * test opens its windows through the window registry, so the master reads the code handed over in
 * gSelectedCode when it loads. Helpers turn a list of step names into key presses on whichever
 * widget has the focus. A company is compared in the order of kBoxes, which is also the order of
 * the first eleven columns that companyRow returns. init and cleanup run around every test
 * function, so each one starts from the seeded table with two companies, "01" and "02".
 */
#include "CompanyWindows.h"
#include "TextLengths.h"
#include "TextLimit.h"
#include "Sheet.h"
#include "SheetView.h"
#include "TestSupport.h"
#include "frmCompany.h"
#include "frmCompanyMaster.h"
#include "WindowRegistry.h"
#include "mdlVelmora.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The company master and the company list, driven as a clerk would on the
// real database.
class TestCompany : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before every test function; the fixed clock makes the creation date and time of a saved
    // company predictable, so newCompanyByEnter can compare the whole row.
    void init();
    // Runs after every test function: it closes all registered windows before it drops the
    // scripted message layer, and it clears the program folder that listExport sets.
    void cleanup();
    // The master
    void loadsHandedOverCompany_data();
    void loadsHandedOverCompany();
    void newCompanyByEnter();
    void newCompanyChecks_data();
    void newCompanyChecks();
    void pastedCellTakesOneLine();
    void editCompany();
    void editChecks_data();
    void editChecks();
    void editKeepsItsCompany_data();
    void editKeepsItsCompany();
    void editShowsItsCode_data();
    void editShowsItsCode();
    void secondEditKeepsNameCheck();
    void editNameCheckLeavesOutStoredName_data();
    void editNameCheckLeavesOutStoredName();
    void editCancelNewInserts();
    void saveFailureKeepsEntry_data();
    void saveFailureKeepsEntry();
    void latin1TableRefusesWhatItCannotHold_data();
    void latin1TableRefusesWhatItCannotHold();
    void boxesHoldTheirColumns_data();
    void boxesHoldTheirColumns();
    void states_data();
    void states();
    // The list
    void listFillsCompanies();
    void listOpensMaster_data();
    void listOpensMaster();
    void listNewSavesOpenEntry();
    void listDoubleClickWithMasterOpen();
    void listExport();

private:
    frmCompanyMaster *openMaster(const QString &selected);
    frmCompany *openList();
    // Presses the keys named in steps, one after another; see its definition for the step names.
    void play(const QStringList &steps);
    // Double-clicks a sheet row, counted from 1 as the Sheet counts it, with row 1 holding the
    // headings.
    void doubleClick(int row);
    // Opens the master on a company, starts an entry with the steps and fills
    // what a new company needs besides its name.
    void openEntry(const QString &selected, const QStringList &steps);
    // Looks up a box by its object name. Every name in kBoxes must exist on the master, because
    // boxTexts and state dereference the result without a check.
    QLineEdit *box(const char *name) const { return m_master->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) const
    {
        return m_master->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Texts of all eleven boxes in kBoxes order, so the result compares directly with kCompany01,
    // kCompany02 or kEmpty.
    QStringList boxTexts() const;
    QString state() const;

    // Owns the scripted message and file-dialog layer; it is rebuilt in init, so ui().texts() only
    // holds messages from the current test.
    std::unique_ptr<ScopedScriptedUi> m_scripted;
    ScriptedUi &ui() { return m_scripted->ui; }
    // A QPointer becomes null once its window is deleted, which lets states wait for F9 to close
    // the master and lets listOpensMaster see that no master opened.
    QPointer<frmCompanyMaster> m_master;
    QPointer<frmCompany> m_list;
};

namespace {
// Object names of the master's eleven boxes, in the same order as the first eleven columns of
// companyRow and the entries of the kCompany lists.
const char *kBoxes[] = {"TxCompanyCode", "TxCompanyName", "TxAddress", "TxAddress1", "TxAddress2", "TxAddress3",
                        "TxPhone",       "TxFax",         "TxEmail",   "TxTin",      "TxVat"};

// The seeded company "01" in kBoxes order, from code through to VAT.
const QStringList kCompany01{"01",
                             "Velmora Publications Ltd",
                             "Velmora House",
                             "MG Road",
                             "Thiruvananthapuram",
                             "Kerala 695001",
                             "0471-2300100",
                             "0471-2300101",
                             "accounts@velmora.example",
                             "32010000001",
                             "VAT-0001"};
// The seeded company "02"; its fax is empty, so an empty box is checked as well.
const QStringList kCompany02{
    "02", "Velmora Printers Pvt Ltd", "Press Road",  "Kochuveli", "Thiruvananthapuram", "Kerala 695021", "0471-2500200",
    "",   "press@velmora.example",    "32010000002", "VAT-0002"};
// Eleven empty strings: how every box of the master reads when no company is loaded.
const QStringList kEmpty(11, QString());

// A company's row in the box order, then priority and creation stamps.
QStringList companyRow(const QString &code)
{
    // The binary comparison matches the code byte for byte, so " 02 " or "02 " does not find
    // company 02. That lets the tests prove that codes are trimmed before they are saved.
    RecordSet rs = gConnection.query(
        QStringLiteral("Select comp_code,comp_name,comp_address,comp_address1,comp_address2,comp_address3,comp_phone,"
                       "comp_fax,comp_email,comp_tin,comp_vat,comp_priority,created_by,created_date,created_time "
                       "from vstores_2024.inv_companymaster where binary comp_code=?"),
        {code});
    // Fifteen entries for a found company: the eleven box values, then priority, created_by,
    // created_date and created_time. The list is empty when no row matches, and callers rely on
    // that, as in companyRow("CRLF2") == {}.
    QStringList row;
    if (rs.next())
        for (int c = 0; c < rs.columnCount(); ++c)
            row << rs.text(c);
    return row;
}

// Number of companies in the table. The seed holds 2, so a test that saves one new company expects
// 3.
int companyCount()
{
    return GetFirstValue(QStringLiteral("Select count(*) from vstores_2024.inv_companymaster")).toInt();
}

// Every company with every column, to show nothing else changed.
QString tableSnapshot()
{
    // One string that holds every column of every row, ordered by code and with rows joined by
    // newlines. Comparing it before and after a failed save shows that no row was inserted,
    // changed or deleted.
    return GetFirstValue(QStringLiteral(
        "Select group_concat(concat_ws('|',comp_code,comp_name,comp_address,comp_address1,comp_address2,comp_address3,"
        "comp_phone,comp_fax,comp_tin,comp_vat,comp_email,comp_priority,created_by,created_date,created_time) "
        "order by comp_code separator '\\n') from vstores_2024.inv_companymaster"));
}

// Steps typing a whole company into the boxes, Enter after each, from the code box.
QStringList typeCompany(const QStringList &values)
{
    // Each value becomes a typing step followed by Enter. For example, {"07","Seven
    // Ltd","Addr","Addr 1"} gives eight steps, which start at the code box and end with the focus
    // on the box after Address 1.
    QStringList steps;
    for (const QString &v : values)
        steps << QStringLiteral("t:") + v << QStringLiteral("Enter");
    return steps;
}
} // namespace

void TestCompany::initTestCase()
{
    // Registers the company windows once per run; the list test checks that "frmCompany" is
    // registered.
    registerCompanyWindows();
}

void TestCompany::init()
{
    connectAndReset();
    setClerkContext();
    fixClock(QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12)));
    m_scripted = std::make_unique<ScopedScriptedUi>();
}

void TestCompany::cleanup()
{
    WindowRegistry::instance().unloadAll();
    m_scripted.reset();
    releaseClock();
    setProgramFolder(QString());
}

frmCompanyMaster *TestCompany::openMaster(const QString &selected)
{
    // The master reads this hand-over value when it opens, so it must be set before open().
    gSelectedCode = selected;
    m_master = qobject_cast<frmCompanyMaster *>(WindowRegistry::instance().open(QStringLiteral("frmCompanyMaster")));
    // A window that does not become active only gives a warning. The checks that follow then fail
    // on the focus, not here.
    if (m_master && !QTest::qWaitForWindowActive(m_master))
        qWarning("master not active");
    return m_master;
}

frmCompany *TestCompany::openList()
{
    // The list takes no hand-over value; it stays empty until FillList or F5.
    m_list = qobject_cast<frmCompany *>(WindowRegistry::instance().open(QStringLiteral("frmCompany")));
    if (m_list && !QTest::qWaitForWindowActive(m_list))
        qWarning("list not active");
    return m_list;
}

// Keys go to the control that has the focus: "F2", "F3", "F5", "F8", "F9",
// "Esc", "Enter"; "t:text" types the text.
void TestCompany::play(const QStringList &steps)
{
    // Step names mapped to keys. A name that is missing here gives Qt::Key(0) through
    // QHash::value, so a misspelt step sends a key that does nothing.
    const QHash<QString, Qt::Key> keys{{"F2", Qt::Key_F2},       {"F3", Qt::Key_F3}, {"F5", Qt::Key_F5},
                                       {"F8", Qt::Key_F8},       {"F9", Qt::Key_F9}, {"Esc", Qt::Key_Escape},
                                       {"Enter", Qt::Key_Return}};
    for (const QString &step : steps) {
        // A failed QVERIFY2 records the failure and returns from play only, so the rest of the
        // steps are skipped once the master has closed.
        QVERIFY2(m_master && m_master->isVisible(), qPrintable("master gone before " + step));
        // The keys go to the focused widget, just as the clerk's keyboard would. The master itself
        // is used only when nothing has the focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_master.data();
        // "t:abc" types the characters after the two-letter prefix one by one, so any length limit
        // or validator of the box applies.
        if (step.startsWith(u"t:"))
            QTest::keyClicks(target, step.mid(2));
        else
            QTest::keyClick(target, keys.value(step));
    }
}

QStringList TestCompany::boxTexts() const
{
    QStringList texts;
    for (const char *name : kBoxes)
        texts << box(name)->text();
    return texts;
}

// The window's state as the buttons and boxes show it.
QString TestCompany::state() const
{
    // The first part is the caption of the New/Save button. Then, for Edit, Cancel and Close in
    // that order, "+" means enabled and "-" disabled. For example, after Cancel the result reads
    // "New - F2 + - + boxes off".
    QString s = button("CmNew")->text();
    for (const char *name : {"CmEdit", "CmCancel", "CmClose"})
        s += button(name)->isEnabled() ? QStringLiteral(" +") : QStringLiteral(" -");
    // The name box stands for all the boxes: they are switched on and off together.
    s += box("TxCompanyName")->isEnabled() ? QStringLiteral(" boxes on") : QStringLiteral(" boxes off");
    // The code box is read-only only during an edit, so ", code locked" separates an edit from a
    // new entry.
    if (box("TxCompanyCode")->isReadOnly())
        s += QStringLiteral(", code locked");
    return s;
}

void TestCompany::doubleClick(int row)
{
    SheetView *view = m_list->sheetView();
    // Sheet rows count from 1 and the heading is row 1, while model indexes count from 0. So row
    // 3, company 02, becomes model row 2 in model column 1.
    const QRect r = view->visualRect(m_list->sheet()->index(row - 1, 1));
    // A single click first, so the row is current before the double-click arrives, as it would be
    // with a real mouse.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// --- the master ---

void TestCompany::loadsHandedOverCompany_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("boxes");
    // The loaded company shows every field as stored, including its empty fax.
    QTest::newRow("company 02") << "02" << kCompany02;
    // An unknown code and an empty hand-over both leave every box empty.
    QTest::newRow("no such company") << "99" << kEmpty;
    QTest::newRow("nothing handed over") << "" << kEmpty;
}

void TestCompany::loadsHandedOverCompany()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, boxes);
    openMaster(selected);
    QCOMPARE(boxTexts(), boxes);
    QCOMPARE(m_master->caption(), QStringLiteral("Company Master"));
    // Loaded state: all boxes on, and Edit, Cancel and Close all enabled.
    QCOMPARE(state(), QStringLiteral("New - F2 + + + boxes on"));
    // Loading must not clear the hand-over variable; the list relies on it for the next opening.
    QCOMPARE(gSelectedCode, selected); // the hand-over value stays
    // New clears what the load showed.
    play({"F2"});
    // F2 empties the boxes and puts the focus in the code box, ready for typing.
    QCOMPARE(boxTexts(), kEmpty);
    QCOMPARE(QApplication::focusWidget(), box("TxCompanyCode"));
}

void TestCompany::newCompanyByEnter()
{
    // "0" matches no seeded company, so the master opens empty.
    openMaster(QStringLiteral("0"));
    play({"F2"});
    // The blanks around each value test trimming. Every field except the name is stored trimmed,
    // as the expected row below shows.
    play(typeCompany({" 05 ", "  Velmora Digital ", " Tower 3 ", "Technopark ", " Kazhakuttam", "Kerala 695581",
                      " 0471-2700300", "0471-2700301 ", " digital@velmora.example ", " 32010000005", "VAT-0005 "}));
    // After VAT the focus is on the New/Save button; Enter presses it.
    QCOMPARE(QApplication::focusWidget(), button("CmNew"));
    play({"Enter"});
    QCOMPARE(ui().texts(), QStringList());
    // The last four values are priority, creator and the creation stamps; the stamps come from the
    // clock fixed in init.
    QCOMPARE(companyRow(QStringLiteral("05")),
             QStringList({"05", "  Velmora Digital ", "Tower 3", "Technopark", "Kazhakuttam", "Kerala 695581",
                          "0471-2700300", "0471-2700301", "digital@velmora.example", "32010000005", "VAT-0005", "0",
                          "2", "2024/05/06", "10:11:12"}));
    // After a save the boxes lock and Cancel switches off, but the name box keeps the text exactly
    // as it was typed.
    QCOMPARE(state(), QStringLiteral("New - F2 + - + boxes off"));
    QCOMPARE(box("TxCompanyName")->text(), QStringLiteral("  Velmora Digital "));
}

void TestCompany::newCompanyChecks_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("savedCode"); // empty: nothing saved
    // A company that passes every check: code, name and both required address lines are filled,
    // and everything else is empty.
    const QStringList full{"06", "Six Ltd", "Addr", "Addr 1", "", "", "", "", "", "", ""};
    // Copies full with one entry replaced. For example, with(0, "02") gives the same company under
    // the taken code "02".
    auto with = [&](int i, const QString &v) {
        QStringList l = full;
        l[i] = v;
        return l;
    };
    QTest::newRow("no name") << with(1, "") << "Please enter the Company name.   "
                             << "TxCompanyName"
                             << "";
    QTest::newRow("no address") << with(2, "") << "Please Enter the address.   "
                                << "TxAddress"
                                << "";
    QTest::newRow("no address 1") << with(3, "") << "Please Enter the address.   "
                                  << "TxAddress1"
                                  << "";
    // The name check only looks for an empty name, so a name made of blanks is saved.
    QTest::newRow("name of blanks passes") << with(1, "   ") << ""
                                           << ""
                                           << "06";
    QTest::newRow("name taken") << with(1, "Velmora Printers Pvt Ltd") << "The Same Company Already Exists.   "
                                << "TxCompanyName"
                                << "";
    // A taken code gives the same message as a taken name, and the focus goes to the name box in
    // both cases.
    QTest::newRow("code taken") << with(0, "02") << "The Same Company Already Exists.   "
                                << "TxCompanyName"
                                << "";
    // The code is trimmed before the check, so " 02 " clashes with "02".
    QTest::newRow("code taken, with blanks") << with(0, " 02 ") << "The Same Company Already Exists.   "
                                             << "TxCompanyName"
                                             << "";
    // An empty code is saved under the empty code; savedCode "" makes companyRow look up that row.
    QTest::newRow("empty code passes") << with(0, "") << ""
                                       << ""
                                       << "";
}

void TestCompany::newCompanyChecks()
{
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, savedCode);
    openMaster(QStringLiteral("0"));
    play({"F2"});
    // The boxes are set directly, so Enter moves no focus and no box limit applies; F5 then saves.
    for (int i = 0; i < 11; ++i)
        box(kBoxes[i])->setText(values.at(i));
    const QString before = tableSnapshot();
    play({"F5"});
    if (message.isEmpty()) {
        QCOMPARE(ui().texts(), QStringList());
        QCOMPARE(companyRow(savedCode).mid(0, 4), values.mid(0, 4));
        // The two seeded companies plus the one just saved.
        QCOMPARE(companyCount(), 3);
        QCOMPARE(button("CmNew")->text(), QStringLiteral("New - F2"));
    } else {
        QCOMPARE(ui().texts(), QStringList{message});
        QCOMPARE(ui().shown.first().icon, MsgIcon::Information);
        // A refused entry puts the focus into the box to correct, keeps the typed values and
        // leaves the table unchanged.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(tableSnapshot(), before);
        QCOMPARE(state(), QStringLiteral("Save - F5 - + - boxes on")); // the entry stays open
        QCOMPARE(boxTexts(), values);
    }
}

void TestCompany::pastedCellTakesOneLine()
{
    // A copied spreadsheet cell ends in a line break; the box keeps one line.
    openMaster(QStringLiteral("0"));
    // Types the code, then Enter moves the focus to the name box for the paste.
    play({"F2", "t:CRLF1", "Enter"});
    QCOMPARE(QApplication::focusWidget(), box("TxCompanyName"));
    QApplication::clipboard()->setText(QStringLiteral("Cell Co\r\n"));
    // Ctrl+V sends the clipboard through the box's own paste handling, where the trailing CR LF
    // must be dropped.
    QTest::keyClick(box("TxCompanyName"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box("TxCompanyName")->text(), QStringLiteral("Cell Co"));
    play({"Enter", "t:a", "Enter", "t:b", "F5"});
    QCOMPARE(ui().texts(), QStringList());
    QCOMPARE(companyRow(QStringLiteral("CRLF1")).mid(0, 4), QStringList({"CRLF1", "Cell Co", "a", "b"}));
    // Comparing hex bytes shows that no CR or LF byte reached the stored name, which a text
    // comparison could hide.
    QCOMPARE(GetFirstValue(QStringLiteral("Select hex(comp_name) from vstores_2024.inv_companymaster "
                                          "where comp_code='CRLF1'")),
             QString(QByteArray("Cell Co").toHex().toUpper()));
    // The name stored is the one typed later: a company typed "Cell Co" is its duplicate.
    const int companies = companyCount();
    // Typing "Cell Co" for a second company must clash with the pasted name, which shows the
    // stored name is exactly "Cell Co".
    play({"F2", "t:CRLF2", "Enter", "t:Cell Co", "Enter", "t:a", "Enter", "t:b", "F5"});
    QCOMPARE(ui().texts(), QStringList{QStringLiteral("The Same Company Already Exists.   ")});
    QCOMPARE(QApplication::focusWidget(), box("TxCompanyName"));
    QCOMPARE(companyRow(QStringLiteral("CRLF2")), QStringList());
    QCOMPARE(companyCount(), companies);
}

void TestCompany::editCompany()
{
    openMaster(QStringLiteral("02"));
    // Calls the slot directly to reach the read-only state the list leaves the master in, with
    // Cancel off and boxes off.
    m_master->CmCancel_Click(); // as the list shows a company
    QCOMPARE(state(), QStringLiteral("New - F2 + - + boxes off"));
    const QStringList company01 = companyRow(QStringLiteral("01"));
    // F3 starts an edit: the code box locks and the boxes switch on.
    play({"F3"});
    QCOMPARE(state(), QStringLiteral("Save - F5 - + - boxes on, code locked"));
    box("TxCompanyCode")->setFocus();
    // From the locked code box down to Fax, changing the name and the fax.
    play(
        {"t:9", "Enter", "t: Printers Two ", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "t: 0471-1 ", "F5"});
    QCOMPARE(ui().texts(), QStringList());
    // In an edit the name keeps its blanks while the fax is trimmed. Priority, creator and the
    // original stamps stay as they were, so an edit does not restamp the row.
    QCOMPARE(companyRow(QStringLiteral("02")),
             QStringList({"02", " Printers Two ", "Press Road", "Kochuveli", "Thiruvananthapuram", "Kerala 695021",
                          "0471-2500200", "0471-1", "press@velmora.example", "32010000002", "VAT-0002", "2", "1",
                          "2024/04/01", "10:00:00"}));
    // The other company is compared in full to show that the edit touched only row 02.
    QCOMPARE(companyRow(QStringLiteral("01")), company01);
    QCOMPARE(companyCount(), 2);
    QCOMPARE(state(), QStringLiteral("New - F2 + - + boxes off"));
}

void TestCompany::editChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    QTest::newRow("name unchanged") << "Velmora Printers Pvt Ltd"
                                    << ""
                                    << "Velmora Printers Pvt Ltd";
    QTest::newRow("name of the other company") << "Velmora Publications Ltd"
                                               << "Agent Already Exists.   "
                                               << "Velmora Printers Pvt Ltd";
    // The clash check trims the name, so blanks around a taken name still clash.
    QTest::newRow("other company's name, blanks around") << " Velmora Publications Ltd "
                                                         << "Agent Already Exists.   "
                                                         << "Velmora Printers Pvt Ltd";
    // An edit may save an empty name; the empty-name check applies only to new companies.
    QTest::newRow("emptied name") << ""
                                  << ""
                                  << "";
}

void TestCompany::editChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    openMaster(QStringLiteral("02"));
    play({"F3"});
    box("TxCompanyName")->setText(name);
    // The address is cleared to show that an edit saves without the required-address check of a
    // new entry.
    box("TxAddress")->clear(); // an edit is saved without the new-company checks
    play({"F5"});
    QCOMPARE(ui().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(companyRow(QStringLiteral("02")).at(1), stored);
    // A refused save keeps the edit open, so the button still reads Save.
    QCOMPARE(button("CmNew")->text(), message.isEmpty() ? QStringLiteral("New - F2") : QStringLiteral("Save - F5"));
}

void TestCompany::editKeepsItsCompany_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("emptyCodeCompany");
    // F3 during a new entry: no company was on show, so no row may change.
    const QStringList typed =
        QStringList{"F2"} + typeCompany({"07", "Seven Ltd", "Addr", "Addr 1"}) + QStringList{"F3", "F5"};
    QTest::newRow("new entry turned into edit") << typed << false;
    // The added company with an empty code shows that an empty code box does not pick out that
    // row.
    QTest::newRow("new entry turned into edit, a company has an empty code") << typed << true;
    // F3 straight on an empty master, then a save with the new name typed in.
    QTest::newRow("empty window edited") << QStringList{"F3", "t:Renamed", "F5"} << true;
}

void TestCompany::editShowsItsCode_data()
{
    QTest::addColumn<QString>("typedCode"); // into the code box of the loaded window, before F3
    QTest::addColumn<QString>("shownCode");
    // With nothing typed, the loaded company's code stays in the box.
    QTest::newRow("code untouched") << ""
                                    << "02";
    // A code typed before F3 is replaced by the loaded company's code once the box locks, so the
    // save cannot change 01.
    QTest::newRow("another company's code typed") << "01"
                                                  << "02";
    QTest::newRow("an unknown code typed") << "99"
                                           << "02";
}

void TestCompany::editShowsItsCode()
{
    QFETCH(QString, typedCode);
    QFETCH(QString, shownCode);
    const QStringList company01 = companyRow(QStringLiteral("01"));
    openMaster(QStringLiteral("02"));
    if (!typedCode.isEmpty())
        box("TxCompanyCode")->setText(typedCode);
    box("TxCompanyName")->setFocus();
    play({"F3"});
    // The locked box names the company the save changes.
    QCOMPARE(box("TxCompanyCode")->text(), shownCode);
    QCOMPARE(state(), QStringLiteral("Save - F5 - + - boxes on, code locked"));
    box("TxCompanyName")->setText(QStringLiteral("Printers Two"));
    play({"F5"});
    QCOMPARE(ui().texts(), QStringList());
    // The rename lands on the loaded company, whatever was typed in the code box before F3.
    QCOMPARE(companyRow(shownCode).value(1), QStringLiteral("Printers Two"));
    QCOMPARE(box("TxCompanyCode")->text(), shownCode);
    QCOMPARE(companyRow(QStringLiteral("01")), company01);
    QCOMPARE(companyCount(), 2);
}

void TestCompany::editKeepsItsCompany()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, emptyCodeCompany);
    // Adds a third company whose code is empty, so an edit that matches on the empty code box
    // would find a row here.
    if (emptyCodeCompany)
        gConnection.execute(
            QStringLiteral("Insert into vstores_2024.inv_companymaster(comp_code,comp_name) values(?,?)"),
            {QStringLiteral(""), QStringLiteral("No Code Ltd")});
    const QString before = tableSnapshot();
    // "0" loads nothing, so no company is on show when F3 is pressed.
    openMaster(QStringLiteral("0"));
    box("TxCompanyName")->setFocus();
    play(steps);
    // The save is refused with this message, the table is unchanged and the entry stays open as an
    // edit.
    QCOMPARE(ui().texts(), QStringList{"Nothing was changed: the company was not found.   "});
    QCOMPARE(tableSnapshot(), before);
    QCOMPARE(state(), QStringLiteral("Save - F5 - + - boxes on, code locked")); // the entry stays open
}

void TestCompany::secondEditKeepsNameCheck()
{
    // Edit pressed again after the name was changed must still find the clash.
    openMaster(QStringLiteral("02"));
    // The first F3 starts the edit; the taken name is then set directly.
    play({"F3"});
    box("TxCompanyName")->setText(QStringLiteral("Velmora Publications Ltd"));
    // The second F3 must not treat the changed name as the company's own name, so the clash is
    // still found.
    play({"F3", "F5"});
    QCOMPARE(ui().texts(), QStringList{"Agent Already Exists.   "});
    QCOMPARE(companyRow(QStringLiteral("02")).at(1), QStringLiteral("Velmora Printers Pvt Ltd"));
}

void TestCompany::editNameCheckLeavesOutStoredName_data()
{
    // "n:text" puts the text into the name box; other steps are keys.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("stored");  // name of `code` afterwards
    QTest::addColumn<QString>("code");
    // The message of the edit-time name check; it differs from the one for new companies.
    const QString agent = QStringLiteral("Agent Already Exists.   ");
    const QString other = QStringLiteral("n:Velmora Publications Ltd");
    // Cancel keeps the other company's name in the box, and the edit that follows must still see
    // it as a clash.
    QTest::newRow("other company's name left by a cancelled edit")
        << "02" << QStringList{"F3", other, "F8", "F3", "F5"} << agent << "Velmora Printers Pvt Ltd"
        << "02";
    QTest::newRow("other company's name typed into the loaded window")
        << "02" << QStringList{other, "F3", "F5"} << agent << "Velmora Printers Pvt Ltd"
        << "02";
    // Typing the company's own name back passes, because the check leaves out the company being
    // edited.
    QTest::newRow("own name typed back after a cancelled edit")
        << "02" << QStringList{"F3", other, "F8", "F3", "n:Velmora Printers Pvt Ltd", "F5"} << ""
        << "Velmora Printers Pvt Ltd"
        << "02";
    // Cancel does not save, but the free name left in the box is saved by the next edit.
    QTest::newRow("free name after a cancelled edit")
        << "02" << QStringList{"F3", "n:Printers Two", "F8", "F3", "F5"} << ""
        << "Printers Two"
        << "02";
    // Editing again after a saved rename compares against the new name, so saving it unchanged
    // passes.
    QTest::newRow("saved rename edited again unchanged")
        << "02" << QStringList{"F3", "n:Printers Two", "F5", "F3", "F5"} << ""
        << "Printers Two"
        << "02";
    // A company saved in this window is then edited and saved unchanged; it must not clash with
    // itself.
    QTest::newRow("new company edited unchanged")
        << "0" << QStringList{"F2"} + typeCompany({"05", "Five Ltd", "Addr", "Addr 1"}) + QStringList{"F5", "F3", "F5"}
        << ""
        << "Five Ltd"
        << "05";
}

void TestCompany::editNameCheckLeavesOutStoredName()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QFETCH(QString, code);
    openMaster(selected);
    // The focus starts in the name box, so the keys go to the master and not to a button.
    box("TxCompanyName")->setFocus();
    for (const QString &step : std::as_const(steps)) {
        // "n:" steps set the name directly, with no key presses; every other step goes through
        // play.
        if (step.startsWith(u"n:"))
            box("TxCompanyName")->setText(step.mid(2));
        else
            play({step});
    }
    QCOMPARE(ui().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(companyRow(code).value(1), stored);
    // The other company is never renamed by any of these rows.
    QCOMPARE(companyRow(QStringLiteral("01")).value(1), QStringLiteral("Velmora Publications Ltd"));
    QCOMPARE(button("CmNew")->text(), message.isEmpty() ? QStringLiteral("New - F2") : QStringLiteral("Save - F5"));
}

void TestCompany::editCancelNewInserts()
{
    openMaster(QStringLiteral("02"));
    const QStringList company02 = companyRow(QStringLiteral("02"));
    play({"F3", "F8"});
    QCOMPARE(state(), QStringLiteral("New - F2 + - + boxes off"));
    // Cancel ends the edit but leaves the loaded values in the boxes.
    QCOMPARE(boxTexts(), kCompany02); // Cancel keeps the boxes
    // A new entry after a cancelled edit must insert a row and leave 02 as it was.
    play({"F2"});
    play(typeCompany({"08", "Eight Ltd", "Addr", "Addr 1"}));
    play({"F5"});
    QCOMPARE(ui().texts(), QStringList());
    QCOMPARE(companyRow(QStringLiteral("08")).mid(0, 4), QStringList({"08", "Eight Ltd", "Addr", "Addr 1"}));
    QCOMPARE(companyRow(QStringLiteral("02")), company02);
}

void TestCompany::openEntry(const QString &selected, const QStringList &steps)
{
    openMaster(selected);
    play(steps);
    // A new entry has no code yet, so "09" is used; an edit keeps its locked code.
    if (box("TxCompanyCode")->text().isEmpty())
        box("TxCompanyCode")->setText(QStringLiteral("09"));
    // The two address lines are filled so a new entry passes its required checks and reaches the
    // database.
    box("TxAddress")->setText(QStringLiteral("Addr"));
    box("TxAddress1")->setText(QStringLiteral("Addr 1"));
}

void TestCompany::saveFailureKeepsEntry_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("new") << "0" << QStringList{"F2"};
    QTest::newRow("edit") << "02" << QStringList{"F3"};
}

void TestCompany::saveFailureKeepsEntry()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, steps);
    openEntry(selected, steps);
    // With the box limit removed, 101 characters reach the save, one more than the 100 the name
    // box allows in boxesHoldTheirColumns.
    limitCharacters(box("TxCompanyName"), 0);          // as if the box had no limit of its own
    box("TxCompanyName")->setText(QString(101, u'N')); // longer than the column holds
    const QString before = tableSnapshot();
    play({"F5"});
    QCOMPARE(ui().texts(), QStringList{kTextTooLong});
    QCOMPARE(ui().shown.first().icon, MsgIcon::Information);
    QCOMPARE(tableSnapshot(), before);
    QCOMPARE(button("CmNew")->text(), QStringLiteral("Save - F5"));
    // A failed write must not leave a transaction open on the shared connection.
    QVERIFY(!gConnection.inTransaction());
}

void TestCompany::latin1TableRefusesWhatItCannotHold_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stored");
    // The en dash can be stored in Windows-1252, but the rupee sign and the Malayalam letter
    // cannot, so the row is refused.
    const QString rupee = QStringLiteral("Kochi \u2013 \u20b9 \u0d15");
    QTest::newRow("new") << "0" << QStringList{"F2"} << rupee << false;
    QTest::newRow("edit") << "02" << QStringList{"F3"} << rupee << false;
    // The en dash and the euro sign are both in Windows-1252, so this name is saved.
    QTest::newRow("Windows-1252 text is stored")
        << "02" << QStringList{"F3"} << QStringLiteral("Kochi \u2013 \u20ac") << true;
}

// A company table of an older installation is Latin-1: a name it cannot hold
// is refused in the clerk's words, nothing is written and the entry stays
// open as typed.
void TestCompany::latin1TableRefusesWhatItCannotHold()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(bool, stored);
    // Treats the company table as Latin-1 for as long as this object lives, which is the rest of
    // the test.
    const Latin1Tables latin1({QStringLiteral("vstores_2024.inv_companymaster")});
    openEntry(selected, steps);
    box("TxCompanyName")->setText(name);
    const QString before = tableSnapshot();
    play({"F5"});
    if (stored) {
        QCOMPARE(ui().texts(), QStringList{});
        // Only the edit row is stored, so company 02 holds the new name.
        QCOMPARE(companyRow(QStringLiteral("02")).value(1), name);
        return;
    }
    QCOMPARE(ui().texts(), QStringList{"The text holds characters that the database cannot store.   "});
    QCOMPARE(tableSnapshot(), before);
    QCOMPARE(button("CmNew")->text(), QStringLiteral("Save - F5"));
    // The typed name stays in the box, so the clerk can correct it.
    QCOMPARE(box("TxCompanyName")->text(), name);
    QVERIFY(!gConnection.inTransaction());
}

void TestCompany::boxesHoldTheirColumns_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("length");
    // The number of characters each box accepts.
    QTest::newRow("code") << "TxCompanyCode" << 10;
    QTest::newRow("name") << "TxCompanyName" << 100;
    QTest::newRow("phone") << "TxPhone" << 60;
    QTest::newRow("TIN") << "TxTin" << 40;
    QTest::newRow("e-mail") << "TxEmail" << 100;
}

// The clerk cannot type past what the column holds.
void TestCompany::boxesHoldTheirColumns()
{
    QFETCH(QString, box);
    QFETCH(int, length);
    openMaster(QStringLiteral("0"));
    play({"F2"});
    auto *b = m_master->findChild<QLineEdit *>(box);
    // Types five characters too many; for the code box, 15 sevens are typed and 10 kept.
    QTest::keyClicks(b, QString(length + 5, u'7'));
    QCOMPARE(b->text().size(), length);
}

void TestCompany::states_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("closed");
    // Each row lists its steps and the state string expected afterwards, in the format of state().
    QTest::newRow("loaded") << QStringList() << "New - F2 + + + boxes on" << false;
    QTest::newRow("new entry") << QStringList{"F2"} << "Save - F5 - + - boxes on" << false;
    QTest::newRow("edit") << QStringList{"F3"} << "Save - F5 - + - boxes on, code locked" << false;
    // F3 during a new entry switches to edit mode and locks the code box.
    QTest::newRow("F3 during a new entry")
        << QStringList{"F2", "F3"} << "Save - F5 - + - boxes on, code locked" << false;
    QTest::newRow("cancel") << QStringList{"F2", "F8"} << "New - F2 + - + boxes off" << false;
    QTest::newRow("new after cancel of an edit")
        << QStringList{"F3", "F8", "F2"} << "Save - F5 - + - boxes on" << false;
    // Esc is ignored; the entry stays open.
    QTest::newRow("Esc does nothing") << QStringList{"F2", "Esc"} << "Save - F5 - + - boxes on" << false;
    QTest::newRow("F9 closes during an entry") << QStringList{"F2", "F9"} << "" << true;
}

void TestCompany::states()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    QFETCH(bool, closed);
    // Opens on company 01, so "loaded" has a company on show.
    openMaster(QStringLiteral("01"));
    play(steps);
    if (closed) {
        // The window is deleted asynchronously, so the test waits until the QPointer becomes null.
        QTRY_VERIFY(m_master.isNull());
        // Closing with F9 during an entry saves nothing.
        QCOMPARE(companyCount(), 2);
        return;
    }
    QCOMPARE(this->state(), state);
    QCOMPARE(ui().texts(), QStringList());
}

// --- the list ---

void TestCompany::listFillsCompanies()
{
    QVERIFY(WindowRegistry::instance().isRegistered(QStringLiteral("frmCompany")));
    openList();
    QVERIFY(m_list);
    QCOMPARE(m_list->caption(), QStringLiteral("Company Details List"));
    Sheet *s = m_list->sheet();
    const QStringList headings{"Code",  "Company Name", "Address", "Address 1", "Address 2", "Address 3",
                               "Phone", "Fax",          "TIN",     "VAT",       "E-Mail"};
    // Row 1 holds the headings; the widths are in the Sheet's own units.
    QCOMPARE(s->ColumnCount(), 11);
    for (int c = 1; c <= 11; ++c) {
        QCOMPARE(s->CellText(1, c), headings.at(c - 1));
        // Code column 3000, name column 9000, all the others 5500.
        QCOMPARE(s->ColumnWidth(c), c == 1 ? 3000 : c == 2 ? 9000 : 5500);
    }
    // Opening the list shows no companies until F5 is pressed.
    QCOMPARE(s->CellText(2, 1), QString()); // empty until F5
    QTest::keyClick(m_list->sheetView(), Qt::Key_F5);
    // The list shows TIN and VAT before E-Mail.
    auto listed = [](const QStringList &company) {
        // Turns kBoxes order into list order: the first eight values, then TIN (9), VAT (10) and
        // finally E-Mail (8).
        return company.mid(0, 8) + QStringList{company.at(9), company.at(10), company.at(8)};
    };
    // The companies fill rows 2 and 3 in code order, and row 4 is empty.
    for (int r = 2; r <= 3; ++r) {
        QStringList row;
        for (int c = 1; c <= 11; ++c)
            row << s->CellText(r, c);
        QCOMPARE(row, listed(r == 2 ? kCompany01 : kCompany02));
    }
    QCOMPARE(s->CellText(4, 1), QString());
    QCOMPARE(ui().texts(), QStringList());
}

void TestCompany::listOpensMaster_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("state");
    // Each row names the way the master is opened and what its boxes and state should show. An
    // empty boxes list means no master opens.
    QTest::newRow("double-click company 02") << "row 3" << kCompany02 << "New - F2 + - + boxes off";
    // The heading row opens an empty master; it does not reuse the earlier hand-over of 01.
    QTest::newRow("double-click the heading row") << "row 1" << kEmpty << "New - F2 + - + boxes off";
    // Row 5 lies below the last company, so no master opens.
    QTest::newRow("double-click below the list") << "row 5" << QStringList() << "";
    QTest::newRow("New") << "new" << kEmpty << "Save - F5 - + - boxes on";
}

void TestCompany::listOpensMaster()
{
    QFETCH(QString, how);
    QFETCH(QStringList, boxes);
    QFETCH(QString, state);
    gSelectedCode = QStringLiteral("01"); // an earlier hand-over
    openList();
    m_list->FillList();
    if (how == u"new")
        QTest::keyClick(m_list->sheetView(), Qt::Key_F2);
    else
        doubleClick(how.mid(4).toInt());
    m_master = WindowRegistry::instance().find<frmCompanyMaster>(QStringLiteral("frmCompanyMaster"));
    // A master exists exactly when an expected box list was given.
    QCOMPARE(!m_master.isNull(), !boxes.isEmpty());
    if (m_master) {
        QCOMPARE(boxTexts(), boxes);
        QCOMPARE(this->state(), state);
    }
    QCOMPARE(ui().texts(), QStringList());
}

void TestCompany::listNewSavesOpenEntry()
{
    openList();
    m_list->FillList();
    // F2 in the list opens the master with a new entry already started.
    QTest::keyClick(m_list->sheetView(), Qt::Key_F2);
    m_master = WindowRegistry::instance().find<frmCompanyMaster>(QStringLiteral("frmCompanyMaster"));
    QVERIFY(m_master);
    for (const auto &[name, text] : {std::pair{"TxCompanyCode", "10"},
                                     {"TxCompanyName", "Ten Ltd"},
                                     {"TxAddress", "Addr"},
                                     {"TxAddress1", "Addr 1"}})
        box(name)->setText(QString::fromLatin1(text));
    // New of the list presses the master's New/Save button, which now saves.
    QTest::mouseClick(m_list->findChild<QPushButton *>(QStringLiteral("CmNew")), Qt::LeftButton);
    QCOMPARE(ui().texts(), QStringList());
    QCOMPARE(companyRow(QStringLiteral("10")).mid(0, 2), QStringList({"10", "Ten Ltd"}));
    QCOMPARE(state(), QStringLiteral("New - F2 + - + boxes off"));
    // The list shows the new company only after the next fill.
    QCOMPARE(m_list->sheet()->CellText(4, 1), QString());
    m_list->FillList();
    QCOMPARE(m_list->sheet()->CellText(4, 1), QStringLiteral("10"));
}

void TestCompany::listDoubleClickWithMasterOpen()
{
    openList();
    m_list->FillList();
    doubleClick(2);
    m_master = WindowRegistry::instance().find<frmCompanyMaster>(QStringLiteral("frmCompanyMaster"));
    QVERIFY(m_master);
    QCOMPARE(boxTexts(), kCompany01);
    // A second double-click, on company 02, while the master is open.
    doubleClick(3);
    // Already open: it comes forward as it was, with company 01.
    QCOMPARE(WindowRegistry::instance().find(QStringLiteral("frmCompanyMaster")), m_master.data());
    QCOMPARE(boxTexts(), kCompany01);
    // The hand-over variable is still updated to the company that was double-clicked.
    QCOMPARE(gSelectedCode, QStringLiteral("02"));
}

void TestCompany::listExport()
{
    const QString program = testTempDir() + QStringLiteral("/company-export");
    // Starts from an empty program folder, so the export must create the "Excel Files" subfolder
    // itself.
    QDir(program).removeRecursively();
    QDir().mkpath(program);
    setProgramFolder(program);
    openList();
    m_list->FillList();
    const QString folder = program + QStringLiteral("/Excel Files");
    // The clerk accepts the proposed name.
    ui().saveAnswers.enqueue(folder + QStringLiteral("/Company Details List TVM"));
    QTest::mouseClick(m_list->findChild<QPushButton *>(QStringLiteral("CmExport")), Qt::LeftButton);
    QCOMPARE(ui().saveRequests.size(), 1);
    // The name offered to the clerk, without folder or extension.
    QCOMPARE(ui().saveRequests.first().proposedName, QStringLiteral("Company Details List TVM"));
    QCOMPARE(ui().texts(), QStringList());
    // The export adds ".xls" to the chosen name.
    QFile file(folder + QStringLiteral("/Company Details List TVM.xls"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Checks the first eight bytes of the written file against a fixed signature.
    QCOMPARE(file.read(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

// Creates the application that QTest needs for the windows and then runs every private slot as a
// test.
QTEST_MAIN(TestCompany)
#include "tst_db_company.moc"
