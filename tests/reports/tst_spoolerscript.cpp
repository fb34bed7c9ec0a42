#include "PrintTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>
#include <optional>

// The spooler shipped beside the program, run with stand-ins for the CUPS
// commands: what it hands to lp (the printer's own commands on a raw queue,
// plain text on any other) and what it says when it cannot print. The same
// spooler against a real scheduler: tst_cupsspooler.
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
    // What the stand-ins for lpstat, lpoptions and lp answer.
    struct Cups {
        bool running = true;
        QByteArray defaultPrinter = "desk1";
        QByteArray model = "Local Raw Printer";
        // What lpstat -p says of the queue.
        QByteArray queue = "printer desk1 is idle.  enabled since Mon 07 Dec 2026 09:00:00 AM\n";
        // lp's error text; empty: lp takes the job.
        QByteArray refusal;
        // lpstat answers in German unless it runs in the C locale.
        bool german = false;
    };
    // Stand-ins for lpstat, lpoptions and lp (records its arguments and the
    // file's bytes); `installed` false leaves lp and lpstat out.
    void standIns(const Cups &cups, bool installed = true);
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
const QStringList kBasicTools{"sh", "sed", "grep", "awk", "tr", "iconv", "mktemp", "rm", "cat"};

const QByteArray kRawOptions = "-d desk1 -o raw -t Velmora report ";
const QByteArray kTextOptions = "-d desk1 -o document-format=text/plain -o cpi=12 -o lpi=8 -t Velmora report ";
} // namespace

void TestSpoolerScript::init()
{
    m_dir = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_TMP")) + QStringLiteral("/spooler");
    QDir(m_dir).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir + "/bin"));
    // Only the stand-ins and the basic tools are on the path: a real lp
    // must never run here.
    for (const QString &tool : kBasicTools) {
        const QString found = QStandardPaths::findExecutable(tool);
        QVERIFY2(!found.isEmpty(), qPrintable(tool));
        QVERIFY(QFile::link(found, m_dir + "/bin/" + tool));
    }
}

