/*
 * Sets up the reel item grid and keeps its money totals. `config` lays out the columns and their
 * rules. The clerk types a reel number, then picks a GSM and a reel type from lists built by
 * `gsmLookup` and `reelTypeLookup`, whose chosen codes land in zero-width columns. After that the
 * clerk enters a weight and a rate. `calculate` works on plain text values and has no grid or box
 * in it. `CalculateTotals` reads the filled grid rows and the charge boxes, passes them to
 * `calculate`, then writes each line's amount back to the grid and the totals back to their boxes.
 */
#include "ReelGrid.h"
#include "Decimal.h"
#include "mdlVelmora.h"
#include <QLineEdit>

namespace ReelGrid {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Both master lists use this shape, so the GSM and reel type pickers look alike and differ only in
// their table and fields.
Lookup typeList(const QString &table, const QString &codeField, const QString &nameField, const QString &editorText)
{
    Lookup l = Lookup::byName(table, codeField, nameField, QString(), editorText);
    // The code column is hidden: the clerk chooses by name.
    l.caption = QStringLiteral("Type");
    l.width = 6000;
    l.columns = {{0, QStringLiteral("Type")}, {6000, QStringLiteral("Type Name")}};
    return l;
}

} // namespace

ItemGridConfig config(ItemGridLookup gsm, ItemGridLookup reelType)
{
    ItemGridConfig g;
    // Every column index is assigned below, so the list must already hold `ColumnCount` entries.
    g.columns.resize(ColumnCount);
    g.columns[SlNo] = shownColumn("Sl No", 500);

    // The references taken here stay valid only because `g.columns` is not resized again before
    // the function returns.
    ItemGridColumn &reel = g.columns[ReelNo] = shownColumn("Reel No", 3300);
    reel.editorAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    reel.enter.write = ItemGridEnter::Write::Upper;
    reel.enter.next = Gsm;
    reel.up = reel.down = ItemGridArrow::Key;

    ItemGridColumn &gsmColumn = g.columns[Gsm] = shownColumn("GSM", 1000);
    gsmColumn.locked = true;
    gsmColumn.lookup = std::move(gsm);
    gsmColumn.lookupCodeColumn = GsmCode;
    gsmColumn.enter = {ItemGridEnter::Write::Upper, QStringLiteral("Please Select the GSM Type.   "), -1, {}, ReelType};

    ItemGridColumn &type = g.columns[ReelType] = shownColumn("Reel Type", 1400);
    type.freeText = true;
    type.editorAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    type.locked = true;
    type.lookup = std::move(reelType);
    type.lookupCodeColumn = ReelTypeCode;
    type.lookupWritesCell = true;
    type.enter = {ItemGridEnter::Write::Upper, QStringLiteral("Please Select the Reel Type.   "), -1, {}, Weight};

    // Read against `NumericKeySettings`, this gives up to 12 characters, 2 decimals, right
    // alignment and no minus sign. Weight and rate share these settings.
    const NumericKeySettings amount{12, 2, 1, false};
    ItemGridColumn &weight = g.columns[Weight] = shownColumn("Weight", 1000, kRight);
    weight.editorAlignment = kRight;
    weight.numeric = true;
    weight.numericFilter = amount;
    weight.enter = {ItemGridEnter::Write::Fixed2, QStringLiteral("Please Enter the Weight"), -1, {}, Rate};

    ItemGridColumn &rate = g.columns[Rate] = shownColumn("Rate", 1000, kRight);
    rate.editorAlignment = kRight;
    rate.numeric = true;
    rate.numericFilter = amount;
    rate.enter = {ItemGridEnter::Write::Fixed2, QStringLiteral("Please Enter the Rate"), Weight,
                  QStringLiteral("Please Enter the Details Properly.  "), ItemGridEnter::kNextRow};
    rate.down = ItemGridArrow::NumberMove;

    g.columns[Amount] = shownColumn("Amount", 1100, kRight);
    // These zero-width columns carry each line's codes and flags next to the visible cells.
    g.columns[GsmCode] = shownColumn("GSM Code", 0);
    g.columns[ReelTypeCode] = shownColumn("Reel Type Code", 0);
    g.columns[ConsFlag] = shownColumn("Cons Flag", 0);
    g.columns[FinalizeFlag] = shownColumn("", 0);
    g.columns[StoredLine] = shownColumn("", 0);
    g.columns[StoredGsmCode] = shownColumn("", 0);
    g.columns[StoredReelTypeCode] = shownColumn("", 0);

    g.keyColumn = ReelNo;
    g.initialRows = 50;
    g.growthStep = 1;
    g.duplicateTest = true;
    // A reel number of blanks would count in the totals but end the saved reels.
    g.trimKey = true;
    // The refused reel's GSM goes with its code.
    g.duplicateClears = {ReelNo, Gsm, GsmCode};
    g.copyFirst = Gsm;
    g.copyLast = ReelTypeCode;
    // A GSM or reel type on view is stored by its code: a name without one is
    // sent back. Every reel needs its GSM, but a stored reel whose grade has
    // left the master keeps its own code; no reel takes another code without
    // its name, by Ctrl+A or otherwise.
    g.lineNeeds = {{Gsm, GsmCode, false, gsmColumn.enter.refusal, false, true, StoredGsmCode},
                   {ReelType, ReelTypeCode, false, type.enter.refusal, true, true, StoredReelTypeCode}};
    g.belowLinesRefusal = QStringLiteral("Please Fill the Details Properly.   ");
    return g;
}

