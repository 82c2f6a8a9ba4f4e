// The documents: the calculation sheet printed to a PDF file through the
// printer-dialog seam and read back with poppler's pdftotext (text, order,
// positions) and pdftoppm (the logo); the product-sheet viewer with the
// launcher and web-page seams, against a documents folder and a PDF
// association made in a temporary folder; the association lookup itself; the
// sample documents of the build.

#include "dialogs/kopbox.h"
#include "common/fiche_nord.h"
#include "common/xdg_isole.h"
#include "documents/association.h"
#include "documents/fichecalcul.h"
#include "documents/imprimer.h"
#include "documents/services.h"
#include "documents/traductionsqt.h"
#include "documents/voirpdf.h"
#include "settings/attente.h"
#include "settings/cles.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "sizing/fixed4.h"
#include "sizing/selection.h"
#include "ui/main/fmain.h"
#include "ui/main/vexbas.h"

#include <QtTest>

#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

using kopBoxBas::Appel;
using kopBoxBas::KopBoxEnregistreur;
using namespace VexBas;

namespace {

// Twips per PDF point.
constexpr qreal TwipsParPoint = 20.0;

// Runs a program with its arguments and returns its standard output as UTF-8. A start that fails,
// a run longer than 60 seconds or a non-zero exit code all give the empty string, so callers
// cannot tell a failed tool from one that printed nothing. pagesPdf, for example, turns that into
// -1.
QString executer(const QString &programme, const QStringList &arguments)
{
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page's text as laid out, one entry per line that holds anything, its
// blanks run together.
QStringList lignesPdf(const QString &pdf)
{
    // Each line has its runs of blanks collapsed to one space and its ends trimmed, and lines left
    // empty are dropped. The result shows text and order only, not columns. The form feed that
    // pdftotext prints at a page end counts as a blank, so it never makes an entry of its own.
    QStringList lignes;
    const QString texte =
        executer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString &ligne : texte.split(QLatin1Char('\n'))) {
        const QString l = ligne.simplified();
        if (!l.isEmpty())
            lignes.append(l);
    }
    return lignes;
}

// Reads the page count from the "Pages:" line of pdfinfo. When pdfinfo fails or prints no such
// line it returns -1, so a comparison with an expected count fails instead of reading garbage.
int pagesPdf(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(executer(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every word of the page with where it starts, in twips from the page's
// top-left corner.
struct Mot
{
    // The word as it appears on the page, with XML entities already turned back into characters.
    QString texte;
    // Left edge of the word's box, in twips.
    qreal x = 0;
    // Bottom of the word's box (yMax), in twips; words on the same line share it, whatever their
    // glyphs' heights.
    qreal y = 0;
};

// Parses the XHTML that pdftotext prints with -bbox. The pattern expects the attributes in the
// order xMin, yMin, xMax, yMax. yMin is captured but never used. Coordinates come in PDF points
// and are multiplied by 20, so a yMax of 72.5 becomes 1450 twips. Words come back in the order
// pdftotext writes them, which is page order.
QList<Mot> motsPdf(const QString &pdf)
{
    QList<Mot> mots;
    const QString html =
        executer(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression motif(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    auto it = motif.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString texte = m.captured(4);
        // "&amp;" is decoded last so that an escaped entity such as "&amp;lt;" ends as the text
        // "&lt;" rather than "<".
        texte.replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        // The baseline-independent bottom of the box says which line a word
        // is on; its left edge where it starts.
        mots.append({texte, m.captured(1).toDouble() * TwipsParPoint,
                     m.captured(3).toDouble() * TwipsParPoint});
    }
    return mots;
}

// Returns the first word whose text matches exactly, so for words that appear more than once, such
// as "Traitement", the upper one on the page is found. The pointer points into the list and is
// only good while that list lives unchanged. Without a match it returns nullptr.
const Mot *trouverMot(const QList<Mot> &mots, const QString &texte)
{
    for (const Mot &m : mots) {
        if (m.texte == texte)
            return &m;
    }
    return nullptr;
}

// The font the sheet is expected to print in. A pixel size of 200 matches 10 points at 20 twips a
// point, so QFontMetricsF values built from it read directly in twips. Hinting is off so that
// advances are not rounded to whole pixels.
QFont arial(bool gras)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(200);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(gras);
    return f;
}

QString listeAttendue(const QString &titre, const QString &modele)
{
    // The text of a model-list step: the title, CRLF, 24 spaces, "- ", the model and a final CRLF.
    // For ("Traitement total :", "sh70") the second line is 24 spaces then "- sh70".
    return titre + QStringLiteral("\r\n") + QString(24, QLatin1Char(' ')) + QStringLiteral("- ")
        + modele + QStringLiteral("\r\n");
}

void ecrireFichier(const QString &chemin, const QByteArray &contenu)
{
    // Parent folders are created first so that callers can name files deep in the temporary tree.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    // On failure QVERIFY2 returns from this helper only; the calling test goes on, but it is
    // already marked as failed.
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(chemin));
    f.write(contenu);
}

// The MIME type that every association lookup in these tests asks about.
const QString TypePdf = QStringLiteral("application/pdf");

// Turns UTF-8 literals into a QStringList, for the data rows of the Exec splitter.
QStringList chaines(std::initializer_list<const char *> liste)
{
    QStringList l;
    for (const char *c : liste)
        l.append(QString::fromUtf8(c));
    return l;
}

} // namespace

// QtTest runs the private slots in the order they are declared, with init before and cleanup after
// each slot and each data row. That is why every test starts with a fresh settings file, no PDF
// association and a full documents folder.
class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The sheet's steps.
    void sheetStepsInOrder();
    void modelListsFromDisplayedFlows_data();
    void modelListsFromDisplayedFlows();
    void dateInTheUsersLanguage_data();
    void dateInTheUsersLanguage();

    // The printed sheet.
    void printedSheetTextAndOrder();
    void printedSheetColumnsAndLines();
    void printedSheetLogo();
    void outOfRangeFlowsPrintTheMessage_data();
    void outOfRangeFlowsPrintTheMessage();
    void failedStepIsReportedAndPrintingGoesOn();
    void cancelledDialogPrintsAndSaysNothing();
    void printerThatCannotStartSaysNothing();
    void beforeAnyCalculationNothingIsPrinted();
    void windowSheetShowsNewInputsWithOldResults();
    void windowSheetWithEmptyClientFields();

    // The product-sheet viewer.
    void viewer_data();
    void viewer();
    void failedStartIsReported();
    void overflowIsReportedThenGoesOn();
    void windowIconsOpenTheSampleSheets();

    // The association and the helpers.
    void fichierExiste_data();
    void fichierExiste();
    void programmeAssocie();
    void associationFiles();
    void desktopFileInASubfolder();
    void decouperExec_data();
    void decouperExec();
    void ligneExec();
    void documentsFolder();
    void webPagesOnlyHttp_data();
    void webPagesOnlyHttp();

    // The build's sample documents and Qt's translations.
    void sampleSheetsForEverySize();
    void sampleToolKeepsRealDocuments();
    void qtDialogsInFrench();

private:
    // Opens and shows the main window. The end-of-program handler is given an empty lambda, so
    // nothing the window does can end the test run.
    std::unique_ptr<fMain> ouvrir();
    void calculerNord(fMain &f);
    void associerLecteur();
    void lecteurDisparu();
    void dissocier();
    // Ends with a slash, so document names are appended to it directly.
    QString dossierPdf() const { return m_racine.filePath(QStringLiteral("Documents Vexomar/pdf/")); }
    void remplirDossierPdf();

    // Root of every file the tests write: settings, XDG folders, the fake reader, the documents
    // folder and the printed PDFs. It lives for the whole run.
    QTemporaryDir m_racine;
    // Full path of the fake reader script; its folder name contains a space.
    QString m_lecteur;
    std::unique_ptr<AttenteEnregistree> m_attente;
    std::unique_ptr<AttenteInstallee> m_attenteInstallee;
    // Set up in init with a fixed day, so the sheet's date line is always the same in every test.
    std::unique_ptr<CalendrierFixe> m_calendrier;
};

void TestDocuments::initTestCase()
{
    // The expected strings use the comma as decimal separator and French month names, so the
    // default locale is French for the whole run.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QVERIFY(m_racine.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed");

    // The association is read from folders of this test only.
    isolerXdg(m_racine);

    // A reader in a folder whose name has a space.
    m_lecteur = m_racine.filePath(QStringLiteral("Lecteur PDF/lire"));
    ecrireFichier(m_lecteur, "#!/bin/sh\n");
    // The permissions are replaced outright with owner read and execute, so the script counts as
    // an executable program for the lookups that go through the PATH or check that a file can run.
    QFile(m_lecteur).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

void TestDocuments::init()
{
    // The counter gives each slot and each data row its own settings file, since init runs once
    // per row. Settings written by one test therefore never reach the next.
    static int n = 0;
    qputenv("VEXOMAR_INI",
            m_racine.filePath(QStringLiteral("vexomar%1.ini").arg(++n)).toLocal8Bit());
    m_attente = std::make_unique<AttenteEnregistree>();
    m_attenteInstallee = std::make_unique<AttenteInstallee>(*m_attente);
    m_calendrier = std::make_unique<CalendrierFixe>(QDate(2025, 3, 7));
    // These globals survive from one window to the next, so they are reset here and no test
    // depends on the one that ran before it.
    DerniereSurface.clear();
    DernierePente.clear();
    AltEnfonce = false;
    CalculEnCours = false;
    // Every test starts with no PDF reader associated; tests that need one call associerLecteur or
    // lecteurDisparu themselves.
    dissocier();
    // Rebuilt for every test, because some viewer rows delete a document from the folder.
    remplirDossierPdf();
}

void TestDocuments::cleanup()
{
    // Reset in the reverse order of init. The installed object was built from *m_attente, so it
    // goes before m_attente does.
    m_calendrier.reset();
    m_attenteInstallee.reset();
    m_attente.reset();
}

std::unique_ptr<fMain> TestDocuments::ouvrir()
{
    auto f = std::make_unique<fMain>();
    // An empty handler, so nothing the window does can end the test run.
    f->setFinProgramme([] {});
    f->show();
    return f;
}

// Runs the calculation on the first region and first coefficient with a surface of 2000 and a
// slope of 1. It then checks fields 4, 5 and 6 against 0,070, 69,90 and 13,98, so the tests that
// use it start from known results. Those results give sh70 for the total list and sh15b for the
// by-pass list.
void TestDocuments::calculerNord(fMain &f)
{
    f.choisirRegion(0);
    f.choisirCoefficient(0);
    f.txt(0)->setText(QStringLiteral("2000"));
    f.txt(1)->setText(QStringLiteral("1"));
    Calculer(f, false);
    QCOMPARE(f.txt(4)->text(), QStringLiteral("0,070"));
    QCOMPARE(f.txt(5)->text(), QStringLiteral("69,90"));
    QCOMPARE(f.txt(6)->text(), QStringLiteral("13,98"));
}

void TestDocuments::associerLecteur()
{
    // The association lookup reads xdg/data for applications and xdg/config for the user's
    // choices.
    const QString xdg = m_racine.filePath(QStringLiteral("xdg"));
    // Exec quotes the reader's path because it contains a space, and adds an argument of its own
    // before the %U field code. The viewer tests expect both the argument and the whole document
    // path to reach the launcher.
    ecrireFichier(xdg + QStringLiteral("/data/applications/lecteur-essai.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Lecteur d'essai\n"
                  "Exec=\"" + m_lecteur.toUtf8() + "\" --nouvelle-fenetre %U\n"
                  "MimeType=application/pdf;\n");
    // The user's default for PDF files is this desktop file; the trailing semicolon is the list
    // form the lookup must accept.
    ecrireFichier(xdg + QStringLiteral("/config/mimeapps.list"),
                  "[Default Applications]\napplication/pdf=lecteur-essai.desktop;\n");
}

// Associates PDF files with a desktop file whose program does not exist. The entry also declares
// no MimeType, so only the default in mimeapps.list links it to PDF files.
void TestDocuments::lecteurDisparu()
{
    const QString xdg = m_racine.filePath(QStringLiteral("xdg"));
    ecrireFichier(xdg + QStringLiteral("/data/applications/lecteur-parti.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Parti\n"
                  "Exec=/nulle/part/lecteur %f\n");
    ecrireFichier(xdg + QStringLiteral("/config/mimeapps.list"),
                  "[Default Applications]\napplication/pdf=lecteur-parti.desktop\n");
}

void TestDocuments::dissocier()
{
    // Removes the data and config folders together, so no association of any kind is left.
    QDir(m_racine.filePath(QStringLiteral("xdg"))).removeRecursively();
}

void TestDocuments::remplirDossierPdf()
{
    // Emptied first, so a document deleted by an earlier test comes back and stray files go away.
    QDir(dossierPdf()).removeRecursively();
    // Every name the viewer can ask for: the advice, plus a total sheet and a by-pass sheet for
    // each whole flow from 0 to 100. Many flows share a band, hence the duplicates that are
    // removed.
    QStringList noms{nomConseilsDePose()};
    for (int q = 0; q <= 100; ++q) {
        const QString taille = TailleFiche(Fixed4::fromInt(q));
        noms << nomFicheTechnique(taille, false) << nomFicheTechnique(taille, true);
    }
    noms.removeDuplicates();
    // One advice file plus two names for each of 21 sizes. A band added to or taken from
    // TailleFiche changes this count.
    QCOMPARE(noms.size(), 43);
    for (const QString &nom : noms)
        ecrireFichier(dossierPdf() + nom, "%PDF-1.4\n");
}

// --- The sheet's steps ------------------------------------------------------

void TestDocuments::sheetStepsInOrder()
{
    using G = EtapeFiche::Genre;
    // The steps built from the northern sample data, compared one by one against the sheet as it
    // is laid out.
    const QList<EtapeFiche> etapes = etapesFiche(ficheNord());

    // Kind, then column or count, then text, one step a row: the sheet as
    // it is laid out, from the font to the by-pass list.
    struct Attendue
    {
        G genre;
        int nombre;
        QString texte;
    };
    // In the table's text column, these strings stand for bold on and bold off.
    const QString oui = QStringLiteral("1"), non = QStringLiteral("0");
    const QList<Attendue> attendues = {
        {G::Police, 10, {}},
        {G::LignesVides, 4, {}},
        {G::Logo, 0, {}},
        {G::Gras, 0, oui},
        {G::Texte, 35, QStringLiteral("Vexomar - 14 rue de l'Industrie, 77400 Lagny-sur-Marne")},
        {G::Texte, 43, QStringLiteral("Tél.: 01 99 00 42 10 - Fax: 01 99 00 42 11")},
        {G::Texte, 53, QStringLiteral("devis@vexomar.fr")},
        {G::LignesVides, 5, {}},
        {G::Texte, 35, QStringLiteral("Calcul de dimensionnement réalisé le 07 mars 2025")},
        {G::Gras, 0, non},
        {G::LignesVides, 2, {}},
        {G::Texte, 10, QStringLiteral("Client : Garage Martin")},
        {G::LignesVides, 1, {}},
        {G::Texte, 10, QStringLiteral("Mail : j.martin@exemple.fr")},
        {G::LignesVides, 1, {}},
        {G::Texte, 10, QStringLiteral("Affaire : Extension du parking")},
        {G::LignesVides, 1, {}},
        {G::Texte, 10, QStringLiteral("Région : 1 Nord de la France")},
        {G::LignesVides, 1, {}},
        {G::Texte, 10, QStringLiteral("Surface de ruissellement : Parking")},
        {G::LignesVides, 1, {}},
        {G::Texte, 10, QStringLiteral("Surface de la zone à traiter : 2000 m²")},
        {G::LignesVides, 1, {}},
        {G::Texte, 10, QStringLiteral("Pente de la zone à traiter : 1 %")},
        {G::LignesVides, 2, {}},
        {G::Gras, 0, oui},
        {G::Texte, 40, QStringLiteral("RESULTAT DU CALCUL :")},
        {G::LignesVides, 1, {}},
        {G::Texte, 40, QStringLiteral("Débit de pointe : 0,070 m3/s")},
        {G::LignesVides, 1, {}},
        {G::Texte, 40, QStringLiteral("Traitement total : 69,90 l/s")},
        {G::LignesVides, 1, {}},
        {G::Texte, 40, QStringLiteral("Traitement avec by-pass : 13,98 l/s")},
        {G::Gras, 0, non},
        {G::LignesVides, 2, {}},
        {G::Texte, 10, QStringLiteral("Séparateurs hydrocarbures correspondants au calcul :")},
        {G::LignesVides, 1, {}},
        {G::Texte, 10, listeAttendue(QStringLiteral("Traitement total :"), QStringLiteral("sh70"))},
        {G::LignesVides, 1, {}},
        {G::Texte, 10, listeAttendue(QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("sh15b"))},
    };

    // Sizes are compared first, so the loop below cannot index past either list.
    QCOMPARE(etapes.size(), attendues.size());
    for (int i = 0; i < etapes.size(); ++i) {
        const EtapeFiche &e = etapes.at(i);
        const Attendue &a = attendues.at(i);
        // A failure message names the step, counted from 1, so it matches its row in the table.
        const QByteArray ou = "step " + QByteArray::number(i + 1);
        QVERIFY2(e.genre == a.genre, ou.constData());
        switch (a.genre) {
        case G::Police:
            QCOMPARE(e.points, a.nombre);
            break;
        case G::Gras:
            // Only the field each kind of step uses is checked: points for the font, the flag for
            // bold, the count for empty lines, the frame for the logo, and column plus text for
            // text.
            QVERIFY2(e.actif == (a.texte == oui), ou.constData());
            break;
        case G::LignesVides:
            QVERIFY2(e.nombre == a.nombre, ou.constData());
            break;
        case G::Logo:
            // The logo frame is in twips relative to the printable area, as printedSheetLogo
            // checks on the page.
            QCOMPARE(e.cadre, QRect(800, 580, 1500, 1500));
            break;
        case G::Texte:
            QVERIFY2(e.nombre == a.nombre, ou.constData());
            QCOMPARE(e.texte, a.texte);
            break;
        case G::Erreur:
            // The northern data holds no bad value, so an error step fails the test outright.
            QFAIL(ou.constData());
        }
    }
}

void TestDocuments::modelListsFromDisplayedFlows_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("byPass");
    // An entry starting with "!" means the step must be an error with that number; "!13" expects
    // error 13.
    QTest::addColumn<QString>("listeTotal");  // text, or "!" + error number
    QTest::addColumn<QString>("listeByPass");

    const QString horsNormes = QStringLiteral("Séparateur hors normes. Consultez Vexomar !");
    QTest::newRow("small flows, fine bands")
        << "1,50" << "0,30" << listeAttendue(QStringLiteral("Traitement total :"), QStringLiteral("sh1-5"))
        << listeAttendue(QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("sh1-5b"));
    // Just above a band takes the next model: a total of 8,01 gives sh10, and a by-pass of 1,60
    // gives sh3b.
    QTest::newRow("just above a band")
        << "8,01" << "1,60" << listeAttendue(QStringLiteral("Traitement total :"), QStringLiteral("sh10"))
        << listeAttendue(QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("sh3b"));
    // Each list is chosen on its own: a total out of range prints the message while the by-pass
    // still gets its model.
    QTest::newRow("total out of range only")
        << "443,80" << "88,76" << horsNormes
        << listeAttendue(QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("sh90b"));
    QTest::newRow("by-pass above 100") << "600,00" << "120,00" << horsNormes << horsNormes;
    // 100 still has a model (sh100b); only values above it give the message.
    QTest::newRow("by-pass at 100")
        << "500,00" << "100,00" << horsNormes
        << listeAttendue(QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("sh100b"));
    // A value the French locale cannot read is a type mismatch (error 13) for that list only.
    // "8.50" fails the same way, since the point is not the decimal separator there.
    QTest::newRow("not a number") << "abc" << "1,60" << "!13"
        << listeAttendue(QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("sh3b"));
    QTest::newRow("empty by-pass") << "8,00" << "" 
        << listeAttendue(QStringLiteral("Traitement total :"), QStringLiteral("sh8")) << "!13";
    QTest::newRow("point is not the French separator") << "8.50" << "1,70" << "!13"
        << listeAttendue(QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("sh3b"));
    // A value too large to be held gives error 6, and the by-pass list is still built.
    QTest::newRow("too large") << "99999999999999999" << "1,00" << "!6"
        << listeAttendue(QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("sh1-5b"));
}

void TestDocuments::modelListsFromDisplayedFlows()
{
    QFETCH(QString, total);
    QFETCH(QString, byPass);
    QFETCH(QString, listeTotal);
    QFETCH(QString, listeByPass);

    DonneesFiche d = ficheNord();
    d.debitTotal = total;
    d.debitByPass = byPass;
    const QList<EtapeFiche> etapes = etapesFiche(d);
    // The step count never changes: an error takes the place of its list step, so indices 37 and
    // 39 are always the two lists.
    QCOMPARE(etapes.size(), 40);
    const QStringList attendues{listeTotal, listeByPass};
    const EtapeFiche listes[] = {etapes.at(37), etapes.at(39)};
    for (int i = 0; i < 2; ++i) {
        const QString &attendue = attendues.at(i);
        if (attendue.startsWith(QLatin1Char('!'))) {
            QVERIFY(listes[i].genre == EtapeFiche::Genre::Erreur);
            QCOMPARE(listes[i].erreur.numero, attendue.mid(1).toInt());
        } else {
            QVERIFY(listes[i].genre == EtapeFiche::Genre::Texte);
            // Both lists print at column 10, like the other client lines.
            QCOMPARE(listes[i].nombre, 10);
            QCOMPARE(listes[i].texte, attendue);
        }
    }
}

void TestDocuments::dateInTheUsersLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("texte");

    const QLocale fr(QLocale::French, QLocale::France);
    QTest::newRow("two-digit day") << fr << QDate(2025, 3, 7) << "07 mars 2025";
    QTest::newRow("accented month") << fr << QDate(2024, 12, 1) << "01 décembre 2024";
    QTest::newRow("february") << fr << QDate(2024, 2, 29) << "29 février 2024";
    QTest::newRow("English user") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                  << QDate(2025, 3, 7) << "07 March 2025";
    QTest::newRow("German user") << QLocale(QLocale::German, QLocale::Germany)
                                 << QDate(2025, 3, 7) << "07 März 2025";
}

void TestDocuments::dateInTheUsersLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    QFETCH(QString, texte);
    // The locale is passed in, so this test does not depend on the default set in initTestCase.
    // The day always has two digits, and the month name comes in the user's language.
    QCOMPARE(dateFiche(date, locale), texte);
}

// --- The printed sheet ------------------------------------------------------

void TestDocuments::printedSheetTextAndOrder()
{
    // The recorder collects the message boxes shown, and the dialog seam prints to the given PDF
    // file instead of asking for a printer. A null parent prints without a window.
    KopBoxEnregistreur boite;
    const QString pdf = m_racine.filePath(QStringLiteral("fiche.pdf"));
    ImpressionVersPdf dialogue(pdf);
    QCOMPARE(imprimerFiche(ficheNord(), nullptr), IssueImpression::Imprimee);

    // The dialog is opened exactly once, with the sheet's title.
    QCOMPARE(dialogue.titres, QStringList{QStringLiteral("Imprimer votre fiche de calcul")});
    QVERIFY(boite.appels.isEmpty());
    // VEXOMAR_FICHE_ESSAI=file.pdf keeps a copy of the sheet to look at.
    const QString copie = qEnvironmentVariable("VEXOMAR_FICHE_ESSAI");
    if (!copie.isEmpty()) {
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        QFile::remove(copie);
        QFile::copy(pdf, copie);
    }
    QCOMPARE(pagesPdf(pdf), 1);
    const QStringList attendues = {
        QStringLiteral("Vexomar - 14 rue de l'Industrie, 77400 Lagny-sur-Marne"),
        QStringLiteral("Tél.: 01 99 00 42 10 - Fax: 01 99 00 42 11"),
        QStringLiteral("devis@vexomar.fr"),
        QStringLiteral("Calcul de dimensionnement réalisé le 07 mars 2025"),
        QStringLiteral("Client : Garage Martin"),
        QStringLiteral("Mail : j.martin@exemple.fr"),
        QStringLiteral("Affaire : Extension du parking"),
        QStringLiteral("Région : 1 Nord de la France"),
        QStringLiteral("Surface de ruissellement : Parking"),
        QStringLiteral("Surface de la zone à traiter : 2000 m²"),
        QStringLiteral("Pente de la zone à traiter : 1 %"),
        QStringLiteral("RESULTAT DU CALCUL :"),
        QStringLiteral("Débit de pointe : 0,070 m3/s"),
        QStringLiteral("Traitement total : 69,90 l/s"),
        QStringLiteral("Traitement avec by-pass : 13,98 l/s"),
        QStringLiteral("Séparateurs hydrocarbures correspondants au calcul :"),
        QStringLiteral("Traitement total :"),
        QStringLiteral("- sh70"),
        QStringLiteral("Traitement avec By-Pass :"),
        QStringLiteral("- sh15b"),
    };
    // The lines must match exactly and in order. Each model list's CRLF splits it into a title
    // line and a "- model" line, and its 24 leading spaces disappear once blanks are collapsed.
    QCOMPARE(lignesPdf(pdf), attendues);
}

void TestDocuments::printedSheetColumnsAndLines()
{
    KopBoxEnregistreur boite;
    const QString pdf = m_racine.filePath(QStringLiteral("colonnes.pdf"));
    ImpressionVersPdf dialogue(pdf);
    QCOMPARE(imprimerFiche(ficheNord(), nullptr), IssueImpression::Imprimee);
    const QList<Mot> mots = motsPdf(pdf);

    // One font for bold and one for normal lines, because a column is counted in the average
    // character width of the font in use.
    const QFontMetricsF normal(arial(false)), gras(arial(true));
    // A missing word logs a warning and gives a word at 0,0, so the comparison fails with a
    // message instead of dereferencing null.
    const auto mot = [&](const char *texte) {
        const Mot *m = trouverMot(mots, QString::fromUtf8(texte));
        if (!m)
            qWarning("no word %s on the page", texte);
        return m ? *m : Mot{};
    };
    // The left margin of the printable area, from the first column-10 line.
    const qreal marge = mot("Client").x - 9 * normal.averageCharWidth();
    // Column 10 starts nine average widths after the margin. Bounds of 100 to 1500 twips catch a
    // margin derived from the wrong word or font.
    QVERIFY2(marge > 100 && marge < 1500, qPrintable(QString::number(marge)));

    struct Colonne
    {
        const char *mot;
        qreal x; // twips from the margin
    };
    // Each column n is expected n-1 average character widths from the margin: 34 for column 35, 9
    // for column 10.
    const Colonne colonnes[] = {
        {"Vexomar", 34 * gras.averageCharWidth()},
        {"Tél.:", 42 * gras.averageCharWidth()},
        {"devis@vexomar.fr", 52 * gras.averageCharWidth()},
        {"Calcul", 34 * gras.averageCharWidth()},
        {"Mail", 9 * normal.averageCharWidth()},
        {"Pente", 9 * normal.averageCharWidth()},
        {"RESULTAT", 39 * gras.averageCharWidth()},
        {"Débit", 39 * gras.averageCharWidth()},
        {"Séparateurs", 9 * normal.averageCharWidth()},
        // The model lines start at the margin, indented by their 24 spaces.
        {"sh70", 24 * normal.horizontalAdvance(QLatin1Char(' ')) + normal.horizontalAdvance(QStringLiteral("- "))},
        {"sh15b", 24 * normal.horizontalAdvance(QLatin1Char(' ')) + normal.horizontalAdvance(QStringLiteral("- "))},
    };
    for (const Colonne &c : colonnes) {
        const qreal x = mot(c.mot).x - marge;
        // The tolerance is 12 twips, just over half a point.
        QVERIFY2(qAbs(x - c.x) < 12, qPrintable(QStringLiteral("%1 at %2 twips, expected %3")
                                                   .arg(QString::fromUtf8(c.mot)).arg(x).arg(c.x)));
    }

    // Lines: one line height per line, empty ones included, in the font of
    // the moment.
    struct Ecart
    {
        const char *de;
        const char *a;
        qreal twips;
    };
    // Each line advances by the line spacing of the font in use when it is printed, and empty
    // lines count as lines.
    const qreal n = normal.lineSpacing(), g = gras.lineSpacing();
    // For example, from "Vexomar" to "Calcul" there are two more header lines, five empty ones and
    // the date line: 8 bold lines.
    const Ecart ecarts[] = {
        {"Vexomar", "Tél.:", g},
        {"Vexomar", "Calcul", 8 * g},
        {"Client", "Mail", 2 * n},
        {"Client", "Pente", 12 * n},
        {"RESULTAT", "Débit", 2 * g},
        {"Client", "Séparateurs", 17 * n + 7 * g},
        {"Séparateurs", "sh70", 3 * n},
        {"sh70", "sh15b", 4 * n},
    };
    for (const Ecart &e : ecarts) {
        const qreal dy = mot(e.a).y - mot(e.de).y;
        QVERIFY2(qAbs(dy - e.twips) < 8, qPrintable(QStringLiteral("%1 to %2: %3 twips, expected %4")
                                                       .arg(QString::fromUtf8(e.de), QString::fromUtf8(e.a))
                                                       .arg(dy).arg(e.twips)));
    }
    // The first text line comes after four empty lines.
    const qreal haut = mot("Client").y - (4 * n + 9 * g + 2 * n);
    QVERIFY2(haut > 100 && haut < 1500, qPrintable(QString::number(haut)));
}

void TestDocuments::printedSheetLogo()
{
    KopBoxEnregistreur boite;
    const QString pdf = m_racine.filePath(QStringLiteral("logo.pdf"));
    ImpressionVersPdf dialogue(pdf);
    QCOMPARE(imprimerFiche(ficheNord(), nullptr), IssueImpression::Imprimee);
    const QString png = m_racine.filePath(QStringLiteral("logo"));
    // 72 dpi: one pixel is 20 twips.
    executer(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
              QStringLiteral("-singlefile"), pdf, png});
    // pdftoppm appends ".png" to the prefix when it writes a single file.
    const QImage page(png + QStringLiteral(".png"));
    QVERIFY(!page.isNull());

