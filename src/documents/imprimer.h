#pragma once

// Imprimer: the calculation sheet on paper. The printer is chosen in the
// print dialog (a seam: documents/services.h), the sheet drawn in twips.

#include "documents/fichecalcul.h"

#include <QString>

class fMain;
class QWidget;

namespace VexBas {

// How a print ended.
enum class IssueImpression {
    Imprimee,         // the page went to the printer
    SaisieIncomplete, // no calculation yet: the user was told
    Annulee,          // the dialog was cancelled: nothing printed, nothing said
    ErreurImprimante  // the printer could not start the page: nothing said
};

// The print button: the sheet of what the window shows.
void Imprimer(fMain &fenetre);

// The values of the window and the settings file that go on the sheet, with
// today's date from the date seam.
DonneesFiche donneesFiche(const fMain &fenetre);

// The checks, the dialog and the page, for values already read.
IssueImpression imprimerFiche(const DonneesFiche &donnees, QWidget *parent);

QString titreDialogueImpression();
QString messageSaisieIncompleteImpression();
// "Erreur 13 Incompatibilité de type dans la procédure 'Imprimer'."
QString messageErreurImpression(const ErreurEtape &erreur);

} // namespace VexBas
