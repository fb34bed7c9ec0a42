/*
 * Drives the item master windows for other stores and fixed assets through simulated keys, against
 * database tables that a fixture prepares and resets for each test. The helpers are used in a
 * fixed order: open builds a window from the kind whose window name matches and shows it, type and
 * press send keys to whatever widget has the focus, and lookUp installs a driver for the
 * measurement list, presses F1 in the code box, then clears the driver. Each test then checks the
 * boxes, the grid (read through gridRows), the messages the fixture recorded, and the stored rows.
 * Items are added and renamed through the window, and newNameAndRenameJudgedAlike also calls
 * ItemStore directly.
 */
#include "GridTextModel.h"
#include "ItemMasterWindow.h"
#include "ItemStore.h"
#include "MasterWindowTest.h"
#include "MastersWindows.h"
#include "WindowRegistry.h"
#include "WorkAreaSupport.h"
#include "frmListView.h"
#include "mdlVelmora.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The item windows: the code/name master with the measurement, on the real database.
class TestItemMaster : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsEveryItemOnce_data();
    void listsEveryItemOnce();
    void newItem_data();
    void newItem();
    void itemKindsShareOneSeries();
    void newItemChecks_data();
    void newItemChecks();
    void duplicateNewNames_data();
    void duplicateNewNames();
    void renames_data();
    void renames();
    void newNameAndRenameJudgedAlike_data();
    void newNameAndRenameJudgedAlike();
    void tabOrderByKeys_data();
    void tabOrderByKeys();
    void measurementLookup();
    void lookupThatChoosesNothingKeepsBoxes_data();
    void lookupThatChoosesNothingKeepsBoxes();
    void longNameKeepsTheWindowInTheArea();

private:
    // Builds and shows a window for the named kind and keeps it in m_w, so cleanup deletes it.
    ItemMasterWindow *open(const QString &window);
    QLineEdit *box(const char *name) const { return m_w->findChild<QLineEdit *>(name); }
    QPushButton *button(const char *name) const { return m_w->findChild<QPushButton *>(name); }
    // Sends the key to the focused widget, or to the window itself when nothing has the focus, so
    // F-keys still reach the window before any box is focused.
    void press(Qt::Key key);
    // Types into whichever widget has the focus at each character, so focus moves caused by
    // earlier keys are followed.
    void type(const QString &text);
    // F1 in the measurement box; the lookup list is driven by `choose`.
    void lookUp(const std::function<void(frmListView &)> &choose);
    // Reads each record row as "code:name:measurement" from grid columns 1 to 3; column 0 is left
    // out.
    QStringList gridRows() const;

    // Prepares the database and the message recorder before each test and undoes them after;
    // messages shown by the window are read back through ui().
    MasterWindowFixture m_fixture;
    // A guarded pointer, so it turns null once the window is destroyed and cleanup's delete then
    // does nothing.
    QPointer<ItemMasterWindow> m_w;
};

namespace {
// Finds the item kind whose window name matches; an unknown name yields a default-constructed
// kind.
ItemMasterKind kind(const QString &window)
{
    for (const ItemMasterKind &k : itemMasterKinds())
        if (k.windowName == window)
            return k;
    return {};
}

// Types the search text into the list's search box and confirms it with Return, which is how every
// lookup in these tests picks a row.
void chooseByTyping(frmListView &dlg, const QString &text)
{
    QTest::keyClicks(dlg.searchBox(), text);
    QTest::keyClick(dlg.searchBox(), Qt::Key_Return);
}
} // namespace

// Runs before every test function and every data row, so each row starts from the same database
// contents.
void TestItemMaster::init()
{
    m_fixture.setUp();
}

void TestItemMaster::cleanup()
{
    // Clears any list driver left by a failed test, so it cannot drive a list in the next test.
    frmListView::setTestDriver({});
    // The window is deleted before the fixture is torn down; if a test already deleted it, the
    // pointer is null and this does nothing.
    delete m_w.data();
    m_fixture.tearDown();
}

ItemMasterWindow *TestItemMaster::open(const QString &window)
{
    m_w = new ItemMasterWindow(kind(window));
    showActive(m_w);
    return m_w;
}

void TestItemMaster::press(Qt::Key key)
{
    // Without this fallback, a key pressed before any child widget has the focus would go to a
    // null target.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_w.data();
    QTest::keyClick(target, key);
}

void TestItemMaster::type(const QString &text)
{
    // A character the keyboard gives outside ASCII comes as the key's text alone.
    for (const QChar c : text) {
        // ASCII characters go through keyClick, which derives both the key and its text from the
        // character.
        if (c.unicode() < 0x80) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            continue;
        }
        // Other characters are sent as a single key press that has no key code and carries only
        // the character as text; no release follows.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
}

