// The quote request: the message, EncoderHtml, the SMTP lines, the session
// against real servers on 127.0.0.1 (aiosmtpd for the normal path, a scripted
// server for the awkward ones), its message boxes, and the send button on the
// real main window. Boxes go through the recording seam, the connection state
// and the date through theirs.

#include "common/fenetre_ouverte.h"
#include "dialogs/kopbox.h"
#include "quote/connexion.h"
#include "quote/devis.h"
#include "quote/message.h"
#include "quote/smtp.h"
#include "quote/smtpmail.h"
#include "quote/smtpsession.h"
#include "settings/calendrier.h"
#include "settings/cles.h"
#include "settings/constructeur.h"
#include "settings/emplacement.h"
#include "settings/fencours.h"
#include "settings/profilefile.h"
#include "sizing/selection.h"
#include "ui/main/fmain.h"
#include "ui/main/vexbas.h"

#include "serveurs.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>

using basMail::ChampRefuse;
using basMail::Courriel;
using basMail::Destination;
using basMail::SessionSmtp;
using kopBoxBas::Appel;
using kopBoxBas::KopBoxEnregistreur;
using VexBas::DonneesDevis;

namespace {

// The longest any server answer may take, the time-out tests included.
constexpr int Attente = 15000;
// The reply delay the time-out tests give the session.
constexpr int DelaiCourt = 400;

// All test servers listen on IPv4 loopback only, so sessions connect to this address rather than
// to a host name.
const QString Hote = QStringLiteral("127.0.0.1");

// Records the session's outcomes as short words, with the step each came at.
class RapportEnregistre : public basMail::RapportSmtp
{
public:
    // Registers itself as the session's report at construction. Each test declares it after its
    // session, so it goes out of scope first.
    explicit RapportEnregistre(SessionSmtp &session) : m_session(session)
    {
        session.setRapport(this);
    }

    void succes() override { noter(QStringLiteral("succes")); }
    // Records the failure, then runs pendant while the session is still inside its failure report,
    // so a test can spin the event loop there as a modal box would.
    void echec() override
    {
        noter(QStringLiteral("echec"));
        if (pendant)
            pendant();
    }
    // Only the number goes into evenements, e.g. "erreur 10061". The description is kept apart so
    // tests check only that it is not empty.
    void erreurSocket(int numero, const QString &description) override
    {
        noter(QStringLiteral("erreur %1").arg(numero));
        descriptions.append(description);
    }

    // One short word per report, in order: "succes", "echec", or "erreur" followed by its number.
    QStringList evenements;
    QStringList descriptions;
    // Runs parallel to evenements: the session's step when each report came.
    QList<int> etapes;
    // Runs inside the failure report, as a modal box's event loop would.
    std::function<void()> pendant;

private:
    // Reads etape() at the moment of the report; e.g. a success reported before QUIT goes out
    // records 6.
    void noter(const QString &quoi)
    {
        evenements.append(quoi);
        etapes.append(m_session.etape());
    }
    SessionSmtp &m_session;
};

// Builds the expected record of a box call. The title defaults to empty, for boxes shown without
// one.
Appel appel(const QString &prompt, int style, const QString &title = QString())
{
    Appel a;
    a.prompt = prompt;
    a.style = style;
    a.title = title;
    return a;
}

// The accented client and project names exercise both the entity encoding and the single-byte
// header encoding; coefficient 2 selects the "0,75 à 0,95" line.
DonneesDevis donneesExemple()
{
    DonneesDevis d;
    d.region = QStringLiteral("1 Nord de la France");
    d.surfaceRuissellement = QStringLiteral("Toiture");
    d.coefficient = 2;
    d.surface = QStringLiteral("2500");
    d.pente = QStringLiteral("2");
    d.client = QStringLiteral("Hélène Dupont");
    d.affaire = QStringLiteral("Parking Ëtoile");
    d.mail = QStringLiteral("helene@exemple.fr");
    d.qp = QStringLiteral("0,042");
    d.total = QStringLiteral("41,50");
    d.bypass = QStringLiteral("8,30");
    return d;
}

// Counts only visible fEnCours windows, so a closed notice that is still waiting for deletion is
// not found.
QList<fEnCours *> notices()
{
    QList<fEnCours *> trouvees;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *f = qobject_cast<fEnCours *>(w); f && f->isVisible())
            trouvees.append(f);
    }
    return trouvees;
}

QByteArray latin1(const QString &texte)
{
    return texte.toLatin1();
}

} // namespace

// Each slot runs between init and cleanup. The EnvoyerMail and main-window tests share
// basMail::session(), which init resets and cleanup checks is idle.
class TestSmtp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The message.
    void messageLines_data();
    void messageLines();
    void messageFrameAndFieldsAsTheyStand();
    void messageWithModelListsFromFlowTexts();
    void coefficientLine_data();
    void coefficientLine();
    void dateOfTheMessage_data();
    void dateOfTheMessage();
    void dateSeparatorOfLocale_data();
    void dateSeparatorOfLocale();

    // EncoderHtml.
    void encoderHtmlTable_data();
    void encoderHtmlTable();
    void encoderHtmlChangesExactlyTheTable();
    void encoderHtmlLeavesTheRest_data();
    void encoderHtmlLeavesTheRest();
    void encoderHtmlOnText();

    // The lines on the wire.
    void heloDomain_data();
    void heloDomain();
    void commandLines();
    void headerLines();
    void bodyLines_data();
    void bodyLines();
    void fieldsTrimmedOfSpacesOnly();
    void fieldsWithLineEnds_data();
    void fieldsWithLineEnds();
    void destinationAndPort_data();
    void destinationAndPort();
    void completeReplies_data();
    void completeReplies();
    void errorNumbers_data();
    void errorNumbers();
    void connectionStateSeam();

    // The session against real servers.
    void sessionDeliversToAiosmtpd();
    void sessionScenarios_data();
    void sessionScenarios();
    void greetingSplitOverArrivalsIsOneStep();
    void multiLineRepliesAreOneStepEach();
    void dotStuffingOnTheWire();
    void hangUpWhileTheFailureBoxIsOpen();
    void refusedConnection();
    void hostThatDoesNotResolve();
    void secondRequestRefusedWhileRunning();
    void lineEndInAFieldNeverConnects();

    // EnvoyerMail and its boxes.
    void envoyerMailSuccessBox();
    void envoyerMailFailureBoxThenQuit();
    void envoyerMailErrorBoxForUnknownHost();
    void envoyerMailTimeOut();
    void envoyerMailBusyRefusal();
    void envoyerMailRefusesLineEnds_data();
    void envoyerMailRefusesLineEnds();

    // The send button on the main window.
    void sendChecks_data();
    void sendChecks();
    void unknownProviderGoesToClipboard();
    void providerWithoutHostGoesToClipboard();
    void networkPathDelivers();
    void networkPathRefusedWhileBusy();

private:
    std::unique_ptr<fMain> ouvrir();
    void remplir(fMain &f, const QString &fournisseur);

    // One directory serves the whole run; init puts a new ini file in it for each test.
    QTemporaryDir m_dossier;
    QString m_ini;
    // Catches any box a test did not ask to record, so that none waits for
    // a click.
    std::unique_ptr<KopBoxEnregistreur> m_filet;
};

void TestSmtp::initTestCase()
{
    // French by default, so code that takes no locale formats decimals and dates as the expected
    // strings do.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QVERIFY(m_dossier.isValid());
    // A missing python3 fails the whole run, whereas a missing aiosmtpd only skips the three tests
    // that need it.
    QVERIFY2(!python().isEmpty(), "python3 is needed for the test servers");
}

void TestSmtp::init()
{
    // The counter runs across tests and gives each test a new numbered ini file, so settings
    // written by one test never reach the next.
    static int n = 0;
    m_ini = m_dossier.filePath(QStringLiteral("vexomar%1.ini").arg(++n));
    // The environment variable and VexBas::FichierIni both point at the same file, for code that
    // reads either one.
    qputenv("VEXOMAR_INI", m_ini.toLocal8Bit());
    VexBas::FichierIni = m_ini;
    // Several tests shorten the shared session's reply delay; this restores the default before
    // each test.
    basMail::session().setDelaiReponse(SessionSmtp::DelaiReponseParDefaut);
    // A fresh catch-all recorder for each test; cleanup fails the test if any box reached it.
    m_filet = std::make_unique<KopBoxEnregistreur>();
}

void TestSmtp::cleanup()
{
    // No dialogue left running, no notice left on screen, the pointer as it was.
    QTRY_VERIFY_WITH_TIMEOUT(!basMail::session().enCours(), Attente);
    // QTRY gives a notice that closes on the session's outcome time to disappear.
    QTRY_VERIFY(notices().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    // Closes every visible window so that none is found by the next test's notices() or focus
    // checks.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            w->close();
    }
    // Runs the pending deleteLater deletions now, before the recorder goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The calls are copied before the recorder is destroyed so the comparison can still show them;
    // any entry is a box that no test recorded itself.
    const QList<Appel> imprevus = m_filet->appels;
    m_filet.reset();
    QCOMPARE(imprevus, QList<Appel>{});
}

// ---- The message ---------------------------------------------------------

void TestSmtp::messageLines_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("ligne");

    const QStringList attendues = {
        QString(),
        QString(),
        QStringLiteral("Bonjour,"),
        QString(),
        QStringLiteral("Vous trouverez ci-dessous notre demande de devis concernant un séparateur "
                       "hydrocarbures dont les caractéristiques sont les suivantes :"),
        QString(),
        QStringLiteral("Calcul de dimensionnement réalisé le 03/01/2024"),
        QString(),
        QStringLiteral("Client : Hélène Dupont"),
        QStringLiteral("Affaire : Parking Ëtoile"),
        QStringLiteral("Mail : helene@exemple.fr"),
        QStringLiteral("Région : 1 Nord de la France"),
        QStringLiteral("Surface de ruissellement : Toiture"),
        QStringLiteral("Coefficient : 0,75 à 0,95. Retenu : 0,75"),
        QStringLiteral("Surface de la zone à traiter : 2500 m²"),
        QStringLiteral("Pente de la zone à traiter : 2 %"),
        QString(),
        QStringLiteral("Résultat du calcul : "),
        QStringLiteral("QP : Débit de pointe : 0,042 m3/s"),
        QStringLiteral("QP : Débit : 41,50 l/s (traitement total)"),
        QStringLiteral("20% QP : Débit : 8,30 l/s (traitement avec by-pass)."),
        QString(),
        QStringLiteral("Séparateurs hydrocarbures correspondants au calcul :"),
        QStringLiteral("           LISTE TOTAL"),
        QStringLiteral("           LISTE BY-PASS"),
        QString(),
        QStringLiteral("Cordialement,"),
        QString(),
    };
    // Rows are named "ligne 1" to "ligne 28", and each carries the same 1-based number.
    for (int i = 0; i < attendues.size(); ++i)
        QTest::addRow("ligne %d", i + 1) << i + 1 << attendues.at(i);
}

void TestSmtp::messageLines()
{
    QFETCH(int, numero);
    QFETCH(QString, ligne);
    // Explicit lists, date and separator keep the message independent of the calculation and of
    // today's date.
    const QString m = VexBas::composerMessage(donneesExemple(), QStringLiteral("LISTE TOTAL"),
                                              QStringLiteral("LISTE BY-PASS"),
                                              QDate(2024, 1, 3), u"/");
    // Splits on CR LF only, so a bare LF left in the message would show up as a line that fails
    // its comparison.
    const QStringList lignes = m.split(QStringLiteral("\r\n"));
    // 28 lines, each ended by CR LF: the split leaves one empty piece after.
    QCOMPARE(lignes.size(), 29);
    // The empty piece after the final CR LF proves that the message ends with a line end.
    QCOMPARE(lignes.last(), QString());
    // numero is 1-based while the list is 0-based.
    QCOMPARE(lignes.at(numero - 1), ligne);
}