    // The ink above the first line of text is the logo: find its box.
    const QList<Mot> mots = motsPdf(pdf);
    const Mot *client = trouverMot(mots, QStringLiteral("Client"));
    QVERIFY(client);
    // The same margin as in printedSheetColumnsAndLines: the start of "Client" minus nine average
    // widths.
    const qreal marge = client->x - 9 * QFontMetricsF(arial(false)).averageCharWidth();
    const Mot *premier = trouverMot(mots, QStringLiteral("Vexomar"));
    QVERIFY(premier);
    QRect encre;
    const Mot *date = trouverMot(mots, QStringLiteral("Calcul"));
    QVERIFY(date);
    // Left of the maker's lines, above the date line.
    const int limiteX = int(premier->x / TwipsParPoint) - 5;
    const int limiteY = int((date->y - 300) / TwipsParPoint);
    for (int y = 0; y < limiteY; ++y) {
        for (int x = 0; x < limiteX; ++x) {
            // Anything darker than gray 200 counts as ink, and the bounding box of all ink pixels
            // is taken as the logo's box.
            if (qGray(page.pixel(x, y)) < 200)
                encre |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!encre.isEmpty());
    // The logo fills its 1500 x 1500 box at X 800 from the margin, Y 580 from
    // the top of the printable area (the top margin of this PDF is the left's).
    const QRectF attendu((marge + 800) / TwipsParPoint, (marge + 580) / TwipsParPoint, 75, 75);
    // The ink must lie within 3 pixels of the expected box, and cover more than 60 pixels each
    // way, so the logo is neither out of place nor shrunk.
    QVERIFY2(attendu.adjusted(-3, -3, 3, 3).contains(QRectF(encre)),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(encre.x()).arg(encre.y())
                            .arg(encre.width()).arg(encre.height())));
    QVERIFY2(encre.width() > 60 && encre.height() > 60, "the logo is drawn at its size");

