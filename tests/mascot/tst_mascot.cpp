// The mascot: the region of a picture on small drawn pictures, the window's
// shape and place, the Alt+click toggle, the click question through the
// message-box seam, the drag's pull-back, and the place kept in the settings
// file across loads.

#include "dialogs/kopbox.h"
#include "mascot/cadeau.h"
#include "mascot/fcadeau.h"
#include "mascot/skinbas.h"
#include "settings/cles.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "ui/main/twips.h"
#include "ui/main/vexbas.h"
#include "ui/pictures/pictures.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>
#include <optional>

using kopBoxBas::Appel;
using kopBoxBas::KopBoxEnregistreur;
using namespace VexBas;

namespace {

// A figure colour: any value other than the key colour, used for every '#' in a drawing.
constexpr QRgb Figure = 0xffc81e1e;
// One step away from the key colour: part of the figure, colours compare exactly.
constexpr QRgb PresqueFond = 0xff535354;

// A 24-bit picture drawn by rows: '.' the mascot's key colour, '#' the figure,
// 'o' a colour next to the key colour.
QImage dessin(const QStringList &lignes)
{
    // An empty list gives a 0x0 image; every row is read with the first row's width, so all rows
    // must have that length.
    const int hauteur = int(lignes.size());
    const int largeur = hauteur ? int(lignes.first().size()) : 0;
    // Format_RGB888 stores 24 bits per pixel with no alpha, matching the "24-bit picture" the
    // region code is fed.
    QImage image(largeur, hauteur, QImage::Format_RGB888);
    for (int y = 0; y < hauteur; ++y) {
        for (int x = 0; x < largeur; ++x) {
            const QChar c = lignes.at(y).at(x);
            // Any character other than '.' or 'o' draws the figure colour, so '#' is only a
            // convention.
            image.setPixel(x, y, c == u'.' ? Pictures::MascotKey
                                 : c == u'o' ? PresqueFond
                                             : Figure);
        }
    }
    return image;
}

// Builds the expected region from rectangles; QRegion merges overlapping or adjacent ones, so the
// split chosen in a test row does not matter.
QRegion unir(const QList<QRect> &rectangles)
{
    QRegion region;
    for (const QRect &r : rectangles)
        region += r;
    return region;
}

// Lists the rectangles of a region as "(x,y wxh)" for the failure message of COMPARER_REGIONS.
QString decrire(const QRegion &region)
{
    QStringList parts;
    for (const QRect &r : region)
        parts << QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return parts.join(u' ');
}

// Two regions cover the same pixels exactly when their XOR is empty, so this compares pixel sets
// and not the way either region is cut into rectangles.
#define COMPARER_REGIONS(obtenu, attendu)                                                      \
    QVERIFY2((obtenu).xored(attendu).isEmpty(),                                                \
             qPrintable(QStringLiteral("obtenu: %1 / attendu: %2")                             \
                            .arg(decrire(obtenu), decrire(attendu))))

QRect ecran()
{
    // The primary screen's geometry, used by the rows that expect a place pulled back inside the
    // screen.
    return QGuiApplication::primaryScreen()->geometry();
}

QSize tailleCadeau()
{
    // premierAffichage expects this size to be both the window's size and Picture1's.
    return Pictures::MascotSize;
}

} // namespace

class TestMascot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void creerRegion_data();
    void creerRegion();
    void creerRegionCleEnHautAGauche_data();
    void creerRegionCleEnHautAGauche();
    void appliquerSkin();
    void appliquerSkinSansAutreCouleur();
    void appliquerSkinSansPicture1();

    void positionParDefaut_data();
    void positionParDefaut();
    void en16Bits_data();
    void en16Bits();
    void dansLEcran_data();
    void dansLEcran();

    void premierAffichage();
    void masqueDeLaFenetre();
    void positionEnregistree_data();
    void positionEnregistree();
    void clicSansAlt();
    void basculeMontreCacheMontre();
    void question_data();
    void question();
    void questionEcritureImpossible();
    void doubleClicFerme();
    void dechargement_data();
    void dechargement();
    void placeRetrouveeAuChargementSuivant();
    void toucheAlt_data();
    void toucheAlt();
    void glisserHorsEcran();
    void survolRamene();

private:
    // The stand-in main window, shown, whose frame gives the default place.
    std::unique_ptr<QWidget> m_principale;
    std::unique_ptr<QTemporaryDir> m_dossier;

    ProfileFile ini() const { return ProfileFile(FichierIni); }
    fCadeau *montrer();
    void cliquerFigure(fCadeau *cadeau);
};

