// The message box and the gradient painter: the band table as plain values,
// the painted pixels, and the real fBox driven through its own events.

#include "dialogs/fbox.h"
#include "dialogs/kopbox.h"
#include "ui/main/degrade.h"
#include "ui/main/twips.h"
#include "ui/pictures/pictures.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <functional>

using kopBoxBas::KopBox;

namespace {

// Waits (a bounded number of short timer ticks, inside the box's own event
// loop) for a message box other than `saufCelle` to be on screen and active,
// then runs the action on it. Should none come, whatever modal window is
// open is closed so that the test ends instead of hanging, and `rate` says so.
class Sonde : public QObject
{
public:
    // The probe owns itself. It is made with new and no parent, and deletes itself once it acts or
    // gives up. Its timer starts at once, but its ticks only run inside an event loop, here the
    // modal loop KopBox enters.
    Sonde(std::function<void(fBox *)> action, bool *rate, fBox *saufCelle)
        : m_action(std::move(action)), m_rate(rate), m_saufCelle(saufCelle)
    {
        // 10 ms between tries; with the limit of 500 below, the probe waits about five seconds.
        m_minuterie.setInterval(10);
        connect(&m_minuterie, &QTimer::timeout, this, &Sonde::essayer);
        m_minuterie.start();
    }

private:
    // A box counts only when it is modal, visible and active, so key clicks reach it. saufCelle
    // lets a nested probe skip the outer box, which stays the active modal widget until the inner
    // box opens.
    void essayer()
    {
        auto *boite = qobject_cast<fBox *>(QApplication::activeModalWidget());
        if (boite && boite != m_saufCelle && boite->isVisible() && boite->isActiveWindow()) {
            // The timer is stopped and deletion scheduled before the action runs, because the
            // action opens or closes boxes and spins event loops; a live timer would call essayer
            // again from inside them.
            m_minuterie.stop();
            deleteLater();
            m_action(boite);
            return;
        }
        // Gives up after 500 tries, about five seconds at 10 ms each.
        if (++m_essais >= 500) {
            m_minuterie.stop();
            deleteLater();
            if (m_rate)
                *m_rate = true;
            // Closing the modal window ends its loop, so KopBox returns and the test fails on rate
            // instead of hanging.
            if (QWidget *modale = QApplication::activeModalWidget())
                modale->close();
        }
    }

    std::function<void(fBox *)> m_action;
    bool *m_rate;
    // The box to ignore, or nullptr to accept any box.
    fBox *m_saufCelle;
    // A member, so the timer goes with the probe when deleteLater runs.
    QTimer m_minuterie;
    int m_essais = 0;
};

// Must be called before KopBox, since KopBox does not return until the box is answered; the probe
// then acts from inside the box's own loop. The pointer is not kept because the probe deletes
// itself.
void surBoite(std::function<void(fBox *)> action, bool *rate, fBox *saufCelle = nullptr)
{
    new Sonde(std::move(action), rate, saufCelle);
}

// What a test reads off an open box before answering it.
struct Releve
{
    QString titre;
    QString texte;
    // Index i is cmd(i), for each of the three buttons.
    bool visible[3] = {false, false, false};
    QString legende[3];
    // Button geometry in twips, as fBox::geometrieTwips reports it.
    QRect place[3];
    QRect placeTxt;
    int hauteurExterieure = 0;
    // The line count the box builds its layout on. lignesAffichees is the count the text layout
    // actually wraps into, summed over paragraphs.
    int lignes = 0;
    int lignesAffichees = 0;
    Qt::Alignment alignement;
    QWidget *focus = nullptr;
    // A QPointer, so it becomes null when the box is destroyed. Tests use this to tell a destroyed
    // box from a hidden one.
    QPointer<fBox> boite;
};

// Everything is read while the box is open. Once it is answered, a button only hides the box,
// while a close by the window manager destroys it.
Releve relever(fBox *boite)
{
    Releve r;
    r.boite = boite;
    r.titre = boite->windowTitle();
    r.texte = boite->txt()->toPlainText();
    for (int i = 0; i < 3; ++i) {
        r.visible[i] = boite->cmd(i)->isVisible();
        r.legende[i] = boite->cmd(i)->text();
        r.place[i] = fBox::geometrieTwips(boite->cmd(i));
    }
    r.placeTxt = fBox::geometrieTwips(boite->txt());
    r.hauteurExterieure = boite->hauteurExterieureTwips();
    r.lignes = boite->lignesTexte();
    // Each paragraph's wrapped lines are added up, so a long prompt counts more lines than it has
    // CR LF breaks.
    for (QTextBlock bloc = boite->txt()->document()->begin(); bloc.isValid();
         bloc = bloc.next())
        r.lignesAffichees += bloc.layout()->lineCount();
    r.alignement = boite->txt()->document()->begin().blockFormat().alignment();
    // The widget focused at the moment of reading, whether or not it belongs to the box.
    r.focus = QApplication::focusWidget();
    return r;
}

// A key pressed where the focus is, as the user types it.
void appuyer(fBox *boite, int touche)
{
    // The key goes to the focused widget, as a real keypress would, or to the box when nothing has
    // focus.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : boite, Qt::Key(touche));
}

// Example: lignes(3) gives "Ligne 1\r\nLigne 2\r\nLigne 3", with the CR LF breaks that the box
// turns into plain line breaks.
QString lignes(int nombre)
{
    QStringList liste;
    for (int i = 1; i <= nombre; ++i)
        liste << QStringLiteral("Ligne %1").arg(i);
    return liste.join(QStringLiteral("\r\n"));
}

// The line cap of the screen the tests run on, so expected heights hold on any display. The screen
// height is converted to twips first, at 15 twips per pixel.
int plafondDeCetEcran()
{
    return kopBoxBas::plafondLignes(
        pixelsEnTwips(QGuiApplication::primaryScreen()->geometry().height()));
}

// QColor built from a QRgb is always opaque, so comparisons look at the red, green and blue values
// only.
QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // Degrade, as plain values.
    void arrondiPair_data();
    void arrondiPair();
    void pas_data();
    void pas();
    void couleursEgales();
    void couleursDesBandes_data();
    void couleursDesBandes();
    void sensDesBandes();
    void tailleExterieure();

