#include "PrintFile.h"
#include "PrintTestSupport.h"
#include "Desktop.h"
#include "Ui.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <csignal>
#include <optional>
#include <sys/types.h>

// Variables of the clerk's desktop, by name and value.
using Variables = QList<QPair<QByteArray, QByteArray>>;

// The spooler against a real CUPS scheduler: the private one testcups.sh
// starts for the test run, with raw queues, a text queue and classes whose
// jobs it captures byte for byte. Each print goes the program's own way: the
// print file from the program's writer, the spooler started as a report's
// Print starts it, and what the clerk is then shown in the message box.
class TestCupsSpooler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rawQueuePrintsEveryLetterInOnePlace();
    void textQueueKeepsEveryLetter();
    void dataBackslashesPrintAsThemselves_data();
    void dataBackslashesPrintAsThemselves();
    void lettersThatTakeNoPlaceOrArriveDecomposed_data();
    void lettersThatTakeNoPlaceOrArriveDecomposed();
    void condensedLineFitsTheTextQueue();
    void twoPrintsCloseTogetherPrintTheirOwnReports();
    void classOfRawQueuesPrintsRaw();
    void germanDesktop();
    void clerkIsTold_data();
    void clerkIsTold();
    void hungSchedulerIsNotWaitedFor();
    void schedulerStopsMidway_data();
    void schedulerStopsMidway();

private:
    struct Run {
        int exitCode = -1;
        QList<ShownMessage> shown;
    };
    // An administration command of the private scheduler; false on failure.
    bool admin(const QString &program, const QStringList &arguments, QByteArray *out = nullptr);
    // Prints `doc` as a report's Print does, on a desktop with `desktop`'s
    // variables set, and waits for the spooler's end.
    Run print(const PrintDocument &doc, const Variables &desktop = {});
    // The jobs the queue printed since init, waited for until there are `count`.
    QList<QByteArray> capturedJobs(const QString &queue, int count);
    // The one job the queue printed since init, waited for.
    QByteArray captured(const QString &queue);
    // The options CUPS handed on with the queue's one job.
    QByteArray capturedOptions(const QString &queue);
    QProcessEnvironment cupsEnvironment() const;
    // The private scheduler running again after a test stopped or ended it,
    // with its queues and jobs as they were; false when it cannot be.
    bool revive();
    QString m_cups;
    QString m_tmp;
};

namespace {

PrintDocument documentWith(const std::array<QString, 5> &fields)
{
    PrintDocument d;
    d.titles = {QStringLiteral("01 - Head Office"), QStringLiteral("Head Office"),
                QStringLiteral("Stock As on 09-Dec-2026")};
    d.headings = {QStringLiteral("Sl No"), QStringLiteral("Supplier"), QStringLiteral("Brand"),
                  QStringLiteral("Reel No"), QStringLiteral("Reel Type")};
    d.lines.append({fields, PrintLine::Body});
    return d;
}

PrintDocument documentSaying(const QString &text)
{
    return documentWith({QStringLiteral("1"), text, QString(), QString(), QString()});
}

// The lines of a job, split on CR LF (raw) or LF (text).
QList<QByteArray> jobLines(const QByteArray &job, const QByteArray &end)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    for (qsizetype at; (at = job.indexOf(end, from)) >= 0; from = at + end.size())
        lines.append(job.mid(from, at - from));
    lines.append(job.mid(from));
    return lines;
}

// The characters an inch of a job's options; 0 when they name none.
int pitchOf(const QByteArray &options)
{
    return QRegularExpression(QStringLiteral("(?:^| )cpi=(\\d+)(?: |$)"))
        .match(QString::fromLatin1(options))
        .captured(1)
        .toInt();
}

QString findProgram(const QString &name)
{
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
}

