/*
 * Prints the calculation sheet. The window's values and the quote address are gathered into a
 * DonneesFiche and checked for a finished calculation. After the printer dialog, the sheet's steps
 * are drawn on a high-resolution printer through PageTwips, and each step error is shown in a
 * message box.
 */
#include "documents/imprimer.h"

#include "dialogs/kopbox.h"
#include "documents/services.h"
#include "settings/donnees.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "ui/main/fmain.h"

#include <QPainter>
#include <QPrinter>

namespace VexBas {

QString titreDialogueImpression()
{
    return QStringLiteral("Imprimer votre fiche de calcul");
}

QString messageSaisieIncompleteImpression()
{
    return QStringLiteral(
        "Il faut d'abord compléter les données et lancer le calcul avant de pouvoir imprimer !");
}

QString messageErreurImpression(const ErreurEtape &erreur)
{
    return QStringLiteral("Erreur ") + QString::number(erreur.numero) + QLatin1Char(' ')
        + erreur.description + QStringLiteral(" dans la procédure 'Imprimer'.");
}

DonneesFiche donneesFiche(const fMain &fenetre)
{
    DonneesFiche d;
    // The quote address is read from the settings file on each print, not kept.
    d.destinataire = lireAdresseDevis(ProfileFile(FichierIni));
    d.client = fenetre.txt(2)->text();
    d.mail = fenetre.txt(7)->text();
    d.affaire = fenetre.txt(3)->text();
    d.region = fenetre.cmbReg->currentText();
    d.ruissellement = fenetre.cmbCoef->currentText();
    d.surface = fenetre.txt(0)->text();
    d.pente = fenetre.txt(1)->text();
    d.debitPointe = fenetre.txt(4)->text();
    d.debitTotal = fenetre.txt(5)->text();
    d.debitByPass = fenetre.txt(6)->text();
    d.date = calendrier().aujourdhui();
    return d;
}

IssueImpression imprimerFiche(const DonneesFiche &donnees, QWidget *parent)
{
    // An empty total flow: no calculation has succeeded yet.
    if (donnees.debitTotal.isEmpty()) {
        // Checked before the dialog, so an unfinished calculation never opens it.
        kopBoxBas::KopBox(messageSaisieIncompleteImpression(), 2,
                          QStringLiteral("Saisie incomplète"));
        return IssueImpression::SaisieIncomplete;
    }

    // HighResolution draws at the printer's own resolution, which PageTwips scales twips to.
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QStringLiteral("Fiche de calcul"));
    if (!dialogueImprimante().choisir(imprimante, titreDialogueImpression(), parent))
        return IssueImpression::Annulee;

    QPainter painter;
    if (!painter.begin(&imprimante))
        return IssueImpression::ErreurImprimante;
    PageTwips page(painter, imprimante);
    // Step errors are shown one by one while drawing goes on, and the print still ends as
    // Imprimee.
    dessinerFiche(page, etapesFiche(donnees), [](const ErreurEtape &erreur) {
        kopBoxBas::KopBox(messageErreurImpression(erreur), 6);
    });
    // Ending the painter ends the document: the page goes to the printer.
    painter.end();
    return IssueImpression::Imprimee;
}

void Imprimer(fMain &fenetre)
{
    imprimerFiche(donneesFiche(fenetre), &fenetre);
}

} // namespace VexBas
