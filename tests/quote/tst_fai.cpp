// The internet providers: the default list and its writing, the filling of
// the two lists, and the provider window fFAI driven through its own events,
// its questions answered through the message-box seam.

#include "dialogs/kopbox.h"
#include "dialogs/placement.h"
#include "quote/fai.h"
#include "quote/ffai.h"
#include "quote/listefai.h"
#include "settings/cles.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "ui/main/degrade.h"
#include "ui/main/fmain.h"
#include "ui/main/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using kopBoxBas::Appel;
using kopBoxBas::KopBoxEnregistreur;
namespace Cles = VexBas::Cles;

namespace {

// char16_t literals are UTF-16 whatever the source and execution encodings, so accented names such
// as "Numéricable" compare exactly.
QString s(const char16_t *texte)
{
    return QString::fromUtf16(texte);
}

// The 26 default entries as both lists show them after the first start.
QStringList ordreDuPremierDemarrage()
{
    // Ordered with case ignored, digits first and a space before letters: "0 - Inconnu", then "9
    // Telecom" before "9OnLine".
    return {s(u"0 - Inconnu"), s(u"9 Telecom"), s(u"9OnLine"), s(u"Alice ADSL"),
            s(u"Bouygues bbox"), s(u"Bouygues Telecom"), s(u"Caramail"), s(u"Cegetel"),
            s(u"Club Internet"), s(u"EstVideo com"), s(u"Free"), s(u"Free Surf"),
            s(u"Gawab"), s(u"GMail"), s(u"iFrance"), s(u"La Poste"), s(u"Magic on line"),
            s(u"Nerim"), s(u"Nordnet"), s(u"Numéricable"), s(u"Orange"), s(u"Power Mail"),
            s(u"SFR"), s(u"Sympatico"), s(u"Tiscali"), s(u"Tiscali Freebox")};
}

// Entries of a combo such as the main window's, in display order.
QStringList entreesDe(const QComboBox *liste)
{
    QStringList entrees;
    for (int i = 0; i < liste->count(); ++i)
        entrees.append(liste->itemText(i));
    return entrees;
}

// Same for a list widget such as the provider window's list.
QStringList entreesDe(const QListWidget *liste)
{
    QStringList entrees;
    for (int i = 0; i < liste->count(); ++i)
        entrees.append(liste->item(i)->text());
    return entrees;
}

// The next control the Tab key can reach (the list's own viewport is not one).
QWidget *arretSuivant(QWidget *controle)
{
    // The loop stops on a widget that takes Tab focus or, after a full turn, on the control
    // itself, so it always ends.
    QWidget *suivant = controle->nextInFocusChain();
    while (suivant != controle && !(suivant->focusPolicy() & Qt::TabFocus))
        suivant = suivant->nextInFocusChain();
    return suivant;
}

QStringList choisiesDe(const QListWidget *liste)
{
    QStringList entrees;
    for (int i = 0; i < liste->count(); ++i) {
        // Selected entries come back in list order, not in the order they were clicked; the list
        // is empty when nothing is selected.
        if (liste->item(i)->isSelected())
            entrees.append(liste->item(i)->text());
    }
    return entrees;
}

Appel appel(const QString &prompt, int style, const QString &titre = QString(),
            const QString &c1 = QString(), const QString &c2 = QString())
{
    // The expected record of one message-box call; the last field is empty in every expectation
    // here.
    return Appel{prompt, style, titre, c1, c2, QString()};
}

} // namespace