void TestSmtp::messageFrameAndFieldsAsTheyStand()
{
    // Fields go into the message as typed. The client keeps its surrounding spaces and its &, <
    // and >, and an empty project leaves "Affaire : " with its trailing space.
    DonneesDevis d = donneesExemple();
    d.client = QStringLiteral("  <Dupont & Fils>  ");
    d.affaire = QString();
    const QString m = VexBas::composerMessage(d, QStringLiteral("T"), QStringLiteral("B"),
                                              QDate(2024, 1, 3), u"/");
    QVERIFY(m.startsWith(QStringLiteral("\r\n\r\nBonjour,\r\n")));
    QVERIFY(m.endsWith(QStringLiteral("\r\nCordialement,\r\n\r\n")));
    // No bare double LF appears anywhere: every line end in the frame is CR LF.
    QVERIFY(!m.contains(QStringLiteral("\n\n")));
    QVERIFY(m.contains(QStringLiteral("\r\nClient :   <Dupont & Fils>  \r\n")));
    QVERIFY(m.contains(QStringLiteral("\r\nAffaire : \r\n")));
}

void TestSmtp::messageWithModelListsFromFlowTexts()
{
    const QLocale fr(QLocale::French, QLocale::France);
    const DonneesDevis d = donneesExemple();
    // Parses "41,50" the French way, with its decimal comma; value is what the list builders take.
    const QString total =
        VexBas::ListeTraitementTotal(VexBas::Fixed4::fromText(u"41,50", fr).value);
    const QString bypass =
        VexBas::ListeTraitementByPass(VexBas::Fixed4::fromText(u"8,30", fr).value);
    // Only a loose check that the lists have content; their exact text is compared through
    // composerMessage below.
    QVERIFY(total.contains(QStringLiteral("sh")));
    QVERIFY(bypass.contains(QStringLiteral("b")));
    // The locale overload must build the same lists from d.total and d.bypass, and the same date
    // text, with French giving '/'.
    QCOMPARE(VexBas::composerMessage(d, QDate(2024, 1, 3), fr),
             VexBas::composerMessage(d, total, bypass, QDate(2024, 1, 3), u"/"));
    // The model lists hold lines of their own; they follow eleven spaces.
    QVERIFY(VexBas::composerMessage(d, QDate(2024, 1, 3), fr)
                .contains(QStringLiteral("au calcul :\r\n           ") + total
                          + QStringLiteral("\r\n           ") + bypass + QStringLiteral("\r\n\r\nCordialement,")));

    // No calculation has succeeded yet: the flows do not read as numbers.
    QCOMPARE(VexBas::listeTotalPour(u"", fr), VexBas::messageHorsNormes());
    // An empty flow is what the form holds before any calculation has run; both lists then become
    // messageHorsNormes.
    QCOMPARE(VexBas::listeByPassPour(u"", fr), VexBas::messageHorsNormes());
    // "200,00" parses to the same value as the integer 200.
    QCOMPARE(VexBas::listeTotalPour(u"200,00", fr),
             VexBas::ListeTraitementTotal(VexBas::Fixed4::fromInt(200)));
}

void TestSmtp::coefficientLine_data()
{
    // The index is the surface choice. Indexes 0 to 5 each give their range, with the lower bound
    // as the retained value; -1 (nothing chosen) and 6 (past the six entries) give an empty line.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("ligne");
    QTest::newRow("béton") << 0 << QStringLiteral("Coefficient : 0,70 à 0,95. Retenu : 0,70");
    QTest::newRow("brique") << 1 << QStringLiteral("Coefficient : 0,70 à 0,85. Retenu : 0,70");
    QTest::newRow("toiture") << 2 << QStringLiteral("Coefficient : 0,75 à 0,95. Retenu : 0,75");
    QTest::newRow("sablonneux") << 3 << QStringLiteral("Coefficient : 0,05 à 0,20. Retenu : 0,05");
    QTest::newRow("dense") << 4 << QStringLiteral("Coefficient : 0,13 à 0,35. Retenu : 0,13");
    QTest::newRow("gravier") << 5 << QStringLiteral("Coefficient : 0,15 à 0,30. Retenu : 0,15");
    QTest::newRow("aucun") << -1 << QString();
    QTest::newRow("hors liste") << 6 << QString();
}

void TestSmtp::coefficientLine()
{
    QFETCH(int, index);
    QFETCH(QString, ligne);
    // Checked on its own first, then in place in the message.
    QCOMPARE(VexBas::ligneCoefficient(index), ligne);
    DonneesDevis d = donneesExemple();
    d.coefficient = index;
    const QStringList lignes = VexBas::composerMessage(d, QStringLiteral("T"), QStringLiteral("B"),
                                                       QDate(2024, 1, 3), u"/")
                                   .split(QStringLiteral("\r\n"));
    QCOMPARE(lignes.at(13), ligne);
}

void TestSmtp::dateOfTheMessage_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("separateur");
    QTest::addColumn<QString>("texte");
    // Day and month always take two digits, e.g. 9 October 2030 gives 09-10-2030; 29 February 2024
    // checks a leap day.
    QTest::newRow("3 janvier 2024") << QDate(2024, 1, 3) << QStringLiteral("/") << QStringLiteral("03/01/2024");
    QTest::newRow("31 décembre") << QDate(2023, 12, 31) << QStringLiteral("/") << QStringLiteral("31/12/2023");
    QTest::newRow("point") << QDate(2024, 2, 29) << QStringLiteral(".") << QStringLiteral("29.02.2024");
    QTest::newRow("tiret") << QDate(2030, 10, 9) << QStringLiteral("-") << QStringLiteral("09-10-2030");
}

void TestSmtp::dateOfTheMessage()
{
    QFETCH(QDate, date);
    QFETCH(QString, separateur);
    QFETCH(QString, texte);
    // The separator is passed in, not read from a locale.
    QCOMPARE(VexBas::dateDevis(date, separateur), texte);
    const QString m = VexBas::composerMessage(donneesExemple(), QStringLiteral("T"),
                                              QStringLiteral("B"), date, separateur);
    QVERIFY(m.contains(QStringLiteral("\r\nCalcul de dimensionnement réalisé le ") + texte
                       + QStringLiteral("\r\n")));
}

void TestSmtp::dateSeparatorOfLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separateur");
    // The separator each locale gives: '/' for French and US English, '.' for German.
    QTest::newRow("français") << QLocale(QLocale::French, QLocale::France) << QStringLiteral("/");
    QTest::newRow("allemand") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral(".");
    QTest::newRow("américain") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("/");
}

void TestSmtp::dateSeparatorOfLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, separateur);
    QCOMPARE(VexBas::separateurDate(locale), separateur);
}

// ---- EncoderHtml ---------------------------------------------------------

void TestSmtp::encoderHtmlTable_data()
{
    QTest::addColumn<QString>("lettre");
    QTest::addColumn<QString>("entite");
    // 69 letters, paired by position with the 69 entity names below; both lists end with the
    // inverted marks and the euro sign.
    const QString lettres = QStringLiteral("áÁâÂàÀåÅãÃäÄæÆçÇéÉêÊèÈëËíÍîÎìÌïÏñÑóÓôÔòÒøØõÕöÖœŒšŠß"
                                           "ðÐþÞúÚûÛùÙüÜýÝÿ¡¿€");
    const QStringList noms = {
        QStringLiteral("aacute"), QStringLiteral("Aacute"), QStringLiteral("acirc"), QStringLiteral("Acirc"),
        QStringLiteral("agrave"), QStringLiteral("Agrave"), QStringLiteral("aring"), QStringLiteral("Aring"),
        QStringLiteral("atilde"), QStringLiteral("Atilde"), QStringLiteral("auml"), QStringLiteral("Auml"),
        QStringLiteral("aelig"), QStringLiteral("AElig"), QStringLiteral("ccedil"), QStringLiteral("Ccedil"),
        QStringLiteral("eacute"), QStringLiteral("Eacute"), QStringLiteral("ecirc"), QStringLiteral("Ecirc"),
        QStringLiteral("egrave"), QStringLiteral("Egrave"), QStringLiteral("euml"), QStringLiteral("Euml"),
        QStringLiteral("iacute"), QStringLiteral("Iacute"), QStringLiteral("icirc"), QStringLiteral("Icirc"),
        QStringLiteral("igrave"), QStringLiteral("Igrave"), QStringLiteral("iuml"), QStringLiteral("Iuml"),
        QStringLiteral("ntilde"), QStringLiteral("Ntilde"),
        QStringLiteral("oacute"), QStringLiteral("Oacute"), QStringLiteral("ocirc"), QStringLiteral("Ocirc"),
        QStringLiteral("ograve"), QStringLiteral("Ograve"), QStringLiteral("oslash"), QStringLiteral("Oslash"),
        QStringLiteral("otilde"), QStringLiteral("Otilde"), QStringLiteral("ouml"), QStringLiteral("Ouml"),
        QStringLiteral("oelig"), QStringLiteral("OElig"), QStringLiteral("scaron"), QStringLiteral("Scaron"),
        QStringLiteral("szlig"),
        QStringLiteral("eth"), QStringLiteral("ETH"), QStringLiteral("thorn"), QStringLiteral("THORN"),
        QStringLiteral("uacute"), QStringLiteral("Uacute"), QStringLiteral("ucirc"), QStringLiteral("Ucirc"),
        QStringLiteral("ugrave"), QStringLiteral("Ugrave"), QStringLiteral("uuml"), QStringLiteral("Uuml"),
        QStringLiteral("yacute"), QStringLiteral("Yacute"), QStringLiteral("yuml"),
        QStringLiteral("iexcl"), QStringLiteral("iquest"), QStringLiteral("euro"),
    };
    // Both sizes are checked first, so an entry missing from either list fails here instead of
    // shifting every pair after it.
    QCOMPARE(lettres.size(), 69);
    QCOMPARE(noms.size(), 69);
    for (int i = 0; i < 69; ++i) {
        // Each row is named after its entity and expects "&name;"; e.g. é gives &eacute;.
        QTest::addRow("%s", qPrintable(noms.at(i)))
            << QString(lettres.at(i)) << QLatin1Char('&') + noms.at(i) + QLatin1Char(';');
    }
}

void TestSmtp::encoderHtmlTable()
{
    QFETCH(QString, lettre);
    QFETCH(QString, entite);
    // Checked alone first, then between two letters that stay, to show the replacement touches
    // only its own character.
    QCOMPARE(VexBas::EncoderHtml(lettre), entite);
    // In a word, between letters that stay.
    QCOMPARE(VexBas::EncoderHtml(QStringLiteral("x") + lettre + QStringLiteral("y")),
             QStringLiteral("x") + entite + QStringLiteral("y"));
}

void TestSmtp::encoderHtmlChangesExactlyTheTable()
{
    // Of every UTF-16 unit, the table's 69 change and nothing else does.
    int changees = 0;
    // Tries every UTF-16 code unit, lone surrogates included, each as a one-character string;
    // exactly the table's 69 must change.
    for (int u = 0; u <= 0xFFFF; ++u) {
        // The char16_t cast keeps each value from 0 to 0xFFFF a single unit.
        const QString c{QChar(char16_t(u))};
        if (VexBas::EncoderHtml(c) != c)
            ++changees;
    }
    QCOMPARE(changees, 69);
}

