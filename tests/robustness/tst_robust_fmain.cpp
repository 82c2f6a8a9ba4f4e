// Bad inputs through the real main window: letters pasted or dropped into the
// number fields, a 40-digit surface, a lone comma for the slope, texts of ten
// thousand characters, a settings file of random bytes, a settings file that
// cannot be written, and no product-sheet folder. Each ends in its box with
// its exact words, or in a safe default; nothing already saved is lost.
//
// This executable is built in a folder of its own, without pdf/ beside it,
// and the freedesktop.org folders are the test's own: no product sheet can be
// found anywhere.

#include "common/fenetre_ouverte.h"
#include "common/xdg_isole.h"
#include "dialogs/kopbox.h"
#include "documents/services.h"
#include "mascot/cadeau.h"
#include "quote/connexion.h"
#include "settings/attente.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "ui/main/fmain.h"
#include "ui/main/imagecontrol.h"
#include "ui/main/vexbas.h"

#include <QtTest>

#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <memory>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

using kopBoxBas::Appel;
using kopBoxBas::KopBoxEnregistreur;

namespace {

// How a text reaches a field.
enum class Maniere {
    Frappe,       // typed key by key, through the key filter
    CtrlV,        // Ctrl+V as Qt Test sends it (text "v")
    CtrlVX11,     // Ctrl+V as X11 sends it (the control character 0x16)
    ShiftInser,   // Shift+Insert
    MenuColler,   // "Coller" of the field's context menu
    SetText,      // the text set whole, as a drop on an empty field leaves it
    Deposer,      // a real drop of text with the mouse on the emptied field
};

const QString Quarante = QStringLiteral("1234567890123456789012345678901234567890");

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

QStringList contenu(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString messageEchec(const QString &fichier)
{
    return QStringLiteral("Les données n'ont pas pu être enregistrées dans le fichier :\r\n")
        + QDir::toNativeSeparators(fichier);
}

quint32 graine()
{
    bool ok = false;
    const quint32 g = quint32(qEnvironmentVariableIntValue("VEXOMAR_GRAINE", &ok));
    return ok ? g : QRandomGenerator::system()->generate();
}

// As root, permissions stop no write: for the time of a save the process
// becomes an ordinary user ("nobody"), keeping root as its saved identity to
// come back. Does nothing for an ordinary user.
class IdentiteOrdinaire
{
public:
    IdentiteOrdinaire()
    {
#if defined(Q_OS_LINUX)
        if (::geteuid() == 0)
            m_change = ::setresuid(65534, 65534, 0) == 0;
        m_possible = ::geteuid() != 0;
#endif
    }
    ~IdentiteOrdinaire()
    {
#if defined(Q_OS_LINUX)
        if (m_change && ::setresuid(0, 0, 0) != 0)
            qFatal("could not become root again");
#endif
    }
    IdentiteOrdinaire(const IdentiteOrdinaire &) = delete;
    IdentiteOrdinaire &operator=(const IdentiteOrdinaire &) = delete;

    // False when the process is root and could not leave it.
    bool possible() const { return m_possible; }

private:
    bool m_change = false;
    bool m_possible = true;
};

} // namespace

Q_DECLARE_METATYPE(Maniere)

class TestRobustFMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedInputs_data();
    void refusedInputs();
    void quoteWithAFortyDigitSurface_data();
    void quoteWithAFortyDigitSurface();
    void longTexts_data();
    void longTexts();
    void garbageSettingsFile_data();
    void garbageSettingsFile();
    void unwritableSettings_data();
    void unwritableSettings();
    void noProductSheetFolder_data();
    void noProductSheetFolder();

private:
    std::unique_ptr<fMain> ouvrir();
    void calculerNord(fMain &f);
    void saisir(QLineEdit *champ, const QString &texte);
    void associerLecteur(bool associer);

    QTemporaryDir m_racine;
    QString m_ini;
    std::unique_ptr<VexBas::AttenteEnregistree> m_attente;
    std::unique_ptr<VexBas::AttenteInstallee> m_attenteInstallee;
};

void TestRobustFMain::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QVERIFY(m_racine.isValid());
    // An ordinary user must be able to reach the folders below (unwritableSettings).
    QFile(m_racine.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup);

    // The freedesktop.org folders are this test's own: no installed pdf
    // folder, no PDF reader unless associerLecteur gives one.
    isolerXdg(m_racine);
}

