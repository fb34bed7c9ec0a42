/*
 * Describes and runs the newsprint invoice entry window. invoiceMasterConfig lays out the header
 * boxes, the amount boxes under the reel grid, the supplier and brand lookups, the Enter chain and
 * the checks made before a save. frmInvoiceMaster passes that config to InvoiceEntryWindow,
 * fetches each built widget by name into its members, and then calls formLoad. Saving gathers the
 * window into an Invoice through shownInvoice and hands it to InvoiceStore, and loading fills the
 * window back through showInvoice. After every save and load, markStored gives each grid row its
 * stored line number and codes. Finalising, removing a finalisation and correcting the number act
 * on the record found by shownHere.
 */
#include "frmInvoiceMaster.h"
#include "DateBox.h"
#include "Desktop.h"
#include "ReelGrid.h"
#include "Ui.h"
#include "mdlVelmora.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace InvoiceKit;

namespace {

using Kind = InvoiceBox::Kind;
using Reset = InvoiceBox::Reset;

const QColor kMaroon(128, 0, 0);

// An amount box below the grid that keeps its figure at New; the sums in maroon.
InvoiceBox amount(const char *name, const char *label, int row, int column, bool filtered, bool emphasised)
{
    // Keep is only a starting value: every amount box made in this file later has onNew set to
    // Zero, so all twelve clear to zero at New.
    InvoiceBox b = InvoiceKit::amount(name, label, row, column, filtered, Reset::Keep);
    // Emphasis goes to eight boxes: the net, gross, CGST, SGST, IGST, TCS, total and grand total.
    if (emphasised) {
        b.bold = true;
        b.colour = kMaroon;
    }
    return b;
}

} // namespace