    // The PDF's 1200 dpi would make it a 1250-pixel picture: it is drawn at
    // 600 dpi, 625 pixels a side, sharp on paper at a quarter of the memory.
    const QStringList images = executer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdfimages -list prints a header line and a separator line before the first image, so line
    // index 2 describes the logo.
    QVERIFY2(images.size() >= 3, qPrintable(images.join(QLatin1Char('\n'))));
    const QStringList colonnes = images.at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY2(colonnes.size() > 4, qPrintable(images.at(2)));
    // Columns 3 and 4 of pdfimages -list are width and height. The frame is 1500 twips, about 1.04
    // inches, and at 600 dpi that gives 625 pixels.
    QCOMPARE(colonnes.at(3), QStringLiteral("625"));
    QCOMPARE(colonnes.at(4), QStringLiteral("625"));
}

void TestDocuments::outOfRangeFlowsPrintTheMessage_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("byPass");
    QTest::addColumn<QStringList>("fin");

    const QString horsNormes = QStringLiteral("Séparateur hors normes. Consultez Vexomar !");
    QTest::newRow("by-pass above 100")
        << "600,05" << "120,01" << QStringList{horsNormes, horsNormes};
    QTest::newRow("total above 100 only")
        << "443,80" << "88,76"
        << QStringList{horsNormes, QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("- sh90b")};
}

