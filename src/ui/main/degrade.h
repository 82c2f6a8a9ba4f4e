#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Degrade: the two-colour gradient of 256 bands behind every window of the
// program. The bands are worked out in twips from the target's outer size and
// drawn into its client area, so the last bands may be clipped and, as the
// step is rounded, a thin strip may stay in the target's own background.
namespace VexBas {

// One band: the rectangle as the two corners it is drawn between (both
// included, in twips, in the target's own coordinates) and its colour.
struct BandeDegrade
{
    QRect rect;
    QColor couleur;
};

// Nearest integer, halves to even (2.5 gives 2, 3.5 gives 4).
int arrondiPair(double valeur);

// The 256 bands for a target of the given outer size in twips, in drawing
// order. vertical: from top to bottom, otherwise from left to right.
QList<BandeDegrade> bandesDegrade(QSize tailleExterieureTwips, int r1, int g1, int b1,
                                  int r2, int g2, int b2, bool vertical);

// A window whose design outer size is not what the window system reports (its
// title bar and borders differ from one desktop to another) states it in twips
// through this property; Degrade then measures its bands from it.
inline constexpr char kProprieteTailleExterieure[] = "tailleExterieureTwips";

// The outer size Degrade measures from, in twips: the property above when the
// target has it, else the frame of a window or the size of a child widget.
QSize tailleExterieureTwips(const QWidget *cible);

// Paints the gradient once into a picture that the target keeps and shows
// behind its own content on every repaint; a later call replaces it.
void Degrade(QWidget *target, int r1, int g1, int b1, int r2, int g2, int b2,
             bool vertical);

} // namespace VexBas
