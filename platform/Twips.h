#pragma once

// Sizes of the windows' designs and of the sheet are given in twips (1/1440
// inch): 15 twips a pixel at 96 dpi, rounded to the nearest pixel. Files (the
// .xls widths) and the sheet, whose cells name their own faces and points,
// take this conversion as it stands.
constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// The windows were drawn for a face whose letters average 6 pixels (an
// 8-point sans serif at 96 dpi, counted as dialog units count them). A
// window, box or grid column shown in the desktop's face grows by that face's
// average letter width against 6 pixels, as dialog units do, so that what fits
// in the design fits on the desktop; it never shrinks below the design. The
// factor follows the application's font as it is when asked; 1 without a
// graphical application.
double designScale();
// A design size in twips as pixels on screen at designScale().
int twipsOnScreen(int twips);
