// The main window driven through its real widgets: the calculation on screen,
// the key filters, change detection, the quit sequence and the saved inputs.
// Message boxes go through the recording seam, waits through the recorder.

#include "common/fenetre_ouverte.h"
#include "dialogs/kopbox.h"
#include "dialogs/kopinbox.h"
#include "documents/services.h"
#include "mascot/cadeau.h"
#include "quote/connexion.h"
#include "settings/cles.h"
#include "settings/profilefile.h"
#include "settings/attente.h"
#include "settings/emplacement.h"
#include "ui/main/fmain.h"
#include "ui/main/hotspot.h"
#include "ui/main/imagecontrol.h"
#include "ui/pictures/pictures.h"
#include "ui/main/vexbas.h"

#include <QtTest>

#include <memory>

using kopBoxBas::Appel;
using kopBoxBas::KopBoxEnregistreur;

// Qt Test fixture for the main window. QtTest runs each private slot as one test, calling init
// before it and cleanup after it. The fields hold each test's settings file, the recorder that
// receives every timed wait, and a count of how often the window's end callback fired.
class TestFMain : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; the per-test state is set up in init instead.
    void initTestCase();
    void init();
    void cleanup();

    void layoutAndStartUp();
    void firstStartShowsNothing();
    void workedExamplesOnScreen_data();
    void workedExamplesOnScreen();
    void enterReportsTheFirstMissingInput_data();
    void enterReportsTheFirstMissingInput();
    void failedCheckLeavesResults();
    void keyFilters_data();
    void keyFilters();
    void slopeAboveFiveWhenLeaving();
    void leavingSurfaceRecalculatesOnlyWhenChanged();
    void escapeWithoutChangesEnds();
    void escapeWithChanges_data();
    void escapeWithChanges();
    void altF4ClosesAndF4AloneDoesNothing();
    void explanationBox();
    void inputsSurviveARestart();
    void caseOnlyChangeCounts();
    void failedSaveIsReported();
    void mapSelectsTheRegionUnderTheClick_data();
    void mapSelectsTheRegionUnderTheClick();
    void recipientLineLeansUnderThePointer();
    void actionButtonPictures();
    void captionsFollowTheHoveredButton();
    void areasRestoreTheirNeighbours();
    void backgroundCommitsEditedInputs();
    void logoTooltip();
    void firstStartFillsTheProviders();
    void recipientChange_data();
    void recipientChange();
    void productSheetTabsOpenTheirSheet();
    void adviceOrMascotOnRelease();
    void altF4TakesTheMascot();
    void quitSequenceLeavesTheMascotsPlace();
    void logoOpensTheSiteWhenOnLine();
    void printAndSendButtonsStartTheirActions();

private:
    // Opens a fresh main window whose end callback only increments m_fins, so a test can tell
    // whether the program would have ended.
    std::unique_ptr<fMain> ouvrir();
    // Types text into a line edit through real key events, so the window's key filters and change
    // tracking see it.
    void saisir(QWidget *champ, const QString &texte);

    // Holds the numbered settings files of all tests; it is removed when the fixture is destroyed.
    QTemporaryDir m_dossier;
    QString m_ini;
    // Collects the durations of every wait the window asks for; tests read it to count
    // calculations (8 waits each) and saves (one 1000 wait).
    std::unique_ptr<VexBas::AttenteEnregistree> m_attente;
    // Keeps m_attente installed as the active wait handler for as long as it lives.
    std::unique_ptr<VexBas::AttenteInstallee> m_attenteInstallee;
    // Number of times the end callback ran in the current test.
    int m_fins = 0;
};

void TestFMain::initTestCase()
{
    // The expected results use a decimal comma ("69,90"), so the default locale is French for the
    // whole run.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Every test writes its settings under this folder, so it must exist before any of them runs.
    QVERIFY(m_dossier.isValid());
}

void TestFMain::init()
{
    // The counter gives each test its own settings file (the first test gets suffix 1, the next 2,
    // and so on), so saved inputs never leak from one test into the next.
    static int n = 0;
    m_ini = m_dossier.filePath(QStringLiteral("vexomar%1.ini").arg(++n));
    // The window finds its settings file through this variable, so it must be set before ouvrir is
    // called.
    qputenv("VEXOMAR_INI", m_ini.toLocal8Bit());
    // The recorder is created before the installer, which is given a reference to it.
    m_attente = std::make_unique<VexBas::AttenteEnregistree>();
    m_attenteInstallee = std::make_unique<VexBas::AttenteInstallee>(*m_attente);
    m_fins = 0;
    // These globals outlive a window, so they are cleared here; otherwise a test would start with
    // the last inputs or Alt state of the previous one.
    VexBas::DerniereSurface.clear();
    VexBas::DernierePente.clear();
    VexBas::AltEnfonce = false;
}

void TestFMain::cleanup()
{
    // Reverse of init: the installer goes first, while the recorder it refers to still exists.
    m_attenteInstallee.reset();
    m_attente.reset();
    // The mascot can outlive the window (see quitSequenceLeavesTheMascotsPlace), so it is unloaded
    // here.
    VexBas::DechargerCadeau();
    auto aucuneFenetreVisible = [] {
        const QWidgetList fenetres = QApplication::topLevelWidgets();
        return std::none_of(fenetres.cbegin(), fenetres.cend(), [](QWidget *w) { return w->isVisible(); });
    };
    // Waits until no top-level window is visible, so a window or box left open fails the test that
    // left it instead of the next one.
    QTRY_VERIFY(aucuneFenetreVisible());
}

std::unique_ptr<fMain> TestFMain::ouvrir()
{
    // Each call builds a new window; inputsSurviveARestart and recipientChange call it twice to
    // check what the settings file kept.
    return ouvrirFenetre([this] { ++m_fins; });
}

