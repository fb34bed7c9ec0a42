#pragma once
#include "KeyboardSupport.h"
#include "Lookup.h"
#include "TestSupport.h"
#include "frmListView.h"
#include <QTest>

// The Unit box of a shown report window holds the clerk's unit, as the window
// opens or once chosen again in its list (F1, the list's search typed):
// checks that it shows the whole name from its first letter. The box is
// narrower on the screen than when the window puts the unit into it.
inline void checkTheUnitShowsItsFirstLetter(QWidget *window, bool lookedUp)
{
    auto *unit = window->findChild<LookupBox *>(QStringLiteral("TxUnitCode"));
    QVERIFY(unit);
    if (lookedUp) {
        unit->clearChoice();
        frmListView::setTestDriver([](frmListView &dlg) {
            QTest::keyClicks(dlg.searchBox(), QStringLiteral("Thi"));
            QTest::keyClick(dlg.searchBox(), Qt::Key_Return);
        });
        unit->setFocus();
        keyboardKey(unit, Qt::Key_F1);
        // The list gives the activation back to the window, whose box
        // selects its text as the focus comes back.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_VERIFY(unit->hasFocus());
        QCoreApplication::processEvents();
    }
    QCOMPARE(unit->text(), QStringLiteral("Thiruvananthapuram"));
    QVERIFY2(showsFromFirstLetter(unit), qPrintable(QStringLiteral("caret at %1 in a box %2 wide")
                                                        .arg(unit->cursorPosition())
                                                        .arg(unit->width())));
}
