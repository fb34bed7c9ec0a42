/*
 * A Qt Test case drives the sign-on window through its real widgets against a reset database and
 * checks what each refused or accepted sign-on leaves behind. init resets the connection and the
 * clerk context, clears the signed-on globals, seeds a fresh settings file with "previous" as the
 * remembered user, then shows the login window and waits until it is active. cleanup deletes the
 * login, company-choice and main windows so each test function starts without them.
 * ScopedScriptedUi collects each message the window shows in s.ui, so tests compare texts, icons
 * and titles, and lock counts in inv_lockmaster show whose locks a sign-on clears.
 */
#include "KeyboardSupport.h"
#include "TestSupport.h"
#include "frmChangeCompany.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "mdlVelmora.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Sign-on on the private server, driven through the real window.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void signsOn_data();
    void signsOn();
    void enterKeysLeadThroughTheWindow();
    void enteringABoxSelectsItsText();
    void enterOnFocusedButton_data();
    void enterOnFocusedButton();
    void exitEndsProgram();
    void nameALatin1UserTableCannotHold();

private:
    // Held in a QPointer so it turns null if the window is deleted elsewhere, which makes the
    // delete in cleanup harmless on a null pointer.
    QPointer<frmLogin> m_login;
};

namespace {
// The count comes back as a QString, so callers compare it with strings such as "2"; the user id
// is bound as a parameter, never pasted into the SQL.
QString lockCount(const QString &userId)
{
    return GetFirstValue("Select count(*) from vstores_2024.inv_lockmaster where user_id=?", {userId});
}

// An empty script means the row needs no change to the reset data.
void runOnServer(const QString &sql)
{
    if (!sql.isEmpty())
        gConnection.runScript(sql);
}
} // namespace

void TestLogin::init()
{
    connectAndReset();
    setClerkContext();
    // Start-up has run; nobody has signed on yet.
    gUserId.clear();
    gUserName.clear();
    gSelectedCode.clear();
    gUserType = false;
    gCompCode.clear();
    gCompName.clear();
    // The file is removed before the folder is chosen so nothing remembered from an earlier test
    // carries over; "previous" is then written so each test can tell whether the sign-on overwrote
    // the remembered name.
    QFile::remove(testTempDir() + QStringLiteral("/Velmora.ini"));
    useSettingsFolder(testTempDir());
    writeSetting("Login", "AUser", "previous");
    m_login = frmLogin::showLogin();
    // The window must be active for the focus and keyboard checks that follow.
    QVERIFY(QTest::qWaitForWindowActive(m_login));
}

void TestLogin::cleanup()
{
    // If the sign-on opened the company choice and loaded the main window, those are deleted too;
    // deleting a null pointer is a no-op.
    delete m_login;
    delete frmChangeCompany::current();
    delete frmMain::instance();
}

void TestLogin::refusals_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    // The expected message texts end in blanks, and QCOMPARE matches them exactly.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // passwordLeft is the password box text after the refusal; remembered is the AUser setting
    // afterwards.
    QTest::addColumn<QString>("passwordLeft");
    QTest::addColumn<QString>("remembered");

    const QString badName = QStringLiteral("Invalid User Name    ");
    const QString badPassword = QStringLiteral("Invalid Password.   ");
    const QString denied = QStringLiteral("Login Denied!.... Please Contact System Administrator.   ");
    const int info = int(MsgIcon::Information);
    const int error = int(MsgIcon::Critical);

    QTest::newRow("unknown name") << ""
                                  << "nobody"
                                  << "clerk123" << badName << info << "clerk123"
                                  << "previous";
    // A quote in the name is refused as an unknown name, not reported as an error.
    QTest::newRow("apostrophe in name") << ""
                                        << "o'neil"
                                        << "x" << badName << info << "x"
                                        << "previous";
    QTest::newRow("wrong password") << ""
                                    << "clerk"
                                    << "clerk12" << badPassword << error << "clerk12"
                                    << "previous";
    QTest::newRow("password differs in case") << ""
                                              << "clerk"
                                              << "CLERK123" << badPassword << error << "CLERK123"
                                              << "previous";
    // The signsOn row with blanks around the password signs on, yet here the stored trailing blank
    // makes the same typed text fail.
    QTest::newRow("stored password ends in a blank")
        << "UPDATE velmora.userdetails SET user_password='clerk123 ' WHERE user_id=2;"
        << "clerk"
        << "clerk123 " << badPassword << error << "clerk123 "
        << "previous";
    // An empty stored password refuses even an empty entry.
    QTest::newRow("no stored password, nothing typed") << ""
                                                       << "nopass"
                                                       << "" << badPassword << error << ""
                                                       << "previous";
    QTest::newRow("no stored password, text typed") << ""
                                                    << "nopass"
                                                    << "secret" << badPassword << error << "secret"
                                                    << "previous";
    QTest::newRow("sign-on flag 0") << ""
                                    << "denied"
                                    << "denied" << denied << error << "denied"
                                    << "previous";
    QTest::newRow("only another program's flag") << ""
                                                 << "hruser"
                                                 << "hr" << denied << error << "hr"
                                                 << "previous";
    // Unlike other users, the administrator gets an information icon and an emptied password box.
    QTest::newRow("administrator, wrong password empties the box") << ""
                                                                   << "admin"
                                                                   << "Admin" << badPassword << info << ""
                                                                   << "previous";
    // Here the name is remembered although the sign-on is denied: remembered becomes "admin", not
    // "previous".
    QTest::newRow("administrator without the other program's flag, name kept")
        << "UPDATE velmora.userdetails SET user_login_advt=0, user_login_inv=1 WHERE user_id=1;"
        << "admin"
        << "admin" << denied << error << "admin"
        << "admin";
}