void TestFMain::saisir(QWidget *champ, const QString &texte)
{
    champ->setFocus();
    // Focus can arrive through the event loop, so it is polled rather than checked once.
    QTRY_VERIFY(champ->hasFocus());
    auto *ligne = qobject_cast<QLineEdit *>(champ);
    // Selecting everything and pressing Backspace empties the field through the keyboard as well,
    // not through setText.
    ligne->selectAll();
    QTest::keyClick(ligne, Qt::Key_Backspace);
    // Typed character by character, accents included, as the keyboard sends them.
    for (QChar c : texte) {
        // ASCII letters and digits use the upper-case code point as the key code, which is the
        // value of Qt's letter and digit keys ('a' gives Qt::Key_A); any other character, such as
        // 'é' or ',', is sent as Key_unknown and is carried only by the event text.
        const int code = c.isLetterOrNumber() && c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent appui(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        QKeyEvent relache(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        // sendEvent delivers the event directly with its text, so accented characters reach the
        // filters as typed.
        QCoreApplication::sendEvent(ligne, &appui);
        QCoreApplication::sendEvent(ligne, &relache);
    }
}

void TestFMain::layoutAndStartUp()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // The expected title starts with 72 spaces.
    QCOMPARE(f->windowTitle(), QString(72, QLatin1Char(' ')) + QStringLiteral("Vexomar - Calcul de dimensionnement de séparateur"));
    // 16440 / 15 is 1096 pixels.
    QCOMPARE(f->width(), 16440 / 15);
    QCOMPARE(f->lblVersion->text(), QStringLiteral("Version 6"));
    QCOMPARE(f->cmbReg->count(), 5);
    QCOMPARE(f->cmbReg->itemText(2), QStringLiteral("3 Sud de la France"));
    QCOMPARE(f->cmbCoef->count(), 6);
    QCOMPARE(f->cmbCoef->itemText(5), QStringLiteral("Entrée de garage en gravier"));
    // Divided by 15, the expected rectangle is 768, 168, 320 by 161 pixels.
    QCOMPARE(f->pic->geometry(), QRect(11520 / 15, 2520 / 15, 4800 / 15, 2415 / 15));
    // The slope field holds a single character; keyFilters shows "34" being cut to "3".
    QCOMPARE(f->txt(1)->maxLength(), 1);
    // Field 4 is a result field and only the calculation writes to it.
    QVERIFY(f->txt(4)->isReadOnly());
    QCOMPARE(f->lbl(10)->text(), QStringLiteral("Résultat du calcul"));
    QVERIFY(f->lbl(17)->text().contains(QStringLiteral("\r\nTél.: ")));
    QVERIFY(f->lbl(18)->text().contains(QLatin1Char('@')));
    QVERIFY(!f->txtEnvoyer->isVisible());
    QCOMPARE(f->imgLogo->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(f->imgInt->cursor().shape(), Qt::BitmapCursor);

    // Tab order of the inputs.
    QWidget *ordre[] = {f->cmbReg, f->cmbCoef, f->txt(0), f->txt(1), f->txt(2), f->txt(3), f->txt(7), f->cmbSMTP};
    // Walks the focus chain pairwise. Where the next widget has a focus proxy, the proxy is
    // compared instead, so a compound widget is matched by the widget that receives its focus.
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        QCOMPARE(ordre[i - 1]->nextInFocusChain()->focusProxy() ? ordre[i - 1]->nextInFocusChain()->focusProxy()
                                                                : ordre[i - 1]->nextInFocusChain(),
                 ordre[i]);
    // Opening the window must raise no message box.
    QVERIFY(boite.appels.isEmpty());
}

void TestFMain::firstStartShowsNothing()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // With an empty settings file, no region or coefficient is chosen, while surface and slope
    // start at 2000 and 1.
    QCOMPARE(f->cmbReg->currentIndex(), -1);
    QCOMPARE(f->cmbCoef->currentIndex(), -1);
    QCOMPARE(f->txt(0)->text(), QStringLiteral("2000"));
    QCOMPARE(f->txt(1)->text(), QStringLiteral("1"));
    QVERIFY(f->txt(4)->text().isEmpty());
    QVERIFY(f->txt(5)->text().isEmpty());
    QVERIFY(boite.appels.isEmpty());
    // Nothing is calculated at first start, so no wait is requested.
    QVERIFY(m_attente->durees.isEmpty());
}

void TestFMain::workedExamplesOnScreen_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QString>("pente");
    QTest::addColumn<QString>("attendus");

    // Each row gives the region and coefficient indexes, the typed surface and slope, and the
    // three expected results joined by '|'.
    QTest::newRow("nord") << 0 << 0 << "2000" << "1" << "0,070|69,90|13,98";
    QTest::newRow("centre") << 1 << 2 << "500" << "0" << "0,016|16,30|3,26";
    QTest::newRow("sud") << 2 << 3 << "10000" << "5" << "0,023|22,70|4,54";
    QTest::newRow("guadeloupe") << 3 << 5 << "2000" << "2" << "0,024|23,90|4,78";
    QTest::newRow("martinique") << 4 << 4 << "100000" << "3" << "0,444|443,80|88,76";
    // A surface of 0 gives zeros in all three results, without any message.
    QTest::newRow("empty zone") << 0 << 0 << "0" << "1" << "0,000|0,00|0,00";
}

void TestFMain::workedExamplesOnScreen()
{
    QFETCH(int, region);
    QFETCH(int, coefficient);
    QFETCH(QString, surface);
    QFETCH(QString, pente);
    QFETCH(QString, attendus);
    // Split into the expected texts of fields 4, 5 and 6, in that order.
    const QStringList resultats = attendus.split(QLatin1Char('|'));

    KopBoxEnregistreur boite;
    auto f = ouvrir();
    f->cmbReg->setCurrentIndex(region);
    f->cmbCoef->setCurrentIndex(coefficient);
    saisir(f->txt(0), surface);
    saisir(f->txt(1), pente);
    // Forgets the waits caused while typing, so only the calculation started by Return is counted
    // below.
    m_attente->durees.clear();

    // The panel is red during the first wait, and the info button hidden.
    QList<QColor> couleurs;
    QList<bool> infoVisible;
    // Called at each recorded wait. It samples the panel colour and the info button's visibility,
    // so the test can see the state during the calculation.
    m_attente->pendant = [&](int) {
        couleurs << f->pic->palette().color(QPalette::Window);
        infoVisible << f->imgInt->isVisible();
    };
    // Return in the slope field starts the calculation.
    QTest::keyClick(f->txt(1), Qt::Key_Return);

    QVERIFY(boite.appels.isEmpty());
    QCOMPARE(f->txt(4)->text(), resultats[0]);
    QCOMPARE(f->txt(5)->text(), resultats[1]);
    QCOMPARE(f->txt(6)->text(), resultats[2]);
    // A calculation asks for eight waits of 100 each.
    QCOMPARE(m_attente->durees, QList<int>(8, 100));
    // The panel turns red during the first wait and is back to its normal colour by the second;
    // the info button is hidden only during the first.
    QCOMPARE(couleurs.first(), QColor(255, 0, 0));
    QCOMPARE(couleurs.at(1), QColor(17, 66, 109));
    QCOMPARE(infoVisible.first(), false);
    QCOMPARE(infoVisible.at(1), true);
    QCOMPARE(f->pic->palette().color(QPalette::Window), QColor(17, 66, 109));
    // The inputs that were used are remembered, which lets a later unchanged leave skip the
    // calculation.
    QCOMPARE(VexBas::DerniereSurface, surface);
    QCOMPARE(VexBas::DernierePente, pente);
    QVERIFY(!VexBas::CalculEnCours);
}

