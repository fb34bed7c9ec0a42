#include "Ui.h"
#include <QtGlobal>

// Linked into every test program: before any test runs, what no test
// scripted (a message box, a save dialog, a program or page started, the
// program's end) ends the program at once with what was asked, instead of a
// modal dialog waiting on keys nobody sends until the run's time-out.
namespace {

class UnscriptedUi : public Ui {
public:
    MsgAnswer message(const ShownMessage &m) override
    {
        qFatal("A message box no test scripted: \"%s\" (title \"%s\")", qPrintable(m.text), qPrintable(m.title));
    }
    std::optional<QString> saveFile(const SaveRequest &r) override
    {
        qFatal("A save dialog no test scripted: \"%s\", proposing \"%s\"", qPrintable(r.title),
               qPrintable(r.proposedName));
    }
    bool openUrl(const QString &url, const QString &) override
    {
        qFatal("A page opened that no test scripted: %s", qPrintable(url));
    }
    bool startProgram(const QString &program, const QStringList &arguments, const QString &) override
    {
        qFatal("A program started that no test scripted: %s %s", qPrintable(program),
               qPrintable(arguments.join(u' ')));
    }
    [[noreturn]] void endProgram(int code) override { qFatal("The program ended (%d) where no test scripted it", code); }
};

void installUnscriptedUi()
{
    static UnscriptedUi unscripted;
    setFallbackUi(&unscripted);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installUnscriptedUi)
