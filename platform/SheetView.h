#pragma once
#include "Sheet.h"
#include "Twips.h"

#include <QTableView>

#include <memory>
#include <unordered_map>
#include <vector>

class ColumnFit;

// Shows a Sheet as a spreadsheet: fonts, colours, fills, cell borders,
// alignment and number formats drawn by one delegate, column letters and row
// numbers as headings. Left-aligned text runs on over empty cells to its
// right, so a title written into column 1 shows whole.
//
// Sizes: the sheet's twips become pixels at 15 twips a pixel (96 dpi), so a
// default column of 960 twips is 64 pixels and a default row of 255 twips is
// 17 pixels: the cells name their faces and points, so the desktop's face
// changes nothing here. A column widens to its widest text once the event
// loop runs (ColumnFit), never narrower than its width; a row grows at once
// to the tallest font among its values, never lower than its height. A
// column of width 0 and a row of height 0 are hidden.
//
// The view marks the sheet's active cell and scrolls to its TopVisibleRow,
// and tells the sheet when the user moves the active cell or scrolls. It
// scrolls by whole rows: the first row shown is always whole, at the end of
// the range too, where the last rows may leave room below them. An
// active cell the program sets does not scroll the view. A double-click on a
// cell makes it the active cell and raises RowDoubleClick (row and column from
// 1) on the sheet and on this view.
//
// The view paints its own grid lines and the cells' borders over them;
// QTableView's own grid stays off. Row numbers, column letters and grid lines
// show as long as the sheet's display options say so.
class SheetView : public QTableView {
    Q_OBJECT
public:
    // Shows a sheet of its own.
    explicit SheetView(QWidget *parent = nullptr);
    // Shows `sheet`, which the caller keeps alive as long as the view.
    explicit SheetView(Sheet *sheet, QWidget *parent = nullptr);
    ~SheetView() override;

    Sheet *sheet() const { return m_sheet; }

signals:
    void RowDoubleClick(int row, int column);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyDisplayOptions();
    void applyColumnWidth(int column);
    void applyRowHeight(int row);
    void fitRows(int firstRow, int lastRow);
    void fitRow(int row, const std::vector<bool> &shown);
    void markSized(int row, bool sized);
    std::vector<bool> shownColumns() const;
    int textHeight(int row, const std::vector<bool> &shown) const;
    int lineHeight(quint32 formatIndex) const;
    void applyAllSizes();
    void showActiveCell();
    void applyTopRow();
    void userScrolled();
    void keepTopRowWhole();
    int widestText(int column) const;

    struct Advances;
    Sheet *m_sheet = nullptr;
    ColumnFit *m_fit = nullptr;
    mutable std::unordered_map<quint32, std::unique_ptr<Advances>> m_advances;
    mutable std::vector<int> m_lineHeights; // by format index, margins included; 0: not measured
    // By row from 1: the view made the row other than standard (taller, or hidden).
    std::vector<bool> m_sized;
    bool m_syncing = false;
    bool m_topRowPending = false;
    bool m_sizingAll = false;
};
