#include "PrintTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// What the stand-ins for lpstat, lpoptions and lp answer.
struct CupsStandIn {
    bool installed = true; // lp and lpstat there
    bool lpoptions = true;
    bool running = true;
    // What lpstat -d says in the C locale.
    QByteArray defaultLine = "system default destination: desk1";
    // The Default line of the user's lpoptions file; none when empty.
    QByteArray userDefault;
    // lpoptions' make and model and printer type of each queue and class.
    QList<std::array<QByteArray, 3>> queues{{"desk1", "Local Raw Printer", "4"}};
    // The queue lpstat -p is to be asked about, and its answer.
    QByteArray asked = "desk1";
    QByteArray queue = "printer desk1 is idle.  enabled since Mon 07 Dec 2026 09:00:00 AM\n";
    // What lpstat -c says of a class.
    QByteArray members;
    // lp's error text; empty: lp takes the job.
    QByteArray refusal;
    // The command that never answers in time: "-r" (lpstat -r) or "lp".
    QByteArray hangs;
    // What lpstat -r says instead of whether the scheduler runs.
    QByteArray runsAnswer;
    // The scheduler stops once this command has answered: "-r", "-d" or "-c"
    // (lpstat's questions), "lpoptions" or "lp". The commands then answer as
    // CUPS' own do when the scheduler is gone, or, with `stopHangs`, never in
    // time.
    QByteArray stopsAfter;
    bool stopHangs = false;
    // lpstat answers in German unless it runs in the C locale.
    bool german = false;
};
Q_DECLARE_METATYPE(CupsStandIn)

// The spooler shipped beside the program, run with stand-ins for the CUPS
// commands: what it hands to lp (the printer's own commands on a raw queue,
// plain text on any other) and what it tells the clerk when it cannot print.
// The same spooler against a real scheduler: tst_cupsspooler.
class TestSpoolerScript : public QObject {
    Q_OBJECT
private slots:
    void init();
    void runs_data();
    void runs();
    void converts_data();
    void converts();
    void everyByteTakesOnePlace();

private:
    // Stand-ins for lpstat, lpoptions and lp (records its arguments and the
    // file's bytes).
    void standIns(const CupsStandIn &cups);
    // Runs the spooler on a print file holding `bytes` (none: no file given).
    QProcess *run(const std::optional<QByteArray> &bytes, const QProcessEnvironment &extra = {});
    // What lp was given: its arguments and the job's bytes.
    QByteArray logged() const;
    QString m_dir;
    std::unique_ptr<QProcess> m_process;
};

namespace {
void writeTool(const QString &path, const QByteArray &body)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// The tools the spooler uses besides CUPS' own.
const QStringList kBasicTools{"sh",  "sed", "grep", "awk",  "tr",   "iconv",
                              "mktemp", "rm", "cat",  "tail", "timeout", "sleep"};

const QByteArray kRawOptions = "-ddesk1 -o raw -t Velmora report ";
const QByteArray kTextOptions = "-ddesk1 -o document-format=text/plain -o cpi=12 -o lpi=8 -t Velmora report ";
const QByteArray kIdle = "printer desk1 is idle.  enabled since Mon 07 Dec 2026 09:00:00 AM\n";
const QByteArray kStopped = "printer desk1 disabled since Mon 07 Dec 2026 09:00:00 AM -\n";
} // namespace

void TestSpoolerScript::init()
{
    m_dir = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_TMP")) + QStringLiteral("/spooler");
    QDir(m_dir).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir + "/bin"));
    QVERIFY(QDir().mkpath(m_dir + "/home/.cups"));
    // Only the stand-ins and the basic tools are on the path: a real lp
    // must never run here.
    for (const QString &tool : kBasicTools) {
        const QString found = QStandardPaths::findExecutable(tool);
        QVERIFY2(!found.isEmpty(), qPrintable(tool));
        QVERIFY(QFile::link(found, m_dir + "/bin/" + tool));
    }
}