void TestRobustFMain::init()
{
    static int n = 0;
    m_ini = m_racine.filePath(QStringLiteral("vexomar%1.ini").arg(++n));
    qputenv("VEXOMAR_INI", m_ini.toLocal8Bit());
    m_attente = std::make_unique<VexBas::AttenteEnregistree>();
    m_attenteInstallee = std::make_unique<VexBas::AttenteInstallee>(*m_attente);
    VexBas::DerniereSurface.clear();
    VexBas::DernierePente.clear();
    VexBas::AltEnfonce = false;
    VexBas::CalculEnCours = false;
    associerLecteur(false);
}

void TestRobustFMain::cleanup()
{
    m_attenteInstallee.reset();
    m_attente.reset();
    VexBas::DechargerCadeau();
}

std::unique_ptr<fMain> TestRobustFMain::ouvrir()
{
    return ouvrirFenetre();
}

// The first worked example, computed with the button.
void TestRobustFMain::calculerNord(fMain &f)
{
    f.choisirRegion(0);
    f.choisirCoefficient(0);
    f.txt(0)->setText(QStringLiteral("2000"));
    f.txt(1)->setText(QStringLiteral("1"));
    QTest::mouseClick(f.imgCalc, Qt::LeftButton);
    QCOMPARE(f.txt(4)->text(), QStringLiteral("0,070"));
    QCOMPARE(f.txt(5)->text(), QStringLiteral("69,90"));
    QCOMPARE(f.txt(6)->text(), QStringLiteral("13,98"));
}

