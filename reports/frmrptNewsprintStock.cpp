/*
 * Lists the newsprint reels in stock as on a date, grouped under a heading per unit, with each
 * reel's weight, rate and amount and totals of reels, weight and amount. reportConfig gives the
 * columns and the printed fields. The constructor builds the filter boxes: supplier and brand
 * search by name, and GSM and reel type list codes, all from NewsprintReportStore. FillSheet
 * gathers every filter into one StockFilter, streams the matching rows from the store, and starts
 * a new unit heading whenever the unit code differs from the previous row's. So one heading per
 * unit appears only when the store returns each unit's rows together.
 */
#include "frmrptNewsprintStock.h"
#include "DateBox.h"
#include "NewsprintReportStore.h"
#include "Sheet.h"
#include "mdlVelmora.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Shared by the print mapping and the on-screen total row, so the printed and shown totals carry
// the same label.
const QString kTotalLabel = QStringLiteral("Total No of Reels. ");
} // namespace

ReportConfig frmrptNewsprintStock::reportConfig()
{
    ReportConfig c;
    c.windowName = QStringLiteral("frmrptNewsprintStock");
    c.caption = QStringLiteral("Newsprint Stock");
    c.placeholderTitle = QStringLiteral("Newsprint Stock");
    c.columns = {
        {QStringLiteral("Sl No"), 1200},        {QStringLiteral("Supplier"), 6000},  {QStringLiteral("Brand"), 3200},
        {QStringLiteral("Reel No"), 3200},      {QStringLiteral("Reel Type"), 3500}, {QStringLiteral("GSM"), 2000},
        {QStringLiteral("Weight(KG)"), 2500},   {QStringLiteral("Rate"), 2000},      {QStringLiteral("Amount"), 3000},
        {QStringLiteral("Invoice Date"), 3500}, {QStringLiteral("Invoice No"), 3500}};
    c.headingAlignedLeft = true;
    c.firstNumericColumn = 7;
    c.lastNumericColumn = 11;
    // Printed: serial, supplier, reel number, weight and amount.
    c.printMapping = unitListPrintMapping({1, 2, 4, 7, 9}, kTotalLabel);
    return c;
}

frmrptNewsprintStock::frmrptNewsprintStock(QWidget *parent) : ReportWindow(reportConfig(), parent)
{
    CbStockType = makeStockTypeBox();
    // The unit box is made read-only here, so the unit filter cannot be typed in this window.
    TxUnitCode->setReadOnly(true);
    // The first lookup column has zero width and holds the code unseen; the second shows the name
    // at 6000. The list is captured by copy in both the GSM and reel-type lookups.
    const QList<LookupColumn> typeColumns{{0, QStringLiteral("Type")}, {6000, QStringLiteral("Type Name")}};
    // The supplier and brand lists search the names for the box's text.
    TxSuppCode = nameSearchBox(QStringLiteral("TxSuppCode"), [](const QString &t) {
        return Lookup::scheme(NewsprintReportStore::current().supplierLookup(t));
    });
    TxBrandCode = nameSearchBox(QStringLiteral("TxBrandCode"), [](const QString &t) {
        return Lookup::scheme(NewsprintReportStore::current().brandLookup(t));
    });
    TxGSM = codeBox(
        QStringLiteral("TxGSM"),
        [typeColumns] {
            return Lookup::of(NewsprintReportStore::current().gsmLookup(), QStringLiteral("Type"), 6000, typeColumns);
        },
        true);
    TxReelType = codeBox(
        QStringLiteral("TxReelType"),
        [typeColumns] {
            return Lookup::of(NewsprintReportStore::current().reelTypeLookup(), QStringLiteral("Type"), 6000,
                              typeColumns);
        },
        true);
    // A plain box with no lookup; FillSheet passes its text unchanged as the filter's search.
    TxSearch = makeBox(QStringLiteral("TxSearch"), this);

    QGridLayout *g = filterGrid();
    auto label = [this](const char *text) { return new QLabel(QString::fromLatin1(text), this); };
    g->addWidget(label("Ason Date"), 0, 0);
    g->addWidget(DtFrom, 0, 1);
    g->addWidget(label("Search"), 0, 2);
    g->addWidget(TxSearch, 0, 3);
    g->addWidget(label("Brand"), 0, 4);
    g->addWidget(TxBrandCode, 0, 5);
    g->addWidget(label("Stock Type"), 1, 0);
    g->addWidget(CbStockType, 1, 1);
    g->addWidget(label("Unit"), 1, 2);
    g->addWidget(TxUnitCode, 1, 3);
    g->addWidget(label("GSM"), 1, 4);
    g->addWidget(TxGSM, 1, 5);
    g->addWidget(label("Supplier"), 2, 0);
    g->addWidget(TxSuppCode, 2, 1, 1, 3);
    g->addWidget(label("Reel Type"), 2, 4);
    g->addWidget(TxReelType, 2, 5);

    // Only the four lookup boxes get selectOnEntry; the search and unit boxes do not.
    for (QLineEdit *b : {TxSuppCode, TxBrandCode, TxGSM, TxReelType})
        selectOnEntry(b);
    // Enter runs through the filters to Show and skips the search box. The Tab order below puts
    // the search box after the reel type instead.
    setEnterChain({DtFrom, CbStockType, TxUnitCode, TxSuppCode, TxBrandCode, TxGSM, TxReelType, CmShow});
    setTabOrder(TxReelType, TxSearch);
}

