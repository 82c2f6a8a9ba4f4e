/*
 * Opens one of the maker's PDF documents with the reader the system associates with PDFs: the
 * installation advice, or the technical sheet whose size TailleFiche picks from the total or
 * by-pass flow. voirPdf runs a fixed series of checks, each ending the call with a message box
 * when it fails. Only then does it start the reader through the launcher seam with the document's
 * path. DossierDocuments chooses where the documents are looked for, and VoirPDF feeds both from
 * the window.
 */
#include "documents/voirpdf.h"

#include "dialogs/kopbox.h"
#include "documents/association.h"
#include "documents/services.h"
#include "settings/emplacement.h"
#include "sizing/fixed4.h"
#include "sizing/selection.h"
#include "ui/main/fmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace VexBas {

namespace {

const QLatin1String TypePdf("application/pdf");

QString titreLectureImpossible()
{
    return QStringLiteral("Lecture fichiers PDF impossible actuellement");
}

// The message reads, for example, "Erreur 53 Fichier introuvable", under a title naming the
// procedure.
void signalerErreur(int numero, const QString &description)
{
    kopBoxBas::KopBox(QStringLiteral("Erreur ") + QString::number(numero) + QLatin1Char(' ')
                          + description,
                      6, QStringLiteral("Erreur dans la procédure 'VoirPDF'"));
}

// The reader with the document as its last argument, the path whole.
void ouvrirAvec(const ApplicationAssociee &lecteur, const QString &document)
{
    // The path is one argument after the association's own, so spaces in it stay whole; a start
    // that fails is reported as error 53.
    if (!lanceur().demarrer(lecteur.programme,
                            lecteur.arguments + QStringList{QDir::toNativeSeparators(document)}))
        signalerErreur(53, QStringLiteral("Fichier introuvable"));
}

// No reader at all: offer the download page.
void proposerTelechargement()
{
    const int reponse = kopBoxBas::KopBox(
        QStringLiteral("Vous n'avez aucun lecteur de fichiers PDF installé sur votre ordinateur. "
                       "Il faudrait en installer un."),
        8, QStringLiteral("Reader PDF absent"), QStringLiteral("Télécharger Adobe Reader"),
        QStringLiteral("Annuler"));
    // Only an answer of 0 opens the download page; the opener's result is not checked.
    if (reponse == 0)
        ouvrirPageWeb(QUrl(adresseTelechargementLecteur()));
}

} // namespace

QString nomConseilsDePose()
{
    return QStringLiteral("Conseils de pose.pdf");
}

QString nomFicheTechnique(const QString &taille, bool byPass)
{
    // "12" with byPass gives sh12b.pdf, without it sh12.pdf.
    return QLatin1String("sh") + taille + (byPass ? QLatin1String("b") : QLatin1String(""))
        + QLatin1String(".pdf");
}

QString adresseTelechargementLecteur()
{
    return QStringLiteral("https://get.adobe.com/fr/reader/");
}

QString choisirDossierDocuments(const QStringList &candidats)
{
    for (const QString &dossier : candidats) {
        if (QFileInfo(dossier).isDir())
            return dossier;
    }
    // When no candidate exists, the first is returned; an empty list gives an empty string.
    return candidats.value(0);
}

QString DossierDocuments()
{
    const QString programme = CheminApplication();
    // Candidates in order: pdf/ beside the program, then ../share/vexomar/pdf with the ".."
    // resolved, then each installed data folder Qt locates.
    QStringList candidats{programme + QLatin1String("pdf/"),
                          avecSeparateurFinal(QDir::cleanPath(
                              programme + QLatin1String("../share/vexomar/pdf")))};
    for (const QString &installe : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("vexomar/pdf"),
             QStandardPaths::LocateDirectory))
        candidats.append(avecSeparateurFinal(installe));
    return choisirDossierDocuments(candidats);
}

void voirPdf(int code, const QString &debitTotal, const QString &debitByPass,
             const QString &dossier)
{
    // The reader is the default application for the PDF type, whatever files
    // the folder holds.
    const ApplicationAssociee lecteur = applicationPourType(TypePdf);

    // Associated with a program that is not there (being updated, or removed).
    if (!lecteur.estVide() && !FichierExiste(lecteur.programme)) {
        kopBoxBas::KopBox(QStringLiteral("Il semblerait que vous n'ayez pas de lecteur de fichier "
                                         "PDF ou qu'une mise à jour soit en cours..."),
                          2, titreLectureImpossible());
        return;
    }

    // The advice needs no calculation.
    if (code == ConseilsDePose) {
        const QString chemin = dossier + nomConseilsDePose();
        // Here the file is checked before the reader; for the sheets, a missing reader is told
        // first.
        if (!FichierExiste(chemin)) {
            kopBoxBas::KopBox(QStringLiteral("Le fichier 'Conseils de pose.pdf' n'existe pas."), 2,
                              QStringLiteral("Fichier inexistant"));
            return;
        }
        if (lecteur.estVide())
            proposerTelechargement();
        else
            ouvrirAvec(lecteur, chemin);
        return;
    }

    // Both flows must be shown, even though only one is read.
    if (debitTotal.isEmpty() || debitByPass.isEmpty()) {
        kopBoxBas::KopBox(QStringLiteral("Il faut d'abord compléter les données et lancer le "
                                         "calcul avant de pouvoir afficher la fiche technique !"),
                          2, QStringLiteral("Saisie incomplète"));
        return;
    }

    if (lecteur.estVide()) {
        proposerTelechargement();
        return;
    }

    // Every code other than FicheTraitementTotal reaches here as a by-pass request, ConseilsDePose
    // having returned above.
    const bool byPass = code != FicheTraitementTotal;
    const Fixed4::Parsed lu = Fixed4::fromText(byPass ? debitByPass : debitTotal);
    Fixed4 debit;
    // A flow that is no number gets the reader message, not a type error, and stops.
    if (lu.status == ParseStatus::NotANumber) {
        kopBoxBas::KopBox(QStringLiteral("Il semblerait que vous n'ayez pas défini de lecteur de "
                                         "fichier PDF par défaut ou qu'une mise à jour soit en "
                                         "cours..."),
                          2, titreLectureImpossible());
        return;
    }
    if (lu.status == ParseStatus::OutOfRange)
        // Reported, then the procedure goes on with the flow it had: none.
        signalerErreur(6, QStringLiteral("Dépassement de capacité"));
    else
        debit = lu.value;

    const QString taille = TailleFiche(debit);
    // An empty size means no sheet fits this flow, and the user is told to get in touch.
    if (taille.isEmpty()) {
        kopBoxBas::KopBox(QStringLiteral("Dans votre cas, il est préférable de nous contacter !"), 0);
        return;
    }

    const QString fiche = dossier + nomFicheTechnique(taille, byPass);
    // The message names the full path in native separators, so the user sees where it was looked
    // for.
    if (!FichierExiste(fiche)) {
        kopBoxBas::KopBox(QStringLiteral("Désolé, la fiche technique correspondante (")
                              + QDir::toNativeSeparators(fiche)
                              + QStringLiteral(") est introuvable !\r\nContactez-nous pour de "
                                               "plus amples informations !"),
                          6);
        return;
    }
    ouvrirAvec(lecteur, fiche);
}

void VoirPDF(fMain &fenetre, int code)
{
    // txt(5) is the total flow and txt(6) the by-pass one; the folder is searched again on each
    // call.
    voirPdf(code, fenetre.txt(5)->text(), fenetre.txt(6)->text(), DossierDocuments());
}

} // namespace VexBas
