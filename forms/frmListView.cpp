#include "frmListView.h"
#include "ColumnFit.h"
#include "EntrySelection.h"
#include "GridTextModel.h"
#include "ListTable.h"
#include "TextLimit.h"
#include "mdlVelmora.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
std::function<void(frmListView &)> g_driver;

constexpr int kColumns = 11;   // column 0 hidden, 1 to 10 the query's fields
constexpr int kGridRows = 100; // rows of a fresh grid, the heading row included
constexpr int kGridStep = 10;
constexpr int kRowsAboveLast = 15; // a long list opens showing its last rows
constexpr int kHandedOver = 8;

// Rows are found through the search box, by name; typing in the grid finds nothing.
class LookupGrid : public QTableView {
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString &) override {}
};

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

void frmListView::setTestDriver(std::function<void(frmListView &)> driver)
{
    g_driver = std::move(driver);
}

frmListView::frmListView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    m_model = new GridTextModel(this);
    QStringList headings;
    for (int c = 0; c < kColumns; ++c)
        headings << QString();
    m_model->setHeadings(headings);
    m_model->setAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    m_model->setAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    m_model->clear(kGridRows - 1);

    m_grid = new LookupGrid(this);
    m_grid->setObjectName(QStringLiteral("GrHelp"));
    m_grid->setTabKeyNavigation(false); // Tab goes back to the search box
    setUpListTable(m_grid, m_model);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_fit = new ColumnFit(m_grid);
    m_fit->setDesignWidth(0, 0);
    m_grid->installEventFilter(this);
    // A double-click anywhere on the grid chooses its current row, on the headings too.
    m_grid->viewport()->installEventFilter(this);
    m_grid->horizontalHeader()->viewport()->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->installEventFilter(this);
    keepToOneLine(m_search);
    selectTextOnEntry(m_search);
    layout->addWidget(m_search);

    m_widths = QVector<int>(kColumns, 0);
    m_grid->setCurrentIndex(m_model->index(0, 1));
    m_search->setFocus(Qt::OtherFocusReason);

    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && !m_filling)
            handOverCurrentRow();
    });
    connect(m_search, &QLineEdit::textChanged, this, &frmListView::search);
}

void frmListView::ShowForm(const QString &HelpQry, const QVariantList &values, int DisplayFields,
                           const QString &HelpText, int FormWidth, const QList<LookupColumn> &columns)
{
    // A failing query goes back to the caller.
    RecordSet rs = gConnection.query(HelpQry, values);
    if (!rs.next()) {
        rs.close();
        return;
    }
    const ActivationKeeper keeper;
    frmListView dlg(keeper.window());
    dlg.layOut(HelpText, FormWidth, columns);
    dlg.fill(rs, std::clamp(DisplayFields, 1, kColumns - 1));
    rs.close();

    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.show();
    dlg.keepOnScreen();
    dlg.setTopRow(dlg.m_topRow);
    if (g_driver) {
        g_driver(dlg);
        if (dlg.isVisible())
            dlg.reject();
    } else {
        dlg.exec();
    }
}

void frmListView::layOut(const QString &caption, int formWidth, const QList<LookupColumn> &columns)
{
    setWindowTitle(caption);
    m_widths[0] = 0;
    QStringList headings{QString()};
    for (int c = 1; c < kColumns; ++c) {
        const LookupColumn col = c - 1 < columns.size() ? columns.at(c - 1) : LookupColumn{};
        int width = col.width;
        if (c == 2 && width > 0)
            width -= 450;
        m_widths[c] = width;
        headings << col.heading;
        m_fit->setFreeText(c, c == 2 || col.freeText);
    }
    m_model->setHeadings(headings);
    for (int c = 0; c < kColumns; ++c)
        m_fit->setDesignWidth(c, twipsOnScreen(std::max(m_widths.at(c), 0)));
    m_formWidth = formWidth;
    // The width comes with the rows (fill).
    // Room for the heading and sixteen rows.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height()
                             + 16 * m_grid->verticalHeader()->defaultSectionSize() + 4);
}

