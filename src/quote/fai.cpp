#include "quote/fai.h"

#include "settings/cles.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace VexBas {

const std::array<FaiParDefaut, 26> &faiParDefaut()
{
    // The outgoing mail servers of the providers, as they publish them. This
    // table is the only place they are named.
    static constexpr std::array<FaiParDefaut, 26> liste{{
        {FaiInconnu, u""},
        {u"9 Telecom", u"smtp.neuf.fr"},
        {u"9OnLine", u"smtp.9online.fr"},
        {u"Alice ADSL", u"smtp.aliceadsl.fr"},
        {u"Bouygues bbox", u"smtp.bbox.fr"},
        {u"Bouygues Telecom", u"smtp.bouygtel.fr"},
        {u"Caramail", u"smtp.caramail.com"},
        {u"Cegetel", u"smtp.cegetel.net"},
        {u"Club Internet", u"mail.club-internet.fr"},
        {u"EstVideo com", u"smtp.estvideo.fr"},
        {u"Free", u"smtp.free.fr"},
        {u"Free Surf", u"smtp.freesurf.fr"},
        {u"Gawab", u"smtp.gawab.com"},
        {u"GMail", u"smtp.gmail.com"},
        {u"iFrance", u"smtp.ifrance.com"},
        {u"La Poste", u"smtp.laposte.net"},
        {u"Magic on line", u"smtp.magic.fr"},
        {u"Nerim", u"smtp.nerim.net"},
        {u"Nordnet", u"smtp.nordnet.fr"},
        {u"Numéricable", u"smtp.numericable.fr"},
        {u"Orange", u"smtp.orange.fr"},
        {u"Power Mail", u"smtp.powermail.fr"},
        {u"Sympatico", u"smtphm.sympatico.ca"},
        {u"SFR", u"smtp.sfr.fr"},
        {u"Tiscali", u"smtp.tiscali.fr"},
        {u"Tiscali Freebox", u"smtp.freesbee.fr"},
    }};
    return liste;
}

void ChargerFAIParDefaut()
{
    ProfileFile fichier(FichierIni);
    // "0 - Inconnu" is written with an empty text, not deleted: the key has
    // to exist.
    for (const FaiParDefaut &fai : faiParDefaut())
        fichier.write(Cles::SectionSmtp, fai.nom, fai.hote.toString());
    fichier.write(Cles::Parametrage, Cles::Effectue, Cles::Oui.toString());
}

QStringList entreesFai()
{
    const ProfileFile fichier(FichierIni);
    // Only "Non" itself brings the defaults back: a missing flag reads as
    // "Non", any other text counts as done.
    if (fichier.readString(Cles::Parametrage, Cles::Effectue, Cles::Non) == Cles::Non)
        ChargerFAIParDefaut();
    return trierCommeLesListes(fichier.keyEntries(Cles::SectionSmtp));
}

QStringList trierCommeLesListes(QStringList entrees)
{
    QCollator ordre{QLocale()};
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    ordre.setNumericMode(false);
    std::stable_sort(entrees.begin(), entrees.end(),
                     [&ordre](const QString &a, const QString &b) {
                         return ordre.compare(a, b) < 0;
                     });
    return entrees;
}

QString hoteFai(const QString &nom)
{
    return ProfileFile(FichierIni).readString(Cles::SectionSmtp, nom);
}

} // namespace VexBas
