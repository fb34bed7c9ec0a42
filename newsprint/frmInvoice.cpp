/*
 * Builds the newsprint invoice list. invoiceListConfig describes its columns, its buttons and the
 * entry window it opens. frmInvoice hands that config to ListWindow and adds From and To dates and
 * a reel-number box to the filter bar. It answers the list's query from InvoiceStore with those
 * three values. Enter in the From date moves focus to the To date, and Enter in the To date
 * refills the list.
 */
#include "frmInvoice.h"
#include "DateBox.h"
#include "Desktop.h"
#include "InvoiceStore.h"
#include "mdlVelmora.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

ListWindowConfig invoiceListConfig()
{
    ListWindowConfig c;
    c.windowName = QStringLiteral("frmInvoice");
    c.caption = QStringLiteral("Newsprint Invoice List");
    c.entryWindow = QStringLiteral("frmInvoiceMaster");
    c.keyColumn = 2;
    c.buttonOrder = {QStringLiteral("CmNew"), QStringLiteral("CmView"), QStringLiteral("Command2"),
                     QStringLiteral("CmExport"), QStringLiteral("CmClose")};
    c.columns << listSerialColumn() << listTextColumn(QStringLiteral("Trans ID"), 3200, QStringLiteral("inv_trans_id"))
              << listTextColumn(QStringLiteral("Invoice No"), 3000, QStringLiteral("inv_invoice_no"))
              << listDateColumn(QStringLiteral("Invoice Date"), 3000, QStringLiteral("inv_date"))
              << listDateColumn(QStringLiteral("Receipt Date"), 3000, QStringLiteral("inv_receipt_date"))
              << listTextColumn(QStringLiteral("Supplier"), 8000, QStringLiteral("ac_name"))
              << listTextColumn(QStringLiteral("GST No"), 8000, QStringLiteral("ac_gst"));
    // Built apart from the chain so that its heading alone can be aligned right before it follows
    // the GST No column.
    ListColumn brand = listTextColumn(QStringLiteral("Brand"), 7500, QStringLiteral("brand_name"));
    brand.headingAlignRight = true;
    c.columns << brand << listNumberColumn(QStringLiteral("Amount"), 4000, QStringLiteral("inv_amount"))
              << listNumberColumn(QStringLiteral("CGST"), 2000, QStringLiteral("inv_cgst"))
              << listNumberColumn(QStringLiteral("SGST"), 2000, QStringLiteral("inv_sgst"))
              << listNumberColumn(QStringLiteral("IGST"), 2000, QStringLiteral("inv_igst"))
              << listNumberColumn(QStringLiteral("Total GST"), 2000, QStringLiteral("inv_total_gst"))
              << listNumberColumn(QStringLiteral("TCS"), 3000, QStringLiteral("inv_tcs"))
              << listNumberColumn(QStringLiteral("Grand Total"), 3000, QStringLiteral("inv_grand_total"))
              << listNumberColumn(QStringLiteral("Freight"), 2000, QStringLiteral("inv_freight"))
              << listNumberColumn(QStringLiteral("Weight"), 2000, QStringLiteral("inv_weight"));
    return c;
}

frmInvoice::frmInvoice(QWidget *parent) : ListWindow(invoiceListConfig(), parent)
{
    // The filter widgets go into the bar ListWindow provides, in reading order, with a stretch
    // after them that keeps them packed to the left.
    QHBoxLayout *bar = filterBar();
    DtFrom = new DateBox(QStringLiteral("DtFrom"), this);
    DtTo = new DateBox(QStringLiteral("DtTo"), this);
    TxReelNo = new QLineEdit(this);
    TxReelNo->setObjectName(QStringLiteral("TxReelNo"));
    bar->addWidget(new QLabel(QStringLiteral("From"), this));
    bar->addWidget(DtFrom);
    bar->addWidget(new QLabel(QStringLiteral("To"), this));
    bar->addWidget(DtTo);
    bar->addWidget(new QLabel(QStringLiteral("Reel No"), this));
    bar->addWidget(TxReelNo);
    bar->addStretch(1);
    // Both date boxes send their events through eventFilter below, where Enter is given its
    // meaning; the reel box is not filtered.
    DtFrom->installEventFilter(this);
    DtTo->installEventFilter(this);
}

RecordSet frmInvoice::runQuery()
{
    // The reel text is used as typed, blanks included.
    return InvoiceStore::current().list(DtFrom->date(), DtTo->date(), TxReelNo->text());
}

bool frmInvoice::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the two date boxes are looked at; every other event, and any other key
    // on them, goes on to ListWindow's filter.
    if (event->type() == QEvent::KeyPress && (watched == DtFrom || watched == DtTo)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == DtFrom)
                DtTo->setFocus(Qt::OtherFocusReason);
            else
                FillList();
            // Consuming the key keeps the date box from also acting on the same Enter after focus
            // has moved or the list has been refilled.
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}