void TestSmtp::encoderHtmlLeavesTheRest_data()
{
    QTest::addColumn<QString>("texte");
    // None of these is in the table: m², the degree sign, guillemets and capital Y with diaeresis
    // all stay. & and ; are not escaped, so "&eacute;" passes through as written.
    QTest::newRow("m²") << QStringLiteral(" m²");
    QTest::newRow("degré") << QStringLiteral("20°");
    QTest::newRow("guillemets") << QStringLiteral("« Vexomar »");
    QTest::newRow("Y tréma majuscule") << QStringLiteral("Ÿ");
    QTest::newRow("esperluette") << QStringLiteral("a & b; &eacute;");
    QTest::newRow("ascii") << QStringLiteral("AEIOUY aeiouy 0123 .,;:!?");
    // Line ends and a lone dot pass through unchanged; dot-stuffing happens later, in lignesCorps.
    QTest::newRow("fins de ligne") << QStringLiteral("\r\n\r\n.\r\n");
    QTest::newRow("e brève") << QStringLiteral("ĕ");
    // Empty in gives empty out.
    QTest::newRow("vide") << QString();
}

void TestSmtp::encoderHtmlLeavesTheRest()
{
    QFETCH(QString, texte);
    QCOMPARE(VexBas::EncoderHtml(texte), texte);
}

void TestSmtp::encoderHtmlOnText()
{
    // Each accented letter becomes its entity while ² stays, so "2500 m²" is unchanged.
    QCOMPARE(VexBas::EncoderHtml(u"Client : Hélène Bèrë, 2500 m²"),
             QStringLiteral("Client : H&eacute;l&egrave;ne B&egrave;r&euml;, 2500 m²"));
    // Ÿ is outside the table even though ÿ is inside it.
    QCOMPARE(VexBas::EncoderHtml(u"ËëÿŸ"), QStringLiteral("&Euml;&euml;&yuml;Ÿ"));
    const QString m = VexBas::composerMessage(donneesExemple(), QStringLiteral("T"),
                                              QStringLiteral("B"), QDate(2024, 1, 3), u"/");
    const QString encode = VexBas::EncoderHtml(m);
    QVERIFY(encode.contains(QStringLiteral("\r\nClient : H&eacute;l&egrave;ne Dupont\r\n")));
    // The plain e of "traiter" must not be taken for é; only the à before it changes, as the next
    // check shows.
    QVERIFY(encode.contains(QStringLiteral("trait&eacute;r : 2500 m²")) == false);
    QVERIFY(encode.contains(QStringLiteral("&agrave; traiter : 2500 m²\r\n")));
    // The leading CR LF pairs pass through untouched.
    QVERIFY(encode.startsWith(QStringLiteral("\r\n\r\nBonjour,")));
}

// ---- The lines on the wire -----------------------------------------------

void TestSmtp::heloDomain_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("domaine");
    // The domain is what follows the first @. With two @, the second stays in the domain; with no
    // @, the whole address is the domain; a final @ gives nothing.
    QTest::newRow("ordinaire") << QStringLiteral("jean@exemple.fr") << QStringLiteral("exemple.fr");
    QTest::newRow("sans arobase") << QStringLiteral("jean.exemple.fr") << QStringLiteral("jean.exemple.fr");
    QTest::newRow("deux arobases") << QStringLiteral("a@b@c.fr") << QStringLiteral("b@c.fr");
    QTest::newRow("arobase final") << QStringLiteral("jean@") << QString();
    QTest::newRow("vide") << QString() << QString();
}

void TestSmtp::heloDomain()
{
    QFETCH(QString, adresse);
    QFETCH(QString, domaine);
    QCOMPARE(basMail::domaineHelo(adresse), domaine);
    Courriel c;
    c.mailExpediteur = adresse;
    // The HELO line is built even when the domain is empty: "HELO " followed by CR LF.
    QCOMPARE(basMail::ligneHelo(c), QByteArray("HELO ") + latin1(domaine) + "\r\n");
}

void TestSmtp::commandLines()
{
    // depuis takes, in this order: sender address, recipient address, subject, body, sender name,
    // recipient name.
    const Courriel c = Courriel::depuis(QStringLiteral("jean@exemple.fr"),
                                        QStringLiteral("devis@vexomar.fr"),
                                        QStringLiteral("Demande de devis"), QStringLiteral("x"),
                                        QStringLiteral("Jean"), QStringLiteral("Vexomar"));
    QCOMPARE(basMail::ligneHelo(c), QByteArray("HELO exemple.fr\r\n"));
    QCOMPARE(basMail::ligneMailFrom(c), QByteArray("MAIL FROM:<jean@exemple.fr>\r\n"));
    QCOMPARE(basMail::ligneRcptTo(c), QByteArray("RCPT TO:<devis@vexomar.fr>\r\n"));
    QCOMPARE(basMail::ligneData(), QByteArray("DATA\r\n"));
    // The end of data carries its own leading CR LF, so it follows the last body line directly.
    QCOMPARE(basMail::finDonnees(), QByteArray("\r\n.\r\n"));
    QCOMPARE(basMail::ligneQuit(), QByteArray("QUIT\r\n"));
    // Headers, then body lines, then the end marker. No empty line is added after the headers,
    // since the messages sent here begin with their own empty lines.
    QCOMPARE(basMail::envoiDonnees(c),
             (QList<QByteArray>{"Subject: Demande de devis\r\n",
                                "From: \"Jean\" <jean@exemple.fr>\r\n",
                                "To: \"Vexomar\" <devis@vexomar.fr>\r\n", "x\r\n", "\r\n.\r\n"}));
}

void TestSmtp::headerLines()
{
    const Courriel c = Courriel::depuis(QStringLiteral("helene@exemple.fr"),
                                        QStringLiteral("devis@vexomar.fr"),
                                        QStringLiteral("Demande de devis"), QString(),
                                        QStringLiteral("Hélène Dupont"), QStringLiteral("Vexomar"));
    // Windows-1252 on the wire: é is the one byte E9, è E8.
    QCOMPARE(basMail::lignesEnTetes(c),
             (QList<QByteArray>{"Subject: Demande de devis\r\n",
                                "From: \"H\xe9l\xe8ne Dupont\" <helene@exemple.fr>\r\n",
                                "To: \"Vexomar\" <devis@vexomar.fr>\r\n"}));
}

void TestSmtp::bodyLines_data()
{
    QTest::addColumn<QString>("corps");
    QTest::addColumn<QList<QByteArray>>("lignes");
    // Each body line gets CR LF; a final line end leaves one more, empty line, so "a\r\n" gives
    // two lines.
    QTest::newRow("deux lignes") << QStringLiteral("a\r\nb")
                                 << QList<QByteArray>{"a\r\n", "b\r\n"};
    QTest::newRow("fin de ligne finale") << QStringLiteral("a\r\n")
                                         << QList<QByteArray>{"a\r\n", "\r\n"};
    QTest::newRow("lignes vides") << QStringLiteral("\r\n\r\nBonjour,")
                                  << QList<QByteArray>{"\r\n", "\r\n", "Bonjour,\r\n"};
    // A line that starts with a dot gets one more dot; a dot anywhere else, or after a space,
    // stays as it is.
    QTest::newRow("point seul") << QStringLiteral(".") << QList<QByteArray>{"..\r\n"};
    QTest::newRow("point espace") << QStringLiteral("x\r\n. \r\ny")
                                  << QList<QByteArray>{"x\r\n", ".. \r\n", "y\r\n"};
    QTest::newRow("deux points") << QStringLiteral("..fin") << QList<QByteArray>{"...fin\r\n"};
    QTest::newRow("point au milieu") << QStringLiteral("a.b.") << QList<QByteArray>{"a.b.\r\n"};
    QTest::newRow("espace puis point") << QStringLiteral(" .") << QList<QByteArray>{" .\r\n"};
    // A lone LF or CR ends its line too: no line goes out without CR LF, and
    // no "." line slips past the stuffing.
    QTest::newRow("LF seul") << QStringLiteral("a\n.\nb")
                             << QList<QByteArray>{"a\r\n", "..\r\n", "b\r\n"};
    QTest::newRow("CR seul") << QStringLiteral("a\r.")
                             << QList<QByteArray>{"a\r\n", "..\r\n"};
    // ², € and œ each become their single Windows-1252 byte; ĕ has none and goes out as '?'.
    QTest::newRow("Windows-1252") << QStringLiteral("2500 m² €œ")
                                  << QList<QByteArray>{"2500 m\xb2 \x80\x9c\r\n"};
    QTest::newRow("hors Windows-1252") << QStringLiteral("ĕ") << QList<QByteArray>{"?\r\n"};
    // An empty body still sends one empty line.
    QTest::newRow("vide") << QString() << QList<QByteArray>{"\r\n"};
}

void TestSmtp::bodyLines()
{
    QFETCH(QString, corps);
    QFETCH(QList<QByteArray>, lignes);
    // lignesCorps works on the text only; the end marker is added elsewhere.
    QCOMPARE(basMail::lignesCorps(corps), lignes);
}

void TestSmtp::fieldsTrimmedOfSpacesOnly()
{
    // Every field has leading or trailing spaces, and the recipient name starts with a tab.
    const Courriel c = Courriel::depuis(QStringLiteral("  jean@exemple.fr "),
                                        QStringLiteral(" devis@vexomar.fr  "),
                                        QStringLiteral(" Demande de devis "),
                                        QStringLiteral("  corps  "), QStringLiteral("  Jean  "),
                                        QStringLiteral("\tVexomar "));
    QCOMPARE(c.mailExpediteur, QStringLiteral("jean@exemple.fr"));
    QCOMPARE(c.mailDestinataire, QStringLiteral("devis@vexomar.fr"));
    QCOMPARE(c.sujet, QStringLiteral("Demande de devis"));
    QCOMPARE(c.corps, QStringLiteral("corps"));
    QCOMPARE(c.nomExpediteur, QStringLiteral("Jean"));
    // Only spaces go: a tab stays.
    QCOMPARE(c.nomDestinataire, QStringLiteral("\tVexomar"));
    // The trimmed sender address gives the HELO domain.
    QCOMPARE(basMail::ligneHelo(c), QByteArray("HELO exemple.fr\r\n"));
}

void TestSmtp::fieldsWithLineEnds_data()
{
    QTest::addColumn<int>("champ");
    QTest::addColumn<QString>("ajout");
    QTest::addColumn<int>("refuse");
    // Four additions: CR, LF, NUL, and an injected RCPT command.
    const QList<QPair<QString, QString>> ajouts = {
        {QStringLiteral("CR"), QStringLiteral("\r")},
        {QStringLiteral("LF"), QStringLiteral("\n")},
        {QStringLiteral("NUL"), QString(QChar(0))},
        {QStringLiteral("commande"), QStringLiteral("\r\nRCPT TO:<autre@exemple.fr>")},
    };
    const QStringList noms = {QStringLiteral("nom expéditeur"), QStringLiteral("mail expéditeur"),
                              QStringLiteral("nom destinataire"), QStringLiteral("mail destinataire"),
                              QStringLiteral("sujet"), QStringLiteral("corps")};
    // Runs parallel to noms: the verdict each field gives. The body, which is sent line by line,
    // is the one field that may hold line ends, hence Aucun.
    const QList<ChampRefuse> refus = {ChampRefuse::NomExpediteur, ChampRefuse::MailExpediteur,
                                      ChampRefuse::NomDestinataire, ChampRefuse::MailDestinataire,
                                      ChampRefuse::Sujet, ChampRefuse::Aucun};
    // Six fields by four additions make 24 rows; one more row shows that a tab in the sender name
    // is accepted.
    for (int i = 0; i < noms.size(); ++i) {
        for (const auto &[nom, ajout] : ajouts)
            QTest::addRow("%s, %s", qPrintable(noms.at(i)), qPrintable(nom))
                << i << ajout << int(refus.at(i));
    }
    QTest::newRow("tabulation") << 0 << QStringLiteral("\t") << int(ChampRefuse::Aucun);
}

