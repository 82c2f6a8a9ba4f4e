#pragma once

// Laying out a window's controls as the layouts give them: in twips, in
// Arial (served by Liberation Sans, which has its metrics).

#include <QFont>
#include <QRect>

class QWidget;

namespace VexBas {

// Places a control by its layout in twips, each edge converted on its own so
// that controls side by side stay side by side in pixels, and keeps the
// layout for geometrieTwips().
void placerControle(QWidget *controle, int gauche, int haut, int largeur, int hauteur);

// Where placerControle() put a control, in twips (empty for any other).
QRect geometrieTwips(const QWidget *controle);

// Arial at the given size in points.
QFont arial(qreal points, bool gras = false, bool italique = false);

} // namespace VexBas