void TestMascot::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestMascot::init()
{
    // Each test gets a fresh temporary folder and points the shared settings path into it, so a
    // write from one test never reaches the next and QFile::exists(FichierIni) means "written
    // during this test".
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
    FichierIni = m_dossier->filePath(QStringLiteral("vexomar.ini"));
    // The mascot's shared flags are reset because they are globals that outlive a test; a leftover
    // AltEnfonce of true would let a plain click toggle the mascot.
    CadeauAffiche = false;
    AltEnfonce = false;
    // With a wait of zero, a single click is acted on without waiting for a possible second click;
    // doubleClicFerme raises it to let its double click through.
    fCadeau::setAttenteDoubleClic(0);

    m_principale = std::make_unique<QWidget>();
    // The main window's frame decides the default place of the mascot, so its geometry is fixed
    // here to keep that place the same on every run.
    m_principale->setGeometry(40, 30, 500, 400);
    m_principale->show();
}

void TestMascot::cleanup()
{
    // Unloading first and then flushing deferred deletions is needed before the checks: a window
    // scheduled with deleteLater still shows up among the top-level widgets until the
    // DeferredDelete events run.
    DechargerCadeau();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Cadeau());
    const QWidgetList restes = QApplication::topLevelWidgets();
    for (QWidget *w : restes)
        QVERIFY2(!qobject_cast<fCadeau *>(w), "a mascot window was left behind");
    m_principale.reset();
    m_dossier.reset();
}

fCadeau *TestMascot::montrer()
{
    // BasculerCadeau acts only while Alt counts as held (clicSansAlt shows it returns false
    // otherwise), so Alt is faked before the toggle; premierAffichage expects the flag to be
    // cleared again afterwards.
    AltEnfonce = true;
    if (!BasculerCadeau(*m_principale))
        return nullptr;
    return Cadeau();
}

// A pixel of the figure: the picture's middle column, half way down.
void TestMascot::cliquerFigure(fCadeau *cadeau)
{
    // The middle of the picture is taken as a figure pixel; the mask check makes this explicit, so
    // a click there reaches Picture1 instead of falling through the mask.
    const QPoint point(tailleCadeau().width() / 2, tailleCadeau().height() / 2);
    QVERIFY(cadeau->mask().contains(point));
    QTest::mouseClick(cadeau->Picture1, Qt::LeftButton, {}, point);
}

// --- The region of a picture ------------------------------------------------

void TestMascot::creerRegion_data()
{
    // Each row is a drawing and the rectangles expected for it, one per horizontal run of non-key
    // pixels on a row; an empty list means an empty region.
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QList<QRect>>("attendus");

    QTest::newRow("tout de la couleur clé")
        << QStringList{QStringLiteral("...."), QStringLiteral("....")}
        << QList<QRect>{};
    QTest::newRow("une course par ligne")
        << QStringList{QStringLiteral(".##.."), QStringLiteral("...#.")}
        << QList<QRect>{{1, 0, 2, 1}, {3, 1, 1, 1}};
    QTest::newRow("plusieurs courses sur une ligne")
        << QStringList{QStringLiteral("#.##.#.")}
        << QList<QRect>{{0, 0, 1, 1}, {2, 0, 2, 1}, {5, 0, 1, 1}};
    // A key-coloured pixel inside the figure stays a hole: the middle row splits into two
    // one-pixel runs, (1,2) and (3,2).
    QTest::newRow("trou dans la figure")
        << QStringList{QStringLiteral("....."), QStringLiteral(".###."),
                       QStringLiteral(".#.#."), QStringLiteral(".###."),
                       QStringLiteral(".....")}
        << QList<QRect>{{1, 1, 3, 1}, {1, 2, 1, 1}, {3, 2, 1, 1}, {1, 3, 3, 1}};
    // Runs that reach the last column must be closed at the right edge, e.g. "#####" gives one
    // 5-wide run from x = 0.
    QTest::newRow("course jusqu'au bord droit")
        << QStringList{QStringLiteral("..###"), QStringLiteral("....#"),
                       QStringLiteral("#####")}
        << QList<QRect>{{2, 0, 3, 1}, {4, 1, 1, 1}, {0, 2, 5, 1}};
    QTest::newRow("colonne de droite toute de la clé")
        << QStringList{QStringLiteral("###."), QStringLiteral(".##.")}
        << QList<QRect>{{0, 0, 3, 1}, {1, 1, 2, 1}};
    // 'o' differs from the key by one step, and the colours compare exactly, so it counts as
    // figure: ".o." gives (1,0 1x1).
    QTest::newRow("couleur voisine de la clé")
        << QStringList{QStringLiteral(".o."), QStringLiteral("ooo")}
        << QList<QRect>{{1, 0, 1, 1}, {0, 1, 3, 1}};
    QTest::newRow("un seul pixel")
        << QStringList{QStringLiteral("#")} << QList<QRect>{{0, 0, 1, 1}};
}