InvoiceWindowConfig invoiceMasterConfig()
{
    InvoiceWindowConfig c;
    c.caption = QStringLiteral("Invoice Master");

    // Codes in a narrow column, the names wide beside them, the dates on the right.
    InvoiceBox serial = place("LbSerialNo", "Transaction ID", Kind::Label, 0, 0, 2);
    // The transaction id is only shown, never typed; SaveNew and showInvoice write it.
    serial.input = false;
    InvoiceBox number = place("TxInvoiceNo", "Invoice No", Kind::Text, 1, 0, 2);
    number.colour = Qt::red;
    number.bold = true;
    number.selectOnEntry = true;
    number.onNew = Reset::Empty;
    InvoiceBox supplier = place("TxSuppCode", "Supplier", Kind::Lookup, 2, 0);
    supplier.selectOnEntry = true;
    supplier.width = 1800;
    supplier.onNew = Reset::Empty;
    InvoiceBox brand = place("TxBrandCode", "Brand", Kind::Lookup, 3, 0);
    brand.selectOnEntry = true;
    brand.width = 1800;
    brand.onNew = Reset::Empty;
    c.boxes << serial << number << place("DtInvoice", "Invoice Date", Kind::Date, 0, 2)
            << place("DtReceipt", "Receipt Date", Kind::Date, 1, 2) << supplier
            << place("TxSuppName", "", Kind::Name, 2, 1, 2) << brand << place("TxBrandName", "", Kind::Name, 3, 1, 2);
    // Only the supplier and brand name boxes stretch, so the extra width goes to the names and not
    // to the codes or dates.
    for (InvoiceBox &b : c.boxes)
        b.stretch = b.kind == Kind::Name;

    // Four columns of amounts; the freight is demanded but enters no total.
    InvoiceBox freight = amount("TxFreight", "Freight", 0, 0, true, false);
    freight.selectOnEntry = true;
    freight.onNew = Reset::Zero;
    freight.zeroOnLoad = true;
    InvoiceBox weight = amount("TxWeight", "Weight", 1, 0, false, false);
    InvoiceBox plus = amount("TxRoundOffPlus", "Round +", 2, 0, true, false);
    plus.selectOnEntry = true;
    InvoiceBox net = amount("TxNet", "Net Bill", 0, 1, false, true);
    InvoiceBox taxable = amount("TxTaxable", "Gross Amt", 1, 1, false, true);
    InvoiceBox minus = amount("TxRoundOffMinus", "Round -", 2, 1, true, false);
    InvoiceBox cgst = amount("TxCGST", "CGST", 0, 2, true, true);
    InvoiceBox sgst = amount("TxSGST", "SGST", 1, 2, true, true);
    InvoiceBox igst = amount("TxIGST", "IGST", 2, 2, true, true);
    igst.selectOnEntry = true;
    InvoiceBox tcs = amount("TxTCS", "T C S", 0, 3, true, true);
    tcs.selectOnEntry = true;
    InvoiceBox total = amount("TxTotal", "Total", 1, 3, false, true);
    InvoiceBox grand = amount("TxGrandTotal", "Grand Total", 2, 3, true, true);
    grand.zeroOnLoad = true;
    // Editing either rounding figure, any tax or the TCS reruns the totals; these six plus the
    // five boxes below complete the Zero reset for every amount box.
    for (InvoiceBox *b : {&plus, &minus, &cgst, &sgst, &igst, &tcs}) {
        b->totalsOnChange = true;
        b->onNew = Reset::Zero;
    }
    for (InvoiceBox *b : {&net, &total, &grand, &weight, &taxable})
        b->onNew = Reset::Zero;
    c.boxes << freight << weight << plus << net << taxable << minus << cgst << sgst << igst << tcs << total << grand;

    // A typed supplier code is looked up in InvoiceStore, and the match fills TxSuppName; the
    // brand lookup below works the same way into TxBrandName.
    c.lookups << InvoiceLookup{name("TxSuppCode"), name("TxSuppName"), {}, [](const QString &typed) {
                                   return Lookup::scheme(InvoiceStore::current().supplierLookup(typed));
                               }};
    c.lookups << InvoiceLookup{name("TxBrandCode"), name("TxBrandName"), {}, [](const QString &typed) {
                                   return Lookup::scheme(InvoiceStore::current().brandLookup(typed));
                               }};

    using R = InvoiceEnter::Refuse;
    // Enter moves from each box to the named one. A WhenEmpty or WhenZero step refuses with its
    // message instead. The chain runs from the header into the grid, and from TxTCS it names no
    // box.
    c.enterChain = {
        enter("TxInvoiceNo", name("DtInvoice"), R::WhenEmpty, "Please Enter the Invoice Number.    "),
        enter("DtInvoice", name("DtReceipt")),
        enter("DtReceipt", name("TxSuppCode")),
        enter("TxSuppCode", name("TxBrandCode"), R::WhenEmpty, "Please Select The Supplier Name.   "),
        enter("TxBrandCode", InvoiceWindowConfig::kGrid, R::WhenEmpty, "Please Select the Brand.   "),
        enter("TxFreight", name("TxRoundOffPlus"), R::WhenZero, "Please Enter the Freight Charge.   "),
        enter("TxRoundOffPlus", name("TxRoundOffMinus")),
        enter("TxRoundOffMinus", name("TxCGST")),
        enter("TxCGST", name("TxSGST")),
        enter("TxSGST", name("TxIGST")),
        enter("TxIGST", name("TxTCS")),
        enter("TxTCS", QString()),
    };
    // Leaving the grid lands on the freight, so the chain goes on through rounding, the taxes and
    // the TCS.
    c.leaveGridTo = name("TxFreight");

    using T = InvoiceCheck::Test;
    // Each row names the box tested, the test, the message and where focus goes. Supplier and
    // brand are tested by their name boxes, which the lookups fill, but focus goes to the code
    // box. A zero grand total sends focus to the grid. The last row tests the grid's lines and
    // gives no message of its own.
    c.saveChecks = {
        {name("TxInvoiceNo"), T::Empty, QStringLiteral("Please Enter a Invoice Number.   "), name("TxInvoiceNo"), {}},
        {name("TxSuppName"), T::Empty, QStringLiteral("Please Select the Supplier.   "), name("TxSuppCode"), {}},
        {name("TxBrandName"), T::Empty, QStringLiteral("Please Select a  Brand.   "), name("TxBrandCode"), {}},
        {name("TxFreight"), T::Zero, QStringLiteral("Please Enter the Freight.   "), name("TxFreight"), {}},
        {name("TxGrandTotal"),
         T::Zero,
         QStringLiteral("Please Fill the Details Properly.   "),
         InvoiceWindowConfig::kGrid,
         {}},
        {InvoiceWindowConfig::kGrid, T::Lines, {}, InvoiceWindowConfig::kGrid, {}},
    };

    c.grid = ReelGrid::config(gridLookup(&ReelGrid::gsmLookup), gridLookup(&ReelGrid::reelTypeLookup));
    // The constructor picks this button up as CmRemoveFinalize and keeps it in Cmrelease.
    c.removeFinalizeButton = QStringLiteral("Cmrelease");
    c.numberCorrection = true;
    c.adminEditsFinalized = true;
    return c;
}

