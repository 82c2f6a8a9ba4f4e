#pragma once

// Where a window goes back to: the position stored in the settings file, in
// twips, or the centre of the screen when none is stored. A stored position
// may come from a larger screen or from another arrangement of screens; the
// window is then pulled back inside the screen it is shown on, so that a box
// the user has to answer can always be reached.

#include "ui/main/controles.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringView>

#include <optional>

class QWidget;

namespace VexBas {

// (ecran - fenetre) / 2 for each axis, rounded to the nearest whole twip,
// halves to the even neighbour. All lengths in twips.
QPoint centreEcranTwips(QSize ecranTwips, QSize fenetreTwips);

// The top-left corner of a window of this size placed at `voulu`, moved so
// that the window lies wholly inside `ecran`: the right and bottom edges are
// brought in first, then the left and top ones, so that a window larger than
// the screen shows its top-left part. Any unit, as long as it is one.
QPoint ramenerDansEcran(QPoint voulu, QSize fenetre, const QRect &ecran);

// Places a top-level window at the position stored under the section and the
// two keys (left, then top, in twips), centred by default, pulled back inside
// the screen it lands on. A coordinate the caller gives (gauche, haut, in
// twips) is taken instead of the stored one. tailleTwips is the window's outer
// size as the layout gives it. The file is VexBas::FichierIni.
void placerFenetre(QWidget *fenetre, QSize tailleTwips, QStringView section,
                   QStringView cleGauche, QStringView cleHaut,
                   std::optional<int> gauche = std::nullopt,
                   std::optional<int> haut = std::nullopt);

// The window's position as it is stored: the top-left corner of its frame, in twips.
QPoint positionTwips(const QWidget *fenetre);

// Writes positionTwips() under the section and the two keys.
void memoriserPosition(const QWidget *fenetre, QStringView section, QStringView cleGauche,
                       QStringView cleHaut);

} // namespace VexBas
