#pragma once

// The user's inputs as the settings file keeps them, and the maker's contact
// data shown on the main window. The main window reads its controls into
// SaisiesSauvees and writes them back; what goes to and from the file is here.

#include "settings/profilefile.h"

#include <QString>

namespace VexBas {

// The eight saved inputs: list indexes (-1: nothing selected) and field texts.
struct SaisiesSauvees
{
    int region = -1;      // cmbReg
    int coefficient = -1; // cmbCoef
    QString surface;      // txt(0)
    QString pente;        // txt(1)
    QString client;       // txt(2)
    QString affaire;      // txt(3)
    QString mail;         // txt(7)
    int smtp = 0;         // cmbSMTP

    bool operator==(const SaisiesSauvees &autre) const;
    bool operator!=(const SaisiesSauvees &autre) const { return !(*this == autre); }
};

// The saved inputs, each with its default when missing: no region, no surface
// kind, area "2000", slope "1", empty texts, the first provider (0).
SaisiesSauvees lireSaisies(const ProfileFile &fichier);

// Writes the eight inputs as they stand, in the order region, coefficient,
// surface, slope, client, project, e-mail, provider. True only when every
// write succeeded.
bool ecrireSaisies(ProfileFile &fichier, const SaisiesSauvees &saisies);

// Whether what the window shows differs from what was saved, compared in the
// same order, texts exactly (case counts). A missing "SMTP" compares as -1,
// so a file without it counts as changed while the combo shows any entry.
bool saisiesModifiees(const ProfileFile &fichier, const SaisiesSauvees &affichees);

// The maker's data as the main window shows it.
struct InfosConstructeur
{
    QString siteWeb; // SiteWeb: host of the web site, without scheme
    QString legende; // caption of lbl(17): "name - address", CR LF, "Tél.: phone"
};

// Read from the section "Vexomar", each value with its built-in default.
InfosConstructeur lireConstructeur(const ProfileFile &fichier);

// Where quote requests go: "Mail"/"Adresse", or the built-in address.
QString lireAdresseDevis(const ProfileFile &fichier);

// The style-6 message of a save that could not be written.
QString titreEchecEnregistrement();
QString messageEchecEnregistrement(const QString &fichier);

} // namespace VexBas