void TestMascot::creerRegion()
{
    QFETCH(QStringList, lignes);
    QFETCH(QList<QRect>, attendus);

    // The two-argument CreerRegion takes the key colour explicitly, here the mascot's key.
    const QRegion obtenu = SkinBas::CreerRegion(dessin(lignes), Pictures::MascotKey);
    COMPARER_REGIONS(obtenu, unir(attendus));
    // The XOR check alone would accept any empty result, so emptiness is compared on its own too.
    QCOMPARE(obtenu.isEmpty(), attendus.isEmpty());

    // Every pixel: inside exactly when it is not of the key colour.
    const QImage image = dessin(lignes);
    // A second, independent check: every pixel is tested one by one against the rule, whatever
    // rectangles the region holds.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(obtenu.contains(QPoint(x, y)), image.pixel(x, y) != Pictures::MascotKey);
}

void TestMascot::creerRegionCleEnHautAGauche_data()
{
    // These rows use the one-argument CreerRegion, whose key is whatever colour the top-left pixel
    // has.
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QList<QRect>>("attendus");

    // Here the figure colour is at the top-left corner, so it is the key.
    QTest::newRow("clé prise du premier pixel")
        << dessin({QStringLiteral("#.."), QStringLiteral("##.")})
        << QList<QRect>{{1, 0, 2, 1}, {2, 1, 1, 1}};
    // An empty image and a one-pixel image both give an empty region: in the latter the single
    // pixel is the key itself.
    QTest::newRow("image vide") << QImage() << QList<QRect>{};
    QTest::newRow("un seul pixel") << dessin({QStringLiteral(".")}) << QList<QRect>{};

    // A picture with alpha: only red, green and blue count.
    QImage alpha(3, 1, QImage::Format_ARGB32);
    // The first pixel sets the key, the second matches it, and only the third differs, so the
    // expected region is that single pixel.
    alpha.setPixel(0, 0, 0xff535353);
    alpha.setPixel(1, 0, 0xff535353);
    alpha.setPixel(2, 0, 0xff000000);
    QTest::newRow("alpha ignoré") << alpha << QList<QRect>{{2, 0, 1, 1}};
}

void TestMascot::creerRegionCleEnHautAGauche()
{
    QFETCH(QImage, image);
    QFETCH(QList<QRect>, attendus);
    const QRegion obtenu = SkinBas::CreerRegion(image);
    COMPARER_REGIONS(obtenu, unir(attendus));
}

void TestMascot::appliquerSkin()
{
    // A bare frameless window with a child named "Picture1" is what AppliquerSkin looks for; the
    // frame and odd geometry given here show what it resets.
    QWidget form(nullptr, Qt::Window | Qt::FramelessWindowHint);
    auto *picture1 = new QLabel(&form);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFrameShape(QFrame::Box);
    const QImage image = dessin({QStringLiteral("......"), QStringLiteral(".####."),
                                 QStringLiteral(".#..#."), QStringLiteral("......")});
    picture1->setPixmap(QPixmap::fromImage(image));
    picture1->setGeometry(7, 9, 6, 4);
    form.resize(100, 100);

    // The place is given in twips: 1500 and -450 become 100 and -30 pixels, 15 twips per pixel as
    // expected here.
    SkinBas::AppliquerSkin(form, 1500, -450);

    QCOMPARE(picture1->pos(), QPoint(0, 0));
    QCOMPARE(picture1->frameShape(), QFrame::NoFrame);
    // The window shrinks to the picture's 6x4 size, and Picture1 moves to its corner with no
    // frame.
    QCOMPARE(form.size(), QSize(6, 4));
    QCOMPARE(form.pos(), QPoint(100, -30));
    // The mask is the figure only: ".####." gives (1,1 4x1), ".#..#." gives (1,2) and (4,2).
    COMPARER_REGIONS(form.mask(),
                     unir({{1, 1, 4, 1}, {1, 2, 1, 1}, {4, 2, 1, 1}}));
}