void TestSmtp::fieldsWithLineEnds()
{
    QFETCH(int, champ);
    QFETCH(QString, ajout);
    QFETCH(int, refuse);
    Courriel c = Courriel::depuis(QStringLiteral("jean@exemple.fr"),
                                  QStringLiteral("devis@vexomar.fr"),
                                  QStringLiteral("Demande de devis"), QStringLiteral("a\r\nb"),
                                  QStringLiteral("Jean"), QStringLiteral("Vexomar"));
    // Pointers to c's fields, indexed by the row's champ column.
    QString *champs[] = {&c.nomExpediteur, &c.mailExpediteur, &c.nomDestinataire,
                         &c.mailDestinataire, &c.sujet, &c.corps};
    // In the middle and at the end: trimming takes spaces only.
    for (const bool auMilieu : {true, false}) {
        Courriel essai = c;
        // Finds the same field in the copy by taking its distance from nomExpediteur in c and
        // applying that distance to essai.
        QString *cible = &essai.nomExpediteur + (champs[champ] - &c.nomExpediteur);
        // Position 2 lies inside every field here, e.g. "Je" + addition + "an".
        if (auMilieu)
            cible->insert(2, ajout);
        else
            cible->append(ajout);
        QCOMPARE(int(basMail::champRefuse(essai)), refuse);
    }
    // The untouched message, whose body holds CR LF, is accepted.
    QCOMPARE(int(basMail::champRefuse(c)), int(ChampRefuse::Aucun));
}

void TestSmtp::destinationAndPort_data()
{
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("hote");
    QTest::addColumn<int>("port");
    // A port after the colon is taken only from 1 to 65535, with the host trimmed; otherwise the
    // whole trimmed text is the host and the port is 25.
    QTest::newRow("nom seul") << QStringLiteral("smtp.exemple.fr") << QStringLiteral("smtp.exemple.fr") << 25;
    QTest::newRow("espaces") << QStringLiteral("  smtp.exemple.fr  ") << QStringLiteral("smtp.exemple.fr") << 25;
    QTest::newRow("avec port") << QStringLiteral("127.0.0.1:2525") << QStringLiteral("127.0.0.1") << 2525;
    QTest::newRow("port et espaces") << QStringLiteral(" smtp.exemple.fr:587 ") << QStringLiteral("smtp.exemple.fr") << 587;
    QTest::newRow("port 0") << QStringLiteral("h:0") << QStringLiteral("h:0") << 25;
    QTest::newRow("port trop grand") << QStringLiteral("h:65536") << QStringLiteral("h:65536") << 25;
    QTest::newRow("port non numérique") << QStringLiteral("h:smtp") << QStringLiteral("h:smtp") << 25;
    QTest::newRow("deux-points final") << QStringLiteral("h:") << QStringLiteral("h:") << 25;
    // A bare IPv6 address keeps its colons. Brackets are taken off, and "]:" followed by digits
    // gives the port.
    QTest::newRow("IPv6 nue") << QStringLiteral("::1") << QStringLiteral("::1") << 25;
    QTest::newRow("IPv6 crochets") << QStringLiteral("[::1]") << QStringLiteral("::1") << 25;
    QTest::newRow("IPv6 et port") << QStringLiteral("[::1]:2526") << QStringLiteral("::1") << 2526;
    QTest::newRow("port maximal") << QStringLiteral("h:65535") << QStringLiteral("h") << 65535;
}

void TestSmtp::destinationAndPort()
{
    QFETCH(QString, valeur);
    QFETCH(QString, hote);
    QFETCH(int, port);
    const Destination d = basMail::destination(valeur);
    QCOMPARE(d.hote, hote);
    QCOMPARE(int(d.port), port);
}

void TestSmtp::completeReplies_data()
{
    // A reply ends with a line whose code is followed by a space or by nothing; "250-" lines
    // continue it. A lone LF ends a line just as CR LF does.
    QTest::addColumn<QByteArray>("recu");
    QTest::addColumn<QList<QByteArray>>("reponses");
    QTest::addColumn<QByteArray>("reste");
    QTest::newRow("une") << QByteArray("220 ok\r\n") << QList<QByteArray>{"220 ok\r\n"} << QByteArray();
    QTest::newRow("incomplète") << QByteArray("220 o") << QList<QByteArray>{} << QByteArray("220 o");
    QTest::newRow("code coupé") << QByteArray("25") << QList<QByteArray>{} << QByteArray("25");
    QTest::newRow("multiligne entière")
        << QByteArray("250-a\r\n250-b\r\n250 c\r\n")
        << QList<QByteArray>{"250-a\r\n250-b\r\n250 c\r\n"} << QByteArray();
    QTest::newRow("multiligne en cours")
        << QByteArray("250-a\r\n250-b\r\n") << QList<QByteArray>{}
        << QByteArray("250-a\r\n250-b\r\n");
    QTest::newRow("deux réponses")
        << QByteArray("250 a\r\n354 b\r\n") << QList<QByteArray>{"250 a\r\n", "354 b\r\n"}
        << QByteArray();
    QTest::newRow("une et demie")
        << QByteArray("250 a\r\n221-b\r\n22") << QList<QByteArray>{"250 a\r\n"}
        << QByteArray("221-b\r\n22");
    QTest::newRow("LF seul") << QByteArray("220 ok\n") << QList<QByteArray>{"220 ok\n"} << QByteArray();
    QTest::newRow("code sans texte") << QByteArray("250\r\n") << QList<QByteArray>{"250\r\n"} << QByteArray();
}

void TestSmtp::completeReplies()
{
    QFETCH(QByteArray, recu);
    QFETCH(QList<QByteArray>, reponses);
    QFETCH(QByteArray, reste);
    QList<QByteArray> trouvees;
    // extraireReponse takes each complete reply off the front of recu and returns nothing once
    // only a partial reply is left, which stays in recu.
    while (const auto r = basMail::extraireReponse(recu))
        trouvees.append(*r);
    QCOMPARE(trouvees, reponses);
    // e.g. "250 a\r\n221-b\r\n22" gives one reply and leaves "221-b\r\n22".
    QCOMPARE(recu, reste);
}

void TestSmtp::errorNumbers_data()
{
    QTest::addColumn<int>("erreur");
    QTest::addColumn<int>("numero");
    // Each Qt socket error, paired with the number the message quotes; the errors travel through
    // an int column.
    QTest::newRow("refusée") << int(QAbstractSocket::ConnectionRefusedError) << 10061;
    QTest::newRow("hôte inconnu") << int(QAbstractSocket::HostNotFoundError) << 11001;
    QTest::newRow("fermée par l'autre bout") << int(QAbstractSocket::RemoteHostClosedError) << 10054;
    QTest::newRow("délai") << int(QAbstractSocket::SocketTimeoutError) << 10060;
    QTest::newRow("réseau") << int(QAbstractSocket::NetworkError) << 10051;
    QTest::newRow("opération") << int(QAbstractSocket::OperationError) << 40006;
}

void TestSmtp::errorNumbers()
{
    QFETCH(int, erreur);
    QFETCH(int, numero);
    QCOMPARE(basMail::numeroErreur(QAbstractSocket::SocketError(erreur)), numero);
    // The message joins the number and the description in one fixed format.
    QCOMPARE(basMail::messageErreurSocket(numero, QStringLiteral("Connection refused")),
             QStringLiteral("Winsock Error number %1 : Connection refused").arg(numero));
}

void TestSmtp::connectionStateSeam()
{
    // The platform answers, whatever it says, and keeps answering the same
    // way once its backend is loaded.
    Connexion::EtatReseauSysteme systeme;
    // Whatever the platform says, it says it again, and EtatConnexion agrees while no fixed state
    // is installed.
    const bool premier = systeme.enLigne();
    QCOMPARE(systeme.enLigne(), premier);
    QCOMPARE(Connexion::EtatConnexion(), premier);
    {
        // A fixed state answers EtatConnexion while it lives. A nested one takes over, and when it
        // goes the outer one answers again.
        Connexion::EtatReseauFixe horsLigne(!premier);
        QCOMPARE(Connexion::EtatConnexion(), !premier);
        {
            Connexion::EtatReseauFixe enLigne(true);
            QVERIFY(Connexion::EtatConnexion());
            // questions counts the calls each object answered; the inner one answered one.
            QCOMPARE(enLigne.questions, 1);
        }
        QCOMPARE(Connexion::EtatConnexion(), !premier);
        // The outer one answered the calls before and after the inner scope: two.
        QCOMPARE(horsLigne.questions, 2);
    }
    // With both gone, the platform answers once more.
    QCOMPARE(Connexion::EtatConnexion(), premier);
}

// ---- The session against real servers -------------------------------------

void TestSmtp::sessionDeliversToAiosmtpd()
{
    // Skipped rather than failed, since the other session tests need only python3.
    if (pythonAvecAiosmtpd().isEmpty())
        QSKIP("aiosmtpd is not installed (python3-aiosmtpd)");
    ServeurAiosmtpd serveur;
    QVERIFY2(serveur.demarrer(), qPrintable(serveur.erreurs()));

    // Lines ". " and "." are appended so that the real server's dot handling is exercised.
    const QString message = VexBas::composerMessage(donneesExemple(), QStringLiteral("T"),
                                                    QStringLiteral("B"), QDate(2024, 1, 3), u"/")
        + QStringLiteral(". \r\n.\r\n");
    // The body is sent encoded, as the send path sends it.
    const QString corps = VexBas::EncoderHtml(message);

    SessionSmtp session;
    RapportEnregistre rapport(session);
    QSignalSpy fin(&session, &SessionSmtp::terminee);
    // The fields are padded with spaces that depuis trims. The sender name has é and è, which must
    // show up as single bytes in From.
    QCOMPARE(session.demarrer({Hote, serveur.port()},
                              Courriel::depuis(QStringLiteral("  helene@exemple.fr "),
                                               QStringLiteral(" devis@vexomar.fr "),
                                               QStringLiteral("Demande de devis"), corps,
                                               QStringLiteral("  Hélène Dupont "),
                                               QStringLiteral("Vexomar"))),
             SessionSmtp::Demarrage::Demarree);
    // demarrer returns at once, and the dialogue proceeds while QTRY processes events.
    QVERIFY(session.enCours());
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, Attente);
    QCOMPARE(rapport.evenements, QStringList{QStringLiteral("succes")});
    // The step is 6 when the success is reported, before QUIT goes.
    QCOMPARE(rapport.etapes, QList<int>{6});
    // The step is not reset after the dialogue ends.
    QCOMPARE(session.etape(), 6);
    QVERIFY(!session.enCours());

    const QJsonObject recu = serveur.recu();
    QCOMPARE(recu.value(QLatin1String("helo")).toString(), QStringLiteral("exemple.fr"));
    QCOMPARE(recu.value(QLatin1String("mail_from")).toString(), QStringLiteral("helene@exemple.fr"));
    QCOMPARE(recu.value(QLatin1String("rcpt_tos")).toArray(),
             QJsonArray{QStringLiteral("devis@vexomar.fr")});
    // toLatin1 turns each character back into one byte, so é compares with the single byte in
    // attendu.
    const QByteArray donnees = recu.value(QLatin1String("data")).toString().toLatin1();
    // The three headers, then the body as sent (the server takes the stuffed
    // dots off again), then the empty line before the final dot.
    QByteArray attendu = "Subject: Demande de devis\r\n"
                         "From: \"H\xe9l\xe8ne Dupont\" <helene@exemple.fr>\r\n"
                         "To: \"Vexomar\" <devis@vexomar.fr>\r\n";
    // sansEspaces gives the body as it was sent after trimming; its last line gains CR LF, and
    // then comes the end marker's leading CR LF.
    attendu += basMail::sansEspaces(corps).toLatin1() + "\r\n\r\n";
    QCOMPARE(donnees, attendu);
    QVERIFY(donnees.contains("\r\nClient : H&eacute;l&egrave;ne Dupont\r\n"));
    QVERIFY(donnees.contains("Affaire : Parking &Euml;toile\r\n"));
    QVERIFY(donnees.contains(" 2500 m\xb2\r\n"));
    QVERIFY(donnees.contains("r&eacute;alis&eacute; le 03/01/2024\r\n"));
    // Both dot lines of the body arrived, so neither one ended the data early.
    QVERIFY(donnees.contains("\r\n. \r\n.\r\n"));
}

