/*
 * Routes the desktop's services through one replaceable Ui object and supplies its two
 * implementations. ui() gives the installed replacement if there is one, otherwise the fallback,
 * which starts as a file-local DesktopUi; MsgBox and Beep always go through ui(). guarded wraps
 * withinRange, so one call turns both database errors and Decimal overflows into message boxes.
 * DesktopUi shows real Qt dialogs and restores activation with ActivationKeeper. ScriptedUi
 * records each request and answers from its queues. Both start programs through startWatched.
 */
#include "Ui.h"
#include "Database.h"
#include "TextLengths.h"
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace {
// Static storage, so ui() has a desktop implementation before anything installs one.
DesktopUi g_desktop;
Ui *g_fallback = &g_desktop;
Ui *g_ui = nullptr;

// The process has no parent: it outlives the window that started it and
// deletes itself once it has ended and its handler has been called. One
// still running when the program ends is left to run on.
bool startWatched(const ProgramStart &start, ProgramFinished finished)
{
    // No parent: nothing but the finished handler below ends its life. The process itself is the
    // connection's context, so the connection goes with it.
    auto *process = new QProcess;
    process->setProgram(start.program);
    process->setArguments(start.arguments);
    process->setWorkingDirectory(start.workingFolder);
    if (!start.inputFile.isEmpty())
        process->setStandardInputFile(start.inputFile);
    // What the program says on its error stream goes where the program's own does.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished = std::move(finished)](int exitCode, QProcess::ExitStatus status) {
                         // A crash or a kill reports -1, whatever exit code Qt holds. deleteLater
                         // rather than delete, because the process is still emitting its own
                         // signal here.
                         const ProgramOutcome outcome{status == QProcess::NormalExit ? exitCode : -1,
                                                      process->readAllStandardOutput()};
                         process->deleteLater();
                         if (finished)
                             finished(outcome);
                     });
    process->start();
    // Waits only until the program runs (or could not be run), not for its end.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}
} // namespace

Ui &ui()
{
    // A replacement set by setUi wins; otherwise the fallback, which setFallbackUi never leaves
    // null.
    return g_ui ? *g_ui : *g_fallback;
}

void setUi(Ui *replacement)
{
    g_ui = replacement;
}

void setFallbackUi(Ui *fallback)
{
    g_fallback = fallback ? fallback : &g_desktop;
}

void Ui::beep()
{
    QApplication::beep();
}

void Beep()
{
    ui().beep();
}

MsgAnswer MsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    // An empty title becomes kAppTitle; any other title is used as given.
    ShownMessage m{text, title.isEmpty() ? kAppTitle : title, icon, buttons};
    return ui().message(m);
}