void TestItemMaster::lookUp(const std::function<void(frmListView &)> &choose)
{
    // The driver must be in place before F1, because the list runs inside the F1 handling and
    // returns only after the driver has chosen or closed it.
    frmListView::setTestDriver(choose);
    // F1 opens the list only from the measurement code box, so the focus is set there first;
    // measurementLookup checks that F1 in the name box opens nothing.
    box("TxMeasure")->setFocus();
    press(Qt::Key_F1);
    // Cleared right away, so a list opened later is not driven by this choice.
    frmListView::setTestDriver({});
}

QStringList TestItemMaster::gridRows() const
{
    QStringList rows;
    // Runs up to recordCount, not rowCount: the model reports more rows than it holds items (29
    // against 4 or 5 here).
    for (int r = 0; r < m_w->gridModel()->recordCount(); ++r)
        rows << QStringList{m_w->gridModel()->text(r, 1), m_w->gridModel()->text(r, 2), m_w->gridModel()->text(r, 3)}
                    .join(u':');
    return rows;
}

void TestItemMaster::listsEveryItemOnce_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QStringList>("rows"); // code:name:measurement, by name
    QTest::newRow("other stores: type 1, a missing measurement shows empty")
        << "frmItemMasterGeneral"
        << "01"
        << QStringList{"I0003:BLANKET WASH:", "12:CLEANING CLOTH:Nos", "120:CLEANING CLOTH ROLL:Nos",
                       "I0002:PRINTING INK:Kg"};
    QTest::newRow("fixed assets: both types")
        << "frmFAItemMaster"
        << "01"
        << QStringList{"I0003:BLANKET WASH:", "12:CLEANING CLOTH:Nos", "120:CLEANING CLOTH ROLL:Nos",
                       "I0001:DESKTOP COMPUTER:Nos", "I0002:PRINTING INK:Kg"};
    // Company 02 holds measurements M0001 and M0002 and company 01 alone holds M0005, so CO2 ITEM
    // (M0002) shows company 02's "Kilogram" rather than company 01's "Kg", and CO2 LIQUID (M0005)
    // falls back to company 01's "Litre".
    QTest::newRow("own company's measurement first, another company's when it has none")
        << "frmItemMasterGeneral"
        << "02" << QStringList{"I0001:CO2 ITEM:Kilogram", "I0002:CO2 LIQUID:Litre"};
}

void TestItemMaster::listsEveryItemOnce()
{
    QFETCH(QString, window);
    QFETCH(QString, company);
    QFETCH(QStringList, rows);
    // Measurement codes that two companies hold, and one only company 01 holds.
    gConnection.runScript(
        "Insert into vstores_2024.inv_measurement (comp_code, m_code, m_name) values "
        "('02','M0001','Numbers'), ('02','M0002','Kilogram'), ('01','M0005','Litre');\n"
        "Insert into vstores_2024.inv_itemmaster (comp_code, item_code, item_name, item_measure, item_type) values "
        "('02','I0001','CO2 ITEM','M0002',1), ('02','I0002','CO2 LIQUID','M0005',1);\n");
    // The window reads the company from this global when it loads the grid, so it is set before
    // open.
    gCompCode = company;
    open(window);
    // Rows come sorted by name, not by code: "I0003:BLANKET WASH:" comes first and I0002 comes
    // last.
    QCOMPARE(gridRows(), rows);
    QCOMPARE(m_w->grid()->objectName(), QString("GrItem"));
    QCOMPARE(m_w->gridModel()->headerData(3, Qt::Horizontal).toString(), QString("Measurement"));
    QCOMPARE(m_w->grid()->columnWidth(3), twipsOnScreen(1750));
    // The grid keeps 29 rows whatever the number of items, so empty rows fill the space below the
    // records.
    QCOMPARE(m_w->gridModel()->rowCount(), 29);
    const QStringList order{"CmCancel", "CmClose", "CmEdit",    "CmNew",        "TxCode",
                            "TxName",   "GrItem",  "TxMeasure", "TxMeasureName"};
    // Walks the tab chain from CmCancel and expects to come back through all nine controls in this
    // order.
    QCOMPARE(tabOrder(m_w, "CmCancel", order), order);
    QVERIFY(box("TxMeasure")->isEnabled());
    // The code box stays enabled but read-only, so it can hold the focus for F1 while refusing
    // typing.
    QVERIFY(box("TxMeasure")->isReadOnly());
    QVERIFY(box("TxMeasureName")->isEnabled());
}

void TestItemMaster::newItem_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("itemType");
    QTest::newRow("other stores") << "frmItemMasterGeneral" << 1;
    QTest::newRow("fixed assets") << "frmFAItemMaster" << 0;
}

