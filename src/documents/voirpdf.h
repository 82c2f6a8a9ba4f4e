#pragma once

// VoirPDF: the maker's PDF documents opened in the user's PDF reader: the
// technical sheet of the size that fits a treatment flow, or the
// installation advice. The reader is the default application for PDF
// documents, started with the document as its last argument (no shell); the
// launcher and the web-page opener are seams (documents/services.h).

#include <QString>
#include <QStringList>

class fMain;

namespace VexBas {

// Entry codes: the product-sheet icons imgPDF(0) and imgPDF(4), and the
// advice picture. Any code other than 0 and 99 asks for the by-pass sheet.
inline constexpr int FicheTraitementTotal = 0;
inline constexpr int FicheTraitementByPass = 4;
inline constexpr int ConseilsDePose = 99;

// Reads the two flow fields of the window and opens the document.
void VoirPDF(fMain &fenetre, int code);

// The same from the two flow texts as displayed, with the documents in
// `dossier` (one trailing "/").
void voirPdf(int code, const QString &debitTotal, const QString &debitByPass,
             const QString &dossier);

// The documents folder, with one trailing "/": "pdf" beside the program,
// else the installed data folder (share/vexomar/pdf); when neither exists,
// the one beside the program, so that messages name where it was looked for.
QString DossierDocuments();
// The first existing folder of the candidates (each with a trailing "/"),
// else the first.
QString choisirDossierDocuments(const QStringList &candidats);

// Documents by name, relative to the documents folder.
QString nomConseilsDePose();
QString nomFicheTechnique(const QString &taille, bool byPass);

// Where a PDF reader can be downloaded.
QString adresseTelechargementLecteur();

} // namespace VexBas