    // Degrade, as painted.
    void pixelsHorizontal();
    void pixelsVertical();
    void bandeNonCouverte();
    void peintUneFois();

    // KopBox through the real box.
    void disposition_data();
    void disposition();
    void titre_data();
    void titre();
    void alignement_data();
    void alignement();
    void hauteurs_data();
    void hauteurs();
    void plafondLignes_data();
    void plafondLignes();
    void image_data();
    void image();
    void fenetre();
    void ouverture();
    void ordreTabulation();
    void touches_data();
    void touches();
    void echapSansSecondBouton();
    void fermeture_data();
    void fermeture();
    void boiteGardee();
    void curseur();
    void boiteDansUneBoite();

    // The seam.
    void enregistreur();
    void enregistreursEmboites();
    void texteErreur();
};

// The French locale is set once, before any box opens, and stays for the whole run.
void TestDialogs::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// Runs after every test, so a failing test cannot leak into the next. No top-level window may stay
// visible, no override cursor may stay set, and a message seam must be in place.
void TestDialogs::cleanup()
{
    // A box kept between calls is hidden; nothing may stay on screen.
    for (QWidget *fenetre : QApplication::topLevelWidgets())
        QVERIFY2(!fenetre->isVisible(), qPrintable(fenetre->objectName()));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(kopBoxBas::messageSeam() != nullptr);
}

// --- Degrade, as plain values ----------------------------------------------

void TestDialogs::arrondiPair_data()
{
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("attendu");
    // Halves go to the even neighbour in both signs (0.5 gives 0, 1.5 gives 2, 2.5 gives 2, -1.5
    // gives -2); values off the half round normally (2.51 gives 3).
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("2.49") << 2.49 << 2;
    QTest::newRow("2.51") << 2.51 << 3;
    QTest::newRow("-2.51") << -2.51 << -3;
    QTest::newRow("7") << 7.0 << 7;
}

void TestDialogs::arrondiPair()
{
    QFETCH(double, valeur);
    QFETCH(int, attendu);
    QCOMPARE(VexBas::arrondiPair(valeur), attendu);
}

void TestDialogs::pas_data()
{
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("pas");

    // Step = side along the gradient / 255, rounded. 2550 / 255 = 10; the main window's 16440 /
    // 255 = 64.47 gives 64; 100 / 255 = 0.39 gives a step of 0, so every band is empty.
    QTest::newRow("2550 de large") << QSize(2550, 900) << false << 10;
    // 1375 / 255 = 5.39; 7755 / 255 = 30.41: the message box, 1 and 30 lines.
    QTest::newRow("boite d'une ligne") << QSize(7290, 1375) << true << 5;
    QTest::newRow("boite de 30 lignes") << QSize(7290, 7755) << true << 30;
    QTest::newRow("fenetre principale") << QSize(16440, 8115) << false << 64;
    // 382 / 255 = 1.498, 383 / 255 = 1.502.
    QTest::newRow("juste sous la moitie") << QSize(382, 100) << false << 1;
    QTest::newRow("juste au-dessus") << QSize(383, 100) << false << 2;
    QTest::newRow("trop petit") << QSize(100, 100) << false << 0;
}

void TestDialogs::pas()
{
    QFETCH(QSize, taille);
    QFETCH(bool, vertical);
    QFETCH(int, pas);

    // Always 256 bands, whatever the size.
    const auto bandes = VexBas::bandesDegrade(taille, 0, 0, 0, 255, 255, 255, vertical);
    QCOMPARE(bandes.size(), 256);
    for (int i = 0; i < 256; ++i) {
        const QRect r = bandes.at(i).rect;
        const int debut = vertical ? r.top() : r.left();
        const int fin = vertical ? r.bottom() : r.right();
        // Band i runs from i * step to i * step + step, so each band's far edge equals the next
        // band's near edge: with step 10, band 3 spans 30 to 40.
        QCOMPARE(debut, i * pas);
        QCOMPARE(fin, i * pas + pas);
    }
    // 256 steps in all, measured from the outer size: the last ones may lie
    // beyond it, or stop short of it.
    const QRect derniere = bandes.last().rect;
    // With step 10 the last band ends at 2560, past 2550. The one-line box's step of 5 ends at
    // 1280, short of 1375.
    QCOMPARE(vertical ? derniere.bottom() : derniere.right(), 256 * pas);
}

void TestDialogs::couleursEgales()
{
    // Equal end colours give the same colour in all 256 bands, with no rounding drift.
    const auto bandes = VexBas::bandesDegrade(QSize(2550, 900), 92, 163, 207, 92, 163, 207, false);
    QCOMPARE(bandes.size(), 256);
    for (const auto &bande : bandes)
        QCOMPARE(bande.couleur, QColor(92, 163, 207));
}

void TestDialogs::couleursDesBandes_data()
{
    QTest::addColumn<QColor>("debut");
    QTest::addColumn<QColor>("fin");
    QTest::addColumn<int>("bande");
    QTest::addColumn<QColor>("attendue");

    const QColor gris(161, 179, 181);
    const QColor jaune(255, 250, 174);
    QTest::newRow("bande 0") << gris << jaune << 0 << gris;
    QTest::newRow("bande 255") << gris << jaune << 255 << jaune;
    // 161 + 128 * 94 / 255 = 208.18; 179 + 128 * 71 / 255 = 214.64;
    // 181 - 128 * 7 / 255 = 177.49.
    QTest::newRow("bande 128") << gris << jaune << 128 << QColor(208, 215, 177);
    // 0 + 127 / 255 = 0.498 and 128 / 255 = 0.502: to the nearest value.
    QTest::newRow("0 a 1, bande 127") << QColor(0, 0, 0) << QColor(1, 1, 1) << 127
                                      << QColor(0, 0, 0);
    QTest::newRow("0 a 1, bande 128") << QColor(0, 0, 0) << QColor(1, 1, 1) << 128
                                      << QColor(1, 1, 1);
    // Descending ends work the same way: 255 - 100 * 255 / 255 = 155 in each channel.
    QTest::newRow("descendant") << QColor(255, 255, 255) << QColor(0, 0, 0) << 100
                                << QColor(155, 155, 155);
    QTest::newRow("pleine echelle") << QColor(0, 0, 0) << QColor(255, 255, 255) << 77
                                    << QColor(77, 77, 77);
    // 16 + 200 * 76 / 255 = 75.6, so 76; 64 + 200 * 99 / 255 = 141.6, so 142; 107 + 200 * 100 /
    // 255 = 185.4, so 185.
    QTest::newRow("fenetre principale, 200") << QColor(16, 64, 107) << QColor(92, 163, 207)
                                             << 200 << QColor(76, 142, 185);
}

