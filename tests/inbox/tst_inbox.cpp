// The input box: its seam, its layout, and the real fInBox driven through its
// own events while KopInBox waits for it.

#include "dialogs/finbox.h"
#include "dialogs/kopinbox.h"
#include "dialogs/placement.h"
#include "settings/cles.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "ui/main/degrade.h"
#include "ui/main/twips.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using kopBoxBas::AppelSaisie;
using kopBoxBas::KopInBox;
namespace Cles = VexBas::Cles;

namespace {

// Turns a UTF-16 literal into a QString, so the accented French texts below need no encoding step.
QString s(const char16_t *texte)
{
    return QString::fromUtf16(texte);
}

// Waits (short timer ticks inside the box's own event loop, a bounded number
// of them) for the input box to be on screen and active, then runs the action
// on it. Should it never come, whatever modal window is open is closed so
// that the test ends instead of hanging, and `rate` says so.
class Sonde : public QObject
{
public:
    // Built before KopInBox is called, so the 10 ms timer runs inside the box's own modal loop;
    // the object then deletes itself through deleteLater, whether it finds the box or gives up.
    Sonde(std::function<void(fInBox *)> action, bool *rate)
        : m_action(std::move(action)), m_rate(rate)
    {
        m_minuterie.setInterval(10);
        connect(&m_minuterie, &QTimer::timeout, this, &Sonde::essayer);
        m_minuterie.start();
    }

private:
    void essayer()
    {
        // Only a box that is both visible and active is taken, so that the keys an action sends
        // reach it and are not lost on a window still being shown.
        auto *boite = qobject_cast<fInBox *>(QApplication::activeModalWidget());
        if (boite && boite->isVisible() && boite->isActiveWindow()) {
            // The timer stops before the action runs, so no second try starts while the action
            // processes events (clicks and key presses do).
            m_minuterie.stop();
            deleteLater();
            m_action(boite);
            return;
        }
        // 500 tries at 10 ms each bound the wait to about five seconds; closing the open modal
        // window ends KopInBox's loop so the test can fail instead of hanging.
        if (++m_essais >= 500) {
            m_minuterie.stop();
            deleteLater();
            *m_rate = true;
            if (QWidget *modale = QApplication::activeModalWidget())
                modale->close();
        }
    }

    std::function<void(fInBox *)> m_action;
    // The caller's flag, written only when the box never came up.
    bool *m_rate;
    QTimer m_minuterie;
    int m_essais = 0;
};

// What a test reads off the open box before answering it.
struct Releve
{
    QString titre;
    QString prompt;
    QString texte;
    QString selection;
    QPoint position;
    QWidget *focus = nullptr;
    // A QPointer, so a test can tell afterwards whether the box was destroyed or only hidden.
    QPointer<fInBox> boite;
};

// Read while the box is still open, because answering hides it and the next call resets its texts.
Releve relever(fInBox *boite)
{
    Releve r;
    r.boite = boite;
    r.titre = boite->windowTitle();
    r.prompt = boite->lbl()->text();
    r.texte = boite->txt()->text();
    r.selection = boite->txt()->selectedText();
    r.position = boite->pos();
    r.focus = QApplication::focusWidget();
    return r;
}

// A key pressed where the focus is, as the user types it.
void appuyer(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    // Falls back to the modal window when nothing has the focus, so the key is never sent to a
    // null widget.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : QApplication::activeModalWidget(), Qt::Key(touche),
                    modificateurs);
}

} // namespace

