#include "dialogs/placement.h"

#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "ui/main/degrade.h"
#include "ui/main/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace VexBas {

QPoint centreEcranTwips(QSize ecranTwips, QSize fenetreTwips)
{
    return QPoint(arrondiPair((ecranTwips.width() - fenetreTwips.width()) / 2.0),
                  arrondiPair((ecranTwips.height() - fenetreTwips.height()) / 2.0));
}

QPoint ramenerDansEcran(QPoint voulu, QSize fenetre, const QRect &ecran)
{
    QPoint place = voulu;
    const int droite = ecran.x() + ecran.width();
    const int bas = ecran.y() + ecran.height();
    if (place.x() + fenetre.width() > droite)
        place.setX(droite - fenetre.width());
    if (place.y() + fenetre.height() > bas)
        place.setY(bas - fenetre.height());
    if (place.x() < ecran.x())
        place.setX(ecran.x());
    if (place.y() < ecran.y())
        place.setY(ecran.y());
    return place;
}

void placerFenetre(QWidget *fenetre, QSize tailleTwips, QStringView section,
                   QStringView cleGauche, QStringView cleHaut, std::optional<int> gauche,
                   std::optional<int> haut)
{
    QScreen *principal = QGuiApplication::primaryScreen();
    if (!fenetre || !principal)
        return;

    // The default centres the window on the main screen, as the screen's
    // own size in twips gives it.
    const QSize ecranTwips(pixelsEnTwips(principal->geometry().width()),
                           pixelsEnTwips(principal->geometry().height()));
    const QPoint centre = centreEcranTwips(ecranTwips, tailleTwips);
    const ProfileFile fichier(FichierIni);
    if (!gauche)
        gauche = fichier.readInt(section, cleGauche, centre.x());
    if (!haut)
        haut = fichier.readInt(section, cleHaut, centre.y());

    // The desktop may draw a larger frame than the layout counts.
    const QSize taille = QSize(twipsEnPixels(tailleTwips.width()),
                               twipsEnPixels(tailleTwips.height()))
                             .expandedTo(fenetre->frameGeometry().size());
    const QPoint voulu(twipsEnPixels(*gauche), twipsEnPixels(*haut));

    // The screen the window's middle falls on, else the main one.
    QScreen *ecran = QGuiApplication::screenAt(QRect(voulu, taille).center());
    if (!ecran)
        ecran = principal;
    fenetre->move(ramenerDansEcran(voulu, taille, ecran->geometry()));
}

QPoint positionTwips(const QWidget *fenetre)
{
    // pos() of a top-level window is the top-left corner of its frame.
    return QPoint(pixelsEnTwips(fenetre->pos().x()), pixelsEnTwips(fenetre->pos().y()));
}

void memoriserPosition(const QWidget *fenetre, QStringView section, QStringView cleGauche,
                       QStringView cleHaut)
{
    const QPoint position = positionTwips(fenetre);
    ProfileFile fichier(FichierIni);
    fichier.writeInt(section, cleGauche, position.x());
    fichier.writeInt(section, cleHaut, position.y());
}

} // namespace VexBas