// Each slot gets a fresh settings file in a new temporary folder and a fresh combo standing for
// the main window's list; provider windows left open are deleted in cleanup().
class TstFai : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so init() can make a new folder for every slot and cleanup() can remove it.
    std::unique_ptr<QTemporaryDir> m_dossier;
    // The combo the provider code fills in place of the main window's list.
    std::unique_ptr<QComboBox> m_principale;

    // A new ProfileFile on each call, so each read sees what the code under test last wrote.
    ProfileFile fichier() const { return ProfileFile(VexBas::FichierIni); }

    // Replaces the whole settings file with raw bytes; a failing QVERIFY here returns from this
    // helper only, though the failure still counts.
    void poser(const QByteArray &octets) const
    {
        QFile f(VexBas::FichierIni);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(octets), octets.size());
    }

    QByteArray contenu() const
    {
        QFile f(VexBas::FichierIni);
        // A missing file reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The provider window as the main window opens it.
    fFAI *ouvrir()
    {
        fFAI *fenetre = VexBas::AfficherFAI(m_principale.get());
        return fenetre;
    }

    // A click on the entry, as the user makes it, with the keys held.
    static void cliquer(fFAI *fenetre, const QString &nom,
                        Qt::KeyboardModifiers touches = Qt::NoModifier)
    {
        // The name must match exactly one entry, so a typo or a duplicate fails here and no click
        // is made.
        const QList<QListWidgetItem *> trouvees = fenetre->cmbSMTP->findItems(nom, Qt::MatchExactly);
        QVERIFY2(trouvees.size() == 1, qPrintable(nom));
        // Scrolled into view first, so the click's point lies on the entry.
        fenetre->cmbSMTP->scrollToItem(trouvees.first());
        const QRect place = fenetre->cmbSMTP->visualItemRect(trouvees.first());
        // The click goes to the viewport, which receives the list's mouse events, at the entry's
        // centre.
        QTest::mouseClick(fenetre->cmbSMTP->viewport(), Qt::LeftButton, touches, place.center());
    }

    // Text typed into a field, each key pressed and released.
    static void taper(QLineEdit *champ, const QString &texte)
    {
        // Focused so the keys land where a user would type them; key releases matter, since they
        // decide whether "Enregistrer" is enabled.
        champ->setFocus();
        QTest::keyClicks(champ, texte);
    }

private slots:
    // Runs before every slot, so no slot sees another's file or combo.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        // No file is created here: slots that need content write it with poser(), the others start
        // with none.
        VexBas::FichierIni = m_dossier->filePath(QStringLiteral("vexomar.ini"));
        m_principale = std::make_unique<QComboBox>();
    }

    void cleanup()
    {
        // Provider windows still open are deleted before the combo and the folder go, so none
        // outlives its settings file.
        for (QWidget *fenetre : QApplication::topLevelWidgets()) {
            if (qobject_cast<fFAI *>(fenetre))
                delete fenetre;
        }
        m_principale.reset();
        qunsetenv("VEXOMAR_INI");
        m_dossier.reset();
    }

    // --- The default list ------------------------------------------------------

    void listeParDefaut()
    {
        // The table written to the file on a first start.
        const auto &liste = VexBas::faiParDefaut();
        QCOMPARE(liste.size(), std::size_t(26));
        QCOMPARE(liste[0].nom, VexBas::FaiInconnu);
        // The unknown entry carries no host.
        QVERIFY(liste[0].hote.isEmpty());

        // The names in the order they are written (the table's own order,
        // "Sympatico" before "SFR").
        QStringList noms;
        for (const auto &fai : liste)
            noms.append(fai.nom.toString());
        // The table puts "Sympatico" at 22 before "SFR" at 23, unlike the sorted lists.
        QCOMPARE(noms.indexOf(s(u"Sympatico")), 22);
        QCOMPARE(noms.indexOf(s(u"SFR")), 23);
        // No two names alike: 26 distinct entries.
        QCOMPARE(QSet<QString>(noms.begin(), noms.end()).size(), 26);
        QCOMPARE(VexBas::trierCommeLesListes(noms), ordreDuPremierDemarrage());

        // Every provider has a plain host name: no scheme, no port, no space.
        const QRegularExpression hote(QStringLiteral("^[a-z0-9-]+(\\.[a-z0-9-]+)+$"));
        // From 1, skipping the unknown entry whose host is empty.
        for (std::size_t i = 1; i < liste.size(); ++i)
            QVERIFY2(hote.match(liste[i].hote).hasMatch(), qPrintable(liste[i].nom.toString()));
    }

    void chargerSurFichierNeuf()
    {
        VexBas::ChargerFAIParDefaut();
        QStringList noms;
        for (const auto &fai : VexBas::faiParDefaut()) {
            noms.append(fai.nom.toString());
            // The "absent" default tells a missing key from an empty value.
            QCOMPARE(fichier().readString(Cles::SectionSmtp, fai.nom, u"absent"),
                     fai.hote.toString());
        }
        // Keys in the table's order, with nothing else in the section.
        QCOMPARE(fichier().keys(Cles::SectionSmtp), noms);
        QCOMPARE(fichier().readString(Cles::Parametrage, Cles::Effectue), QStringLiteral("Oui"));
        // "0 - Inconnu" is a key with an empty value, not a missing one.
        QVERIFY(contenu().contains("[SMTP]\r\n0 - Inconnu=\r\n9 Telecom=smtp.neuf.fr\r\n"));
    }

    void chargerGardeLesAutres()
    {
        // A user's provider, a changed host, a deleted default; the user's
        // spelling of a default name keeps its place and its spelling.
        poser("[SMTP]\r\nMon FAI=smtp.monfai.fr:2525\r\nfree=smtp.ailleurs.fr\r\n"
              "[Param\xE9trage]\r\nEffectu\xE9=Oui\r\n");
        VexBas::ChargerFAIParDefaut();
        const QStringList cles = fichier().keys(Cles::SectionSmtp);
        // 27 keys: "Mon FAI" and the 26 defaults, "free" counting as the key of "Free".
        QCOMPARE(cles.size(), 27);
        QCOMPARE(cles.at(0), QStringLiteral("Mon FAI"));
        QCOMPARE(cles.at(1), QStringLiteral("free"));
        QCOMPARE(fichier().readString(Cles::SectionSmtp, u"Mon FAI"),
                 QStringLiteral("smtp.monfai.fr:2525"));
        // The default's host replaces the one in the file, the key being found with case ignored.
        QCOMPARE(fichier().readString(Cles::SectionSmtp, u"Free"), QStringLiteral("smtp.free.fr"));
        // The missing default comes back.
        QCOMPARE(fichier().readString(Cles::SectionSmtp, u"Orange"), QStringLiteral("smtp.orange.fr"));
    }

    // --- Filling the lists ---------------------------------------------------------

    void drapeau_data()
    {
        // Whether filling writes the default list depends on the Parametrage flag: written when
        // the flag is missing or exactly "Non", with section and key names compared case-ignored.
        QTest::addColumn<QByteArray>("parametrage");
        QTest::addColumn<bool>("ecrite");
        QTest::newRow("no file section") << QByteArray() << true;
        QTest::newRow("Non") << QByteArray("[Param\xE9trage]\r\nEffectu\xE9=Non\r\n") << true;
        QTest::newRow("key case ignored") << QByteArray("[PARAM\xC9TRAGE]\r\neffectu\xE9=Non\r\n") << true;
        QTest::newRow("Oui") << QByteArray("[Param\xE9trage]\r\nEffectu\xE9=Oui\r\n") << false;
        QTest::newRow("non: only Non itself") << QByteArray("[Param\xE9trage]\r\nEffectu\xE9=non\r\n") << false;
        QTest::newRow("empty value") << QByteArray("[Param\xE9trage]\r\nEffectu\xE9=\r\n") << false;
    }

    void drapeau()
    {
        QFETCH(QByteArray, parametrage);
        QFETCH(bool, ecrite);
        // "Mon FAI" is in the file before any default is written.
        poser("[SMTP]\r\nMon FAI=smtp.monfai.fr\r\n" + parametrage);
        VexBas::VerifierParametrage(m_principale.get());
        QStringList attendu = ordreDuPremierDemarrage();
        if (ecrite) {
            // Once the defaults are written, "Mon FAI" sorts just after "Magic on line" ("ma"
            // before "mo") and before "Nerim".
            attendu.insert(attendu.indexOf(s(u"Magic on line")) + 1, QStringLiteral("Mon FAI"));
            QCOMPARE(fichier().readString(Cles::Parametrage, Cles::Effectue), QStringLiteral("Oui"));
        } else {
            // When nothing is written, the combo holds only what the file has.
            attendu = {QStringLiteral("Mon FAI")};
        }
        QCOMPARE(entreesDe(m_principale.get()), attendu);
        // Both cases end on the first entry.
        QCOMPARE(m_principale->currentIndex(), 0);
    }

    void premierDemarrage()
    {
        // A new file: the main window's combo shows "0 - Inconnu" first and
        // the providers in alphabetical order, case ignored.
        VexBas::VerifierParametrage(m_principale.get());
        const QStringList entrees = entreesDe(m_principale.get());
        QCOMPARE(entrees, ordreDuPremierDemarrage());
        // With case ignored, "SFR" ("sf") comes before "Sympatico" ("sy").
        QVERIFY(entrees.indexOf(s(u"SFR")) < entrees.indexOf(s(u"Sympatico")));
        QCOMPARE(m_principale->currentIndex(), 0);
        QCOMPARE(m_principale->currentText(), s(u"0 - Inconnu"));
    }

    void ordre_data()
    {
        QTest::addColumn<QStringList>("fichier");
        QTest::addColumn<QStringList>("liste");
        QTest::newRow("case ignored") << QStringList{s(u"b"), s(u"C"), s(u"a"), s(u"D")}
                                      << QStringList{s(u"a"), s(u"b"), s(u"C"), s(u"D")};
        // "é" sorts with "e": "Ne", then "Numéricable", then "Nz".
        QTest::newRow("accents beside their letter")
            << QStringList{s(u"Orange"), s(u"Numéricable"), s(u"Nz"), s(u"Ne")}
            << QStringList{s(u"Ne"), s(u"Numéricable"), s(u"Nz"), s(u"Orange")};
        // "0" comes before "9", and "9 Telecom" before "9OnLine" since the space sorts before "O".
        QTest::newRow("a space before letters")
            << QStringList{s(u"9OnLine"), s(u"9 Telecom"), s(u"0 - Inconnu")}
            << QStringList{s(u"0 - Inconnu"), s(u"9 Telecom"), s(u"9OnLine")};
        // Names equal but for case keep the order they have in the file.
        QTest::newRow("equal but for case: file order")
            << QStringList{s(u"zz"), s(u"ABC"), s(u"abc")}
            << QStringList{s(u"ABC"), s(u"abc"), s(u"zz")};
    }

    void ordre()
    {
        QFETCH(QStringList, fichier);
        QFETCH(QStringList, liste);
        QCOMPARE(VexBas::trierCommeLesListes(fichier), liste);
    }

    void sectionVide_data()
    {
        QTest::addColumn<QByteArray>("octets");
        // A missing section and one holding only a comment line behave the same.
        QTest::newRow("missing section") << QByteArray("[Param\xE9trage]\r\nEffectu\xE9=Oui\r\n");
        QTest::newRow("empty section")
            << QByteArray("[SMTP]\r\n; nothing\r\n[Param\xE9trage]\r\nEffectu\xE9=Oui\r\n");
    }

    void sectionVide()
    {
        // Both lists then hold one empty entry, current.
        QFETCH(QByteArray, octets);
        poser(octets);
        VexBas::VerifierParametrage(m_principale.get());
        // One empty entry, current.
        QCOMPARE(entreesDe(m_principale.get()), QStringList{QString()});
        QCOMPARE(m_principale->currentIndex(), 0);

        fFAI *fenetre = ouvrir();
        QCOMPARE(entreesDe(fenetre->cmbSMTP), QStringList{QString()});
        QCOMPARE(fenetre->cmbSMTP->currentRow(), 0);
        QCOMPARE(fenetre->txt(0)->text(), QString());
        QCOMPARE(fenetre->txt(1)->text(), QString());
        // Neither filling nor opening the window writes to the file.
        QCOMPARE(contenu(), octets);
    }

    void nomsEntiers()
    {
        // However long the listing, every name comes back whole.
        QByteArray octets("[SMTP]\r\n");
        QStringList attendu;
        // Six names of 120 letters each; each line is 120 + 12 = 132 bytes, 792 in all, and every
        // name must come back with all its letters.
        for (char c = 'a'; c <= 'f'; ++c) {
            const QString nom = QString(120, QLatin1Char(c));
            attendu.append(nom);
            octets += nom.toLatin1() + "=smtp." + c + ".fr\r\n";
        }
        poser(octets + "[Param\xE9trage]\r\nEffectu\xE9=Oui\r\n");
        VexBas::VerifierParametrage(m_principale.get());
        QCOMPARE(entreesDe(m_principale.get()), attendu);
    }

    void unSeulChangement()
    {
        // The combo's handlers see one change, to the first entry, even when
        // that entry was already the current one.
        VexBas::VerifierParametrage(m_principale.get());
        // The spy starts after the first fill, so only the second one counts.
        QSignalSpy changements(m_principale.get(), &QComboBox::currentIndexChanged);
        VexBas::VerifierParametrage(m_principale.get());
        QCOMPARE(changements.size(), 1);
        // The one change goes to index 0.
        QCOMPARE(changements.first().first().toInt(), 0);
    }

    // --- The window --------------------------------------------------------------

    void disposition_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("gras");
        // Places in twips as QRect(left, top, width, height), with the caption and boldness the
        // window shows.
        QTest::newRow("txt(0)") << s(u"txt(0)") << QRect(1560, 1650, 3015, 360) << QString() << false;
        QTest::newRow("txt(1)") << s(u"txt(1)") << QRect(1560, 2130, 3015, 360) << QString() << false;
        QTest::newRow("cmd(1)") << s(u"cmd(1)") << QRect(120, 2760, 1815, 375) << s(u"Enregistrer") << true;
        QTest::newRow("cmd(4)") << s(u"cmd(4)") << QRect(2040, 2760, 1215, 375) << s(u"Nouveau") << false;
        QTest::newRow("cmd(0)") << s(u"cmd(0)") << QRect(3360, 2760, 1215, 375) << s(u"Fermer") << false;
        QTest::newRow("cmbSMTP") << s(u"cmbSMTP") << QRect(5520, 120, 3135, 1980) << QString() << false;
        QTest::newRow("cmd(2)") << s(u"cmd(2)") << QRect(5520, 2280, 3135, 375)
                                << s(u"Supprimer le FAI Sélectionné") << false;
        QTest::newRow("cmd(3)") << s(u"cmd(3)") << QRect(5520, 2760, 3135, 375)
                                << s(u"Recharger la liste par défaut") << false;
        QTest::newRow("lbl(0)") << s(u"lbl(0)") << QRect(240, 1080, 4335, 495)
                                << s(u"Votre fournisseur d'accès internet n'est pas dans la liste des FAI, créez le ici")
                                << true;
        QTest::newRow("lbl(1)") << s(u"lbl(1)") << QRect(120, 1680, 1455, 255) << s(u"Nom du FAI") << false;
        QTest::newRow("lbl(2)") << s(u"lbl(2)") << QRect(120, 2160, 1455, 255) << s(u"Nom du SMTP") << false;
        QTest::newRow("Image1") << s(u"Image1") << QRect(1920, 120, 900, 915) << QString() << false;
    }

    void disposition()
    {
        QFETCH(QString, nom);
        QFETCH(QRect, place);
        QFETCH(QString, texte);
        QFETCH(bool, gras);
        fFAI *fenetre = ouvrir();
        auto *controle = fenetre->findChild<QWidget *>(nom);
        QVERIFY(controle);
        QCOMPARE(VexBas::geometrieTwips(controle), place);
        // Each edge is converted on its own; QRect's right and bottom are inclusive, hence the -
        // 1.
        QCOMPARE(controle->geometry(),
                 QRect(QPoint(twipsEnPixels(place.left()), twipsEnPixels(place.top())),
                       QPoint(twipsEnPixels(place.left() + place.width()) - 1,
                              twipsEnPixels(place.top() + place.height()) - 1)));
        // The picture has no text, so no font is checked.
        if (nom != s(u"Image1")) {
            QCOMPARE(controle->font().family(), QStringLiteral("Arial"));
            QCOMPARE(controle->font().pointSizeF(), 9.75);
            QCOMPARE(controle->font().bold(), gras);
        }
        // Buttons always have their caption checked; labels only when the row gives a text.
        if (auto *bouton = qobject_cast<QPushButton *>(controle))
            QCOMPARE(bouton->text(), texte);
        if (auto *etiquette = qobject_cast<QLabel *>(controle); etiquette && !texte.isEmpty())
            QCOMPARE(etiquette->text(), texte);
    }

    void fenetre()
    {
        fFAI *fenetre = ouvrir();
        // The leading spaces are part of the title.
        QCOMPARE(fenetre->windowTitle(), s(u"            Fournisseur d'Accès Internet"));
        QCOMPARE(fenetre->size(), QSize(591, 220));
        // Equal minimum and maximum sizes: the window cannot be resized.
        QCOMPARE(fenetre->minimumSize(), fenetre->maximumSize());
        QVERIFY(fenetre->testAttribute(Qt::WA_DeleteOnClose));
        // Extended selection is what lets the Ctrl and Shift clicks below select several entries.
        QCOMPARE(fenetre->cmbSMTP->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(!fenetre->Image1->pixmap().isNull());
        QCOMPARE(fenetre->Image1->pixmap().deviceIndependentSize().toSize(), QSize(60, 61));
        QVERIFY(!fenetre->isModal());
        QCOMPARE(fenetre->lbl(1)->palette().color(QPalette::WindowText), QColor(250, 243, 167));
        QCOMPARE(fenetre->lbl(2)->palette().color(QPalette::WindowText), QColor(250, 243, 167));
        QCOMPARE(fenetre->lbl(0)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

        // The gradient runs from left to right, dark brown to pale yellow.
        const QImage image = fenetre->grab().toImage();
        // The leftmost column is dark brown and the same at its top and bottom, so the colour
        // varies only from left to right.
        QCOMPARE(QColor(image.pixel(0, 200)), QColor(129, 65, 0));
        QCOMPARE(QColor(image.pixel(0, 5)), QColor(image.pixel(0, 215)));
        // Near the right edge the colour is checked against thresholds, not an exact value.
        const QColor droite(image.pixel(585, 200));
        QVERIFY2(droite.red() > 250 && droite.green() > 240 && droite.blue() > 160,
                 qPrintable(droite.name()));

        // Tab order: the fields, the buttons under them, the list, its buttons.
        const QList<QWidget *> attendu{fenetre->txt(0), fenetre->txt(1), fenetre->cmd(1),
                                       fenetre->cmd(4), fenetre->cmd(0), fenetre->cmbSMTP,
                                       fenetre->cmd(2), fenetre->cmd(3)};
        // Each control is checked against the next in the list; the last one's successor is not
        // checked.
        for (qsizetype i = 0; i + 1 < attendu.size(); ++i)
            QCOMPARE(arretSuivant(attendu[i]), attendu[i + 1]);
    }

    void ouverture()
    {
        VexBas::VerifierParametrage(m_principale.get());
        // The main window is moved off its first entry before opening.
        m_principale->setCurrentIndex(5);
        fFAI *fenetre = ouvrir();
        QCOMPARE(entreesDe(fenetre->cmbSMTP), ordreDuPremierDemarrage());
        QCOMPARE(fenetre->cmbSMTP->currentRow(), 0);
        // The provider window selects its own first row whatever the main window shows.
        QCOMPARE(choisiesDe(fenetre->cmbSMTP), QStringList{s(u"0 - Inconnu")});
        // The name field shows the selected entry, whose host is empty.
        QCOMPARE(fenetre->txt(0)->text(), s(u"0 - Inconnu"));
        QCOMPARE(fenetre->txt(1)->text(), QString());
        // Opening the window leaves saving disabled.
        QVERIFY(!fenetre->cmd(1)->isEnabled());
        // Opening the window leaves the main window's choice alone.
        QCOMPARE(m_principale->currentIndex(), 5);
        // Asked again while open, the same window comes forward.
        QCOMPARE(ouvrir(), fenetre);
    }

    void clicSurEntree()
    {
        fFAI *fenetre = ouvrir();
        // A click on "Free" fills both fields from the file.
        cliquer(fenetre, s(u"Free"));
        QCOMPARE(fenetre->txt(0)->text(), s(u"Free"));
        QCOMPARE(fenetre->txt(1)->text(), s(u"smtp.free.fr"));
        // The click also rewrites the delete caption, with a lower-case "sélectionné" where the
        // window opens with "Sélectionné".
        QCOMPARE(fenetre->cmd(2)->text(), s(u"Supprimer le FAI sélectionné"));
        // A click fills the fields, but only a key released in them
        // enables "Enregistrer".
        QVERIFY(!fenetre->cmd(1)->isEnabled());

        // Moving with the keyboard fills the fields too, but does not touch the
        // caption of the delete button.
        fenetre->cmbSMTP->setFocus();
        // Shift+Down extends the selection from "Free" to "Free Surf" and moves the current row,
        // which the fields follow.
        QTest::keyClick(fenetre->cmbSMTP, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(choisiesDe(fenetre->cmbSMTP), (QStringList{s(u"Free"), s(u"Free Surf")}));
        QCOMPARE(fenetre->txt(0)->text(), s(u"Free Surf"));
        QCOMPARE(fenetre->txt(1)->text(), s(u"smtp.freesurf.fr"));
        QCOMPARE(fenetre->cmd(2)->text(), s(u"Supprimer le FAI sélectionné"));
        // A Ctrl-click adding "Orange" makes three selected, and the caption turns plural.
        cliquer(fenetre, s(u"Orange"), Qt::ControlModifier);
        QCOMPARE(fenetre->cmd(2)->text(), s(u"Supprimer les FAI sélectionnés"));
        // Back to one entry by the keyboard: the caption stays plural.
        QTest::keyClick(fenetre->cmbSMTP, Qt::Key_Down);
        QCOMPARE(choisiesDe(fenetre->cmbSMTP), QStringList{s(u"Power Mail")});
        QCOMPARE(fenetre->txt(0)->text(), s(u"Power Mail"));
        QCOMPARE(fenetre->cmd(2)->text(), s(u"Supprimer les FAI sélectionnés"));
        // Ctrl-clicks follow the count: adding "Orange" makes two, plural; removing it again
        // leaves one, singular.
        cliquer(fenetre, s(u"Orange"), Qt::ControlModifier);
        QCOMPARE(fenetre->cmd(2)->text(), s(u"Supprimer les FAI sélectionnés"));
        cliquer(fenetre, s(u"Orange"), Qt::ControlModifier);
        QCOMPARE(fenetre->cmd(2)->text(), s(u"Supprimer le FAI sélectionné"));
        // A Ctrl-click on the last selected entry unselects it.
        cliquer(fenetre, s(u"Power Mail"), Qt::ControlModifier);
        // Nothing selected: the caption stays.
        QCOMPARE(choisiesDe(fenetre->cmbSMTP), QStringList());
        QCOMPARE(fenetre->cmd(2)->text(), s(u"Supprimer le FAI sélectionné"));
    }

    void enregistrerActive_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("hote");
        QTest::addColumn<bool>("active");
        QTest::newRow("both") << s(u"Mon FAI") << s(u"smtp.monfai.fr") << true;
        QTest::newRow("host with port") << s(u"Local") << s(u"127.0.0.1:2525") << true;
        QTest::newRow("no host") << s(u"Mon FAI") << QString() << false;
        QTest::newRow("no name") << QString() << s(u"smtp.monfai.fr") << false;
        QTest::newRow("neither") << QString() << QString() << false;
    }

    void enregistrerActive()
    {
        QFETCH(QString, nom);
        QFETCH(QString, hote);
        QFETCH(bool, active);
        fFAI *fenetre = ouvrir();
        // "Nouveau" first, so the fields start empty and typing fills them.
        QTest::mouseClick(fenetre->cmd(4), Qt::LeftButton);
        taper(fenetre->txt(0), nom);
        taper(fenetre->txt(1), hote);
        // Released in either field: the state follows what both hold.
        QTest::keyClick(fenetre->txt(0), Qt::Key_End);
        QCOMPARE(fenetre->cmd(1)->isEnabled(), active);
        QTest::keyClick(fenetre->txt(1), Qt::Key_Home);
        QCOMPARE(fenetre->cmd(1)->isEnabled(), active);
    }

    void enregistrerNouveau()
    {
        VexBas::VerifierParametrage(m_principale.get());
        QPointer<fFAI> fenetre = ouvrir();
        QTest::mouseClick(fenetre->cmd(4), Qt::LeftButton);
        taper(fenetre->txt(0), s(u"Mon FAI"));
        taper(fenetre->txt(1), s(u"127.0.0.1:2525"));
        const QPoint position = fenetre->pos();
        // Records each message-box call while it lives; a complete entry must raise none.
        KopBoxEnregistreur boite;
        QTest::mouseClick(fenetre->cmd(1), Qt::LeftButton);
        QVERIFY(boite.appels.isEmpty());

        // The host as typed, port included; the new provider after the others.
        QCOMPARE(fichier().readString(Cles::SectionSmtp, u"Mon FAI"), s(u"127.0.0.1:2525"));
        // Appended after the existing keys, not sorted among them.
        QCOMPARE(fichier().keys(Cles::SectionSmtp).last(), s(u"Mon FAI"));
        // hoteFai reads the same host back by name.
        QCOMPARE(VexBas::hoteFai(s(u"Mon FAI")), s(u"127.0.0.1:2525"));
        // The main window takes it; the provider window is gone and will open
        // where it was.
        QCOMPARE(m_principale->currentText(), s(u"Mon FAI"));
        // The window closes itself after saving; the QPointer turns null once it is deleted.
        QVERIFY(QTest::qWaitFor([&] { return fenetre.isNull(); }, 1000));
        // Stored in twips, 15 per pixel: a window at x = 100 writes 1500.
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::FaiLeft, -1), position.x() * 15);
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::FaiTop, -1), position.y() * 15);
    }

    void enregistrerCasseSeule()
    {
        // "free" names the key "Free" in the file: its host changes in place,
        // but the combo has no entry spelled "free" and stays on its first.
        VexBas::VerifierParametrage(m_principale.get());
        // The main window starts on "Orange", so the refill's move to the first entry shows.
        m_principale->setCurrentIndex(m_principale->findText(s(u"Orange")));
        fFAI *fenetre = ouvrir();
        cliquer(fenetre, s(u"Free"));
        // selectAll() so typing replaces the text instead of adding to it.
        fenetre->txt(0)->selectAll();
        taper(fenetre->txt(0), s(u"free"));
        fenetre->txt(1)->selectAll();
        taper(fenetre->txt(1), s(u"smtp.autre.fr"));
        // Both fields were filled by typing, so the key releases enabled saving.
        QVERIFY(fenetre->cmd(1)->isEnabled());
        QTest::mouseClick(fenetre->cmd(1), Qt::LeftButton);

        const QStringList cles = fichier().keys(Cles::SectionSmtp);
        // Still 26 keys: the save found "Free" with case ignored and added none.
        QCOMPARE(cles.size(), 26);
        // "Free" keeps its spelling and its place, the eleventh key.
        QCOMPARE(cles.at(10), s(u"Free"));
        QCOMPARE(fichier().readString(Cles::SectionSmtp, u"Free"), s(u"smtp.autre.fr"));
        QCOMPARE(entreesDe(m_principale.get()), ordreDuPremierDemarrage());
        QCOMPARE(m_principale->currentIndex(), 0);
    }

    void nouveauGardeEnregistrer()
    {
        fFAI *fenetre = ouvrir();
        cliquer(fenetre, s(u"Free"));
        // Enabled by a key released while both fields are filled...
        QTest::keyClick(fenetre->txt(1), Qt::Key_End);
        QVERIFY(fenetre->cmd(1)->isEnabled());
        // ...and still enabled once "Nouveau" has emptied them.
        QTest::mouseClick(fenetre->cmd(4), Qt::LeftButton);
        QCOMPARE(fenetre->txt(0)->text(), QString());
        QCOMPARE(fenetre->txt(1)->text(), QString());
        QVERIFY(fenetre->cmd(1)->isEnabled());
        // The file as it is before the refused save, to show that nothing is written.
        const QByteArray avant = contenu();
        {
            KopBoxEnregistreur boite;
            QTest::mouseClick(fenetre->cmd(1), Qt::LeftButton);
            // An empty field with saving enabled gets one warning of style 6 and no write.
            QCOMPARE(boite.appels, QList<Appel>{appel(s(u"Il faut compléter les champs !"), 6)});
        }
        QCOMPARE(contenu(), avant);
        // The warning leaves the window open.
        QVERIFY(fenetre->isVisible());

        // Disabled, it stays so through "Nouveau" and a field filled by a
        // click, until a key is released with both fields filled.
        taper(fenetre->txt(0), s(u"X"));
        QVERIFY(!fenetre->cmd(1)->isEnabled());
        QTest::mouseClick(fenetre->cmd(4), Qt::LeftButton);
        QVERIFY(!fenetre->cmd(1)->isEnabled());
        // A click fills both fields without any key, so the button stays disabled.
        cliquer(fenetre, s(u"Orange"));
        QVERIFY(!fenetre->cmd(1)->isEnabled());
        // Shift alone adds no text; its release with both fields filled enables saving.
        QTest::keyClick(fenetre->txt(0), Qt::Key_Shift);
        QVERIFY(fenetre->cmd(1)->isEnabled());
    }

    void supprimerUn_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("supprime");
        // Reply indices: 0 is "Supprimer", 1 "Annuler", and 2 a box closed without either, which
        // deletes as 0 does.
        QTest::newRow("Supprimer") << 0 << true;
        QTest::newRow("Annuler") << 1 << false;
        QTest::newRow("closed") << 2 << true;
    }

    void supprimerUn()
    {
        QFETCH(int, reponse);
        QFETCH(bool, supprime);
        VexBas::VerifierParametrage(m_principale.get());
        m_principale->setCurrentIndex(m_principale->findText(s(u"Orange")));
        fFAI *fenetre = ouvrir();
        cliquer(fenetre, s(u"Free"));
        // The recorder answers the next message box with the given reply.
        KopBoxEnregistreur boite({reponse});
        QTest::mouseClick(fenetre->cmd(2), Qt::LeftButton);
        QCOMPARE(boite.appels,
                 QList<Appel>{appel(s(u"Voulez-vous supprimer le FAI : \r\nFree ?"), 3,
                                    s(u"Suppression de FAI"), s(u"Supprimer"), s(u"Annuler"))});

        QStringList attendu = ordreDuPremierDemarrage();
        if (supprime)
            attendu.removeOne(s(u"Free"));
        QCOMPARE(fichier().readString(Cles::SectionSmtp, u"Free", u"absent"),
                 supprime ? s(u"absent") : s(u"smtp.free.fr"));
        QCOMPARE(entreesDe(m_principale.get()), attendu);
        // Both lists are refilled from the file.
        QCOMPARE(entreesDe(fenetre->cmbSMTP), attendu);
        // Refilled after a deletion: both lists on their first entry.
        QCOMPARE(m_principale->currentText(), supprime ? s(u"0 - Inconnu") : s(u"Orange"));
        // After a deletion the fields follow the first entry, "0 - Inconnu"; after "Annuler" they
        // keep "Free".
        QCOMPARE(fenetre->txt(0)->text(), supprime ? s(u"0 - Inconnu") : s(u"Free"));
    }

    void supprimerPlusieurs_data()
    {
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<QStringList>("supprimes");
        QTest::newRow("three") << QStringList{s(u"Free"), s(u"Orange"), s(u"SFR")}
                               << QStringList{s(u"Free"), s(u"Orange"), s(u"SFR")};
        // Selected but not current, "0 - Inconnu" is kept without a word while the others go.
        QTest::newRow("0 - Inconnu among them is kept")
            << QStringList{s(u"0 - Inconnu"), s(u"Gawab"), s(u"Tiscali")}
            << QStringList{s(u"Gawab"), s(u"Tiscali")};
    }

    void supprimerPlusieurs()
    {
        QFETCH(QStringList, clics);
        QFETCH(QStringList, supprimes);
        VexBas::VerifierParametrage(m_principale.get());
        fFAI *fenetre = ouvrir();
        // The first entry is chosen by a plain click, the rest added with Ctrl.
        cliquer(fenetre, clics.first());
        for (qsizetype i = 1; i < clics.size(); ++i)
            cliquer(fenetre, clics.at(i), Qt::ControlModifier);
        QCOMPARE(choisiesDe(fenetre->cmbSMTP).size(), clics.size());
        QCOMPARE(fenetre->cmd(2)->text(), s(u"Supprimer les FAI sélectionnés"));

        KopBoxEnregistreur boite({0});
        QTest::mouseClick(fenetre->cmd(2), Qt::LeftButton);
        // For several entries the question names none of them.
        QCOMPARE(boite.appels,
                 QList<Appel>{appel(s(u"Voulez-vous supprimer les FAI sélectionnés ?"), 3,
                                    s(u"Suppression de FAI"), s(u"Supprimer"), s(u"Annuler"))});
        QStringList attendu = ordreDuPremierDemarrage();
        for (const QString &nom : supprimes) {
            attendu.removeOne(nom);
            QCOMPARE(fichier().readString(Cles::SectionSmtp, nom, u"absent"), s(u"absent"));
        }
        // Its key remains, with its empty value.
        QCOMPARE(fichier().readString(Cles::SectionSmtp, VexBas::FaiInconnu, u"absent"), QString());
        QCOMPARE(entreesDe(fenetre->cmbSMTP), attendu);
        QCOMPARE(entreesDe(m_principale.get()), attendu);
    }

    void supprimerPlusieursAnnule()
    {
        fFAI *fenetre = ouvrir();
        cliquer(fenetre, s(u"Free"));
        cliquer(fenetre, s(u"Orange"), Qt::ControlModifier);
        const QByteArray avant = contenu();
        // Answered "Annuler": the file is untouched and the selection kept.
        KopBoxEnregistreur boite({1});
        QTest::mouseClick(fenetre->cmd(2), Qt::LeftButton);
        QCOMPARE(boite.appels.size(), 1);
        QCOMPARE(contenu(), avant);
        QCOMPARE(choisiesDe(fenetre->cmbSMTP), (QStringList{s(u"Free"), s(u"Orange")}));
    }

    void supprimerInconnuRefuse()
    {
        // "0 - Inconnu" current: refused, even with other entries selected.
        VexBas::VerifierParametrage(m_principale.get());
        // The main window is put on its fourth entry, to show that a refused delete refills
        // nothing.
        m_principale->setCurrentIndex(3);
        fFAI *fenetre = ouvrir();
        cliquer(fenetre, s(u"Free"));
        cliquer(fenetre, s(u"Orange"), Qt::ControlModifier);
        // Back at the top, where "0 - Inconnu" is the first entry.
        fenetre->cmbSMTP->scrollToTop();
        cliquer(fenetre, s(u"0 - Inconnu"), Qt::ControlModifier);
        // The last Ctrl-click made it the current item, which is what the refusal depends on.
        QCOMPARE(fenetre->cmbSMTP->currentItem()->text(), s(u"0 - Inconnu"));
        const QByteArray avant = contenu();
        KopBoxEnregistreur boite;
        QTest::mouseClick(fenetre->cmd(2), Qt::LeftButton);
        // One notice of style 0, and no question.
        QCOMPARE(boite.appels,
                 QList<Appel>{appel(s(u"Désolé, cette entrée ne peut pas être supprimée."), 0)});
        QCOMPARE(contenu(), avant);
        // Nothing was refilled.
        QCOMPARE(choisiesDe(fenetre->cmbSMTP),
                 (QStringList{s(u"0 - Inconnu"), s(u"Free"), s(u"Orange")}));
        QCOMPARE(m_principale->currentIndex(), 3);
    }

    void supprimerRienDeChoisi()
    {
        fFAI *fenetre = ouvrir();
        cliquer(fenetre, s(u"Free"));
        // A Ctrl-click on the only selected entry unselects it, leaving nothing selected.
        cliquer(fenetre, s(u"Free"), Qt::ControlModifier);
        QCOMPARE(choisiesDe(fenetre->cmbSMTP), QStringList());
        const QByteArray avant = contenu();
        KopBoxEnregistreur boite;
        QTest::mouseClick(fenetre->cmd(2), Qt::LeftButton);
        // With nothing selected the button asks nothing and writes nothing.
        QVERIFY(boite.appels.isEmpty());
        QCOMPARE(contenu(), avant);
    }

    void recharger_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("recharge");
        QTest::newRow("Recharger") << 0 << true;
        QTest::newRow("Annuler") << 1 << false;
    }

    void recharger()
    {
        // "Free" deleted and a provider of one's own added: reloading brings
        // "Free" back and keeps the user's.
        QFETCH(int, reponse);
        QFETCH(bool, recharge);
        VexBas::VerifierParametrage(m_principale.get());
        fFAI *fenetre = ouvrir();
        cliquer(fenetre, s(u"Free"));
        {
            // Scoped so this recorder answers only the deletion and is gone before the reload's.
            KopBoxEnregistreur oui({0});
            QTest::mouseClick(fenetre->cmd(2), Qt::LeftButton);
        }
        QTest::mouseClick(fenetre->cmd(4), Qt::LeftButton);
        taper(fenetre->txt(0), s(u"Zebre Net"));
        taper(fenetre->txt(1), s(u"mail.zebre.net"));
        // "Enregistrer" closes the window: add the provider as it does, then
        // reopen.
        QTest::mouseClick(fenetre->cmd(1), Qt::LeftButton);
        QCOMPARE(m_principale->currentText(), s(u"Zebre Net"));
        // Reopened from the file, without "Free" and with the new provider.
        fenetre = ouvrir();
        QVERIFY(!entreesDe(fenetre->cmbSMTP).contains(s(u"Free")));
        QVERIFY(entreesDe(fenetre->cmbSMTP).contains(s(u"Zebre Net")));

        KopBoxEnregistreur boite({reponse});
        QTest::mouseClick(fenetre->cmd(3), Qt::LeftButton);
        // The question spans three lines joined by CR LF.
        const QString question = s(u"Cette opération consiste à recharger la liste des FAI par défaut. "
                                   u"Les entrées que vous avez supprimées seront réintégrées dans la liste.\r\n"
                                   u"Les entrées que vous avez créées seront toujours accessibles.\r\n"
                                   u"Voulez vous recharger la liste ?");
        // Style 2, with a title and two captions.
        QCOMPARE(boite.appels, QList<Appel>{appel(question, 2, s(u"Recharger les FAI"),
                                                  s(u"Recharger"), s(u"Annuler"))});

        QStringList attendu = ordreDuPremierDemarrage();
        // "Zebre Net" sorts after "Tiscali Freebox", so appending keeps the expected order.
        attendu.append(s(u"Zebre Net"));
        if (!recharge)
            attendu.removeOne(s(u"Free"));
        QCOMPARE(entreesDe(fenetre->cmbSMTP), attendu);
        QCOMPARE(entreesDe(m_principale.get()), attendu);
        // After a reload the main window goes back to its first entry; cancelled, it stays on
        // "Zebre Net".
        QCOMPARE(m_principale->currentIndex(), recharge ? 0 : attendu.indexOf(s(u"Zebre Net")));
        QCOMPARE(fichier().readString(Cles::SectionSmtp, u"Free", u"absent"),
                 recharge ? s(u"smtp.free.fr") : s(u"absent"));
    }

    void fermer()
    {
        QPointer<fFAI> fenetre = ouvrir();
        // Moved to a known place, in pixels, before closing.
        fenetre->move(123, 45);
        QTest::mouseClick(fenetre->cmd(0), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return fenetre.isNull(); }, 1000));
        // 123 pixels are written as 123 * 15 = 1845 twips.
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::FaiLeft, -1), 123 * 15);
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::FaiTop, -1), 45 * 15);

        // Reopened where it was left, whichever way it was closed.
        fenetre = ouvrir();
        // Reopened at the stored place, converted back from twips.
        QCOMPARE(fenetre->pos(), QPoint(123, 45));
        fenetre->move(60, 70);
        // Closed by close() rather than by the button, and the place is still stored.
        fenetre->close();
        QVERIFY(QTest::qWaitFor([&] { return fenetre.isNull(); }, 1000));
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::FaiLeft, -1), 60 * 15);
        fenetre = ouvrir();
        QCOMPARE(fenetre->pos(), QPoint(60, 70));

        // Enter on the focused "Fermer" presses it.
        fenetre->move(90, 30);
        fenetre->cmd(0)->setFocus();
        QTest::keyClick(fenetre->cmd(0), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return fenetre.isNull(); }, 1000));
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::FaiTop, -1), 30 * 15);
    }

    void position_data()
    {
        QTest::addColumn<QByteArray>("disposition");
        QTest::addColumn<QPoint>("attendue");
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        // The window's size in pixels, from its 8955 by 3675 twips.
        const QSize fenetre(twipsEnPixels(8955), twipsEnPixels(3675));
        // Centred: the screen's width in twips (15 per pixel) less the window's, halved, rounded
        // by arrondiPair, then converted to pixels; the height likewise.
        const QPoint centre(twipsEnPixels(VexBas::arrondiPair((ecran.width() * 15 - 8955) / 2.0)),
                            twipsEnPixels(VexBas::arrondiPair((ecran.height() * 15 - 3675) / 2.0)));
        QTest::newRow("first time: centred") << QByteArray() << centre;
        // 1500 and 750 twips are 100 and 50 pixels.
        QTest::newRow("stored") << QByteArray("fFAI.Left=1500\r\nfFAI.Top=750\r\n") << QPoint(100, 50);
        // A missing left falls back to the centred x.
        QTest::newRow("only the top stored") << QByteArray("fFAI.Top=750\r\n") << QPoint(centre.x(), 50);
        // Far off to the right and below: pulled back so the window's right and bottom edges meet
        // the screen's.
        QTest::newRow("off to the right and below")
            << QByteArray("fFAI.Left=30000\r\nfFAI.Top=30000\r\n")
            << QPoint(ecran.right() + 1 - fenetre.width(), ecran.bottom() + 1 - fenetre.height());
        // Negative places come back to the screen's top-left corner.
        QTest::newRow("off to the left and above")
            << QByteArray("fFAI.Left=-4000\r\nfFAI.Top=-150\r\n") << ecran.topLeft();
        // A left edge 100 pixels from the screen's right is nearer than the window is wide, so the
        // window is pulled back to end on that edge; a top of 300 twips is 20 pixels.
        QTest::newRow("partly off the right edge")
            << QByteArray("fFAI.Left=") + QByteArray::number((ecran.width() - 100) * 15)
                   + "\r\nfFAI.Top=300\r\n"
            << QPoint(ecran.right() + 1 - fenetre.width(), 20);
    }

    void position()
    {
        QFETCH(QByteArray, disposition);
        QFETCH(QPoint, attendue);
        // The settings file holds only the Disposition section with the row's keys.
        poser("[Disposition]\r\n" + disposition);
        fFAI *fenetre = ouvrir();
        QCOMPARE(fenetre->pos(), attendue);
    }

    void fenetrePrincipale()
    {
        // The main window's own combo, through the calls its start-up and
        // its ISP icon make.
        qputenv("VEXOMAR_INI", VexBas::FichierIni.toLocal8Bit());
        fMain principale;
        principale.setFinProgramme([] {});
        QCOMPARE(VexBas::FichierIni, QString::fromLocal8Bit(qgetenv("VEXOMAR_INI")));
        // The overload taking the window itself fills its cmbSMTP.
        VexBas::VerifierParametrage(principale);
        QCOMPARE(entreesDe(principale.cmbSMTP), ordreDuPremierDemarrage());
        QCOMPARE(principale.cmbSMTP->currentIndex(), 0);

        QPointer<fFAI> fenetre = VexBas::AfficherFAI(principale);
        // Parented to the main window, yet a top-level window of its own.
        QCOMPARE(fenetre->parentWidget(), &principale);
        QVERIFY(fenetre->isWindow());
        QCOMPARE(fenetre->listePrincipale(), principale.cmbSMTP);
        QTest::mouseClick(fenetre->cmd(4), Qt::LeftButton);
        taper(fenetre->txt(0), s(u"Mon FAI"));
        taper(fenetre->txt(1), s(u"smtp.monfai.fr"));
        QTest::mouseClick(fenetre->cmd(1), Qt::LeftButton);
        // Saving from this window makes the new provider the main window's choice.
        QCOMPARE(principale.cmbSMTP->currentText(), s(u"Mon FAI"));
        QVERIFY(QTest::qWaitFor([&] { return fenetre.isNull(); }, 1000));
    }

    void ramener_data()
    {
        QTest::addColumn<QPoint>("voulu");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QRect>("ecran");
        QTest::addColumn<QPoint>("place");
        const QRect ecran(0, 0, 800, 600);
        // The screen is 800 by 600 from the origin, unless a row gives another.
        QTest::newRow("inside") << QPoint(10, 20) << QSize(100, 50) << ecran << QPoint(10, 20);
        QTest::newRow("touching the corner") << QPoint(700, 550) << QSize(100, 50) << ecran << QPoint(700, 550);
        // 701 + 100 = 801 passes the right edge by one, so x comes back to 800 - 100 = 700, and y
        // likewise to 550.
        QTest::newRow("one pixel out") << QPoint(701, 551) << QSize(100, 50) << ecran << QPoint(700, 550);
        QTest::newRow("left and above") << QPoint(-5, -9) << QSize(100, 50) << ecran << QPoint(0, 0);
        // A window larger than the screen is placed at the top-left, so that corner shows.
        QTest::newRow("larger than the screen: top-left shows")
            << QPoint(300, 300) << QSize(900, 700) << ecran << QPoint(0, 0);
        // A screen starting at x = 800 and 1024 wide ends at 1824, so x comes back to 1724, and y
        // from -40 to 0.
        QTest::newRow("a screen beside the first")
            << QPoint(2000, -40) << QSize(100, 50) << QRect(800, 0, 1024, 768) << QPoint(1724, 0);
    }

    void ramener()
    {
        QFETCH(QPoint, voulu);
        QFETCH(QSize, taille);
        QFETCH(QRect, ecran);
        QFETCH(QPoint, place);
        // ramenerDansEcran places a window of the given size so it lies inside the given screen
        // rectangle.
        QCOMPARE(VexBas::ramenerDansEcran(voulu, taille, ecran), place);
    }
};

QTEST_MAIN(TstFai)
#include "tst_fai.moc"