void TestSmtp::sessionScenarios_data()
{
    // Per row: scenario name, reports in order, the step at each report, the commands the server
    // logged, and the step at the end.
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("evenements");
    QTest::addColumn<QList<int>>("etapes");
    QTest::addColumn<QStringList>("commandes");
    QTest::addColumn<int>("etapeFinale");

    const QStringList tout = {QStringLiteral("HELO"), QStringLiteral("MAIL"),
                              QStringLiteral("RCPT"), QStringLiteral("DATA"),
                              QStringLiteral("QUIT")};
    const QStringList succes = {QStringLiteral("succes")};
    const QStringList echec = {QStringLiteral("echec")};

    // Every command goes out, with success at step 6.
    QTest::newRow("normal") << QStringLiteral("normal") << succes << QList<int>{6} << tout << 6;
    // 502 to HELO: the failure, QUIT, and the 221 closes.
    QTest::newRow("502 à HELO") << QStringLiteral("helo_502") << echec << QList<int>{1}
                                << QStringList{QStringLiteral("HELO"), QStringLiteral("QUIT")} << 6;
    // The failure comes at step 3, QUIT still goes out, and the step ends at 6, as in every row
    // here that sends QUIT.
    QTest::newRow("550 à RCPT")
        << QStringLiteral("rcpt_550") << echec << QList<int>{3}
        << QStringList{QStringLiteral("HELO"), QStringLiteral("MAIL"), QStringLiteral("RCPT"),
                       QStringLiteral("QUIT")}
        << 6;
    // Never a word: the failure after the reply delay, then the close.
    QTest::newRow("silence") << QStringLiteral("silence") << echec << QList<int>{0}
                             << QStringList{} << 0;
    // No answer after DATA gives a failure at step 5 and no QUIT, and the step stays at 5.
    QTest::newRow("silence après le message")
        << QStringLiteral("silence_data") << echec << QList<int>{5}
        << QStringList{QStringLiteral("HELO"), QStringLiteral("MAIL"), QStringLiteral("RCPT"),
                       QStringLiteral("DATA")}
        << 5;
    // The outcome is known: no answer to QUIT, or a hang-up instead, ends it
    // without another word.
    QTest::newRow("pas de réponse à QUIT") << QStringLiteral("silence_quit") << succes
                                           << QList<int>{6} << tout << 6;
    QTest::newRow("QUIT raccroché") << QStringLiteral("quit_ferme") << succes << QList<int>{6}
                                    << tout << 6;
    // A refused QUIT after the success is no failure: the connection closes,
    // QUIT goes once.
    QTest::newRow("QUIT refusé") << QStringLiteral("quit_500") << succes << QList<int>{6}
                                 << tout << 6;
    // Only "250" says the message was taken: a 354 to the end of data fails.
    QTest::newRow("354 au message") << QStringLiteral("fin_354") << echec << QList<int>{5}
                                    << tout << 6;
    // Hung up in the middle of the message or before the greeting.
    QTest::newRow("coupure pendant DATA")
        << QStringLiteral("coupure_data") << QStringList{QStringLiteral("erreur 10054")}
        << QList<int>{5}
        << QStringList{QStringLiteral("HELO"), QStringLiteral("MAIL"), QStringLiteral("RCPT"),
                       QStringLiteral("DATA")}
        << 5;
    // A hang-up gives socket error 10054, reported at the step reached: 0 before the greeting, 5
    // during the message.
    QTest::newRow("coupure avant l'accueil")
        << QStringLiteral("coupure_salut") << QStringList{QStringLiteral("erreur 10054")}
        << QList<int>{0} << QStringList{} << 0;
}

void TestSmtp::sessionScenarios()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, evenements);
    QFETCH(QList<int>, etapes);
    QFETCH(QStringList, commandes);
    QFETCH(int, etapeFinale);

    ServeurScenario serveur(scenario);
    QVERIFY(serveur.demarrer());
    SessionSmtp session;
    // A 400 ms reply delay keeps the silent rows short.
    session.setDelaiReponse(DelaiCourt);
    RapportEnregistre rapport(session);
    QSignalSpy fin(&session, &SessionSmtp::terminee);
    // The body starts with empty lines, like the composed message.
    QCOMPARE(session.demarrer({Hote, serveur.port()},
                              Courriel::depuis(QStringLiteral("jean@exemple.fr"),
                                               QStringLiteral("devis@vexomar.fr"),
                                               QStringLiteral("Demande de devis"),
                                               QStringLiteral("\r\n\r\nBonjour,\r\nligne 2\r\nfin"),
                                               QStringLiteral("Jean"), QStringLiteral("Vexomar"))),
             SessionSmtp::Demarrage::Demarree);
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, Attente);
    // Compared exactly, so a second report in any row fails.
    QCOMPARE(rapport.evenements, evenements);
    QCOMPARE(rapport.etapes, etapes);
    QCOMPARE(session.etape(), etapeFinale);
    QVERIFY(!session.enCours());
    // Our side hangs up: the server sees the client go.
    if (!scenario.startsWith(QLatin1String("coupure")) && scenario != QLatin1String("quit_ferme"))
        QTRY_VERIFY_WITH_TIMEOUT(serveur.clientParti(), Attente);
    // Read from the server's journal, not from the session's view.
    QCOMPARE(serveur.commandes(), commandes);
    // Only socket errors carry a description.
    if (!rapport.descriptions.isEmpty())
        QVERIFY(!rapport.descriptions.first().isEmpty());
}

void TestSmtp::greetingSplitOverArrivalsIsOneStep()
{
    // salut_coupe sends its greeting in several pieces.
    ServeurScenario serveur(QStringLiteral("salut_coupe"));
    QVERIFY(serveur.demarrer());
    SessionSmtp session;
    RapportEnregistre rapport(session);
    QSignalSpy fin(&session, &SessionSmtp::terminee);
    session.demarrer({Hote, serveur.port()},
                     Courriel::depuis(QStringLiteral("jean@exemple.fr"),
                                      QStringLiteral("devis@vexomar.fr"), QStringLiteral("S"),
                                      QStringLiteral("corps"), QStringLiteral("J"),
                                      QStringLiteral("V")));
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, Attente);
    QCOMPARE(rapport.evenements, QStringList{QStringLiteral("succes")});

    // HELO comes only after the last piece of the greeting, and each command
    // once: three arrivals made one step.
    const QList<ServeurScenario::Entree> journal = serveur.journal();
    // -1 marks "not found", so the checks below fail if either entry is missing.
    int dernierMorceau = -1;
    int helo = -1;
    for (int i = 0; i < journal.size(); ++i) {
        // The piece that ends the greeting line; earlier pieces do not match it.
        if (journal.at(i).sens == 's' && journal.at(i).texte == "220 pret\r\n")
            dernierMorceau = i;
        // Keeps the first client line in the journal.
        if (journal.at(i).sens == 'c' && helo < 0)
            helo = i;
    }
    QVERIFY(dernierMorceau >= 0);
    // HELO must be logged after that last piece.
    QVERIFY(helo > dernierMorceau);
    QCOMPARE(journal.at(helo).texte, QByteArray("HELO exemple.fr\r\n"));
    QCOMPARE(serveur.commandes(),
             (QStringList{QStringLiteral("HELO"), QStringLiteral("MAIL"), QStringLiteral("RCPT"),
                          QStringLiteral("DATA"), QStringLiteral("QUIT")}));
}

void TestSmtp::multiLineRepliesAreOneStepEach()
{
    // multiligne answers HELO in three pieces and MAIL FROM with two lines in one piece.
    ServeurScenario serveur(QStringLiteral("multiligne"));
    QVERIFY(serveur.demarrer());
    SessionSmtp session;
    RapportEnregistre rapport(session);
    QSignalSpy fin(&session, &SessionSmtp::terminee);
    session.demarrer({Hote, serveur.port()},
                     Courriel::depuis(QStringLiteral("jean@exemple.fr"),
                                      QStringLiteral("devis@vexomar.fr"), QStringLiteral("S"),
                                      QStringLiteral("corps"), QStringLiteral("J"),
                                      QStringLiteral("V")));
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, Attente);
    QCOMPARE(rapport.evenements, QStringList{QStringLiteral("succes")});

    // MAIL FROM waits for "250 HELP", the last line of the answer to HELO,
    // and RCPT TO follows the two-line answer to MAIL FROM only once.
    const QList<ServeurScenario::Entree> journal = serveur.journal();
    QStringList ordre;
    for (const ServeurScenario::Entree &e : journal) {
        // Collects, in journal order, server pieces starting with 250 and client lines starting
        // with MAIL or RCPT.
        if (e.sens == 's' && e.texte.startsWith("250"))
            ordre.append(QString::fromLatin1(e.texte.trimmed()));
        if (e.sens == 'c' && (e.texte.startsWith("MAIL") || e.texte.startsWith("RCPT")))
            ordre.append(QString::fromLatin1(e.texte.left(4)));
    }
    // MAIL must come only after "250 HELP", and RCPT only after the two-line reply.
    QCOMPARE(ordre.mid(0, 6),
             (QStringList{QStringLiteral("250-bonjour"), QStringLiteral("250-8BITMIME"),
                          QStringLiteral("250 HELP"), QStringLiteral("MAIL"),
                          QStringLiteral("250-expediteur\r\n250 OK"), QStringLiteral("RCPT")}));
    // Each command is sent once, not once per reply line.
    QCOMPARE(serveur.commandes().count(QStringLiteral("MAIL")), 1);
    QCOMPARE(serveur.commandes().count(QStringLiteral("RCPT")), 1);
}