// Adds an item entirely by keys and checks every stored column, then checks that the chosen
// measurement carries over to a second item.
void TestItemMaster::newItem()
{
    QFETCH(QString, window);
    QFETCH(int, itemType);
    open(window);
    QCOMPARE(m_w->windowTitle(), kind(window).caption);
    QCOMPARE(m_w->findChild<QLabel *>("Label1")->text(), QString("Measured In"));
    // F2 starts a new entry and shows the next code from the number series, I0004 here because the
    // fixture's series stands there.
    press(Qt::Key_F2);
    QCOMPARE(box("TxCode")->text(), QString("I0004"));
    // The blanks on both sides are typed on purpose: the stored name is trimmed and in capitals,
    // "PRINTING PAPER".
    type("  printing paper  ");
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box("TxMeasure")));
    // Typing "k" in the list picks Kg, whose code is M0002; the code fills TxMeasure and the name
    // fills TxMeasureName.
    lookUp([](frmListView &dlg) { chooseByTyping(dlg, "k"); });
    QCOMPARE(box("TxMeasure")->text(), QString("M0002"));
    QCOMPARE(box("TxMeasureName")->text(), QString("Kg"));
    // The lookup leaves both shared help globals empty once it has filled the boxes.
    QCOMPARE(gHelpCol1, QString());
    QCOMPARE(gHelpCol2, QString());
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button("CmNew")));
    // Return on the focused CmNew button saves; an empty message list means no check refused the
    // entry.
    press(Qt::Key_Return);
    QVERIFY2(m_fixture.ui().shown.isEmpty(), qPrintable(m_fixture.ui().texts().join('\n')));

    RecordSet rs =
        gConnection.query("Select * from vstores_2024.inv_itemmaster where comp_code='01' and item_code='I0004'");
    QVERIFY(rs.next());
    QCOMPARE(rs.text("item_name"), QString("PRINTING PAPER"));
    QCOMPARE(rs.text("item_measure"), QString("M0002"));
    // The item type is the kind's own: 1 for other stores, 0 for fixed assets.
    QCOMPARE(rs.integer("item_type"), itemType);
    QCOMPARE(rs.text("unit_code"), QString("TVM"));
    QCOMPARE(rs.integer("created_by"), 2);
    QCOMPARE(rs.text("created_date"), QString("2024/05/06"));
    QCOMPARE(rs.text("created_time"), QString("10:11:12"));
    rs.close();
    // Saving moved the series on by one, from I0004 to I0005.
    QCOMPARE(value("Select no_value from vstores_2024.numbersetup where no_id='ITEM_01_NO'"), QString("I0005"));
    QVERIFY(gridRows().contains("I0004:PRINTING PAPER:Kg"));

    // The measurement stays for the next item.
    QCOMPARE(box("TxMeasure")->text(), QString("M0002"));
    QCOMPARE(box("TxMeasureName")->text(), QString("Kg"));
    // A second new entry with no new lookup: F5 saves straight away, and the row stores the M0002
    // still in the box.
    press(Qt::Key_F2);
    type("Glue");
    press(Qt::Key_F5);
    QCOMPARE(value("Select item_measure from vstores_2024.inv_itemmaster where item_code='I0005'"), QString("M0002"));
}

// Saves one item in each window kind and checks that the second draws its code from the same
// series as the first.
void TestItemMaster::itemKindsShareOneSeries()
{
    // Cleared first, so the help global left over from earlier steps is empty when the lookup
    // runs.
    gHelpCol1.clear();
    open("frmItemMasterGeneral");
    lookUp([](frmListView &dlg) { chooseByTyping(dlg, "nos"); });
    box("TxName")->setFocus();
    press(Qt::Key_F2);
    type("Toner");
    press(Qt::Key_F5);
    // The first window is deleted before the second is opened; m_w then points to the new one, and
    // cleanup deletes only that.
    delete m_w.data();
    open("frmFAItemMaster");
    lookUp([](frmListView &dlg) { chooseByTyping(dlg, "nos"); });
    press(Qt::Key_F2);
    // The fixed-asset window shows I0005 because the other-stores save just took I0004.
    QCOMPARE(box("TxCode")->text(), QString("I0005"));
    type("Scanner");
    press(Qt::Key_F5);
    // Both codes end up on the two names, "I0004,I0005", so neither save reused or skipped a
    // number.
    QCOMPARE(value("Select group_concat(item_code order by item_code) from vstores_2024.inv_itemmaster "
                   "where item_name in ('TONER','SCANNER')"),
             QString("I0004,I0005"));
}