void TestDialogs::couleursDesBandes()
{
    QFETCH(QColor, debut);
    QFETCH(QColor, fin);
    QFETCH(int, bande);
    QFETCH(QColor, attendue);

    // A square size, so the horizontal step is 10; the colour depends only on the band index.
    const auto bandes = VexBas::bandesDegrade(QSize(2550, 2550), debut.red(), debut.green(),
                                              debut.blue(), fin.red(), fin.green(), fin.blue(),
                                              false);
    QCOMPARE(bandes.at(bande).couleur, attendue);
}

void TestDialogs::sensDesBandes()
{
    // Vertical: full-width bands from top to bottom; otherwise full-height
    // bands from left to right.
    const auto verticales = VexBas::bandesDegrade(QSize(7290, 2550), 0, 0, 0, 9, 9, 9, true);
    // The step is 2550 / 255 = 10, so vertical band 3 spans y 30 to 40 across the whole 7290-twip
    // width.
    QCOMPARE(verticales.at(3).rect, QRect(QPoint(0, 30), QPoint(7290, 40)));
    const auto horizontales = VexBas::bandesDegrade(QSize(2550, 900), 0, 0, 0, 9, 9, 9, false);
    QCOMPARE(horizontales.at(3).rect, QRect(QPoint(30, 0), QPoint(40, 900)));
}

void TestDialogs::tailleExterieure()
{
    // Without the property, a widget is measured by its own pixel size at 15 twips per pixel: the
    // child's 40 x 20 gives 600 x 300, not its parent's size.
    QWidget fenetre;
    fenetre.resize(170, 60);
    auto *enfant = new QWidget(&fenetre);
    enfant->setGeometry(10, 10, 40, 20);
    QCOMPARE(VexBas::tailleExterieureTwips(enfant), QSize(600, 300));
    // A window that states the outer size of its layout is measured by it.
    fenetre.setProperty(VexBas::kProprieteTailleExterieure, QSize(7290, 1375));
    QCOMPARE(VexBas::tailleExterieureTwips(&fenetre), QSize(7290, 1375));
}

// --- Degrade, as painted ---------------------------------------------------

void TestDialogs::pixelsHorizontal()
{
    // 170 pixels = 2550 twips: steps of 10 twips, two thirds of a pixel.
    QWidget cible;
    cible.setFixedSize(170, 20);
    VexBas::Degrade(&cible, 16, 64, 107, 92, 163, 207, false);
    const QImage image = cible.grab().toImage();

    // Column 0 lies wholly inside band 0, which is exactly the start colour, top to bottom.
    QCOMPARE(pixel(image, 0, 0), QColor(16, 64, 107));
    QCOMPARE(pixel(image, 0, 19), QColor(16, 64, 107));
    // Pixel 60 = twips 900 to 915: band 90 (900 to 910) is drawn before
    // band 91 (910 to 920), which starts at pixel 61.
    const auto bandes = VexBas::bandesDegrade(QSize(2550, 300), 16, 64, 107, 92, 163, 207, false);
    QCOMPARE(pixel(image, 60, 10), bandes.at(90).couleur);
    // The last pixel column is covered by band 254 (2540 to 2550 twips).
    QCOMPARE(pixel(image, 169, 10), bandes.at(254).couleur);
    // Columns go from the start colour towards the end colour.
    for (int x = 1; x < 170; ++x)
        QVERIFY(pixel(image, x, 5).blue() >= pixel(image, x - 1, 5).blue());
}

void TestDialogs::pixelsVertical()
{
    // A child widget (a picture box) is measured by its own size.
    QWidget fenetre;
    fenetre.resize(200, 200);
    auto *boite = new QWidget(&fenetre);
    boite->setGeometry(20, 30, 100, 170);
    // 100 x 170 pixels = 1500 x 2550 twips, so the vertical step is 10 twips, two thirds of a
    // pixel per band.
    VexBas::Degrade(boite, 161, 179, 181, 255, 250, 174, true);
    const QImage image = boite->grab().toImage();

    QCOMPARE(pixel(image, 0, 0), QColor(161, 179, 181));
    QCOMPARE(pixel(image, 99, 0), QColor(161, 179, 181));
    // Every row is one colour.
    for (int y = 0; y < 170; y += 17)
        QCOMPARE(pixel(image, 99, y), pixel(image, 0, y));
    // From top to bottom.
    QVERIFY(pixel(image, 50, 169).red() > pixel(image, 50, 85).red());
    QVERIFY(pixel(image, 50, 85).red() > pixel(image, 50, 0).red());
}

void TestDialogs::bandeNonCouverte()
{
    // 600 pixels = 9000 twips: a step of 35 (35.29 rounded) covers 8960 twips,
    // up to pixel 597; the last two columns keep the background.
    QWidget cible;
    cible.setFixedSize(600, 10);
    QPalette palette = cible.palette();
    // A magenta background shows any pixel the gradient leaves uncovered.
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    cible.setPalette(palette);
    // autoFillBackground paints the palette colour beneath the gradient.
    cible.setAutoFillBackground(true);
    VexBas::Degrade(&cible, 0, 0, 0, 0, 0, 255, false);
    const QImage image = cible.grab().toImage();

    QCOMPARE(pixel(image, 597, 5), QColor(0, 0, 255));
    QCOMPARE(pixel(image, 598, 5), QColor(255, 0, 255));
    QCOMPARE(pixel(image, 599, 5), QColor(255, 0, 255));
}

