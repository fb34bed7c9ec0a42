#include "DateBox.h"
#include "Desktop.h"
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

private:
    // Opens the window of that name over the main window.
    QPointer<QWidget> open(const QString &window);

    std::unique_ptr<ScopedScriptedUi> m_scripted;
    std::unique_ptr<QWidget> m_dialog;
};

namespace {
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

    // The windows' date boxes by name; an entry grid brings its own DtMove.
    static const QMap<QString, QStringList> named{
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
    QCOMPARE(found, named.value(window));
}

QTEST_MAIN(TestEveryBox)
#include "tst_db_everybox.moc"