// Each row leaves out one thing a new item needs and names the message, icon and focus that the
// save must give.
void TestItemMaster::newItemChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lookedUp");
    QTest::addColumn<QString>("measureName"); // typed by hand into the free-text box
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("focus");
    const QString noMeasure = "Please Select the Measurement.   ";
    QTest::newRow("no name") << "" << true << ""
                             << "Please Enter the Item Name.   " << int(MsgIcon::Information) << "TxName";
    QTest::newRow("no measurement") << "Stapler" << false << "" << noMeasure << int(MsgIcon::Critical) << "TxMeasure";
    // Text typed by hand into the measurement name box does not count as a choice; only a lookup
    // fills the code, so the save still refuses.
    QTest::newRow("measurement name typed, none chosen")
        << "Stapler" << false << "Nos" << noMeasure << int(MsgIcon::Critical) << "TxMeasure";
}

// A lookup is done only for rows that need one; the name box is filled after F2, and F5 then
// attempts the save.
void TestItemMaster::newItemChecks()
{
    QFETCH(QString, name);
    QFETCH(bool, lookedUp);
    QFETCH(QString, measureName);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QString, focus);
    open("frmItemMasterGeneral");
    if (lookedUp)
        lookUp([](frmListView &dlg) { chooseByTyping(dlg, "nos"); });
    QTest::keyClicks(box("TxMeasureName"), measureName);
    press(Qt::Key_F2);
    type(name);
    press(Qt::Key_F5);
    // Exactly one message, the expected one, so no second check also fired.
    QCOMPARE(m_fixture.ui().texts(), QStringList{message});
    QCOMPARE(int(m_fixture.ui().shown.last().icon), icon);
    QCOMPARE(m_fixture.ui().shown.last().title, QString("Inventory"));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(m_w->isEntering());
    // The fixture holds five items, so a count of 5 means the refused save wrote nothing.
    QCOMPARE(value("Select count(*) from vstores_2024.inv_itemmaster"), QString("5"));
}

// Lists typed names and whether a new item by that name is refused because another item already
// has it.
void TestItemMaster::duplicateNewNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("other stores: an other-stores item's name") << "frmItemMasterGeneral"
                                                               << "printing ink" << true;
    // Names of other companies' items count too, so the check is not limited to the current
    // company.
    QTest::newRow("other stores: another company's item") << "frmItemMasterGeneral"
                                                          << "Co2 Item" << true;
    // An other-stores item may take a fixed-asset item's name, but not the other way round: in the
    // fixed-asset window, names of either type count.
    QTest::newRow("other stores: a fixed-asset item's name is free") << "frmItemMasterGeneral"
                                                                     << "desktop computer" << false;
    QTest::newRow("fixed assets: an other-stores item's name") << "frmFAItemMaster"
                                                               << "PRINTING INK" << true;
    // The typed name is trimmed before the check, so a leading blank does not make it a different
    // name.
    QTest::newRow("fixed assets: leading blank") << "frmFAItemMaster"
                                                 << " desktop computer" << true;
    // The name is stored in capitals: it is compared as it will be stored.
    QTest::newRow("other stores: GLASS, typed with a sharp s") << "frmItemMasterGeneral"
                                                               << QString::fromUtf8("gla\u00df") << true;
    QTest::newRow("fixed assets: COFFEE, typed with a ligature") << "frmFAItemMaster"
                                                                 << QString::fromUtf8("co\ufb00ee") << true;
    // A rename keeps the name as typed: the capitals still meet.
    QTest::newRow("other stores: a stored name that kept its sharp s") << "frmItemMasterGeneral"
                                                                       << "fussmatte" << true;
    // The name as typed meets what the server's collation equates with it,
    // though its capitals spell the sharp s out and drop nothing of the accent.
    QTest::newRow("other stores: a sharp s the server takes for s")
        << "frmItemMasterGeneral" << QString::fromUtf8("stra\u00dfe") << true;
    QTest::newRow("fixed assets: an accent the server drops") << "frmFAItemMaster" << "cafe" << true;
}