void TestSmtp::dotStuffingOnTheWire()
{
    ServeurScenario serveur(QStringLiteral("normal"));
    QVERIFY(serveur.demarrer());
    SessionSmtp session;
    RapportEnregistre rapport(session);
    QSignalSpy fin(&session, &SessionSmtp::terminee);
    // The body covers a dot-and-space line, a lone dot, a line starting with two dots, and a
    // character outside ASCII.
    session.demarrer({Hote, serveur.port()},
                     Courriel::depuis(QStringLiteral("jean@exemple.fr"),
                                      QStringLiteral("devis@vexomar.fr"),
                                      QStringLiteral("Demande de devis"),
                                      QStringLiteral("\r\n\r\n. \r\n.\r\n..x\r\nm²"),
                                      QStringLiteral("Jean"), QStringLiteral("Vexomar")));
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, Attente);
    QCOMPARE(rapport.evenements, QStringList{QStringLiteral("succes")});

    // Every byte the client sent, each line with CR LF.
    const QList<QByteArray> lignes = serveur.lignesClient();
    // Each leading dot is doubled and ² goes out as one byte. The end marker follows, which the
    // server logs as an empty line and then a dot line.
    QCOMPARE(lignes,
             (QList<QByteArray>{"HELO exemple.fr\r\n", "MAIL FROM:<jean@exemple.fr>\r\n",
                                "RCPT TO:<devis@vexomar.fr>\r\n", "DATA\r\n",
                                "Subject: Demande de devis\r\n",
                                "From: \"Jean\" <jean@exemple.fr>\r\n",
                                "To: \"Vexomar\" <devis@vexomar.fr>\r\n", "\r\n", "\r\n",
                                ".. \r\n", "..\r\n", "...x\r\n", "m\xb2\r\n", "\r\n", ".\r\n",
                                "QUIT\r\n"}));
}

void TestSmtp::hangUpWhileTheFailureBoxIsOpen()
{
    // helo_502_ferme refuses HELO and then hangs up.
    ServeurScenario serveur(QStringLiteral("helo_502_ferme"));
    QVERIFY(serveur.demarrer());
    SessionSmtp session;
    RapportEnregistre rapport(session);
    QSignalSpy fin(&session, &SessionSmtp::terminee);
    bool serveurParti = false;
    // Runs inside the failure report, while the session waits in it.
    rapport.pendant = [&] {
        // The box stays open until the server has hung up and the socket
        // has had every chance to say so.
        auto raccroche = [&serveur] {
            const QList<ServeurScenario::Entree> journal = serveur.journal();
            // The script logs "<fermer>" as a server entry when it closes.
            return std::any_of(journal.cbegin(), journal.cend(),
                               [](const ServeurScenario::Entree &e) {
                                   return e.sens == 's' && e.texte == "<fermer>";
                               });
        };
        QTRY_VERIFY_WITH_TIMEOUT(raccroche(), Attente);
        // The session must end while the failure report is still running, within 1 s of the
        // hang-up being logged.
        QTRY_VERIFY_WITH_TIMEOUT(fin.size() == 1, 1000);
        // Set only if both waits passed.
        serveurParti = true;
    };
    session.demarrer({Hote, serveur.port()},
                     Courriel::depuis(QStringLiteral("a@b.fr"), QStringLiteral("c@d.fr"),
                                      QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("A"),
                                      QStringLiteral("C")));
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, Attente);
    QVERIFY(serveurParti);
    // The hang-up after the refusal is no second message, and no QUIT goes
    // out on the closed connection.
    QCOMPARE(rapport.evenements, QStringList{QStringLiteral("echec")});
    // Unlike envoyerMailFailureBoxThenQuit, where the server stays connected and QUIT follows,
    // only HELO appears here.
    QCOMPARE(serveur.commandes(), QStringList{QStringLiteral("HELO")});
    QVERIFY(!session.enCours());
}

void TestSmtp::refusedConnection()
{
    // A port just released, so nothing listens there and the connection is refused.
    const quint16 port = portLibre();
    QVERIFY(port != 0);
    SessionSmtp session;
    RapportEnregistre rapport(session);
    QSignalSpy fin(&session, &SessionSmtp::terminee);
    session.demarrer({Hote, port},
                     Courriel::depuis(QStringLiteral("a@b.fr"), QStringLiteral("c@d.fr"),
                                      QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("A"),
                                      QStringLiteral("C")));
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, Attente);
    // A refusal maps to 10061, and no "echec" follows it.
    QCOMPARE(rapport.evenements, QStringList{QStringLiteral("erreur 10061")});
    QCOMPARE(rapport.descriptions.size(), 1);
    QVERIFY(!rapport.descriptions.first().isEmpty());
    // The step stays where it was.
    QCOMPARE(session.etape(), 0);
}

void TestSmtp::hostThatDoesNotResolve()
{
    SessionSmtp session;
    RapportEnregistre rapport(session);
    QSignalSpy fin(&session, &SessionSmtp::terminee);
    // .invalid is a reserved name that does not resolve; destination gives port 25.
    session.demarrer(basMail::destination(u"hote-inexistant.invalid"),
                     Courriel::depuis(QStringLiteral("a@b.fr"), QStringLiteral("c@d.fr"),
                                      QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("A"),
                                      QStringLiteral("C")));
    // Allows 30 s, since a failed lookup can take longer than Attente.
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, 30000);
    // A lookup failure maps to 11001.
    QCOMPARE(rapport.evenements, QStringList{QStringLiteral("erreur 11001")});
    QVERIFY(!rapport.descriptions.first().isEmpty());
}

void TestSmtp::secondRequestRefusedWhileRunning()
{
    // silence keeps the first dialogue running until its reply delay runs out.
    ServeurScenario serveur(QStringLiteral("silence"));
    QVERIFY(serveur.demarrer());
    SessionSmtp session;
    session.setDelaiReponse(DelaiCourt);
    RapportEnregistre rapport(session);
    QSignalSpy fin(&session, &SessionSmtp::terminee);
    const Courriel premier = Courriel::depuis(QStringLiteral("a@b.fr"), QStringLiteral("c@d.fr"),
                                              QStringLiteral("premier"), QStringLiteral("x"),
                                              QStringLiteral("A"), QStringLiteral("C"));
    // The same message with another subject, to see which one the session holds.
    Courriel second = premier;
    second.sujet = QStringLiteral("second");
    QCOMPARE(session.demarrer({Hote, serveur.port()}, premier), SessionSmtp::Demarrage::Demarree);
    // Refused while the first dialogue is running; that dialogue goes on.
    QCOMPARE(session.demarrer({Hote, serveur.port()}, second), SessionSmtp::Demarrage::Occupee);
    // The running dialogue keeps its message.
    QCOMPARE(session.courriel().sujet, QStringLiteral("premier"));
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, Attente);
    QCOMPARE(rapport.evenements, QStringList{QStringLiteral("echec")});
    // Free again once it ended.
    ServeurScenario autre(QStringLiteral("normal"));
    // A second server that answers, so the freed session can complete.
    QVERIFY(autre.demarrer());
    QCOMPARE(session.demarrer({Hote, autre.port()}, second), SessionSmtp::Demarrage::Demarree);
    // The same spy counts both ends.
    QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 2, Attente);
    QCOMPARE(rapport.evenements, (QStringList{QStringLiteral("echec"), QStringLiteral("succes")}));
}

void TestSmtp::lineEndInAFieldNeverConnects()
{
    // A listener that accepts connections but never answers.
    QTcpServer ecoute;
    QVERIFY(ecoute.listen(QHostAddress::LocalHost, 0));
    SessionSmtp session;
    session.setDelaiReponse(DelaiCourt);
    RapportEnregistre rapport(session);
    const Courriel c = Courriel::depuis(QStringLiteral("a@b.fr"), QStringLiteral("c@d.fr"),
                                        QStringLiteral("S\r\nBcc: x@y.fr"), QStringLiteral("x"),
                                        QStringLiteral("A"), QStringLiteral("C"));
    // Refused before connecting, because the subject holds CR LF.
    QCOMPARE(session.demarrer({Hote, ecoute.serverPort()}, c),
             SessionSmtp::Demarrage::ChampRefuse);
    QVERIFY(!session.enCours());
    // A connection would be waiting by now had one been asked for: a
    // refused field and then a good request find exactly one.
    Courriel bon = c;
    bon.sujet = QStringLiteral("S");
    QCOMPARE(session.demarrer({Hote, ecoute.serverPort()}, bon), SessionSmtp::Demarrage::Demarree);
    // Exactly one connection arrives: the one from the good request.
    QVERIFY(ecoute.waitForNewConnection(Attente));
    QTcpSocket *accepte = ecoute.nextPendingConnection();
    QVERIFY(accepte);
    // No connection from the refused request was waiting behind it.
    QVERIFY(!ecoute.hasPendingConnections());
    // Nothing answers, so the short delay ends the dialogue with a failure.
    QTRY_VERIFY_WITH_TIMEOUT(!session.enCours(), Attente);
    QCOMPARE(rapport.evenements, QStringList{QStringLiteral("echec")});
}

// ---- EnvoyerMail and its boxes -------------------------------------------

void TestSmtp::envoyerMailSuccessBox()
{
    if (pythonAvecAiosmtpd().isEmpty())
        QSKIP("aiosmtpd is not installed (python3-aiosmtpd)");
    ServeurAiosmtpd serveur;
    QVERIFY2(serveur.demarrer(), qPrintable(serveur.erreurs()));
    KopBoxEnregistreur boites;
    // The notice a caller shows before sending; the outcome must close it, as the check below and
    // cleanup require.
    auto *notice = new fEnCours;
    notice->show();
    // The spaces around the host and port are trimmed by destination.
    QVERIFY(basMail::EnvoyerMail(QStringLiteral(" 127.0.0.1:%1 ").arg(serveur.port()),
                                 QStringLiteral("jean@exemple.fr"),
                                 QStringLiteral("devis@vexomar.fr"),
                                 QStringLiteral("Demande de devis"), QStringLiteral("\r\n\r\nBonjour"),
                                 QStringLiteral("Jean"), QStringLiteral("Vexomar")));
    // EnvoyerMail returns true once the dialogue has started, before any outcome.
    QVERIFY(basMail::session().enCours());
    QTRY_COMPARE_WITH_TIMEOUT(boites.appels.size(), 1, Attente);
    // The success box: style 8, with a title.
    QCOMPARE(boites.appels.first(),
             appel(QStringLiteral("Le message à été envoyé avec succès."), 8,
                   QStringLiteral("Envoi terminé")));
    QTRY_VERIFY(notices().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!basMail::session().enCours(), Attente);
    QCOMPARE(serveur.recu().value(QLatin1String("mail_from")).toString(),
             QStringLiteral("jean@exemple.fr"));
    // One box only; nothing followed the success.
    QCOMPARE(boites.appels.size(), 1);
}

void TestSmtp::envoyerMailFailureBoxThenQuit()
{
    // This scenario refuses HELO with 502.
    ServeurScenario serveur(QStringLiteral("helo_502"));
    QVERIFY(serveur.demarrer());
    KopBoxEnregistreur boites;
    (new fEnCours)->show();
    QVERIFY(basMail::EnvoyerMail(QStringLiteral("127.0.0.1:%1").arg(serveur.port()),
                                 QStringLiteral("jean@exemple.fr"),
                                 QStringLiteral("devis@vexomar.fr"),
                                 QStringLiteral("Demande de devis"), QStringLiteral("x"),
                                 QStringLiteral("Jean"), QStringLiteral("Vexomar")));
    QTRY_VERIFY_WITH_TIMEOUT(!basMail::session().enCours(), Attente);
    // The failure box: style 6, no title.
    QCOMPARE(boites.appels,
             QList<Appel>{appel(QStringLiteral("Erreur d'envoi de message. Il semble que le FAI "
                                               "choisi ne soit pas le bon..."),
                                6)});
    QTRY_VERIFY(notices().isEmpty());
    // QUIT still goes out after the refused HELO.
    QCOMPARE(serveur.commandes(), (QStringList{QStringLiteral("HELO"), QStringLiteral("QUIT")}));
}

