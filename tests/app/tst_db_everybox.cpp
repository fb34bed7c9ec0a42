#include "DateBox.h"
#include "Desktop.h"
#include "InvoiceEntryWindow.h"
#include "ItemGrid.h"
#include "KeyboardSupport.h"
#include "Startup.h"
#include "TestSupport.h"
#include "Ui.h"
#include "WindowRegistry.h"
#include "frmListView.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "mdlVelmora.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// Every text box of every window takes one line: a line break that comes in
// with a paste (a copied spreadsheet cell ends in CR LF) is not kept,
// whichever window or box it is.
class TestEveryBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void takesOneLine_data();
    void takesOneLine();
    void datesAreTheKitsBox_data();
    void datesAreTheKitsBox();
    void typedDatesAreTaken_data();
    void typedDatesAreTaken();
    void comingBackFromTheMenuKeepsTheCaret_data();
    void comingBackFromTheMenuKeepsTheCaret();
    void invoiceWindowsTabAsTheyRead_data();
    void invoiceWindowsTabAsTheyRead();

private:
    // Opens the window of that name over the main window.
    QPointer<QWidget> open(const QString &window);

    std::unique_ptr<ScopedScriptedUi> m_scripted;
    std::unique_ptr<QWidget> m_dialog;
};

namespace {
// The windows' date boxes by name; an entry grid brings its own DtMove.
    const QMap<QString, QStringList> kDateBoxes{
    {"frmInvoice", {"DtFrom", "DtTo"}},
    {"frmInvoiceMaster", {"DtInvoice", "DtMove", "DtReceipt"}},
    {"frmConsumption", {"DtFrom", "DtTo"}},
    {"frmConsumptionMaster", {"DTCons"}},
    {"frmOtherStoresInvoice", {"DtFrom", "DtTo"}},
    {"frmOtherInvoiceMaster", {"DtInvoice", "DtMove", "DtReceipt"}},
    {"frmFAInvoiceMaster", {"DtInvoice", "DtMove", "DtPO", "DtReceipt"}},
    {"frmrptConsumption", {"DtFrom", "Dtto"}},
    {"frmrptNewsprintStock", {"DtFrom"}},
    {"frmrptFABills", {"DtFrom", "Dtto"}},
    {"frmrptFixedAssetBillDetails", {"DtFrom", "Dtto"}},
    {"frmrptFAStock", {"DtFrom"}},
    {"frmrptFAPendingBills", {"DtFrom"}},
    {"frmrptFixedAssetInvoice", {"DtFrom"}},
};

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}
} // namespace

void TestEveryBox::initTestCase()
{
    registerAllWindows();
}

void TestEveryBox::init()
{
    connectAndReset();
    setClerkContext();
    // The unit that keeps the fixed-asset menus, so that their windows open too.
    gUnitCode = kFixedAssetUnit;
    m_scripted = std::make_unique<ScopedScriptedUi>();
}

void TestEveryBox::cleanup()
{
    m_dialog.reset();
    WindowRegistry::instance().unloadAll();
    delete frmMain::instance();
    m_scripted.reset();
}

void TestEveryBox::takesOneLine_data()
{
    QTest::addColumn<QString>("window");
    QStringList names = WindowRegistry::instance().registeredNames();
    names.sort();
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
    // The two dialogs that are not child windows.
    QTest::newRow("frmLogin") << QStringLiteral("frmLogin");
    QTest::newRow("frmListView") << QStringLiteral("frmListView");
}

QPointer<QWidget> TestEveryBox::open(const QString &window)
{
    frmMain &main = frmMain::load();
    main.resize(1200, 800);
    main.show();
    if (window == u"frmLogin")
        m_dialog = std::make_unique<frmLogin>();
    else if (window == u"frmListView")
        m_dialog = std::make_unique<frmListView>();
    if (m_dialog) {
        m_dialog->show();
        return m_dialog.get();
    }
    return WindowRegistry::instance().open(window);
}

void TestEveryBox::takesOneLine()
{
    QFETCH(QString, window);
    QPointer<QWidget> w = open(window);
    QVERIFY2(w, qPrintable(window + " did not open"));

    const auto boxes = w->findChildren<QLineEdit *>();
    for (QLineEdit *box : boxes) {
        // Date and combo boxes judge their editors' texts by their own rules.
        QWidget *owner = box->parentWidget();
        if (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner))
            continue;
        const QString name = box->objectName().isEmpty() ? QStringLiteral("(a box)") : box->objectName();
        const QString before = box->text();
        const auto said = [&] {
            return QStringLiteral("%1 %2 holds %3").arg(window, name, QString::fromLatin1(box->text().toUtf8().toHex()));
        };
        // As a paste of one cell at the end of what the box holds.
        box->end(false);
        box->insert(QStringLiteral("a\r\n"));
        QVERIFY2(!hasLineBreak(box->text()), qPrintable(said()));
        // A break inside what comes in keeps the words apart (a box of
        // fewer than three characters refuses the paste whole).
        box->setText(QString());
        box->insert(QStringLiteral("a\r\nb"));
        QVERIFY2(box->text() == u"a b" || box->text().isEmpty(), qPrintable(said()));
        box->setText(before);
    }
}

