/*
 * Per-user settings, a clock that tests can fix, the program's folder and the program's date
 * texts, all resting on three file-local globals. Each settings read or write opens a fresh
 * QSettings on the INI file of the folder from useSettingsFolder, or on the per-user INI store
 * when no folder is set. now() and today() return the fixed moment while one is set. Dates are
 * formatted with QLocale::c(), so month names do not follow the machine's locale.
 */
#include "Desktop.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace {
QString g_settingsFolder;
std::optional<QDateTime> g_fixedNow;
QString g_programFolder;

// A non-empty folder from useSettingsFolder wins; setting it back to an empty string returns to
// the per-user store.
std::unique_ptr<QSettings> settings()
{
    if (!g_settingsFolder.isEmpty())
        return std::make_unique<QSettings>(g_settingsFolder + QStringLiteral("/Velmora.ini"), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                                       QStringLiteral("Velmora"));
}
} // namespace

QString readSetting(const QString &section, const QString &key, const QString &fallback)
{
    auto s = settings();
    // The "section/key" path makes each section an INI group of its own.
    return s->value(section + u'/' + key, fallback).toString();
}

void writeSetting(const QString &section, const QString &key, const QString &value)
{
    auto s = settings();
    s->setValue(section + u'/' + key, value);
    // The value is flushed before the short-lived QSettings object goes away, so a read right
    // after, through a new object, sees it.
    s->sync();
}

void useSettingsFolder(const QString &folder)
{
    g_settingsFolder = folder;
}

QDate today()
{
    return now().date();
}

QDateTime now()
{
    // A fixed moment does not advance: every call returns the same value until releaseClock.
    return g_fixedNow ? *g_fixedNow : QDateTime::currentDateTime();
}

void fixClock(const QDateTime &at)
{
    g_fixedNow = at;
}

void releaseClock()
{
    g_fixedNow.reset();
}

QString programFolder()
{
    // A folder set by setProgramFolder is returned as given, with no check that it exists or is
    // writable.
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    const QString exeDir = QCoreApplication::applicationDirPath();
    QFileInfo info(exeDir);
    if (!exeDir.isEmpty() && info.isDir() && info.isWritable())
        return exeDir;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The data folder is created so callers can write into it; the result of mkpath is not
    // checked.
    QDir().mkpath(data);
    return data;
}

void setProgramFolder(const QString &folder)
{
    g_programFolder = folder;
}

QString dateFormat()
{
    return QStringLiteral("dd-MMM-yyyy");
}

QString dateText(const QDate &d)
{
    // An invalid date gives an empty text rather than a formatted one.
    if (!d.isValid())
        return QString();
    return QLocale::c().toString(d, dateFormat());
}

QDate dateFromText(const QString &text)
{
    // Surrounding spaces are accepted; any other deviation from the form gives an invalid QDate.
    return QLocale::c().toDate(text.trimmed(), dateFormat());
}

QString sqlDate(const QDate &d)
{
    return QLocale::c().toString(d, QStringLiteral("yyyy-MM-dd"));
}

QString auditDate()
{
    return QLocale::c().toString(now().date(), QStringLiteral("yyyy/MM/dd"));
}

QString auditTime()
{
    return QLocale::c().toString(now().time(), QStringLiteral("HH:mm:ss"));
}
