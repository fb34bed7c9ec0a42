/*
 * Builds the other-stores invoice list: a configuration of columns and buttons handed to
 * ListWindow, a filter bar of two dates and an item lookup added once the base window exists, and
 * the query the list runs. runQuery passes the two dates and the item box's Tag to the current
 * OtherInvoiceStore's list. The item box's shown name therefore does not take part in the filter.
 */
#include "frmOtherStoresInvoice.h"
#include "DateBox.h"
#include "GstGrid.h"
#include "Lookup.h"
#include "OtherInvoiceStore.h"
#include <QHBoxLayout>
#include <QLabel>

ListWindowConfig otherStoresInvoiceListConfig()
{
    ListWindowConfig c;
    c.windowName = QStringLiteral("frmOtherStoresInvoice");
    c.caption = QStringLiteral("Invoice List - Other Stores");
    c.entryWindow = QStringLiteral("frmOtherInvoiceMaster");
    c.keyColumn = 2;
    c.buttonOrder = {QStringLiteral("CmNew"), QStringLiteral("CmView"), QStringLiteral("Command2"),
                     QStringLiteral("CmExport"), QStringLiteral("CmClose")};
    // The columns show in this order. Each data column names the field of the listed records it
    // displays, so the store's list must return every one of these fields.
    c.columns << listSerialColumn() << listTextColumn(QStringLiteral("Trans ID"), 3200, QStringLiteral("inv_trans_id"))
              << listTextColumn(QStringLiteral("Invoice No"), 2000, QStringLiteral("inv_invoice_no"))
              << listDateColumn(QStringLiteral("Invoice Date"), 2500, QStringLiteral("inv_date"))
              << listDateColumn(QStringLiteral("Receipt Date"), 2500, QStringLiteral("inv_receipt_date"))
              << listTextColumn(QStringLiteral("Supplier"), 5400, QStringLiteral("ac_name"))
              << listNumberColumn(QStringLiteral("Amount"), 2500, QStringLiteral("inv_gross_total"))
              << listNumberColumn(QStringLiteral("CGST"), 1800, QStringLiteral("inv_cgst_amt"))
              << listNumberColumn(QStringLiteral("SGST"), 1800, QStringLiteral("inv_sgst_amt"))
              << listNumberColumn(QStringLiteral("IGST"), 1800, QStringLiteral("inv_igst_amt"))
              << listNumberColumn(QStringLiteral("Total"), 2500, QStringLiteral("inv_net_total"));
    return c;
}

// The base is built from the configuration first, since filterBar() only exists once ListWindow
// has made it.
frmOtherStoresInvoice::frmOtherStoresInvoice(QWidget *parent) : ListWindow(otherStoresInvoiceListConfig(), parent)
{
    QHBoxLayout *bar = filterBar();
    DtFrom = new DateBox(QStringLiteral("DtFrom"), this);
    DtTo = new DateBox(QStringLiteral("DtTo"), this);
    TxItem = new LookupBox(this);
    TxItem->setObjectName(QStringLiteral("TxItem"));
    // The lookup is built each time it is asked for, from the box's current text, so the item
    // search starts from what the clerk typed. Only the statement and values of GstGrid's item
    // lookup are passed on to Lookup::scheme.
    TxItem->setLookup([this] {
        Lookup l = GstGrid::itemLookup(TxItem->text());
        return Lookup::scheme({l.statement, l.values});
    });
    bar->addWidget(new QLabel(QStringLiteral("From"), this));
    bar->addWidget(DtFrom);
    bar->addWidget(new QLabel(QStringLiteral("To"), this));
    bar->addWidget(DtTo);
    bar->addWidget(new QLabel(QStringLiteral("Item"), this));
    bar->addWidget(TxItem, 1);
}

RecordSet frmOtherStoresInvoice::runQuery()
{
    // The chosen item's code filters, whatever the box shows since.
    return OtherInvoiceStore::current().list(DtFrom->date(), DtTo->date(), TxItem->tag());
}
