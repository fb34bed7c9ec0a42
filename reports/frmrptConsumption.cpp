/*
 * Builds the newsprint consumption report for a date range and a set of ticked products. The
 * config sets eight columns, the circulation-flag unit lookup and a print mapping. The constructor
 * lays out the filters and a product pick grid, whose list is loaded from the store once.
 * FillSheet refuses when no product is ticked or the dates are reversed. Otherwise it streams
 * consumption rows, starting a brand heading whenever the brand name changes and summing amounts
 * per brand and overall. Brand totals are remembered and written only after the body is styled, so
 * their bold red look lies over the body's format.
 */
#include "frmrptConsumption.h"
#include "ColumnFit.h"
#include "DateBox.h"
#include "ListTable.h"
#include "NewsprintReportStore.h"
#include "ProductPickModel.h"
#include "Sheet.h"
#include "TextLimit.h"
#include "mdlVelmora.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr ColorNumber kRed = 192;
const QString kArial = QStringLiteral("arial");

// Printed: serial, date, reel, quantity and amount; brand headings and
// totals as lines of their own.
PrintMapping printMapping()
{
    PrintMapping m;
    // Sheet columns printed; rate (5), unit (7) and product (8) are left out.
    m.columns = {1, 2, 3, 4, 6};
    m.rowKind = [](const Sheet &s, int row) {
        // A serial in column 1 marks a data row.
        if (!s.CellText(row, 1).isEmpty())
            return PrintMapping::Body;
        // Without a serial, column 2 decides: empty rows (the gap before each new brand) are
        // skipped.
        const QString label = s.CellText(row, 2);
        if (label.isEmpty())
            return PrintMapping::Skip;
        // Earlier brands' totals start "Total (" and the last brand's "Total  (" with two spaces,
        // so both prefixes are matched; any other text is a brand heading, printed as a body line.
        if (label.startsWith(u"Total (") || label.startsWith(u"Total  (") || label == u"Grand Total")
            return PrintMapping::Total;
        return PrintMapping::Body;
    };
    return m;
}
} // namespace

ReportConfig frmrptConsumption::reportConfig()
{
    ReportConfig c;
    c.windowName = QStringLiteral("frmrptConsumption");
    c.caption = QStringLiteral("Consumption");
    c.sheetName = QStringLiteral("FBook");
    c.dateRange = true;
    c.exportDateIsTo = true;
    c.unitLookupByCirculation = true;
    c.placeholderTitle = QStringLiteral("News Print Consumption");
    c.bodyFont = kArial;
    c.bodyAlignedLeft = false;
    // Widths are in 1/256 of a digit; column 3, headed Particulars, receives the reel number.
    c.columns = {{QStringLiteral("Sl No"), 1200},       {QStringLiteral("Date"), 3000},
                 {QStringLiteral("Particulars"), 7000}, {QStringLiteral("Quantity"), 3500},
                 {QStringLiteral("Rate"), 3500},        {QStringLiteral("Amount"), 3500},
                 {QStringLiteral("Unit"), 1500},        {QStringLiteral("Product"), 2500}};
    // Quantity and rate get right alignment and "0.00" from the heading row down; the amount
    // column is aligned by styleBody at fill time.
    c.firstNumericColumn = 4;
    c.lastNumericColumn = 5;
    c.numericFormat = true;
    c.printMapping = printMapping();
    return c;
}