// Adds six rows to the fixture's five, then saves a new item under the typed name in the given
// window.
void TestItemMaster::duplicateNewNames()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    // These rows give the special-character cases something to meet: names in capitals, names kept
    // as typed, and names that meet only under the server's collation.
    gConnection.execute(
        "Insert into vstores_2024.inv_itemmaster (comp_code, item_code, item_name, item_measure, item_type) "
        "values ('02','I0001','CO2 ITEM','M0001',1), ('01','I0091','GLASS','M0001',1), "
        "('01','I0092','COFFEE','M0001',0), ('02','I0002','Fu\u00dfmatte','M0001',1), "
        "('02','I0003','STRASE','M0001',1), ('02','I0004','Caf\u00e9','M0001',1)");
    open(window);
    lookUp([](frmListView &dlg) { chooseByTyping(dlg, "nos"); });
    press(Qt::Key_F2);
    type(typed);
    press(Qt::Key_F5);
    if (refused) {
        QCOMPARE(m_fixture.ui().texts(), QStringList{"The Same Brand Already Exists.   "});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box("TxName")));
        QVERIFY(m_w->isEntering());
        // Five fixture items plus six inserted rows make 11; an unchanged count means the refused
        // save wrote nothing.
        QCOMPARE(value("Select count(*) from vstores_2024.inv_itemmaster"), QString("11"));
    } else {
        QVERIFY2(m_fixture.ui().shown.isEmpty(), qPrintable(m_fixture.ui().texts().join('\n')));
        // An accepted name is stored trimmed and in capitals, as the new item's first code I0004.
        QCOMPARE(value("Select item_name from vstores_2024.inv_itemmaster where comp_code='01' and item_code='I0004'"),
                 typed.trimmed().toUpper());
    }
}

// Lists renames of a grid row and whether each is refused; the optional columns plant a clashing
// row or change the renamed row's own stored name first.
void TestItemMaster::renames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    // An other-stores item of another company, under the renamed first row's
    // own code, when not empty: only the row itself is passed over.
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("own"); // the first row's stored name, when not empty
    const QString none;
    // A fixed-asset window may rename an other-stores item, and the new name is stored as typed,
    // not in capitals.
    QTest::newRow("fixed assets rename an other-stores item, as typed")
        << "frmFAItemMaster" << 3 << "Printing Ink (Black)" << false << none << none;
    QTest::newRow("other stores: a fixed-asset item's name is free")
        << "frmItemMasterGeneral" << 1 << "Desktop Computer" << false << none << none;
    QTest::newRow("other stores: another row's name")
        << "frmItemMasterGeneral" << 1 << "printing ink" << true << none << none;
    QTest::newRow("fixed assets: a name of either type")
        << "frmFAItemMaster" << 1 << "Desktop Computer" << true << none << none;
    // Names are the same when their capitals are, however either was stored.
    QTest::newRow("other stores: a sharp s against its capitals")
        << "frmItemMasterGeneral" << 1 << QString::fromUtf8("Stra\u00dfe") << true << "STRASSE" << none;
    QTest::newRow("fixed assets: capitals against a stored sharp s")
        << "frmFAItemMaster" << 1 << "strasse" << true << QString::fromUtf8("Stra\u00dfe") << none;
    QTest::newRow("other stores: a ligature against its capitals")
        << "frmItemMasterGeneral" << 1 << QString::fromUtf8("\ufb01lter") << true << "FILTER" << none;
    // ... or when the server's collation equates them, though the capitals differ.
    QTest::newRow("other stores: an accent only the server drops")
        << "frmItemMasterGeneral" << 1 << "cafe" << true << QString::fromUtf8("Caf\u00e9") << none;
    QTest::newRow("fixed assets: an accent only the server adds")
        << "frmFAItemMaster" << 1 << QString::fromUtf8("Caf\u00e9") << true << "CAFE" << none;
    // Changing only the case of an item's own name is not a clash, because the row being renamed
    // is passed over.
    QTest::newRow("other stores: only the capitals of its own name change")
        << "frmItemMasterGeneral" << 1 << "Blanket Wash" << false << none << none;
    // The rows that hold the old name do not count: the same to the server, or
    // in capitals. Each half alone lets the rename through.
    QTest::newRow("own name kept a leading blank: its capitals meet it")
        << "frmItemMasterGeneral" << 1 << "BLANKET WASH" << false << none << " Blanket Wash";
    // The stored old name "Café" would match the other row "CAFE" only under the server's
    // collation, and the renamed row is left out of the check.
    QTest::newRow("another item the old name meets only to the server")
        << "frmItemMasterGeneral" << 1 << "Cafe" << false << "CAFE" << QString::fromUtf8("Caf\u00e9");
}