// Typed character by character, as the keyboard sends them.
void TestRobustFMain::saisir(QLineEdit *champ, const QString &texte)
{
    champ->setFocus();
    QTRY_VERIFY(champ->hasFocus());
    champ->selectAll();
    QTest::keyClick(champ, Qt::Key_Backspace);
    for (QChar c : texte) {
        const int code = c.isLetterOrNumber() && c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent appui(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        QKeyEvent relache(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(champ, &appui);
        QCoreApplication::sendEvent(champ, &relache);
    }
}

void TestRobustFMain::associerLecteur(bool associer)
{
    const QString xdg = m_racine.filePath(QStringLiteral("xdg"));
    QDir(xdg).removeRecursively();
    if (!associer)
        return;
    const QString lecteur = m_racine.filePath(QStringLiteral("lecteur/lire"));
    QDir().mkpath(QFileInfo(lecteur).path());
    ecrire(lecteur, "#!/bin/sh\n");
    QFile(lecteur).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QDir().mkpath(xdg + QStringLiteral("/data/applications"));
    QDir().mkpath(xdg + QStringLiteral("/config"));
    ecrire(xdg + QStringLiteral("/data/applications/lecteur-essai.desktop"),
           "[Desktop Entry]\nType=Application\nName=Lecteur d'essai\nExec=" + lecteur.toUtf8()
               + " %U\nMimeType=application/pdf;\n");
    ecrire(xdg + QStringLiteral("/config/mimeapps.list"),
           "[Default Applications]\napplication/pdf=lecteur-essai.desktop;\n");
}

// Letters, a lone comma and gigantic numbers in the surface and slope
// fields, then Calculer: either the key filter kept them out and the
// calculation goes on, or the calculation refuses them with its box, sends the
// focus to the field and leaves the results and the saved file as they were.
void TestRobustFMain::refusedInputs_data()
{
    QTest::addColumn<int>("champ");
    QTest::addColumn<Maniere>("maniere");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("dansLeChamp");
    QTest::addColumn<QString>("message");

    const QString surfaceInvalide = QStringLiteral("La surface indiquée n'est pas un nombre valide");
    const QString penteInvalide = QStringLiteral("La pente indiquée n'est pas un nombre valide");
    const QString tropGrande = QStringLiteral("La surface indiquée est trop grande pour être calculée");
    const QString negative = QStringLiteral("La surface à traiter ne peut pas être négative");

    QTest::newRow("surface: letters, Ctrl+V") << 0 << Maniere::CtrlV << "abc" << "2000" << "";
    QTest::newRow("surface: letters, Ctrl+V as X11 sends it") << 0 << Maniere::CtrlVX11 << "abc" << "2000" << "";
    QTest::newRow("surface: letters, Shift+Insert") << 0 << Maniere::ShiftInser << "abc" << "abc" << surfaceInvalide;
    QTest::newRow("surface: letters, context menu") << 0 << Maniere::MenuColler << "abc" << "abc" << surfaceInvalide;
    QTest::newRow("surface: digits then letters, context menu") << 0 << Maniere::MenuColler << "12abc" << "12abc" << surfaceInvalide;
    QTest::newRow("surface: letters, setText") << 0 << Maniere::SetText << "abc" << "abc" << surfaceInvalide;
    QTest::newRow("surface: letters, mouse drop") << 0 << Maniere::Deposer << "abc" << "abc" << surfaceInvalide;
    QTest::newRow("surface: exponent, context menu") << 0 << Maniere::MenuColler << "1e5" << "1e5" << surfaceInvalide;
    QTest::newRow("surface: minus sign, context menu") << 0 << Maniere::MenuColler << "-5" << "-5" << negative;
    QTest::newRow("surface: blanks around, context menu") << 0 << Maniere::MenuColler << " 2000 " << " 2000 " << "";
    QTest::newRow("surface: 40 digits typed") << 0 << Maniere::Frappe << Quarante << Quarante << tropGrande;
    QTest::newRow("surface: 40 digits, context menu") << 0 << Maniere::MenuColler << Quarante << Quarante << tropGrande;
    QTest::newRow("surface: 2^63 - 1") << 0 << Maniere::Frappe << "9223372036854775807" << "9223372036854775807" << tropGrande;

    QTest::newRow("slope: letters, Ctrl+V") << 1 << Maniere::CtrlV << "abc" << "1" << "";
    QTest::newRow("slope: letters, Ctrl+V as X11 sends it") << 1 << Maniere::CtrlVX11 << "abc" << "1" << "";
    QTest::newRow("slope: letters, Shift+Insert") << 1 << Maniere::ShiftInser << "abc" << "a" << penteInvalide;
    QTest::newRow("slope: letters, context menu") << 1 << Maniere::MenuColler << "abc" << "a" << penteInvalide;
    QTest::newRow("slope: letters, setText") << 1 << Maniere::SetText << "abc" << "a" << penteInvalide;
    QTest::newRow("slope: letter, mouse drop") << 1 << Maniere::Deposer << "x" << "x" << penteInvalide;
    QTest::newRow("slope: lone comma typed") << 1 << Maniere::Frappe << "," << "," << penteInvalide;
    QTest::newRow("slope: full stop typed, a lone comma") << 1 << Maniere::Frappe << "." << "," << penteInvalide;
    QTest::newRow("slope: lone comma, context menu") << 1 << Maniere::MenuColler << "," << "," << penteInvalide;
}

void TestRobustFMain::refusedInputs()
{
    QFETCH(int, champ);
    QFETCH(Maniere, maniere);
    QFETCH(QString, texte);
    QFETCH(QString, dansLeChamp);
    QFETCH(QString, message);

    KopBoxEnregistreur boite;
    auto f = ouvrir();
    calculerNord(*f);
    QTest::mouseClick(f->imgSauv, Qt::LeftButton);
    const QByteArray sauve = lire(m_ini);
    QVERIFY(!sauve.isEmpty());
    QVERIFY(boite.appels.isEmpty());
    // The save's notice window took the activation with it.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));

    QLineEdit *ligne = f->txt(champ);
    QGuiApplication::clipboard()->setText(texte);
    ligne->setFocus();
    QTRY_VERIFY(ligne->hasFocus());
    ligne->selectAll();
    switch (maniere) {
    case Maniere::Frappe:
        saisir(ligne, texte);
        break;
    case Maniere::CtrlV:
        QTest::keyClick(ligne, Qt::Key_V, Qt::ControlModifier);
        break;
    case Maniere::CtrlVX11: {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        QCoreApplication::sendEvent(ligne, &appui);
        QCoreApplication::sendEvent(ligne, &relache);
        break;
    }
    case Maniere::ShiftInser:
        QTest::keyClick(ligne, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Maniere::MenuColler: {
        std::unique_ptr<QMenu> menu(ligne->createStandardContextMenu());
        // Named "edit-paste" from Qt 6.5 on; "&Paste" with its shortcut before.
        QAction *coller = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        for (QAction *a : menu->actions()) {
            if (!coller && a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste")))
                coller = a;
        }
        QVERIFY(coller);
        QVERIFY(coller->isEnabled());
        coller->trigger();
        break;
    }
    case Maniere::SetText:
        ligne->setText(texte);
        break;
    case Maniere::Deposer: {
        ligne->clear();
        QMimeData donnees;
        donnees.setText(texte);
        const QPointF point(ligne->width() / 2.0, ligne->height() / 2.0);
        QDragEnterEvent entree(point.toPoint(), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ligne, &entree);
        QVERIFY(entree.isAccepted());
        QDragMoveEvent mouvement(point.toPoint(), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ligne, &mouvement);
        QDropEvent depot(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ligne, &depot);
        break;
    }
    }
    QCOMPARE(ligne->text(), dansLeChamp);
    QVERIFY(boite.appels.isEmpty());

    m_attente->durees.clear();
    QTest::mouseClick(f->imgCalc, Qt::LeftButton);
    if (message.isEmpty()) {
        QVERIFY(boite.appels.isEmpty());
        QCOMPARE(m_attente->durees.size(), 8); // computed: the panel blinked
    } else {
        QCOMPARE(boite.appels.size(), 1);
        QCOMPARE(boite.appels[0], (Appel{message, 0, QString(), QString(), QString(), QString()}));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ligne));
        QVERIFY(m_attente->durees.isEmpty());
    }
    // The results of the worked example stay, and so does the saved file.
    QCOMPARE(f->txt(4)->text(), QStringLiteral("0,070"));
    QCOMPARE(f->txt(5)->text(), QStringLiteral("69,90"));
    QCOMPARE(f->txt(6)->text(), QStringLiteral("13,98"));
    QVERIFY(!VexBas::CalculEnCours);

    // Leaving the field and crossing the bare window compute silently.
    f->txt(2)->setFocus();
    QTRY_VERIFY(f->txt(2)->hasFocus());
    f->mouseMoveFond();
    QCOMPARE(boite.appels.size(), message.isEmpty() ? 0 : 1);
    QCOMPARE(f->txt(5)->text(), QStringLiteral("69,90"));
    QCOMPARE(lire(m_ini), sauve);

    // The next start finds what was saved.
    f.reset();
    auto suivante = ouvrir();
    QCOMPARE(suivante->txt(0)->text(), QStringLiteral("2000"));
    QCOMPARE(suivante->txt(1)->text(), QStringLiteral("1"));
    QCOMPARE(suivante->txt(5)->text(), QStringLiteral("69,90"));
}

// The send button with a surface of 40 digits and the "0 - Inconnu"
// provider: the silent calculation refuses the surface, and the message goes
// to the clipboard with the results the window shows: none on a fresh window
// (the model lines then send the maker back to the inputs), those of the
// last calculation otherwise.
void TestRobustFMain::quoteWithAFortyDigitSurface_data()
{
    QTest::addColumn<bool>("calculAvant");
    QTest::addColumn<QString>("qp");
    QTest::addColumn<QString>("total");

    QTest::newRow("fresh window") << false << "" << "";
    QTest::newRow("after the 2000 m2 example") << true << "0,070" << "69,90";
}

void TestRobustFMain::quoteWithAFortyDigitSurface()
{
    QFETCH(bool, calculAvant);
    QFETCH(QString, qp);
    QFETCH(QString, total);

    KopBoxEnregistreur boite;
    Connexion::EtatReseauFixe horsLigne(false);
    auto f = ouvrir();
    if (calculAvant)
        calculerNord(*f);
    f->txt(0)->setText(Quarante);
    f->choisirRegion(0);
    f->choisirCoefficient(0);
    f->txt(2)->setText(QStringLiteral("Dupont"));
    f->txt(7)->setText(QStringLiteral("dupont@exemple.fr"));
    QCOMPARE(f->cmbSMTP->currentText(), QStringLiteral("0 - Inconnu"));
    QVERIFY(boite.appels.isEmpty());

    QTest::mouseClick(f->imgCalc, Qt::LeftButton);
    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(boite.appels[0].prompt, QStringLiteral("La surface indiquée est trop grande pour être calculée"));

    QTest::mouseClick(f->imgEnv, Qt::LeftButton);
    QCOMPARE(boite.appels.size(), 2);
    QCOMPARE(boite.appels[1].style, 8);
    QCOMPARE(boite.appels[1].title, QStringLiteral("Envoi du message"));
    QVERIFY(boite.appels[1].prompt.startsWith(QStringLiteral("Vous n'avez pas indiqué votre FAI")));
    const QString message = QGuiApplication::clipboard()->text();
    QCOMPARE(f->txtEnvoyer->text(), message);
    // The lines up to the model lists stand at fixed places.
    const QStringList lignes = message.split(QStringLiteral("\r\n"));
    QCOMPARE(lignes[8], QStringLiteral("Client : Dupont"));
    QCOMPARE(lignes[14], QStringLiteral("Surface de la zone à traiter : ") + Quarante + QStringLiteral(" m²"));
    QCOMPARE(lignes[18], QStringLiteral("QP : Débit de pointe : ") + qp + QStringLiteral(" m3/s"));
    QCOMPARE(lignes[19], QStringLiteral("QP : Débit : ") + total + QStringLiteral(" l/s (traitement total)"));
    QCOMPARE(message.contains(QStringLiteral("Séparateur hors normes. Consultez Vexomar !")), !calculAvant);
}

// Ten thousand characters in the client, project and e-mail fields: saved,
// read back at the next start and put whole into the quote message.
// Windows-1252 cannot hold some characters (each becomes "?"), and the file's
// format takes blanks and one pair of outer quotes off a value.
void TestRobustFMain::longTexts_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("relu");

    auto remplir = [](const QString &debut, const QString &motif, const QString &fin) {
        QString t = debut;
        for (qsizetype i = 0; t.size() < 10000 - fin.size(); ++i)
            t += motif[i % motif.size()];
        return t + fin;
    };
    const QString ascii = remplir(QStringLiteral("#lient "), QStringLiteral("abcdefghijklmnopqrstuvwxyz 0123456789"), QStringLiteral("."));
    QTest::newRow("ASCII") << ascii << ascii;
    const QString accents = remplir(QStringLiteral("#ité "), QStringLiteral("éèàçùœŒŸ€…«»°²—‘’“”ß"), QStringLiteral("Ÿ"));
    QTest::newRow("Windows-1252 letters and signs") << accents << accents;
    const QString syntaxe = remplir(QStringLiteral("#[Personnalisation] "), QStringLiteral("Client=x ;[a]\"'\t= "), QStringLiteral("]"));
    QTest::newRow("signs of the file's syntax inside") << syntaxe << syntaxe;
    const QString horsJeu = remplir(QStringLiteral("#ódź 😀 "), QStringLiteral("ŁŃ日本ab"), QStringLiteral("x"));
    QString horsJeuRelu = horsJeu;
    horsJeuRelu.replace(QStringLiteral("😀"), QStringLiteral("?"));
    for (QChar c : {QChar(u'Ł'), QChar(u'Ń'), QChar(u'日'), QChar(u'本'), QChar(u'ź')})
        horsJeuRelu.replace(c, QLatin1Char('?'));
    QTest::newRow("characters Windows-1252 lacks") << horsJeu << horsJeuRelu;
    const QString guillemets = QStringLiteral("  \"") + remplir(QStringLiteral("#uillemets "), QStringLiteral("abc "), QStringLiteral("z\"  "));
    QTest::newRow("outer blanks and quotes") << guillemets << guillemets.trimmed().mid(1).chopped(1);
}

void TestRobustFMain::longTexts()
{
    QFETCH(QString, texte);
    QFETCH(QString, relu);

    // One text per field, told apart by their marked letter.
    struct Champ
    {
        int index;
        QChar lettre;
        int ligne; // of the quote message
    };
    const Champ champs[] = {{2, u'C', 8}, {3, u'A', 9}, {7, u'M', 10}};
    auto pour = [](QString t, QChar lettre) { return t.replace(t.indexOf(QLatin1Char('#')), 1, lettre); };

    KopBoxEnregistreur boite;
    {
        auto f = ouvrir();
        for (const Champ &c : champs) {
            f->txt(c.index)->setText(pour(texte, c.lettre));
            QCOMPARE(f->txt(c.index)->text().size(), texte.size());
        }
        QTest::mouseClick(f->imgSauv, Qt::LeftButton);
        QVERIFY(boite.appels.isEmpty());
        QCOMPARE(m_attente->durees.last(), 1000); // "Enregistrement effectué !"
    }
    auto f = ouvrir();
    for (const Champ &c : champs)
        QCOMPARE(f->txt(c.index)->text(), pour(relu, c.lettre));
    QVERIFY(!VexBas::DonneesModifiees(*f));

    f->choisirRegion(0);
    f->choisirCoefficient(0);
    QTest::mouseClick(f->imgEnv, Qt::LeftButton);
    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(boite.appels[0].title, QStringLiteral("Envoi du message"));
    const QString message = QGuiApplication::clipboard()->text();
    QCOMPARE(f->txtEnvoyer->text(), message);
    const QStringList lignes = message.split(QStringLiteral("\r\n"));
    const QString debuts[] = {QStringLiteral("Client : "), QStringLiteral("Affaire : "), QStringLiteral("Mail : ")};
    for (std::size_t i = 0; i < std::size(champs); ++i)
        QCOMPARE(lignes[champs[i].ligne], debuts[i] + pour(relu, champs[i].lettre));
    QCOMPARE(lignes[19], QStringLiteral("QP : Débit : 69,90 l/s (traitement total)"));
}

// A settings file of 1 MiB of random bytes (NUL, CR, LF alone, 0x80-0xFF
// included): the window starts with the defaults, or with the inputs of a
// section that stands among the random bytes; a save changes the inputs'
// lines only, and every other byte stays.
void TestRobustFMain::garbageSettingsFile_data()
{
    QTest::addColumn<bool>("avecSection");
    QTest::newRow("random bytes only") << false;
    QTest::newRow("inputs' section among random bytes") << true;
}

void TestRobustFMain::garbageSettingsFile()
{
    QFETCH(bool, avecSection);

    const quint32 g = graine();
    qInfo("seed %u (VEXOMAR_GRAINE=%u makes the same bytes)", g, g);
    QRandomGenerator hasard(g);
    QByteArray dechets(1 << 20, Qt::Uninitialized);
    for (char &c : dechets)
        c = char(hasard.bounded(256));
    for (const char *present : {"\0", "\r", "\n", "\x80", "\xFF"})
        QVERIFY(dechets.contains(QByteArrayView(present, 1)));
    bool lfSeul = false;
    for (qsizetype i = 1; i < dechets.size() && !lfSeul; ++i)
        lfSeul = dechets[i] == '\n' && dechets[i - 1] != '\r';
    QVERIFY(lfSeul);

    const QByteArray lignesSaisies[] = {
        "R\xE9gion=2\r\n", "Coefficient=3\r\n", "Surface=10000\r\n", "Pente=5\r\n",
        "Client=Dupont\r\n", "Affaire=Parking\r\n", "Mail=dupont@exemple.fr\r\n", "SMTP=0\r\n",
    };
    qsizetype placeClient = -1;
    if (avecSection) {
        QByteArray section = "\r\n[Personnalisation]\r\n";
        for (const QByteArray &l : lignesSaisies) {
            if (l.startsWith("Client="))
                placeClient = (1 << 19) + section.size();
            section += l;
        }
        section += "[Fin des saisies]\r\n";
        dechets.insert(1 << 19, section);
    }
    QVERIFY(ecrire(m_ini, dechets));

    KopBoxEnregistreur boite;
    QElapsedTimer horloge;
    horloge.start();
    auto f = ouvrir();
    qInfo("start-up on a %lld-byte settings file: %lld ms", qlonglong(dechets.size()), horloge.elapsed());
    QVERIFY(boite.appels.isEmpty());
    QCOMPARE(f->cmbSMTP->count(), 26);
    QCOMPARE(f->cmbSMTP->currentIndex(), 0);
    QVERIFY(f->lbl(17)->text().contains(QStringLiteral("\r\nTél.: ")));
    if (avecSection) {
        QCOMPARE(f->cmbReg->currentIndex(), 2);
        QCOMPARE(f->cmbCoef->currentIndex(), 3);
        QCOMPARE(f->txt(0)->text(), QStringLiteral("10000"));
        QCOMPARE(f->txt(1)->text(), QStringLiteral("5"));
        QCOMPARE(f->txt(2)->text(), QStringLiteral("Dupont"));
        QCOMPARE(f->txt(4)->text(), QStringLiteral("0,023"));
    } else {
        QCOMPARE(f->cmbReg->currentIndex(), -1);
        QCOMPARE(f->cmbCoef->currentIndex(), -1);
        QCOMPARE(f->txt(0)->text(), QStringLiteral("2000"));
        QCOMPARE(f->txt(1)->text(), QStringLiteral("1"));
        QCOMPARE(f->txt(2)->text(), QString());
        QCOMPARE(f->txt(4)->text(), QString());
    }

    // The first start wrote its provider list after the bytes, which stay.
    const QByteArray apresDemarrage = lire(m_ini);
    QByteArray attendu = dechets;
    if (!attendu.endsWith('\r') && !attendu.endsWith('\n'))
        attendu += "\r\n";
    QVERIFY(apresDemarrage.startsWith(attendu));
    QVERIFY(apresDemarrage.mid(attendu.size()).startsWith("["));
    QVERIFY(apresDemarrage.endsWith("\r\n"));

    f->txt(2)->setText(QStringLiteral("Martin"));
    horloge.restart();
    QTest::mouseClick(f->imgSauv, Qt::LeftButton);
    qInfo("save into it: %lld ms", horloge.elapsed());
    QVERIFY(boite.appels.isEmpty());
    const QByteArray apresSauvegarde = lire(m_ini);
    if (avecSection) {
        // The client's line is replaced where it stands; the other inputs
        // are written again with the same bytes.
        attendu = apresDemarrage;
        attendu.replace(placeClient, qsizetype(qstrlen("Client=Dupont\r\n")), "Client=Martin\r\n");
    } else {
        // A new section at the end.
        attendu = apresDemarrage + "[Personnalisation]\r\nR\xE9gion=-1\r\nCoefficient=-1\r\nSurface=2000\r\n"
                                   "Pente=1\r\nClient=Martin\r\nAffaire=\r\nMail=\r\nSMTP=0\r\n";
    }
    QCOMPARE(apresSauvegarde.size(), attendu.size());
    QVERIFY(apresSauvegarde == attendu);

    f.reset();
    auto suivante = ouvrir();
    QCOMPARE(suivante->txt(2)->text(), QStringLiteral("Martin"));
    QVERIFY(boite.appels.isEmpty());
}

// Saving where the settings file cannot be written: the style-6 box names the
// file, no confirmation follows, the old file keeps its bytes and no
// temporary file stays beside it.
void TestRobustFMain::unwritableSettings_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("folder read-only (555)") << "dossier";
    QTest::newRow("file read-only (444)") << "fichier";
    QTest::newRow("folder is a regular file") << "parent-fichier";
    QTest::newRow("folder missing") << "parent-absent";
}