// Every date box of every window is the kit's, configured in one place, so
// that a date typed in full is the date typed wherever it is typed.
void TestEveryBox::datesAreTheKitsBox_data()
{
    takesOneLine_data();
}

void TestEveryBox::datesAreTheKitsBox()
{
    QFETCH(QString, window);
    QPointer<QWidget> w = open(window);
    QVERIFY2(w, qPrintable(window + " did not open"));

    QStringList found;
    const auto boxes = w->findChildren<QAbstractSpinBox *>();
    for (QAbstractSpinBox *box : boxes) {
        found << box->objectName();
        const QString said = window + " " + box->objectName();
        auto *date = qobject_cast<DateBox *>(box);
        QVERIFY2(date, qPrintable(said + " is not the kit's date box"));
        QCOMPARE(date->text(), dateText(date->date()));
    }
    found.sort();
    QCOMPARE(found, kDateBoxes.value(window));
}

void TestEveryBox::typedDatesAreTaken_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    for (auto i = kDateBoxes.cbegin(); i != kDateBoxes.cend(); ++i) {
        for (const QString &box : i.value()) {
            // The grid's own box is typed into in the grid's tests.
            if (box != u"DtMove")
                QTest::newRow(qPrintable(i.key() + " " + box)) << i.key() << box;
        }
    }
}

// In every window, a date typed as a keyboard types it is the date taken, and
// one that names no date is refused in red and put back by Escape, which
// leaves the window open.
void TestEveryBox::typedDatesAreTaken()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QPointer<QWidget> w = open(window);
    QVERIFY2(w, qPrintable(window + " did not open"));
    auto *date = w->findChild<DateBox *>(box);
    QVERIFY(date);
    if (!date->isEnabled()) {
        // An entry window takes its dates once a new record is begun.
        auto *newButton = w->findChild<QPushButton *>(QStringLiteral("CmNew"));
        QVERIFY2(newButton, qPrintable(window + " has no New"));
        mouseClick(newButton, newButton->rect().center());
        QVERIFY2(date->isEnabled(), qPrintable(window + " " + box + " stays disabled"));
    }
    const QDate held = date->date();
    makeActive(w->window());

    date->setFocus(Qt::TabFocusReason);
    keyboardType(date, QStringLiteral("31Jun2025"));
    keyboardKey(date, Qt::Key_Return);
    QVERIFY(date->hasFocus());
    QVERIFY(date->showsNoDate());
    QCOMPARE(date->date(), held);
    keyboardKey(date, Qt::Key_Escape);
    QVERIFY2(w && w->isVisible(), qPrintable(window + " closed on the Escape that put the date back"));
    QCOMPARE(date->text(), dateText(held));

    date->setFocus(Qt::TabFocusReason);
    keyboardType(date, QStringLiteral("31Jul25"));
    keyboardKey(date, Qt::Key_Return);
    QCOMPARE(date->date(), QDate(2025, 7, 31));
    QCOMPARE(date->text(), QStringLiteral("31-Jul-2025"));
    QCOMPARE(m_scripted->ui.texts(), QStringList());
}

void TestEveryBox::comingBackFromTheMenuKeepsTheCaret_data()
{
    takesOneLine_data();
}