// Each test gets its own ini file in a fresh temporary folder, so positions stored by one test
// never reach another.
class TstInBox : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dossier;

    // A new ProfileFile on each call, so every read sees what the box last wrote.
    ProfileFile fichier() const { return ProfileFile(VexBas::FichierIni); }

    // Replaces the whole ini file with the given bytes, before the box reads it.
    void poser(const QByteArray &octets) const
    {
        QFile f(VexBas::FichierIni);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(octets), octets.size());
    }

    // Expected position of a box with no stored position: the screen in twips (15 per pixel, as
    // 40,60 stored as 600,900 shows) minus the box's 6960 by 1800 twips, halved; on a 1920 by 1080
    // screen that is 10920 and 7200 twips before arrondiPair.
    static QPoint centre()
    {
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        return QPoint(twipsEnPixels(VexBas::arrondiPair((ecran.width() * 15 - 6960) / 2.0)),
                      twipsEnPixels(VexBas::arrondiPair((ecran.height() * 15 - 1800) / 2.0)));
    }

    // Asks through the real box; `action` answers it once it is up.
    QString demander(std::function<void(fInBox *)> action, const QString &prompt = s(u"Adresse :"),
                     const QString &titre = s(u"Destinataire"),
                     const QString &defaut = s(u"devis@vexomar.fr"))
    {
        // Answers from Annuler or Escape are empty, so a box that never came up returns "<rate>"
        // instead, which no expected answer matches.
        bool rate = false;
        new Sonde(std::move(action), &rate);
        const QString reponse = KopInBox(prompt, titre, defaut);
        if (rate)
            qWarning("the input box never came up");
        return rate ? QStringLiteral("<rate>") : reponse;
    }