frmrptConsumption::frmrptConsumption(QWidget *parent) : ReportWindow(reportConfig(), parent)
{
    TxReelNo = makeBox(QStringLiteral("TxReelNo"), this);
    // Del does not clear this box; its F1 list is the store's product lookup.
    TxProductCode = codeBox(
        QStringLiteral("TxProductCode"),
        [] {
            return Lookup::of(NewsprintReportStore::productLookup(), QStringLiteral("Products"), 5000,
                              {{1000, QStringLiteral("Code")}, {4000, QStringLiteral("Name")}});
        },
        false);
    TxProductName = makeBox(QStringLiteral("TxProductName"), this);
    TxMaterialCode = codeBox(QStringLiteral("TxMaterialCode"), {}, false);
    // Set once the box exists, because the lookup reads the box's current text and filters
    // materials by it and the company code.
    TxMaterialCode->setLookup([this] {
        return Lookup::of(NewsprintReportStore::materialLookup(gCompCode, TxMaterialCode->text()),
                          QStringLiteral("Material"), 5000,
                          {{0, QStringLiteral("Code")}, {5000, QStringLiteral("Name")}});
    });
    // These boxes show the code itself; the name goes beside them.
    for (LookupBox *b : {TxProductCode, TxMaterialCode})
        b->setShows(LookupBox::Shows::Code);
    TxMaterialName = makeBox(QStringLiteral("TxMaterialName"), this);
    // The names the lookups fill show whole.
    widenToValue(TxProductName);
    widenToValue(TxMaterialName);

    QGridLayout *g = filterGrid();
    auto label = [this](const char *text) { return new QLabel(QString::fromLatin1(text), this); };
    g->addWidget(label("From"), 0, 0);
    g->addWidget(DtFrom, 0, 1);
    g->addWidget(label("To"), 1, 0);
    g->addWidget(Dtto, 1, 1);
    g->addWidget(label("Unit"), 0, 2);
    g->addWidget(TxUnitCode, 0, 3);
    g->addWidget(label("Reel No"), 1, 2);
    g->addWidget(TxReelNo, 1, 3);
    g->addWidget(label("Product"), 0, 4);
    g->addWidget(TxProductCode, 0, 5);
    g->addWidget(TxProductName, 0, 6);
    g->addWidget(label("Type"), 1, 4);
    g->addWidget(TxMaterialCode, 1, 5);
    g->addWidget(TxMaterialName, 1, 6);

    auto *frame = new QGroupBox(this);
    auto *frameLayout = new QVBoxLayout(frame);
    m_products = new ProductPickModel(this);
    GrProduct = new QTableView(frame);
    GrProduct->setObjectName(QStringLiteral("GrProduct"));
    GrProduct->setModel(m_products);
    GrProduct->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrProduct->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrProduct->setSelectionMode(QAbstractItemView::SingleSelection);
    homeEndToRecords(GrProduct);
    GrProduct->verticalHeader()->hide();
    // Code and Flag columns get width 0 twips and Name 2500; the last section then stretches.
    ColumnFit::fromTwips(GrProduct, {0, 2500, 0}); // Code, Name, Flag
    GrProduct->horizontalHeader()->setStretchLastSection(true);
    frameLayout->addWidget(GrProduct);
    // The product frame spans three grid rows at column 7.
    g->addWidget(frame, 0, 7, 3, 1);
    connect(GrProduct, &QTableView::clicked, this, &frmrptConsumption::GrProduct_Click);

    // Any change of a code empties its name; a lookup then writes the new one.
    connect(TxProductCode, &QLineEdit::textChanged, TxProductName, &QLineEdit::clear);
    connect(TxMaterialCode, &QLineEdit::textChanged, TxMaterialName, &QLineEdit::clear);
    connect(TxProductCode, &LookupBox::picked, this, [this](const LookupRow &r) { TxProductName->setText(r.name()); });
    connect(TxMaterialCode, &LookupBox::picked, this,
            [this](const LookupRow &r) { TxMaterialName->setText(r.name()); });
    selectOnEntry(TxProductCode);
    // Two chains, each ending at Show; Reel No is in neither.
    setEnterChain({DtFrom, Dtto, TxUnitCode, CmShow});
    setEnterChain({TxProductCode, TxMaterialCode, CmShow});

    guarded([this] { LoadProductList(); });
}

// Replaces the model's whole list with the store's products as (code, name) pairs.
void frmrptConsumption::LoadProductList()
{
    QList<QPair<QString, QString>> list;
    for (const ProductEntry &p : NewsprintReportStore::current().products())
        list.append({p.code, p.name});
    m_products->setProducts(list);
}

void frmrptConsumption::GrProduct_Click(const QModelIndex &index)
{
    // A click outside any row gives an invalid index and is ignored; otherwise the row's inclusion
    // flips, which is what includedCodes later reads.
    if (index.isValid())
        m_products->toggle(index.row());
}

// Label in column 2 and the amount in column 6, rounded to 2 places; the whole row turns Arial 9
// bold red, and columns 4 to 6 right-aligned "0.00".
void frmrptConsumption::writeBrandTotal(int r, const QString &label, Decimal total)
{
    Sheet &s = *sheet();
    s.setCellText(r, 2, label);
    s.setCellNumber(r, 6, total.rounded(2));
    s.SelectCells(r, 1, r, s.ColumnCount());
    s.SetSelectionFont(kArial, 9, true, false, false, false, kRed, false, false);
    s.SelectCells(r, 4, r, 6);
    s.SetSelectionAlignment(CellFormat::AlignRight, false, CellFormat::AlignMiddle, 0);
    s.setSelectionNumberFormat(QStringLiteral("0.00"));
}