void TestRobustFMain::unwritableSettings()
{
    QFETCH(QString, cas);

    const QString dossier = m_racine.filePath(QStringLiteral("lecture-seule-") + cas);
    QVERIFY(QDir().mkpath(dossier));
    QString ini = dossier + QStringLiteral("/vexomar.ini");
    const QString bloqueur = dossier + QStringLiteral("/un-fichier");
    if (cas == QLatin1String("parent-fichier")) {
        QVERIFY(ecrire(bloqueur, "pas un dossier\n"));
        ini = bloqueur + QStringLiteral("/vexomar.ini");
    } else if (cas == QLatin1String("parent-absent")) {
        ini = dossier + QStringLiteral("/absent/vexomar.ini");
    }
    qputenv("VEXOMAR_INI", ini.toLocal8Bit());

    KopBoxEnregistreur boite;
    const bool ancienFichier = cas == QLatin1String("dossier") || cas == QLatin1String("fichier");
    if (ancienFichier) {
        auto f = ouvrir();
        f->txt(2)->setText(QStringLiteral("Ancien client"));
        QTest::mouseClick(f->imgSauv, Qt::LeftButton);
        QVERIFY(boite.appels.isEmpty());
    }
    const QByteArray avant = lire(ini);
    QCOMPARE(avant.isEmpty(), !ancienFichier);

    using P = QFileDevice;
    auto remettre = qScopeGuard([&] {
        QFile(dossier).setPermissions(P::ReadOwner | P::WriteOwner | P::ExeOwner);
        QFile(ini).setPermissions(P::ReadOwner | P::WriteOwner);
    });
    if (cas == QLatin1String("dossier")) {
        // The file itself may be written by anyone: only the folder stops it.
        QVERIFY(QFile(ini).setPermissions(P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup
                                          | P::ReadOther | P::WriteOther));
        QVERIFY(QFile(dossier).setPermissions(P::ReadOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup
                                              | P::ReadOther | P::ExeOther));
    } else if (cas == QLatin1String("fichier")) {
        QVERIFY(QFile(ini).setPermissions(P::ReadOwner | P::ReadGroup | P::ReadOther));
        QVERIFY(QFile(dossier).setPermissions(P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup
                                              | P::WriteGroup | P::ExeGroup | P::ReadOther
                                              | P::WriteOther | P::ExeOther));
    }
    const QStringList dossierAvant = contenu(dossier);
    const QByteArray bloqueurAvant = lire(bloqueur);

    auto f = ouvrir();
    QCOMPARE(f->txt(2)->text(), ancienFichier ? QStringLiteral("Ancien client") : QString());
    QVERIFY(boite.appels.isEmpty());
    f->txt(2)->setText(QStringLiteral("Nouveau client"));
    m_attente->durees.clear();
    {
        IdentiteOrdinaire identite;
        if (!identite.possible())
            QSKIP("running as root, and could not take an ordinary user's identity");
        // It can read the file: only the writing is refused.
        if (ancienFichier)
            QVERIFY(QFile(ini).open(QIODevice::ReadOnly));
        QTest::mouseClick(f->imgSauv, Qt::LeftButton);
    }
    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(boite.appels[0], (Appel{messageEchec(ini), 6, QStringLiteral("Enregistrement impossible"),
                                     QString(), QString(), QString()}));
    QVERIFY(!m_attente->durees.contains(1000)); // no "Enregistrement effectué !"
    QCOMPARE(lire(ini), avant);
    QCOMPARE(contenu(dossier), dossierAvant);
    QCOMPARE(lire(bloqueur), bloqueurAvant);
    QCOMPARE(f->txt(2)->text(), QStringLiteral("Nouveau client"));
}