void TestFMain::enterReportsTheFirstMissingInput_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QString>("pente");
    QTest::addColumn<int>("depuis");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // depuis is the field that has focus when Return is pressed. The message and focus columns
    // expect the first missing input to be reported, checked in this order: region, coefficient,
    // surface, slope, then a slope above 5.
    QTest::newRow("everything missing, from the client")
        << -1 << -1 << "" << "" << 2 << "Choisissez votre région !" << "cmbReg";
    QTest::newRow("surface kind, from the mail")
        << 0 << -1 << "2000" << "1" << 7 << "Choisissez le coefficient de ruissellement" << "cmbCoef";
    QTest::newRow("surface, from the slope")
        << 0 << 0 << "" << "1" << 1 << "Indiquez la surface de la zone à traiter" << "txt0";
    QTest::newRow("slope, from the project")
        << 0 << 0 << "2000" << "" << 3 << "Indiquez la pente de la zone à traiter" << "txt1";
    // This message is not the one shown when leaving the field with a steep slope (see
    // slopeAboveFiveWhenLeaving).
    QTest::newRow("slope too steep, from the surface")
        << 0 << 0 << "2000" << "8" << 0 << "La pente à traiter ne peut pas être supérieur à 5 %" << "txt1";
}

void TestFMain::enterReportsTheFirstMissingInput()
{
    QFETCH(int, region);
    QFETCH(int, coefficient);
    QFETCH(QString, surface);
    QFETCH(QString, pente);
    QFETCH(int, depuis);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    KopBoxEnregistreur boite;
    auto f = ouvrir();
    f->cmbReg->setCurrentIndex(region);
    f->cmbCoef->setCurrentIndex(coefficient);
    // setText fills the fields without typing, so the key filters don't apply and a slope of "8"
    // gets into the field.
    f->txt(0)->setText(surface);
    f->txt(1)->setText(pente);
    f->txt(depuis)->setFocus();
    QTRY_VERIFY(f->txt(depuis)->hasFocus());
    // Drops any box raised while setting up, so only the box caused by Return is counted.
    boite.appels.clear();

    QTest::keyClick(f->txt(depuis), Qt::Key_Return);
    QCOMPARE(boite.appels.size(), 1);
    // Appel holds the prompt, the style and four texts; here there is a style of 0 and all four
    // texts are empty.
    QCOMPARE(boite.appels[0], (Appel{message, 0, QString(), QString(), QString(), QString()}));
    // Focus goes to the field named in the data row; it moves through the event loop, so the check
    // is retried.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    // A failed check writes no result.
    QVERIFY(f->txt(5)->text().isEmpty());
    QVERIFY(!VexBas::CalculEnCours);
}

void TestFMain::failedCheckLeavesResults()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    f->cmbReg->setCurrentIndex(0);
    f->cmbCoef->setCurrentIndex(0);
    // With the default 2000 and 1, region 0 and coefficient 0 give the "nord" row of
    // workedExamplesOnScreen.
    QTest::mouseClick(f->imgCalc, Qt::LeftButton);
    QCOMPARE(f->txt(5)->text(), QStringLiteral("69,90"));

    // A failing check, with or without messages, keeps what was shown.
    f->txt(1)->setText(QStringLiteral(","));
    VexBas::Calculer(*f, false);
    QVERIFY(boite.appels.isEmpty());
    // A slope of 9 with messages on raises exactly one box.
    f->txt(1)->setText(QStringLiteral("9"));
    VexBas::Calculer(*f, true);
    QCOMPARE(boite.appels.size(), 1);
    // Both failed checks left the three results of the first calculation in place.
    QCOMPARE(f->txt(4)->text(), QStringLiteral("0,070"));
    QCOMPARE(f->txt(5)->text(), QStringLiteral("69,90"));
    QCOMPARE(f->txt(6)->text(), QStringLiteral("13,98"));
}

void TestFMain::keyFilters_data()
{
    QTest::addColumn<int>("champ");
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QString>("texte");

    // The unshifted AZERTY top row is turned into its digits, so "&" gives 1 and "à" gives 0.
    QTest::newRow("surface: AZERTY row") << 0 << QString::fromUtf8("&é\"'(-è_çà") << "1234567890";
    QTest::newRow("surface: digits") << 0 << "2500" << "2500";
    // The surface field takes no decimal separator; '.', ',', ';' and '?' are all dropped.
    QTest::newRow("surface: no separator") << 0 << "1.5,3;?" << "153";
    QTest::newRow("surface: letters swallowed") << 0 << "12ab" << "12";
    QTest::newRow("slope: é gives 2") << 1 << QString::fromUtf8("é") << "2";
    // In the slope field both '.' and ';' become the decimal comma.
    QTest::newRow("slope: full stop gives a comma") << 1 << "." << ",";
    QTest::newRow("slope: semicolon gives a comma") << 1 << ";" << ",";
    // Only the first character gets in because of the one-character limit.
    QTest::newRow("slope: one character only") << 1 << "34" << "3";
    QTest::newRow("slope: letter swallowed") << 1 << "x" << "";
}

void TestFMain::keyFilters()
{
    QFETCH(int, champ);
    QFETCH(QString, frappe);
    QFETCH(QString, texte);

    KopBoxEnregistreur boite;
    auto f = ouvrir();
    saisir(f->txt(champ), frappe);
    QCOMPARE(f->txt(champ)->text(), texte);
}

