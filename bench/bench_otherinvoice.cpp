// Speed of the other-stores invoice paths:
//  - saving a new invoice of 200 lines through the store, against the same
//    header and lines inserted raw, one statement per row, in one transaction
//    (target: at most 0.5x);
//  - filling the other-stores invoice list from 20,000 invoices, with and
//    without the item filter, against the raw fetch of the same rows (target:
//    within 1.5x).
//
// Run it against a private test server, never a server in use:
//
//   tools/testdb.sh start /tmp/velmora-bench-db
//   cmake -S . -B build-bench -G Ninja -DVELMORA_BENCH=ON -DVELMORA_TESTS=OFF
//   cmake --build build-bench --target bench_otherinvoice
//   build-bench/bench/bench_otherinvoice /tmp/velmora-bench-db/mysql.sock
//   tools/testdb.sh stop /tmp/velmora-bench-db
//
// It makes (and at the end drops) the scratch databases velmora_bench_oinv and
// velmora_bench_oacc. Each timing is the best of five runs.

#include "BenchSupport.h"
#include "Database.h"
#include "DateBox.h"
#include "OtherInvoiceStore.h"
#include "Sheet.h"
#include "Lookup.h"
#include "frmOtherStoresInvoice.h"
#include "mdlVelmora.h"

#include <QApplication>