private slots:
    void init()
    {
        // The global ini path is pointed into the new folder before any box is made, so every box
        // in the test reads and writes there.
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        VexBas::FichierIni = m_dossier->filePath(QStringLiteral("vexomar.ini"));
    }

    void cleanup()
    {
        // After each test no window may stay visible and no modal may stay open, or the next
        // test's Sonde could find the wrong box.
        for (QWidget *fenetre : QApplication::topLevelWidgets())
            QVERIFY2(!fenetre->isVisible(), qPrintable(fenetre->objectName()));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        m_dossier.reset();
    }

    // --- The seam ---------------------------------------------------------------

    void enregistreur()
    {
        // The recorder installs itself while it lives and the real seam comes back when it leaves
        // the inner scope.
        kopBoxBas::SaisieSeam *reelle = kopBoxBas::saisieSeam();
        {
            kopBoxBas::KopInBoxEnregistreur seam({s(u"a@b.fr")});
            QCOMPARE(kopBoxBas::saisieSeam(), &seam);
            QCOMPARE(KopInBox(s(u"Adresse :"), s(u"Titre"), s(u"x@y.fr")), s(u"a@b.fr"));
            // Out of answers: no answer.
            QCOMPARE(KopInBox(s(u"Encore :"), QString(), QString(), 150, 300), QString());
            QCOMPARE(seam.appels,
                     (QList<AppelSaisie>{{s(u"Adresse :"), s(u"Titre"), s(u"x@y.fr"), {}, {}},
                                         {s(u"Encore :"), QString(), QString(), 150, 300}}));
        }
        QCOMPARE(kopBoxBas::saisieSeam(), reelle);
    }

    // --- The window ---------------------------------------------------------------

    void disposition_data()
    {
        // Places are in twips as left, top, width, height.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("texte");
        QTest::newRow("Img(0)") << s(u"Img(0)") << QRect(120, 0, 960, 960) << QString();
        QTest::newRow("lbl") << s(u"lbl") << QRect(1200, 120, 5535, 255) << QString();
        QTest::newRow("txt") << s(u"txt") << QRect(1200, 480, 5535, 315) << QString();
        QTest::newRow("cmd(0)") << s(u"cmd(0)") << QRect(5520, 960, 1215, 375) << s(u"OK");
        QTest::newRow("cmd(1)") << s(u"cmd(1)") << QRect(4080, 960, 1215, 375) << s(u"Annuler");
    }

    void disposition()
    {
        QFETCH(QString, nom);
        QFETCH(QRect, place);
        QFETCH(QString, texte);
        fInBox boite;
        auto *controle = boite.findChild<QWidget *>(nom);
        QVERIFY(controle);
        QCOMPARE(VexBas::geometrieTwips(controle), place);
        // The pixel position must be the twips converted, so both geometries have to agree.
        QCOMPARE(controle->pos(), QPoint(twipsEnPixels(place.left()), twipsEnPixels(place.top())));
        // The picture has no text, so only the other controls are checked for the Arial 8.25 font.
        if (nom != s(u"Img(0)")) {
            QCOMPARE(controle->font().family(), s(u"Arial"));
            QCOMPARE(controle->font().pointSizeF(), 8.25);
        }
        if (auto *bouton = qobject_cast<QPushButton *>(controle)) {
            QCOMPARE(bouton->text(), texte);
            QCOMPARE(bouton->palette().color(QPalette::Button), QColor(224, 224, 224));
        }
    }

    void fenetre()
    {
        fInBox boite;
        QCOMPARE(boite.windowTitle(), s(u"Entrez votre message"));
        QCOMPARE(boite.size(), QSize(458, 97));
        // Equal minimum and maximum sizes mean the box cannot be resized.
        QCOMPARE(boite.minimumSize(), boite.maximumSize());
        const Qt::WindowFlags drapeaux = boite.windowFlags();
        QVERIFY(drapeaux.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(drapeaux.testFlag(Qt::Tool));
        QVERIFY(!drapeaux.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!drapeaux.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!drapeaux.testFlag(Qt::WindowMinMaxButtonsHint));
        QVERIFY(boite.cmd(0)->isDefault());
        QVERIFY(!boite.Img(0)->pixmap().isNull());
        // Focus goes field, OK, Annuler; boutonAuFocus relies on this order.
        QCOMPARE(boite.txt()->nextInFocusChain(), boite.cmd(0));
        QCOMPARE(boite.cmd(0)->nextInFocusChain(), boite.cmd(1));

        // Grey-blue on the left to pale yellow-green on the right, painted
        // when the window is made.
        const QImage image = boite.grab().toImage();
        QCOMPARE(QColor(image.pixel(2, 90)), QColor(161, 179, 181));
        // The right edge is checked with a tolerance of 2 per channel, the left edge exactly.
        const QColor droite(image.pixel(455, 90));
        QVERIFY2(qAbs(droite.red() - 223) <= 2 && qAbs(droite.green() - 241) <= 2
                     && qAbs(droite.blue() - 168) <= 2,
                 qPrintable(droite.name()));
    }

    // --- The answers -----------------------------------------------------------------

    void premiereOuverture()
    {
        // No stored position: centred. The texts of the call, the default
        // text selected and focused, so typing replaces it.
        Releve r;
        const QString reponse = demander([&](fInBox *boite) {
            r = relever(boite);
            // The default text is selected, so typing replaces it instead of adding to it.
            QTest::keyClicks(boite->txt(), s(u"moi@ici.fr"));
            appuyer(Qt::Key_Return);
        }, s(u"Nouvelle adresse :"), s(u"Destinataire des devis"), s(u"devis@vexomar.fr"));
        QCOMPARE(reponse, s(u"moi@ici.fr"));
        QCOMPARE(r.titre, s(u"Destinataire des devis"));
        QCOMPARE(r.prompt, s(u"Nouvelle adresse :"));
        QCOMPARE(r.texte, s(u"devis@vexomar.fr"));
        QCOMPARE(r.selection, s(u"devis@vexomar.fr"));
        // The ternary keeps a destroyed box from being dereferenced, so the check fails instead of
        // crashing.
        QCOMPARE(r.focus, r.boite ? static_cast<QWidget *>(r.boite->txt()) : nullptr);
        // The ini file is new and empty, so no position is stored and the box must be centred.
        QCOMPARE(r.position, centre());
        // Hidden, kept for the next call.
        QVERIFY(r.boite);
        QVERIFY(!r.boite->isVisible());
    }

    void reponses_data()
    {
        QTest::addColumn<int>("geste");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("memorisee");
        QTest::newRow("Enter") << 0 << s(u"devis@vexomar.fr") << true;
        QTest::newRow("OK clicked") << 1 << s(u"devis@vexomar.fr") << true;
        QTest::newRow("Annuler clicked") << 2 << QString() << true;
        QTest::newRow("Escape") << 3 << QString() << true;
        QTest::newRow("closed (Alt+F4)") << 4 << QString() << false;
        QTest::newRow("OK on an emptied field") << 5 << QString() << true;
    }

    void reponses()
    {
        QFETCH(int, geste);
        QFETCH(QString, reponse);
        QFETCH(bool, memorisee);
        // 1500 twips is 100 pixels, the position the box opens at before the action moves it.
        poser("[Disposition]\r\nfInBox.Left=1500\r\nfInBox.Top=1500\r\n");
        QPointer<fInBox> vue;
        const QString obtenue = demander([&](fInBox *boite) {
            vue = boite;
            // Moved to 40, 60 pixels so that a written position (600, 900 twips) can be told from
            // the stored 1500.
            boite->move(40, 60);
            switch (geste) {
            case 0:
                appuyer(Qt::Key_Enter);
                break;
            case 1:
                QTest::mouseClick(boite->cmd(0), Qt::LeftButton);
                break;
            case 2:
                QTest::mouseClick(boite->cmd(1), Qt::LeftButton);
                break;
            case 3:
                appuyer(Qt::Key_Escape);
                break;
            case 4:
                // Closing through the window, not a button, answers nothing, writes no position
                // and destroys the box.
                boite->close();
                break;
            case 5:
                // Delete removes the selected default text, so OK answers empty yet still writes
                // the position.
                appuyer(Qt::Key_Delete);
                QTest::mouseClick(boite->cmd(0), Qt::LeftButton);
                break;
            }
        });
        QCOMPARE(obtenue, reponse);
        // The position is written by the buttons only.
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::InBoxLeft, -1), memorisee ? 600 : 1500);
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::InBoxTop, -1), memorisee ? 900 : 1500);
        // Closed by the window manager, the box is gone; otherwise it is kept.
        QCOMPARE(vue.isNull(), geste == 4);

        // Either way the next call works, and opens where the buttons last left it.
        Releve r;
        QCOMPARE(demander([&](fInBox *boite) {
                     r = relever(boite);
                     appuyer(Qt::Key_Return);
                 }, s(u"Encore :"), s(u"Titre"), s(u"autre@vexomar.fr")),
                 s(u"autre@vexomar.fr"));
        // Without a written position, the next box opens at the stored 1500, 1500 twips, that is
        // 100, 100 pixels.
        QCOMPARE(r.position, memorisee ? QPoint(40, 60) : QPoint(100, 100));
        QCOMPARE(r.prompt, s(u"Encore :"));
        QCOMPARE(r.selection, s(u"autre@vexomar.fr"));
    }

    void fermeeCachee()
    {
        // The kept box closed while hidden (the desktop closing every window,
        // say): the next call still answers.
        QPointer<fInBox> gardee;
        QCOMPARE(demander([&](fInBox *boite) {
                     gardee = boite;
                     appuyer(Qt::Key_Return);
                 }),
                 s(u"devis@vexomar.fr"));
        QVERIFY(gardee);
        // Closed while hidden, the kept box is gone, and the next call must still produce a
        // working box.
        gardee->close();
        QCOMPARE(demander([](fInBox *) { appuyer(Qt::Key_Return); }), s(u"devis@vexomar.fr"));
    }

    void boutonAuFocus_data()
    {
        QTest::addColumn<int>("tabulations");
        QTest::addColumn<QString>("reponse");
        QTest::newRow("Enter in the field: OK") << 0 << s(u"devis@vexomar.fr");
        QTest::newRow("Enter on OK") << 1 << s(u"devis@vexomar.fr");
        QTest::newRow("Enter on Annuler") << 2 << QString();
    }

    void boutonAuFocus()
    {
        QFETCH(int, tabulations);
        QFETCH(QString, reponse);
        QCOMPARE(demander([&](fInBox *) {
                     // Each Tab moves focus one step along field, OK, Annuler; Return then acts on
                     // the focused button, and in the field it acts on the default OK.
                     for (int i = 0; i < tabulations; ++i)
                         appuyer(Qt::Key_Tab);
                     appuyer(Qt::Key_Return);
                 }),
                 reponse);
    }

    void annulerPuisRouvrir()
    {
        // Moved, then "Annuler": no answer, and the next box opens there.
        const QString premiere = demander([](fInBox *boite) {
            // 200, 150 pixels are written as 3000, 2250 twips, even though Annuler gives no
            // answer.
            boite->move(200, 150);
            QTest::mouseClick(boite->cmd(1), Qt::LeftButton);
        });
        QCOMPARE(premiere, QString());
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::InBoxLeft, -1), 3000);
        QCOMPARE(fichier().readInt(Cles::Disposition, Cles::InBoxTop, -1), 2250);

        QPoint position;
        QString texte;
        demander([&](fInBox *boite) {
            position = boite->pos();
            texte = boite->txt()->text();
            QTest::mouseClick(boite->cmd(1), Qt::LeftButton);
        });
        QCOMPARE(position, QPoint(200, 150));
        // The field got the default text again.
        QCOMPARE(texte, s(u"devis@vexomar.fr"));
    }

    void position_data()
    {
        QTest::addColumn<QByteArray>("disposition");
        QTest::addColumn<QPoint>("attendue");
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        // The box's size in pixels, from its 6960 by 1800 twips, used to work out where clamped
        // positions end.
        const QSize boite(twipsEnPixels(6960), twipsEnPixels(1800));
        QTest::newRow("none: centred") << QByteArray() << centre();
        // 450 and 3000 twips are 30 and 200 pixels.
        QTest::newRow("stored") << QByteArray("fInBox.Left=450\r\nfInBox.Top=3000\r\n")
                                << QPoint(30, 200);
        // A missing top is centred while the stored left is kept.
        QTest::newRow("only the left stored") << QByteArray("fInBox.Left=450\r\n")
                                              << QPoint(30, centre().y());
        // A position past the screen is pulled back until the box's right and bottom edges meet
        // the screen's.
        QTest::newRow("from a larger screen")
            << QByteArray("fInBox.Left=25000\r\nfInBox.Top=16000\r\n")
            << QPoint(ecran.right() + 1 - boite.width(), ecran.bottom() + 1 - boite.height());
        // Negative coordinates are clamped to the screen's top-left corner.
        QTest::newRow("above and to the left")
            << QByteArray("fInBox.Left=-3000\r\nfInBox.Top=-60\r\n") << ecran.topLeft();
        // A top 20 pixels above the bottom edge is raised until the whole box fits, while the left
        // stays at 100 pixels.
        QTest::newRow("straddling the bottom edge")
            << QByteArray("fInBox.Left=1500\r\nfInBox.Top=")
                   + QByteArray::number((ecran.height() - 20) * 15) + "\r\n"
            << QPoint(100, ecran.bottom() + 1 - boite.height());
    }

    void position()
    {
        QFETCH(QByteArray, disposition);
        QFETCH(QPoint, attendue);
        // The rows give only key lines, so the section header is put in front here.
        poser("[Disposition]\r\n" + disposition);
        QPoint vue;
        demander([&](fInBox *boite) {
            vue = boite->pos();
            // Closed without a button, so the test writes no position and only where the box
            // opened matters.
            boite->close();
        });
        QCOMPARE(vue, attendue);
    }

    void positionDonnee()
    {
        // A position the caller gives is taken instead of the stored one.
        poser("[Disposition]\r\nfInBox.Left=1500\r\nfInBox.Top=1500\r\n");
        bool rate = false;
        QPoint vue;
        // A Sonde is used directly instead of demander so that this call can pass its own position
        // and check the give-up flag.
        new Sonde([&](fInBox *boite) {
            vue = boite->pos();
            boite->close();
        }, &rate);
        // 750 and 2250 twips are 50 and 150 pixels, taken instead of the stored 100, 100; closing
        // gives an empty answer.
        QCOMPARE(KopInBox(s(u"p"), s(u"t"), s(u"d"), 750, 2250), QString());
        QVERIFY(!rate);
        QCOMPARE(vue, QPoint(50, 150));
    }
};

// QTEST_MAIN makes the QApplication that the widgets and the modal loop need.
QTEST_MAIN(TstInBox)
#include "tst_inbox.moc"
