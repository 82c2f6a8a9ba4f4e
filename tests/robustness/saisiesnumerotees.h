#pragma once

// The inputs the writer saves at turn n, shared by the writer and the test
// that kills it: every field says n, and the client, project and e-mail texts
// are long enough (some 350 kilobytes in all) that one save of the
// whole set takes measurable time.

#include "settings/donnees.h"

#include <QString>

namespace Robustesse {

inline constexpr int LongueurClient = 150000;
inline constexpr int LongueurAffaire = 150000;
inline constexpr int LongueurMail = 50000;

// The opening words, then a pattern holding accented letters, the euro sign
// and a dash (all in Windows-1252) up to the length; it ends with a full stop
// so that no blank is trimmed off when read back.
inline QString texteLong(const QString &debut, int longueur)
{
    static const QString motif = QStringLiteral("abcdefghij éèàç€œ—0123456789 ");
    QString texte = debut;
    texte.reserve(longueur);
    for (qsizetype i = 0; texte.size() < longueur - 1; ++i)
        texte += motif[i % motif.size()];
    texte += QLatin1Char('.');
    return texte;
}

inline VexBas::SaisiesSauvees saisiesNumero(int n)
{
    VexBas::SaisiesSauvees s;
    s.region = n;
    s.coefficient = n + 1;
    s.surface = QString::number(1000 + n);
    s.pente = QString::number(n % 10) + QStringLiteral(",5");
    s.client = texteLong(QStringLiteral("Client n°%1 : ").arg(n), LongueurClient);
    s.affaire = texteLong(QStringLiteral("Affaire n°%1 : ").arg(n), LongueurAffaire);
    s.mail = texteLong(QStringLiteral("saisie%1@exemple.fr ").arg(n), LongueurMail);
    s.smtp = n + 2;
    return s;
}

} // namespace Robustesse