void TestFMain::slopeAboveFiveWhenLeaving()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    f->cmbReg->setCurrentIndex(0);
    f->cmbCoef->setCurrentIndex(0);
    // A slope of 7 is typed; the check happens when focus leaves the field.
    saisir(f->txt(1), QStringLiteral("7"));
    m_attente->durees.clear();
    f->txt(2)->setFocus();
    QTRY_VERIFY(f->txt(2)->hasFocus());

    // Leaving the field raises one warning box of style 2 and clamps the slope to 5.
    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(boite.appels[0], (Appel{QStringLiteral("La pente à traiter ne peut pas être supérieure à 5% !"), 2,
                                     QStringLiteral("Attention !"), QString(), QString(), QString()}));
    QCOMPARE(f->txt(1)->text(), QStringLiteral("5"));
    // The clamp is not followed by a calculation, so no wait is recorded.
    QVERIFY(m_attente->durees.isEmpty()); // no calculation follows

    // The next calculation uses 5.
    QTest::keyClick(f->txt(2), Qt::Key_Return);
    // With region 0, coefficient 0, surface 2000 and slope 5, the first result is 0,111.
    QCOMPARE(f->txt(4)->text(), QStringLiteral("0,111"));
}

void TestFMain::leavingSurfaceRecalculatesOnlyWhenChanged()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    f->cmbReg->setCurrentIndex(0);
    f->cmbCoef->setCurrentIndex(0);
    // Focus enters and leaves the surface field with nothing changed, so nothing is calculated.
    f->txt(0)->setFocus();
    QTRY_VERIFY(f->txt(0)->hasFocus());
    f->txt(2)->setFocus();
    QTRY_VERIFY(f->txt(2)->hasFocus());
    QVERIFY(m_attente->durees.isEmpty());
    QVERIFY(f->txt(5)->text().isEmpty());

    // After a real change to 500, leaving the field runs a full calculation of eight waits without
    // any box.
    saisir(f->txt(0), QStringLiteral("500"));
    f->txt(2)->setFocus();
    QTRY_VERIFY(f->txt(2)->hasFocus());
    QCOMPARE(m_attente->durees.size(), 8);
    QVERIFY(!f->txt(5)->text().isEmpty());
    QVERIFY(boite.appels.isEmpty());
}

void TestFMain::escapeWithoutChangesEnds()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // The first start counts as changed (see firstStartFillsTheProviders), so the inputs are saved
    // first; the save shows its 1000 wait.
    VexBas::SauverDonnees(*f);
    QCOMPARE(m_attente->durees, QList<int>{1000});
    // With nothing changed, Escape ends the program at once, without a question.
    QTest::keyClick(f->txt(2), Qt::Key_Escape);
    QVERIFY(boite.appels.isEmpty());
    QCOMPARE(m_fins, 1);
}

void TestFMain::escapeWithChanges_data()
{
    QTest::addColumn<int>("reponse");
    QTest::addColumn<int>("fins");
    QTest::addColumn<bool>("sauve");

    // reponse is the button index of the save question: 0 saves and ends, 1 cancels and stays, 2
    // ends without saving.
    QTest::newRow("Sauvegarder") << 0 << 1 << true;
    QTest::newRow("Annuler") << 1 << 0 << false;
    QTest::newRow("Quitter") << 2 << 1 << false;
}

void TestFMain::escapeWithChanges()
{
    QFETCH(int, reponse);
    QFETCH(int, fins);
    QFETCH(bool, sauve);

    // The recorder answers the first box with the scripted button.
    KopBoxEnregistreur boite({reponse});
    auto f = ouvrir();
    saisir(f->txt(2), QStringLiteral("Client"));
    QTest::keyClick(f->txt(2), Qt::Key_Escape);

    QCOMPARE(boite.appels.size(), 1);
    // The quit question has style 14, its title and three button labels.
    QCOMPARE(boite.appels[0], (Appel{QStringLiteral("Voulez-vous sauvegarder ces données avant de quitter ?"), 14,
                                     QStringLiteral("Quitter"), QStringLiteral("Sauvegarder"),
                                     QStringLiteral("Annuler"), QStringLiteral("Quitter")}));
    // Only Annuler keeps the program running.
    QCOMPARE(m_fins, fins);
    QCOMPARE(f->txt(2)->text(), QStringLiteral("Client"));
    // The inputs stay changed unless Sauvegarder was chosen.
    QCOMPARE(VexBas::DonneesModifiees(*f), !sauve);
}

void TestFMain::altF4ClosesAndF4AloneDoesNothing()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    saisir(f->txt(2), QStringLiteral("changé"));
    // F4 without Alt leaves the window open.
    QTest::keyClick(f->txt(2), Qt::Key_F4);
    QVERIFY(f->isVisible());
    // Alt is pressed as its own key, so the window sees it held when F4 comes.
    QTest::keyPress(f->txt(2), Qt::Key_Alt);
    QTest::keyClick(f->txt(2), Qt::Key_F4, Qt::AltModifier);
    QTest::keyRelease(f.get(), Qt::Key_Alt);
    // Alt+F4 closes the window without the save question and without calling the end callback,
    // unlike Escape.
    QVERIFY(!f->isVisible());
    QVERIFY(boite.appels.isEmpty()); // no save question
    QCOMPARE(m_fins, 0);
}

void TestFMain::explanationBox()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    QTest::mouseClick(f->imgInt, Qt::LeftButton);
    QCOMPARE(boite.appels.size(), 1);
    const Appel &a = boite.appels[0];
    QCOMPARE(a.style, 0);
    QCOMPARE(a.title, QStringLiteral("Différence entre les traitements"));
    // The prompt uses CRLF line breaks; it has 12 lines, including two blank separator lines.
    const QStringList lignes = a.prompt.split(QStringLiteral("\r\n"));
    QCOMPARE(lignes.size(), 12);
    QCOMPARE(lignes[0], QStringLiteral("La différence entre le traitement total et le traitement avec by-pass réside dans les caractéristiques suivantes :"));
    QCOMPARE(lignes[1], QString());
    QCOMPARE(lignes[2], QStringLiteral("  - Le traitement total concerne :"));
    QCOMPARE(lignes[3], QStringLiteral("      - Aire de lavage,"));
    QCOMPARE(lignes[6], QStringLiteral("      - Pollution forte."));
    QCOMPARE(lignes[7], QString());
    QCOMPARE(lignes[8], QStringLiteral("  - Le traitement avec by-pass concerne :"));
    QCOMPARE(lignes[11], QStringLiteral("      - Pollution légère."));
    // The text ends on its last item, not on a line break.
    QVERIFY(!a.prompt.endsWith(QLatin1Char('\n')));
}

