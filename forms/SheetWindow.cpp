/*
 * Shows a spreadsheet in a child window. The window has an optional title and a filter bar above
 * or below the sheet, plus a button bar either under everything or down the right side. Its static
 * helpers put column headings on a sheet, fill rows from a record set, and pick a folder for
 * exports. `exportSheet` writes the window's own sheet to a file the clerk names. Sheet actions
 * run through `runGuarded`, which uses one flag shared by every sheet window, so a second action
 * is refused while one is running or while the hourglass shows.
 */
#include "SheetWindow.h"
#include "Hourglass.h"
#include "Sheet.h"
#include "SheetView.h"
#include "Twips.h"
#include "mdlVelmora.h"
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <vector>

namespace {
constexpr ColorNumber kHeadingGrey = 12632256; // RGB(192, 192, 192)
const QString kSheetFont = QStringLiteral("ARIAL");

// A sheet action under way in any sheet window.
bool g_running = false;

// Sets the shared flag for as long as it lives. The destructor clears it even when the action
// throws. Copying is deleted so that no second object could clear the flag early.
class Running {
public:
    Running() { g_running = true; }
    ~Running() { g_running = false; }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
};

bool writableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}
} // namespace

SheetWindow::SheetWindow(SheetWindowConfig frame, QWidget *parent) : ChildWindow(parent), m_frame(std::move(frame))
{
    setObjectName(m_frame.windowName);
    setCaption(m_frame.caption);

    auto *outer = new QVBoxLayout(this);
    if (!m_frame.title.isEmpty()) {
        m_title = makeTitleLabel(m_frame.title, QStringLiteral("LbTitle"), this);
        outer->addWidget(m_title);
    }

    m_sheet = new Sheet(this);
    m_view = new SheetView(m_sheet, this);
    m_view->setObjectName(m_frame.sheetName);
    // The sheet size is given in twips. The view may shrink to half of it on screen, but no
    // further.
    m_view->setMinimumSize(twipsOnScreen(m_frame.sheetSize.width()) / 2, twipsOnScreen(m_frame.sheetSize.height()) / 2);

    m_filterBar = new QHBoxLayout;
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ButtonBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    // With the buttons beside, the sheet and filter bar go into a nested column to the left of the
    // button frame. Otherwise they sit straight in the outer layout.
    QBoxLayout *sheetAndFilters = outer;
    if (m_frame.buttonsBeside) {
        auto *v = new QVBoxLayout(bar);
        v->addStretch(); // the buttons at the top of their frame
        m_buttons = v;
        auto *beside = new QHBoxLayout;
        sheetAndFilters = new QVBoxLayout;
        beside->addLayout(sheetAndFilters, 1);
        beside->addWidget(bar);
        outer->addLayout(beside, 1);
    } else {
        m_buttons = new QHBoxLayout(bar);
    }

    if (m_frame.controlsBelowSheet) {
        sheetAndFilters->addWidget(m_view, 1);
        sheetAndFilters->addLayout(m_filterBar);
    } else {
        sheetAndFilters->addLayout(m_filterBar);
        sheetAndFilters->addWidget(m_view, 1);
    }
    if (!m_frame.buttonsBeside)
        outer->addWidget(bar);
    // `sizeHint` gives the designed client area converted from twips.
    resize(sizeHint());
}

SheetWindow::~SheetWindow() = default;

// In a button column the trailing stretch must stay last, so each button is inserted before it.
// With only the stretch present, the count is 1 and the button goes in at index 0.
QPushButton *SheetWindow::addButton(const QString &name, const QString &caption)
{
    QWidget *bar = m_buttons->parentWidget();
    QPushButton *b = makeButton(name, caption, bar);
    if (m_frame.buttonsBeside)
        m_buttons->insertWidget(m_buttons->count() - 1, b);
    else
        m_buttons->addWidget(b);
    return b;
}