// No pdf folder anywhere: the advice and the product-sheet tabs say so in
// their box and start nothing. Without a PDF reader the tabs offer the
// reader's download before they look for the sheet.
void TestRobustFMain::noProductSheetFolder_data()
{
    QTest::addColumn<bool>("lecteur");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("titre");

    const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/pdf/");
    const QString conseils = QStringLiteral("Le fichier 'Conseils de pose.pdf' n'existe pas.");
    auto fiche = [&](const QString &nom) {
        return QStringLiteral("Désolé, la fiche technique correspondante (")
            + QDir::toNativeSeparators(dossier + nom)
            + QStringLiteral(") est introuvable !\r\nContactez-nous pour de plus amples informations !");
    };
    const QString telecharger = QStringLiteral("Vous n'avez aucun lecteur de fichiers PDF installé sur "
                                               "votre ordinateur. Il faudrait en installer un.");

    QTest::newRow("advice, reader") << true << 99 << conseils << 2 << "Fichier inexistant";
    QTest::newRow("advice, no reader") << false << 99 << conseils << 2 << "Fichier inexistant";
    QTest::newRow("total-treatment sheet, reader") << true << 0 << fiche(QStringLiteral("sh70.pdf")) << 6 << "";
    QTest::newRow("by-pass sheet, reader") << true << 4 << fiche(QStringLiteral("sh15b.pdf")) << 6 << "";
    QTest::newRow("sheet, no reader") << false << 0 << telecharger << 8 << "Reader PDF absent";
}