void TestSmtp::envoyerMailErrorBoxForUnknownHost()
{
    KopBoxEnregistreur boites;
    (new fEnCours)->show();
    QVERIFY(basMail::EnvoyerMail(QStringLiteral("hote-inexistant.invalid"),
                                 QStringLiteral("jean@exemple.fr"),
                                 QStringLiteral("devis@vexomar.fr"),
                                 QStringLiteral("Demande de devis"), QStringLiteral("x"),
                                 QStringLiteral("Jean"), QStringLiteral("Vexomar")));
    // Allows 30 s for the host lookup.
    QTRY_COMPARE_WITH_TIMEOUT(boites.appels.size(), 1, 30000);
    const Appel a = boites.appels.first();
    // The Winsock-style text with number 11001, followed by a non-empty description.
    QVERIFY2(a.prompt.startsWith(QStringLiteral("Winsock Error number 11001 : ")),
             qPrintable(a.prompt));
    QVERIFY(a.prompt.size() > QStringLiteral("Winsock Error number 11001 : ").size());
    QCOMPARE(a.style, 6);
    // No title.
    QCOMPARE(a.title, QString());
    QTRY_VERIFY(notices().isEmpty());
    QTRY_VERIFY(!basMail::session().enCours());
}

void TestSmtp::envoyerMailTimeOut()
{
    ServeurScenario serveur(QStringLiteral("silence"));
    QVERIFY(serveur.demarrer());
    // The default delay is 60000 ms, as restored by init.
    QCOMPARE(basMail::session().delaiReponse(), 60000);
    // Shortened so that the silence scenario times out quickly.
    basMail::session().setDelaiReponse(DelaiCourt);
    KopBoxEnregistreur boites;
    (new fEnCours)->show();
    QVERIFY(basMail::EnvoyerMail(QStringLiteral("127.0.0.1:%1").arg(serveur.port()),
                                 QStringLiteral("jean@exemple.fr"),
                                 QStringLiteral("devis@vexomar.fr"),
                                 QStringLiteral("Demande de devis"), QStringLiteral("x"),
                                 QStringLiteral("Jean"), QStringLiteral("Vexomar")));
    QTRY_COMPARE_WITH_TIMEOUT(boites.appels.size(), 1, Attente);
    // A time-out shows the same failure box as a refusal.
    QCOMPARE(boites.appels.first(),
             appel(QStringLiteral("Erreur d'envoi de message. Il semble que le FAI choisi ne "
                                  "soit pas le bon..."),
                   6));
    QTRY_VERIFY(notices().isEmpty());
    QTRY_VERIFY(!basMail::session().enCours());
    // After the time-out, our side hangs up.
    QTRY_VERIFY_WITH_TIMEOUT(serveur.clientParti(), Attente);
}

void TestSmtp::envoyerMailBusyRefusal()
{
    ServeurScenario serveur(QStringLiteral("silence"));
    QVERIFY(serveur.demarrer());
    // 1200 ms, long enough for the second call to come while the first is still running.
    basMail::session().setDelaiReponse(DelaiCourt * 3);
    KopBoxEnregistreur boites;
    (new fEnCours)->show();
    const QString hote = QStringLiteral("127.0.0.1:%1").arg(serveur.port());
    QVERIFY(basMail::EnvoyerMail(hote, QStringLiteral("jean@exemple.fr"),
                                 QStringLiteral("devis@vexomar.fr"), QStringLiteral("premier"),
                                 QStringLiteral("x"), QStringLiteral("Jean"),
                                 QStringLiteral("Vexomar")));
    // Refused at once: false, plus the busy box.
    QVERIFY(!basMail::EnvoyerMail(hote, QStringLiteral("jean@exemple.fr"),
                                  QStringLiteral("devis@vexomar.fr"), QStringLiteral("second"),
                                  QStringLiteral("x"), QStringLiteral("Jean"),
                                  QStringLiteral("Vexomar")));
    QCOMPARE(boites.appels,
             QList<Appel>{appel(QStringLiteral("Un message est déjà en cours d'envoi. Attendez la "
                                               "fin de cet envoi avant d'en demander un autre."),
                                8, QStringLiteral("Envoi du message"))});
    // The running request keeps its notice until its own outcome.
    QCOMPARE(notices().size(), 1);
    // The running dialogue still holds the first message.
    QCOMPARE(basMail::session().courriel().sujet, QStringLiteral("premier"));
    // Then the first request's own time-out adds its failure box.
    QTRY_COMPARE_WITH_TIMEOUT(boites.appels.size(), 2, Attente);
    QCOMPARE(boites.appels.at(1).style, 6);
    QTRY_VERIFY(notices().isEmpty());
}

void TestSmtp::envoyerMailRefusesLineEnds_data()
{
    // champ indexes the champs list below: sender address, recipient address, subject, sender
    // name, recipient name. nom is the wording the box uses for each.
    QTest::addColumn<int>("champ");
    QTest::addColumn<QString>("nom");
    QTest::newRow("adresse expéditeur") << 0 << QStringLiteral("votre adresse mail");
    QTest::newRow("adresse destinataire") << 1 << QStringLiteral("l'adresse du destinataire");
    QTest::newRow("sujet") << 2 << QStringLiteral("le sujet");
    QTest::newRow("nom expéditeur") << 3 << QStringLiteral("votre nom");
    QTest::newRow("nom destinataire") << 4 << QStringLiteral("le nom du destinataire");
}

void TestSmtp::envoyerMailRefusesLineEnds()
{
    QFETCH(int, champ);
    QFETCH(QString, nom);
    QTcpServer ecoute;
    QVERIFY(ecoute.listen(QHostAddress::LocalHost, 0));
    QStringList champs = {QStringLiteral("jean@exemple.fr"), QStringLiteral("devis@vexomar.fr"),
                          QStringLiteral("Demande de devis"), QStringLiteral("Jean"),
                          QStringLiteral("Vexomar")};
    // Appends CR LF and a RCPT command to the chosen field.
    champs[champ] += QStringLiteral("\r\nRCPT TO:<autre@exemple.fr>");
    KopBoxEnregistreur boites;
    // Returns false and starts no dialogue.
    QVERIFY(!basMail::EnvoyerMail(QStringLiteral("127.0.0.1:%1").arg(ecoute.serverPort()),
                                  champs.at(0), champs.at(1), champs.at(2), QStringLiteral("x"),
                                  champs.at(3), champs.at(4)));
    QCOMPARE(boites.appels,
             QList<Appel>{appel(QStringLiteral("Le message ne peut pas être envoyé : ") + nom
                                    + QStringLiteral(" contient un retour à la ligne ou un "
                                                     "caractère nul."),
                                6, QStringLiteral("Envoi du message"))});
    QVERIFY(!basMail::session().enCours());
    // Gives any connection attempt the chance to reach the listener; none may have.
    QCoreApplication::processEvents();
    QVERIFY(!ecoute.hasPendingConnections());
}

// ---- The send button on the main window ----------------------------------

std::unique_ptr<fMain> TestSmtp::ouvrir()
{
    // ouvrirFenetre opens the real main window.
    return ouvrirFenetre();
}

void TestSmtp::remplir(fMain &f, const QString &fournisseur)
{
    // Three entries: the unknown provider, one that some tests give a host in the ini, and one the
    // ini never names.
    f.cmbSMTP->clear();
    f.cmbSMTP->addItems({QStringLiteral("0 - Inconnu"), QStringLiteral("FAI d'essai"),
                         QStringLiteral("FAI absent")});
    f.cmbSMTP->setCurrentText(fournisseur);
    // Region 0 and coefficient 2 (Toiture) match what donneesExemple uses.
    f.cmbReg->setCurrentIndex(0);
    f.cmbCoef->setCurrentIndex(2);
    // txt 0 to 3 hold surface, slope, client and project, and txt 7 the mail address; txt 4 to 6
    // hold the results.
    f.txt(0)->setText(QStringLiteral("2500"));
    f.txt(1)->setText(QStringLiteral("2"));
    f.txt(2)->setText(QStringLiteral("Hélène Dupont"));
    f.txt(3)->setText(QStringLiteral("Parking"));
    f.txt(7)->setText(QStringLiteral("helene@exemple.fr"));
    // No calculation yet: the send button refreshes the results itself.
    f.txt(4)->clear();
    f.txt(5)->clear();
    f.txt(6)->clear();
}

void TestSmtp::sendChecks_data()
{
    QTest::addColumn<QString>("fournisseur");
    QTest::addColumn<bool>("enLigne");
    QTest::addColumn<QString>("vider"); // objectName-like key of the emptied input
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("questions");

    // Row names start with each check's rank. The connection test comes first for a listed
    // provider and is skipped for the unknown one, where questions is 0.
    QTest::newRow("1 pas de connexion")
        << QStringLiteral("FAI d'essai") << false << QString()
        << QStringLiteral("Vous n'êtes pas connecté à internet.") << 8
        << QStringLiteral("Connexion impossible") << QStringLiteral("txt3") << 1;
    // Offline with an empty region: the connection check fires first.
    QTest::newRow("1 passe avant les saisies")
        << QStringLiteral("FAI absent") << false << QStringLiteral("cmbReg")
        << QStringLiteral("Vous n'êtes pas connecté à internet.") << 8
        << QStringLiteral("Connexion impossible") << QStringLiteral("txt3") << 1;
    QTest::newRow("2 région")
        << QStringLiteral("FAI d'essai") << true << QStringLiteral("cmbReg")
        << QStringLiteral("Avant d'envoyer le message vous devez indiquer votre région.") << 6
        << QStringLiteral("Région manquante") << QStringLiteral("cmbReg") << 1;
    // Unknown provider, offline: no connection question is asked, so the region check fires.
    QTest::newRow("2 région, inconnu hors ligne")
        << QStringLiteral("0 - Inconnu") << false << QStringLiteral("cmbReg")
        << QStringLiteral("Avant d'envoyer le message vous devez indiquer votre région.") << 6
        << QStringLiteral("Région manquante") << QStringLiteral("cmbReg") << 0;
    QTest::newRow("3 surface de ruissellement")
        << QStringLiteral("0 - Inconnu") << true << QStringLiteral("cmbCoef")
        << QStringLiteral("Avant d'envoyer le message vous devez indiquer l'état de la surface "
                          "de ruissellement à traiter.")
        << 6 << QStringLiteral("Etat de la surface de ruissellement manquant")
        << QStringLiteral("cmbCoef") << 0;
    QTest::newRow("4 surface")
        << QStringLiteral("0 - Inconnu") << true << QStringLiteral("txt0")
        << QStringLiteral("Avant d'envoyer le message vous devez indiquer la surface de la zone "
                          "à traiter.")
        << 6 << QStringLiteral("Surface manquante") << QStringLiteral("txt0") << 0;
    QTest::newRow("5 pente")
        << QStringLiteral("0 - Inconnu") << true << QStringLiteral("txt1")
        << QStringLiteral("Avant d'envoyer le message vous devez indiquer la pente de la zone à "
                          "traiter (Entre 0 et 5%).")
        << 6 << QStringLiteral("Pente manquante") << QStringLiteral("txt1") << 0;
    QTest::newRow("6 nom")
        << QStringLiteral("0 - Inconnu") << true << QStringLiteral("txt2")
        << QStringLiteral("Avant d'envoyer le message vous devez indiquer votre nom et votre "
                          "adresse mail pour obtenir une réponse !")
        << 6 << QStringLiteral("Adresse mail manquante") << QStringLiteral("txt2") << 0;
    // The address check, with a listed provider online, after one connection question.
    QTest::newRow("7 adresse")
        << QStringLiteral("FAI d'essai") << true << QStringLiteral("txt7")
        << QStringLiteral("Avant d'envoyer le message vous devez indiquer votre adresse mail "
                          "pour obtenir une réponse !")
        << 6 << QStringLiteral("Adresse mail manquante") << QStringLiteral("txt7") << 1;
}