// In every window, a box the clerk is in keeps the caret where the clerk put
// it when its right-click menu closes: whatever selects a box's text on
// entry takes the menu's going for no entry.
void TestEveryBox::comingBackFromTheMenuKeepsTheCaret()
{
    QFETCH(QString, window);
    QPointer<QWidget> w = open(window);
    QVERIFY2(w, qPrintable(window + " did not open"));
    makeActive(w->window());

    int tried = 0;
    QList<QPointer<QLineEdit>> boxes;
    for (QLineEdit *box : w->findChildren<QLineEdit *>())
        boxes << box;
    for (const QPointer<QLineEdit> &box : boxes) {
        QVERIFY2(w, qPrintable(window + " closed"));
        if (!box)
            continue;
        QWidget *owner = box->parentWidget();
        if (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner) || !box->isVisible()
            || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus
            || box->contextMenuPolicy() != Qt::DefaultContextMenu)
            continue;
        const QString said = window + " " + box->objectName();
        // A window may hold the focus in a box until it is filled in.
        box->setFocus(Qt::TabFocusReason);
        if (!box->hasFocus())
            continue;
        if (box->text().size() < 2)
            box->setText(QStringLiteral("12"));
        box->setCursorPosition(1);
        const QPoint at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        contextClick(box, at);
        QTRY_VERIFY2(qobject_cast<QMenu *>(QApplication::activePopupWidget()), qPrintable(said + " shows no menu"));
        const QPointer<QWidget> menu = QApplication::activePopupWidget();
        if (onRealDisplay())
            keyboardKey(box, Qt::Key_Escape);
        else
            QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY2(!menu || !menu->isVisible(), qPrintable(said));
        QVERIFY2(box, qPrintable(said + " went with its window: the menu's Escape reached it"));
        QTRY_VERIFY2(box->hasFocus(), qPrintable(said + " lost the focus"));
        QCoreApplication::processEvents();
        QVERIFY2(!box->hasSelectedText(), qPrintable(said + " selected " + box->selectedText()));
        QVERIFY2(box->cursorPosition() == 1, qPrintable(said + QStringLiteral(" caret at %1").arg(box->cursorPosition())));
        ++tried;
    }
    if (tried == 0)
        QSKIP("No text box takes the focus when the window opens");
}

void TestEveryBox::invoiceWindowsTabAsTheyRead_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order"); // from the invoice number box on
    // The buttons that a new entry leaves disabled are passed by.
    QTest::newRow("other stores") << QStringLiteral("frmOtherInvoiceMaster")
                                  << QStringList{"DtInvoice", "DtReceipt",      "TxSuppCode",      "TxSuppName",
                                                 "TxGST",     "GrInvoice",      "TxNarration",     "TxTCS",
                                                 "TxFreight", "TxCGST",         "TxSGST",          "TxIGST",
                                                 "TxTotal",   "TxRoundOffPlus", "TxRoundOffMinus", "TxGrandTotal",
                                                 "CmNew",     "CmRemove",       "CmCancel"};
    QTest::newRow("fixed assets")
        << QStringLiteral("frmFAInvoiceMaster")
        << QStringList{
               "DtPO",  "DtReceipt",      "TxSuppCode", "TxSuppName",   "GrInvoice", "TxNarration",     "TxFreight",
               "TxVat", "TxRoundOffPlus", "TxTotal",    "TxPreparedBy", "TxCess",    "TxRoundOffMinus", "TxGrandTotal",
               "CmNew", "CmChqDetails",   "CmCancel",   "TxPO",         "DtInvoice"};
    QTest::newRow("newsprint") << QStringLiteral("frmInvoiceMaster")
                               << QStringList{"CmEditInv",  "DtInvoice",       "DtReceipt",      "TxSuppCode",
                                              "TxSuppName", "TxBrandCode",     "TxBrandName",    "GrInvoice",
                                              "TxFreight",  "TxWeight",        "TxRoundOffPlus", "TxNet",
                                              "TxTaxable",  "TxRoundOffMinus", "TxCGST",         "TxSGST",
                                              "TxIGST",     "TxTCS",           "TxTotal",        "TxGrandTotal",
                                              "CmNew",      "Cmrelease",       "CmCancel"};
}

// Tab in a new invoice goes through the window from the top: the boxes above
// the lines, the lines (the grid itself, left by the next Tab), the boxes below
// them, the buttons; round to the invoice number box.
void TestEveryBox::invoiceWindowsTabAsTheyRead()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    QPointer<QWidget> w = open(window);
    QVERIFY2(w, qPrintable(window + " did not open"));
    auto *entry = qobject_cast<InvoiceEntryWindow *>(w);
    QVERIFY(entry);
    makeActive(w->window());
    entry->CmNew_Click();
    auto *first = w->findChild<QLineEdit *>(QStringLiteral("TxInvoiceNo"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));
    const auto name = [](QWidget *f) {
        // The date box and the grid take the focus in a part of their own.
        for (QWidget *p = f; p; p = p->parentWidget())
            if (qobject_cast<DateBox *>(p) || qobject_cast<ItemGrid *>(p))
                return p->objectName();
        return f->objectName();
    };
    QStringList went;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
        went << name(QApplication::focusWidget());
    }
    QCOMPARE(went, order);
}

QTEST_MAIN(TestEveryBox)
#include "tst_db_everybox.moc"