frmInvoiceMaster::frmInvoiceMaster(QWidget *parent) : InvoiceEntryWindow(invoiceMasterConfig(), parent)
{
    setObjectName(QStringLiteral("frmInvoiceMaster"));
    // Each name here must match one given in invoiceMasterConfig, so renaming a box there must be
    // repeated here.
    LbSerialNo = label(name("LbSerialNo"));
    TxInvoiceNo = box(name("TxInvoiceNo"));
    DtInvoice = date(name("DtInvoice"));
    DtReceipt = date(name("DtReceipt"));
    TxSuppCode = lookupBox(name("TxSuppCode"));
    TxSuppName = box(name("TxSuppName"));
    TxBrandCode = lookupBox(name("TxBrandCode"));
    TxBrandName = box(name("TxBrandName"));
    TxFreight = box(name("TxFreight"));
    TxWeight = box(name("TxWeight"));
    TxRoundOffPlus = box(name("TxRoundOffPlus"));
    TxRoundOffMinus = box(name("TxRoundOffMinus"));
    TxNet = box(name("TxNet"));
    TxTaxable = box(name("TxTaxable"));
    TxCGST = box(name("TxCGST"));
    TxSGST = box(name("TxSGST"));
    TxIGST = box(name("TxIGST"));
    TxTCS = box(name("TxTCS"));
    TxTotal = box(name("TxTotal"));
    TxGrandTotal = box(name("TxGrandTotal"));
    Cmrelease = CmRemoveFinalize;
    // Boxes and reel cells hold what their columns hold.
    limitBoxes([this] {
        const InvoiceStore::BoxLengths lengths = InvoiceStore::current().boxLengths();
        GrInvoice->setMaxLength(ReelGrid::ReelNo, lengths.reelNo);
        return lengths.boxes;
    });
    // This runs after every member is set; the overrides below dereference those members without
    // null checks.
    formLoad();
}

void frmInvoiceMaster::CalculateTotals()
{
    // The grid and eleven boxes go to ReelGrid::CalculateTotals in this order. TxFreight is not
    // among them, which matches the freight entering no total.
    ReelGrid::CalculateTotals(*GrInvoice,
                              {TxTotal, TxGrandTotal, TxNet, TxTaxable, TxWeight, TxRoundOffPlus, TxRoundOffMinus,
                               TxCGST, TxSGST, TxIGST, TxTCS});
}

QString frmInvoiceMaster::nextTransactionId()
{
    // New ids are drawn from a series keyed by the current company and unit.
    return GetNextNumber(InvoiceStore::seriesKey(gCompCode, gUnitCode));
}

Invoice frmInvoiceMaster::shownInvoice() const
{
    Invoice inv;
    inv.transId = transactionId();
    inv.invoiceNo = TxInvoiceNo->text();
    inv.invoiceDate = DtInvoice->date();
    inv.receiptDate = DtReceipt->date();
    inv.suppCode = TxSuppCode->text();
    inv.brandCode = TxBrandCode->text();
    inv.freight = number(TxFreight);
    inv.weight = number(TxWeight);
    inv.total = number(TxTotal);
    inv.roundPlus = number(TxRoundOffPlus);
    inv.roundMinus = number(TxRoundOffMinus);
    inv.cgst = number(TxCGST);
    inv.sgst = number(TxSGST);
    inv.igst = number(TxIGST);
    inv.grandTotal = number(TxGrandTotal);
    inv.netTotal = number(TxNet);
    inv.tcs = number(TxTCS);
    // Only the lines down to the first without a reel number are the invoice's.
    const ItemGrid &g = *GrInvoice;
    // Rows are counted from 1, so the reels get serial numbers 1 to filled in grid order.
    const int filled = g.lineCount();
    for (int r = 1; r <= filled; ++r) {
        InvoiceReel reel;
        reel.slNo = r;
        reel.reelNo = g.cell(r, ReelGrid::ReelNo);
        reel.gsmCode = g.cell(r, ReelGrid::GsmCode);
        reel.reelTypeCode = g.cell(r, ReelGrid::ReelTypeCode);
        reel.weight = Decimal::fromText(g.cell(r, ReelGrid::Weight));
        reel.rate = Decimal::fromText(g.cell(r, ReelGrid::Rate));
        reel.amount = Decimal::fromText(g.cell(r, ReelGrid::Amount));
        // A row never stored has an empty StoredLine cell, which toInt turns into 0.
        reel.line = g.cell(r, ReelGrid::StoredLine).toInt();
        inv.reels << reel;
    }
    return inv;
}