void frmListView::fill(RecordSet &rs, int displayFields)
{
    QList<QStringList> records;
    int gridRows = kGridRows;
    int i = 0;
    do {
        ++i;
        if (i >= gridRows - 1)
            gridRows += kGridStep; // an empty row always stays below the records
        QStringList row{QString()};
        // NULL and missing fields show empty; dates show as the clerk reads them everywhere.
        for (int k = 1; k <= displayFields; ++k)
            row << (k - 1 < rs.columnCount() ? shownText(rs, k - 1) : QString());
        records << row;
    } while (rs.next());
    // The list opens on its first row without handing it over.
    m_filling = true;
    m_model->reset(records, gridRows - 1);
    m_grid->setCurrentIndex(m_model->index(0, 1));
    m_filling = false;
    m_records = i;
    m_topRow = i > kRowsAboveLast ? i - kRowsAboveLast : 1;
    widenToColumns();
}

// The list keeps its design width unless its columns, widened to their widest
// value, need more: then it shows them side by side, the codes whole and the
// free text as far as the screen it opens on has room. It is never wider or
// higher than that screen: a free text longer than the room shows its
// beginning, and codes wider than the screen scroll.
void frmListView::widenToColumns()
{
    const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    // The screen it shows on; before that, the one of the window it opens over.
    const QScreen *shownOn = isVisible() ? screen() : over ? over->screen() : nullptr;
    if (!shownOn)
        shownOn = QGuiApplication::primaryScreen();
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect();
    // The desktop's frame around the list: its own once the desktop has put
    // one around it, else as around the window it opens over.
    QSize frame(0, 0);
    if (over && over->isVisible())
        frame = over->frameGeometry().size() - over->size();
    if (isVisible() && frameGeometry().size() != size())
        frame = frameGeometry().size() - size();
    const int margins = twipsOnScreen(m_formWidth) - twipsOnScreen(m_formWidth - 80);
    const int room = available.isEmpty() ? 0 : std::max(1, available.width() - frame.width() - margins);
    m_fit->setRoom(room);
    QList<int> free;
    int freeDesign = 0;
    for (int c = 1; c < kColumns; ++c) {
        if (m_widths.at(c) <= 0 || !m_fit->isFreeText(c))
            continue;
        free << c;
        freeDesign += twipsOnScreen(m_widths.at(c));
        m_fit->setDesignWidth(c, twipsOnScreen(m_widths.at(c)));
    }
    m_fit->fitNow();
    // On a screen too narrow for the design, the free text gives up room
    // first, each column in proportion to its design, so the codes stay whole.
    const int excess = room > 0 ? m_fit->leastWidth() - room : 0;
    if (excess > 0 && freeDesign > 0) {
        for (int c : std::as_const(free)) {
            const int design = twipsOnScreen(m_widths.at(c));
            m_fit->setDesignWidth(c, std::max(1, design - int(qint64(excess) * design / freeDesign) - 1));
        }
        m_fit->fitNow();
    }
    int grid = std::max(twipsOnScreen(m_formWidth - 80), m_fit->leastWidth());
    if (room > 0)
        grid = std::min(grid, room);
    m_grid->setFixedWidth(grid);
    m_search->setFixedWidth(grid);
    setFixedWidth(grid + margins);
    if (!available.isEmpty()) {
        // The heading and sixteen rows, fewer on a screen too low for them.
        const int besideGrid = layout()->contentsMargins().top() + layout()->contentsMargins().bottom()
                               + layout()->spacing() + m_search->sizeHint().height();
        const int high = available.height() - frame.height() - besideGrid;
        if (high > 0 && m_grid->minimumHeight() > high)
            m_grid->setMinimumHeight(high);
        // The list's own least height follows the grid's now, not at the next
        // layout pass: else a list already shown stops shrinking at its old one.
        layout()->activate();
        if (high > 0)
            setMaximumHeight(available.height() - frame.height());
    }
}