// Sets the process's variables (an empty value unsets one) for its lifetime;
// the spooler inherits them.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const Variables &variables)
    {
        for (const auto &[name, value] : variables) {
            m_saved.append({name, qEnvironmentVariableIsSet(name.constData())
                                      ? std::optional<QByteArray>(qgetenv(name.constData()))
                                      : std::nullopt});
            set(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it)
            set(it->first, it->second.value_or(QByteArray()));
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    static void set(const QByteArray &name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_saved;
};

bool waitForOutcomes(const ScriptedUi &ui, int count)
{
    QDeadlineTimer deadline(30000);
    while (ui.outcomes.size() < count && !deadline.hasExpired())
        QTest::qWait(20);
    return ui.outcomes.size() >= count;
}

// The private scheduler's process, checked to be the one started on its
// folder's configuration; 0 when it is not running.
pid_t schedulerPid(const QString &cups)
{
    QFile pidFile(cups + "/state/cupsd.pid");
    if (!pidFile.open(QIODevice::ReadOnly))
        return 0;
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLong());
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !cmdline.open(QIODevice::ReadOnly)
        || !cmdline.readAll().contains(QFile::encodeName(cups + "/conf/cupsd.conf")))
        return 0;
    return pid;
}

// The basic tools the spooler uses, without CUPS' commands.
const QStringList kBasicTools{"sh",  "sed", "grep", "awk",  "tr",   "iconv",
                              "mktemp", "rm", "cat",  "tail", "timeout"};
} // namespace

QProcessEnvironment TestCupsSpooler::cupsEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", m_cups + "/cups.sock");
    // No client setting of the machine or the user chooses another printer.
    env.insert("CUPS_SERVERROOT", m_cups + "/conf");
    env.insert("HOME", m_tmp);
    env.remove("LPDEST");
    env.remove("PRINTER");
    env.insert("TMPDIR", m_tmp);
    for (const char *key : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(key);
    env.insert("LANG", "C.UTF-8");
    if (QFileInfo::exists(m_cups + "/locale"))
        env.insert("LOCPATH", m_cups + "/locale");
    // A scheduler that hangs is given up on soon.
    env.insert("DIDEVADEDUV_TIMEOUT", "3");
    return env;
}

void TestCupsSpooler::initTestCase()
{
    m_cups = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_CUPS"));
    m_tmp = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_TMP"));
    QVERIFY(!m_cups.isEmpty());
    if (findProgram("cupsd").isEmpty())
        QSKIP("cupsd is not installed (tools/install-deps.sh --tests installs it): no test against a real CUPS");
    QVERIFY2(QFileInfo(m_cups + "/cups.sock").exists(),
             "the private CUPS scheduler is not running (tests/reports/testcups.sh start)");
    QVERIFY2(!findProgram("lp").isEmpty(), "cupsd is installed without lp (cups-client)");
    // The spooler the program starts inherits the test's own variables.
    const QProcessEnvironment env = cupsEnvironment();
    for (const QString &key : QProcessEnvironment::systemEnvironment().keys())
        if (!env.contains(key))
            qunsetenv(key.toLocal8Bit().constData());
    for (const QString &key : env.keys())
        qputenv(key.toLocal8Bit().constData(), env.value(key).toLocal8Bit());
}

bool TestCupsSpooler::revive()
{
    if (const pid_t stopped = schedulerPid(m_cups); stopped > 0)
        return ::kill(stopped, SIGCONT) == 0;
    const QString script = QString::fromLocal8Bit(qgetenv("VELMORA_SOURCE_DIR")) + "/tests/reports/testcups.sh";
    return QProcess::execute(script, {"restart", m_cups}) == 0 && schedulerPid(m_cups) > 0;
}