void TestSpoolerScript::standIns(const CupsStandIn &cups)
{
    const QString bin = m_dir + "/bin";
    const QByteArray log = (m_dir + "/lp.log").toLocal8Bit();
    // A scheduler that has stopped: what each command says of it, or no
    // answer at all; and the command after whose answer it stops.
    const QByteArray stoppedFlag = (m_dir + "/stopped").toLocal8Bit();
    const auto whenStopped = [&](const QByteArray &said) -> QByteArray {
        return "if [ -e '" + stoppedFlag + "' ]; then\n" + (cups.stopHangs ? QByteArray("exec sleep 5\n") : said)
            + "fi\n";
    };
    const auto stopsHere = [&](const QByteArray &command, const QByteArray &pattern) -> QByteArray {
        if (cups.stopsAfter != command)
            return {};
        return "case \"$1\" in\n" + pattern + ") : >'" + stoppedFlag + "' ;;\nesac\n";
    };
    if (!cups.userDefault.isEmpty()) {
        QFile options(m_dir + "/home/.cups/lpoptions");
        QVERIFY(options.open(QIODevice::WriteOnly));
        options.write("Default " + cups.userDefault + "\n");
    }
    if (cups.lpoptions) {
        QByteArray answers = "case \"$1\" in\n";
        for (const auto &[name, model, type] : cups.queues)
            answers += "\"-p" + name + "\") echo \"copies=1 device-uri=usb://x printer-make-and-model='" + model
                + "' printer-state=3 printer-type=" + type + "\" ;;\n";
        answers += "*) echo 'lpoptions: Unknown printer or class.' >&2; exit 1 ;;\nesac\n";
        writeTool(bin + "/lpoptions", whenStopped("echo\nexit 0\n") + answers + stopsHere("lpoptions", "*"));
    }
    if (!cups.installed)
        return;
    // lpstat's answers to -r, -d, -p and -c in its English words, and in German.
    const QByteArray hang = "exec sleep 5\n";
    const auto answers = [&](bool inGerman) {
        QByteArray defaultLine = cups.defaultLine;
        if (inGerman)
            defaultLine.replace("system default destination: ", "systemvoreingestelltes Ziel: ")
                .replace("no system default destination", "kein systemvoreingestelltes Ziel");
        QByteArray running = inGerman ? (cups.running ? "Scheduler l\xc3\xa4uft" : "Scheduler l\xc3\xa4uft nicht")
                                            : (cups.running ? "scheduler is running" : "scheduler is not running");
        if (!cups.runsAnswer.isEmpty())
            running = cups.runsAnswer;
        return "case \"$1\" in\n-r) " + (cups.hangs == "-r" ? hang : QByteArray()) + "echo '" + running
            + "' ;;\n-d) echo '" + defaultLine + "' ;;\n\"-p" + cups.asked + "\") printf '%s' '" + cups.queue
            + "' ;;\n-p*) echo 'lpstat: Invalid destination name in list.' >&2; exit 1 ;;\n-c*) printf '%s' '"
            + cups.members + "' ;;\nesac\n";
    };
    const QByteArray gone = "case \"$1\" in\n-r) echo 'scheduler is not running' ;;\n"
                            "-d) echo 'no system default destination' ;;\n"
                            "*) echo \"lpstat: Invalid destination name in list \\\"${1#-?}\\\".\" >&2; exit 1 ;;\n"
                            "esac\nexit 0\n";
    writeTool(bin + "/lpstat",
              whenStopped(gone)
                  + (cups.german ? "if [ \"${LC_ALL:-}\" = C ]; then\n" + answers(false) + "else\n" + answers(true)
                                       + "fi\n"
                                 : answers(false))
                  + stopsHere("-r", "-r") + stopsHere("-d", "-d") + stopsHere("-c", "-c*"));
    writeTool(bin + "/lp", "echo \"$@\" > '" + log + "'\n"
                               + whenStopped("echo 'lp: Error - The printer or class does not exist.' >&2\nexit 1\n")
                               + (cups.hangs == "lp" ? hang : QByteArray())
                               + (cups.refusal.isEmpty() ? "for last; do :; done\ncat \"$last\" >> '" + log
                                          + "'\necho 'request id is desk1-7 (1 file(s))'\n"
                                                         : "echo '" + cups.refusal + "' >&2\nexit 1\n")
                               + stopsHere("lp", "*"));
}

QProcess *TestSpoolerScript::run(const std::optional<QByteArray> &bytes, const QProcessEnvironment &extra)
{
    const QString prn = m_dir + "/tb.prn";
    if (bytes) {
        QFile f(prn);
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.write(*bytes);
    }
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", m_dir + "/bin");
    env.insert("TMPDIR", m_dir);
    env.insert("HOME", m_dir + "/home");
    env.insert("CUPS_SERVERROOT", m_dir + "/no-server-root");
    env.insert("DIDEVADEDUV_TIMEOUT", "1");
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    m_process->setProcessEnvironment(env);
    const QString script = QString::fromLocal8Bit(qgetenv("VELMORA_SOURCE_DIR")) + "/tools/didevadeduv";
    m_process->start(script, bytes ? QStringList{prn} : QStringList{});
    if (!m_process->waitForFinished(10000))
        return nullptr;
    return m_process.get();
}