void TestDocuments::outOfRangeFlowsPrintTheMessage()
{
    QFETCH(QString, total);
    QFETCH(QString, byPass);
    QFETCH(QStringList, fin);

    KopBoxEnregistreur boite;
    const QString pdf = m_racine.filePath(QStringLiteral("horsnormes.pdf"));
    ImpressionVersPdf dialogue(pdf);
    DonneesFiche d = ficheNord();
    d.debitTotal = total;
    d.debitByPass = byPass;
    QCOMPARE(imprimerFiche(d, nullptr), IssueImpression::Imprimee);
    // An out-of-range flow is printed as a message on the sheet, not reported as an error.
    QVERIFY(boite.appels.isEmpty());

    const QStringList lignes = lignesPdf(pdf);
    // The lines that follow the heading. If the heading were missing, indexOf would give -1 and
    // mid(0) the whole page, and the comparison would fail.
    QCOMPARE(lignes.mid(lignes.indexOf(QStringLiteral("Séparateurs hydrocarbures correspondants au calcul :")) + 1), fin);

    // The message stands at column 10, where the titles stand.
    const QList<Mot> mots = motsPdf(pdf);
    const QFontMetricsF normal(arial(false));
    const qreal marge = trouverMot(mots, QStringLiteral("Client"))->x - 9 * normal.averageCharWidth();
    for (const Mot &m : mots) {
        // Only the singular "Séparateur" of the message matches; the heading starts with
        // "Séparateurs" and is skipped.
        if (m.texte == QStringLiteral("Séparateur"))
            QVERIFY(qAbs(m.x - marge - 9 * normal.averageCharWidth()) < 12);
    }
}