void TestSmtp::sendChecks()
{
    QFETCH(QString, fournisseur);
    QFETCH(bool, enLigne);
    QFETCH(QString, vider);
    QFETCH(QString, prompt);
    QFETCH(int, style);
    QFETCH(QString, titre);
    QFETCH(QString, focus);
    QFETCH(int, questions);

    auto f = ouvrir();
    remplir(*f, fournisseur);
    // Maps a key to its widget: the two combos by name, otherwise "txtN" to txt(N).
    auto controle = [&f](const QString &cle) -> QWidget * {
        if (cle == QLatin1String("cmbReg"))
            return f->cmbReg;
        if (cle == QLatin1String("cmbCoef"))
            return f->cmbCoef;
        return f->txt(cle.mid(3).toInt());
    };
    // Combos are emptied by selecting index -1.
    if (vider == QLatin1String("cmbReg"))
        f->cmbReg->setCurrentIndex(-1);
    else if (vider == QLatin1String("cmbCoef"))
        f->cmbCoef->setCurrentIndex(-1);
    else if (!vider.isEmpty())
        qobject_cast<QLineEdit *>(controle(vider))->clear();
    // Focus starts on txt3, so the focus check shows whether the box moved it.
    f->txt(3)->setFocus();
    QTRY_VERIFY(f->txt(3)->hasFocus());

    // Installed before the call, so questions counts only EnvoyerDemande's calls.
    Connexion::EtatReseauFixe reseau(enLigne);
    KopBoxEnregistreur boites;
    // A marker that any copy would replace.
    QApplication::clipboard()->setText(QStringLiteral("avant"));
    VexBas::EnvoyerDemande(*f);

    // Exactly one box, for the first check that failed.
    QCOMPARE(boites.appels, QList<Appel>{appel(prompt, style, titre)});
    QTRY_COMPARE(QApplication::focusWidget(), controle(focus));
    QCOMPARE(reseau.questions, questions);
    // Nothing was computed, copied or sent.
    QVERIFY(f->txt(5)->text().isEmpty());
    // Still the marker, so nothing was copied.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("avant"));
    QVERIFY(f->txtEnvoyer->text().isEmpty());
    QVERIFY(!basMail::session().enCours());
}

void TestSmtp::unknownProviderGoesToClipboard()
{
    // The box quotes this address from the ini.
    ProfileFile(m_ini).write(VexBas::Cles::SectionMail, VexBas::Cles::Adresse,
                             QStringLiteral("achats@vexomar.fr"));
    auto f = ouvrir();
    remplir(*f, QStringLiteral("0 - Inconnu"));
    // Offline, but the unknown provider never asks.
    Connexion::EtatReseauFixe reseau(false);
    // Fixes the date the message carries.
    VexBas::CalendrierFixe date(QDate(2024, 1, 3));
    KopBoxEnregistreur boites;

    VexBas::EnvoyerDemande(*f);

    // No connection test for the unknown provider.
    QCOMPARE(reseau.questions, 0);
    // The silent calculation filled the results the message quotes.
    QVERIFY(!f->txt(5)->text().isEmpty());
    // Rebuilds the expected message from the form and the computed results.
    DonneesDevis d;
    d.region = f->cmbReg->currentText();
    d.surfaceRuissellement = QStringLiteral("Toiture");
    d.coefficient = 2;
    d.surface = QStringLiteral("2500");
    d.pente = QStringLiteral("2");
    d.client = QStringLiteral("Hélène Dupont");
    d.affaire = QStringLiteral("Parking");
    d.mail = QStringLiteral("helene@exemple.fr");
    d.qp = f->txt(4)->text();
    d.total = f->txt(5)->text();
    d.bypass = f->txt(6)->text();
    // No locale is given, so the French default from initTestCase applies.
    const QString attendu = VexBas::composerMessage(d, QDate(2024, 1, 3));
    QVERIFY(attendu.contains(QStringLiteral("réalisé le 03/01/2024\r\n")));
    QVERIFY(attendu.contains(QStringLiteral("\r\nQP : Débit : ") + f->txt(5)->text()));

    // Not encoded, in the clipboard and in txtEnvoyer alike.
    QCOMPARE(QApplication::clipboard()->text(), attendu);
    // txtEnvoyer holds the same plain text.
    QCOMPARE(f->txtEnvoyer->text(), attendu);
    QVERIFY(attendu.contains(QStringLiteral("Client : Hélène Dupont\r\n")));

    // One box, style 8, explaining the manual send and quoting the ini's address.
    QCOMPARE(boites.appels,
             QList<Appel>{appel(
                 QStringLiteral("Vous n'avez pas indiqué votre FAI ou celui-ci n'est pas dans la "
                                "liste des FAI. Vous devrez envoyer votre message manuellement.\r\n"
                                "Le message est prêt à être envoyé. Il est copié dans le presse "
                                "papiers.\r\n"
                                "Ouvrez votre messagerie et collez le dans le corps du texte.\r\n"
                                "Pour l'envoyer à Vexomar, l'adresse est : achats@vexomar.fr"),
                 8, QStringLiteral("Envoi du message"))});
    QVERIFY(!basMail::session().enCours());
    QVERIFY(notices().isEmpty());
}

void TestSmtp::providerWithoutHostGoesToClipboard()
{
    // "FAI absent" has no key in the provider section, "FAI d'essai" an empty host.
    ProfileFile(m_ini).write(VexBas::Cles::SectionSmtp, u"FAI d'essai", QString());
    // Both providers lack a host: one is absent from the provider section, the other has an empty
    // value.
    for (const QString &fournisseur : {QStringLiteral("FAI absent"), QStringLiteral("FAI d'essai")}) {
        auto f = ouvrir();
        remplir(*f, fournisseur);
        Connexion::EtatReseauFixe reseau(true);
        VexBas::CalendrierFixe date(QDate(2024, 1, 3));
        KopBoxEnregistreur boites;
        QApplication::clipboard()->clear();
        VexBas::EnvoyerDemande(*f);
        // A listed provider asks about the connection once.
        QCOMPARE(reseau.questions, 1);
        QCOMPARE(boites.appels.size(), 1);
        // With no address in this test's ini, the box quotes Constructeur::AdresseDevis.
        QVERIFY(boites.appels.first().prompt.endsWith(
            QStringLiteral("l'adresse est : ") + VexBas::Constructeur::AdresseDevis.toString()));
        // The plain message starts with its two empty lines.
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("\r\n\r\nBonjour,")));
        QCOMPARE(f->txtEnvoyer->text(), QApplication::clipboard()->text());
        QVERIFY(!basMail::session().enCours());
    }
}

void TestSmtp::networkPathDelivers()
{
    if (pythonAvecAiosmtpd().isEmpty())
        QSKIP("aiosmtpd is not installed (python3-aiosmtpd)");
    ServeurAiosmtpd serveur;
    QVERIFY2(serveur.demarrer(), qPrintable(serveur.erreurs()));
    // Points FAI d'essai at the local aiosmtpd.
    ProfileFile(m_ini).write(VexBas::Cles::SectionSmtp, u"FAI d'essai",
                             QStringLiteral("127.0.0.1:%1").arg(serveur.port()));

    auto f = ouvrir();
    remplir(*f, QStringLiteral("FAI d'essai"));
    Connexion::EtatReseauFixe reseau(true);
    VexBas::CalendrierFixe date(QDate(2024, 1, 3));
    KopBoxEnregistreur boites;
    QApplication::clipboard()->setText(QStringLiteral("avant"));

    VexBas::EnvoyerDemande(*f);

    // The notice is up while the dialogue runs; the pointer is back already.
    const QList<fEnCours *> n = notices();
    QCOMPARE(n.size(), 1);
    // The notice's text while sending.
    QCOMPARE(n.first()->Label1()->text(), QStringLiteral("Envoi en cours. Veuillez patienter..."));
    // The pointer is restored before the dialogue ends.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(basMail::session().enCours());

    QTRY_COMPARE_WITH_TIMEOUT(boites.appels.size(), 1, Attente);
    QCOMPARE(boites.appels.first(),
             appel(QStringLiteral("Le message à été envoyé avec succès."), 8,
                   QStringLiteral("Envoi terminé")));
    QTRY_VERIFY(notices().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!basMail::session().enCours(), Attente);

    const QJsonObject recu = serveur.recu();
    QCOMPARE(recu.value(QLatin1String("helo")).toString(), QStringLiteral("exemple.fr"));
    QCOMPARE(recu.value(QLatin1String("mail_from")).toString(), QStringLiteral("helene@exemple.fr"));
    // The recipient is Constructeur::AdresseDevis.
    QCOMPARE(recu.value(QLatin1String("rcpt_tos")).toArray(),
             QJsonArray{VexBas::Constructeur::AdresseDevis.toString()});
    const QByteArray donnees = recu.value(QLatin1String("data")).toString().toLatin1();
    // The headers are followed directly by the message's own two empty lines, with no extra line
    // between them.
    QVERIFY(donnees.startsWith("Subject: Demande de devis\r\n"
                               "From: \"H\xe9l\xe8ne Dupont\" <helene@exemple.fr>\r\n"
                               "To: \"Vexomar\" <devis@vexomar.fr>\r\n\r\n\r\nBonjour,\r\n"));
    QVERIFY(donnees.contains("\r\nClient : H&eacute;l&egrave;ne Dupont\r\n"));
    QVERIFY(donnees.contains("\r\nR&eacute;gion : 1 Nord de la France\r\n"));
    QVERIFY(donnees.contains(" 2500 m\xb2\r\n"));
    QVERIFY(donnees.contains("le 03/01/2024\r\n"));
    // The message's last two line ends, the empty piece after them and the
    // line end before the final dot.
    QVERIFY(donnees.endsWith("\r\nCordialement,\r\n\r\n\r\n\r\n"));
    // The clipboard path was not taken.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("avant"));
    // txtEnvoyer stays empty too.
    QVERIFY(f->txtEnvoyer->text().isEmpty());
}

void TestSmtp::networkPathRefusedWhileBusy()
{
    ServeurScenario serveur(QStringLiteral("silence"));
    QVERIFY(serveur.demarrer());
    ProfileFile(m_ini).write(VexBas::Cles::SectionSmtp, u"FAI d'essai",
                             QStringLiteral("127.0.0.1:%1").arg(serveur.port()));
    // Long enough for the second press to come while the first is running.
    basMail::session().setDelaiReponse(DelaiCourt * 3);
    auto f = ouvrir();
    remplir(*f, QStringLiteral("FAI d'essai"));
    Connexion::EtatReseauFixe reseau(true);
    KopBoxEnregistreur boites;

    VexBas::EnvoyerDemande(*f);
    QVERIFY(basMail::session().enCours());
    QCOMPARE(notices().size(), 1);
    // The second press, made while busy.
    VexBas::EnvoyerDemande(*f);
    // Refused before a second notice goes up.
    QCOMPARE(boites.appels, QList<Appel>{appel(basMail::messageOccupe(), 8,
                                               QStringLiteral("Envoi du message"))});
    // Still one notice.
    QCOMPARE(notices().size(), 1);
    QVERIFY(!QApplication::overrideCursor());
    // The first request's time-out adds the failure box.
    QTRY_COMPARE_WITH_TIMEOUT(boites.appels.size(), 2, Attente);
    QCOMPARE(boites.appels.at(1).prompt, basMail::messageEchec());
    QTRY_VERIFY(notices().isEmpty());
}

// Creates the application object before the tests run, since they use widgets and the clipboard.
QTEST_MAIN(TestSmtp)
#include "tst_smtp.moc"
