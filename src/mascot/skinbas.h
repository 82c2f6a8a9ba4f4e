#pragma once

// SkinBas: fits a borderless window to the outline of its picture. The window
// keeps only the pixels of its picture that differ from the key colour; a
// key-coloured pixel, inside the figure as well as around it, is not drawn and
// a click there reaches the window below.

#include <QImage>
#include <QRegion>
#include <QtGlobal>

class QWidget;

namespace SkinBas {

// The pixels of the picture that differ from the key colour, as the union of
// one rectangle per row run: a run starts at a pixel of another colour and
// ends at a pixel of the key colour or at the right edge of the row. Colours
// compare exactly on their red, green and blue (a picture's alpha is not
// looked at). Empty when no pixel differs.
QRegion CreerRegion(const QImage &image, QRgb cle);

// The same with the colour of the top-left pixel as the key; empty for an
// empty picture.
QRegion CreerRegion(const QImage &image);

// Fits the window to the picture of its child label "Picture1": the label
// goes to the top-left corner without border or margin, the window takes its
// size and is placed at (left, top), in twips, and keeps only the region of
// the picture (the top-left pixel's colour being the key). A picture without
// any other colour gives no region and the window stays rectangular. A window
// without "Picture1" is left as it is.
void AppliquerSkin(QWidget &form, qint16 left, qint16 top);

} // namespace SkinBas