void TestFMain::inputsSurviveARestart()
{
    KopBoxEnregistreur boite;
    {
        auto f = ouvrir();
        f->cmbReg->setCurrentIndex(4);
        f->cmbCoef->setCurrentIndex(4);
        saisir(f->txt(0), QStringLiteral("100000"));
        saisir(f->txt(1), QStringLiteral("3"));
        saisir(f->txt(2), QStringLiteral("Mairie d'Évry"));
        saisir(f->txt(3), QStringLiteral("Parking nord"));
        saisir(f->txt(7), QStringLiteral("bureau@exemple.fr"));
        // The save button saves, and a save ends with the 1000 confirmation wait.
        QTest::mouseClick(f->imgSauv, Qt::LeftButton);
        QCOMPARE(m_attente->durees.last(), 1000);
        QVERIFY(!VexBas::DonneesModifiees(*f));
    }
    // Only waits caused by the second opening are counted from here on.
    m_attente->durees.clear();
    auto f = ouvrir();
    // Computed before the window shows: no blink, no wait before the first frame.
    QVERIFY(m_attente->durees.isEmpty());
    QCOMPARE(f->cmbReg->currentIndex(), 4);
    QCOMPARE(f->cmbCoef->currentIndex(), 4);
    QCOMPARE(f->txt(0)->text(), QStringLiteral("100000"));
    QCOMPARE(f->txt(2)->text(), QStringLiteral("Mairie d'Évry"));
    QCOMPARE(f->txt(3)->text(), QStringLiteral("Parking nord"));
    QCOMPARE(f->txt(7)->text(), QStringLiteral("bureau@exemple.fr"));
    // The start-up calculation shows the results at once.
    QCOMPARE(f->txt(4)->text(), QStringLiteral("0,444"));
    QVERIFY(!VexBas::DonneesModifiees(*f));
    QVERIFY(boite.appels.isEmpty());
}

void TestFMain::caseOnlyChangeCounts()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // Saving "dupont" and then changing only the case is still a change, because the comparison is
    // case-sensitive.
    f->txt(2)->setText(QStringLiteral("dupont"));
    VexBas::SauverDonnees(*f);
    QVERIFY(!VexBas::DonneesModifiees(*f));
    f->txt(2)->setText(QStringLiteral("Dupont"));
    QVERIFY(VexBas::DonneesModifiees(*f));
}

void TestFMain::failedSaveIsReported()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // The settings file's place is taken by a folder: no write can succeed.
    const QString dossier = m_ini + QStringLiteral(".dossier");
    QVERIFY(QDir().mkpath(dossier));
    // The window writes through FichierIni, so redirecting it sends the save to the folder.
    VexBas::FichierIni = dossier;
    VexBas::SauverDonnees(*f);
    QCOMPARE(boite.appels.size(), 1);
    // The failure is reported once, with style 6 and the failing path in the prompt.
    QCOMPARE(boite.appels[0].style, 6);
    QVERIFY(boite.appels[0].prompt.contains(dossier));
    // No 1000 confirmation wait follows a failed save.
    QVERIFY(m_attente->durees.isEmpty()); // no "Enregistrement effectué !"
}

void TestFMain::mapSelectsTheRegionUnderTheClick_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("bulle");
    // The three mainland regions share one tooltip; the two island regions have their own.
    QTest::newRow("nord") << 0 << "Cliquez pour choisir cette région";
    QTest::newRow("centre") << 1 << "Cliquez pour choisir cette région";
    QTest::newRow("sud") << 2 << "Cliquez pour choisir cette région";
    QTest::newRow("guadeloupe") << 3 << "Cliquez pour choisir la Guadeloupe";
    QTest::newRow("martinique") << 4 << "Cliquez pour choisir la Martinique";
}

void TestFMain::mapSelectsTheRegionUnderTheClick()
{
    QFETCH(int, region);
    QFETCH(QString, bulle);

    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // Only the coefficient is set; the default surface and slope then make a complete input set
    // once the region is clicked.
    f->cmbCoef->setCurrentIndex(0);
    // Any point of the region on the map; the hot spot under it is the region's.
    const QPainterPath zone = Pictures::regionArea(region);
    const QRect cadre = zone.boundingRect().toAlignedRect();
    QPoint dedans(-1, -1);
    // The outer condition stops the scan as soon as the inner loop has found a point.
    for (int y = cadre.top(); y <= cadre.bottom() && dedans.x() < 0; y += 3) {
        for (int x = cadre.left(); x <= cadre.right(); x += 3) {
            if (zone.contains(QPointF(x, y)) && Pictures::regionAt(QPointF(x, y)) == region) {
                dedans = QPoint(x, y);
                break;
            }
        }
    }
    QVERIFY(dedans.x() >= 0);
    // Map points are relative to the map picture, so its position is added to get window
    // coordinates.
    const QPoint surFenetre = f->img->pos() + dedans;
    // The widget under that point must be the hot spot belonging to that region.
    auto *spot = qobject_cast<HotSpot *>(f->childAt(surFenetre));
    QVERIFY(spot);
    QCOMPARE(spot, f->inv(region));

    // Mouse events are sent in the hot spot's own coordinates.
    const QPoint surSpot = spot->mapFrom(f.get(), surFenetre);
    QTest::mouseMove(spot, surSpot);
    QCOMPARE(spot->toolTip(), bulle);
    QCOMPARE(spot->cursor().shape(), Qt::BitmapCursor);

    m_attente->durees.clear();
    QTest::mouseClick(spot, Qt::LeftButton, Qt::NoModifier, surSpot);
    QCOMPARE(f->cmbReg->currentIndex(), region);
    // A complete input set is recalculated at once, without a word.
    QCOMPARE(m_attente->durees.size(), 8);
    QVERIFY(!f->txt(5)->text().isEmpty());
    // The same region again is chosen again.
    QTest::mouseClick(spot, Qt::LeftButton, Qt::NoModifier, surSpot);
    // A second click on the same region calculates again, for sixteen waits in all.
    QCOMPARE(m_attente->durees.size(), 16);
    QVERIFY(boite.appels.isEmpty());
}

void TestFMain::recipientLineLeansUnderThePointer()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // The info button is put in its hover picture first, so the test can see that hovering the
    // address label resets it.
    f->imgInt->setPicture(Pictures::difference(Pictures::State::Hover));
    // Under the pointer the address label turns italic; moving onto another label removes the
    // italic.
    QTest::mouseMove(f->lbl(18), QPoint(5, 5));
    QVERIFY(f->lbl(18)->font().italic());
    QCOMPARE(f->lbl(18)->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(f->imgInt->picture().cacheKey(), Pictures::difference(Pictures::State::Normal).cacheKey());
    QTest::mouseMove(f->lbl(7), QPoint(5, 5));
    QVERIFY(!f->lbl(18)->font().italic());
}

