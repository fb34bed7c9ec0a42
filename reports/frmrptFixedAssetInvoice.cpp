/*
 * Lists the pending bills of one chosen kind as on a date, filtered by unit and supplier, with a
 * serial number, a count and an amount total, and opens a fixed-asset bill from its row.
 * reportConfig gives the columns, hidden keys and print layout, and the constructor passes them to
 * ReportWindow before it lays out the filters. SetValues lets a caller preset unit, supplier and
 * type, then shows the window and runs Show. FillSheet records the kind it filled for in m_kind.
 * drillDown reads m_kind back, so a drill-down follows the rows on the sheet, not what the type
 * box shows now.
 */
#include "frmrptFixedAssetInvoice.h"
#include "DateBox.h"
#include "Sheet.h"
#include "Ui.h"
#include "mdlVelmora.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
// Serial, supplier, bill date, the supplier's invoice number as text (never
// summed) and the amount; the bill rows end at the first row without a key.
PrintMapping printMapping()
{
    PrintMapping m;
    m.lastFields = {PrintField::Text, PrintField::Amount};
    return m;
}
} // namespace

ReportConfig frmrptFixedAssetInvoice::reportConfig()
{
    ReportConfig c;
    c.windowName = QStringLiteral("frmrptFixedAssetInvoice");
    c.caption = QStringLiteral("Fixed Assets Invoice");
    c.print = ReportConfig::Prints;
    c.placeholderTitle = QStringLiteral("Pending Fixed Asset Bills");
    // The sixth column has no heading and no width, so it is not seen; FillSheet writes columns 1
    // to 5 and 7 directly and puts each bill's code through kCode.
    c.columns = {{QStringLiteral("Sl No"), 1200},        {QStringLiteral("Supplier"), 6000},
                 {QStringLiteral("Invoice Date"), 3000}, {QStringLiteral("Invoice No"), 3000},
                 {QStringLiteral("Amount"), 3200},       {QString(), 0},
                 {QStringLiteral("Voucher"), 3000}};
    // Two zero-width key columns carry each row's store and account database names, set by
    // setRowKey in FillSheet; drillDown passes the store one to openFixedAssetBill.
    c.keyColumns = {{QStringLiteral("Inv Database"), 0}, {QStringLiteral("Ac Database"), 0}};
    c.headingAlignedLeft = true;
    c.firstNumericColumn = 5;
    c.lastNumericColumn = 7;
    c.printMapping = printMapping();
    return c;
}

frmrptFixedAssetInvoice::frmrptFixedAssetInvoice(QWidget *parent) : ReportWindow(reportConfig(), parent)
{
    // The type box's index is the bill type number: SetValues sets it from the caller's text and
    // FillSheet maps it with billKindOf.
    CbType = billTypeList(this);
    // Filled by the pending-bills report only: no lookup of its own.
    TxSuppCode = codeBox(QStringLiteral("TxSuppCode"), {}, false);
    QGridLayout *g = filterGrid();
    auto label = [this](const char *text) { return new QLabel(QString::fromLatin1(text), this); };
    g->addWidget(label("Ason Date"), 0, 0);
    g->addWidget(DtFrom, 0, 1);
    g->addWidget(label("Type"), 0, 2);
    g->addWidget(CbType, 0, 3);
    g->addWidget(label("Unit"), 1, 0);
    g->addWidget(TxUnitCode, 1, 1, 1, 3);
    g->addWidget(label("Supplier"), 2, 0);
    g->addWidget(TxSuppCode, 2, 1, 1, 3);
    // Enter moves from the date to the unit to the supplier; the type box is left out of the
    // chain.
    setEnterChain({DtFrom, TxUnitCode, TxSuppCode});
    orderButtons(
        {QStringLiteral("CmShow"), QStringLiteral("CmPrint"), QStringLiteral("CmExport"), QStringLiteral("CmClose")});
    DtFrom->setFocus();
}

void frmrptFixedAssetInvoice::SetValues(const QString &xUnitCode, const QString &xUnitName, const QString &xSuppCode,
                                        const QString &xSuppName, const QString &xType)
{
    TxUnitCode->setChoice(xUnitCode, xUnitName);
    TxSuppCode->setChoice(xSuppCode, xSuppName);
    // xType must parse as an integer that names a known bill kind; anything else, such as "abc"
    // (ok false) or a number billKindOf maps to None, sets index -1, so the next fill asks for a
    // type.
    bool ok = false;
    const int type = xType.toInt(&ok);
    CbType->setCurrentIndex(ok && billKindOf(type) != BillKind::None ? type : -1);
    show();
    // Fills at once with the preset filters, so the caller sees results without pressing Show.
    CmShow_Click();
}

void frmrptFixedAssetInvoice::FillSheet()
{
    clearBody();
    // m_kind is cleared before the type check, so after a refused fill drillDown does nothing on
    // the rows left from before.
    m_kind = BillKind::None;
    // The title is set before the check, so even a refused fill shows the chosen date.
    setTitle(QStringLiteral("Pending Fixed Asset Bills As on ") + dateText(DtFrom->date()));
    const BillKind kind = billKindOf(CbType->currentIndex());
    if (kind == BillKind::None) {
        MsgBox(QStringLiteral("Please Select a Type"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    m_kind = kind;
    Sheet &s = *sheet();
    int serial = 0;
    Decimal total;
    // The callback runs once per pending bill; row() is moved on one each time and its new value
    // is that bill's sheet row.
    BillReportStore::current().pendingInvoices(
        kind, filterCode(TxUnitCode), filterCode(TxSuppCode), [&](const PendingInvoice &r) {
            const int n = ++row();
            s.setCellText(n, 1, QString::number(++serial));
            s.setCellText(n, 2, r.acName);
            // A bill with no valid date gets a blank date cell rather than a formatted invalid
            // date.
            s.setCellText(n, 3, r.date.isValid() ? dateText(r.date) : QString());
            s.setCellText(n, 4, r.invoiceNo);
            // The amount is rounded before it is shown and summed, so the total matches the shown
            // amounts: 1.234 and 2.341 show as 1.23 and 2.34 and total 3.57, where the raw sum
            // would be 3.575.
            const Decimal amount = r.amount.rounded(2);
            s.setCellNumber(n, 5, amount);
            total += amount;
            s.setCellText(n, kCode, r.code);
            // Column 7 reads "Generated" only for bills with the generated flag and is left blank
            // otherwise.
            s.setCellText(n, 7, r.generated ? QStringLiteral("Generated") : QString());
            setRowKey(n, kInvDatabase, r.source.stores.str());
            setRowKey(n, kAcDatabase, r.source.accounts.str());
        });
    styleBody(5, row(), 5, s.ColumnCount());
    // The total row holds the bill count in column 2 and the amount sum in column 5; with no bills
    // it reads "Total No of Items. 0" and a zero total.
    const int t = nextTotalRow();
    s.setCellText(t, 2, QStringLiteral("Total No of Items. ") + QString::number(serial));
    s.setCellNumber(t, 5, total);
    styleTotalRow(t, 2, 4, s.ColumnCount());
    finishFill(t);
}

void frmrptFixedAssetInvoice::drillDown(int row)
{
    // Only a fixed-asset bill has a window to open it in.
    if (m_kind != BillKind::FixedAssets)
        return;
    // Reads the hidden bill code and the store database key of the clicked row.
    openFixedAssetBill(sheet()->CellText(row, kCode), rowKey(row, kInvDatabase));
}