// Named buttons come first, in the order given, and names with no button are skipped. Any other
// button follows in the order the bar holds them. For example, names {"B","Z"} with buttons A, B,
// C gives B, A, C. All buttons are taken out and put back so the layout follows the new order.
void SheetWindow::orderButtons(const QStringList &names)
{
    QWidget *bar = m_buttons->parentWidget();
    QList<QPushButton *> ordered;
    for (const QString &name : names)
        if (auto *b = bar->findChild<QPushButton *>(name, Qt::FindDirectChildrenOnly))
            ordered << b;
    const auto all = bar->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
    for (QPushButton *b : all)
        if (!ordered.contains(b))
            ordered << b;
    for (QPushButton *b : std::as_const(ordered))
        m_buttons->removeWidget(b);
    for (QPushButton *b : std::as_const(ordered)) {
        if (m_frame.buttonsBeside)
            m_buttons->insertWidget(m_buttons->count() - 1, b);
        else
            m_buttons->addWidget(b);
    }
}

QSize SheetWindow::sizeHint() const
{
    return QSize(twipsOnScreen(m_frame.clientArea.width()), twipsOnScreen(m_frame.clientArea.height()));
}

bool SheetWindow::busy()
{
    return g_running || hourglassShown();
}

// Returns false without running the action while another sheet action or the hourglass is active.
// Otherwise it holds the flag and optionally shows the hourglass until the action returns.
bool SheetWindow::runGuarded(const std::function<void()> &action, bool hourglass)
{
    if (busy())
        return false;
    Running run;
    Hourglass pointer(hourglass);
    action();
    return true;
}

// Columns are 1-based on the sheet. The heading row gets a full border, a bold 8-point font and a
// grey fill, and it is right-aligned only where the column asks for it.
void SheetWindow::layoutSheet(Sheet &sheet, const QList<SheetColumn> &columns, int headingRow)
{
    const int count = int(columns.size());
    sheet.setColumnCount(count);
    for (int c = 1; c <= count; ++c)
        sheet.setColumnWidth(c, columns.at(c - 1).width);
    for (int c = 1; c <= count; ++c)
        sheet.setCellText(headingRow, c, columns.at(c - 1).heading);
    // With no columns there is no range to select, so the formatting is skipped.
    if (count == 0)
        return;
    sheet.SelectCells(headingRow, 1, headingRow, count);
    sheet.SetSelectionBorder(1, 1, 1, 1, 1, 1, 1, 1, 1, -1, -1);
    sheet.SetSelectionFont(kSheetFont, 8, true, false, false, false, 0, false, false);
    sheet.SetSelectionPattern(1, kHeadingGrey, kHeadingGrey);
    for (int c = 1; c <= count; ++c) {
        if (columns.at(c - 1).headingAlignRight) {
            sheet.SelectCells(headingRow, c, headingRow, c);
            sheet.SetSelectionAlignment(CellFormat::AlignRight, false, CellFormat::AlignMiddle, 0);
        }
    }
}

int SheetWindow::fillSheet(Sheet &sheet, RecordSet &records, const QList<SheetColumn> &columns, int firstRow)
{
    // Field positions are looked up once: a lookup by name per cell would cost
    // more than the fetch itself on a long list.
    const int count = int(columns.size());
    std::vector<int> position(count, -1);
    const int fields = records.columnCount();
    for (int c = 0; c < count; ++c) {
        const SheetColumn &column = columns.at(c);
        // A serial or computed column needs no field, and neither does one without a field name.
        // That last kind stays empty in every row.
        if (column.value || column.serial || column.field.isEmpty())
            continue;
        for (int f = 0; f < fields && position[c] < 0; ++f)
            if (records.columnName(f).compare(column.field, Qt::CaseInsensitive) == 0)
                position[c] = f;
        // The missing field is reported before the sheet is touched, so an earlier fill stays as
        // it was.
        if (position[c] < 0)
            throw DbError(QStringLiteral("Item cannot be found in the collection: %1").arg(column.field));
    }

    sheet.beginFill();
    // Everything from `firstRow` down is cleared, so a shorter result leaves no rows behind from
    // the last fill.
    sheet.ClearCells(firstRow, 1, sheet.RowCount(), sheet.ColumnCount(), 1);
    // A plain int: the sheet has no record limit of its own.
    int row = firstRow - 1;
    while (records.next()) {
        ++row;
        // The record number counts from 1 at `firstRow`. With `firstRow` 3, row 3 is record 1.
        const int recordNumber = row - firstRow + 1;
        // Last column first, so a row's cells are allocated once.
        for (int c = count - 1; c >= 0; --c) {
            const SheetColumn &column = columns.at(c);
            QString text;
            if (column.serial)
                text = QString::number(recordNumber);
            else if (column.value)
                text = column.value(records, recordNumber);
            else if (position[c] >= 0 && column.kind == SheetColumn::Date)
                text = dateText(records.date(position[c]));
            else if (position[c] >= 0)
                text = records.text(position[c]);
            if (text.isEmpty())
                continue; // NULL or empty: the cleared cell stays empty
            Decimal number;
            // A number column holds real numbers when the text parses. Text that does not parse,
            // and serial numbers, go in as text.
            if (column.kind == SheetColumn::Number && !column.serial && Decimal::tryParse(text, &number))
                sheet.setCellNumber(row, c + 1, number);
            else
                sheet.setCellText(row, c + 1, text);
        }
    }
    // With no records, `row` stays at `firstRow` - 1, which gives 0 written and skips the
    // formatting.
    const int written = row - firstRow + 1;
    if (written > 0 && count > 0) {
        // One block per format instead of one call per row: the same cells get the same look.
        sheet.SelectCells(firstRow, 1, row, count);
        sheet.SetSelectionFont(kSheetFont, 8, false, false, false, false, 0, false, false);
        for (int c = 1; c <= count; ++c) {
            const SheetColumn &column = columns.at(c - 1);
            if (!column.numberFormat.isEmpty()) {
                sheet.SelectCells(firstRow, c, row, c);
                sheet.setSelectionNumberFormat(column.numberFormat);
            }
            if (column.alignRight) {
                sheet.SelectCells(firstRow, c, row, c);
                sheet.SetSelectionAlignment(CellFormat::AlignRight, false, CellFormat::AlignMiddle, 0);
            }
        }
    }
    sheet.endFill();
    return written;
}

