#include "ChildWindow.h"
#include "ColumnFit.h"
#include "DateBox.h"
#include "Lookup.h"
#include "ListWindow.h"
#include "ReelTickWindow.h"
#include "Sheet.h"
#include "SheetView.h"
#include "Startup.h"
#include "TestSupport.h"
#include "WorkAreaSupport.h"
#include "Ui.h"
#include "WindowRegistry.h"
#include "frmListView.h"
#include "frmMain.h"
#include "mdlVelmora.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOption>
#include <QTableView>
#include <QTest>

// Every window of the program, opened on a clerk's day of data at the
// desktop's font and at one two points larger, shows every text whole: each
// box's, label's, button's, grid cell's, heading's and sheet cell's text fits
// the room its place gives it and the part of it the window shows, and the
// window lies inside the main window's work area on a 1366 x 768 desktop. Run
// again at 125 % desktop scaling (QT_FONT_DPI=120, as Xft.dpi: 120 on a real
// desktop: Qt scales every pixel by 1.25, so the same windows meet a work area
// a fifth smaller), where a window larger than the area scrolls its controls.
class TestWindowSizes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void namedFacesHaveTheirMetrics_data();
    void namedFacesHaveTheirMetrics();
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
    void lookupListShowsWhole_data();
    void lookupListShowsWhole();
    void smallWorkAreaReachesEveryControl_data();
    void smallWorkAreaReachesEveryControl();

private:
    // The main window as on the desktop, at its font `larger` points up.
    frmMain &showMainWindow(int larger);
    // The desktop's scaling: 1 at 96 dpi, 1.25 at 120.
    static qreal desktopScale();

    std::unique_ptr<ScopedScriptedUi> m_scripted;
    QFont m_desktopFont;
};