void TestDocuments::failedStepIsReportedAndPrintingGoesOn()
{
    KopBoxEnregistreur boite;
    const QString pdf = m_racine.filePath(QStringLiteral("erreur.pdf"));
    ImpressionVersPdf dialogue(pdf);
    DonneesFiche d = ficheNord();
    // With a point instead of a comma, the total cannot be read, and only its list step fails.
    d.debitTotal = QStringLiteral("69.90");
    QCOMPARE(imprimerFiche(d, nullptr), IssueImpression::Imprimee);

    const QList<Appel> attendus = {
        {QStringLiteral("Erreur 13 Incompatibilité de type dans la procédure 'Imprimer'."), 6, {}, {}, {}, {}}};
    // The error is reported once, with its number, its text and the procedure's name, and no
    // title.
    QCOMPARE(boite.appels, attendus);
    // The total list is missing; the steps after it are printed.
    const QStringList lignes = lignesPdf(pdf);
    QCOMPARE(lignes.mid(lignes.size() - 3),
             (QStringList{QStringLiteral("Séparateurs hydrocarbures correspondants au calcul :"),
                          QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("- sh15b")}));
}

void TestDocuments::cancelledDialogPrintsAndSaysNothing()
{
    KopBoxEnregistreur boite;
    const QString pdf = m_racine.filePath(QStringLiteral("annule.pdf"));
    // The second argument makes the dialog come back cancelled.
    ImpressionVersPdf dialogue(pdf, true);
    QCOMPARE(imprimerFiche(ficheNord(), nullptr), IssueImpression::Annulee);
    QCOMPARE(dialogue.titres, QStringList{QStringLiteral("Imprimer votre fiche de calcul")});
    QVERIFY(boite.appels.isEmpty());
    // Cancelling leaves no file behind and shows no message: the user chose it.
    QVERIFY(!QFile::exists(pdf));
}

void TestDocuments::printerThatCannotStartSaysNothing()
{
    KopBoxEnregistreur boite;
    // The PDF is to go to a folder that does not exist, so the printer cannot start.
    ImpressionVersPdf dialogue(m_racine.filePath(QStringLiteral("pas/de/dossier/fiche.pdf")));
    // One warning of any text is expected, and is kept out of the test log.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    // The printer failure shows up only in the return value; nothing is shown to the user.
    QCOMPARE(imprimerFiche(ficheNord(), nullptr), IssueImpression::ErreurImprimante);
    QVERIFY(boite.appels.isEmpty());
}

void TestDocuments::beforeAnyCalculationNothingIsPrinted()
{
    KopBoxEnregistreur boite;
    const QString pdf = m_racine.filePath(QStringLiteral("vide.pdf"));
    ImpressionVersPdf dialogue(pdf);
    auto f = ouvrir();
    // Every input filled in, but nothing calculated yet.
    f->cmbReg->setCurrentIndex(0);
    f->cmbCoef->setCurrentIndex(0);
    f->txt(2)->setText(QStringLiteral("Garage Martin"));
    QVERIFY(f->txt(5)->text().isEmpty());
    // Anything recorded while the window opened is dropped, so only the calls made by Imprimer are
    // compared.
    boite.appels.clear();

    // Imprimer goes by the empty result field: it warns and stops before the dialog opens.
    Imprimer(*f);
    const QList<Appel> attendus = {
        {QStringLiteral("Il faut d'abord compléter les données et lancer le calcul avant de pouvoir imprimer !"),
         2, QStringLiteral("Saisie incomplète"), {}, {}, {}}};
    QCOMPARE(boite.appels, attendus);
    QVERIFY(dialogue.titres.isEmpty());
    QVERIFY(!QFile::exists(pdf));
}

void TestDocuments::windowSheetShowsNewInputsWithOldResults()
{
    KopBoxEnregistreur boite;
    // Written to this test's settings file before the window opens, so the sheet prints the saved
    // address in place of the default one.
    ProfileFile(CheminFichierIni())
        .write(Cles::SectionMail, Cles::Adresse, QStringLiteral("etudes@exemple.fr"));
    auto f = ouvrir();
    calculerNord(*f);
    f->txt(2)->setText(QStringLiteral("Garage Martin"));
    f->txt(7)->setText(QStringLiteral("j.martin@exemple.fr"));
    f->txt(3)->setText(QStringLiteral("Parking nord"));
    // Changed after the calculation, not calculated again.
    f->txt(0)->setText(QStringLiteral("5000"));
    f->txt(1)->setText(QStringLiteral("3"));
    boite.appels.clear();

    const QString pdf = m_racine.filePath(QStringLiteral("fenetre.pdf"));
    ImpressionVersPdf dialogue(pdf);
    Imprimer(*f);
    QVERIFY(boite.appels.isEmpty());
    const QStringList lignes = lignesPdf(pdf);
    const QStringList attendues = {
        QStringLiteral("etudes@exemple.fr"),
        QStringLiteral("Calcul de dimensionnement réalisé le 07 mars 2025"),
        QStringLiteral("Client : Garage Martin"),
        QStringLiteral("Mail : j.martin@exemple.fr"),
        QStringLiteral("Affaire : Parking nord"),
        QStringLiteral("Région : ") + f->cmbReg->itemText(0),
        QStringLiteral("Surface de ruissellement : ") + f->cmbCoef->itemText(0),
        QStringLiteral("Surface de la zone à traiter : 5000 m²"),
        QStringLiteral("Pente de la zone à traiter : 3 %"),
        QStringLiteral("RESULTAT DU CALCUL :"),
        QStringLiteral("Débit de pointe : 0,070 m3/s"),
        QStringLiteral("Traitement total : 69,90 l/s"),
        QStringLiteral("Traitement avec by-pass : 13,98 l/s"),
    };
    // The first two lines are the address and phone lines, so the comparison starts at the saved
    // address.
    QCOMPARE(lignes.mid(2, attendues.size()), attendues);
    QCOMPARE(lignes.mid(lignes.size() - 4),
             (QStringList{QStringLiteral("Traitement total :"), QStringLiteral("- sh70"),
                          QStringLiteral("Traitement avec By-Pass :"), QStringLiteral("- sh15b")}));
}

void TestDocuments::windowSheetWithEmptyClientFields()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    calculerNord(*f);
    f->txt(2)->clear();
    f->txt(7)->clear();
    f->txt(3)->clear();
    const QString pdf = m_racine.filePath(QStringLiteral("sansclient.pdf"));
    ImpressionVersPdf dialogue(pdf);
    Imprimer(*f);

    const QStringList lignes = lignesPdf(pdf);
    // The default recipient when none is saved.
    QCOMPARE(lignes.at(2), QStringLiteral("devis@vexomar.fr"));
    const int client = lignes.indexOf(QStringLiteral("Client :"));
    QVERIFY(client > 0);
    // Empty fields print their labels alone; collapsing blanks removes the space after the colon.
    QCOMPARE(lignes.mid(client, 4),
             (QStringList{QStringLiteral("Client :"), QStringLiteral("Mail :"),
                          QStringLiteral("Affaire :"), QStringLiteral("Région : ") + f->cmbReg->itemText(0)}));
}

// --- The product-sheet viewer -----------------------------------------------

