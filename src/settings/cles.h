#pragma once

// Every section and key of the settings file, in one place. Names are matched
// without regard to case; the accented ones are stored in Windows-1252.

#include <QStringView>

namespace VexBas::Cles {

// The user's last inputs (written by a save, read at start-up and on quitting).
inline constexpr QStringView Personnalisation = u"Personnalisation";
inline constexpr QStringView Region = u"Région";
inline constexpr QStringView Coefficient = u"Coefficient";
inline constexpr QStringView Surface = u"Surface";
inline constexpr QStringView Pente = u"Pente";
inline constexpr QStringView Client = u"Client";
inline constexpr QStringView Affaire = u"Affaire";
inline constexpr QStringView Mail = u"Mail";
inline constexpr QStringView Smtp = u"SMTP";

// Where quote requests go: section "Mail", key "Adresse".
inline constexpr QStringView SectionMail = u"Mail";
inline constexpr QStringView Adresse = u"Adresse";

// The maker's contact data, read only ("Adresse" above is the postal address here).
inline constexpr QStringView SectionConstructeur = u"Vexomar";
inline constexpr QStringView Web = u"Web";
inline constexpr QStringView Nom = u"Nom";
inline constexpr QStringView Tel = u"Tél";

// The internet providers: one key per provider, named by its display name,
// valued with its outgoing SMTP host.
inline constexpr QStringView SectionSmtp = u"SMTP";

// First-run flag: "Oui" once the default provider list was written.
inline constexpr QStringView Parametrage = u"Paramétrage";
inline constexpr QStringView Effectue = u"Effectué";
inline constexpr QStringView Oui = u"Oui";
inline constexpr QStringView Non = u"Non";

// Last positions of the windows, in twips.
inline constexpr QStringView Disposition = u"Disposition";
inline constexpr QStringView FaiLeft = u"fFAI.Left";
inline constexpr QStringView FaiTop = u"fFAI.Top";
inline constexpr QStringView InBoxLeft = u"fInBox.Left";
inline constexpr QStringView InBoxTop = u"fInBox.Top";

inline constexpr QStringView Position = u"Position";
inline constexpr QStringView CadeauLeft = u"Cadeau.Left";
inline constexpr QStringView CadeauTop = u"Cadeau.Top";
inline constexpr QStringView Visible = u"Visible";

} // namespace VexBas::Cles