namespace {
// The main window maximised on a 1366 x 768 desktop, less the desktop's top
// bar and the window's own title bar.
const QSize kMainWindow(1366, 700);

// Records of the kinds a clerk reads every day, with values as long as real
// ones: an amount in six figures, a reel number of a mill, a brand's whole
// name, a supplier's invoice number, an item's name as long as its column and
// a fixed-asset line described in 140 letters.
const char *const kClerksDay = R"(
INSERT INTO vstores_2024.inv_brandmaster (unit_code, comp_code, brand_code, brand_name, brand_group) VALUES
 ('TVM', '01', 'B0009', 'Nilgava Newsprint', 0);
INSERT INTO vstores_2024.inv_invoice (unit_code, comp_code, inv_trans_id, inv_invoice_no, inv_date, inv_receipt_date,
  inv_supp_code, inv_brand_code, inv_freight, inv_weight, inv_total, inv_cgst, inv_sgst, inv_igst, inv_grand_total,
  inv_net_total, inv_finalize) VALUES
 ('TVM', '01', 'N0000009', 'KNM/24/0412', '2024-06-20', '2024-06-22', '441200001', 'B0009', 1500.00, 2411.50,
  102488.75, 2562.22, 2562.22, 0.00, 107613.19, 107613.19, 1);
INSERT INTO vstores_2024.inv_invoice_trans (unit_code, comp_code, invtrans_id, invtrans_slno, invtrans_reel_no,
  invtrans_gsm, invtrans_reel_type, invtrans_weight, invtrans_rate, invtrans_amt, invtrans_unit_code,
  invtrans_finalize, invtrans_cons_flag) VALUES
 ('TVM', '01', 'N0000009', 1, 'KNM2406010001', 'GSM0002', 'RT0001', 805.50, 42.50, 34233.75, 'TVM', 1, 0),
 ('TVM', '01', 'N0000009', 2, 'KNM2406010002', 'GSM0002', 'RT0001', 803.00, 42.50, 34127.50, 'TVM', 1, 1),
 ('TVM', '01', 'N0000009', 3, 'KNM2406010003', 'GSM0001', 'RT0001', 803.00, 42.50, 34127.50, 'TVM', 1, 1);
INSERT INTO vstores_2024.inv_consumption (unit_code, cons_unit_code, comp_code, cons_no, cons_date, cons_pdt_code,
  cons_reel_no, cons_inv_no, cons_qty, cons_rate, cons_amt, cons_cancel_flag) VALUES
 ('TVM', 'TVM', '01', 'C0000009', '2024-07-01', 'P01', 'KNM2406010002', 'N0000009', 402.750, 42.50, 17116.88, 0);
INSERT INTO vstores_2024.inv_asset (unit_code, comp_code, inv_code, inv_invoice_no, inv_po, inv_po_date,
  inv_supp_code, inv_date, inv_receipt_date, inv_narration, inv_freight, inv_vat, inv_cess, inv_total,
  inv_round_plus, inv_round_minus, inv_grand_total, inv_finalize, inv_chq_rec) VALUES
 ('TVM', '01', 'A0000009', 'SPOA/2025-26/INV/001187', 'PO/2024/0931', '2024-06-01', '441200002', '2024-06-20', '2024-06-22',
  'Desktop computers for the editorial desk', 0, 10530.00, 10530.00, 117000.00, 0, 0, 138060.00, 0, 0);
INSERT INTO vstores_2024.inv_asset_trans (unit_code, invtrans_unit_code, comp_code, invtrans_id, invtrans_slno,
  invtrans_item_code, invtrans_brand_code, invtrans_narration, invtrans_war_date, invtrans_qty, invtrans_rate,
  invtrans_amount, invtrans_finalize) VALUES
 ('TVM', 'TVM', '01', 'A0000009', 1, 'I0001', 'B0002', 'DESKTOP COMPUTER CORE I7 16GB', '2027-12-11', 10, 11700.00,
  117000.00, 0),
 ('TVM', 'TVM', '01', 'A0000009', 2, 'I0001', 'B0002',
  'SMALL FORM FACTOR DESKTOP COMPUTER WITH A TWELFTH GENERATION CORE I7 PROCESSOR, 16 GB MEMORY, 512 GB SOLID STATE DRIVE, 22 INCH MONITOR, MOU', '2027-12-11', 1, 11700.00, 11700.00, 0);
INSERT INTO vstores_2024.inv_itemmaster (unit_code, comp_code, item_code, item_name, item_measure, item_type) VALUES
 ('TVM', '01', 'I0009', 'OFFSET PRINTING BLANKET COMPRESSIBLE FOUR PLY 1050 X 840 MM, ALUMINIUM BARS, FOR THE HIGH SPEED PRES', 'M0002', 1);
INSERT INTO vstores_2024.inv_invoice_gen (unit_code, comp_code, inv_trans_id, inv_invoice_no, inv_date,
  inv_receipt_date, inv_supp_code, inv_gst_no, inv_tcs, inv_freight, inv_narration, inv_gross_total, inv_cgst_amt,
  inv_sgst_amt, inv_igst_amt, inv_net_total, inv_finalize) VALUES
 ('TVM', '01', 'P0000009', 'CHS/2024/1180', '2024-06-20', '2024-06-21', '441200002', '32AAACH2222B1Z2', 0, 0,
  'Printing ink for the night shift', 116000.00, 10440.00, 10440.00, 0, 136880.00, 0);
INSERT INTO vstores_2024.inv_invoice_trans_gen (unit_code, comp_code, invtrans_id, invtrans_slno, invtrans_item_code,
  invtrans_qty, invtrans_rate, invtrans_cgst_per, invtrans_cgst_amt, invtrans_sgst_per, invtrans_sgst_amt,
  invtrans_igst_per, invtrans_igst_amt, invtrans_amount, invtrans_finalize) VALUES
 ('TVM', '01', 'P0000009', 1, 'I0002', 50, 1600.00, 9, 7200.00, 9, 7200.00, 0, 0, 94400.00, 0),
 ('TVM', '01', 'P0000009', 2, 'I0003', 25, 1180.00, 9, 2655.00, 9, 2655.00, 0, 0, 34810.00, 0);
INSERT INTO hr0910.hr_employee (emp_slno, emp_name, emp_dept_code, emp_desig_code, emp_unit_code, emp_mail, comp_code)
 VALUES (109, 'Subramanian Krishnamoorthy', 'D02', 'G01', 'TVM', 'subramanian.krishnamoorthy@velmora.example', 'XQ');
INSERT INTO velmora.acc_telnomaster (tel_no, tel_sub_code, tel_provider_code, tel_flag, tel_status) VALUES
 ('9447000009', 109, 'PSPTVM0000002', 0, 0);
)";

// The record an entry window loads as it opens.
QString recordOf(const QString &window)
{
    static const QHash<QString, QString> records{
        {QStringLiteral("frmInvoiceMaster"), QStringLiteral("N0000009")},
        {QStringLiteral("frmFAInvoiceMaster"), QStringLiteral("A0000009")},
        {QStringLiteral("frmFAChequeDetails"), QStringLiteral("A0000009")},
        {QStringLiteral("frmOtherInvoiceMaster"), QStringLiteral("P0000009")},
        {QStringLiteral("frmConsumptionMaster"), QStringLiteral("C0000009")},
        {QStringLiteral("frmCompanyMaster"), QStringLiteral("01")},
    };
    return records.value(window);
}

