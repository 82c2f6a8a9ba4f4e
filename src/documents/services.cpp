/*
 * Each of the three services is reached through an accessor that returns the installed double when
 * its global pointer is set, else a static system object. Installing swaps the pointer and hands
 * back the previous one. The test doubles install themselves on construction and put the previous
 * one back on destruction, so doubles of one service must end in the reverse order of their
 * making.
 */
#include "documents/services.h"

#include <QDesktopServices>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

namespace VexBas {

namespace {

DialogueImprimanteSysteme g_dialogueSysteme;
// Null means the system dialog; the other two pointers follow the same rule.
DialogueImprimante *g_dialogue = nullptr;

LanceurSysteme g_lanceurSysteme;
Lanceur *g_lanceur = nullptr;

OuvreurUrlSysteme g_ouvreurSysteme;
OuvreurUrl *g_ouvreur = nullptr;

} // namespace

// Printer dialog

bool DialogueImprimanteSysteme::choisir(QPrinter &imprimante, const QString &titre,
                                        QWidget *parent)
{
    QPrintDialog dialogue(&imprimante, parent);
    dialogue.setWindowTitle(titre);
    // The sheet is one page: there is no range to choose.
    dialogue.setMinMax(1, 1);
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogue.setOption(QAbstractPrintDialog::PrintSelection, false);
    // Only an accepted dialog counts; closing it any other way is a cancel.
    return dialogue.exec() == QDialog::Accepted;
}

DialogueImprimante &dialogueImprimante()
{
    return g_dialogue ? *g_dialogue : g_dialogueSysteme;
}

DialogueImprimante *installerDialogueImprimante(DialogueImprimante *dialogue)
{
    DialogueImprimante *precedent = g_dialogue;
    g_dialogue = dialogue;
    return precedent;
}

// m_precedent is declared last, so the double installs itself only after its fields are set.
ImpressionVersPdf::ImpressionVersPdf(QString fichier, bool annule)
    : fichierPdf(std::move(fichier))
    , annuler(annule)
    , m_precedent(installerDialogueImprimante(this))
{
}

ImpressionVersPdf::~ImpressionVersPdf()
{
    installerDialogueImprimante(m_precedent);
}

bool ImpressionVersPdf::choisir(QPrinter &imprimante, const QString &titre, QWidget *)
{
    // The title is recorded even when the double cancels.
    titres.append(titre);
    if (annuler)
        return false;
    // The printer then writes a PDF file instead of printing, which a test can read back.
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(fichierPdf);
    return true;
}

// Launcher

bool LanceurSysteme::demarrer(const QString &programme, const QStringList &arguments)
{
    return QProcess::startDetached(programme, arguments);
}

Lanceur &lanceur()
{
    return g_lanceur ? *g_lanceur : g_lanceurSysteme;
}

Lanceur *installerLanceur(Lanceur *nouveau)
{
    Lanceur *precedent = g_lanceur;
    g_lanceur = nouveau;
    return precedent;
}

LanceurEnregistreur::LanceurEnregistreur(bool reussit)
    : reussite(reussit)
    , m_precedent(installerLanceur(this))
{
}

LanceurEnregistreur::~LanceurEnregistreur()
{
    installerLanceur(m_precedent);
}

bool LanceurEnregistreur::demarrer(const QString &programme, const QStringList &arguments)
{
    demarrages.append({programme, arguments});
    return reussite;
}

// Web pages

bool OuvreurUrlSysteme::ouvrir(const QUrl &adresse)
{
    return QDesktopServices::openUrl(adresse);
}

OuvreurUrl &ouvreurUrl()
{
    return g_ouvreur ? *g_ouvreur : g_ouvreurSysteme;
}

OuvreurUrl *installerOuvreurUrl(OuvreurUrl *nouveau)
{
    OuvreurUrl *precedent = g_ouvreur;
    g_ouvreur = nouveau;
    return precedent;
}

OuvreurUrlEnregistreur::OuvreurUrlEnregistreur()
    : m_precedent(installerOuvreurUrl(this))
{
}

OuvreurUrlEnregistreur::~OuvreurUrlEnregistreur()
{
    installerOuvreurUrl(m_precedent);
}

bool OuvreurUrlEnregistreur::ouvrir(const QUrl &adresse)
{
    adresses.append(adresse);
    return true;
}

bool ouvrirPageWeb(const QUrl &adresse)
{
    // The scheme is lowered first, so HTTPS passes; an invalid URL, or one without a host such as
    // a mailto address, is refused.
    const QString schema = adresse.scheme().toLower();
    if (!adresse.isValid() || adresse.host().isEmpty()
        || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        return false;
    return ouvreurUrl().ouvrir(adresse);
}


} // namespace VexBas