bool TestCupsSpooler::admin(const QString &program, const QStringList &arguments, QByteArray *out)
{
    QProcess p;
    QProcessEnvironment env = cupsEnvironment();
    env.insert("LC_ALL", "C");
    p.setProcessEnvironment(env);
    p.start(findProgram(program), arguments);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << program << arguments << p.readAllStandardError();
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

void TestCupsSpooler::init()
{
    QDir(m_tmp).removeRecursively();
    QVERIFY(QDir().mkpath(m_tmp));
    // The spooler beside the program, which keeps its print file there.
    QVERIFY(QDir().mkpath(m_tmp + "/program"));
    QVERIFY(QFile::link(QString::fromLocal8Bit(qgetenv("VELMORA_SOURCE_DIR")) + "/tools/didevadeduv",
                        m_tmp + "/program/didevadeduv"));
    setProgramFolder(m_tmp + "/program");
    // Every queue started and taking jobs, none waiting, raw the default
    // (-stores, which these commands read as options, is never stopped).
    const QStringList queues{"raw", "text", "raw2", "rawclass", "mixedclass"};
    QVERIFY(admin("cancel", {"-a"}));
    QVERIFY(admin("cupsenable", queues));
    QVERIFY(admin("cupsaccept", queues));
    QVERIFY(admin("lpadmin", {"-d", "raw"}));
    for (const QString queue : {"raw", "text"}) {
        QDir capture(m_cups + "/capture/" + queue);
        for (const QString &f : capture.entryList(QDir::Files | QDir::Hidden))
            QVERIFY(capture.remove(f));
    }
}

void TestCupsSpooler::cleanup()
{
    setProgramFolder(QString());
}

TestCupsSpooler::Run TestCupsSpooler::print(const PrintDocument &doc,
                                            const Variables &desktop)
{
    Run run;
    const ScopedEnvironment env(desktop);
    ScopedScriptedUi scripted;
    scripted.ui.runsPrograms = true;
    const QString prn = printFilePath();
    if (!writePrintFile(prn, printFileBytes(doc)) || !startSpooler(prn) || !waitForOutcomes(scripted.ui, 1))
        return run;
    run.exitCode = scripted.ui.outcomes.first().exitCode;
    run.shown = scripted.ui.shown;
    return run;
}

QList<QByteArray> TestCupsSpooler::capturedJobs(const QString &queue, int count)
{
    const QDir capture(m_cups + "/capture/" + queue);
    QElapsedTimer waited;
    waited.start();
    QStringList jobs;
    while (waited.elapsed() < 20000) {
        jobs = capture.entryList({"job-*"}, QDir::Files);
        if (jobs.size() >= count)
            break;
        QThread::msleep(50);
    }
    std::sort(jobs.begin(), jobs.end(), [](const QString &a, const QString &b) {
        return a.mid(4).toInt() < b.mid(4).toInt();
    });
    QList<QByteArray> bytes;
    for (const QString &job : jobs) {
        QFile f(capture.filePath(job));
        bytes.append(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable"));
    }
    return bytes;
}

QByteArray TestCupsSpooler::captured(const QString &queue)
{
    const QList<QByteArray> jobs = capturedJobs(queue, 1);
    if (jobs.isEmpty())
        return "no job printed";
    if (jobs.size() != 1)
        return "more than one job: " + QByteArray::number(jobs.size());
    return jobs.first();
}

QByteArray TestCupsSpooler::capturedOptions(const QString &queue)
{
    const QDir capture(m_cups + "/capture/" + queue);
    const QStringList options = capture.entryList({"options-*"}, QDir::Files);
    if (options.size() != 1)
        return "not one job's options: " + options.join(u' ').toLocal8Bit();
    QFile f(capture.filePath(options.first()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
}

void TestCupsSpooler::rawQueuePrintsEveryLetterInOnePlace()
{
    // Every letter PC437 keeps in bytes 128 to 159 that Windows-1252 has,
    // and letters PC437 lacks, each in one place of its field.
    const Run run =
        print(documentWith({QStringLiteral("1"), QStringLiteral("ÇüéâäàåçêëèïîìÄÅÉæÆ"), QStringLiteral("ôöòûùÿÖÜ¢£¥ƒ"),
                            QStringLiteral("ÀŒœŠŽÝÐÞØø€"), QStringLiteral("‘’‚“”„–—…•\u00a0\u00ad")}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.shown.size(), 0);
    const QByteArray job = captured("raw");
    QVERIFY2(job.startsWith(kRawJobStart), job.left(40).toHex().constData());
    const QList<QByteArray> lines = jobLines(job.mid(kRawJobStart.size()), "\r\n");
    // 72 lines, each ended by CR LF, as the file has them.
    QCOMPARE(lines.size(), 73);
    QCOMPARE(lines.last(), QByteArray());
    QCOMPARE(lines.at(6),
             QByteArray("1          "
                        "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f\x90\x91\x92"
                        "   "
                        "\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9f"
                        "          "
                        " AOoSZYDTOoE"
                        " '''\"\"\"--.\xf9 -"));
    QCOMPARE(lines.at(6).size(), 80);
}

void TestCupsSpooler::textQueueKeepsEveryLetter()
{
    QVERIFY(admin("lpadmin", {"-d", "text"}));
    const QString letters = QStringLiteral("ÀŒœŠŽ€ÇüéÆÿ¢");
    const Run run = print(
        documentWith({QStringLiteral("1"), letters, QStringLiteral("‘’‚“”„–—…•"), QString(), QStringLiteral("¾©®™")}));
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = jobLines(captured("text"), "\n");
    QVERIFY2(lines.size() > 6, lines.join('|').constData());
    QCOMPARE(QString::fromUtf8(lines.at(6)),
             QStringLiteral("1          ÀŒœŠŽ€ÇüéÆÿ¢          ‘’‚“”„–—…•                                 ¾©®™"));
    // Every line is 80 or less: the page keeps its pitch.
    QCOMPARE(pitchOf(capturedOptions("text")), 12);
}

void TestCupsSpooler::dataBackslashesPrintAsThemselves_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QByteArray>("line");
    // A title line with its codes, then the body line: the data's backslashes
    // print as they are, in their own columns, and change no style.
    const QByteArray body = printedFields("1\\E", "C:\\Data\\Depot", "A\\E B\\d\\", "Unit\\D2", "\\");
    QTest::newRow("raw queue") << "raw"
                               << "\x1bW1\x1bGC:\\Data\\Depot" + QByteArray(27, ' ') + "\x1bW0\x1bH|" + body;
    QTest::newRow("text queue") << "text"
                                << "C:\\Data\\Depot|" + body.trimmed();
}

void TestCupsSpooler::dataBackslashesPrintAsThemselves()
{
    QFETCH(QString, queue);
    QFETCH(QByteArray, line);
    QVERIFY(admin("lpadmin", {"-d", queue}));
    PrintDocument doc = documentWith({QStringLiteral("1\\E"), QStringLiteral("C:\\Data\\Depot"),
                                      QStringLiteral("A\\E B\\d\\"), QStringLiteral("Unit\\D2"), QStringLiteral("\\")});
    doc.titles[0] = QStringLiteral("C:\\Data\\Depot");
    const Run run = print(doc);
    QCOMPARE(run.exitCode, 0);
    const QByteArray job = captured(queue);
    const QList<QByteArray> lines =
        queue == u"raw" ? jobLines(job.mid(kRawJobStart.size()), "\r\n") : jobLines(job, "\n");
    QVERIFY2(lines.size() > 6, job.constData());
    QCOMPARE(lines.at(0) + '|' + lines.at(6), line);
}

void TestCupsSpooler::lettersThatTakeNoPlaceOrArriveDecomposed_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QByteArray>("line");
    // An accent stored apart from its letter is one letter with it; the
    // invisible format characters and a variation selector take no place,
    // so the fields keep their widths.
    QTest::newRow("raw queue") << "raw" << printedFields("1", "Caf\x82 Cr\x8ame", "ABCD", "", "");
    QTest::newRow("text queue") << "text" << QByteArray("1          Caf\xc3\xa9 Cr\xc3\xa8me            ABCD");
}

void TestCupsSpooler::lettersThatTakeNoPlaceOrArriveDecomposed()
{
    QFETCH(QString, queue);
    QFETCH(QByteArray, line);
    QVERIFY(admin("lpadmin", {"-d", queue}));
    const Run run = print(documentWith({QStringLiteral("1"), QStringLiteral("Cafe\u0301 Cre\u0300me\ufe0f"),
                                        QStringLiteral("\ufeffA\u200bB\u200fC\u2060D"), QString(), QString()}));
    QCOMPARE(run.exitCode, 0);
    const QByteArray job = captured(queue);
    const QList<QByteArray> lines =
        queue == u"raw" ? jobLines(job.mid(kRawJobStart.size()), "\r\n") : jobLines(job, "\n");
    QVERIFY2(lines.size() > 6, job.constData());
    QCOMPARE(lines.at(6), line);
}

void TestCupsSpooler::condensedLineFitsTheTextQueue()
{
    // A condensed title of 136 letters, as the consumption report's title
    // with its product list reaches, on a text queue: the page is set for it,
    // so that it takes no more than the width the 80 columns take at 12 an
    // inch and wraps nowhere.
    QVERIFY(admin("lpadmin", {"-d", "text"}));
    PrintDocument doc = documentSaying(QStringLiteral("Body"));
    doc.titles[2] = QStringLiteral("Consumption from 01-Dec-2026 to 09-Dec-2026 ") + QString(92, u'P');
    QCOMPARE(doc.titles[2].size(), 136);
    const Run run = print(doc);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = jobLines(captured("text"), "\n");
    QVERIFY(lines.size() > 6);
    QCOMPARE(lines.at(2), doc.titles[2].toLatin1());
    QCOMPARE(lines.at(6).trimmed(), QByteArray("1          Body"));
    const QByteArray options = capturedOptions("text");
    QVERIFY2(136 * 12 <= 80 * pitchOf(options), options.constData());
    QVERIFY2(options.contains(" lpi=8 "), options.constData());
}

void TestCupsSpooler::twoPrintsCloseTogetherPrintTheirOwnReports()
{
    // Report B's file replaces report A's at once, before A's spooler has
    // asked CUPS anything: each still prints its own.
    ScopedScriptedUi scripted;
    scripted.ui.runsPrograms = true;
    const QString prn = printFilePath();
    QVERIFY(writePrintFile(prn, printFileBytes(documentSaying(QStringLiteral("Report A")))));
    QVERIFY(startSpooler(prn));
    QVERIFY(writePrintFile(prn, printFileBytes(documentSaying(QStringLiteral("Report B")))));
    QVERIFY(startSpooler(prn));
    QVERIFY(waitForOutcomes(scripted.ui, 2));
    QCOMPARE(scripted.ui.outcomes.at(0).exitCode, 0);
    QCOMPARE(scripted.ui.outcomes.at(1).exitCode, 0);
    QCOMPARE(scripted.ui.texts(), QStringList());
    const QList<QByteArray> jobs = capturedJobs("raw", 2);
    QCOMPARE(jobs.size(), 2);
    const int a = jobs.at(0).contains("Report A") ? 0 : 1;
    QVERIFY2(jobs.at(a).contains("Report A") && !jobs.at(a).contains("Report B"), jobs.at(a).constData());
    QVERIFY2(jobs.at(1 - a).contains("Report B") && !jobs.at(1 - a).contains("Report A"),
             jobs.at(1 - a).constData());
}

void TestCupsSpooler::classOfRawQueuesPrintsRaw()
{
    // Members raw and raw2 both print into the raw capture.
    QVERIFY(admin("lpadmin", {"-d", "rawclass"}));
    const Run run = print(documentSaying(QStringLiteral("Caf\u00e9")));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.shown.size(), 0);
    const QByteArray job = captured("raw");
    QVERIFY2(job.startsWith(kRawJobStart), job.left(40).toHex().constData());
    QVERIFY(job.contains("Caf\x82"));
}

void TestCupsSpooler::germanDesktop()
{
    const Variables german{{"LANG", "de_DE.UTF-8"}};
    // The desktop is really German: CUPS answers in German there.
    QProcess lpstat;
    QProcessEnvironment env = cupsEnvironment();
    env.insert("LANG", "de_DE.UTF-8");
    lpstat.setProcessEnvironment(env);
    lpstat.start(findProgram("lpstat"), {"-d"});
    QVERIFY(lpstat.waitForFinished(10000));
    const QByteArray answer = lpstat.readAllStandardOutput();
    QVERIFY2(answer.startsWith("systemvoreingestelltes Ziel: raw"),
             ("lpstat does not answer in German (locale de_DE.UTF-8 missing?): " + answer).constData());
    QVERIFY(admin("lpadmin", {"-d", "text"}));
    for (const QString queue : {"text", "raw"}) {
        if (queue == u"raw")
            QVERIFY(admin("lpadmin", {"-d", "raw"}));
        const Run run = print(documentSaying(QStringLiteral("Café")), german);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.shown.size(), 0);
        QVERIFY2(captured(queue).contains(queue == u"raw" ? "Caf\x82" : "Caf\xc3\xa9"), qPrintable(queue));
    }
}

void TestCupsSpooler::clerkIsTold_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<Variables>("desktop");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // %1: the test's temporary folder
    const QString nothing = QStringLiteral("; nothing was printed.");
    const QString setUpPrinters = QStringLiteral(" (lpadmin -d NAME, or the desktop's printer settings)");
    const QString waits = QStringLiteral(
        "Printer raw is paused (Paper out on the forms tractor): the report waits in its queue and prints when the "
        "queue is started again.");
    const Variables none;
    // The spooler asks CUPS in CUPS' own words; lp answers in the clerk's.
    for (const QByteArray language : {"C.UTF-8", "de_DE.UTF-8"}) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", name, language == "C.UTF-8" ? "English desktop" : "German desktop");
        };
        row("paused queue") << "paused" << language << none << 3 << waits;
        row("scheduler down") << "" << language
                              << Variables{{"CUPS_SERVER", m_tmp.toLocal8Bit()
                                                                           + "/no-scheduler.sock"}}
                              << 1 << "The printing service (CUPS) is not running" + nothing;
    }
    QTest::newRow("no CUPS") << "no CUPS" << QByteArray() << none << 1
                             << "The printing system (CUPS) is not installed" + nothing;
    QTest::newRow("no default printer") << "no default" << QByteArray() << none << 1
                                        << "No default printer is set up" + setUpPrinters + nothing;
    QTest::newRow("default named by LPDEST is gone")
        << "" << QByteArray() << Variables{{"LPDEST", "gone"}} << 1
        << "The default printer \"gone\" (set by LPDEST) does not exist" + setUpPrinters + nothing;
    QTest::newRow("default of the user's lpoptions is gone")
        << "user default gone" << QByteArray() << none << 1
        << "The default printer \"gone\" (set in %1/.cups/lpoptions) does not exist" + setUpPrinters + nothing;
    QTest::newRow("instance of a paused queue")
        << "paused instance" << QByteArray() << none << 3 << QString(waits).replace("raw", "raw/night");
    // The queue is asked about by its name alone, which lpstat reads as
    // options when it is given apart.
    QTest::newRow("queue named like an option, beside a paused one")
        << "odd name" << QByteArray() << none << 0 << QString();
    QTest::newRow("job not taken: lp's reason")
        << "not accepting" << QByteArray() << none << 1
        << QStringLiteral("Nothing was printed on printer raw: lp: Destination \"raw\" is not accepting jobs.");
    QTest::newRow("class that mixes raw and text queues")
        << "mixed class" << QByteArray() << none << 1
        << "The printer class mixedclass mixes raw printers with others, and no one print suits both" + nothing;
    QTest::newRow("temporary folder missing")
        << "" << QByteArray() << Variables{{"TMPDIR", m_tmp.toLocal8Bit() + "/none"}}
        << 1 << "The temporary folder %1/none does not exist" + nothing;
}

