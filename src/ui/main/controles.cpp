/*
 * Places controls from a layout given in twips and stores that layout on the widget as a dynamic
 * property, so geometrieTwips() can read it back; arial() builds the fonts the layouts name.
 */
#include "ui/main/controles.h"

#include "ui/main/twips.h"

#include <QVariant>
#include <QWidget>

namespace VexBas {

namespace {
constexpr char kGeometrieTwips[] = "geometrieTwips";
}

void placerControle(QWidget *controle, int gauche, int haut, int largeur, int hauteur)
{
    const int x = twipsEnPixels(gauche);
    const int y = twipsEnPixels(haut);
    controle->setGeometry(x, y, twipsEnPixels(gauche + largeur) - x,
                          twipsEnPixels(haut + hauteur) - y);
    controle->setProperty(kGeometrieTwips, QRect(gauche, haut, largeur, hauteur));
}

QRect geometrieTwips(const QWidget *controle)
{
    // A null control, or one that was never placed, gives an empty rectangle.
    return controle ? controle->property(kGeometrieTwips).toRect() : QRect();
}

QFont arial(qreal points, bool gras, bool italique)
{
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(points);
    police.setBold(gras);
    police.setItalic(italique);
    return police;
}

} // namespace VexBas