Lookup gsmLookup(const QString &editorText)
{
    return typeList(gInvDbName.table("inv_gsm"), QStringLiteral("gsm_code"), QStringLiteral("gsm_name"), editorText);
}

Lookup reelTypeLookup(const QString &editorText)
{
    return typeList(gInvDbName.table("inv_reeltype"), QStringLiteral("reeltype_code"), QStringLiteral("reeltype_name"),
                    editorText);
}

Totals calculate(const QList<ReelAmount> &reels, const Additions &additions)
{
    Totals t;
    Decimal total;
    Decimal weight;
    for (const ReelAmount &r : reels) {
        const Decimal w = Decimal::fromText(r.weight);
        // The total adds the amounts as shown, each rounded to the cent.
        const Decimal amount = (w * Decimal::fromText(r.rate)).rounded(2);
        t.amounts.append(amount.toText(2));
        total += amount;
        weight += w;
    }
    // Round-off plus is added and round-off minus subtracted before rounding. The taxes are then
    // added to this rounded grand total for the net, and subtracted from it for the taxable value.
    const Decimal grand =
        total + Decimal::fromText(additions.roundOffPlus) - Decimal::fromText(additions.roundOffMinus);
    const Decimal grandShown = grand.rounded(2);
    const Decimal taxes = Decimal::fromText(additions.cgst) + Decimal::fromText(additions.sgst)
        + Decimal::fromText(additions.igst) + Decimal::fromText(additions.tcs);
    t.total = total.toText(2);
    t.grandTotal = grandShown.toText(2);
    t.net = (grandShown + taxes).toText(2);
    t.taxable = (grandShown - taxes).toString();
    t.weight = weight.toText(2);
    return t;
}

void CalculateTotals(ItemGrid &grid, const Boxes &boxes)
{
    QList<ReelAmount> reels;
    // Grid rows are 1-based, and only the filled lines count; the empty rows below them are
    // skipped.
    const int filled = grid.lineCount();
    for (int r = 1; r <= filled; ++r)
        reels.append({grid.cell(r, Weight), grid.cell(r, Rate)});
    // A charge box the window lacks is read as an empty text.
    const auto text = [](QLineEdit *box) { return box ? box->text() : QString(); };
    const Totals t = calculate(reels,
                               {text(boxes.TxRoundOffPlus), text(boxes.TxRoundOffMinus), text(boxes.TxCGST),
                                text(boxes.TxSGST), text(boxes.TxIGST), text(boxes.TxTCS)});
    // `t.amounts` holds one entry per reel, in the order the rows were read, so row r takes entry
    // r - 1.
    for (int r = 1; r <= filled; ++r)
        grid.setCell(r, Amount, t.amounts.at(r - 1));
    const auto put = [](QLineEdit *box, const QString &value) {
        // A box already showing the value is not set again. `setText` would move its caret and
        // clear its Undo history.
        if (box && box->text() != value)
            box->setText(value);
    };
    put(boxes.TxTotal, t.total);
    put(boxes.TxGrandTotal, t.grandTotal);
    put(boxes.TxNet, t.net);
    put(boxes.TxTaxable, t.taxable);
    put(boxes.TxWeight, t.weight);
}

} // namespace ReelGrid