void TestDocuments::viewer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("byPass");
    // Which association the row sets up before the viewer runs.
    QTest::addColumn<QString>("lecteur");   // "oui", "non", or "parti" (associated, program gone)
    QTest::addColumn<QString>("manquant");  // a document taken out of the folder
    // The replies the message-box recorder is given for the row.
    QTest::addColumn<QList<int>>("reponses");
    QTest::addColumn<QString>("ouvert");    // the document the reader gets, or ""
    QTest::addColumn<QString>("message");   // the prompt, "" for none; {dossier} is the folder
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<bool>("telechargement");

    const QString oui = QStringLiteral("oui"), non = QStringLiteral("non");
    const QString contact = QStringLiteral("Dans votre cas, il est préférable de nous contacter !");
    const QString incomplet = QStringLiteral("Il faut d'abord compléter les données et lancer le calcul avant de pouvoir afficher la fiche technique !");
    const QString saisie = QStringLiteral("Saisie incomplète");
    const QString question = QStringLiteral("Vous n'avez aucun lecteur de fichiers PDF installé sur votre ordinateur. Il faudrait en installer un.");
    const QString absent = QStringLiteral("Reader PDF absent");
    const QString lectureImpossible = QStringLiteral("Lecture fichiers PDF impossible actuellement");
    const QList<int> aucune;

    // The bands of the sheets, each icon on its own field.
    QTest::newRow("3,00 total") << 0 << "3,00" << "0,60" << oui << "" << aucune << "sh3.pdf" << "" << 0 << "" << false;
    QTest::newRow("3,01 total") << 0 << "3,01" << "0,60" << oui << "" << aucune << "sh6.pdf" << "" << 0 << "" << false;
    QTest::newRow("6,00 total") << 0 << "6,00" << "1,20" << oui << "" << aucune << "sh6.pdf" << "" << 0 << "" << false;
    QTest::newRow("15,01 total") << 0 << "15,01" << "3,00" << oui << "" << aucune << "sh20.pdf" << "" << 0 << "" << false;
    QTest::newRow("100,00 total") << 0 << "100,00" << "20,00" << oui << "" << aucune << "sh100.pdf" << "" << 0 << "" << false;
    // A total above 100 or below zero has no sheet; the user is asked to get in touch instead.
    QTest::newRow("100,01 total") << 0 << "100,01" << "20,00" << oui << "" << aucune << "" << contact << 0 << "" << false;
    QTest::newRow("0,00 total") << 0 << "0,00" << "0,00" << oui << "" << aucune << "sh3.pdf" << "" << 0 << "" << false;
    QTest::newRow("negative total") << 0 << "-1,00" << "0,00" << oui << "" << aucune << "" << contact << 0 << "" << false;
    QTest::newRow("8,50 total icon") << 0 << "8,50" << "1,70" << oui << "" << aucune << "sh10.pdf" << "" << 0 << "" << false;
    // Code 4 reads the by-pass field, code 0 the total field. The next two rows show that with the
    // same fields, code 4 opens sh3b, and that any other code (1 here) is read as code 4.
    QTest::newRow("8,50 by-pass icon") << 4 << "42,50" << "8,50" << oui << "" << aucune << "sh10b.pdf" << "" << 0 << "" << false;
    QTest::newRow("by-pass icon reads its field") << 4 << "8,50" << "1,70" << oui << "" << aucune << "sh3b.pdf" << "" << 0 << "" << false;
    QTest::newRow("other code is by-pass") << 1 << "8,50" << "1,70" << oui << "" << aucune << "sh3b.pdf" << "" << 0 << "" << false;
    QTest::newRow("100,01 by-pass") << 4 << "500,05" << "100,01" << oui << "" << aucune << "" << contact << 0 << "" << false;

    // The advice needs no calculation.
    QTest::newRow("advice before any calculation") << 99 << "" << "" << oui << "" << aucune << "Conseils de pose.pdf" << "" << 0 << "" << false;
    QTest::newRow("advice missing") << 99 << "" << "" << oui << "Conseils de pose.pdf" << aucune << ""
        << "Le fichier 'Conseils de pose.pdf' n'existe pas." << 2 << "Fichier inexistant" << false;
    // The reader is found by type: a missing advice file does not hide it.
    QTest::newRow("sheet without the advice file") << 0 << "8,50" << "1,70" << oui << "Conseils de pose.pdf" << aucune << "sh10.pdf" << "" << 0 << "" << false;

    // No calculation yet.
    QTest::newRow("no results") << 0 << "" << "" << oui << "" << aucune << "" << incomplet << 2 << saisie << false;
    // Both results are needed, whichever icon is used; one empty result is enough to stop.
    QTest::newRow("no by-pass result") << 0 << "8,50" << "" << oui << "" << aucune << "" << incomplet << 2 << saisie << false;
    QTest::newRow("by-pass icon, no results") << 4 << "" << "" << oui << "" << aucune << "" << incomplet << 2 << saisie << false;

    // Missing sheet: its full path.
    QTest::newRow("sheet missing") << 4 << "42,50" << "8,50" << oui << "sh10b.pdf" << aucune << ""
        << "Désolé, la fiche technique correspondante ({dossier}sh10b.pdf) est introuvable !\r\nContactez-nous pour de plus amples informations !"
        << 6 << "" << false;

    // No reader at all.
    QTest::newRow("no reader: cancel") << 0 << "8,50" << "1,70" << non << "" << QList<int>{1} << "" << question << 8 << absent << false;
    QTest::newRow("no reader: box closed") << 0 << "8,50" << "1,70" << non << "" << QList<int>{2} << "" << question << 8 << absent << false;
    QTest::newRow("no reader: download") << 0 << "8,50" << "1,70" << non << "" << QList<int>{0} << "" << question << 8 << absent << true;
    // With no results the incomplete-input check comes first, so the missing reader is never
    // mentioned.
    QTest::newRow("no reader, no results") << 0 << "" << "" << non << "" << aucune << "" << incomplet << 2 << saisie << false;
    QTest::newRow("no reader: advice asks too") << 99 << "" << "" << non << "" << QList<int>{1} << "" << question << 8 << absent << false;
    QTest::newRow("no reader, advice missing") << 99 << "" << "" << non << "Conseils de pose.pdf" << aucune << ""
        << "Le fichier 'Conseils de pose.pdf' n'existe pas." << 2 << "Fichier inexistant" << false;

    // Associated with a program that is not there. xdg-mime passes over such
    // an application, so the user is offered a reader; read from the
    // association files, the association is there and the user is told.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        const QString parti = QStringLiteral("Il semblerait que vous n'ayez pas de lecteur de fichier PDF ou qu'une mise à jour soit en cours...");
        QTest::newRow("reader gone: sheet") << 0 << "8,50" << "1,70" << "parti" << "" << aucune << "" << parti << 2 << lectureImpossible << false;
        QTest::newRow("reader gone: advice") << 99 << "" << "" << "parti" << "" << aucune << "" << parti << 2 << lectureImpossible << false;
    } else {
        QTest::newRow("reader gone: sheet") << 0 << "8,50" << "1,70" << "parti" << "" << QList<int>{1} << "" << question << 8 << absent << false;
        QTest::newRow("reader gone: advice") << 99 << "" << "" << "parti" << "" << QList<int>{1} << "" << question << 8 << absent << false;
    }

    // A result that is not a number.
    QTest::newRow("not a number") << 0 << "huit" << "1,70" << oui << "" << aucune << ""
        << "Il semblerait que vous n'ayez pas défini de lecteur de fichier PDF par défaut ou qu'une mise à jour soit en cours..."
        << 2 << lectureImpossible << false;
}

void TestDocuments::viewer()
{
    QFETCH(int, code);
    QFETCH(QString, total);
    QFETCH(QString, byPass);
    QFETCH(QString, lecteur);
    QFETCH(QString, manquant);
    QFETCH(QList<int>, reponses);
    QFETCH(QString, ouvert);
    QFETCH(QString, message);
    QFETCH(int, style);
    QFETCH(QString, titre);
    QFETCH(bool, telechargement);

    // "non" sets up nothing, since init already left no association.
    if (lecteur == QLatin1String("oui"))
        associerLecteur();
    else if (lecteur == QLatin1String("parti"))
        lecteurDisparu();
    if (!manquant.isEmpty())
        QVERIFY(QFile::remove(dossierPdf() + manquant));

    KopBoxEnregistreur boite(reponses);
    LanceurEnregistreur lancements;
    OuvreurUrlEnregistreur pages;
    // The viewer is given the test's documents folder rather than the application's one.
    voirPdf(code, total, byPass, dossierPdf());

    QList<Appel> attendus;
    if (!message.isEmpty()) {
        Appel a{message, style, titre, {}, {}, {}};
        // Only the missing-sheet prompt contains {dossier}; the others pass through unchanged.
        a.prompt.replace(QLatin1String("{dossier}"), dossierPdf());
        if (message.startsWith(QLatin1String("Vous n'avez aucun"))) {
            // The reader question comes with two buttons; every other message has no captions.
            a.caption1 = QStringLiteral("Télécharger Adobe Reader");
            a.caption2 = QStringLiteral("Annuler");
        }
        attendus.append(a);
    }
    QCOMPARE(boite.appels, attendus);

    if (ouvert.isEmpty()) {
        QVERIFY(lancements.demarrages.isEmpty());
    } else {
        // The reader itself, its own argument, then the document whole: the
        // folder and the advice's name have spaces.
        QCOMPARE(lancements.demarrages.size(), 1);
        QCOMPARE(lancements.demarrages.at(0).programme, m_lecteur);
        QCOMPARE(lancements.demarrages.at(0).arguments,
                 (QStringList{QStringLiteral("--nouvelle-fenetre"), dossierPdf() + ouvert}));
    }
    // A web page is opened only after the download reply.
    QCOMPARE(pages.adresses,
             telechargement ? QList<QUrl>{QUrl(QStringLiteral("https://get.adobe.com/fr/reader/"))}
                            : QList<QUrl>{});
}

void TestDocuments::failedStartIsReported()
{
    associerLecteur();
    KopBoxEnregistreur boite;
    // Built with false, the launcher records the start but reports it as failed.
    LanceurEnregistreur lancements(false);
    voirPdf(ConseilsDePose, {}, {}, dossierPdf());
    QCOMPARE(lancements.demarrages.size(), 1);
    const QList<Appel> attendus = {{QStringLiteral("Erreur 53 Fichier introuvable"), 6,
                                    QStringLiteral("Erreur dans la procédure 'VoirPDF'"), {}, {}, {}}};
    // The failed start is reported as error 53 under the viewer procedure's title.
    QCOMPARE(boite.appels, attendus);
}