void TestMascot::appliquerSkinSansAutreCouleur()
{
    QWidget form(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // A mask is set first to show that an all-key picture clears it rather than leaving the old
    // one.
    form.setMask(QRegion(0, 0, 1, 1));
    auto *picture1 = new QLabel(&form);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(QPixmap::fromImage(dessin({QStringLiteral("..."), QStringLiteral("...")})));
    picture1->resize(3, 2);

    SkinBas::AppliquerSkin(form, 0, 0);

    // No region: the window stays rectangular.
    QVERIFY(form.mask().isEmpty());
    QCOMPARE(form.size(), QSize(3, 2));
}

void TestMascot::appliquerSkinSansPicture1()
{
    // Only a child named Picture2 exists, so AppliquerSkin is expected to change neither geometry
    // nor mask.
    QWidget form(nullptr, Qt::Window | Qt::FramelessWindowHint);
    form.setGeometry(10, 20, 50, 60);
    auto *autre = new QLabel(&form);
    autre->setObjectName(QStringLiteral("Picture2"));
    autre->setPixmap(QPixmap::fromImage(dessin({QStringLiteral(".#")})));

    SkinBas::AppliquerSkin(form, 0, 0);

    QCOMPARE(form.geometry(), QRect(10, 20, 50, 60));
    QVERIFY(form.mask().isEmpty());
}

// --- Where the mascot goes ----------------------------------------------------

void TestMascot::positionParDefaut_data()
{
    QTest::addColumn<QRect>("principale");
    QTest::addColumn<QPoint>("attendu");

    // Rows are in twips. The left edge is the main window's middle and the bottom edges line up:
    // 1500 + 12000/2 = 7500, 750 + 7500 - h.
    const int h = fCadeau::HauteurTwips;
    QTest::newRow("milieu et bas alignés")
        << QRect(1500, 750, 12000, 7500) << QPoint(1500 + 6000, 750 + 7500 - h);
    // A half-width of 7507.5 gives 7508 and 7522.5 gives 7522: halves round to the even neighbour.
    QTest::newRow("demi-largeur impaire, vers le pair au-dessus")
        << QRect(0, 0, 15015, 9000) << QPoint(7508, 9000 - h);
    QTest::newRow("demi-largeur impaire, vers le pair au-dessous")
        << QRect(0, 0, 15045, 9000) << QPoint(7522, 9000 - h);
    QTest::newRow("fenêtre principale à gauche de l'écran")
        << QRect(-3000, 0, 4000, 3000) << QPoint(-1000, 3000 - h);
    // Results are clamped to 16 bits: 30000 + 6000 = 36000 becomes 32767, and -40000 + 50 becomes
    // -32768.
    QTest::newRow("au-delà de 16 bits")
        << QRect(30000, 40000, 12000, 9000) << QPoint(32767, 32767);
    QTest::newRow("en deçà de 16 bits")
        << QRect(-40000, -40000, 100, 100) << QPoint(-32768, -32768);
}

void TestMascot::positionParDefaut()
{
    QFETCH(QRect, principale);
    QFETCH(QPoint, attendu);
    QCOMPARE(fCadeau::positionParDefaut(
                 principale, QSize(fCadeau::LargeurTwips, fCadeau::HauteurTwips)),
             attendu);
}

void TestMascot::en16Bits_data()
{
    // Each row is an int and its expected value clamped to the signed 16-bit range [-32768,
    // 32767], including the far end of int.
    QTest::addColumn<int>("valeur");
    QTest::addColumn<int>("attendu");
    QTest::newRow("zéro") << 0 << 0;
    QTest::newRow("ordinaire") << 7500 << 7500;
    QTest::newRow("négatif") << -1500 << -1500;
    QTest::newRow("plus grand") << 32767 << 32767;
    QTest::newRow("un de trop") << 32768 << 32767;
    QTest::newRow("loin au-delà") << 99999 << 32767;
    QTest::newRow("plus petit") << -32768 << -32768;
    QTest::newRow("un de moins") << -32769 << -32768;
    QTest::newRow("minimum entier") << std::numeric_limits<int>::min() << -32768;
}

void TestMascot::en16Bits()
{
    QFETCH(int, valeur);
    QFETCH(int, attendu);
    QCOMPARE(int(fCadeau::en16Bits(valeur)), attendu);
}

void TestMascot::dansLEcran_data()
{
    QTest::addColumn<QPoint>("coin");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QPoint>("attendu");

    // A 185x243 window on an 800x600 screen can go as far as 800 - 185 = 615 and 600 - 243 = 357.
    const QSize t(185, 243);
    const QRect e(0, 0, 800, 600);
    QTest::newRow("dedans") << QPoint(300, 200) << t << e << QPoint(300, 200);
    QTest::newRow("collé en bas à droite") << QPoint(615, 357) << t << e << QPoint(615, 357);
    QTest::newRow("trop à droite") << QPoint(700, 200) << t << e << QPoint(615, 200);
    QTest::newRow("trop bas") << QPoint(10, 500) << t << e << QPoint(10, 357);
    QTest::newRow("trop à gauche et en haut") << QPoint(-40, -1) << t << e << QPoint(0, 0);
    QTest::newRow("très loin") << QPoint(2184, 2184) << t << e << QPoint(615, 357);
    // When the window is larger than the screen, its top-left corner is kept visible, so the place
    // becomes the screen's origin.
    QTest::newRow("plus grande que l'écran, le coin en haut à gauche se voit")
        << QPoint(50, 50) << QSize(1000, 700) << e << QPoint(0, 0);
    // The limits follow the screen's own origin: y = 2000 becomes 100 + 1024 - 243 = 881 and x = 0
    // is pushed up to 1920.
    QTest::newRow("écran décalé")
        << QPoint(0, 2000) << t << QRect(1920, 100, 1280, 1024) << QPoint(1920, 881);
}

void TestMascot::dansLEcran()
{
    QFETCH(QPoint, coin);
    QFETCH(QSize, taille);
    QFETCH(QRect, ecran);
    QFETCH(QPoint, attendu);
    QCOMPARE(fCadeau::dansLEcran(coin, taille, ecran), attendu);
}

// --- The window -----------------------------------------------------------------

void TestMascot::premierAffichage()
{
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    QVERIFY(cadeau->isVisible());
    QVERIFY(CadeauAffiche);
    QVERIFY(!AltEnfonce);
    QCOMPARE(cadeau->windowTitle(), QStringLiteral("Cadeau !"));
    QVERIFY(cadeau->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(cadeau->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(cadeau->Picture1->toolTip(), QStringLiteral("Clic... Double clic..."));
    QCOMPARE(cadeau->size(), tailleCadeau());
    QCOMPARE(cadeau->Picture1->geometry(), QRect(QPoint(0, 0), tailleCadeau()));

    // Left edge at the main window's middle, bottom edges aligned.
    const QRect cadre = m_principale->frameGeometry();
    QCOMPARE(cadeau->x(), cadre.x() + cadre.width() / 2);
    QCOMPARE(cadeau->y() + cadeau->height(), cadre.y() + cadre.height());

    // Showing writes nothing.
    QVERIFY(!QFile::exists(FichierIni));
}

void TestMascot::masqueDeLaFenetre()
{
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    const QImage image = Pictures::mascot();
    const QRegion masque = cadeau->mask();
    QVERIFY(!masque.isEmpty());

    // The background around the figure and the right-most column lie outside:
    // a click there reaches the window below.
    int dedans = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only red, green and blue are compared, so a differing alpha in the picture does not
            // move a pixel in or out of the mask.
            const bool figure = (image.pixel(x, y) & 0xffffff) != (Pictures::MascotKey & 0xffffff);
            if (masque.contains(QPoint(x, y)) != figure)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            // Counts figure pixels so the last checks can require the figure to cover more than a
            // tenth of the picture.
            dedans += figure;
        }
    }
    QVERIFY(!masque.contains(QPoint(0, 0)));
    for (int y = 0; y < image.height(); ++y)
        QVERIFY(!masque.contains(QPoint(image.width() - 1, y)));
    QVERIFY(dedans > image.width() * image.height() / 10);
    // The right-most column is all key colour, so the mask's bounding box is narrower than the
    // picture.
    QVERIFY(masque.boundingRect().width() < image.width());
}

void TestMascot::positionEnregistree_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPoint>("attendu");

    // The bottom-right limit: the furthest place that still keeps the whole mascot on the primary
    // screen.
    const QPoint basDroite(ecran().right() + 1 - tailleCadeau().width(),
                           ecran().bottom() + 1 - tailleCadeau().height());
    QTest::newRow("dans l'écran") << QStringLiteral("1500") << QStringLiteral("750") << QPoint(100, 50);
    // Twips become pixels rounded to nearest: 1507/15 is about 100.47, giving 100, and 1508/15
    // about 100.53, giving 101.
    QTest::newRow("arrondi au pixel") << QStringLiteral("1507") << QStringLiteral("1508")
                                      << QPoint(100, 101);
    // Only the leading number is read: "3000 twips" gives 3000, i.e. 200 pixels, and "45,9" lands
    // on 3 pixels.
    QTest::newRow("partie entière en tête") << QStringLiteral("3000 twips")
                                            << QStringLiteral("45,9") << QPoint(200, 3);
    QTest::newRow("hors de l'écran, bas et droite")
        << QStringLiteral("15000") << QStringLiteral("9990") << basDroite;
    QTest::newRow("hors de l'écran, haut et gauche")
        << QStringLiteral("-3000") << QStringLiteral("-15") << QPoint(0, 0);
    // 99999 and -99999 are first clamped to 16 bits, then pulled into the screen: right edge for
    // x, top for y.
    QTest::newRow("au-delà de 16 bits") << QStringLiteral("99999") << QStringLiteral("-99999")
                                        << QPoint(basDroite.x(), 0);
    // Empty values read as zero, placing the mascot at the origin.
    QTest::newRow("valeurs vides") << QString() << QString() << QPoint(0, 0);
}