void frmrptConsumption::FillSheet()
{
    // Cleared first, so a refused Show leaves no row of an earlier one.
    clearBody();
    const QStringList products = m_products->includedCodes();
    if (products.isEmpty()) {
        MsgBox(QStringLiteral("Please Select Any of the products.   "), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    const QDate from = DtFrom->date();
    const QDate to = Dtto->date();
    // Equal dates pass and give the "As on" title.
    if (from > to) {
        MsgBox(QStringLiteral("To date must be greater than From Date.   "), MsgButtons::Ok, MsgIcon::Information);
        Dtto->setFocus();
        return;
    }
    // The joined codes are cut at 150 characters, possibly mid-code.
    const QString list = products.join(u',').left(150);
    setTitle(from == to ? QStringLiteral("Consumption  (%1)  As on %2").arg(list, dateText(from))
                        : QStringLiteral("Consumption  (%1)  from %2 to %3").arg(list, dateText(from), dateText(to)));

    ConsumptionFilter f;
    f.from = from;
    f.to = to;
    f.products = products;
    // The unit filters only when its box has text; the product code and reel number go as typed,
    // empty included.
    f.unitCode = filterCode(TxUnitCode);
    f.productCode = TxProductCode->text();
    f.reelNo = TxReelNo->text();

    Sheet &s = *sheet();
    const int columns = s.ColumnCount();
    int serial = 0;
    QString brand;
    bool first = true;
    Decimal brandTotal, grandTotal;
    // Rows and totals of every brand but the last; they are written after styleBody so that it
    // does not overwrite their format.
    QList<QPair<int, Decimal>> brandTotals; // row and total, with the brand's label written later
    QStringList brandLabels;
    NewsprintReportStore::current().consumption(f, [&](const ConsumptionRow &r) {
        // On a brand change after the first brand, e.g. last data row 7: total at 8, empty row 9,
        // new heading under it at 10.
        if (first || r.brandName != brand) {
            if (!first) {
                ++row();
                brandTotals.append({row(), brandTotal});
                brandLabels.append(QStringLiteral("Total (") + brand + u')');
                brandTotal = Decimal();
                ++row(); // one empty row before the next brand
            }
            first = false;
            brand = r.brandName;
            addGroupHeading(2, brand);
        }
        // The serial runs on across brands; it is never restarted.
        ++row();
        ++serial;
        const int n = row();
        s.setCellText(n, 1, QString::number(serial));
        s.setCellText(n, 3, r.reelNo);
        s.setCellText(n, 2, dateText(r.date));
        // Quantity and rate go in as text with 3 and 2 decimals; only the amount is a number.
        s.setCellText(n, 4, r.qty.toText(3));
        s.setCellText(n, 5, r.rate.toText(2));
        s.setCellNumber(n, 6, r.amount.rounded(2));
        s.setCellText(n, 7, r.unitCode);
        s.setCellText(n, 8, r.productCode);
        // Both totals add the unrounded amount, not the rounded value the cell shows.
        brandTotal += r.amount;
        grandTotal += r.amount;
    });
    // No rows: the title stays, no total is written and finishFill is not called.
    if (first)
        return; // nothing found: no total rows
    // One format for the whole body, then the heading and total rows over it:
    // the same look as row by row, without a format call per row.
    styleBody(5, row(), 4, 6);
    styleGroupHeadings(1, columns, 8);
    for (int i = 0; i < brandTotals.size(); ++i)
        writeBrandTotal(brandTotals[i].first, brandLabels[i], brandTotals[i].second);
    // The last brand's total sits directly under its last data row.
    ++row();
    writeBrandTotal(row(), QStringLiteral("Total  (") + brand + u')', brandTotal);
    // One empty row, then the grand total.
    row() += 2;
    writeBrandTotal(row(), QStringLiteral("Grand Total"), grandTotal);
    // E.g. grand total at row 40: RowCount becomes 42 (set only past row 20), and since 40 is past
    // 15 the view scrolls to top row 27.
    EndOfFill end;
    end.rowsAfter = 2;
    end.growPast = 20;
    end.scrollPast = 15;
    end.rowsAbove = 13;
    finishFill(row(), end);
}