namespace {

// Scratch stores year; makeDatabases creates it, and main drops it at the end together with the
// scratch accounts year.
const DbName kStores(QStringLiteral("velmora_bench_oinv"));
const DbName kAccounts(QStringLiteral("velmora_bench_oacc"));
constexpr int kLines = 200;
constexpr int kListInvoices = 20000;
// With 20,000 list invoices this gives 160,000 line rows, each line number running 1 to 8 inside
// its invoice.
constexpr int kLinesPerInvoice = 8;
// Item codes are the text "1" to "400", which covers the codes "1" to "200" that benchInvoice uses
// for its 200 lines.
constexpr int kItems = 400;

// Builds both scratch years before openBenchYear is called, so the year opens onto loaded schemas
// and master rows.
void makeDatabases()
{
    makeScratchDatabase(kStores, [](Database &db) {
        loadYearSchema(db, "stores_year");
        db.execute(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('INVP_01_TVM', 'P0000001')"));
        // CONCAT('', seq) turns the sequence number into text, so the codes compare equal to
        // QString::number(i) in benchInvoice and to the item filter "12".
        db.execute(QStringLiteral("INSERT INTO inv_itemmaster (comp_code, item_code, item_name, item_type) "
                                  "SELECT '01', CONCAT('', seq), CONCAT('STORES ITEM ', seq), 1 "
                                  "FROM seq_1_to_1000 WHERE seq <= ?"),
                   {kItems});
    });
    makeScratchDatabase(kAccounts, [](Database &db) {
        loadYearSchema(db, "accounts_year");
        // Makes 250 supplier heads: seq 1 gives code 4412000001 and GST number 32AAAC00001Z1,
        // which are the supplier and GST number benchInvoice uses.
        db.execute(QStringLiteral("INSERT INTO acc_accountheads (ac_comp_code, ac_code, ac_name, ac_gst) "
                                  "SELECT '01', CONCAT('4412000', LPAD(seq, 3, '0')), "
                                  "CONCAT('Supplier number ', seq, ' Stores Ltd'), "
                                  "CONCAT('32AAAC', LPAD(seq, 5, '0'), 'Z1') FROM seq_1_to_250"));
    });
}

// Line i has quantity i at rate 33.33 and 9% CGST and SGST. For i = 1: 1 × 33.33 × 9 / 100 =
// 2.9997, rounded to 3.00 for each tax, so the line amount is 33.33 + 3.00 + 3.00 = 39.33.
OtherInvoice benchInvoice(const QString &number)
{
    OtherInvoice inv;
    inv.invoiceNo = number;
    inv.invoiceDate = QDate(2024, 5, 10);
    inv.receiptDate = QDate(2024, 5, 12);
    inv.suppCode = QStringLiteral("4412000001");
    inv.gstNo = QStringLiteral("32AAAC00001Z1");
    inv.freight = Decimal::fromText("150");
    for (int i = 1; i <= kLines; ++i) {
        OtherInvoiceLine l;
        l.itemCode = QString::number(i);
        l.qty = Decimal::fromInt(i);
        l.rate = Decimal::fromText("33.33");
        l.cgstPer = Decimal::fromInt(9);
        l.sgstPer = Decimal::fromInt(9);
        // Each tax is rounded per line before it is summed, so the header's cgst and sgst always
        // equal the sums of the line figures.
        l.cgstAmt = (l.qty * l.rate * l.cgstPer / Decimal::fromInt(100)).rounded(2);
        l.sgstAmt = l.cgstAmt;
        l.amount = (l.qty * l.rate).rounded(2) + l.cgstAmt + l.sgstAmt;
        inv.lines << l;
        inv.grossTotal += (l.qty * l.rate).rounded(2);
        inv.cgst += l.cgstAmt;
        inv.sgst += l.sgstAmt;
    }
    // Freight is set but left out of the net total. TCS, IGST and the round-off amounts keep their
    // default values.
    inv.netTotal = inv.grossTotal + inv.cgst + inv.sgst;
    return inv;
}

// Wraps a Decimal so it can be bound as a statement value in insertRow.
QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The same header and lines as the store writes, one plain insert per row.
void rawInsert(Database &db, const OtherInvoice &inv, const QString &code)
{
    // The header and all 200 lines go into one transaction, and commit is the last step, so the
    // raw side pays one commit just as a single save would.
    Transaction tx(db);
    insertRow(db, kStores.table("inv_invoice_gen"),
              QStringLiteral("unit_code, comp_code, inv_trans_id, inv_invoice_no, inv_date, inv_receipt_date, "
                             "inv_supp_code, inv_gst_no, inv_tcs, inv_freight, inv_narration, inv_round_plus, "
                             "inv_round_minus, inv_gross_total, inv_cgst_amt, inv_sgst_amt, inv_igst_amt, "
                             "inv_net_total, created_by, created_date, created_time"),
              {QStringLiteral("TVM"),
               QStringLiteral("01"),
               code,
               inv.invoiceNo,
               inv.invoiceDate,
               inv.receiptDate,
               inv.suppCode,
               inv.gstNo,
               dec(inv.tcs),
               dec(inv.freight),
               QStringLiteral(""),
               dec(inv.roundPlus),
               dec(inv.roundMinus),
               dec(inv.grossTotal),
               dec(inv.cgst),
               dec(inv.sgst),
               dec(inv.igst),
               dec(inv.netTotal),
               2,
               QStringLiteral("2024/05/10"),
               QStringLiteral("10:00:00")});
    // Line numbers are 1 to 200 in list order, pre-incremented inside the bound values.
    int sl = 0;
    for (const OtherInvoiceLine &l : inv.lines)
        insertRow(db, kStores.table("inv_invoice_trans_gen"),
                  QStringLiteral("unit_code, comp_code, invtrans_id, invtrans_item_code, invtrans_qty, "
                                 "invtrans_rate, invtrans_cgst_per, invtrans_cgst_amt, invtrans_sgst_per, "
                                 "invtrans_sgst_amt, invtrans_igst_per, invtrans_igst_amt, invtrans_amount, "
                                 "invtrans_slno"),
                  {QStringLiteral("TVM"), QStringLiteral("01"), code, l.itemCode, dec(l.qty), dec(l.rate),
                   dec(l.cgstPer), dec(l.cgstAmt), dec(l.sgstPer), dec(l.sgstAmt), dec(l.igstPer), dec(l.igstAmt),
                   dec(l.amount), ++sl});
    tx.commit();
}

// Empties both invoice tables. It is the reset passed to the save timing, and makeList calls it
// before loading the list rows.
void clearInvoices(Database &db)
{
    db.execute(QStringLiteral("Delete from ") + kStores.table("inv_invoice_gen"));
    db.execute(QStringLiteral("Delete from ") + kStores.table("inv_invoice_trans_gen"));
}

void makeList(Database &db)
{
    clearInvoices(db);
    // Dates run from 2024-04-01 through 364 more days, which is 2025-03-31. Suppliers cycle
    // through all 250 heads, for example seq 250 gives 4412000001. Every fifth invoice has a NULL
    // IGST.
    db.execute(QStringLiteral("Insert into ") + kStores.table("inv_invoice_gen")
                   + QStringLiteral("(unit_code, comp_code, inv_trans_id, inv_invoice_no, inv_date, inv_receipt_date, "
                                    "inv_supp_code, inv_gst_no, inv_tcs, inv_freight, inv_gross_total, inv_cgst_amt, "
                                    "inv_sgst_amt, inv_igst_amt, inv_net_total) "
                                    "SELECT 'TVM', '01', CONCAT('P', LPAD(seq, 7, '0')), CONCAT('KOS/', seq * 7), "
                                    "DATE_ADD('2024-04-01', INTERVAL seq MOD 365 DAY), "
                                    "DATE_ADD('2024-04-03', INTERVAL seq MOD 365 DAY), "
                                    "CONCAT('4412000', LPAD(1 + seq MOD 250, 3, '0')), '32AAAC00001Z1', 0, 50, "
                                    "seq MOD 90000 / 100, (seq * 3) MOD 10000 / 100, (seq * 3) MOD 10000 / 100, "
                                    "IF(seq MOD 5 = 0, NULL, 0), seq MOD 90000 / 100 + (seq * 6) MOD 20000 / 100 "
                                    "FROM seq_1_to_1000000 WHERE seq <= ?"),
               {kListInvoices});
    // Each invoice holds lines of eight items spread over the item master.
    db.execute(QStringLiteral("Insert into ") + kStores.table("inv_invoice_trans_gen")
                   + QStringLiteral("(unit_code, comp_code, invtrans_id, invtrans_slno, invtrans_item_code, "
                                    "invtrans_qty, invtrans_rate, invtrans_cgst_per, invtrans_cgst_amt, "
                                    "invtrans_sgst_per, invtrans_sgst_amt, invtrans_amount) "
                                    "SELECT 'TVM', '01', CONCAT('P', LPAD(1 + (seq - 1) DIV ?, 7, '0')), "
                                    "1 + (seq - 1) MOD ?, CONCAT('', 1 + (seq * 37) MOD ?), 2, 105, 9, 18.90, 9, "
                                    "18.90, 247.80 FROM seq_1_to_1000000 WHERE seq <= ?"),
               {kLinesPerInvoice, kLinesPerInvoice, kItems, kListInvoices * kLinesPerInvoice});
    // Refreshes the server's statistics on the freshly loaded tables before any list statement is
    // timed.
    db.execute(QStringLiteral("Analyze table ") + kStores.table("inv_invoice_gen") + QStringLiteral(", ")
               + kStores.table("inv_invoice_trans_gen"));
}

// Times the store's list call alone. An empty item code asks for the unfiltered list.
RawFetch timeListFetch(const QDate &from, const QDate &to, const QString &itemCode)
{
    return timeRawFetch([&] { return OtherInvoiceStore::current().list(from, to, itemCode); });
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    return runBench(app.arguments(), "bench_otherinvoice", [] {
        // The databases must exist before openBenchYear opens them.
        makeDatabases();
        openBenchYear(kStores, kAccounts);
        gUserId = QStringLiteral("2");
        Database &db = gConnection;

        // Built once, outside the timing. The saved invoices are rebuilt on each run with the
        // number SAVE-<run>, so their invoice numbers differ between runs.
        const OtherInvoice raw = benchInvoice(QStringLiteral("RAW"));
        const SaveTimes save = timeSaveAgainstRaw(
            [](int run) {
                OtherInvoice inv = benchInvoice(QStringLiteral("SAVE-%1").arg(run));
                // A run counts as a success only when saveNew reports Saved.
                return OtherInvoiceStore::current().saveNew(inv) == OtherInvoiceStore::Saved::Saved;
            },
            [&] { rawInsert(db, raw, QStringLiteral("R0000001")); }, [&] { clearInvoices(db); });

        say(QStringLiteral("Making %1 invoices with %2 lines ...")
                .arg(kListInvoices)
                .arg(kListInvoices * kLinesPerInvoice));
        // Comes after the save timing because it clears the invoices the save runs left behind.
        makeList(db);
        // This range holds every invoice date makeList produced, so all 20,000 invoices fall
        // inside it.
        const QDate from(2024, 4, 1), to(2025, 3, 31);
        const RawFetch fetch = timeListFetch(from, to, QString());

        frmOtherStoresInvoice w;
        w.DtFrom->setDate(from);
        w.DtTo->setDate(to);
        const double fillMs = best([&] { w.FillList(); });
        // Minus one for the heading row.
        const int filled = w.sheet()->RowCount() - 1;

        const QString item = QStringLiteral("12");
        // Invoices reach item "12" when 1 + (seq × 37) mod 400 = 12 for one of their lines.
        const RawFetch itemFetch = timeListFetch(from, to, item);
        // A window of its own, as the clerk opens the list and chooses the item first.
        frmOtherStoresInvoice byItem;
        byItem.DtFrom->setDate(from);
        byItem.DtTo->setDate(to);
        byItem.TxItem->setChoice(item, QStringLiteral("STORES ITEM 12"));
        // This window has never listed the whole year, so its sheet starts with no rows from a
        // long list.
        const double itemFillMs = best([&] { byItem.FillList(); });
        // The same after the whole year was listed: the sheet keeps its rows and clears them.
        w.TxItem->setChoice(item, QStringLiteral("STORES ITEM 12"));
        // Window w already holds the whole year from the fills at its first timing, so the first
        // run here clears 20,000 rows before it fills the item's rows.
        const double itemRefillMs = best([&] { w.FillList(); });
        // The same, each time straight after the whole year, counted until the
        // window is idle: its view fits its rows and columns there.
        const double itemRefillIdleMs = best(
            [&] {
                w.TxItem->setChoice(item, QStringLiteral("STORES ITEM 12"));
                w.FillList();
                untilIdle();
            },
            [&] {
                // Clearing the choice makes FillList list the whole year again, so each timed
                // filtered fill starts from the long list.
                w.TxItem->clearChoice();
                w.FillList();
                untilIdle();
            });

        say(QString());
        saySaveFigures(QStringLiteral("%1 lines").arg(kLines), save);
        sayListFigures(QStringLiteral("list"), fetch, filled, fillMs);
        // The filtered figures are set against the raw fetch of the same item's rows.
        sayFilteredListFigures(QStringLiteral("item \"%1\"").arg(item), itemFetch, QStringLiteral("list"), itemFillMs);
        sayFigure(QStringLiteral("  list refill after the whole year"),
                  msAgainst(itemRefillMs, QStringLiteral("refill / raw fetch"), itemFetch.ms));
        sayFigure(QStringLiteral("  the same, until the window is idle"),
                  msAgainst(itemRefillIdleMs, QStringLiteral("refill / raw fetch"), itemFetch.ms));

        // Drops both scratch years.
        dropDatabases(db, {kStores, kAccounts});
    });
}
