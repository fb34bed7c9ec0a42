/*
 * Converts text to single-byte Windows-1252 and writes files whole. windows1252Byte is the base:
 * it passes a code point through unchanged where the code page and Unicode agree, and otherwise
 * looks it up in kHighBytes. toWindows1252 builds bytes from it, with "?" for what is missing.
 * printableText builds display text from it that still takes one place per character.
 * writeCrLfTextFile encodes each line, ends it with CR LF and hands the bytes to
 * writeFileAtomically, which writes through QSaveFile so that a failed write leaves the old file
 * in place.
 */
#include "TextFile.h"

#include <QDir>
#include <QSaveFile>

namespace {

// Windows-1252 bytes 0x80 to 0x9F that stand for characters outside Latin-1.
struct HighByte {
    char16_t ch;
    unsigned char byte;
};
// Scanned linearly by windows1252Byte and consulted only for code points outside 0 to 0x7F and
// 0xA0 to 0xFF, so the entries need no particular order.
constexpr HighByte kHighBytes[] = {
    {u'\u20AC', 0x80}, {u'\u201A', 0x82}, {u'\u0192', 0x83}, {u'\u201E', 0x84}, {u'\u2026', 0x85}, {u'\u2020', 0x86},
    {u'\u2021', 0x87}, {u'\u02C6', 0x88}, {u'\u2030', 0x89}, {u'\u0160', 0x8A}, {u'\u2039', 0x8B}, {u'\u0152', 0x8C},
    {u'\u017D', 0x8E}, {u'\u2018', 0x91}, {u'\u2019', 0x92}, {u'\u201C', 0x93}, {u'\u201D', 0x94}, {u'\u2022', 0x95},
    {u'\u2013', 0x96}, {u'\u2014', 0x97}, {u'\u02DC', 0x98}, {u'\u2122', 0x99}, {u'\u0161', 0x9A}, {u'\u203A', 0x9B},
    {u'\u0153', 0x9C}, {u'\u017E', 0x9E}, {u'\u0178', 0x9F},
};

// Selectors that choose how the letter before them looks; they take no place.
bool isVariationSelector(char32_t cp)
{
    return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF) || (cp >= 0x180B && cp <= 0x180D)
        || cp == 0x180F;
}

} // namespace

int windows1252Byte(char32_t cp)
{
    // Below 0x80 and from 0xA0 to 0xFF the code point equals its byte. The code points 0x80 to
    // 0x9F fall through to the table, where no entry has them as a character, so they give -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (const HighByte &h : kHighBytes)
        if (h.ch == cp)
            return h.byte;
    return -1;
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // toUcs4 joins each surrogate pair into one code point, so a character beyond 16 bits becomes
    // a single "?" rather than two.
    for (char32_t cp : text.toUcs4()) {
        const int b = windows1252Byte(cp);
        out += b >= 0 ? char(b) : '?';
    }
    return out;
}

QString printableText(const QString &text)
{
    // A letter stored as its letter and a separate accent takes one place.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    // The blank test comes before the code-page test: windows1252Byte gives -1 for the C1 range
    // 0x80 to 0x9F, so those would otherwise become "?". Every code point the code page accepts is
    // below 0x10000, so the char16_t cast below loses nothing.
    for (char32_t cp : composed.toUcs4()) {
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0))
            out += u' ';
        else if (windows1252Byte(cp) >= 0)
            out += QChar(char16_t(cp));
        else if (QChar::category(cp) == QChar::Other_Format || isVariationSelector(cp))
            continue;
        else
            out += u'?';
    }
    return out;
}

SaveResult writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString())};
    // A short write counts as a failure. The error text is taken before cancelWriting, so the
    // message names the write failure. After cancelWriting the target is never replaced.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, QStringLiteral("Cannot write %1: %2").arg(shown, reason)};
    }
    // Only commit replaces the target; when it fails, the file stays as it was.
    if (!file.commit())
        return {false, QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString())};
    return {true, QString()};
}

SaveResult writeCrLfTextFile(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    // Every line, the last included, ends with CR LF; an empty list writes an empty file.
    for (const QString &line : lines) {
        bytes += toWindows1252(line);
        bytes += "\r\n";
    }
    return writeFileAtomically(path, bytes);
}
