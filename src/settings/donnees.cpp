/*
 * Maps the user's saved inputs and the maker's contact data to keys of the settings file through
 * ProfileFile. Every read supplies a default, so a missing file or key still gives a usable value.
 * lireSaisies, ecrireSaisies and saisiesModifiees share the section Personnalisation and the same
 * eight keys. The two readers must keep the same text defaults, or a form that was never changed
 * would count as modified.
 */
#include "settings/donnees.h"

#include "settings/cles.h"
#include "settings/constructeur.h"

#include <QDir>

namespace VexBas {

namespace {
// Shared by lireSaisies and saisiesModifiees, so a file without these keys compares equal to what
// a fresh read shows.
constexpr QStringView SurfaceParDefaut = u"2000";
constexpr QStringView PenteParDefaut = u"1";
}

bool SaisiesSauvees::operator==(const SaisiesSauvees &autre) const
{
    return region == autre.region && coefficient == autre.coefficient
        && surface == autre.surface && pente == autre.pente && client == autre.client
        && affaire == autre.affaire && mail == autre.mail && smtp == autre.smtp;
}

SaisiesSauvees lireSaisies(const ProfileFile &fichier)
{
    using namespace Cles;
    SaisiesSauvees s;
    s.region = fichier.readInt(Personnalisation, Region, -1);
    s.coefficient = fichier.readInt(Personnalisation, Coefficient, -1);
    s.surface = fichier.readString(Personnalisation, Surface, SurfaceParDefaut);
    s.pente = fichier.readString(Personnalisation, Pente, PenteParDefaut);
    s.client = fichier.readString(Personnalisation, Client);
    s.affaire = fichier.readString(Personnalisation, Affaire);
    s.mail = fichier.readString(Personnalisation, Mail);
    s.smtp = fichier.readInt(Personnalisation, Smtp, 0);
    return s;
}

bool ecrireSaisies(ProfileFile &fichier, const SaisiesSauvees &saisies)
{
    using namespace Cles;
    // With &= every key is still attempted after a failed write. Each write loads and saves the
    // whole file, so a save is eight rewrites in a row.
    bool ok = true;
    ok &= fichier.writeInt(Personnalisation, Region, saisies.region);
    ok &= fichier.writeInt(Personnalisation, Coefficient, saisies.coefficient);
    ok &= fichier.write(Personnalisation, Surface, saisies.surface);
    ok &= fichier.write(Personnalisation, Pente, saisies.pente);
    ok &= fichier.write(Personnalisation, Client, saisies.client);
    ok &= fichier.write(Personnalisation, Affaire, saisies.affaire);
    ok &= fichier.write(Personnalisation, Mail, saisies.mail);
    ok &= fichier.writeInt(Personnalisation, Smtp, saisies.smtp);
    return ok;
}

bool saisiesModifiees(const ProfileFile &fichier, const SaisiesSauvees &affichees)
{
    using namespace Cles;
    // Each comparison rereads the file, and || stops at the first difference. An unchanged form
    // costs eight reads; a changed region costs only one.
    return affichees.region != fichier.readInt(Personnalisation, Region, -1)
        || affichees.coefficient != fichier.readInt(Personnalisation, Coefficient, -1)
        || affichees.surface != fichier.readString(Personnalisation, Surface, SurfaceParDefaut)
        || affichees.pente != fichier.readString(Personnalisation, Pente, PenteParDefaut)
        || affichees.client != fichier.readString(Personnalisation, Client)
        || affichees.affaire != fichier.readString(Personnalisation, Affaire)
        || affichees.mail != fichier.readString(Personnalisation, Mail)
        || affichees.smtp != fichier.readInt(Personnalisation, Smtp, -1);
}

InfosConstructeur lireConstructeur(const ProfileFile &fichier)
{
    using namespace Cles;
    InfosConstructeur infos;
    infos.siteWeb = fichier.readString(SectionConstructeur, Web, Constructeur::Web);
    // Each of the three parts falls back to its built-in value on its own, so a file that sets
    // only Tél still shows the built-in name and address.
    infos.legende = fichier.readString(SectionConstructeur, Nom, Constructeur::Nom)
        + QLatin1String(" - ")
        + fichier.readString(SectionConstructeur, Adresse, Constructeur::Adresse)
        + QLatin1String("\r\n") + QStringLiteral("Tél.: ")
        + fichier.readString(SectionConstructeur, Tel, Constructeur::Tel);
    return infos;
}

QString lireAdresseDevis(const ProfileFile &fichier)
{
    return fichier.readString(Cles::SectionMail, Cles::Adresse, Constructeur::AdresseDevis);
}

QString titreEchecEnregistrement()
{
    return QStringLiteral("Enregistrement impossible");
}

QString messageEchecEnregistrement(const QString &fichier)
{
    // The path goes on its own line after CR LF, with native separators (backslashes on Windows).
    return QStringLiteral("Les données n'ont pas pu être enregistrées dans le fichier :")
        + QLatin1String("\r\n") + QDir::toNativeSeparators(fichier);
}

} // namespace VexBas