// Renames a grid row through F3 and checks the verdict, the stored name and that the item's
// measurement stays as it was.
void TestItemMaster::renames()
{
    QFETCH(QString, window);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, elsewhere);
    QFETCH(QString, own);
    // Plants an item in company 02 under the same code I0003, to show that only company 01's row
    // with that code is passed over, not every row with that code.
    if (!elsewhere.isEmpty())
        gConnection.execute("Insert into vstores_2024.inv_itemmaster (comp_code, item_code, item_name, item_measure, "
                            "item_type) values ('02','I0003',?,'M0001',1)",
                            {elsewhere});
    // Changes the stored name of company 01's I0003, which is the first row by name in both
    // listings.
    if (!own.isEmpty())
        gConnection.execute(
            "Update vstores_2024.inv_itemmaster set item_name=? where comp_code='01' and item_code='I0003'", {own});
    open(window);
    // Another measurement in the boxes does not change the item's.
    lookUp([](frmListView &dlg) { chooseByTyping(dlg, "kg"); });
    // Rows in the data are counted from 1 and grid rows from 0; column 1 holds the code.
    const QString code = m_w->gridModel()->text(row - 1, 1);
    // Rows that change the stored name must rename I0003, otherwise the planted name would not
    // belong to the renamed item.
    QVERIFY(own.isEmpty() || code == "I0003");
    // The measurement is read before the edit, so the last check can show that the Kg looked up
    // just before did not replace it.
    const QString measure = value("Select item_measure from vstores_2024.inv_itemmaster where item_code=?", {code});
    m_w->grid()->setCurrentIndex(m_w->gridModel()->index(row - 1, 1));
    // F3 edits the current grid row and loads its code into TxCode.
    press(Qt::Key_F3);
    QCOMPARE(box("TxCode")->text(), code);
    box("TxName")->setFocus();
    // Selecting all first means the typed text replaces the old name instead of being added to it.
    box("TxName")->selectAll();
    type(typed);
    press(Qt::Key_F5);
    const QString stored =
        value("Select item_name from vstores_2024.inv_itemmaster where comp_code='01' and item_code=?", {code});
    if (refused) {
        QCOMPARE(m_fixture.ui().texts(), QStringList{"Item Name Already Exists.   "});
        QVERIFY(m_w->editMode());
        // A refused rename leaves the stored name equal to the name the window kept as the old
        // one.
        QCOMPARE(stored, m_w->oldName());
        return;
    }
    QVERIFY2(m_fixture.ui().shown.isEmpty(), qPrintable(m_fixture.ui().texts().join('\n')));
    // A rename stores the name exactly as typed, with no trimming and no change of case.
    QCOMPARE(stored, typed);
    QCOMPARE(value("Select item_measure from vstores_2024.inv_itemmaster where item_code=?", {code}), measure);
    QCOMPARE(value("Select modified_date from vstores_2024.inv_itemmaster where item_code=?", {code}),
             QString("2024/05/06"));
}

void TestItemMaster::newNameAndRenameJudgedAlike_data()
{
    QTest::addColumn<QString>("stored"); // another company's other-stores item
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a sharp s the server takes for s") << "STRASE" << QString::fromUtf8("stra\u00dfe") << true;
    QTest::newRow("a sharp s against its capitals") << "STRASSE" << QString::fromUtf8("Stra\u00dfe") << true;
    QTest::newRow("capitals against a stored sharp s") << QString::fromUtf8("Stra\u00dfe") << "strasse" << true;
    QTest::newRow("one s fewer") << "STRASSE" << "strase" << false;
    QTest::newRow("an accent the server drops") << QString::fromUtf8("Caf\u00e9") << "cafe" << true;
    QTest::newRow("an accent the server adds") << "CAFE" << QString::fromUtf8("caf\u00e9") << true;
    QTest::newRow("a ligature against its capitals") << "FILTER" << QString::fromUtf8("\ufb01lter") << true;
    QTest::newRow("a stored leading blank") << " Bolt" << "bolt" << true;
    QTest::newRow("another name") << "BOLT" << "nut" << false;
}

// Checks ItemStore directly with both a rename and an add of the same typed name, against one
// planted company-02 item, and expects the same verdict from each.
void TestItemMaster::newNameAndRenameJudgedAlike()
{
    // A new name is stored in capitals and a rename as typed; either save
    // refuses a name exactly when the other does.
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    gConnection.execute("Insert into vstores_2024.inv_itemmaster (comp_code, item_code, item_name, item_measure, "
                        "item_type) values ('02','I0009',?,'M0001',1)",
                        {stored});
    // The item type is kept in ItemStore, but the item code is passed to each call.
    ItemStore store(1);
    // Renames I0003 away from "BLANKET WASH"; a refused rename leaves the name as it was.
    const CodeNameSaveResult renamed = store.renameEntry({"I0003", typed, {}}, "BLANKET WASH");
    QCOMPARE(renamed.duplicate, taken);
    // Restores the name in case the rename went through, so the renamed row cannot be what the add
    // then meets.
    gConnection.execute(
        "Update vstores_2024.inv_itemmaster set item_name='BLANKET WASH' where comp_code='01' and item_code='I0003'");
    // Adds I0004 with measurement M0001 and takes the number from the ITEM_01_NO series; only the
    // duplicate flag is compared.
    const CodeNameSaveResult added = store.addEntry({"I0004", typed, {"M0001"}}, "ITEM_01_NO");
    QCOMPARE(added.duplicate, taken);
}