// What a clerk does first in the window so that it shows data: a list is
// filled, a report shown over the whole year, the transfer finds an invoice.
void showData(QWidget *w)
{
    if (auto *list = qobject_cast<ListWindow *>(w)) {
        list->FillList();
        return;
    }
    if (auto *show = w->findChild<QPushButton *>(QStringLiteral("CmShow"))) {
        auto *from = w->findChild<DateBox *>(QStringLiteral("DtFrom"));
        auto *to = w->findChild<DateBox *>(QStringLiteral("Dtto"));
        if (from)
            from->setDate(to ? QDate(2024, 4, 1) : QDate(2025, 3, 31));
        if (to)
            to->setDate(QDate(2025, 3, 31));
        if (auto *kind = w->findChild<QComboBox *>(QStringLiteral("CbType")))
            kind->setCurrentIndex(kind->count() - 1);
        show->click();
        return;
    }
    if (auto *all = w->findChild<QPushButton *>(QStringLiteral("cmdLoad"))) {
        all->click();
        return;
    }
    if (w->objectName() == ReelTickWindow::kToUnitName) {
        auto *invoice = w->findChild<QLineEdit *>(QStringLiteral("TxInvoiceNo"));
        invoice->setFocus();
        QTest::keyClicks(invoice, QStringLiteral("9"));
        QTest::keyClick(invoice, Qt::Key_Return);
    }
}

QString placeName(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString withoutMnemonic(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// Collects the places whose text needs more room than they give.
class Misfits {
public:
    void add(const QString &place, const QString &text, int needs, int has)
    {
        if (needs > has)
            m_lines << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(place, text).arg(needs).arg(has);
    }
    void addLine(const QString &line) { m_lines << line; }
    QString text() const { return m_lines.join(u'\n'); }
    bool isEmpty() const { return m_lines.isEmpty(); }

private:
    QStringList m_lines;
};

void checkLineEdit(QLineEdit *box, Misfits &misfits)
{
    if (box->text().isEmpty() || box->echoMode() != QLineEdit::Normal)
        return;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    room = room.marginsRemoved(box->textMargins());
    // The box keeps a pixel free at either end of its text.
    misfits.add(QStringLiteral("box %1").arg(placeName(box)), box->text(),
                QFontMetrics(box->font()).horizontalAdvance(box->text()), room.width() - 2);
}

void checkComboBox(QComboBox *combo, Misfits &misfits)
{
    if (combo->isEditable() || combo->currentText().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.subControls = QStyle::SC_All;
    const QRect room =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    misfits.add(QStringLiteral("list %1").arg(placeName(combo)), combo->currentText(),
                QFontMetrics(combo->font()).horizontalAdvance(combo->currentText()), room.width() - 2);
}

void checkLabel(QLabel *label, Misfits &misfits)
{
    if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text()))
        return;
    const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
    const int indent = label->indent() > 0 ? label->indent() : 0;
    misfits.add(QStringLiteral("label %1").arg(placeName(label)), text,
                QFontMetrics(label->font()).horizontalAdvance(text),
                label->contentsRect().width() - 2 * label->margin() - indent);
}

void checkButton(QPushButton *button, Misfits &misfits)
{
    const QString text = withoutMnemonic(button->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QSize textSize = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, text);
    const int needs = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, textSize, button).width();
    misfits.add(QStringLiteral("button %1").arg(placeName(button)), text, needs, button->width());
}