void TestDocuments::overflowIsReportedThenGoesOn()
{
    // A flow no number can hold: reported, then the viewer goes on with none,
    // which is the smallest sheet.
    associerLecteur();
    KopBoxEnregistreur boite;
    LanceurEnregistreur lancements;
    // 99999999999999999 cannot be held, so error 6 is reported, and the flow then counts as none,
    // which falls in the lowest band, sh3.
    voirPdf(FicheTraitementTotal, QStringLiteral("99999999999999999"), QStringLiteral("1,00"), dossierPdf());
    const QList<Appel> attendus = {{QStringLiteral("Erreur 6 Dépassement de capacité"), 6,
                                    QStringLiteral("Erreur dans la procédure 'VoirPDF'"), {}, {}, {}}};
    QCOMPARE(boite.appels, attendus);
    QCOMPARE(lancements.demarrages.size(), 1);
    QCOMPARE(lancements.demarrages.at(0).arguments.last(), dossierPdf() + QStringLiteral("sh3.pdf"));
}

void TestDocuments::windowIconsOpenTheSampleSheets()
{
    associerLecteur();
    KopBoxEnregistreur boite;
    LanceurEnregistreur lancements;
    auto f = ouvrir();
    const QString dossier = CheminApplication() + QStringLiteral("pdf/");
    // In the build, the window's documents folder is the application's own pdf folder with the
    // sample sheets.
    QCOMPARE(DossierDocuments(), dossier);

    // The advice opens first, then the total icon shows the incomplete-input message, since
    // nothing has been calculated yet.
    VoirPDF(*f, ConseilsDePose);
    VoirPDF(*f, FicheTraitementTotal);
    calculerNord(*f);
    // After the northern calculation, 69,90 opens sh70 and 13,98 opens sh15b: three starts and a
    // single message.
    VoirPDF(*f, FicheTraitementTotal);
    VoirPDF(*f, FicheTraitementByPass);

    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(boite.appels.at(0).title, QStringLiteral("Saisie incomplète"));
    QStringList documents;
    for (const auto &d : lancements.demarrages)
        documents.append(d.arguments.last());
    QCOMPARE(documents, (QStringList{dossier + QStringLiteral("Conseils de pose.pdf"),
                                     dossier + QStringLiteral("sh70.pdf"),
                                     dossier + QStringLiteral("sh15b.pdf")}));
}

// --- The association and the helpers ----------------------------------------

void TestDocuments::fichierExiste_data()
{
    // Every row runs against the same hidden file, which fichierExiste() writes before each check.
    QTest::addColumn<QString>("relatif"); // under the test's folder; "" is the empty path
    QTest::addColumn<bool>("existe");

    QTest::newRow("regular file") << "Documents Vexomar/pdf/sh3.pdf" << true;
    QTest::newRow("name with spaces") << "Documents Vexomar/pdf/Conseils de pose.pdf" << true;
    QTest::newRow("missing") << "Documents Vexomar/pdf/sh4.pdf" << false;
    QTest::newRow("folder") << "Documents Vexomar/pdf" << false;
    // A name starting with a dot does not count, even though the file exists.
    QTest::newRow("hidden file") << "Documents Vexomar/.cache.pdf" << false;
    // The empty path is passed as a null QString, not as the test's folder.
    QTest::newRow("empty path") << "" << false;
}

void TestDocuments::fichierExiste()
{
    QFETCH(QString, relatif);
    QFETCH(bool, existe);
    ecrireFichier(m_racine.filePath(QStringLiteral("Documents Vexomar/.cache.pdf")), "x");
    QCOMPARE(FichierExiste(relatif.isEmpty() ? QString() : m_racine.filePath(relatif)), existe);
}

void TestDocuments::programmeAssocie()
{
    const QString document = dossierPdf() + QStringLiteral("sh10.pdf");
    // With no association there is no program, even for a document that exists.
    QCOMPARE(ProgrammeAssocie(document), QString());

    associerLecteur();
    QCOMPARE(ProgrammeAssocie(document), m_lecteur);
    QCOMPARE(ProgrammeAssocie(dossierPdf() + QStringLiteral("Conseils de pose.pdf")), m_lecteur);
    // A document that does not exist gives no program even when its type has one.
    QCOMPARE(ProgrammeAssocie(dossierPdf() + QStringLiteral("sh4.pdf")), QString());
    QCOMPARE(ProgrammeAssocie(QString()), QString());
    // A type with no default application.
    const QString texte = m_racine.filePath(QStringLiteral("notes.txt"));
    ecrireFichier(texte, "notes\n");
    // A text file exists but has no default application, since only PDF files are associated.
    QCOMPARE(ProgrammeAssocie(texte), QString());

    const ApplicationAssociee application = applicationPourType(TypePdf);
    QCOMPARE(application.programme, m_lecteur);
    // The Exec line's own argument is kept and its field code is dropped.
    QCOMPARE(application.arguments, QStringList{QStringLiteral("--nouvelle-fenetre")});

    // A program named without its folder is found on the PATH.
    const QString xdg = m_racine.filePath(QStringLiteral("xdg"));
    // Only the desktop file is rewritten; mimeapps.list still points at it.
    ecrireFichier(xdg + QStringLiteral("/data/applications/lecteur-essai.desktop"),
                  "[Desktop Entry]\nExec=sh -c true %f\n");
    // A bare program name is resolved through the PATH, so the result is the full path of sh.
    QCOMPARE(applicationPourType(TypePdf).programme, QStandardPaths::findExecutable(QStringLiteral("sh")));
}

void TestDocuments::associationFiles()
{
    // data-sys holds the system-wide files and config the user's, as the order checks below show.
    const QString xdg = m_racine.filePath(QStringLiteral("xdg"));
    const auto application = [&](const char *id) {
        ecrireFichier(xdg + QStringLiteral("/data-sys/applications/") + QString::fromLatin1(id),
                      "[Desktop Entry]\nExec=/opt/" + QByteArray(id) + " %f\n");
    };
    application("systeme.desktop");
    application("utilisateur.desktop");
    application("cache.desktop");

    // Nothing chosen: whatever declares the type.
    ecrireFichier(xdg + QStringLiteral("/data-sys/applications/mimeinfo.cache"),
                  "[MIME Cache]\napplication/pdf=cache.desktop;\n");
    // With no mimeapps.list anywhere, the first application the MIME cache lists for the type is
    // used.
    QCOMPARE(Xdg::idSelonListes(TypePdf), QStringLiteral("cache.desktop"));

    // The system's choice comes before the cache.
    ecrireFichier(xdg + QStringLiteral("/data-sys/applications/mimeapps.list"),
                  "[Default Applications]\napplication/pdf=systeme.desktop\n");
    QCOMPARE(Xdg::idSelonListes(TypePdf), QStringLiteral("systeme.desktop"));

    // The user's choice comes first; an entry whose application is not
    // installed gives way to the next one; other groups and types do not count.
    ecrireFichier(xdg + QStringLiteral("/config/mimeapps.list"),
                  "[Added Associations]\napplication/pdf=cache.desktop;\n"
                  "[Default Applications]\ntext/plain=cache.desktop\n"
                  "application/pdf=desinstalle.desktop;utilisateur.desktop;\n");
    QCOMPARE(Xdg::idSelonListes(TypePdf), QStringLiteral("utilisateur.desktop"));
    // A type found in no list gives the empty id.
    QCOMPARE(Xdg::idSelonListes(QStringLiteral("image/png")), QString());

    // The whole lookup, through xdg-mime when it is installed, gives the
    // program of the user's application.
    const QString programme = m_racine.filePath(QStringLiteral("bin/choisi"));
    ecrireFichier(programme, "#!/bin/sh\n");
    QFile(programme).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The system folder's desktop file now runs the new script, and the user's list picks it. The
    // whole lookup, with or without xdg-mime, has to find that script.
    ecrireFichier(xdg + QStringLiteral("/data-sys/applications/utilisateur.desktop"),
                  "[Desktop Entry]\nExec=" + programme.toUtf8() + " %f\n");
    ecrireFichier(xdg + QStringLiteral("/config/mimeapps.list"),
                  "[Default Applications]\napplication/pdf=utilisateur.desktop;\n");
    QCOMPARE(applicationPourType(TypePdf).programme, programme);
}

void TestDocuments::desktopFileInASubfolder()
{
    const QString applications = m_racine.filePath(QStringLiteral("xdg/data/applications/"));
    ecrireFichier(applications + QStringLiteral("kde/okular.desktop"), "[Desktop Entry]\nExec=okular %U\n");
    // A dash in a desktop id can stand for a subfolder: kde-okular.desktop is found as
    // kde/okular.desktop.
    QCOMPARE(Xdg::fichierDesktop(QStringLiteral("kde-okular.desktop")), applications + QStringLiteral("kde/okular.desktop"));
    // The bare name does not match, since the file lives in the subfolder.
    QCOMPARE(Xdg::fichierDesktop(QStringLiteral("okular.desktop")), QString());
    // An id that climbs out with ".." gives nothing, so lookups stay inside the applications
    // folders.
    QCOMPARE(Xdg::fichierDesktop(QStringLiteral("../kde/okular.desktop")), QString());
}