// Tries "Excel Files" under the program folder, creating it if it is absent. If it exists but
// cannot be written to, or cannot be created, the per-user data folder is used instead.
QString SheetWindow::exportFolder()
{
    const QString program = programFolder();
    const QString folder = QDir(program).filePath(QStringLiteral("Excel Files"));
    if (writableFolder(folder) || (!QFileInfo::exists(folder) && QDir().mkpath(folder)))
        return folder;
    // An installed program's folder is often closed to the clerk: the
    // per-user data folder takes the files instead.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (QFileInfo(program).isDir() && !data.isEmpty())
        return QDir(data).filePath(QStringLiteral("Excel Files"));
    return folder; // not a folder at all: the export reports it
}

bool SheetWindow::exportSheet(const SheetExport &request)
{
    bool written = false;
    // There is no hourglass around the whole action. It returns true only when the file was
    // written; an empty sheet, Cancel, a declined overwrite or a failed save all give false.
    runGuarded(
        [&] {
            if (!request.hasContent) {
                MsgBox(request.nothingMessage, MsgButtons::Ok, MsgIcon::Information);
                return;
            }
            const QString folder = request.initialFolder.isEmpty() ? exportFolder() : request.initialFolder;
            // Only the default folder is created here. A folder the caller gave is passed to the
            // dialog as it is.
            if (request.initialFolder.isEmpty() && !QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
                MsgBox(QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder)),
                       MsgButtons::Ok, MsgIcon::Information);
                return;
            }
            SaveRequest dialog;
            dialog.initialFolder = folder;
            dialog.filter = request.filter;
            dialog.proposedName = request.proposedName;
            if (request.appendXls)
                dialog.defaultSuffix = QStringLiteral("xls");
            const std::optional<QString> path = ui().saveFile(dialog);
            if (!path)
                return; // Cancel: no message
            if (QFileInfo::exists(*path)
                && MsgBox(QStringLiteral("Are you sure you want to overwrite"), MsgButtons::YesNo, MsgIcon::Information)
                    != MsgAnswer::Yes)
                return;
            // The file takes the whole sheet, every row, whatever is selected.
            SaveResult saved;
            {
                // Shown while the file is written only: the dialog and the
                // question keep the ordinary pointer.
                Hourglass pointer;
                m_sheet->SelectCells(1, 1, m_sheet->ColumnCount(), m_sheet->ColumnCount());
                saved = m_sheet->SaveWorkbook(*path, 4);
            }
            if (!saved.ok)
                MsgBox(saved.error, MsgButtons::Ok, MsgIcon::Information);
            written = saved.ok;
        },
        false);
    return written;
}
