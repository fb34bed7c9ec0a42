/*
 * A child window holding a list and a Switch button. Switch runs CmSwitch_Click; a double-click or
 * Enter in the list runs GrUnit_DblClick; each is wrapped in guarded. Escape unloads the window.
 * setUpGrid sizes the list from its designed look, readList keeps a guarded routine for reading
 * the list, and currentRow gives the row the handlers act on.
 */
#include "SwitchWindow.h"
#include "PickGrid.h"
#include "mdlVelmora.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

SwitchWindow::SwitchWindow(const QString &name, const QString &caption, QWidget *parent) : ChildWindow(parent)
{
    setObjectName(name);
    setCaption(caption);
    GrUnit = new QTableView(this);
    GrUnit->setObjectName(QStringLiteral("GrUnit"));
    CmSwitch = makeButton(QStringLiteral("CmSwitch"), QStringLiteral("Switch"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GrUnit);
    layout->addWidget(CmSwitch);

    connect(CmSwitch, &QPushButton::clicked, this, [this] { guarded([this] { CmSwitch_Click(); }); });
    connect(GrUnit, &QTableView::doubleClicked, this, [this] { guarded([this] { GrUnit_DblClick(); }); });
    // Escape reaches formKeyDown before any control, so it unloads the window wherever the focus
    // is.
    takeKeysFirst({Qt::Key_Escape});
    // The window itself takes no keys: the list does (Enter offers its current
    // row), or the control that had the focus when the window was left.
    setFocusOrder({GrUnit, CmSwitch});
    returnToLastControl();
}

void SwitchWindow::setUpGrid(QAbstractItemModel *model, const SwitchGridLook &look)
{
    setUpPickGrid(GrUnit, model, look.widthsInTwips);
    GrUnit->setStyleSheet(QStringLiteral("QTableView { background: %1; }").arg(look.background.name()));
    GrUnit->setFont(look.font);
    GrUnit->verticalHeader()->setDefaultSectionSize(look.rowHeight);
    // The fixed width is 4 pixels plus each column's on-screen width, and the height is 4 plus
    // designedRows rows. For example, 7 rows of 24 give 7 × 24 + 4 = 172.
    int width = 4;
    for (int twips : look.widthsInTwips)
        width += twipsOnScreen(twips);
    GrUnit->setFixedSize(width, look.designedRows * look.rowHeight + 4);
}

void SwitchWindow::readList(const std::function<void()> &read)
{
    m_listRead = guarded(read);
}

int SwitchWindow::currentRow() const
{
    return currentPickRow(GrUnit);
}

bool SwitchWindow::formKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        unload();
        return true;
    }
    return false;
}

bool SwitchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GrUnit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the list does what a double-click does and is consumed, so it goes no further.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { GrUnit_DblClick(); });
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}