void TestCupsSpooler::clerkIsTold()
{
    QFETCH(QString, setUp);
    QFETCH(QByteArray, language);
    QFETCH(Variables, desktop);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    if (!language.isEmpty())
        desktop.append({"LANG", language});
    const QString reason = QStringLiteral("Paper out on the forms tractor");
    if (setUp == u"paused" || setUp == u"odd name") {
        QVERIFY(admin("cupsdisable", {"-r", reason, "raw"}));
    } else if (setUp == u"paused instance") {
        QVERIFY(admin("lpoptions", {"-p", "raw/night", "-o", "cpi=10"}));
        QVERIFY(admin("lpoptions", {"-d", "raw/night"}));
        QVERIFY(admin("cupsdisable", {"-r", reason, "raw"}));
    } else if (setUp == u"no CUPS") {
        // The spooler's own tools on the path, CUPS' commands not.
        QVERIFY(QDir().mkpath(m_tmp + "/nocups"));
        for (const QString &tool : kBasicTools)
            QVERIFY(QFile::link(QStandardPaths::findExecutable(tool), m_tmp + "/nocups/" + tool));
        desktop.append({"PATH", QFile::encodeName(m_tmp + "/nocups")});
    } else if (setUp == u"no default") {
        // Deleting the default queue leaves the scheduler without one.
        QVERIFY(admin("lpadmin", {"-p", "spare", "-E", "-v", "capture:" + m_cups + "/capture/raw", "-m", "raw"}));
        QVERIFY(admin("lpadmin", {"-d", "spare"}));
        QVERIFY(admin("lpadmin", {"-x", "spare"}));
    } else if (setUp == u"user default gone") {
        QVERIFY(QDir().mkpath(m_tmp + "/.cups"));
        QFile options(m_tmp + "/.cups/lpoptions");
        QVERIFY(options.open(QIODevice::WriteOnly));
        options.write("Default gone\n");
    } else if (setUp == u"not accepting") {
        QVERIFY(admin("cupsreject", {"-r", "Forms being changed", "raw"}));
    } else if (setUp == u"mixed class") {
        QVERIFY(admin("lpadmin", {"-d", "mixedclass"}));
    }
    if (setUp == u"odd name")
        QVERIFY(admin("lpadmin", {"-d", "-stores"}));
    const Run run = print(documentSaying(QStringLiteral("Waits")), desktop);
    QCOMPARE(run.exitCode, exitCode);
    const QStringList expected = message.isEmpty() ? QStringList()
                                                   : QStringList{message.contains(u"%1") ? message.arg(m_tmp) : message};
    QStringList texts;
    for (const ShownMessage &m : run.shown)
        texts.append(m.text);
    QCOMPARE(texts, expected);
    if (!run.shown.isEmpty())
        QCOMPARE(int(run.shown.first().icon), int(exitCode == 3 ? MsgIcon::Information : MsgIcon::Exclamation));
    if (exitCode == 3) {
        // The report waits in the queue, and prints once it is started again.
        QByteArray waiting;
        QVERIFY(admin("lpstat", {"-o", "raw"}, &waiting));
        QVERIFY2(waiting.startsWith("raw-"), waiting.constData());
        QVERIFY(QDir(m_cups + "/capture/raw").entryList({"job-*"}, QDir::Files).isEmpty());
        QVERIFY(admin("cupsenable", {"raw"}));
        QVERIFY(captured("raw").contains("Waits"));
    } else if (exitCode == 0) {
        QVERIFY(captured("raw").contains("Waits"));
    } else {
        QByteArray waiting;
        QVERIFY(admin("lpstat", {"-o"}, &waiting));
        QCOMPARE(waiting, QByteArray());
    }
}