void frmrptNewsprintStock::FillSheet()
{
    clearBody();
    // Only the second stock type (index 1) counts as press stock; every other index, including -1
    // for no choice, does not.
    const bool press = CbStockType->currentIndex() == 1;
    setTitle(
        QStringLiteral("Newsprint Purchase (%1)  As on %2").arg(CbStockType->currentText(), dateText(DtFrom->date())));
    StockFilter f;
    f.press = press;
    f.unitCode = filterCode(TxUnitCode);
    f.supplierCode = filterCode(TxSuppCode);
    f.brandCode = filterCode(TxBrandCode);
    f.gsmCode = filterCode(TxGSM);
    f.reelTypeCode = filterCode(TxReelType);
    f.search = TxSearch->text();

    Sheet &s = *sheet();
    const int columns = s.ColumnCount();
    QString unit;
    // The flag makes the first row always get a heading, even when its unit code equals the empty
    // starting value of unit.
    bool first = true;
    int reels = 0;
    Decimal weightTotal, amountTotal;
    NewsprintReportStore::current().stock(f, [&](const StockRow &r) {
        // The reel count is raised before the row is written, so it also serves as the row's
        // serial number, running on across unit headings.
        ++reels;
        if (first || r.unitCode != unit) {
            first = false;
            unit = r.unitCode;
            addGroupHeading(2, r.unitName);
        }
        ++row();
        const int n = row();
        s.setCellText(n, 1, QString::number(reels));
        s.setCellText(n, 2, r.supplierName);
        s.setCellText(n, 3, r.brandName);
        s.setCellText(n, 4, r.reelNo);
        // GSM goes to column 6 and reel type to column 5, matching the headings, so the order of
        // these two writes has no effect.
        s.setCellText(n, 6, r.gsmName);
        s.setCellText(n, 5, r.reelTypeName);
        const Decimal weight = r.weight.rounded(2);
        const Decimal rate = r.rate.rounded(2);
        // The amount comes from the rounded weight and rate and is rounded again, so each row
        // agrees with what it shows: 1234.567 kg becomes 1234.57, rate 45.678 becomes 45.68, and
        // 1234.57 × 45.68 = 56395.1576 shows as 56395.16. The totals add these rounded values.
        const Decimal amount = (weight * rate).rounded(2);
        s.setCellNumber(n, 7, weight);
        s.setCellNumber(n, 8, rate);
        s.setCellNumber(n, 9, amount);
        weightTotal += weight;
        amountTotal += amount;
        s.setCellText(n, 10, dateText(r.invoiceDate));
        s.setCellText(n, 11, r.transId);
    });
    // One format for all reel rows, then the unit headings over it.
    styleBody(5, row(), 7, columns);
    styleGroupHeadings(2, 2, 10);
    // Writes the reel count under the shared label, with the weight total in column 7 and the
    // amount total in column 9.
    writeCountTotals(kTotalLabel, reels, {{7, weightTotal}, {9, amountTotal}});
}