void TestDialogs::peintUneFois()
{
    QWidget cible;
    cible.setFixedSize(170, 20);
    QPalette palette = cible.palette();
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    cible.setPalette(palette);
    cible.setAutoFillBackground(true);
    VexBas::Degrade(&cible, 10, 20, 30, 10, 20, 30, false);

    // Repainting shows the kept picture; a target that grows afterwards is
    // not painted again, its new part keeps its background.
    QCOMPARE(pixel(cible.grab().toImage(), 100, 10), QColor(10, 20, 30));
    QCOMPARE(pixel(cible.grab().toImage(), 100, 10), QColor(10, 20, 30));
    // The target grows after the gradient was made; the check below expects the new columns to
    // stay magenta.
    cible.setFixedSize(300, 20);
    const QImage agrandie = cible.grab().toImage();
    QCOMPARE(pixel(agrandie, 100, 10), QColor(10, 20, 30));
    QCOMPARE(pixel(agrandie, 250, 10), QColor(255, 0, 255));

    // A new call replaces the picture rather than stacking another.
    VexBas::Degrade(&cible, 40, 50, 60, 40, 50, 60, false);
    QCOMPARE(pixel(cible.grab().toImage(), 250, 10), QColor(40, 50, 60));
    // The gradient is held by one child object of the target; a count of one shows that the second
    // call did not add another.
    QCOMPARE(cible.findChildren<QObject *>().size(), 1);
}

// --- KopBox through the real box -------------------------------------------

void TestDialogs::disposition_data()
{
    QTest::addColumn<QStringList>("legendes");
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QList<QRect>>("places"); // cmd(0), cmd(1), cmd(2); empty: hidden

    // A null QRect marks a hidden button; all places are in twips.
    const QRect cache;
    // With no caption given, cmd(0) shows "OK" across the full 6015-twip width.
    QTest::newRow("aucune legende")
        << QStringList{QString(), QString(), QString()}
        << QStringList{QStringLiteral("OK"), QString(), QString()}
        << QList<QRect>{QRect(1080, 560, 6015, 375), cache, cache};
    QTest::newRow("une legende")
        << QStringList{QStringLiteral("Fermer"), QString(), QString()}
        << QStringList{QStringLiteral("Fermer"), QString(), QString()}
        << QList<QRect>{QRect(1080, 560, 6015, 375), cache, cache};
    // Buttons are laid out right to left: cmd(0) is rightmost. With three buttons of 1935 twips,
    // cmd(0) ends at 5160 + 1935 = 7095, the right edge of the single button.
    QTest::newRow("deux legendes")
        << QStringList{QStringLiteral("Oui"), QStringLiteral("Non"), QString()}
        << QStringList{QStringLiteral("Oui"), QStringLiteral("Non"), QString()}
        << QList<QRect>{QRect(4160, 560, 2960, 375), QRect(1080, 560, 2960, 375), cache};
    QTest::newRow("trois legendes")
        << QStringList{QStringLiteral("Enregistrer et quitter"), QStringLiteral("Annuler"),
                       QStringLiteral("Quitter sans enregistrer")}
        << QStringList{QStringLiteral("Enregistrer et quitter"), QStringLiteral("Annuler"),
                       QStringLiteral("Quitter sans enregistrer")}
        << QList<QRect>{QRect(5160, 560, 1935, 375), QRect(3120, 560, 1935, 375),
                        QRect(1080, 560, 1935, 375)};
}

void TestDialogs::disposition()
{
    QFETCH(QStringList, legendes);
    QFETCH(QStringList, textes);
    QFETCH(QList<QRect>, places);

    Releve r;
    bool rate = false;
    // The probe answers with cmd(0), so every row expects 0.
    surBoite([&](fBox *boite) {
        r = relever(boite);
        boite->cmd(0)->click();
    }, &rate);
    const int reponse = KopBox(QStringLiteral("Message"), 0, QString(), legendes.at(0),
                               legendes.at(1), legendes.at(2));
    QVERIFY(!rate);
    QCOMPARE(reponse, 0);
    for (int i = 0; i < 3; ++i) {
        // A button must be visible exactly when its expected rect is non-null.
        QCOMPARE(r.visible[i], !places.at(i).isNull());
        QCOMPARE(r.legende[i], textes.at(i));
        if (r.visible[i])
            QCOMPARE(r.place[i], places.at(i));
    }
    // The pixels follow the twips, at 15 twips per pixel.
    QCOMPARE(r.boite->cmd(0)->geometry().left(), twipsEnPixels(places.at(0).left()));
    // right() + 1 is the exclusive edge: 1080 + 6015 = 7095 twips, which is 473 pixels; the left
    // edge 1080 is 72.
    QCOMPARE(r.boite->cmd(0)->geometry().right() + 1, twipsEnPixels(places.at(0).right() + 1));
}

void TestDialogs::titre_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("affiche");
    // An empty title shows "Avis"; a given title is kept as is, spaces included.
    QTest::newRow("vide") << QString() << QStringLiteral("Avis");
    QTest::newRow("donne") << QStringLiteral("Attention !") << QStringLiteral("Attention !");
    QTest::newRow("espaces gardes") << QStringLiteral("  Devis  ") << QStringLiteral("  Devis  ");
}

void TestDialogs::titre()
{
    QFETCH(QString, titre);
    QFETCH(QString, affiche);

    Releve r;
    bool rate = false;
    surBoite([&](fBox *boite) {
        r = relever(boite);
        QTest::keyClick(boite, Qt::Key_Return);
    }, &rate);
    KopBox(QStringLiteral("Message"), 0, titre);
    QVERIFY(!rate);
    QCOMPARE(r.titre, affiche);
}

