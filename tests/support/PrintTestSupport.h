#pragma once
#include <QByteArray>

// What the print tests expect of a page and of the spooler's raw job.

// Five fields as the page lays them out: 10, 21, 21 left, 12, 12 right.
inline QByteArray printedFields(const QByteArray &a, const QByteArray &b, const QByteArray &c, const QByteArray &d,
                                const QByteArray &e)
{
    return a.leftJustified(10) + ' ' + b.leftJustified(21) + ' ' + c.leftJustified(21) + ' ' + d.rightJustified(12)
        + ' ' + e.rightJustified(12);
}

// How a raw job begins: reset, table PC437, bytes 128 to 159 printed as
// characters, page length 72.
inline const QByteArray kRawJobStart = QByteArray("\x1b@\x1bt\x01\x1b"
                                                  "6\x1b"
                                                  "CH");