void TestCupsSpooler::hungSchedulerIsNotWaitedFor()
{
    // The scheduler stopped while the report is printed: the spooler gives
    // up within its time limit, and nothing prints when the scheduler runs
    // again.
    const pid_t cupsd = schedulerPid(m_cups);
    QVERIFY2(cupsd > 0, "the private scheduler's process is not found");
    QVERIFY(::kill(cupsd, SIGSTOP) == 0);
    struct Resume {
        pid_t pid;
        ~Resume() { ::kill(pid, SIGCONT); }
    } resume{cupsd};
    QElapsedTimer took;
    took.start();
    const Run run = print(documentSaying(QStringLiteral("Hung")));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.shown.size(), 1);
    QCOMPARE(run.shown.first().text, QStringLiteral("The printing service (CUPS) does not answer; nothing was printed."));
    QVERIFY2(took.elapsed() < 15000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(::kill(cupsd, SIGCONT) == 0);
    QByteArray waiting;
    QVERIFY(admin("lpstat", {"-o"}, &waiting));
    QCOMPARE(waiting, QByteArray());
    QTest::qWait(1000);
    QCOMPARE(QDir(m_cups + "/capture/raw").entryList({"job-*"}, QDir::Files), QStringList());
}

void TestCupsSpooler::schedulerStopsMidway_data()
{
    QTest::addColumn<QString>("after");  // the CUPS command whose first run stops the scheduler
    QTest::addColumn<bool>("hangs");     // stopped with SIGSTOP, or ended
    QTest::addColumn<bool>("paused");    // the default queue, raw
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("waits");     // the report waits in raw's queue afterwards
    const QString stopped = QStringLiteral("The printing service (CUPS) stopped; nothing was printed.");
    const QString unsure = QStringLiteral(
        "The printing service (CUPS) took the report but then gave no answer whether printer raw is paused: the report "
        "may wait in its queue; look at the printer's queue before printing it again.");
    // Once CUPS has the job, silence on whether the queue is paused is no "prints".
    QTest::newRow("paused queue, scheduler hangs once it took the job")
        << "lp" << true << true << 4 << unsure << true;
    QTest::newRow("paused queue, scheduler ends once it took the job")
        << "lp" << false << true << 4 << unsure << true;
    // A scheduler gone makes lp say the printer does not exist, lpstat that
    // there is no default.
    QTest::newRow("scheduler ends before lp") << "lpoptions" << false << false << 1 << stopped << false;
    QTest::newRow("scheduler ends after the first question") << "lpstat" << false << false << 1 << stopped << false;
}