namespace {

// Sends a mouse move that can carry held buttons, which the waits use to tell hover from a drag. A
// negative x means the widget's centre.
void bouger(QWidget *w, Qt::MouseButtons boutons = Qt::NoButton, QPointF p = QPointF(-1, -1))
{
    if (p.x() < 0)
        p = QPointF(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, boutons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Pictures are compared by cache key, so a control must show the very pixmap that the Pictures
// function returns, not an equal copy.
qint64 cle(const QPixmap &p)
{
    return p.cacheKey();
}

} // namespace

void TestFMain::actionButtonPictures()
{
    using Pictures::Action;
    using Pictures::State;
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    bouger(f->imgCalc);
    // Hovering the calculate button gives its hover picture.
    QCOMPARE(cle(f->imgCalc->picture()), cle(Pictures::button(Action::Calculate, State::Hover)));
    QCOMPARE(f->imgCalc->cursor().shape(), Qt::BitmapCursor);

    // Pressed, then moved with the button held: the pressed picture stays.
    QTest::mousePress(f->imgCalc, Qt::LeftButton);
    QCOMPARE(cle(f->imgCalc->picture()), cle(Pictures::button(Action::Calculate, State::Pressed)));
    bouger(f->imgCalc, Qt::LeftButton);
    QCOMPARE(cle(f->imgCalc->picture()), cle(Pictures::button(Action::Calculate, State::Pressed)));
    // Released outside: normal again, and no click.
    QTest::mouseRelease(f->imgCalc, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
    QCOMPARE(cle(f->imgCalc->picture()), cle(Pictures::button(Action::Calculate, State::Normal)));
    QVERIFY(boite.appels.isEmpty());

    // The product-sheet tabs share their pictures.
    bouger(f->imgPDF(0));
    QCOMPARE(cle(f->imgPDF(0)->picture()), cle(Pictures::productSheet(State::Hover)));
    bouger(f->imgPDF(4));
    QCOMPARE(cle(f->imgPDF(4)->picture()), cle(Pictures::productSheet(State::Hover)));
    QCOMPARE(cle(f->imgPDF(0)->picture()), cle(Pictures::productSheet(State::Normal)));
    QTest::mousePress(f->imgPDF(4), Qt::LeftButton);
    QCOMPARE(cle(f->imgPDF(4)->picture()), cle(Pictures::productSheet(State::Pressed)));
    // Releasing outside the tab puts its normal picture back.
    QTest::mouseRelease(f->imgPDF(4), Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    QCOMPARE(cle(f->imgPDF(4)->picture()), cle(Pictures::productSheet(State::Normal)));

    // Hover-only buttons take their hover picture even with a button held.
    bouger(f->imgModif, Qt::LeftButton);
    QCOMPARE(cle(f->imgModif->picture()), cle(Pictures::modifier(State::Hover)));
}

void TestFMain::captionsFollowTheHoveredButton()
{
    using Pictures::Action;
    using Pictures::State;
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    bouger(f->imgCalc);
    // Caption 21 belongs to the calculate button and turns bold on hover.
    QVERIFY(f->lbl(21)->font().bold());
    // Straight onto the neighbour, without crossing the background: the old
    // button keeps its hover picture, its caption loses the bold.
    bouger(f->imgEnv);
    QVERIFY(f->lbl(20)->font().bold());
    QVERIFY(!f->lbl(21)->font().bold());
    QCOMPARE(cle(f->imgCalc->picture()), cle(Pictures::button(Action::Calculate, State::Hover)));
    // The background puts everything back.
    f->mouseMoveFond();
    QCOMPARE(cle(f->imgCalc->picture()), cle(Pictures::button(Action::Calculate, State::Normal)));
    QCOMPARE(cle(f->imgEnv->picture()), cle(Pictures::button(Action::Send, State::Normal)));
    // Captions 19, 20, 21, 22 and 24 are all back to normal weight.
    for (int i : {19, 20, 21, 22, 24})
        QVERIFY(!f->lbl(i)->font().bold());
}

void TestFMain::areasRestoreTheirNeighbours()
{
    using Pictures::Action;
    using Pictures::State;
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // Hovers one button of each kind, so each area's reset can be checked against it.
    auto toutSurvoler = [&] {
        for (ImageControl *i : {f->imgQuitter, f->imgPDF(0), f->imgInt, f->imgModif, f->imgCons})
            bouger(i);
    };

    toutSurvoler();
    // A move in the result panel's bare corner resets only the buttons inside the panel, such as
    // the product tabs and the info button; modify and quit keep their hover.
    bouger(f->pic, Qt::NoButton, QPointF(4, f->pic->height() - 4)); // a bare corner of the panel
    QCOMPARE(cle(f->imgPDF(0)->picture()), cle(Pictures::productSheet(State::Normal)));
    QCOMPARE(cle(f->imgInt->picture()), cle(Pictures::difference(State::Normal)));
    QCOMPARE(cle(f->imgModif->picture()), cle(Pictures::modifier(State::Hover)));
    QCOMPARE(cle(f->imgQuitter->picture()), cle(Pictures::button(Action::Quit, State::Hover)));

    toutSurvoler();
    // A move on the map resets quit, info and modify, but not the advice button.
    bouger(f->img);
    QCOMPARE(cle(f->imgQuitter->picture()), cle(Pictures::button(Action::Quit, State::Normal)));
    QCOMPARE(cle(f->imgInt->picture()), cle(Pictures::difference(State::Normal)));
    QCOMPARE(cle(f->imgModif->picture()), cle(Pictures::modifier(State::Normal)));
    QCOMPARE(cle(f->imgCons->picture()), cle(Pictures::advice(State::Hover)));

    // The advice button is only reset from Image1.
    bouger(f->Image1);
    QCOMPARE(cle(f->imgCons->picture()), cle(Pictures::advice(State::Normal)));

    // The background does not reach the buttons inside the result panel.
    toutSurvoler();
    // The background reset leaves the panel's buttons as they were.
    f->mouseMoveFond();
    QCOMPARE(cle(f->imgInt->picture()), cle(Pictures::difference(State::Hover)));
    QCOMPARE(cle(f->imgPDF(0)->picture()), cle(Pictures::productSheet(State::Hover)));
    QCOMPARE(cle(f->imgModif->picture()), cle(Pictures::modifier(State::Normal)));
}

void TestFMain::backgroundCommitsEditedInputs()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // Nothing remembered yet: the background triggers nothing.
    f->mouseMoveFond();
    QVERIFY(m_attente->durees.isEmpty());

    f->cmbReg->setCurrentIndex(0);
    f->cmbCoef->setCurrentIndex(0);
    f->txt(0)->setFocus();
    QTRY_VERIFY(f->txt(0)->hasFocus());
    // setText changes the fields without focus leaving them, so only the background move can
    // commit them.
    f->txt(0)->setText(QStringLiteral("500"));
    f->txt(1)->setText(QStringLiteral("7"));
    // The surface changed: a silent calculation, which refuses the slope.
    f->mouseMoveFond();
    QVERIFY(boite.appels.isEmpty());
    QVERIFY(f->txt(5)->text().isEmpty());

    // The slope above 5 warns on every move and selects the field.
    VexBas::DerniereSurface = QStringLiteral("500");
    VexBas::DernierePente = QStringLiteral("1");
    f->mouseMoveFond();
    f->mouseMoveFond();
    QCOMPARE(boite.appels.size(), 2);
    QCOMPARE(boite.appels[0], (Appel{QStringLiteral("La pente à traiter ne peut pas être supérieure à 5% !"), 2,
                                     QStringLiteral("Attention !"), QString(), QString(), QString()}));
    QCOMPARE(f->txt(1)->text(), QStringLiteral("7"));
    QTRY_VERIFY(f->txt(1)->hasFocus());
    // The warning gives focus to the slope field and selects its text for retyping.
    QCOMPARE(f->txt(1)->selectedText(), QStringLiteral("7"));

    // A slope of 5 is no warning; the changed slope is computed.
    f->txt(1)->setText(QStringLiteral("5"));
    f->mouseMoveFond();
    QCOMPARE(boite.appels.size(), 2);
    QCOMPARE(f->txt(4)->text(), QStringLiteral("0,038"));
}

void TestFMain::logoTooltip()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    bouger(f->imgLogo);
    QCOMPARE(f->imgLogo->toolTip(), QStringLiteral("Accéder au site internet d'Vexomar (") + VexBas::SiteWeb
                                        + QStringLiteral(")."));
    QVERIFY(!VexBas::SiteWeb.isEmpty());
    QCOMPARE(cle(f->imgLogo->picture()), cle(Pictures::logo(Pictures::State::Hover)));
    // The background move puts the logo's normal picture back.
    f->mouseMoveFond();
    QCOMPARE(cle(f->imgLogo->picture()), cle(Pictures::logo(Pictures::State::Normal)));
}

void TestFMain::firstStartFillsTheProviders()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // The provider list has 26 entries; entry 0 stands for "unknown" and is selected at first
    // start.
    QCOMPARE(f->cmbSMTP->count(), 26);
    QCOMPARE(f->cmbSMTP->currentIndex(), 0);
    QCOMPARE(f->cmbSMTP->itemText(0), QStringLiteral("0 - Inconnu"));
    const QStringList noms = [&] {
        QStringList l;
        for (int i = 0; i < f->cmbSMTP->count(); ++i)
            l << f->cmbSMTP->itemText(i);
        return l;
    }();
    // Two named entries appear in alphabetical order.
    QVERIFY(noms.indexOf(QStringLiteral("SFR")) < noms.indexOf(QStringLiteral("Sympatico")));
    // No "SMTP" key saved yet while the list shows its first entry: a change.
    QVERIFY(VexBas::DonneesModifiees(*f));
    QVERIFY(boite.appels.isEmpty());
}

void TestFMain::recipientChange_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("saisies");
    QTest::addColumn<bool>("change");

