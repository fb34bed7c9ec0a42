#include "PrintFile.h"
#include "PrintTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

// The spooler against a real CUPS scheduler: the private one testcups.sh
// starts for the test run, with a raw queue and a text queue whose jobs it
// captures byte for byte. The print files come from the program's own
// writer, so the file and the spooler are shown to agree.
class TestCupsSpooler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void rawQueuePrintsEveryLetterInOnePlace();
    void textQueueKeepsEveryLetter();
    void dataBackslashesPrintAsThemselves_data();
    void dataBackslashesPrintAsThemselves();
    void germanDesktop();
    void pausedQueue_data();
    void pausedQueue();
    void refusedJob();
    void schedulerDown();

private:
    struct Run {
        int exitCode = -1;
        QByteArray says;
    };
    // An administration command of the private scheduler; empty on failure.
    bool admin(const QString &program, const QStringList &arguments, QByteArray *out = nullptr);
    // Runs the spooler on the print file of `doc` with the real CUPS commands.
    Run print(const PrintDocument &doc, const QProcessEnvironment &desktop = {});
    // The one job the queue printed since init, waited for.
    QByteArray captured(const QString &queue);
    QProcessEnvironment cupsEnvironment(const QString &socket) const;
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

QString findProgram(const QString &name)
{
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
}
} // namespace

QProcessEnvironment TestCupsSpooler::cupsEnvironment(const QString &socket) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", socket);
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
}

bool TestCupsSpooler::admin(const QString &program, const QStringList &arguments, QByteArray *out)
{
    QProcess p;
    QProcessEnvironment env = cupsEnvironment(m_cups + "/cups.sock");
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
    // Both queues started and taking jobs, none waiting, raw the default.
    QVERIFY(admin("cancel", {"-a"}));
    QVERIFY(admin("cupsenable", {"raw", "text"}));
    QVERIFY(admin("cupsaccept", {"raw", "text"}));
    QVERIFY(admin("lpadmin", {"-d", "raw"}));
    for (const QString queue : {"raw", "text"}) {
        QDir capture(m_cups + "/capture/" + queue);
        for (const QString &f : capture.entryList(QDir::Files | QDir::Hidden))
            QVERIFY(capture.remove(f));
    }
}

TestCupsSpooler::Run TestCupsSpooler::print(const PrintDocument &doc, const QProcessEnvironment &desktop)
{
    Run run;
    const QString prn = m_tmp + "/tb.prn";
    if (!writePrintFile(prn, printFileBytes(doc)))
        return run;
    QProcessEnvironment env = cupsEnvironment(m_cups + "/cups.sock");
    for (const QString &key : desktop.keys())
        env.insert(key, desktop.value(key));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromLocal8Bit(qgetenv("VELMORA_SOURCE_DIR")) + "/tools/didevadeduv", {prn});
    if (!p.waitForFinished(20000))
        return run;
    run.exitCode = p.exitCode();
    run.says = p.readAllStandardError();
    return run;
}

QByteArray TestCupsSpooler::captured(const QString &queue)
{
    const QDir capture(m_cups + "/capture/" + queue);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        const QStringList jobs = capture.entryList({"job-*"}, QDir::Files);
        if (!jobs.isEmpty()) {
            if (jobs.size() != 1)
                return "more than one job: " + jobs.join(u' ').toLocal8Bit();
            QFile f(capture.filePath(jobs.first()));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
        }
        QThread::msleep(50);
    }
    return "no job printed";
}

void TestCupsSpooler::rawQueuePrintsEveryLetterInOnePlace()
{
    // Every letter PC437 keeps in bytes 128 to 159 that Windows-1252 has,
    // and letters PC437 lacks, each in one place of its field.
    const Run run =
        print(documentWith({QStringLiteral("1"), QStringLiteral("ÇüéâäàåçêëèïîìÄÅÉæÆ"), QStringLiteral("ôöòûùÿÖÜ¢£¥ƒ"),
                            QStringLiteral("ÀŒœŠŽÝÐÞØø€"), QStringLiteral("‘’‚“”„–—…•\u00a0\u00ad")}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.says, QByteArray());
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

void TestCupsSpooler::germanDesktop()
{
    QProcessEnvironment german;
    german.insert("LANG", "de_DE.UTF-8");
    // The desktop is really German: CUPS answers in German there.
    QProcess lpstat;
    QProcessEnvironment env = cupsEnvironment(m_cups + "/cups.sock");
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
        const Run run =
            print(documentWith({QStringLiteral("1"), QStringLiteral("Café"), QString(), QString(), QString()}), german);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.says, QByteArray());
        QVERIFY2(captured(queue).contains(queue == u"raw" ? "Caf\x82" : "Caf\xc3\xa9"), qPrintable(queue));
    }
}

void TestCupsSpooler::pausedQueue_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("says");
    QTest::newRow("stopped with a reason")
        << "raw"
        << "Paper out on the forms tractor"
        << QByteArray("didevadeduv: printer raw is paused (Paper out on the forms tractor): the report waits in its "
                      "queue and prints when the queue is started again\n");
    QTest::newRow("stopped without one")
        << "text" << QString()
        << QByteArray("didevadeduv: printer text is paused: the report waits in its queue and prints when the queue "
                      "is started again\n");
}

void TestCupsSpooler::pausedQueue()
{
    QFETCH(QString, queue);
    QFETCH(QString, reason);
    QFETCH(QByteArray, says);
    QVERIFY(admin("lpadmin", {"-d", queue}));
    QVERIFY(admin("cupsdisable", reason.isEmpty() ? QStringList{queue} : QStringList{"-r", reason, queue}));
    const Run run =
        print(documentWith({QStringLiteral("1"), QStringLiteral("Waits"), QString(), QString(), QString()}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.says, says);
    QByteArray waiting;
    QVERIFY(admin("lpstat", {"-o", queue}, &waiting));
    QVERIFY2(waiting.startsWith(queue.toLatin1() + '-'), waiting.constData());
    QVERIFY(QDir(m_cups + "/capture/" + queue).entryList({"job-*"}, QDir::Files).isEmpty());
    // Started again, the queue prints the report.
    QVERIFY(admin("cupsenable", {queue}));
    QVERIFY(captured(queue).contains("Waits"));
}

void TestCupsSpooler::refusedJob()
{
    QVERIFY(admin("cupsreject", {"-r", "Forms being changed", "raw"}));
    const Run run = print(documentWith({QStringLiteral("1"), QString(), QString(), QString(), QString()}));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.says,
             QByteArray("didevadeduv: printer raw refused the job: lp: Destination \"raw\" is not accepting "
                        "jobs.\n"));
}

void TestCupsSpooler::schedulerDown()
{
    // CUPS installed, nothing listening where the clients look for it.
    QProcessEnvironment down;
    down.insert("CUPS_SERVER", m_tmp + "/no-scheduler.sock");
    const Run run = print(documentWith({QStringLiteral("1"), QString(), QString(), QString(), QString()}), down);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.says, QByteArray("didevadeduv: the printing service (CUPS) is not running; nothing was printed\n"));
}

QTEST_GUILESS_MAIN(TestCupsSpooler)
#include "tst_cupsspooler.moc"
