#pragma once
#include <QAbstractItemView>

class QAbstractItemModel;
class QTableView;

// A list the clerk chooses rows from and never types into: whole rows are
// selected, no row headings, rows as high as one line of text. Home and End
// go to its first and last record (homeEndToRecords).
void setUpListTable(QTableView *view, QAbstractItemModel *model,
                    QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection);

// Home and End go to the first and the last row that holds a record (a row
// with text in any of its cells), not along the current row: in a list whose
// rows are chosen whole, moving along a row moves nothing the clerk sees.
// With Ctrl they go to the same rows, never to an empty row below the
// records. The cursor keeps its column, or takes the first shown one. The
// choice follows as it follows Up and Down: in a list of several choices
// Ctrl moves without changing them and Shift (Ctrl+Shift too) chooses every
// row from the one the range began at, the rows chosen before with Ctrl
// staying chosen. A list without a record stays as it is.
void homeEndToRecords(QTableView *view);
