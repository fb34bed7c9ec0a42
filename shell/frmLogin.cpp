/*
 * Signs a user on. It looks up the typed name, checks the password, applies the user's sign-on
 * flag, fills the user globals, then closes and opens the company choice. Enter in the name box
 * moves to the password, Enter in the password presses OK, and OK runs signOn through guarded. The
 * administrator and other users take different paths: a wrong password clears the box only for the
 * administrator, who is judged by loginAdvt while others are judged by loginInv. Only a
 * non-administrator's locks are cleared and user type stored. The accepted name is saved under
 * Login/AUser and put back in the name box next time.
 */
#include "frmLogin.h"
#include "ChildWindow.h"
#include "EntrySelection.h"
#include "ImgIcon32.h"
#include "SignOnStore.h"
#include "TextLimit.h"
#include "frmChangeCompany.h"
#include "mdlVelmora.h"
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
const QString kDenied = QStringLiteral("Login Denied!.... Please Contact System Administrator.   ");
const QString kInvalidPassword = QStringLiteral("Invalid Password.   ");

// A NULL stored password matches nothing, not even an empty typed one.
bool passwordMatches(const std::optional<QString> &stored, const QString &typed)
{
    // The typed text arrives trimmed, so spaces around a typed password are ignored.
    return stored && *stored == typed;
}
} // namespace

frmLogin::frmLogin(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Orvane Velmora  (P) Ltd"));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(ImgIcon32::picture(9).scaled(64, 64));

    TxtUserName = new QLineEdit(this);
    TxtUserName->setObjectName(QStringLiteral("TxtUserName"));
    TxtPassword = new QLineEdit(this);
    TxtPassword->setObjectName(QStringLiteral("TxtPassword"));
    TxtPassword->setEchoMode(QLineEdit::Password);
    TxtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    keepToOneLine(TxtUserName);
    keepToOneLine(TxtPassword);
    CmOk = ChildWindow::makeButton(QStringLiteral("CmOk"), QStringLiteral("&OK"), this);
    CmExit = ChildWindow::makeButton(QStringLiteral("CmExit"), QStringLiteral("E&xit"), this);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("User Name"), this), 0, 0);
    fields->addWidget(TxtUserName, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    fields->addWidget(TxtPassword, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmOk);
    buttons->addWidget(CmExit);
    fields->addLayout(buttons, 2, 0, 1, 2);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(image, 0, Qt::AlignTop);
    layout->addLayout(fields);

    // Tab runs password, OK, Exit and back to the user name, closing the loop.
    setTabOrder(TxtPassword, CmOk);
    setTabOrder(CmOk, CmExit);
    setTabOrder(CmExit, TxtUserName);

    selectTextOnEntry(TxtUserName);
    selectTextOnEntry(TxtPassword);
    connect(TxtUserName, &QLineEdit::returnPressed, this, [this] { TxtPassword->setFocus(); });
    // OK takes the focus before the click runs, as if it had been pressed; a refusal then moves
    // the focus back to the password.
    connect(TxtPassword, &QLineEdit::returnPressed, this, [this] {
        CmOk->setFocus();
        CmOk_Click();
    });
    connect(CmOk, &QPushButton::clicked, this, &frmLogin::CmOk_Click);
    connect(CmExit, &QPushButton::clicked, this, [this] { CmExit_Click(); });

    // The last accepted name is put back, and the caret starts in the password box, since usually
    // only the password remains to type.
    TxtUserName->setText(readSetting(QStringLiteral("Login"), QStringLiteral("AUser")));
    TxtPassword->setFocus();
}

frmLogin *frmLogin::showLogin()
{
    auto *w = new frmLogin;
    w->adjustSize();
    // The window is centred only when a primary screen exists; otherwise it keeps its default
    // position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->show();
    w->activateWindow();
    w->TxtPassword->setFocus();
    return w;
}

void frmLogin::keyPressEvent(QKeyEvent *event)
{
    // Esc does nothing here; Exit is the way out.
    if (event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(event);
}

void frmLogin::refuse(const QString &text, int icon, bool emptyPassword)
{
    // With emptyPassword the box is cleared; either way it takes the focus with its text selected,
    // so the next keystrokes replace it.
    MsgBox(text, MsgButtons::Ok, MsgIcon(icon));
    if (emptyPassword)
        TxtPassword->clear();
    TxtPassword->setFocus();
    SelectAllText(TxtPassword);
}

void frmLogin::CmOk_Click()
{
    guarded([this] { signOn(); });
}

void frmLogin::signOn()
{
    SignOnStore store(gConnection);
    // The name is trimmed for the lookup, but the setting and gUserName later store the text as
    // typed.
    const std::optional<SignOnUser> user = store.userByName(TxtUserName->text().trimmed());
    if (!user) {
        MsgBox(QStringLiteral("Invalid User Name    "), MsgButtons::Ok, MsgIcon::Information);
        TxtPassword->setFocus();
        return;
    }
    const QString typed = TxtPassword->text().trimmed();
    // The administrator is told apart only by the user id equal to kAdminUserId.
    const bool admin = user->userId == kAdminUserId;
    if (!passwordMatches(user->password, typed)) {
        // The administrator's wrong password clears the box under an information icon; any other
        // user's is kept selected under a critical icon.
        if (admin)
            refuse(kInvalidPassword, int(MsgIcon::Information), true);
        else
            refuse(kInvalidPassword, int(MsgIcon::Critical), false);
        return;
    }

    if (admin) {
        writeSetting(QStringLiteral("Login"), QStringLiteral("AUser"), TxtUserName->text());
        gUserName = TxtUserName->text();
        gUserId = user->userId;
        gSelectedCode = user->userAdmin;
        // The administrator signs on by the flag of the company's other program.
        if (user->loginAdvt != 1) {
            MsgBox(kDenied, MsgButtons::Ok, MsgIcon::Critical);
            return;
        }
    } else {
        if (user->loginInv != 1) {
            MsgBox(kDenied, MsgButtons::Ok, MsgIcon::Critical);
            return;
        }
        // Cleared first, so that a failure leaves nothing half done.
        store.clearLocks(gInvDbName, Decimal::fromText(user->userId).truncated());
        writeSetting(QStringLiteral("Login"), QStringLiteral("AUser"), TxtUserName->text());
        gUserName = TxtUserName->text();
        gUserId = user->userId;
        gSelectedCode = user->userAdmin;
        gUserType = user->userType;
    }
    // The window is deleted on close; the company choice that follows takes over as the open
    // window.
    close();
    frmChangeCompany::showChoice();
}

void frmLogin::CmExit_Click()
{
    ui().endProgram(0);
}