QByteArray TestSpoolerScript::logged() const
{
    QFile l(m_dir + "/lp.log");
    return l.open(QIODevice::ReadOnly) ? l.readAll() : QByteArray();
}

void TestSpoolerScript::runs_data()
{
    QTest::addColumn<CupsStandIn>("cups");
    QTest::addColumn<QString>("tmpdir"); // under the test's folder; empty: the test's folder
    QTest::addColumn<bool>("fileGiven");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("lpRuns");
    QTest::addColumn<QByteArray>("says");
    const CupsStandIn cups;
    const auto with = [&](const std::function<void(CupsStandIn &)> &change) {
        CupsStandIn c = cups;
        change(c);
        return c;
    };
    const QByteArray nothing = "; nothing was printed.";
    QTest::newRow("prints on the default printer") << cups << QString() << true << 0 << true << QByteArray();
    QTest::newRow("German desktop") << with([](CupsStandIn &c) { c.german = true; }) << QString() << true << 0 << true
                                    << QByteArray();
    QTest::newRow("no default printer")
        << with([](CupsStandIn &c) { c.defaultLine = "no system default destination"; }) << QString() << true << 1
        << false << "No default printer is set up (lpadmin -d NAME, or the desktop's printer settings)" + nothing;
    QTest::newRow("default named by LPDEST is gone")
        << with([](CupsStandIn &c) {
               c.defaultLine =
                   "lpstat: error - LPDEST environment variable names non-existent destination \"stores\".";
           })
        << QString() << true << 1 << false
        << "The default printer \"stores\" (set by LPDEST) does not exist (lpadmin -d NAME, or the desktop's "
           "printer settings)"
            + nothing;
    QTest::newRow("default of the user's lpoptions is gone")
        << with([](CupsStandIn &c) {
               c.defaultLine = "no system default destination";
               c.userDefault = "stores";
           })
        << QString() << true << 1 << false << QByteArray("The default printer \"stores\" (set in ");
    QTest::newRow("printing service stopped") << with([](CupsStandIn &c) { c.running = false; }) << QString() << true
                                              << 1 << false
                                              << "The printing service (CUPS) is not running" + nothing;
    QTest::newRow("printing service hangs") << with([](CupsStandIn &c) { c.hangs = "-r"; }) << QString() << true << 1
                                            << false << "The printing service (CUPS) does not answer" + nothing;
    QTest::newRow("printing service hangs taking the job")
        << with([](CupsStandIn &c) { c.hangs = "lp"; }) << QString() << true << 1 << true
        << QByteArray("The printing service (CUPS) does not answer; the report may not print, or print once CUPS "
                      "answers again: look at the printer's queue before printing it again.");
    QTest::newRow("asked whether it runs: neither yes nor no")
        << with([](CupsStandIn &c) { c.runsAnswer = "lpstat: Forbidden"; }) << QString() << true << 1 << false
        << "The printing service (CUPS) does not say that it runs (lpstat: Forbidden)" + nothing;
    // A scheduler gone makes lpstat find no default, lpoptions answer an
    // empty line, lpstat -c fail and lp say the printer does not exist.
    const QByteArray stopped = "The printing service (CUPS) stopped" + nothing;
    QTest::newRow("printing service stops after the first question")
        << with([](CupsStandIn &c) { c.stopsAfter = "-r"; }) << QString() << true << 1 << false << stopped;
    QTest::newRow("printing service stops before the printer's kind is asked")
        << with([](CupsStandIn &c) { c.stopsAfter = "-d"; }) << QString() << true << 1 << false << stopped;
    QTest::newRow("printing service stops while a class's members are asked")
        << with([](CupsStandIn &c) {
               c.queues = {{"desk1", "Local Printer Class", "5"}, {"dot", "Local Raw Printer", "4"}};
               c.members = "members of class desk1:\n\tdot\n";
               c.stopsAfter = "lpoptions";
           })
        << QString() << true << 1 << false << stopped;
    QTest::newRow("printing service stops before lp")
        << with([](CupsStandIn &c) { c.stopsAfter = "lpoptions"; }) << QString() << true << 1 << true << stopped;
    QTest::newRow("printing service hangs after the first question")
        << with([](CupsStandIn &c) {
               c.stopsAfter = "-r";
               c.stopHangs = true;
           })
        << QString() << true << 1 << false << "The printing service (CUPS) does not answer" + nothing;
    // Once lp has the job, no answer to whether the queue is paused is a
    // "prints": the report may wait in a paused queue.
    const QByteArray unsure = "The printing service (CUPS) took the report but then gave no answer whether printer "
                              "desk1 is paused: the report may wait in its queue; look at the printer's queue "
                              "before printing it again.\n";
    QTest::newRow("paused queue, printing service hangs once it took the job")
        << with([](CupsStandIn &c) {
               c.queue = kStopped + "\tPaper out\n";
               c.stopsAfter = "lp";
               c.stopHangs = true;
           })
        << QString() << true << 4 << true << unsure;
    QTest::newRow("paused queue, printing service stops once it took the job")
        << with([](CupsStandIn &c) {
               c.queue = kStopped + "\tPaper out\n";
               c.stopsAfter = "lp";
           })
        << QString() << true << 4 << true << unsure;
    QTest::newRow("the queue's state names no queue")
        << with([](CupsStandIn &c) { c.queue = ""; }) << QString() << true << 4 << true << unsure;
    QTest::newRow("lp's own reason, not called a refusal")
        << with([](CupsStandIn &c) { c.refusal = "lp: The printer or class does not exist."; }) << QString() << true
        << 1 << true << QByteArray("Nothing was printed on printer desk1: lp: The printer or class does not exist.\n");
    QTest::newRow("paused queue with a reason")
        << with([](CupsStandIn &c) { c.queue = kStopped + "\tPaper out\n"; }) << QString() << true << 3 << true
        << QByteArray("Printer desk1 is paused (Paper out): the report waits in its queue and prints when the queue "
                      "is started again.\n");
    QTest::newRow("paused queue without a reason")
        << with([](CupsStandIn &c) { c.queue = kStopped + "\treason unknown\n"; }) << QString() << true << 3 << true
        << QByteArray("Printer desk1 is paused: the report waits in its queue");
    // The queue itself is asked about, whatever its name.
    QTest::newRow("an instance of a paused queue")
        << with([](CupsStandIn &c) {
               c.defaultLine = "system default destination: desk1/night";
               c.queue = kStopped + "\tPaper out\n";
           })
        << QString() << true << 3 << true << QByteArray("Printer desk1/night is paused (Paper out)");
    QTest::newRow("a paused queue named like an option")
        << with([](CupsStandIn &c) {
               c.defaultLine = "system default destination: -stores";
               c.queues = {{"-stores", "Local Raw Printer", "4"}};
               c.asked = "-stores";
               c.queue = "printer -stores disabled since Mon 07 Dec 2026 09:00:00 AM -\n\tPaper out\n";
           })
        << QString() << true << 3 << true << QByteArray("Printer -stores is paused (Paper out)");
    QTest::newRow("no printing system") << with([](CupsStandIn &c) { c.installed = false; }) << QString() << true << 1
                                        << false << "The printing system (CUPS) is not installed" + nothing;
    QTest::newRow("queue's kind not learned: no lpoptions")
        << with([](CupsStandIn &c) { c.lpoptions = false; }) << QString() << true << 1 << false
        << "Cannot learn what kind of printer desk1 is: lpoptions, one of CUPS' own commands, is missing" + nothing;
    QTest::newRow("queue's kind not learned: lpoptions' reason")
        << with([](CupsStandIn &c) { c.queues = {}; }) << QString() << true << 1 << false
        << "Cannot learn from CUPS what kind of printer desk1 is (lpoptions: Unknown printer or class.)" + nothing;
    QTest::newRow("a class that mixes raw and other queues")
        << with([](CupsStandIn &c) {
               c.queues = {{"desk1", "Local Printer Class", "5"},
                           {"dot", "Local Raw Printer", "4"},
                           {"laser", "Hestron LP-404 - IPP Everywhere", "4164"}};
               c.members = "members of class desk1:\n\tdot\n\tlaser\n";
           })
        << QString() << true << 1 << false
        << "The printer class desk1 mixes raw printers with others, and no one print suits both" + nothing;
    QTest::newRow("temporary folder missing")
        << cups << "no-such-folder" << true << 1 << false << QByteArray("The temporary folder ");
    QTest::newRow("no file") << cups << QString() << false << 2 << false
                             << QByteArray("No readable print file was given ('')" + nothing);
}