// The tab walk starts from the widget that has the focus after opening: CmClose while browsing,
// TxName after F2.
void TestItemMaster::tabOrderByKeys_data()
{
    QTest::addColumn<bool>("entering");
    QTest::addColumn<QStringList>("tabs"); // from the control that has the focus
    QTest::newRow("browsing, from Close")
        << false << QStringList{"CmEdit", "CmNew", "GrItem", "TxMeasure", "TxMeasureName", "CmClose"};
    QTest::newRow("entering, from the name box")
        << true << QStringList{"GrItem", "TxMeasure", "TxMeasureName", "CmCancel", "CmNew", "TxCode", "TxName"};
}

// Uses the fixed-asset window and, when entering, presses F2 first; the walk must then match the
// listed names one Tab at a time.
void TestItemMaster::tabOrderByKeys()
{
    QFETCH(bool, entering);
    QFETCH(QStringList, tabs);
    open("frmFAItemMaster");
    if (entering)
        press(Qt::Key_F2);
    // Confirms the walk's starting point, since the expected list depends on it.
    QCOMPARE(QApplication::focusWidget()->objectName(), QString(entering ? "TxName" : "CmClose"));
    // While browsing, the walk skips the code and name boxes and CmCancel; while entering, it
    // reaches all of them.
    QCOMPARE(tabWalk(int(tabs.size())), tabs);
}

// Checks the measurement list's look and contents, that F1 can be pressed again to change the
// choice, that F1 elsewhere opens nothing, and that the code box refuses typing.
void TestItemMaster::measurementLookup()
{
    open("frmItemMasterGeneral");
    QVERIFY(!m_w->isEntering()); // the lookup works while browsing too
    QStringList seen;
    lookUp([&](frmListView &dlg) {
        QCOMPARE(dlg.windowTitle(), QString("Measurement"));
        QCOMPARE(dlg.columnWidth(1), 1500);
        QCOMPARE(dlg.columnWidth(2), 3050);
        QCOMPARE(dlg.grid()->model()->headerData(2, Qt::Horizontal).toString(), QString("Measurement"));
        // List rows are counted from 1, and the loop stops at the first empty code cell, so the
        // empty rows below the records are left out.
        for (int r = 1; !dlg.cellText(r, 1).isEmpty(); ++r)
            seen << dlg.cellText(r, 1) + ":" + dlg.cellText(r, 2);
        chooseByTyping(dlg, "n");
    });
    // Kg is listed before Nos though its code, M0002, is the higher one.
    QCOMPARE(seen, QStringList({"M0002:Kg", "M0001:Nos"}));
    QCOMPARE(box("TxMeasure")->text(), QString("M0001"));
    QCOMPARE(box("TxMeasureName")->text(), QString("Nos"));

    // With a measurement chosen, F1 offers every measurement again, so the choice can change.
    seen.clear();
    lookUp([&](frmListView &dlg) {
        for (int r = 1; !dlg.cellText(r, 1).isEmpty(); ++r)
            seen << dlg.cellText(r, 1);
        chooseByTyping(dlg, "k");
    });
    QCOMPARE(seen, QStringList({"M0002", "M0001"}));
    QCOMPARE(box("TxMeasure")->text(), QString("M0002"));
    QCOMPARE(box("TxMeasureName")->text(), QString("Kg"));

    // F1 in another box opens nothing.
    bool opened = false;
    // A driver that only records that it ran; if F1 in the name box opened a list, opened would
    // become true.
    frmListView::setTestDriver([&](frmListView &dlg) {
        opened = true;
        dlg.close();
    });
    QTest::keyClick(box("TxMeasureName"), Qt::Key_F1);
    frmListView::setTestDriver({});
    QVERIFY(!opened);
    // The code box takes no typing.
    QTest::keyClicks(box("TxMeasure"), "M0009");
    QTest::keyClick(box("TxMeasure"), Qt::Key_Backspace);
    QCOMPARE(box("TxMeasure")->text(), QString("M0002"));
}

// Each row makes the second lookup choose nothing: either no measurements are left, or the search
// finds none.
void TestItemMaster::lookupThatChoosesNothingKeepsBoxes_data()
{
    QTest::addColumn<bool>("noMeasurements");
    QTest::addColumn<QString>("search"); // typed in the list before Enter
    QTest::newRow("no measurement left: no list") << true << "";
    QTest::newRow("a search that finds nothing") << false << "zz";
}