void TestLogin::refusals()
{
    QFETCH(QString, sql);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QString, passwordLeft);
    QFETCH(QString, remembered);
    runOnServer(sql);

    ScopedScriptedUi s;
    m_login->TxtUserName->setText(name);
    m_login->TxtPassword->setText(password);
    // Clicked with the mouse, so the OK button's signal path is exercised rather than the handler
    // alone.
    QTest::mouseClick(m_login->CmOk, Qt::LeftButton);

    // Exactly one message, with no follow-up message.
    QCOMPARE(s.ui.texts(), QStringList{message});
    QCOMPARE(int(s.ui.shown.first().icon), icon);
    QCOMPARE(s.ui.shown.first().title, QString("Inventory"));
    QVERIFY(m_login->isVisible());
    // A refusal must not open the company choice.
    QVERIFY(!frmChangeCompany::current());
    QCOMPARE(m_login->TxtPassword->text(), passwordLeft);
    // A refused name or password sends the caret back to the password box;
    // a denied sign-on leaves the focus where it was.
    if (!message.startsWith("Login Denied"))
        QCOMPARE(QApplication::focusWidget(), m_login->TxtPassword);
    // The whole password is selected, so what is typed next replaces it.
    if (message.startsWith("Invalid Password"))
        QCOMPARE(m_login->TxtPassword->selectedText(), passwordLeft);
    QCOMPARE(readSetting("Login", "AUser"), remembered);
    // No locks are cleared for a refused user.
    QCOMPARE(lockCount("2"), QString("2"));
    QCOMPARE(lockCount("1"), QString("1"));
}

void TestLogin::signsOn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("userType");
    QTest::addColumn<QString>("selectedCode");
    // locksLeft is the signed-on user's lock count afterwards; the administrator keeps its one
    // lock, others drop to 0.
    QTest::addColumn<QString>("locksLeft");

    QTest::newRow("clerk") << "clerk"
                           << "clerk123"
                           << "2" << false << "0"
                           << "0";
    // gUserName and the remembered name are compared with the untrimmed "  clerk ", so the name is
    // kept as typed although it still matches clerk.
    QTest::newRow("blanks around name and password") << "  clerk "
                                                     << " clerk123  "
                                                     << "2" << false << "0"
                                                     << "0";
    // The password differs from the name only in case and is accepted; this user sets gUserType to
    // true.
    QTest::newRow("caption-format user") << "typed"
                                         << "Typed"
                                         << "5" << true << "0"
                                         << "0";
    QTest::newRow("administrator keeps its locks") << "admin"
                                                   << "admin"
                                                   << "1" << false << "1"
                                                   << "1";
}

void TestLogin::signsOn()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, userId);
    QFETCH(bool, userType);
    QFETCH(QString, selectedCode);
    QFETCH(QString, locksLeft);

    ScopedScriptedUi s;
    m_login->TxtUserName->setText(name);
    m_login->TxtPassword->setText(password);
    // The handler is called directly, bypassing the button.
    m_login->CmOk_Click();

    QCOMPARE(s.ui.texts(), QStringList());
    QCOMPARE(gUserId, userId);
    QCOMPARE(gUserName, name);
    QCOMPARE(gUserType, userType);
    QCOMPARE(gSelectedCode, selectedCode);
    QCOMPARE(readSetting("Login", "AUser"), name);
    QCOMPARE(lockCount(userId), locksLeft);
    // Only the signed-on user's locks go.
    QCOMPARE(lockCount("5"), userId == "5" ? QString("0") : QString("1"));
    QVERIFY(!m_login->isVisible());
    QVERIFY(frmChangeCompany::current());
    QVERIFY(frmChangeCompany::current()->isVisible());
    // The company choice has loaded the main window, still hidden.
    QVERIFY(frmMain::instance());
    QVERIFY(!frmMain::instance()->isVisible());
}