void TestMascot::positionEnregistree()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, attendu);

    // The saved place is written before showing, since it is read when the mascot is loaded.
    QVERIFY(ini().write(Cles::Position, Cles::CadeauLeft, left));
    QVERIFY(ini().write(Cles::Position, Cles::CadeauTop, top));
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    QCOMPARE(cadeau->pos(), attendu);
}

void TestMascot::clicSansAlt()
{
    AltEnfonce = false;
    QVERIFY(!BasculerCadeau(*m_principale));
    QVERIFY(!Cadeau());
    QVERIFY(!CadeauAffiche);
}

void TestMascot::basculeMontreCacheMontre()
{
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    const QPoint ailleurs(123, 77);
    // Moved by hand so the later show can be checked to keep this place rather than reread the
    // file.
    cadeau->move(ailleurs);

    // Second Alt+click: hidden, still loaded, nothing written.
    AltEnfonce = true;
    QVERIFY(BasculerCadeau(*m_principale));
    QVERIFY(!AltEnfonce);
    QVERIFY(!CadeauAffiche);
    QCOMPARE(Cadeau(), cadeau);
    QVERIFY(cadeau->isHidden());
    QVERIFY(!QFile::exists(FichierIni));

    // Meanwhile another place is saved and the stacking is turned off.
    QVERIFY(ini().write(Cles::Position, Cles::CadeauLeft, QStringLiteral("0")));
    QVERIFY(ini().write(Cles::Position, Cles::CadeauTop, QStringLiteral("0")));
    QVERIFY(ini().write(Cles::Position, Cles::Visible, QStringLiteral("0")));

    // Third: shown again where it was, the stacking read again.
    AltEnfonce = true;
    QVERIFY(BasculerCadeau(*m_principale));
    QCOMPARE(Cadeau(), cadeau);
    QVERIFY(CadeauAffiche);
    QVERIFY(cadeau->isVisible());
    QCOMPARE(cadeau->pos(), ailleurs);
    QVERIFY(!cadeau->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!cadeau->mask().isEmpty());

    // Shown again a second time with nothing changed: still no new window.
    AltEnfonce = true;
    QVERIFY(BasculerCadeau(*m_principale));
    QVERIFY(cadeau->isHidden());
}

