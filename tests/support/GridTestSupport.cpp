/*
 * Helpers let grid tests leave an editing cell in each of six ways, replay a short keystroke
 * script, double-click a cell and read the open editor and the boxes around the grid. Callers pass
 * rows counted from 1, turned into model rows by subtracting 1.
 */
#include "GridTestSupport.h"
#include "ItemGrid.h"
#include "DateBox.h"
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

QStringList waysToLeaveACell()
{
    // Each text here is one way that leaveCell accepts.
    return {QStringLiteral("Enter"), QStringLiteral("click on a cell"), QStringLiteral("Tab"),
            QStringLiteral("click outside"), QStringLiteral("Save"), QStringLiteral("scroll")};
}

// outside and save are used only by their own ways; an unknown way fails the test, and QFAIL
// returns from this function.
void leaveCell(ItemGrid &grid, const QString &how, int row, int column, QWidget *outside, QPushButton *save)
{
    if (how == QLatin1String("Enter")) {
        QTest::keyClick(grid.editor(), Qt::Key_Return);
    } else if (how == QLatin1String("click on a cell")) {
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    } else if (how == QLatin1String("Tab")) {
        QTest::keyClick(grid.editor(), Qt::Key_Tab);
    } else if (how == QLatin1String("click outside")) {
        QTest::mouseClick(outside, Qt::LeftButton);
    } else if (how == QLatin1String("Save")) {
        QTest::mouseClick(save, Qt::LeftButton);
    } else if (how == QLatin1String("scroll")) {
        // Moves three scroll steps down instead of a key or click.
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + 3);
    } else {
        QFAIL(qPrintable(QStringLiteral("no way to leave a cell called ") + how));
    }
}

// For "at:2,3 ten_kg Enter", CurRow becomes 2 and CurCol 3, the editor moves there, "ten kg" is
// typed and Return pressed; words not in keys are typed with _ as a blank.
void runGridSteps(ItemGrid &grid, const QString &steps)
{
    const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys{{"Del", {Qt::Key_Delete, {}}},
                                                                     {"Down", {Qt::Key_Down, {}}},
                                                                     {"Up", {Qt::Key_Up, {}}},
                                                                     {"Enter", {Qt::Key_Return, {}}},
                                                                     {"CtrlA", {Qt::Key_A, Qt::ControlModifier}}};
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1String("at:"))) {
            const QStringList rc = step.mid(3).split(u',');
            grid.CurRow = rc.at(0).toInt();
            grid.CurCol = rc.at(1).toInt();
            grid.MoveEditor();
        } else if (keys.contains(step)) {
            const auto key = keys.value(step);
            QTest::keyClick(grid.editor(), key.first, key.second);
        } else {
            QTest::keyClicks(grid.editor(), QString(step).replace(u'_', u' '));
        }
    }
}

void doubleClickCell(ItemGrid &grid, int row, int column)
{
    const QModelIndex index = grid.model()->index(row - 1, column);
    // Scrolled first so the cell's rectangle is on screen before it is mapped to the top window
    // and double-clicked.
    grid.scrollTo(index);
    QWidget *top = grid.window();
    const QPoint at = grid.viewport()->mapTo(top, grid.visualRect(index).center());
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at);
}

OpenCell openCell(const ItemGrid &grid)
{
    // While the date picker shows, its inner line edit holds the text; otherwise the grid editor
    // plays both roles.
    if (grid.datePicker()->isVisible())
        return {grid.datePicker(), grid.datePicker()->findChild<QLineEdit *>()};
    return {grid.editor(), grid.editor()};
}

// Each line edit in the window that is not inside the grid gives objectName=text.
QStringList boxTextsBeside(const ItemGrid &grid, const QWidget *window)
{
    QStringList texts;
    for (const QLineEdit *b : window->findChildren<QLineEdit *>())
        if (!grid.isAncestorOf(b))
            texts << b->objectName() + QLatin1Char('=') + b->text();
    return texts;
}
