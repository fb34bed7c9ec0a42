/*
 * Converts design twips to screen pixels scaled for the desktop's face. designScale compares the
 * application font's average letter width with the 6-pixel design letter and caches the ratio for
 * each font; twipsOnScreen divides by 15 twips a pixel and applies the ratio.
 */
#include "Twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

namespace {
constexpr double kDesignLetterWidth = 6.0; // pixels

double averageLetterWidth(const QFont &font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QFontMetricsF(font).horizontalAdvance(letters) / double(letters.size());
}
} // namespace

double designScale()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 1.0;
    // Asked for every box and column a window lays out: measured once per font.
    static QFont measured;
    static double scale = 0;
    const QFont font = QGuiApplication::font();
    // Example: a face averaging 7.2 pixels gives 1.2, so 960 twips become 64 × 1.2 = 76.8, rounded
    // to 77 pixels; a narrower face is held at 1.
    if (scale == 0 || font != measured) {
        measured = font;
        scale = std::max(1.0, averageLetterWidth(font) / kDesignLetterWidth);
    }
    return scale;
}

int twipsOnScreen(int twips)
{
    return int(std::lround(double(twips) / kTwipsPerPixel * designScale()));
}