void TestMascot::question_data()
{
    // Each row: the saved Visible value (none when absent), the answer index the fake box returns,
    // the question expected, Visible afterwards, whether the mascot stays loaded and whether it
    // stays on top.
    QTest::addColumn<std::optional<QString>>("visible");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QString>("question");
    QTest::addColumn<std::optional<QString>>("visibleApres");
    QTest::addColumn<bool>("charge");
    QTest::addColumn<bool>("auDessus");

    const QString continuer =
        QStringLiteral("Veux-tu continuer de me voir au-dessus de toutes tes fenêtres ?");
    const QString deNouveau =
        QStringLiteral("Veux-tu me voir de nouveau au-dessus de toutes tes fenêtres ?");
    const std::optional<QString> aucun;
    const std::optional<QString> un = QStringLiteral("1");
    const std::optional<QString> zero = QStringLiteral("0");

    // Answers index the buttons in the order Oui, Me cacher !, Non. With no value saved, the
    // mascot acts as if Visible were "1".
    QTest::newRow("par défaut, Oui") << aucun << 0 << continuer << un << true << true;
    QTest::newRow("par défaut, Non") << aucun << 2 << continuer << zero << true << false;
    QTest::newRow("1, Non") << un << 2 << continuer << zero << true << false;
    QTest::newRow("0, Oui") << zero << 0 << deNouveau << un << true << true;
    QTest::newRow("0, Non") << zero << 2 << deNouveau << zero << true << false;
    // "Me cacher !" unloads the mascot and leaves Visible as it was.
    QTest::newRow("1, Me cacher !") << un << 1 << continuer << un << false << true;
    QTest::newRow("0, Me cacher !") << zero << 1 << deNouveau << zero << false << false;
    // Only the leading number matters: "1 oui" counts as 1, so the "continuer" question is asked.
    QTest::newRow("1 suivi de texte") << std::optional<QString>(QStringLiteral("1 oui")) << 2
                                      << continuer << zero << true << false;
    // Any value other than 1 asks "de nouveau"; an answer that is none of the three buttons leaves
    // the value as it was and does not put the mascot on top.
    QTest::newRow("autre valeur, autre réponse")
        << std::optional<QString>(QStringLiteral("7")) << 5 << deNouveau
        << std::optional<QString>(QStringLiteral("7")) << true << false;
    QTest::newRow("1, réponse négative") << un << -1 << continuer << un << true << true;
}

