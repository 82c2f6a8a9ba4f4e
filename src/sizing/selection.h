#pragma once

// Separator selection: a treatment flow (l/s) turned into the model of the
// maker's range that fits it, and the size of its technical sheet.

#include "sizing/fixed4.h"

#include <QString>

#include <optional>

namespace VexBas {

// "sh1-5", "sh3" … "sh100" for 0 ≤ flow ≤ 100 l/s; nothing outside.
std::optional<QString> modeleTraitementTotal(Fixed4 debit);
// The same name followed by "b".
std::optional<QString> modeleTraitementByPass(Fixed4 debit);

// "Traitement total :" CR LF, 24 spaces, "- sh…" CR LF; or the out-of-range
// message "Séparateur hors normes. Consultez Vexomar !".
QString ListeTraitementTotal(Fixed4 debit);
QString ListeTraitementByPass(Fixed4 debit);

QString messageHorsNormes();

// Size of the technical sheet for a flow: "3", "6", "10", "15" … "100", or ""
// when no sheet fits (below 0 or above 100 l/s). These bands are coarser than
// the model names below 10 l/s.
QString TailleFiche(Fixed4 debit);

} // namespace VexBas