// A grid's column is shown where the grid's viewport and the window both show
// it: a column cut by the window's edge is cut for the clerk too. A free-text
// column (a name, a description) takes the room the others leave and may show
// only the beginning of a long text, whose whole the grid's tooltip tells.
void checkGrid(QTableView *view, QWidget *room, Misfits &misfits)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const QHeaderView *top = view->horizontalHeader();
    const int cellMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect roomInView(view->viewport()->mapFrom(room, QPoint()), room->size());
    const ColumnFit *fit = view->findChild<ColumnFit *>(QString(), Qt::FindDirectChildrenOnly);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const QString place = QStringLiteral("grid %1 column %2").arg(placeName(view)).arg(c);
        const int left = view->columnViewportPosition(c);
        const int shownLeft = qMax(qMax(left, 0), roomInView.left());
        const int shownRight = qMin(qMin(left + view->columnWidth(c), view->viewport()->width()), roomInView.right() + 1);
        const int shown = qMax(0, shownRight - shownLeft);
        const QString heading = model->headerData(c, Qt::Horizontal).toString();
        if (!top->isHidden() && !heading.isEmpty()) {
            QStyleOptionHeader option;
            option.initFrom(top);
            option.rect = QRect(0, 0, shown, top->height());
            option.section = c;
            option.text = heading;
            const QRect label = top->style()->subElementRect(QStyle::SE_HeaderLabel, &option, top);
            misfits.add(place + QStringLiteral(" heading"), heading,
                        QFontMetrics(top->font()).horizontalAdvance(heading), label.width());
        }
        for (int r = 0; r < model->rowCount(); ++r) {
            if (view->isRowHidden(r))
                continue;
            const QModelIndex i = model->index(r, c);
            const QString text = i.data().toString();
            if (text.isEmpty())
                continue;
            const QVariant font = i.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            const int has = shown - 2 * cellMargin - (view->showGrid() ? 1 : 0);
            if (fit && fit->isFreeText(c) && shown > 0)
                continue;
            misfits.add(place + QStringLiteral(" row %1").arg(r + 1), text, metrics.horizontalAdvance(text), has);
        }
    }
}

// A sheet cell's room is its column's width, and for left-aligned text on one
// line the empty cells to its right that it runs on over.
void checkSheet(SheetView *view, Misfits &misfits)
{
    const Sheet &s = *view->sheet();
    const int last = qMin(s.storedRowCount(), s.RowCount());
    for (int row = 1; row <= last; ++row) {
        if (view->isRowHidden(row - 1))
            continue;
        for (int column = 1; column <= s.ColumnCount(); ++column) {
            const QString text = s.CellText(row, column);
            const CellFormat &f = s.formatAt(row, column);
            if (text.isEmpty() || view->isColumnHidden(column - 1) || f.wrap)
                continue;
            int room = view->columnWidth(column - 1);
            if (s.alignmentAt(row, column) & Qt::AlignLeft) {
                for (int next = column + 1; next <= s.ColumnCount() && s.CellText(row, next).isEmpty(); ++next)
                    if (!view->isColumnHidden(next - 1))
                        room += view->columnWidth(next - 1);
            }
            // The sheet draws a cell's text 2 pixels in from its left and 3 from its right.
            misfits.add(QStringLiteral("sheet %1 row %2 column %3").arg(placeName(view)).arg(row).arg(column), text,
                        QFontMetrics(f.font()).horizontalAdvance(text), room - 5);
        }
    }
}

// Where a window shows its controls: the window itself, or the controls it
// scrolls, every one of which the clerk reaches by scrolling.
QWidget *controlsRoom(QWidget *window)
{
    auto *kit = qobject_cast<ChildWindow *>(window);
    if (!kit || !kit->scrollsContents())
        return window;
    auto *scroll = window->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    return scroll && scroll->widget() ? scroll->widget() : window;
}

// A control the window cuts at its edge is not there for the clerk.
void checkInsideWindow(QWidget *control, QWidget *room, Misfits &misfits)
{
    const QRect at(control->mapTo(room, QPoint()), control->size());
    if (!room->rect().contains(at))
        misfits.addLine(QStringLiteral("%1 at %2,%3 size %4x%5 is cut by the window's edge at %6x%7")
                            .arg(placeName(control))
                            .arg(at.x())
                            .arg(at.y())
                            .arg(at.width())
                            .arg(at.height())
                            .arg(room->width())
                            .arg(room->height()));
}

void checkEveryPlace(QWidget *window, Misfits &misfits)
{
    QWidget *room = controlsRoom(window);
    const auto shown = [window](QWidget *w) { return w->isVisibleTo(window); };
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        if (shown(box))
            checkLineEdit(box, misfits);
    for (QComboBox *combo : window->findChildren<QComboBox *>())
        if (shown(combo))
            checkComboBox(combo, misfits);
    for (QLabel *label : window->findChildren<QLabel *>())
        if (shown(label))
            checkLabel(label, misfits);
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (shown(button)) {
            checkButton(button, misfits);
            checkInsideWindow(button, room, misfits);
        }
    }
    for (QTableView *view : window->findChildren<QTableView *>()) {
        if (!shown(view))
            continue;
        if (auto *sheet = qobject_cast<SheetView *>(view))
            checkSheet(sheet, misfits);
        else
            checkGrid(view, room, misfits);
    }
    for (QWidget *box : window->findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(box) || qobject_cast<QComboBox *>(box) || qobject_cast<DateBox *>(box))
            && shown(box) && !qobject_cast<DateBox *>(box->parentWidget())
            && !qobject_cast<QComboBox *>(box->parentWidget()))
            checkInsideWindow(box, room, misfits);
}

} // namespace