void TestCupsSpooler::schedulerStopsMidway()
{
    QFETCH(QString, after);
    QFETCH(bool, hangs);
    QFETCH(bool, paused);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(bool, waits);
    const pid_t cupsd = schedulerPid(m_cups);
    QVERIFY2(cupsd > 0, "the private scheduler's process is not found");
    // The scheduler runs again for what follows, however this case ends.
    const auto revived = qScopeGuard([this] { revive(); });
    if (paused)
        QVERIFY(admin("cupsdisable", {"raw"}));
    // The real command first in the spooler's path, and the scheduler stopped
    // right after its first run has answered.
    const QString wrapped = m_tmp + "/stops";
    QVERIFY(QDir().mkpath(wrapped));
    const QString real = findProgram(after);
    QVERIFY(!real.isEmpty());
    QFile wrapper(wrapped + '/' + after);
    QVERIFY(wrapper.open(QIODevice::WriteOnly));
    const QByteArray pid = QByteArray::number(cupsd);
    const QByteArray once = QFile::encodeName(wrapped + "/stopped");
    wrapper.write("#!/bin/sh\n'" + QFile::encodeName(real) + "' \"$@\"\nstatus=$?\nif [ ! -e '" + once
                  + "' ]; then\n    : >'" + once + "'\n"
                  + (hangs ? "    kill -STOP " + pid + "\n"
                           : "    kill " + pid + "\n    while kill -0 " + pid + " 2>/dev/null; do sleep 0.1; done\n")
                  + "fi\nexit $status\n");
    wrapper.close();
    QVERIFY(wrapper.setPermissions(wrapper.permissions() | QFileDevice::ExeOwner));

    const Run run = print(documentSaying(QStringLiteral("Midway")),
                          {{"PATH", QFile::encodeName(wrapped) + ':' + qgetenv("PATH")}});
    QVERIFY2(QFileInfo::exists(once), "the scheduler was never stopped");
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.shown.size(), 1);
    QCOMPARE(run.shown.first().text, message);
    QCOMPARE(int(run.shown.first().icon), int(MsgIcon::Exclamation));

    QVERIFY(revive());
    QByteArray waiting;
    QVERIFY(admin("lpstat", {"-o"}, &waiting));
    if (waits) {
        // The report the clerk was told to look for waits in the queue, and
        // prints once it is started again.
        QVERIFY2(waiting.startsWith("raw-"), waiting.constData());
        QVERIFY(admin("cupsenable", {"raw"}));
        QVERIFY(captured("raw").contains("Midway"));
    } else {
        QCOMPARE(waiting, QByteArray());
    }
}

QTEST_GUILESS_MAIN(TestCupsSpooler)
#include "tst_cupsspooler.moc"