// Once shown, the desktop's frame is known: the list fits the screen with it
// and lies inside the screen, title bar and all.
void frmListView::keepOnScreen()
{
    if (m_keepingOnScreen)
        return;
    QScopedValueRollback<bool> keeping(m_keepingOnScreen, true);
    m_frame = frameGeometry().size() - size();
    widenToColumns();
    const QScreen *shownOn = screen();
    if (!shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    QRect outer = frameGeometry();
    outer.moveLeft(std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width())));
    outer.moveTop(std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height())));
    if (outer.topLeft() != frameGeometry().topLeft())
        move(outer.topLeft());
}

// A desktop's window manager may put its frame around the list only after
// it is shown: the list then fits the screen again with that frame.
void frmListView::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    if (isVisible() && frameGeometry().size() - size() != m_frame)
        keepOnScreen();
}

int frmListView::gridRowCount() const
{
    return m_model->rowCount() + 1;
}

QString frmListView::cellText(int row, int column) const
{
    return m_model->text(row - 1, column);
}

int frmListView::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int frmListView::topVisibleRow() const
{
    return m_grid->rowAt(0) + 1;
}

int frmListView::columnWidth(int column) const
{
    return column >= 0 && column < m_widths.size() ? m_widths.at(column) : 0;
}

void frmListView::setCurrentRow(int row)
{
    const int column = std::max(1, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_model->index(row - 1, column));
}

void frmListView::setTopRow(int row)
{
    m_topRow = row;
    m_grid->verticalScrollBar()->setValue(row - 1);
}

void frmListView::handOverCurrentRow()
{
    const int row = currentRow();
    for (int k = 1; k <= kHandedOver; ++k)
        gHelpCol(k) = cellText(row, k);
}

void frmListView::handOverSearchRow()
{
    const int row = currentRow();
    for (int k = 1; k <= kHandedOver; ++k)
        gHelpCol(k) = cellText(k <= 3 ? m_searchRow : row, k);
}

void frmListView::chooseCurrentRow()
{
    handOverCurrentRow();
    accept();
}

void frmListView::chooseSearchRow()
{
    handOverSearchRow();
    accept();
}

void frmListView::search(const QString &text)
{
    if (text.isEmpty()) {
        setTopRow(1);
        setCurrentRow(1);
        gHelpCol1.clear();
        gHelpCol2.clear();
        return;
    }
    const QString wanted = text.toUpper();
    const int lastRow = gridRowCount() - 1;
    // The name column alone is searched, in the order of the query.
    for (m_searchRow = 1; m_searchRow <= lastRow; ++m_searchRow) {
        if (cellText(m_searchRow, 1).isEmpty())
            return;
        if (cellText(m_searchRow, 2).left(text.size()).toUpper() == wanted) {
            setTopRow(m_searchRow);
            setCurrentRow(m_searchRow);
            handOverSearchRow();
            return;
        }
    }
}

bool frmListView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == m_grid->viewport() || watched == m_grid->horizontalHeader()->viewport())) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            chooseCurrentRow();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_grid) {
            if (isEnter(key)) {
                chooseCurrentRow();
                return true;
            }
            if (key == Qt::Key_Escape) {
                chooseSearchRow();
                return true;
            }
        } else if (watched == m_search) {
            if (isEnter(key) || key == Qt::Key_Escape) {
                chooseSearchRow();
                return true;
            }
            if (key == Qt::Key_Down) {
                m_grid->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmListView::keyPressEvent(QKeyEvent *event)
{
    // Esc chooses like Enter in the search box; it never cancels.
    if (event->key() == Qt::Key_Escape) {
        chooseSearchRow();
        return;
    }
    QDialog::keyPressEvent(event);
}