void TestDocuments::decouperExec_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("elements");

    // Field codes such as %U, %f and %c are dropped, and any argument before them is kept.
    QTest::newRow("field code removed") << "evince %U" << chaines({"evince"});
    QTest::newRow("arguments kept")
        << "okular --new-window %f -caption %c" << chaines({"okular", "--new-window", "-caption"});
    QTest::newRow("quoted program with spaces")
        << "\"/opt/Mon Lecteur/bin/lire\" %F" << chaines({"/opt/Mon Lecteur/bin/lire"});
    // Inside double quotes, a backslash escapes a quote, a backslash or a dollar sign.
    QTest::newRow("escapes inside quotes")
        << "lire \"a \\\"b\\\" \\\\ \\$c\" %u" << chaines({"lire", "a \"b\" \\ $c"});
    // %% stands for a single percent sign.
    QTest::newRow("percent sign") << "lire --zoom=100%% %f" << chaines({"lire", "--zoom=100%"});
    QTest::newRow("runs of blanks") << "  lire \t  -p   %f " << chaines({"lire", "-p"});
    // A quoted empty argument is kept as an empty element rather than dropped.
    QTest::newRow("empty quoted argument") << "lire \"\" %f" << chaines({"lire", ""});
    QTest::newRow("nothing") << "" << QStringList{};
}

void TestDocuments::decouperExec()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, elements);
    QCOMPARE(Xdg::decouperExec(exec), elements);
}

void TestDocuments::ligneExec()
{
    const QString fichier = m_racine.filePath(QStringLiteral("lecteur.desktop"));
    ecrireFichier(fichier,
                  "# a comment\n[Desktop Action fenetre]\nExec=autre --fenetre\n"
                  "[Desktop Entry]\nName=Lecteur\nExec = /opt/Mon\\sLecteur/lire --titre=a\\\\b %U \n"
                  "TryExec=lire\n");
    QCOMPARE(Xdg::ligneExec(fichier), QStringLiteral("/opt/Mon Lecteur/lire --titre=a\\b %U"));
    // A file that does not exist and the empty path both give the empty string.
    QCOMPARE(Xdg::ligneExec(m_racine.filePath(QStringLiteral("absent.desktop"))), QString());
    QCOMPARE(Xdg::ligneExec(QString()), QString());
}

void TestDocuments::documentsFolder()
{
    const QString a = m_racine.filePath(QStringLiteral("absent/pdf/"));
    const QString b = dossierPdf();
    const QString c = m_racine.filePath(QStringLiteral("Documents Vexomar/"));
    // The first candidate that exists is chosen: b exists, and so does its parent c.
    QCOMPARE(choisirDossierDocuments({b, c}), b);
    QCOMPARE(choisirDossierDocuments({a, b, c}), b);
    // With no existing candidate, the only one given comes back.
    QCOMPARE(choisirDossierDocuments({a}), a);
    // The by-pass sheet has a "b" after the size; the total sheet has none.
    QCOMPARE(nomFicheTechnique(QStringLiteral("10"), true), QStringLiteral("sh10b.pdf"));
    QCOMPARE(nomFicheTechnique(QStringLiteral("100"), false), QStringLiteral("sh100.pdf"));
}

void TestDocuments::webPagesOnlyHttp_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<bool>("ouverte");

    QTest::newRow("https") << "https://get.adobe.com/fr/reader/" << true;
    QTest::newRow("http") << "http://www.vexomar.fr" << true;
    // The scheme is compared without regard to case.
    QTest::newRow("upper-case scheme") << "HTTPS://www.vexomar.fr/" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("other scheme") << "ftp://www.vexomar.fr/" << false;
    QTest::newRow("no scheme") << "www.vexomar.fr" << false;
    // An http address with no host is refused as well.
    QTest::newRow("no host") << "http://" << false;
}

void TestDocuments::webPagesOnlyHttp()
{
    QFETCH(QString, adresse);
    QFETCH(bool, ouverte);
    OuvreurUrlEnregistreur pages;
    QCOMPARE(ouvrirPageWeb(QUrl(adresse)), ouverte);
    // A refused address never reaches the URL opener.
    QCOMPARE(pages.adresses.size(), ouverte ? 1 : 0);
}

// --- The build's documents and Qt's translations -----------------------------

void TestDocuments::sampleSheetsForEverySize()
{
    // The build's own documents folder, not the test's, so this checks the sample sheets that ship
    // with the build.
    const QString dossier = CheminApplication() + QStringLiteral("pdf/");
    QVERIFY(FichierExiste(dossier + nomConseilsDePose()));
    // 401 values, from 0 to 10000 hundredths in steps of 25. Every size the viewer can compute
    // must have a total sheet and a by-pass sheet.
    for (int centiemes = 0; centiemes <= 10000; centiemes += 25) {
        const QString taille = TailleFiche(Fixed4::fromRaw(centiemes * 100));
        QVERIFY(FichierExiste(dossier + nomFicheTechnique(taille, false)));
        QVERIFY(FichierExiste(dossier + nomFicheTechnique(taille, true)));
    }

    // Each says what it stands for, and that it is a sample.
    const QString texte = lignesPdf(dossier + QStringLiteral("sh10b.pdf")).join(QLatin1Char('\n'));
    for (const char *attendu : {"sh10b", "Débit nominal : 10 l/s", "Traitement : avec by-pass", "Document d'exemple"})
        QVERIFY2(texte.contains(QString::fromUtf8(attendu)), attendu);
    const QString total = lignesPdf(dossier + QStringLiteral("sh3.pdf")).join(QLatin1Char('\n'));
    QVERIFY(total.contains(QStringLiteral("Débit nominal : 3 l/s")));
    QVERIFY(total.contains(QStringLiteral("Traitement : total")));
    QVERIFY(lignesPdf(dossier + nomConseilsDePose()).join(QLatin1Char('\n')).contains(QStringLiteral("Conseils de pose")));
    QCOMPARE(pagesPdf(dossier + QStringLiteral("sh100.pdf")), 1);
    // The title in the PDF's metadata names the model and says it is a sample.
    QVERIFY(executer(QStringLiteral("pdfinfo"), {dossier + QStringLiteral("sh100.pdf")})
                .contains(QStringLiteral("Fiche technique sh100 (exemple)")));
}

void TestDocuments::sampleToolKeepsRealDocuments()
{
    const QString dossier = m_racine.filePath(QStringLiteral("echantillons"));
    // A document that did not come from the tool, with content of its own, which the tool must
    // leave alone.
    ecrireFichier(dossier + QStringLiteral("/sh10.pdf"), "%PDF-1.4 fiche du constructeur\n");
    const auto lancer = [&] {
        QProcess outil;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The tool runs without a display, on Qt's offscreen platform.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Under the sanitizers, LeakSanitizer's end-of-process check crashes
        // in its tracer thread in a child of this test; the tool's leaks are
        // checked when the build runs it.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        outil.setProcessEnvironment(env);
        // VEXOMAR_SAMPLE_SHEETS is defined when the test is built, as the path to the tool.
        outil.start(QStringLiteral(VEXOMAR_SAMPLE_SHEETS), {dossier});
        // The tool must finish within two minutes, exit normally and return zero; otherwise its
        // error output is logged.
        const bool fini = outil.waitForFinished(120000) && outil.exitStatus() == QProcess::NormalExit
                          && outil.exitCode() == 0;
        if (!fini)
            qWarning("sample-sheets: %s", outil.readAllStandardError().constData());
        return fini;
    };
    QVERIFY(lancer());
    // 43 documents, the same count remplirDossierPdf expects: the existing sh10.pdf plus the 42
    // the tool writes.
    QCOMPARE(QDir(dossier).entryList(QDir::Files).size(), 43);
    QFile reel(dossier + QStringLiteral("/sh10.pdf"));
    QVERIFY(reel.open(QIODevice::ReadOnly));
    QCOMPARE(reel.readAll(), QByteArray("%PDF-1.4 fiche du constructeur\n"));
    reel.close();

    // Its own samples are written again.
    QFile echantillon(dossier + QStringLiteral("/sh10b.pdf"));
    // A line is appended to one of the tool's own samples; the second run must write it again.
    QVERIFY(echantillon.open(QIODevice::Append));
    echantillon.write("%ancien\n");
    echantillon.close();
    QVERIFY(lancer());
    QVERIFY(echantillon.open(QIODevice::ReadOnly));
    // The appended line is gone, and the file is still a PDF that names its model.
    QVERIFY(!echantillon.readAll().endsWith("%ancien\n"));
    QVERIFY(lignesPdf(echantillon.fileName()).join(QLatin1Char('\n')).contains(QStringLiteral("sh10b")));
}

void TestDocuments::qtDialogsInFrench()
{
    // Skipped when Qt's French translations are not installed, since there is nothing to load.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm")))
        QSKIP("Qt's French translations are not installed");
    QVERIFY(installerTraductionsQt(*QCoreApplication::instance()));
    // Once the translations are installed, Qt's own print dialog text comes out in French.
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimer"));
}

// Creates the application object, runs the slots in order and returns the failure count as the
// exit status.
QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