bool frmInvoiceMaster::SaveNew()
{
    Invoice inv = shownInvoice();
    InvoiceStore::Saved result = InvoiceStore::Saved::NoSuchInvoice;
    // When guarded reports failure, the save stops without touching the window.
    if (!guarded([&] { result = InvoiceStore::current().saveNew(inv); }))
        return false;
    // A duplicate number leaves nothing stored and puts focus back on the number for the user to
    // change.
    if (result == InvoiceStore::Saved::DuplicateNumber) {
        MsgBox(QStringLiteral("The Same Invoice Number Already Exists.   "), MsgButtons::Ok, MsgIcon::Information);
        TxInvoiceNo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (result == InvoiceStore::Saved::TooLong)
        return refuseTextTooLong();
    // The label and the shown record take the id held in inv after the store has saved it.
    LbSerialNo->setText(inv.transId);
    // The record is tied to the current unit and company; later edits, finalising and number
    // corrections find it through shownHere.
    setShownRecord(ShownRecord{inv.transId, gInvDbName, gAcDbName, gUnitCode, gCompCode});
    // The reels were stored in the grid's order: line r is row r.
    for (int r = 1; r <= inv.reels.size(); ++r)
        markStored(r, r);
    return true;
}

bool frmInvoiceMaster::SaveEdit()
{
    // The invoice this window loaded or stored, whatever id the label shows.
    const std::optional<ShownRecord> shown = shownHereOrRefuse();
    if (!shown)
        return false;
    Invoice inv = shownInvoice();
    // The id comes from the shown record, not from the label's text.
    inv.transId = shown->code;
    InvoiceStore::Saved result = InvoiceStore::Saved::NoSuchInvoice;
    QString refusal;
    QList<int> lines;
    if (!guarded([&] { result = InvoiceStore::current().saveEdit(inv, &refusal, &lines); }))
        return false;
    if (result == InvoiceStore::Saved::Finalized) {
        // Another workstation finalised it after the edit began.
        MsgBox(QStringLiteral("You Cannot Edit Finalized Invoice.   "), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    if (result == InvoiceStore::Saved::ReelInUse) {
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    if (result == InvoiceStore::Saved::TooLong)
        return refuseTextTooLong();
    // Any other result the cases above do not handle ends in the general not-stored message.
    if (result != InvoiceStore::Saved::Saved) {
        MsgBox(notStoredMessage(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    // The window stays on the invoice: the next edit knows each row's reel.
    for (int r = 1; r <= lines.size(); ++r)
        markStored(r, lines.at(r - 1));
    return true;
}

void frmInvoiceMaster::markStored(int row, int line)
{
    // The row's current GSM and reel-type codes are copied beside its line number into the stored
    // columns.
    GrInvoice->setCell(row, ReelGrid::StoredLine, QString::number(line));
    GrInvoice->setCell(row, ReelGrid::StoredGsmCode, GrInvoice->cell(row, ReelGrid::GsmCode));
    GrInvoice->setCell(row, ReelGrid::StoredReelTypeCode, GrInvoice->cell(row, ReelGrid::ReelTypeCode));
}

void frmInvoiceMaster::LoadRecord(const QString &transId)
{
    std::optional<Invoice> inv;
    // A failed load, or no invoice for the id, leaves the window as it was.
    if (!guarded([&] { inv = InvoiceStore::current().loadRecord(transId); }))
        return;
    if (!inv)
        return;
    showInvoice(*inv);
    // The unit code comes from the loaded invoice, whereas SaveNew uses the current unit.
    setShownRecord(ShownRecord{inv->transId, gInvDbName, gAcDbName, inv->unitCode, gCompCode});
}

void frmInvoiceMaster::showInvoice(const Invoice &inv)
{
    LbSerialNo->setText(inv.transId);
    DtInvoice->setDate(inv.invoiceDate);
    DtReceipt->setDate(inv.receiptDate);
    TxInvoiceNo->setText(inv.invoiceNo);
    // The code is passed as both arguments of setChoice; the name box is filled separately just
    // below.
    TxSuppCode->setChoice(inv.suppCode, inv.suppCode);
    TxSuppName->setText(inv.suppName);
    TxBrandCode->setChoice(inv.brandCode, inv.brandCode);
    TxBrandName->setText(inv.brandName);
    TxFreight->setText(inv.freight.toText(2));
    TxTotal->setText(inv.total.toText(2));
    TxRoundOffPlus->setText(inv.roundPlus.toText(2));
    TxRoundOffMinus->setText(inv.roundMinus.toText(2));
    TxGrandTotal->setText(inv.grandTotal.toText(2));
    TxNet->setText(inv.netTotal.toText(2));
    TxCGST->setText(inv.cgst.toText(2));
    TxSGST->setText(inv.sgst.toText(2));
    TxIGST->setText(inv.igst.toText(2));
    TxTCS->setText(inv.tcs.toText(2));
    showFinalized(inv.finalized);

    ItemGrid &g = *GrInvoice;
    // The grid grows only when it has no more rows than there are reels. With 5 reels and 4 rows
    // it is set to 6, which covers rows 1 to 5.
    if (g.rows() <= inv.reels.size())
        g.setRows(int(inv.reels.size()) + 1);
    int r = 1;
    for (const InvoiceReel &reel : inv.reels) {
        g.setCell(r, ReelGrid::SlNo, QString::number(reel.slNo));
        g.setCell(r, ReelGrid::ReelNo, reel.reelNo);
        g.setCell(r, ReelGrid::Gsm, reel.gsmName);
        g.setCell(r, ReelGrid::ReelType, reel.reelTypeName);
        g.setCell(r, ReelGrid::Weight, reel.weight.toText(2));
        g.setCell(r, ReelGrid::Rate, reel.rate.toText(2));
        g.setCell(r, ReelGrid::Amount, reel.amount.toText(2));
        g.setCell(r, ReelGrid::GsmCode, reel.gsmCode);
        g.setCell(r, ReelGrid::ReelTypeCode, reel.reelTypeCode);
        // Loaded rows get their stored line and codes, just as rows do after a save.
        markStored(r, reel.line);
        ++r;
    }
    // This runs last, once the grid holds the loaded reels and the boxes hold their stored
    // figures.
    CalculateTotals();
}

std::optional<bool> frmInvoiceMaster::storedFinalized()
{
    const std::optional<ShownRecord> shown = shownHere();
    // When this window shows no record, the answer is unknown rather than false.
    if (!shown)
        return std::nullopt;
    return InvoiceStore::current().isFinalized(shown->code);
}

bool frmInvoiceMaster::finalizeStored()
{
    const std::optional<ShownRecord> shown = shownHere();
    // With no shown record the store is not called and the result is false.
    return shown && InvoiceStore::current().finalize(shown->code);
}

bool frmInvoiceMaster::mayRemoveFinalize()
{
    // Permission depends only on the user's id number, not on the invoice.
    return InvoiceStore::mayRemoveFinalize(userIdNumber());
}

bool frmInvoiceMaster::removeFinalizeStored()
{
    const std::optional<ShownRecord> shown = shownHere();
    // Only the Removed result counts as success; every other result is false.
    return shown && InvoiceStore::current().removeFinalize(shown->code) == InvoiceStore::Removed::Removed;
}

bool frmInvoiceMaster::correctStoredNumber(const QString &invoiceNo)
{
    const std::optional<ShownRecord> shown = shownHere();
    // As with removal, only Corrected counts, and nothing is sent to the store when no record is
    // shown.
    return shown
        && InvoiceStore::current().correctInvoiceNo(shown->code, invoiceNo) == InvoiceStore::Corrected::Corrected;
}