void TestDialogs::alignement_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<bool>("uneLigne");

    QTest::newRow("une ligne") << QStringLiteral("Enregistrement effectué !")
                               << QStringLiteral("Enregistrement effectué !") << true;
    // An empty prompt still counts as one line, so it is centred.
    QTest::newRow("vide") << QString() << QString() << true;
    // CR LF becomes a single line break; two lines are left-aligned.
    QTest::newRow("CR LF") << QStringLiteral("Première ligne\r\nDeuxième ligne")
                           << QStringLiteral("Première ligne\nDeuxième ligne") << false;
    const QString longue = QStringLiteral(
        "Veuillez sélectionner la région climatique de la zone à traiter avant de lancer "
        "le calcul de dimensionnement du séparateur.");
    // One long paragraph wraps to several lines, which is enough to turn the alignment left,
    // because lignes counts wrapped lines rather than breaks.
    QTest::newRow("coupee a la largeur") << longue << longue << false;
}

void TestDialogs::alignement()
{
    QFETCH(QString, prompt);
    QFETCH(QString, affiche);
    QFETCH(bool, uneLigne);

    Releve r;
    bool rate = false;
    surBoite([&](fBox *boite) {
        r = relever(boite);
        QTest::keyClick(boite, Qt::Key_Return);
    }, &rate);
    KopBox(prompt, 0, QString());
    QVERIFY(!rate);
    QCOMPARE(r.texte, affiche);
    QCOMPARE(r.lignes == 1, uneLigne);
    // Centred only when the text takes exactly one line, left-aligned otherwise.
    QCOMPARE(r.alignement & Qt::AlignHorizontal_Mask,
             uneLigne ? Qt::AlignHCenter : Qt::AlignLeft);
    // The count the layout is built on is the one the text box shows.
    QCOMPARE(r.lignesAffichees, r.lignes);
}

void TestDialogs::hauteurs_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("lignes");

    QTest::newRow("1 ligne") << QStringLiteral("Bonjour") << 1;
    QTest::newRow("2 lignes") << lignes(2) << 2;
    QTest::newRow("12 lignes") << lignes(12) << 12;
    QTest::newRow("30 lignes") << lignes(30) << 30;
    QTest::newRow("60 lignes") << lignes(60) << 60;
}

void TestDialogs::hauteurs()
{
    QFETCH(QString, prompt);
    QFETCH(int, lignes);

    Releve r;
    bool rate = false;
    surBoite([&](fBox *boite) {
        r = relever(boite);
        QTest::keyClick(boite, Qt::Key_Return);
    }, &rate);
    KopBox(prompt, 0, QString());
    QVERIFY(!rate);

    QCOMPARE(r.lignes, lignes);
    // Lines beyond this screen's cap scroll instead of growing the box.
    const int montrees = qMin(lignes, plafondDeCetEcran());
    // Text box height in twips: 220 per line plus 95. One line gives 315, thirty lines give 6695.
    const int hauteurTxt = 220 * montrees + 95;
    QCOMPARE(r.placeTxt, QRect(1080, 120, 6015, hauteurTxt));
    // The text box starts at 120, so the buttons sit 125 twips below its bottom: one line gives
    // 120 + 315 + 125 = 560.
    QCOMPARE(r.place[0].top(), hauteurTxt + 245);
    // The outer height adds 1060 twips to the text height. One line gives 1375, the size used for
    // the one-line box in pas_data.
    QCOMPARE(r.hauteurExterieure, hauteurTxt + 1060);
    if (lignes == 1) {
        QCOMPARE(hauteurTxt, 315);
        QCOMPARE(r.place[0].top(), 560);
        QCOMPARE(r.hauteurExterieure, 1375);
    }
    if (lignes == 30) {
        QCOMPARE(hauteurTxt, 6695);
        QCOMPARE(r.hauteurExterieure, 7755);
    }
    // The client area is the outer height less the small title bar and the
    // borders, and still holds the buttons.
    QCOMPARE(pixelsEnTwips(r.boite->height()),
             15 * twipsEnPixels(r.hauteurExterieure - fBox::kCadreHautTwips
                                - fBox::kCadreBasTwips));
    // The buttons fit inside the client area, below its lower edge.
    QVERIFY(r.boite->cmd(0)->geometry().bottom() < r.boite->height());
    // A width of 7200 twips, which is 480 pixels.
    QCOMPARE(r.boite->width(), twipsEnPixels(7200));
    // More lines than shown: the scroll bar reaches them.
    if (lignes > montrees)
        QVERIFY(r.boite->txt()->verticalScrollBar()->maximum() > 0);
}

void TestDialogs::plafondLignes_data()
{
    QTest::addColumn<int>("hauteurEcran");
    QTest::addColumn<int>("plafond");
    // The cap is 30 lines up to 11520 twips (768 pixels) and 45 from one pixel more.
    QTest::newRow("600 pixels") << 9000 << 30;
    QTest::newRow("768 pixels, 11520 twips") << 11520 << 30;
    QTest::newRow("769 pixels") << 11535 << 45;
    QTest::newRow("1080 pixels") << 16200 << 45;
}

void TestDialogs::plafondLignes()
{
    QFETCH(int, hauteurEcran);
    QFETCH(int, plafond);
    QCOMPARE(kopBoxBas::plafondLignes(hauteurEcran), plafond);
}

void TestDialogs::image_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("information") << 0;
    QTest::newRow("avertissement") << 2;
    QTest::newRow("corbeille") << 3;
    QTest::newRow("eclair") << 6;
    QTest::newRow("question") << 9;
    QTest::newRow("rafraichir") << 17;
}