    // question is the button index given to the change question: 0 is Oui, 1 is Annuler, and 2 is
    // the closed box, which goes on like Oui. saisies is how many input boxes follow, and change
    // says whether the address changes.
    QTest::newRow("Annuler at the question") << 1 << "" << 0 << false;
    // An empty entry leaves the old address and stores nothing.
    QTest::newRow("empty entry") << 0 << "" << 1 << false;
    QTest::newRow("closed question goes on") << 2 << "achats@exemple.fr" << 1 << true;
    QTest::newRow("new address") << 0 << "achats@exemple.fr" << 1 << true;
}

void TestFMain::recipientChange()
{
    QFETCH(int, question);
    QFETCH(QString, saisie);
    QFETCH(int, saisies);
    QFETCH(bool, change);

    KopBoxEnregistreur boite({question});
    // The input-box recorder answers the first input box with saisie.
    kopBoxBas::KopInBoxEnregistreur entree({saisie});
    auto f = ouvrir();
    const QString avant = f->lbl(18)->text();
    QTest::mouseClick(f->lbl(18), Qt::LeftButton);

    QCOMPARE(boite.appels.size(), 1);
    // The change question has style 8, the "Changer mail" title and two buttons.
    QCOMPARE(boite.appels[0], (Appel{QStringLiteral("Voulez-vous changer l'adresse d'envoi des demandes de devis ?"), 8,
                                     QStringLiteral("Changer mail"), QStringLiteral("Oui"),
                                     QStringLiteral("Annuler"), QString()}));
    QCOMPARE(entree.appels.size(), saisies);
    if (saisies) {
        QCOMPARE(entree.appels[0].prompt, QStringLiteral("Indiquez la nouvelle adresse :"));
        QCOMPARE(entree.appels[0].title, QStringLiteral("Changer mail"));
        // The input box proposes the current address.
        QCOMPARE(entree.appels[0].defaultText, avant);
    }
    const QString attendu = change ? saisie : avant;
    QCOMPARE(f->lbl(18)->text(), attendu);
    // The address is written to the settings file only when it changes; otherwise the key stays
    // empty.
    const QString stocke = ProfileFile(VexBas::FichierIni).readString(VexBas::Cles::SectionMail, VexBas::Cles::Adresse);
    QCOMPARE(stocke, change ? saisie : QString());
    // The first window is destroyed before the second opens, so the second can only learn the
    // address from the file.
    f.reset();
    // Found again at the next start.
    auto suivante = ouvrir();
    QCOMPARE(suivante->lbl(18)->text(), attendu);
}