void TestMascot::question()
{
    QFETCH(std::optional<QString>, visible);
    QFETCH(int, reponse);
    QFETCH(QString, question);
    QFETCH(std::optional<QString>, visibleApres);
    QFETCH(bool, charge);
    QFETCH(bool, auDessus);

    if (visible)
        QVERIFY(ini().write(Cles::Position, Cles::Visible, *visible));
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    const QPoint place = cadeau->pos();

    // The recorder stands in for the message box: it keeps each call and gives back the queued
    // answers.
    KopBoxEnregistreur boite({reponse});
    cliquerFigure(cadeau);
    // QTRY_COMPARE lets the event loop run until the question arrives, since the click may be
    // handled after the press and release.
    QTRY_COMPARE(boite.appels.size(), 1);

    // The expected call: question, a style value, title, then the three buttons in answer order.
    const Appel attendu{question, 9, QStringLiteral("Toujours visible"), QStringLiteral("Oui"),
                        QStringLiteral("Me cacher !"), QStringLiteral("Non")};
    QCOMPARE(boite.appels.first(), attendu);

    const QString absent = QStringLiteral("<absent>");
    QCOMPARE(ini().readString(Cles::Position, Cles::Visible, absent),
             visibleApres.value_or(absent));
    QCOMPARE(Cadeau() != nullptr, charge);
    QCOMPARE(CadeauAffiche, charge);
    if (charge) {
        QVERIFY(cadeau->isVisible());
        QCOMPARE(cadeau->windowFlags().testFlag(Qt::WindowStaysOnTopHint), auDessus);
        QCOMPARE(cadeau->pos(), place);
        QVERIFY(!cadeau->mask().isEmpty());
        // While the mascot stays loaded, answering must not save its place.
        QVERIFY(!ini().keys(Cles::Position).contains(Cles::CadeauLeft.toString()));
    } else {
        // Closed: its place is kept for the next time.
        QCOMPARE(ini().readInt(Cles::Position, Cles::CadeauLeft, -1), pixelsEnTwips(place.x()));
        QCOMPARE(ini().readInt(Cles::Position, Cles::CadeauTop, -1), pixelsEnTwips(place.y()));
    }
}