void TestDialogs::image()
{
    QFETCH(int, style);

    qint64 image = 0;
    QRect place;
    bool rate = false;
    surBoite([&](fBox *boite) {
        // Pictures returns one shared pixmap per picture, so an equal cacheKey proves the box
        // shows that very picture without comparing pixels.
        image = boite->Img(0)->pixmap().cacheKey();
        place = fBox::geometrieTwips(boite->Img(0));
        QTest::keyClick(boite, Qt::Key_Return);
    }, &rate);
    KopBox(QStringLiteral("Message"), style, QString());
    QVERIFY(!rate);
    QCOMPARE(image, Pictures::messageStyle(style).cacheKey());
    // 960 x 960 twips = 64 x 64 pixels, the message picture's size, placed at 60, 60 twips.
    QCOMPARE(place, QRect(60, 60, 960, 960));
}

void TestDialogs::fenetre()
{
    Qt::WindowFlags drapeaux;
    QSize taille;
    bool modale = false;
    bool rate = false;
    surBoite([&](fBox *boite) {
        drapeaux = boite->windowFlags();
        taille = boite->size();
        modale = boite->isModal();
        QTest::keyClick(boite, Qt::Key_Return);
    }, &rate);
    KopBox(QStringLiteral("Message"), 0, QString());
    QVERIFY(!rate);
    // A tool window whose only decoration hint is the title, with no close button or system menu;
    // the box is answered through its buttons and keys.
    QCOMPARE(drapeaux & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(drapeaux & Qt::WindowTitleHint);
    QVERIFY(!(drapeaux & Qt::WindowCloseButtonHint));
    QVERIFY(!(drapeaux & Qt::WindowSystemMenuHint));
    QVERIFY(!(drapeaux & Qt::WindowMinMaxButtonsHint));
    QVERIFY(modale);
    // 480 pixels, the 7200-twip width checked in hauteurs.
    QCOMPARE(taille.width(), 480);
}

void TestDialogs::ouverture()
{
    // On opening: the gradient from grey-blue at the top, the focus on the
    // first button.
    QImage image;
    QWidget *focus = nullptr;
    fBox *boiteOuverte = nullptr;
    bool rate = false;
    surBoite([&](fBox *boite) {
        image = boite->grab().toImage();
        focus = QApplication::focusWidget();
        boiteOuverte = boite;
        QTest::keyClick(boite, Qt::Key_Return);
    }, &rate);
    KopBox(lignes(3), 0, QString(), QStringLiteral("Oui"), QStringLiteral("Non"),
           QStringLiteral("Annuler"));
    QVERIFY(!rate);
    QCOMPARE(focus, boiteOuverte->cmd(0));

    QCOMPARE(pixel(image, 0, 0), QColor(161, 179, 181));
    QCOMPARE(pixel(image, image.width() - 1, 0), QColor(161, 179, 181));
    // Measured from the layout's outer height: the client area ends before
    // the last bands.
    const auto bandes = VexBas::bandesDegrade(
        QSize(7290, boiteOuverte->hauteurExterieureTwips()), 161, 179, 181, 255, 250, 174, true);
    const int y = image.height() - 1;
    const int twips = pixelsEnTwips(y);
    int attendue = -1;
    // Keeps the last band whose pixel span holds row y. Bands thinner than a pixel share rows, and
    // the later band, painted over the earlier, gives the row its colour.
    for (int i = 0; i < bandes.size(); ++i) {
        if (twipsEnPixels(bandes.at(i).rect.top()) <= y
            && y <= twipsEnPixels(bandes.at(i).rect.bottom()))
            attendue = i;
    }
    // Strictly between the first and the last band: the client area ends before the gradient does.
    QVERIFY2(attendue > 0 && attendue < 255, qPrintable(QString::number(twips)));
    QCOMPARE(pixel(image, 2, y), bandes.at(attendue).couleur);
}

void TestDialogs::ordreTabulation()
{
    QList<QWidget *> parcours;
    fBox *boiteOuverte = nullptr;
    bool rate = false;
    surBoite([&](fBox *boite) {
        boiteOuverte = boite;
        // Four Tabs, starting from cmd(0), where the box opens with the focus.
        for (int i = 0; i < 4; ++i) {
            appuyer(boite, Qt::Key_Tab);
            parcours << QApplication::focusWidget();
        }
        // Answered with cmd(0) after the tour, so the call returns.
        boite->cmd(0)->click();
    }, &rate);
    KopBox(QStringLiteral("Message"), 9, QString(), QStringLiteral("Oui"),
           QStringLiteral("Non"), QStringLiteral("Annuler"));
    QVERIFY(!rate);
    // cmd(2), cmd(1), cmd(0), txt, from cmd(0) where the box opens.
    const QList<QWidget *> attendu{boiteOuverte->txt(), boiteOuverte->cmd(2),
                                   boiteOuverte->cmd(1), boiteOuverte->cmd(0)};
    QCOMPARE(parcours, attendu);
}

void TestDialogs::touches_data()
{
    QTest::addColumn<int>("legendes");
    QTest::addColumn<QList<int>>("touches"); // pressed where the focus is
    QTest::addColumn<int>("reponse");

    const int tab = Qt::Key_Tab;
    // Backtab from cmd(0) reaches cmd(1), then cmd(2), the reverse of the Tab order cmd(0), txt,
    // cmd(2), cmd(1).
    const int retourArriere = Qt::Key_Backtab;
    QTest::newRow("un bouton, Entree") << 1 << QList<int>{Qt::Key_Return} << 0;
    QTest::newRow("un bouton, Entree du pave") << 1 << QList<int>{Qt::Key_Enter} << 0;
    QTest::newRow("un bouton, Espace") << 1 << QList<int>{Qt::Key_Space} << 0;
    // Escape answers 1, cmd(1), whenever a second button is shown.
    QTest::newRow("deux boutons, Echap") << 2 << QList<int>{Qt::Key_Escape} << 1;
    QTest::newRow("trois boutons, Echap") << 3 << QList<int>{Qt::Key_Escape} << 1;
    QTest::newRow("trois boutons, Entree") << 3 << QList<int>{Qt::Key_Return} << 0;
    QTest::newRow("focus sur cmd(1), Entree")
        << 3 << QList<int>{retourArriere, Qt::Key_Return} << 1;
    QTest::newRow("focus sur cmd(2), Espace")
        << 3 << QList<int>{retourArriere, retourArriere, Qt::Key_Space} << 2;
    // On the prompt, Enter goes to the default button.
    QTest::newRow("focus sur le texte, Entree") << 3 << QList<int>{tab, Qt::Key_Return} << 0;
}

void TestDialogs::touches()
{
    QFETCH(int, legendes);
    QFETCH(QList<int>, touches);
    QFETCH(int, reponse);

    bool rate = false;
    surBoite([&](fBox *boite) {
        for (int touche : touches)
            appuyer(boite, touche);
    }, &rate);
    const QString un = QStringLiteral("Oui");
    const QString deux = legendes >= 2 ? QStringLiteral("Non") : QString();
    const QString trois = legendes >= 3 ? QStringLiteral("Annuler") : QString();
    QCOMPARE(KopBox(QStringLiteral("Question ?"), 9, QString(), un, deux, trois), reponse);
    QVERIFY(!rate);
}

void TestDialogs::echapSansSecondBouton()
{
    // With one button, Escape on the focused button and Escape on the text box must both leave the
    // box open; Return then answers 0.
    bool ouverteApresEchap = false;
    bool rate = false;
    surBoite([&](fBox *boite) {
        appuyer(boite, Qt::Key_Escape);
        QTest::keyClick(boite->txt(), Qt::Key_Escape);
        ouverteApresEchap = boite->isVisible();
        appuyer(boite, Qt::Key_Return);
    }, &rate);
    QCOMPARE(KopBox(QStringLiteral("Information"), 0, QString()), 0);
    QVERIFY(!rate);
    QVERIFY(ouverteApresEchap);
}

void TestDialogs::fermeture_data()
{
    QTest::addColumn<int>("legendes");
    QTest::newRow("un bouton") << 1;
    QTest::newRow("deux boutons") << 2;
    QTest::newRow("trois boutons") << 3;
}

void TestDialogs::fermeture()
{
    QFETCH(int, legendes);

    QPointer<fBox> fermee;
    bool rate = false;
    surBoite([&](fBox *boite) {
        fermee = boite;
        // What the window manager does on Alt+F4.
        boite->windowHandle()->close();
    }, &rate);
    const QString deux = legendes >= 2 ? QStringLiteral("Non") : QString();
    const QString trois = legendes >= 3 ? QStringLiteral("Annuler") : QString();
    // A close by the window manager answers 2 whatever the number of buttons, even when cmd(2) is
    // hidden.
    QCOMPARE(KopBox(QStringLiteral("Question ?"), 9, QString(), QStringLiteral("Oui"), deux,
                    trois),
             2);
    QVERIFY(!rate);
    // Closed for good: the next call makes a new box.
    QVERIFY(fermee.isNull());

    QPointer<fBox> suivante;
    QPoint place;
    QPoint centree;
    surBoite([&](fBox *boite) {
        suivante = boite;
        place = boite->pos();
        // The screen's centre less the box's half size: the top-left a centred box would have.
        centree = QGuiApplication::primaryScreen()->geometry().center() - boite->rect().center();
        boite->cmd(0)->click();
    }, &rate);
    QCOMPARE(KopBox(QStringLiteral("Suite"), 0, QString()), 0);
    QVERIFY(!rate);
    QVERIFY(!suivante.isNull());
    // A new box comes up centred on the screen.
    QCOMPARE(place, centree);
}

void TestDialogs::boiteGardee()
{
    // A button only hides the box: the next call shows the same window, where
    // the user left it, with nothing of the previous message.
    QPointer<fBox> premiere;
    QPoint place;
    Releve seconde;
    bool rate = false;
    surBoite([&](fBox *boite) {
        premiere = boite;
        // Moved by 40, 30 pixels, so the kept position can be told apart from a fresh, centred
        // one.
        boite->move(boite->pos() + QPoint(40, 30));
        place = boite->pos();
        // cmd(2) answers 2 and only hides the box.
        boite->cmd(2)->click();
    }, &rate);
    QCOMPARE(KopBox(lignes(5), 3, QStringLiteral("Suppression"), QStringLiteral("Oui"),
                    QStringLiteral("Non"), QStringLiteral("Annuler")),
             2);
    QVERIFY(!rate);
    QVERIFY(!premiere.isNull());
    QVERIFY(!premiere->isVisible());

    QPoint placeSeconde;
    surBoite([&](fBox *boite) {
        seconde = relever(boite);
        placeSeconde = boite->pos();
        boite->cmd(0)->click();
    }, &rate);
    QCOMPARE(KopBox(QStringLiteral("Bonjour"), 0, QString()), 0);
    QVERIFY(!rate);
    QCOMPARE(seconde.boite.data(), premiere.data());
    QCOMPARE(placeSeconde, place);
    // The title, the caption and the hidden buttons are back to the defaults of a one-button call
    // with no title.
    QCOMPARE(seconde.titre, QStringLiteral("Avis"));
    QCOMPARE(seconde.texte, QStringLiteral("Bonjour"));
    QCOMPARE(seconde.legende[0], QStringLiteral("OK"));
    QVERIFY(!seconde.visible[1]);
    QVERIFY(!seconde.visible[2]);
    QCOMPARE(seconde.legende[1], QString());
    QCOMPARE(seconde.legende[2], QString());
    // cmd(0) is back at the full one-button width.
    QCOMPARE(seconde.place[0], QRect(1080, 560, 6015, 375));
}

void TestDialogs::curseur()
{
    // The box shows the arrow over the caller's wait cursor, which comes back.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    Qt::CursorShape pendant = Qt::BlankCursor;
    bool rate = false;
    surBoite([&](fBox *boite) {
        // Read while the box is open: the arrow sits on top of the caller's wait cursor.
        pendant = QGuiApplication::overrideCursor()->shape();
        boite->cmd(0)->click();
    }, &rate);
    KopBox(QStringLiteral("Patientez"), 0, QString());
    QVERIFY(!rate);
    QCOMPARE(pendant, Qt::ArrowCursor);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Takes off the wait cursor the test set, since cleanup requires that none stays.
    QGuiApplication::restoreOverrideCursor();

    // Without one, none is left behind.
    surBoite([&](fBox *boite) { boite->windowHandle()->close(); }, &rate);
    KopBox(QStringLiteral("Information"), 0, QString());
    QVERIFY(!rate);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestDialogs::boiteDansUneBoite()
{
    // A message arriving while a box waits (a network event, say) gets a box
    // of its own; each call returns its own answer and the first box keeps
    // its message.
    int reponseInterieure = -1;
    Releve exterieure;
    Releve interieure;
    Releve exterieureEnsuite;
    bool rate = false;
    surBoite([&](fBox *premiere) {
        exterieure = relever(premiere);
        // The inner probe skips the outer box, which stays the active modal widget until the
        // second box opens.
        surBoite([&](fBox *seconde) {
            interieure = relever(seconde);
            seconde->cmd(1)->click();
        }, &rate, premiere);
        // This call runs inside the outer box's loop and returns 1 once the inner probe clicks
        // cmd(1).
        reponseInterieure = KopBox(QStringLiteral("Le message a été envoyé."), 8,
                                   QStringLiteral("Envoi"), QStringLiteral("OK"),
                                   QStringLiteral("Détails"));
        exterieureEnsuite = relever(premiere);
        // cmd(2) answers the outer call with 2.
        premiere->cmd(2)->click();
    }, &rate);
    const int reponseExterieure = KopBox(QStringLiteral("Quitter ?"), 14, QStringLiteral("Quitter"),
                                         QStringLiteral("Oui"), QStringLiteral("Non"),
                                         QStringLiteral("Annuler"));
    QVERIFY(!rate);
    QCOMPARE(reponseInterieure, 1);
    QCOMPARE(reponseExterieure, 2);
    // Two distinct windows: the kept box is still open, so the nested call gets a box of its own.
    QVERIFY(interieure.boite.data() != exterieure.boite.data());
    QCOMPARE(interieure.texte, QStringLiteral("Le message a été envoyé."));
    QCOMPARE(interieure.titre, QStringLiteral("Envoi"));
    QCOMPARE(exterieureEnsuite.texte, QStringLiteral("Quitter ?"));
    QCOMPARE(exterieureEnsuite.titre, QStringLiteral("Quitter"));
    QCOMPARE(exterieureEnsuite.legende[2], QStringLiteral("Annuler"));
    // The extra box goes once answered; the kept one stays for the next call.
    QVERIFY(interieure.boite.isNull());
    QVERIFY(!exterieure.boite.isNull());
}

// --- The seam --------------------------------------------------------------

void TestDialogs::enregistreur()
{
    // Kept to check that the recorder puts the previous seam back when it goes out of scope.
    kopBoxBas::MessageSeam *reelle = kopBoxBas::messageSeam();
    {
        // The scripted answers are used in order: 2 for the first call, 1 for the second.
        kopBoxBas::KopBoxEnregistreur enregistreur({2, 1});
        QCOMPARE(kopBoxBas::messageSeam(), static_cast<kopBoxBas::MessageSeam *>(&enregistreur));

        QCOMPARE(KopBox(QStringLiteral(" Voulez-vous enregistrer ?"), 14, QStringLiteral("Quitter"),
                        QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Annuler")),
                 2);
        QCOMPARE(KopBox(QStringLiteral("Suite"), 9, QString(), QStringLiteral("Oui"),
                        QStringLiteral("Non")),
                 1);
        // Once the script runs out, the first button.
        QCOMPARE(KopBox(QStringLiteral("Fin")), 0);

        QCOMPARE(enregistreur.appels.size(), 3);
        const kopBoxBas::Appel premier{QStringLiteral(" Voulez-vous enregistrer ?"), 14,
                                       QStringLiteral("Quitter"), QStringLiteral("Oui"),
                                       QStringLiteral("Non"), QStringLiteral("Annuler")};
        QVERIFY(enregistreur.appels.at(0) == premier);
        // Recorded as the caller gave them, before any default.
        QCOMPARE(enregistreur.appels.at(2).title, QString());
        QCOMPARE(enregistreur.appels.at(2).caption1, QString());
        QCOMPARE(enregistreur.appels.at(2).style, 0);
        // Every scripted answer has been used.
        QVERIFY(enregistreur.reponses.isEmpty());
        // Nothing was put on screen.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
    QCOMPARE(kopBoxBas::messageSeam(), reelle);
}

void TestDialogs::enregistreursEmboites()
{
    kopBoxBas::MessageSeam *reelle = kopBoxBas::messageSeam();
    // Recorders stack: the inner one takes over while it lives and hands back to the outer one
    // when it goes.
    kopBoxBas::KopBoxEnregistreur exterieur;
    {
        kopBoxBas::KopBoxEnregistreur interieur;
        KopBox(QStringLiteral("A"));
        QCOMPARE(interieur.appels.size(), 1);
    }
    KopBox(QStringLiteral("B"));
    QCOMPARE(exterieur.appels.size(), 1);
    QCOMPARE(exterieur.appels.at(0).prompt, QStringLiteral("B"));

    // The setter hands back what it replaces; nullptr is the real box.
    kopBoxBas::MessageSeam *avant = kopBoxBas::setMessageSeam(nullptr);
    QCOMPARE(avant, static_cast<kopBoxBas::MessageSeam *>(&exterieur));
    QCOMPARE(kopBoxBas::messageSeam(), reelle);
    // Restores the outer recorder, so the seam is as it was until exterieur leaves its scope;
    // cleanup then checks that a seam is set.
    kopBoxBas::setMessageSeam(avant);
}

void TestDialogs::texteErreur()
{
    // The error text gives the number, the message, then the function name in quotes.
    QCOMPARE(kopBoxBas::texteErreur(7, QStringLiteral("Mémoire insuffisante")),
             QStringLiteral("Erreur 7 Mémoire insuffisante dans la fonction 'KopBox'"));
}

QTEST_MAIN(TestDialogs)

#include "tst_dialogs.moc"
