#pragma once

// The maker's data built into the program. These are settings of the build:
// change them here. The section "Vexomar" of the settings file may override
// the name, web host, postal address and phone shown on the main window; the
// address below is where quote requests go until the user chooses another.

#include <QStringView>

namespace VexBas::Constructeur {

inline constexpr QStringView Nom = u"Vexomar";
// Host name of the web site, without scheme.
inline constexpr QStringView Web = u"www.vexomar.fr";
// The postal address on one line.
inline constexpr QStringView Adresse = u"14 rue de l'Industrie, 77400 Lagny-sur-Marne";
inline constexpr QStringView Tel = u"01 99 00 42 10";
inline constexpr QStringView Fax = u"01 99 00 42 11";

// The e-mail address quote requests are sent to by default.
inline constexpr QStringView AdresseDevis = u"devis@vexomar.fr";

// The two contact lines of the printed calculation sheet.
inline constexpr QStringView LigneNomAdresse =
    u"Vexomar - 14 rue de l'Industrie, 77400 Lagny-sur-Marne";
inline constexpr QStringView LigneTelFax = u"Tél.: 01 99 00 42 10 - Fax: 01 99 00 42 11";

} // namespace VexBas::Constructeur