// Only DecimalOverflow is caught; any other exception, database errors included, goes on to the
// caller.
bool withinRange(const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const DecimalOverflow &) {
        MsgBox(Decimal::overflowMessage(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
}

bool guarded(const std::function<void()> &body)
{
    try {
        // Nested so that one call handles both: withinRange reports an overflow itself and returns
        // false, while a DbError thrown by the body passes through it to the handler here.
        return withinRange(body);
    } catch (const DbError &e) {
        MsgBox(clerkText(e), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
}

// Taken at construction, before the dialog exists, so the remembered window is never the dialog.
// QPointer turns null if that window is destroyed meanwhile, and the destructor then does nothing.
ActivationKeeper::ActivationKeeper() : m_before(QApplication::activeWindow()) {}

ActivationKeeper::~ActivationKeeper()
{
    if (m_before && m_before->isVisible())
        m_before->activateWindow();
}

MsgAnswer DesktopUi::message(const ShownMessage &m)
{
    const ActivationKeeper keeper;
    // The window active before the box is its parent, so the box opens over it.
    QMessageBox box(keeper.window());
    box.setWindowTitle(m.title);
    // The text exactly as given: a server message holding "<b>" is not markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(m.text);
    switch (m.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (m.buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    // Any other result, such as a box closed without a button, is No for a Yes/No box, which has
    // no Cancel, and Cancel for every other box.
    default: return m.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}

std::optional<QString> DesktopUi::saveFile(const SaveRequest &r)
{
    const ActivationKeeper keeper;
    QFileDialog dialog(keeper.window(), r.title, r.initialFolder, r.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog does not ask before overwriting; any such question is left to the caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!r.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(r.defaultSuffix);
    if (!r.proposedName.isEmpty())
        dialog.selectFile(QDir(r.initialFolder).filePath(r.proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QString path = dialog.selectedFiles().constFirst();
    // Appended here so that the returned path has the suffix: "stock" becomes "stock.xls", while
    // "stock.txt" stays as typed.
    if (!r.defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u'.' + r.defaultSuffix;
    return path;
}

bool DesktopUi::openUrl(const QString &url, const QString &)
{
    return QDesktopServices::openUrl(QUrl(url));
}

bool DesktopUi::startProgram(const ProgramStart &start, ProgramFinished finished)
{
    return startWatched(start, std::move(finished));
}

void DesktopUi::endProgram(int code)
{
    // The server rolls back whatever transaction the closed connection left open.
    std::fflush(nullptr);
    std::_Exit(code);
}

MsgAnswer ScriptedUi::message(const ShownMessage &m)
{
    shown.append(m);
    // A box with only OK uses no scripted answer, so the queue holds answers for real questions
    // only.
    if (m.buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    if (!answers.isEmpty())
        return answers.dequeue();
    // A question nobody scripted is counted and answered with the choice that does nothing: No for
    // Yes/No, Cancel otherwise.
    ++unansweredQuestions;
    switch (m.buttons) {
    case MsgButtons::YesNo: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}

std::optional<QString> ScriptedUi::saveFile(const SaveRequest &r)
{
    saveRequests.append(r);
    if (saveAnswers.isEmpty())
        return std::nullopt;
    std::optional<QString> a = saveAnswers.dequeue();
    // The same suffix rule as DesktopUi::saveFile; a scripted Cancel (nullopt) stays as it is.
    if (a && !r.defaultSuffix.isEmpty() && QFileInfo(*a).suffix().isEmpty())
        *a += u'.' + r.defaultSuffix;
    return a;
}

bool ScriptedUi::openUrl(const QString &url, const QString &)
{
    openedUrls.append(url);
    return true;
}

bool ScriptedUi::startProgram(const ProgramStart &start, ProgramFinished finished)
{
    // Recorded even when the start is set to fail, so a test sees the attempt; `finished` is then
    // never called.
    started.append({start, finished});
    if (!startSucceeds)
        return false;
    if (!runsPrograms)
        return true;
    // A program that ends after this double is gone is not heard of: its
    // handler would reach the desktop's real boxes.
    return startWatched(start, [alive = std::weak_ptr<int>(m_alive), this, finished](const ProgramOutcome &outcome) {
        if (alive.expired())
            return;
        outcomes.append(outcome);
        if (finished)
            finished(outcome);
    });
}

void ScriptedUi::endProgram(int code)
{
    endedWith = code;
    // The exception stops the caller at this point, as a real end would; endedWith is set first so
    // that a test can read the code.
    throw ProgramEnded{code};
}

QStringList ScriptedUi::texts() const
{
    QStringList t;
    for (const ShownMessage &m : shown)
        t.append(m.text);
    return t;
}

void ScriptedUi::clear()
{
    shown.clear();
    answers.clear();
    saveRequests.clear();
    saveAnswers.clear();
    openedUrls.clear();
    started.clear();
    outcomes.clear();
    unansweredQuestions = 0;
    beeps = 0;
    // startSucceeds and runsPrograms keep their settings; only the records, the queues and the
    // counters are reset.
    endedWith.reset();
}
