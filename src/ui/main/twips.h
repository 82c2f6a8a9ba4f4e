#pragma once

// Window lengths are kept in twips (1/1440 inch), as the layouts give them,
// and reach the window system at 15 twips per pixel (96 dpi).

constexpr int kTwipsParPixel = 15;

// Nearest pixel, halves away from zero, for lengths of either sign.
constexpr int twipsEnPixels(int twips)
{
    return twips >= 0 ? (twips + kTwipsParPixel / 2) / kTwipsParPixel
                      : -((-twips + kTwipsParPixel / 2) / kTwipsParPixel);
}

constexpr int pixelsEnTwips(int pixels)
{
    return pixels * kTwipsParPixel;
}