void TestLogin::enterKeysLeadThroughTheWindow()
{
    ScopedScriptedUi s;
    m_login->TxtUserName->setFocus();
    // Ctrl+A selects any text already in the box so the typed name replaces it.
    QTest::keyClick(m_login->TxtUserName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m_login->TxtUserName, "clerk");
    // Return in the name box moves focus to the password box without signing on.
    QTest::keyClick(m_login->TxtUserName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), m_login->TxtPassword);
    QTest::keyClick(m_login->TxtPassword, Qt::Key_Escape); // does nothing
    QVERIFY(m_login->isVisible());
    QTest::keyClicks(m_login->TxtPassword, "clerk123");
    QCOMPARE(m_login->TxtPassword->text(), QString("clerk123"));
    // Return in the password box signs on, with no message shown.
    QTest::keyClick(m_login->TxtPassword, Qt::Key_Return);
    QCOMPARE(s.ui.texts(), QStringList());
    QCOMPARE(gUserName, QString("clerk"));
    QVERIFY(frmChangeCompany::current());
}

// A click into a filled box, and the program's own move to the password box
// after a refused name, select the box's text: what is typed replaces it.
void TestLogin::enteringABoxSelectsItsText()
{
    ScopedScriptedUi s;
    QLineEdit *name = m_login->TxtUserName;
    QLineEdit *password = m_login->TxtPassword;
    name->setText(QStringLiteral("meerx"));
    password->setText(QStringLiteral("secret"));
    // True only when the box has focus and the selection runs from 0 over its full length.
    const auto wholeSelected = [](QLineEdit *box) {
        return box->hasFocus() && box->selectionStart() == 0 && box->selectionLength() == box->text().size();
    };
    const auto clickAndType = [&](QLineEdit *box, const QString &typed) {
        mouseClick(box, QPoint(box->width() / 2, box->height() / 2));
        // QTRY_VERIFY polls, so a selection applied by events after the click still counts.
        QTRY_VERIFY(wholeSelected(box));
        keyboardType(box, typed);
        QCOMPARE(box->text(), typed);
    };
    clickAndType(name, QStringLiteral("meera"));
    clickAndType(password, QStringLiteral("abc"));
    // "nobody" is unknown, so the OK click below is refused and focus moves to the password box.
    clickAndType(name, QStringLiteral("nobody"));

    mouseClick(m_login->CmOk, QPoint(m_login->CmOk->width() / 2, m_login->CmOk->height() / 2));
    QTRY_COMPARE(s.ui.texts(), QStringList{QStringLiteral("Invalid User Name    ")});
    QTRY_VERIFY(wholeSelected(password));
    keyboardType(password, QStringLiteral("clerk123"));
    QCOMPARE(password->text(), QStringLiteral("clerk123"));
}

void TestLogin::enterOnFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

// A clerk who tabs onto OK and presses Enter signs on as with a click; on Exit
// Enter presses the button (its handler, which ends the program, is left out:
// the end must not unwind through the event delivery).
void TestLogin::enterOnFocusedButton()
{
    QFETCH(int, key);
    ScopedScriptedUi s;
    m_login->TxtUserName->setText("clerk");
    m_login->TxtPassword->setText("clerk123");
    // Every slot on the Exit button's clicked signal is removed, so Enter only emits the signal
    // and the spy counts it.
    QObject::disconnect(m_login->CmExit, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy exitPressed(m_login->CmExit, &QPushButton::clicked);
    m_login->CmExit->setFocus();
    QTest::keyClick(m_login->CmExit, Qt::Key(key));
    QCOMPARE(exitPressed.count(), 1);
    m_login->CmOk->setFocus();
    // Enter on the focused OK button must sign on as a click does.
    QTest::keyClick(m_login->CmOk, Qt::Key(key));
    QCOMPARE(s.ui.texts(), QStringList());
    QCOMPARE(gUserName, QString("clerk"));
    QVERIFY(frmChangeCompany::current());
}

void TestLogin::exitEndsProgram()
{
    ScopedScriptedUi s;
    // The Exit handler ends the program by throwing ProgramEnded, with no message asked first.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, m_login->CmExit_Click());
    QCOMPARE(s.ui.shown.size(), 0);
}

void TestLogin::nameALatin1UserTableCannotHold()
{
    // An older installation's user table: a name outside Latin-1 is simply no user's.
    const Latin1Tables latin1({QStringLiteral("velmora.userdetails")});
    // The database is reopened after the user table is set to Latin-1.
    openTestDatabase(gConnection);
    ScopedScriptedUi s;
    // Characters above U+00FF, which a Latin-1 table cannot store; the expected result is an
    // unknown name, not an error.
    m_login->TxtUserName->insert(QStringLiteral("\u0d05\u0d28\u0d3f\u0d7d"));
    m_login->TxtPassword->setText(QStringLiteral("x"));
    QTest::mouseClick(m_login->CmOk, Qt::LeftButton);
    QCOMPARE(s.ui.texts(), QStringList{QStringLiteral("Invalid User Name    ")});
    QVERIFY(!frmChangeCompany::current());
    // Names it holds still sign on.
    s.ui.shown.clear();
    m_login->TxtUserName->setText(QStringLiteral("clerk"));
    m_login->TxtPassword->setText(QStringLiteral("clerk123"));
    QTest::mouseClick(m_login->CmOk, Qt::LeftButton);
    QCOMPARE(s.ui.texts(), QStringList{});
    QVERIFY(frmChangeCompany::current());
}

QTEST_MAIN(TestLogin)
#include "tst_db_login.moc"
