#include "DateBox.h"
#include "GstGrid.h"
#include "KeyboardSupport.h"
#include "PurchasesWindows.h"
#include "TestSupport.h"
#include "frmListView.h"
#include "frmOtherInvoiceMaster.h"
#include "mdlVelmora.h"
#include <QMdiArea> // WindowRegistry.h reads the area inline
#include "WindowRegistry.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The amounts of an invoice typed as a clerk types them on a real keyboard,
// with a middle click pasting what is selected elsewhere or a German
// keypad's decimal key: what the boxes show is what is worked out and stored.
class TestNumberEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shownWorkedOutAndStoredAlike_data();
    void shownWorkedOutAndStoredAlike();

private:
    void pick(QWidget *target, const QString &search);
    // The amount typed into `box` by the way the row names.
    void typeAmount(QLineEdit *box, const QString &way, const QString &amount, const QString &elsewhere);

    std::unique_ptr<ScopedScriptedUi> m_scripted;
    QPointer<frmOtherInvoiceMaster> m_w;
};

void TestNumberEntry::initTestCase()
{
    registerPurchasesWindows();
}

void TestNumberEntry::init()
{
    connectAndReset();
    setClerkContext();
    gSelectedCode.clear();
    m_scripted = std::make_unique<ScopedScriptedUi>();
}

void TestNumberEntry::cleanup()
{
    frmListView::setTestDriver({});
    WindowRegistry::instance().unloadAll();
    m_scripted.reset();
}

// F1 on the control; the lookup list takes the first row whose name begins with `search`.
void TestNumberEntry::pick(QWidget *target, const QString &search)
{
    frmListView::setTestDriver([search](frmListView &lv) {
        QTest::keyClicks(lv.searchBox(), search);
        QTest::keyClick(lv.searchBox(), Qt::Key_Return);
    });
    QTest::keyClick(target, Qt::Key_F1);
    frmListView::setTestDriver({});
}

// "middle click": `amount` typed, then a middle click at the box's end with
// `elsewhere` selected in another program. "German keypad": `amount` typed
// with the keypad's decimal key for its point, which types "," there.
void TestNumberEntry::typeAmount(QLineEdit *box, const QString &way, const QString &amount, const QString &elsewhere)
{
    if (way == u"middle click") {
        keyboardType(box, amount);
        QApplication::clipboard()->setText(elsewhere, QClipboard::Selection);
        mouseClick(box, QPoint(box->width() - 3, box->height() / 2), Qt::MiddleButton);
        return;
    }
    const QStringList parts = amount.split(u'.');
    keyboardType(box, parts.at(0));
    keyboardKeypadDecimal(box, u',');
    keyboardType(box, parts.at(1));
}

void TestNumberEntry::shownWorkedOutAndStoredAlike_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("freight");
    QTest::addColumn<int>("beeps");
    // Rate 36.45 with "1,5" selected elsewhere; Freight 10 with "7".
    QTest::newRow("a middle click pastes nothing") << "middle click"
                                                   << "36.45"
                                                   << "10" << 2;
    QTest::newRow("German keypad: 36,45 and 12,50") << "German keypad"
                                                    << "36.45"
                                                    << "12.50" << 0;
}

void TestNumberEntry::shownWorkedOutAndStoredAlike()
{
    QFETCH(QString, way);
    QFETCH(QString, rate);
    QFETCH(QString, freight);
    QFETCH(int, beeps);
    if (way == u"middle click" && !QApplication::clipboard()->supportsSelection())
        QSKIP("This platform has no selection to paste with a middle click.");

    m_w =
        qobject_cast<frmOtherInvoiceMaster *>(WindowRegistry::instance().open(QStringLiteral("frmOtherInvoiceMaster")));
    QVERIFY(m_w);
    makeActive(m_w);
    m_w->CmNew_Click();
    m_w->DtInvoice->setDate(QDate(2024, 8, 10));
    m_w->DtReceipt->setDate(QDate(2024, 8, 12));
    QTest::keyClicks(m_w->TxInvoiceNo, QStringLiteral("KOS/36"));
    QTest::keyClick(m_w->TxInvoiceNo, Qt::Key_Return);
    QTest::keyClick(m_w->DtInvoice, Qt::Key_Return);
    QTest::keyClick(m_w->DtReceipt, Qt::Key_Return);
    pick(m_w->TxSuppCode, QStringLiteral("Kerala"));
    QTest::keyClick(m_w->TxSuppCode, Qt::Key_Return);

    // Line 1: 2 of an item at the rate typed, 9 % CGST and SGST.
    QLineEdit *editor = m_w->grid()->editor();
    pick(editor, QStringLiteral("CLEANING CLOTH"));
    keyboardKey(editor, Qt::Key_Return);
    keyboardType(editor, QStringLiteral("2"));
    keyboardKey(editor, Qt::Key_Return);
    QCOMPARE(m_w->grid()->CurCol, int(GstGrid::Rate));
    typeAmount(editor, way, rate, QStringLiteral("1,5"));
    QCOMPARE(editor->text(), rate);
    keyboardKey(editor, Qt::Key_Return);
    for (const char *percent : {"9", "9", "0"}) {
        keyboardType(editor, QString::fromLatin1(percent));
        keyboardKey(editor, Qt::Key_Return);
    }
    keyboardKey(editor, Qt::Key_Return);
    QVERIFY(m_w->TxNarration->hasFocus());

    m_w->TxFreight->setFocus();
    typeAmount(m_w->TxFreight, way, freight, QStringLiteral("7"));
    const QString freightShown = m_w->TxFreight->text();
    QCOMPARE(freightShown, InvoiceKit::number(freight).toText(2));

    // 2 x 36.45 = 72.90; each 9 % is 6.56.
    const auto line = [this] {
        QStringList cells;
        for (int c : {GstGrid::Rate, GstGrid::Cgst, GstGrid::Sgst, GstGrid::Amount})
            cells << m_w->grid()->cell(1, c);
        return cells.join(u'|');
    };
    QCOMPARE(line(), QStringLiteral("36.45|6.56|6.56|86.02"));
    QCOMPARE(m_w->TxTotal->text(), QStringLiteral("72.90"));

    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    QCOMPARE(line(), QStringLiteral("36.45|6.56|6.56|86.02"));
    QCOMPARE(m_w->TxFreight->text(), freightShown);
    QCOMPARE(GetFirstValue("Select concat_ws('|', g.inv_freight, g.inv_gross_total, t.invtrans_rate, "
                           "t.invtrans_amount) from vstores_2024.inv_invoice_gen g join "
                           "vstores_2024.inv_invoice_trans_gen t on t.invtrans_id=g.inv_trans_id and "
                           "t.comp_code=g.comp_code and t.unit_code=g.unit_code where g.inv_invoice_no='KOS/36'"),
             freightShown + QStringLiteral("|72.90|36.45|86.02"));
    QCOMPARE(m_scripted->ui.beeps, beeps);
}

QTEST_MAIN(TestNumberEntry)
#include "tst_db_numberentry.moc"