void TestRobustFMain::noProductSheetFolder()
{
    QFETCH(bool, lecteur);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, style);
    QFETCH(QString, titre);

    const QString programme = QCoreApplication::applicationDirPath();
    QVERIFY(!QFileInfo::exists(programme + QStringLiteral("/pdf")));
    QVERIFY(!QFileInfo::exists(programme + QStringLiteral("/../share/vexomar/pdf")));
    QVERIFY(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("vexomar/pdf"),
                                      QStandardPaths::LocateDirectory)
                .isEmpty());
    associerLecteur(lecteur);

    KopBoxEnregistreur boite({1}); // "Annuler" to the download offer
    VexBas::LanceurEnregistreur lanceur;
    VexBas::OuvreurUrlEnregistreur ouvreur;
    auto f = ouvrir();
    calculerNord(*f);
    if (code == 99)
        QTest::mouseClick(f->imgCons, Qt::LeftButton);
    else
        QTest::mouseClick(f->imgPDF(code), Qt::LeftButton);

    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(boite.appels[0].prompt, message);
    QCOMPARE(boite.appels[0].style, style);
    QCOMPARE(boite.appels[0].title, titre);
    QVERIFY(lanceur.demarrages.isEmpty());
    QVERIFY(ouvreur.adresses.isEmpty());
    QVERIFY(f->isVisible());
}

QTEST_MAIN(TestRobustFMain)
#include "tst_robust_fmain.moc"