// Picks Kg first, then opens a lookup that chooses nothing, and expects both boxes and the help
// globals to be left as they were.
void TestItemMaster::lookupThatChoosesNothingKeepsBoxes()
{
    QFETCH(bool, noMeasurements);
    QFETCH(QString, search);
    open("frmFAItemMaster");
    lookUp([](frmListView &dlg) { chooseByTyping(dlg, "kg"); });
    QCOMPARE(box("TxMeasure")->text(), QString("M0002"));
    // With every measurement deleted, the window opens no list at all, so the driver never runs.
    if (noMeasurements)
        gConnection.execute("Delete from vstores_2024.inv_measurement");
    bool shown = false;
    lookUp([&](frmListView &dlg) {
        shown = true;
        chooseByTyping(dlg, search);
    });
    // The list appears only while measurements remain.
    QCOMPARE(shown, !noMeasurements);
    QCOMPARE(box("TxMeasure")->text(), QString("M0002"));
    QCOMPARE(box("TxMeasureName")->text(), QString("Kg"));
    QCOMPARE(gHelpCol1, QString());
    QCOMPARE(gHelpCol2, QString());
}

// The test class is registered here; the last test is defined below it, which works because the
// class already declares it.
QTEST_MAIN(TestItemMaster)
#include "tst_db_itemmaster.moc"

void TestItemMaster::longNameKeepsTheWindowInTheArea()
{
    // An item name as long as the column takes.
    const int length = ItemStore(1).nameLength();
    QVERIFY(length >= 100);
    // The 32-character phrase, repeated length times, is cut to length-4 and four characters are
    // added, so with a length of 100 the name is 96 + 4 = 100 characters.
    const QString name = QStringLiteral("HEAVY DUTY PRESS ROLLER BEARING ").repeated(length).left(length - 4)
        + QStringLiteral("SKF4");
    // Inserted as an other-stores item of company 01, so it appears in the other-stores window.
    gConnection.execute("Insert into vstores_2024.inv_itemmaster (comp_code, item_code, item_name, item_measure, "
                        "item_type) values ('01', 'I0009', ?, 'M0001', 1)",
                        {name});
    // Registers the masters windows, so the registry can open "frmItemMasterGeneral" by name
    // inside the work area, as the menu does.
    registerMastersWindows();
    TestWorkArea work;
    QVERIFY(QTest::qWaitForWindowExposed(&work.area()));
    // Masters > Other Stores > Item Master.
    m_w = qobject_cast<ItemMasterWindow *>(WindowRegistry::instance().open(QStringLiteral("frmItemMasterGeneral")));
    QVERIFY(m_w);
    QTableView *grid = m_w->grid();
    int row = -1;
    // Finds the long name's grid row by matching column 2; the check below prints every row if it
    // is missing.
    for (int r = 0; r < m_w->gridModel()->recordCount(); ++r)
        if (m_w->gridModel()->text(r, 2) == name)
            row = r;
    QVERIFY2(row >= 0, qPrintable(gridRows().join(u'\n')));

    // Collects a description of each part that is cut off: the window, the label, the measurement
    // name box, and the code and measurement cells of the long row; empty strings mean a part is
    // fully in sight.
    const auto outOfSight = [&] {
        QStringList cut;
        cut << work.outOfSight(m_w->parentWidget(), QStringLiteral("the window"));
        cut << work.outOfSight(m_w->findChild<QLabel *>(QStringLiteral("Label1")), QStringLiteral("Measured In"));
        cut << work.outOfSight(box("TxMeasureName"), QStringLiteral("the measurement's name"));
        // Columns 1 and 3 are the cells on either side of the name, which must stay in sight even
        // though the name is wide.
        for (int column : {1, 3})
            cut << work.outOfSight(grid->viewport(), grid->visualRect(m_w->gridModel()->index(row, column)),
                                   m_w->gridModel()->headerData(column, Qt::Horizontal).toString());
        // Removes the empty results, so the joined text is empty only when every part is fully in
        // sight.
        cut.removeAll(QString());
        return cut.join(u'\n');
    };
    // Waits until the window has finished laying itself out in the area before measuring anything.
    QTRY_VERIFY(TestWorkArea::settled(m_w));
    QCOMPARE(outOfSight(), QString());
    // The name took the room that was left, not the room it wanted.
    QVERIFY2(grid->columnWidth(2) < grid->fontMetrics().horizontalAdvance(name),
             qPrintable(QString::number(grid->columnWidth(2))));
    // The name shows from its first letter.
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    // The top-left pixel of the name's cell is in sight, so the start of the name can be read.
    QVERIFY(work.outOfSight(grid->viewport(),
                            QRect(grid->visualRect(m_w->gridModel()->index(row, 2)).topLeft(), QSize(1, 1)),
                            QStringLiteral("the name's beginning"))
                .isEmpty());
}