void TestWindowSizes::initTestCase()
{
    registerAllWindows();
    m_desktopFont = QApplication::font();
    connectAndReset();
    gConnection.runScript(QString::fromLatin1(kClerksDay));
}

void TestWindowSizes::init()
{
    setClerkContext();
    // The unit that keeps the fixed-asset menus, so that their windows open too.
    gUnitCode = kFixedAssetUnit;
    m_scripted = std::make_unique<ScopedScriptedUi>();
}

void TestWindowSizes::cleanup()
{
    WindowRegistry::instance().unloadAll();
    delete frmMain::instance();
    m_scripted.reset();
    QApplication::setFont(m_desktopFont);
    gSelectedCode.clear();
    frmListView::setTestDriver({});
}

frmMain &TestWindowSizes::showMainWindow(int larger)
{
    QFont font = m_desktopFont;
    font.setPointSizeF(font.pointSizeF() + larger);
    QApplication::setFont(font);
    frmMain &main = frmMain::load();
    main.resize((QSizeF(kMainWindow) / desktopScale()).toSize());
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        qWarning("the main window is not shown");
    return main;
}

qreal TestWindowSizes::desktopScale()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The faces the windows name for their sheets and titles are there, or faces
// of the same metrics stand in for them.
void TestWindowSizes::namedFacesHaveTheirMetrics_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QStringList>("faces");
    QTest::newRow("sheet") << QStringLiteral("ARIAL") << QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
    QTest::newRow("titles") << QStringLiteral("Times New Roman")
                            << QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
}

void TestWindowSizes::namedFacesHaveTheirMetrics()
{
    QFETCH(QString, named);
    QFETCH(QStringList, faces);
    const QString family = QFontInfo(QFont(named, 8)).family();
    QVERIFY2(faces.contains(family), qPrintable(named + " is shown in " + family));
}

void TestWindowSizes::everyTextShowsWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("larger"); // points above the desktop's font
    const QStringList names = WindowRegistry::instance().registeredNames();
    QVERIFY(!names.isEmpty());
    for (int larger : {0, 2})
        for (const QString &name : names)
            QTest::addRow("%s at %s", qPrintable(name), larger ? "2 points larger" : "the desktop's font")
                << name << larger;
}

void TestWindowSizes::everyTextShowsWhole()
{
    QFETCH(QString, window);
    QFETCH(int, larger);
    frmMain &main = showMainWindow(larger);
    gSelectedCode = recordOf(window);
    QPointer<QWidget> w = WindowRegistry::instance().open(window);
    QVERIFY2(w, qPrintable(window + " did not open"));
    showData(w);
    QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w.data();
    // Columns widen to their values, and the window to its controls, once the event loop runs.
    QVERIFY2(settleLayout(frame), qPrintable(window + " keeps changing its layout"));
    QVERIFY2(m_scripted->ui.shown.isEmpty(), qPrintable(window + " said: " + m_scripted->ui.texts().join(u'|')));

    Misfits misfits;
    QWidget *area = main.area()->viewport();
    if (!area->rect().contains(frame->geometry()))
        misfits.addLine(QStringLiteral("frame at %1,%2 size %3x%4 is not inside the work area of %5x%6")
                            .arg(frame->x())
                            .arg(frame->y())
                            .arg(frame->width())
                            .arg(frame->height())
                            .arg(area->width())
                            .arg(area->height()));
    // At the desktop's font on a 96-dpi desktop every window fits the work
    // area as it is: long free text takes the room that is left, never more.
    auto *kit = qobject_cast<ChildWindow *>(w);
    if (larger == 0 && qFuzzyCompare(desktopScale(), 1.0) && kit && kit->scrollsContents())
        misfits.addLine(QStringLiteral("scrolls its controls (they need %1x%2) in a work area of %3x%4")
                            .arg(controlsRoom(w)->minimumSizeHint().width())
                            .arg(controlsRoom(w)->minimumSizeHint().height())
                            .arg(area->width())
                            .arg(area->height()));
    checkEveryPlace(w, misfits);
    QVERIFY2(misfits.isEmpty(), qPrintable(window + ":\n" + misfits.text()));

    const QString shots = qEnvironmentVariable("VELMORA_SHOTS");
    if (!shots.isEmpty() && larger == 0)
        QVERIFY(main.grab().save(QDir(shots).filePath(window + QStringLiteral(".png"))));
}