void TestFMain::productSheetTabsOpenTheirSheet()
{
    KopBoxEnregistreur boite;
    // Records program starts instead of running them.
    VexBas::LanceurEnregistreur lanceur;
    auto f = ouvrir();
    // Before any calculation both result fields are empty.
    QTest::mouseClick(f->imgPDF(0), Qt::LeftButton);
    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(boite.appels[0].title, QStringLiteral("Saisie incomplète"));

    // While a calculation runs, a click is ignored.
    VexBas::CalculEnCours = true;
    QTest::mouseClick(f->imgPDF(4), Qt::LeftButton);
    VexBas::CalculEnCours = false;
    QCOMPARE(boite.appels.size(), 1);
    QVERIFY(lanceur.demarrages.isEmpty());
}

void TestFMain::adviceOrMascotOnRelease()
{
    KopBoxEnregistreur boite;
    VexBas::LanceurEnregistreur lanceur;
    auto f = ouvrir();
    // With Alt held, the mascot comes and nothing opens.
    VexBas::AltEnfonce = true;
    QTest::mouseClick(f->imgCons, Qt::RightButton);
    QVERIFY(VexBas::CadeauAffiche);
    QVERIFY(VexBas::Cadeau());
    QVERIFY(boite.appels.isEmpty());
    QVERIFY(lanceur.demarrages.isEmpty());
    // Alt is set again for a click on the version label, which takes the mascot away.
    VexBas::AltEnfonce = true;
    QTest::mouseClick(f->lblVersion, Qt::LeftButton);
    QVERIFY(!VexBas::CadeauAffiche);

    // Without Alt, the advice: opened in the reader, or the reader question
    // when this machine has none.
    QTest::mouseClick(f->imgCons, Qt::LeftButton);
    // Without Alt, exactly one of two things happens: the advice PDF is started in a reader, or
    // one box appears when no reader can be started.
    QCOMPARE(lanceur.demarrages.size() + boite.appels.size(), 1);
    if (!lanceur.demarrages.isEmpty())
        QVERIFY(lanceur.demarrages[0].arguments.last().endsWith(QStringLiteral("Conseils de pose.pdf")));
    // Unloads the mascot if the advice click left one.
    VexBas::DechargerCadeau();
}

void TestFMain::altF4TakesTheMascot()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    VexBas::AltEnfonce = true;
    // Alt plus a click on the version label brings up the mascot.
    QTest::mouseClick(f->lblVersion, Qt::LeftButton);
    QVERIFY(VexBas::Cadeau());
    // Closing the window unloads the mascot and hides it, but does not run the end callback.
    f->close();
    QVERIFY(!VexBas::Cadeau());
    QVERIFY(!VexBas::CadeauAffiche);
    // The mascot wrote its place as it went.
    const ProfileFile fichier(VexBas::FichierIni);
    // The mascot's left position is in the settings file after it is unloaded.
    QVERIFY(!fichier.readString(VexBas::Cles::Position, VexBas::Cles::CadeauLeft).isEmpty());
    QCOMPARE(m_fins, 0);
}

void TestFMain::quitSequenceLeavesTheMascotsPlace()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // Saved first so that Escape finds nothing changed and ends at once.
    VexBas::SauverDonnees(*f);
    VexBas::AltEnfonce = true;
    QTest::mouseClick(f->lblVersion, Qt::LeftButton);
    QVERIFY(VexBas::Cadeau());
    // Esc with nothing changed ends the program at once: no window unloads.
    QTest::keyClick(f->txt(2), Qt::Key_Escape);
    // The end callback ran, but the mascot was not unloaded: its position is not written and it is
    // still there. cleanup then unloads it.
    QCOMPARE(m_fins, 1);
    const ProfileFile fichier(VexBas::FichierIni);
    QVERIFY(fichier.readString(VexBas::Cles::Position, VexBas::Cles::CadeauLeft).isEmpty());
    QVERIFY(VexBas::Cadeau());
}

void TestFMain::logoOpensTheSiteWhenOnLine()
{
    KopBoxEnregistreur boite;
    // Records the addresses that would be opened instead of opening them.
    VexBas::OuvreurUrlEnregistreur ouvreur;
    auto f = ouvrir();
    {
        // The network state is fixed only inside this block; offline, the logo raises one box of
        // style 8 and opens nothing.
        Connexion::EtatReseauFixe horsLigne(false);
        QTest::mouseClick(f->imgLogo, Qt::LeftButton);
    }
    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(boite.appels[0], (Appel{QStringLiteral("Vous n'êtes pas connecté à internet."), 8,
                                     QStringLiteral("Connexion impossible"), QString(), QString(), QString()}));
    QVERIFY(ouvreur.adresses.isEmpty());
    {
        Connexion::EtatReseauFixe enLigne(true);
        QTest::mouseClick(f->imgLogo, Qt::LeftButton);
    }
    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(ouvreur.adresses, QList<QUrl>{QUrl(QStringLiteral("http://") + VexBas::SiteWeb)});
}

void TestFMain::printAndSendButtonsStartTheirActions()
{
    KopBoxEnregistreur boite;
    auto f = ouvrir();
    // Printing before a calculation stops at its own check.
    const QString pdf = m_dossier.filePath(QStringLiteral("fiche.pdf"));
    // Sends the printed output to a PDF file in the temporary folder and records the print dialog
    // titles.
    VexBas::ImpressionVersPdf imprimante(pdf);
    // No region or coefficient is chosen yet, so the print stops at the incomplete-input box.
    QTest::mouseClick(f->imgImpr, Qt::LeftButton);
    QCOMPARE(boite.appels.size(), 1);
    QCOMPARE(boite.appels[0].title, QStringLiteral("Saisie incomplète"));

    // Once a region and a coefficient are chosen, the defaults complete the inputs, and printing
    // writes a non-empty PDF after one dialog.
    f->choisirRegion(0);
    f->choisirCoefficient(0);
    QTest::mouseClick(f->imgImpr, Qt::LeftButton);
    QCOMPARE(imprimante.titres, QStringList{QStringLiteral("Imprimer votre fiche de calcul")});
    QVERIFY(QFileInfo(pdf).size() > 0);

    // The send button runs its checks: no client yet.
    Connexion::EtatReseauFixe enLigne(true);
    QTest::mouseClick(f->imgEnv, Qt::LeftButton);
    QCOMPARE(boite.appels.size(), 2);
    QCOMPARE(boite.appels[1].style, 6);
}

// QTEST_MAIN creates the application and runs every test slot. The class is declared in this
// source file, so its moc output is included here.
QTEST_MAIN(TestFMain)
#include "tst_fmain.moc"
