/*
 * Lists fixed asset bills with their payments for a unit and supplier over a date range; SetValues
 * lets another window fill the filters and run it. Each bill gets one row, and each payment past
 * the first adds a row under it. A bill spanning several rows becomes a bordered, light cyan block
 * followed by an empty row. The source database names go on every row of a bill, and a
 * double-click on a bill's first row opens that bill.
 */
#include "frmrptFixedAssetBillDetails.h"
#include "DateBox.h"
#include "Sheet.h"
#include "mdlVelmora.h"

#include <QGridLayout>
#include <QLabel>

namespace {
constexpr ColorNumber kLightCyan = 16777152;
// Column numbers from 1, in the order of the config's columns; Code (6), Inv Database (8) and Ac
// Database (9) have width 0.
enum Column { SlNo = 1, Supplier, InvoiceDate, InvoiceNo, Amount, Code, ChqNo, InvDatabase, AcDatabase, Paid, RefNo };
} // namespace

ReportConfig frmrptFixedAssetBillDetails::reportConfig()
{
    ReportConfig c;
    c.windowName = QStringLiteral("frmrptFixedAssetBillDetails");
    c.caption = QStringLiteral("Fixed Assets - Bill Details");
    c.dateRange = true;
    c.print = ReportConfig::PrintDoesNothing;
    c.placeholderTitle = QStringLiteral("Fixed Asset Bills");
    c.columns = {{QStringLiteral("Sl No"), 1200},        {QStringLiteral("Supplier"), 6000},
                 {QStringLiteral("Invoice Date"), 3000}, {QStringLiteral("Invoice No"), 3000},
                 {QStringLiteral("Amount"), 3200},       {QString(), 0},
                 {QStringLiteral("Chq No"), 3000},       {QStringLiteral("Inv Database"), 0},
                 {QStringLiteral("Ac Database"), 0},     {QStringLiteral("Amount"), 3000},
                 {QStringLiteral("Ref No"), 3500}};
    c.headingAlignedLeft = true;
    // Right alignment covers Amount (5) through Ref No (11).
    c.firstNumericColumn = Amount;
    c.lastNumericColumn = RefNo;
    return c;
}

frmrptFixedAssetBillDetails::frmrptFixedAssetBillDetails(QWidget *parent) : ReportWindow(reportConfig(), parent)
{
    // Filled by the bills-by-supplier report only: no lookup of its own.
    TxSuppCode = codeBox(QStringLiteral("TxSuppCode"), {}, false);
    QGridLayout *g = filterGrid();
    auto label = [this](const char *text) { return new QLabel(QString::fromLatin1(text), this); };
    g->addWidget(label("From Date"), 0, 0);
    g->addWidget(DtFrom, 0, 1);
    g->addWidget(label("To Date"), 0, 2);
    g->addWidget(Dtto, 0, 3);
    g->addWidget(label("Unit"), 1, 0);
    g->addWidget(TxUnitCode, 1, 1, 1, 3);
    g->addWidget(label("Supplier"), 2, 0);
    g->addWidget(TxSuppCode, 2, 1, 1, 3);
    setEnterChain({DtFrom, TxUnitCode, TxSuppCode});
    // A second chain, from the To date to the unit.
    setEnterChain({Dtto, TxUnitCode});
    orderButtons(
        {QStringLiteral("CmShow"), QStringLiteral("CmPrint"), QStringLiteral("CmExport"), QStringLiteral("CmClose")});
}

// Fills the filters, shows the window and runs Show at once with the given values.
void frmrptFixedAssetBillDetails::SetValues(const QString &xUnitCode, const QString &xUnitName,
                                            const QString &xSuppCode, const QString &xSuppName, const QDate &xDtFrom,
                                            const QDate &xDtTo)
{
    TxUnitCode->setChoice(xUnitCode, xUnitName);
    TxSuppCode->setChoice(xSuppCode, xSuppName);
    DtFrom->setDate(xDtFrom);
    Dtto->setDate(xDtTo);
    show();
    CmShow_Click();
}

void frmrptFixedAssetBillDetails::FillSheet()
{
    clearBody();
    BillFilter f;
    f.from = DtFrom->date();
    f.to = Dtto->date();
    f.unitCode = filterCode(TxUnitCode);
    f.supplierCode = filterCode(TxSuppCode);
    setTitle(billsTitle(f.from, f.to));

    Sheet &s = *sheet();
    int bills = 0;
    Decimal total;
    QList<QPair<int, int>> blocks;
    BillReportStore::current().billDetails(f, [&](const BillDetail &b) {
        // Only this first row is marked, so payment-only rows never drill down.
        const int first = ++row();
        s.setCellText(first, SlNo, QString::number(++bills));
        s.setCellText(first, Supplier, b.acName);
        // An invalid date leaves the cell empty.
        s.setCellText(first, InvoiceDate, b.date.isValid() ? dateText(b.date) : QString());
        s.setCellText(first, InvoiceNo, b.invoiceNo);
        // Rounded once, so the total equals the sum of the shown amounts.
        const Decimal amount = b.amount.rounded(2);
        s.setCellNumber(first, Amount, amount);
        total += amount;
        s.setCellText(first, Code, b.code);
        markDataRow(first);
        // The first payment line goes into the bill row, each further one under it.
        for (int i = 0; i < b.payments.size(); ++i) {
            const int n = i == 0 ? first : ++row();
            const BillPayment &p = b.payments.at(i);
            s.setCellText(n, ChqNo, p.chequeNo);
            s.setCellText(n, Paid, p.amount.toText(2));
            s.setCellText(n, RefNo, p.voucherNo);
        }
        // Every row of the bill, payment rows included, carries the source names.
        for (int n = first; n <= row(); ++n) {
            s.setCellText(n, InvDatabase, b.source.stores.str());
            s.setCellText(n, AcDatabase, b.source.accounts.str());
        }
        // E.g. a bill at row 5 with three payments: block 5 to 7, row 8 left empty, the next bill
        // at 9; a bill with one row or no payments gets neither.
        if (row() > first) {
            blocks.append({first, row()});
            ++row(); // one empty row after a block
        }
    });
    // One format for the list, then the blocks over it.
    styleBody(5, row(), Amount, Paid);
    // Only when at least one bill was written: Ref No to the last column in bold Arial 8.
    if (row() > 4) {
        s.SelectCells(5, RefNo, row(), s.ColumnCount());
        s.SetSelectionFont(QStringLiteral("ARIAL"), 8, true, false, false, false, 0, false, false);
    }
    // Blocks are styled after styleBody so that their borders and fill are not overwritten.
    for (const auto &[first, last] : std::as_const(blocks)) {
        s.SelectCells(first, 1, last, s.ColumnCount());
        s.SetSelectionBorder(-1, 1, 1, 1, -1, 1, 1, -1, -1, -1, -1);
        s.SetSelectionPattern(1, kLightCyan, kLightCyan);
    }
    // After a block the counter stands on its empty row, so the total lands two rows under that.
    const int t = nextTotalRow();
    s.setCellText(t, Supplier, QStringLiteral("Total No of Items. ") + QString::number(bills));
    s.setCellNumber(t, Amount, total);
    styleTotalRow(t, Supplier, InvoiceNo, Code);
    // Default end: RowCount the total row plus 5.
    finishFill(t);
}

void frmrptFixedAssetBillDetails::drillDown(int row)
{
    // Both cells are written on each bill's first row, the only rows marked as data.
    openFixedAssetBill(sheet()->CellText(row, Code), sheet()->CellText(row, InvDatabase));
}