// The lookup list of the reels at the press, whose reel numbers and names
// are the longest a lookup shows.
void TestWindowSizes::lookupListShowsWhole_data()
{
    QTest::addColumn<int>("larger");
    QTest::newRow("at the desktop's font") << 0;
    QTest::newRow("2 points larger") << 2;
}

void TestWindowSizes::lookupListShowsWhole()
{
    QFETCH(int, larger);
    showMainWindow(larger);
    QWidget *w = WindowRegistry::instance().open(QStringLiteral("frmConsumptionMaster"));
    QVERIFY(w);
    auto *reel = w->findChild<LookupBox *>(QStringLiteral("TxReelNo"));
    QVERIFY(reel);

    QString first;
    Misfits misfits;
    frmListView::setTestDriver([&](frmListView &list) {
        QVERIFY(settleLayout(&list));
        first = list.cellText(1, 1);
        checkEveryPlace(&list, misfits);
        list.reject();
    });
    reel->lookUp();
    QCOMPARE(first, QStringLiteral("KNM2406010002"));
    QVERIFY2(misfits.isEmpty(), qPrintable("the reel lookup:\n" + misfits.text()));
}

void TestWindowSizes::smallWorkAreaReachesEveryControl_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("controls"); // reached by scrolling, the last one clicked
    QTest::newRow("fixed-asset bill")
        << QStringLiteral("frmFAInvoiceMaster")
        << QStringList{QStringLiteral("TxTotal"), QStringLiteral("TxGrandTotal"), QStringLiteral("CmClose")};
    QTest::newRow("newsprint invoice")
        << QStringLiteral("frmInvoiceMaster") << QStringList{QStringLiteral("TxGrandTotal"), QStringLiteral("CmClose")};
}

// At 125 % scaling a 1366 x 768 desktop is 1093 x 614 of Qt's pixels, the
// fonts as they were: the bills need about as much as the main window's area. They
// fit the area, scrolling where they need more, and the clerk reaches the
// totals and clicks Close.
void TestWindowSizes::smallWorkAreaReachesEveryControl()
{
    QFETCH(QString, window);
    QFETCH(QStringList, controls);
    frmMain &main = showMainWindow(0);
    const QSize small = (QSizeF(kMainWindow) / 1.25).toSize();
    main.resize(small);
    QTRY_COMPARE(main.size(), small);
    gSelectedCode = recordOf(window);
    QPointer<QWidget> w = WindowRegistry::instance().open(window);
    QVERIFY(w);
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(frame);
    QVERIFY(settleLayout(frame));
    QVERIFY2(main.area()->viewport()->rect().contains(frame->geometry()),
             qPrintable(QStringLiteral("frame %1x%2 in an area of %3x%4")
                            .arg(frame->width())
                            .arg(frame->height())
                            .arg(main.area()->viewport()->width())
                            .arg(main.area()->viewport()->height())));
    // Brought into view by scrolling where the window scrolls, in view at once where it does not.
    auto *scroll = w->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    QWidget *view = scroll ? scroll->viewport() : w.data();
    QWidget *last = nullptr;
    for (const QString &name : controls) {
        last = w->findChild<QWidget *>(name);
        QVERIFY2(last, qPrintable(name));
        if (scroll) {
            const QPoint middle = last->mapTo(scroll->widget(), last->rect().center());
            scroll->ensureVisible(middle.x(), middle.y(), last->width() / 2 + 1, last->height() / 2 + 1);
        }
        const QRect at(last->mapTo(view, QPoint()), last->size());
        QVERIFY2(view->rect().contains(at), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 out of a view of %6x%7")
                                                           .arg(name)
                                                           .arg(at.x())
                                                           .arg(at.y())
                                                           .arg(at.width())
                                                           .arg(at.height())
                                                           .arg(view->width())
                                                           .arg(view->height())));
    }
    QTest::mouseClick(last, Qt::LeftButton);
    QTRY_VERIFY(!w);
}

QTEST_MAIN(TestWindowSizes)
#include "tst_db_windowsizes.moc"
