#pragma once

// The procedures of the main module that work on the main window, and the
// state they share. The calculation itself is sizing/calcul.h; the settings
// file is settings/.

#include <QString>

class fMain;

namespace VexBas {

// A calculation is running (clicks on the product-sheet icons wait for it).
extern bool CalculEnCours;
// The surface and slope texts as last computed or focused; an input counts as
// changed when its text differs.
extern QString DerniereSurface;
extern QString DernierePente;
// The Alt key is held down.
extern bool AltEnfonce;
// The maker's web site, read at start-up.
extern QString SiteWeb;

// Checks the inputs of the window and, when they pass, computes QP and the two
// treatment flows, blinks the result panel and writes the result fields. With
// messages, a failed check is reported and its control gets the focus;
// silently, nothing shows.
void Calculer(fMain &fenetre, bool avecMessages);

// The box that explains the two treatments.
void DifferenceTraitements(fMain &fenetre);
QString texteDifferenceTraitements();

// The saved inputs: restore them into the window, save them (with the short
// confirmation, or an error naming the file), and tell whether the window
// differs from what is saved.
void ChargerDonnees(fMain &fenetre);
void SauverDonnees(fMain &fenetre);
bool DonneesModifiees(fMain &fenetre);

} // namespace VexBas