void TestSpoolerScript::runs()
{
    QFETCH(CupsStandIn, cups);
    QFETCH(QString, tmpdir);
    QFETCH(bool, fileGiven);
    QFETCH(int, exitCode);
    QFETCH(bool, lpRuns);
    QFETCH(QByteArray, says);
    standIns(cups);
    QProcessEnvironment desktop;
    if (cups.german)
        desktop.insert("LANG", "de_DE.UTF-8");
    if (!tmpdir.isEmpty())
        desktop.insert("TMPDIR", m_dir + '/' + tmpdir);
    QProcess *p = run(fileGiven ? std::optional<QByteArray>("\\E\\Dpage\\e\\d\r\n") : std::nullopt, desktop);
    QVERIFY(p);
    const QByteArray told = p->readAllStandardOutput();
    QCOMPARE(p->exitCode(), exitCode);
    if (says.isEmpty())
        QCOMPARE(told, QByteArray());
    else
        QVERIFY2(told.contains(says), told.constData());
    if (!tmpdir.isEmpty())
        QVERIFY2(told.contains(QFile::encodeName(m_dir + '/' + tmpdir)), told.constData());
    if (!cups.userDefault.isEmpty())
        QVERIFY2(told.contains(QFile::encodeName(m_dir + "/home/.cups/lpoptions) does not exist")), told.constData());
    QCOMPARE(p->readAllStandardError(), QByteArray());
    QCOMPARE(logged().startsWith("-d"), lpRuns);
    // The spool copies are gone once lp has them.
    QCOMPARE(QDir(m_dir).entryList({"velmora-print-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
}

void TestSpoolerScript::converts_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QByteArray>("sent");
    // Title lines, a heading and a letter of the Windows code page, as the print writes them.
    const QByteArray lines = "\\E\\DVelmora\\e\\d\r\n"
                             "\\D\\CConsumption   \\d\\c\r\n"
                             "\\DSl No     Date\\d\r\n"
                             "Caf\xe9 R-102\r\n";
    // Expanded ESC W, double-strike ESC G/H, condensed SI/DC2.
    QTest::newRow("raw queue: the printer's own commands") << QByteArray("Local Raw Printer") << lines << kRawOptions
                                                           << kRawJobStart
            + QByteArray("\x1bW1\x1bGVelmora\x1bW0\x1bH\r\n"
                         "\x1bG\x0f"
                         "Consumption   \x1bH\x12\r\n"
                         "\x1bGSl No     Date\x1bH\r\n"
                         "Caf\x82 R-102\r\n");
    QTest::newRow("driverless queue: plain text")
        << QByteArray("Hestron LP-404 - IPP Everywhere") << lines << kTextOptions
        << QByteArray("Velmora\nConsumption\nSl No     Date\nCaf\xc3\xa9 R-102\n");
    // A class is known by its printer type; its members here are raw queues.
    QTest::newRow("class of raw queues: the printer's own commands")
        << QByteArray("Local Printer Class") << QByteArray("\\DSl No\\d\r\n") << kRawOptions
        << kRawJobStart + "\x1bGSl No\x1bH\r\n";
    // A condensed line of 136 takes the width 80 take at 12 an inch: 21 an inch.
    const QByteArray wide = QByteArray(136, 'W');
    QTest::newRow("text queue: a condensed line of 136 sets the pitch")
        << QByteArray("Generic PDF") << "\\D\\C" + wide + "\\d\\c\r\nA\r\n"
        << QByteArray(kTextOptions).replace("cpi=12", "cpi=21") << wide + "\nA\n";
    QTest::newRow("text queue: a line of 81 sets it too")
        << QByteArray("Generic PDF") << QByteArray(81, 'W') + "   \r\n"
        << QByteArray(kTextOptions).replace("cpi=12", "cpi=13") << QByteArray(81, 'W') + "\n";
    // Two pages of 72 lines: the empty lines that fill a page give way to a form feed.
    QByteArray pages = "A\r\n\r\nB\r\n";
    for (int i = 3; i < 72; ++i)
        pages += "\r\n";
    pages += "\r\nC\r\n";
    for (int i = 2; i < 72; ++i)
        pages += "\r\n";
    QTest::newRow("driverless queue: pages end in a form feed")
        << QByteArray("Generic PDF") << pages << kTextOptions << QByteArray("A\n\nB\n\f\nC\n");
    // The file doubles a backslash of the data: "\\" is one backslash, a
    // backslash before any other letter stands for itself, and only a single
    // backslash before E D C e d c is a code.
    const QByteArray backslashes = "\\DC:\\\\Data\\\\Depot A\\\\E B Unit\\\\D2 \\x \\\\\\\\ \\d\r\n"
                                   "ends in \\\\\r\n"
                                   "ends in \\\r\n";
    QTest::newRow("raw queue: backslashes of the data")
        << QByteArray("Local Raw Printer") << backslashes << kRawOptions
        << kRawJobStart + "\x1bGC:\\Data\\Depot A\\E B Unit\\D2 \\x \\\\ \x1bH\r\nends in \\\r\nends in \\\r\n";
    QTest::newRow("text queue: backslashes of the data")
        << QByteArray("Generic PDF") << backslashes << kTextOptions
        << QByteArray("C:\\Data\\Depot A\\E B Unit\\D2 \\x \\\\\nends in \\\nends in \\\n");
    // Letters PC437 lacks, one place each; on the text path every letter as it is.
    const QByteArray lacking = "\x80\x8c\x9c\x85\x97\x93\x94\xa0|\xad|\xa7\xb6\xd8\xf8\x81\x9d\r\n";
    QTest::newRow("raw queue: nearest single letters")
        << QByteArray("Local Raw Printer") << lacking << kRawOptions << kRawJobStart + "EOo.-\"\" |-|SPOo??\r\n";
    QTest::newRow("text queue: every letter, undefined bytes as ?")
        << QByteArray("Generic PDF") << lacking << kTextOptions
        << QByteArray("\u20ac\u0152\u0153\u2026\u2014\u201c\u201d\u00a0|\u00ad|\u00a7\u00b6\u00d8\u00f8??\n");
}

void TestSpoolerScript::converts()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, options);
    QFETCH(QByteArray, sent);
    CupsStandIn cups;
    if (model == "Local Printer Class") {
        cups.queues = {{"desk1", model, "5"}, {"dot", "Local Raw Printer", "4"}, {"dot2", "Local Raw Printer", "4"}};
        cups.members = "members of class desk1:\n\tdot\n\tdot2\n";
    } else {
        cups.queues = {{"desk1", model, "4"}};
    }
    standIns(cups);
    QProcess *p = run(file);
    QVERIFY(p);
    QCOMPARE(p->exitCode(), 0);
    const QByteArray log = logged();
    QVERIFY2(log.startsWith(options), log.constData());
    const qsizetype end = log.indexOf('\n');
    QCOMPARE(log.mid(end + 1), sent);
}