void TestMascot::questionEcritureImpossible()
{
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    // The file cannot be written: the stacking still changes.
    FichierIni = m_dossier->filePath(QStringLiteral("absent/vexomar.ini"));
    KopBoxEnregistreur boite({2});
    cliquerFigure(cadeau);
    QTRY_COMPARE(boite.appels.size(), 1);
    QVERIFY(!cadeau->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(cadeau->isVisible());
}

void TestMascot::doubleClicFerme()
{
    // A click waits long enough for its second click here.
    fCadeau::setAttenteDoubleClic(std::numeric_limits<int>::max() / 2);
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    cadeau->move(210, 120);

    KopBoxEnregistreur boite({0});
    const QPoint point(tailleCadeau().width() / 2, tailleCadeau().height() / 2);
    QTest::mouseClick(cadeau->Picture1, Qt::LeftButton, {}, point);
    QVERIFY(Cadeau());
    QTest::mouseDClick(cadeau->Picture1, Qt::LeftButton, {}, point);

    QVERIFY(!Cadeau());
    QVERIFY(!CadeauAffiche);
    QVERIFY(boite.appels.isEmpty());
    // The place 210,120 is saved in twips: 210 * 15 = 3150 and 120 * 15 = 1800.
    QCOMPARE(ini().readString(Cles::Position, Cles::CadeauLeft), QStringLiteral("3150"));
    QCOMPARE(ini().readString(Cles::Position, Cles::CadeauTop), QStringLiteral("1800"));
    // Flushing deferred deletions proves no late question comes from the first click after the
    // window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(boite.appels.isEmpty());
}

void TestMascot::dechargement_data()
{
    QTest::addColumn<int>("etat"); // 0 not loaded, 1 shown, 2 hidden
    QTest::addColumn<bool>("ecrit");
    QTest::newRow("pas chargée") << 0 << false;
    QTest::newRow("montrée") << 1 << true;
    QTest::newRow("cachée") << 2 << true;
}

void TestMascot::dechargement()
{
    QFETCH(int, etat);
    QFETCH(bool, ecrit);

    // State 1 shows the mascot; state 2 shows it and then hides it with a second Alt toggle.
    if (etat > 0) {
        fCadeau *cadeau = montrer();
        QVERIFY(cadeau);
        cadeau->move(30, 45);
        if (etat == 2) {
            AltEnfonce = true;
            QVERIFY(BasculerCadeau(*m_principale));
            QVERIFY(cadeau->isHidden());
        }
    }

    DechargerCadeau();

    QVERIFY(!Cadeau());
    QVERIFY(!CadeauAffiche);
    QCOMPARE(QFile::exists(FichierIni), ecrit);
    if (ecrit) {
        // Both a shown and a hidden mascot save their place on unload: 30 * 15 = 450, 45 * 15 =
        // 675 twips.
        QCOMPARE(ini().readString(Cles::Position, Cles::CadeauLeft), QStringLiteral("450"));
        QCOMPARE(ini().readString(Cles::Position, Cles::CadeauTop), QStringLiteral("675"));
    }
}

void TestMascot::placeRetrouveeAuChargementSuivant()
{
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    cadeau->move(77, 66);
    DechargerCadeau();
    // The deferred deletion must run so the next montrer builds a new window instead of reusing
    // the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Cadeau());

    cadeau = montrer();
    QVERIFY(cadeau);
    // The new window is placed from the twips saved on unload, converting back to the same pixels.
    QCOMPARE(cadeau->pos(), QPoint(77, 66));
}

void TestMascot::toucheAlt_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("avant");
    QTest::addColumn<bool>("apresAppui");
    QTest::addColumn<bool>("apresRelache");
    // Pressing Alt sets the flag and releasing clears it; another key leaves whatever was there.
    QTest::newRow("Alt") << int(Qt::Key_Alt) << false << true << false;
    QTest::newRow("autre touche, Alt levé") << int(Qt::Key_A) << false << false << false;
    QTest::newRow("autre touche, Alt tenu") << int(Qt::Key_Control) << true << true << true;
}

void TestMascot::toucheAlt()
{
    QFETCH(int, touche);
    QFETCH(bool, avant);
    QFETCH(bool, apresAppui);
    QFETCH(bool, apresRelache);

    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    // The flag is set by hand to show that a key other than Alt neither sets nor clears it.
    AltEnfonce = avant;
    QTest::keyPress(cadeau, Qt::Key(touche));
    QCOMPARE(AltEnfonce, apresAppui);
    QTest::keyRelease(cadeau, Qt::Key(touche));
    QCOMPARE(AltEnfonce, apresRelache);
}

void TestMascot::glisserHorsEcran()
{
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    KopBoxEnregistreur boite({0});

    // Dragged partly off the bottom right of the screen.
    cadeau->move(ecran().right() - 50, ecran().bottom() - 20);
    const QPoint point(tailleCadeau().width() / 2, tailleCadeau().height() / 2);
    QTest::mousePress(cadeau->Picture1, Qt::LeftButton, {}, point);
    QTest::mouseMove(cadeau->Picture1, point + QPoint(5, 5));
    // After moving during a press, the window is pulled fully onto the screen, against its
    // bottom-right corner.
    QCOMPARE(cadeau->pos(), QPoint(ecran().right() + 1 - tailleCadeau().width(),
                                   ecran().bottom() + 1 - tailleCadeau().height()));

    // The press was a drag: its release asks nothing.
    QTest::mouseRelease(cadeau->Picture1, Qt::LeftButton, {}, point + QPoint(5, 5));
    // Events are processed twice, so those posted while handling the first batch also run before
    // checking that no question was asked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(boite.appels.isEmpty());
    QVERIFY(Cadeau());
}

void TestMascot::survolRamene()
{
    fCadeau *cadeau = montrer();
    QVERIFY(cadeau);
    // Partly above and to the left of the screen, only a corner of the figure stays visible.
    cadeau->move(-60, -30);
    QMouseEvent survol(QEvent::MouseMove, QPointF(90, 120), cadeau->mapToGlobal(QPointF(90, 120)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A move with no button held is enough to bring the window back inside the screen; the test
    // expects (0,0) and that the mascot stays shown.
    QCoreApplication::sendEvent(cadeau->Picture1, &survol);
    QCOMPARE(cadeau->pos(), QPoint(0, 0));
    QVERIFY(CadeauAffiche);
}

QTEST_MAIN(TestMascot)
#include "tst_mascot.moc"