void TestSpoolerScript::standIns(const Cups &cups, bool installed)
{
    const QString bin = m_dir + "/bin";
    const QByteArray log = (m_dir + "/lp.log").toLocal8Bit();
    writeTool(bin + "/lpoptions",
              "echo \"copies=1 device-uri=usb://x printer-make-and-model='" + cups.model + "' printer-state=3\"\n");
    if (!installed)
        return;
    // lpstat's answers to -r, -d and -p in its English words, and in German.
    const auto answers = [&](bool inGerman) {
        const QByteArray defaultLine = cups.defaultPrinter.isEmpty()
            ? QByteArray(inGerman ? "kein systemvoreingestelltes Ziel" : "no system default destination")
            : (inGerman ? "systemvoreingestelltes Ziel: " : "system default destination: ") + cups.defaultPrinter;
        const QByteArray running = inGerman ? (cups.running ? "Scheduler l\xc3\xa4uft" : "Scheduler l\xc3\xa4uft nicht")
                                            : (cups.running ? "scheduler is running" : "scheduler is not running");
        return "case \"$1\" in\n-r) echo '" + running + "' ;;\n-d) echo '" + defaultLine + "' ;;\n-p) printf '%s' '"
            + cups.queue + "' ;;\nesac\n";
    };
    writeTool(bin + "/lpstat",
              cups.german ? "if [ \"${LC_ALL:-}\" = C ]; then\n" + answers(false) + "else\n" + answers(true) + "fi\n"
                          : answers(false));
    writeTool(bin + "/lp",
              cups.refusal.isEmpty() ? "echo \"$@\" > '" + log + "'\nfor last; do :; done\ncat \"$last\" >> '" + log
                      + "'\necho 'request id is desk1-7 (1 file(s))'\n"
                                     : "echo \"$@\" > '" + log + "'\necho '" + cups.refusal + "' >&2\nexit 1\n");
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
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QByteArray>("defaultPrinter");
    QTest::addColumn<QByteArray>("queue");
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("fileGiven");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("lpRuns");
    QTest::addColumn<QByteArray>("says");
    const Cups cups;
    const QByteArray stopped = "printer desk1 disabled since Mon 07 Dec 2026 09:00:00 AM -\n";
    QTest::newRow("prints on the default printer") << true << true << cups.defaultPrinter << cups.queue << QByteArray()
                                                   << false << true << 0 << true << QByteArray();
    QTest::newRow("German desktop") << true << true << cups.defaultPrinter << cups.queue << QByteArray() << true << true
                                    << 0 << true << QByteArray();
    QTest::newRow("no default printer") << true << true << QByteArray() << cups.queue << QByteArray() << false << true
                                        << 1 << false << QByteArray("no default printer is set up");
    QTest::newRow("printing service stopped")
        << true << false << QByteArray() << cups.queue << QByteArray() << false << true << 1 << false
        << QByteArray("the printing service (CUPS) is not running; nothing was printed");
    QTest::newRow("job refused: lp's reason")
        << true << true << cups.defaultPrinter << cups.queue
        << QByteArray("lp: Destination \"desk1\" is not accepting jobs.") << false << true << 1 << true
        << QByteArray("printer desk1 refused the job: lp: Destination "
                      "\"desk1\" is not accepting jobs.");
    QTest::newRow("paused queue with a reason")
        << true << true << cups.defaultPrinter << stopped + "\tPaper out\n"
        << QByteArray() << false << true << 0 << true
        << QByteArray("printer desk1 is paused (Paper out): the report waits in its queue and prints when the queue "
                      "is started again");
    QTest::newRow("paused queue without a reason")
        << true << true << cups.defaultPrinter << stopped + "\treason unknown\n"
        << QByteArray() << false << true << 0 << true
        << QByteArray("printer desk1 is paused: the report waits in its queue");
    QTest::newRow("no printing system") << false << true << QByteArray() << cups.queue << QByteArray() << false << true
                                        << 1 << false << QByteArray("the printing system (CUPS) is not installed");
    QTest::newRow("no file") << true << true << cups.defaultPrinter << cups.queue << QByteArray() << false << false << 2
                             << false << QByteArray("no readable print file");
}

void TestSpoolerScript::runs()
{
    QFETCH(bool, installed);
    QFETCH(bool, running);
    QFETCH(QByteArray, defaultPrinter);
    QFETCH(QByteArray, queue);
    QFETCH(QByteArray, refusal);
    QFETCH(bool, german);
    QFETCH(bool, fileGiven);
    QFETCH(int, exitCode);
    QFETCH(bool, lpRuns);
    QFETCH(QByteArray, says);
    Cups cups;
    cups.running = running;
    cups.defaultPrinter = defaultPrinter;
    cups.queue = queue;
    cups.refusal = refusal;
    cups.german = german;
    standIns(cups, installed);
    QProcessEnvironment desktop;
    if (german)
        desktop.insert("LANG", "de_DE.UTF-8");
    QProcess *p = run(fileGiven ? std::optional<QByteArray>("\\E\\Dpage\\e\\d\r\n") : std::nullopt, desktop);
    QVERIFY(p);
    QCOMPARE(p->exitCode(), exitCode);
    const QByteArray err = p->readAllStandardError();
    if (says.isEmpty())
        QCOMPARE(err, QByteArray());
    else
        QVERIFY2(err.contains("didevadeduv: " + says), err.constData());
    QCOMPARE(logged().startsWith("-d desk1 "), lpRuns);
    // The spool copy is gone once lp has it.
    QCOMPARE(QDir(m_dir).entryList({"velmora-print-*"}, QDir::Files), QStringList());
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
    Cups cups;
    cups.model = model;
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
    standIns(Cups());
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