void TestSpoolerScript::everyByteTakesOnePlace()
{
    // Every byte from the blank to FF but the backslash and DEL, each on a
    // line of its own: on the raw queue each one is one byte the printer
    // prints, never a command byte; ASCII stays as it is.
    QByteArray in;
    for (int b = 0x20; b <= 0xff; ++b)
        if (b != '\\' && b != 0x7f)
            in += char(b);
    QByteArray file;
    for (char c : in)
        file += c + QByteArray("\r\n");
    standIns(CupsStandIn());
    QProcess *p = run(file);
    QVERIFY(p);
    QCOMPARE(p->exitCode(), 0);
    const QByteArray log = logged();
    QByteArray sent = log.mid(log.indexOf('\n') + 1);
    QVERIFY(sent.startsWith(kRawJobStart));
    sent.remove(0, kRawJobStart.size());
    QList<QByteArray> lines = sent.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), in.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &l = lines.at(i);
        const QByteArray what = QByteArray(1, in.at(i)).toHex() + " -> " + l.toHex();
        QVERIFY2(l.size() == 2 && l.at(1) == '\r', what.constData());
        const uchar c = uchar(l.at(0));
        QVERIFY2(c >= 0x20 && c != 0x7f && c != '\\', what.constData());
        if (uchar(in.at(i)) < 0x80)
            QCOMPARE(l.at(0), in.at(i));
    }
}

QTEST_GUILESS_MAIN(TestSpoolerScript)
#include "tst_spoolerscript.moc"
