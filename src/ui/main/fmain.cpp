/*
 * Builds and drives the main window. The constructor runs creerControles and then demarrer.
 * creerControles lays every control out in twips, fills m_txt, m_lbl and m_inv, wires the
 * handlers, and installs the window as event filter on itself and on each child. demarrer sizes
 * and centres the window, paints the gradients, loads the settings and saved inputs, and runs a
 * first calculation. From then on eventFilter routes the children's keys, hovers, clicks and focus
 * changes to the window's handlers. Quitting goes through sequenceQuitter, which may save before
 * calling the end-of-program callback.
 */
#include "ui/main/fmain.h"

#include "dialogs/kopbox.h"
#include "dialogs/kopinbox.h"
#include "mascot/cadeau.h"
#include "quote/ffai.h"
#include "settings/cles.h"
#include "settings/donnees.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "sizing/calcul.h"
#include "sizing/fixed4.h"
#include "ui/main/controles.h"
#include "ui/main/degrade.h"
#include "ui/main/hotspot.h"
#include "ui/main/imagecontrol.h"
#include "ui/main/twips.h"
#include "ui/main/vexbas.h"
#include "ui/pictures/pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVersionNumber>

using kopBoxBas::KopBox;
using namespace VexBas;

namespace {

// The window's outer size in twips, title bar and borders included; the
// client area below the title bar is what the controls are laid out in.
constexpr int LargeurClient = 16440;
// Outer height, borders included: demarrer sets a client height of 8115 − 450 = 7665 twips and
// declares an outer size of 16440 + 90 = 16530 by 8115 for the gradient.
constexpr int HauteurExterieure = 8115;
constexpr int HauteurBordures = 450; // title bar and lower border
constexpr int LargeurBordures = 90;

const QColor JauneClair(255, 255, 192);
const QColor JauneTitre(255, 255, 128);
const QColor RougeFonce(128, 0, 0);

void placer(QWidget *w, int left, int top, int width, int height)
{
    placerControle(w, left, top, width, height);
}

// The size comes from adjustSize(); only the top-left corner comes from the layout, converted from
// twips.
void placer(QWidget *w, int left, int top)
{
    w->adjustSize();
    w->move(twipsEnPixels(left), twipsEnPixels(top));
}

// Both roles are set so the colour holds for labels (WindowText) and for edit fields (Text).
void colorerTexte(QWidget *w, const QColor &texte)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, texte);
    p.setColor(QPalette::Text, texte);
    w->setPalette(p);
}

QLabel *etiquette(QWidget *parent, const QString &texte, const QColor &couleur = JauneClair,
                  const QFont &police = arial(9.75))
{
    auto *l = new QLabel(texte, parent);
    l->setFont(police);
    colorerTexte(l, couleur);
    // Lets the window's gradient show through around the text.
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

ImageControl *image(QWidget *parent, const QPixmap &picture, const QString &tooltip = QString())
{
    auto *i = new ImageControl(parent);
    i->setPicture(picture);
    if (!tooltip.isEmpty())
        i->setToolTip(tooltip);
    return i;
}

QComboBox *liste(QWidget *parent, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setFont(arial(9.75));
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

// With a five-entry list, index 7 and index −1 both give −1.
void choisirIndex(QComboBox *liste, int index)
{
    // A stored index outside the list selects nothing.
    liste->setCurrentIndex(index >= 0 && index < liste->count() ? index : -1);
}

} // namespace

// The flags give a fixed-size window with a title, a system menu and a close button;
// CustomizeWindowHint drops the other default buttons. By default m_finProgramme ends the event
// loop with code 0, and terminer() calls it.
fMain::fMain(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_finProgramme([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(titre());
    setWindowIcon(Pictures::windowIcon());
    setFont(arial(9.75));
    creerControles();
    // The controls must exist before demarrer() sizes them, loads data into them and calculates
    // with them.
    demarrer();
}

fMain::~fMain() = default;

QString fMain::titre()
{
    return QString(72, QLatin1Char(' '))
        + QStringLiteral("Vexomar - Calcul de dimensionnement de séparateur");
}

QColor fMain::couleurPanneau()
{
    return QColor(17, 66, 109);
}

QColor fMain::couleurClignotement()
{
    return QColor(255, 0, 0);
}

// The panel paints this Window colour because creerControles turns autoFillBackground on.
void fMain::colorerPanneau(const QColor &couleur)
{
    QPalette p = pic->palette();
    p.setColor(QPalette::Window, couleur);
    pic->setPalette(p);
}

void fMain::creerControles()
{
    // Inputs, in tab order.
    cmbReg = liste(this, nomsRegions());
    cmbReg->setObjectName(QStringLiteral("cmbReg"));
    placer(cmbReg, 720, 840, 2535, 360);
    cmbCoef = liste(this, nomsCoefficients());
    cmbCoef->setObjectName(QStringLiteral("cmbCoef"));
    placer(cmbCoef, 720, 1680, 4455, 360);

    // All eight line edits are made here so that m_txt holds them; edits 4 to 6 are moved into the
    // result panel further down, which is why they are left out of the tab chain below.
    for (int i = 0; i < 8; ++i) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txt%1").arg(i));
        t->setFont(arial(9.75));
        m_txt[std::size_t(i)] = t;
    }
    placer(txt(0), 2640, 2160, 975, 375);
    txt(0)->setText(QStringLiteral("2000"));
    placer(txt(1), 2640, 2640, 975, 375);
    txt(1)->setText(QStringLiteral("1"));
    // The slope field holds a single character.
    txt(1)->setMaxLength(1);
    placer(txt(2), 1080, 3120, 4095, 375);
    placer(txt(3), 1080, 3600, 4095, 375);
    placer(txt(7), 1080, 4080, 4095, 375);

    cmbSMTP = new QComboBox(this);
    cmbSMTP->setObjectName(QStringLiteral("cmbSMTP"));
    cmbSMTP->setFont(arial(9.75));
    placer(cmbSMTP, 1080, 4920, 2895, 360);

    QWidget *ordre[] = {cmbReg, cmbCoef, txt(0), txt(1), txt(2), txt(3), txt(7), cmbSMTP};
    // Each call links one control to the next, so Tab runs through the list in array order.
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    // Result panel.
    pic = new QWidget(this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setAutoFillBackground(true);
    placer(pic, 11520, 2520, 4800, 2415);
    colorerPanneau(couleurPanneau());

    auto *titre = new QLabel(QStringLiteral("Résultat du calcul"), pic);
    titre->setFont(arial(9.75, true));
    colorerTexte(titre, JauneClair);
    titre->setAlignment(Qt::AlignCenter);
    // Needed for the dark red band to paint behind the centred title.
    titre->setAutoFillBackground(true);
    QPalette bande = titre->palette();
    bande.setColor(QPalette::Window, RougeFonce);
    titre->setPalette(bande);
    placer(titre, 60, 60, 4605, 330);
    m_lbl[10] = titre;

    // One result line: the m_lbl indexes of its caption and unit, their texts, and the caption's
    // geometry; the unit shares the caption's top.
    struct Ligne
    {
        int libelle, unite;
        const char16_t *texte;
        const char16_t *mesure;
        int left, top, width, height;
    };
    const Ligne lignes[] = {
        {11, 12, u"Débit de pointe", u"m3/s", 360, 615, 1815, 255},
        {13, 14, u"Traitement total", u"l/s", 825, 1245, 1350, 240},
        {15, 16, u"Traitement avec by-pass", u"l/s", 120, 1845, 2175, 255},
    };
    for (const Ligne &l : lignes) {
        auto *libelle = etiquette(pic, QString::fromUtf16(l.texte), JauneTitre);
        libelle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placer(libelle, l.left, l.top, l.width, l.height);
        auto *unite = etiquette(pic, QString::fromUtf16(l.mesure), JauneTitre);
        placer(unite, 3360, l.top);
        m_lbl[std::size_t(l.libelle)] = libelle;
        m_lbl[std::size_t(l.unite)] = unite;
    }

    // The three result fields: read-only, written by the calculation only.
    const int hauts[] = {570, 1200, 1800};
    for (int i = 4; i <= 6; ++i) {
        QLineEdit *t = txt(i);
        // Reparented into the panel, so the layout below is relative to the panel; ClickFocus
        // keeps these edits out of the Tab chain while a click still focuses them.
        t->setParent(pic);
        t->setReadOnly(true);
        t->setFrame(false);
        t->setFont(arial(9.75, true));
        t->setAlignment(Qt::AlignCenter);
        t->setFocusPolicy(Qt::ClickFocus);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, JauneClair);
        p.setColor(QPalette::Text, RougeFonce);
        t->setPalette(p);
        placer(t, 2400, hauts[i - 4], 855, 375);
    }

    const QString ficheProduit = QStringLiteral("Voir la fiche produit");
    // Indexes 0 and 4 are what imgPDF() and VoirPDF receive for these two tabs in brancherBoutons.
    m_imgPDF0 = image(pic, Pictures::productSheet(Pictures::State::Normal), ficheProduit);
    placer(m_imgPDF0, 3720, 1080, 1020, 615);
    m_imgPDF4 = image(pic, Pictures::productSheet(Pictures::State::Normal), ficheProduit);
    placer(m_imgPDF4, 3720, 1680, 1020, 615);
    imgInt = image(pic, Pictures::difference(Pictures::State::Normal),
                   QStringLiteral("Quelle est la différence entre ces deux traitements ?"));
    placer(imgInt, 0, 1130, 705, 855);

    // Contact strip.
    picTrait = new QWidget(this);
    picTrait->setObjectName(QStringLiteral("picTrait"));
    placer(picTrait, 0, 6720, 5895, 930);
    auto *contact = etiquette(picTrait, QString(), JauneClair, arial(9.75, false, true));
    contact->setAlignment(Qt::AlignCenter);
    placer(contact, 0, 120, 5895, 495);
    m_lbl[17] = contact;
    auto *destinataire = etiquette(picTrait, QString(), JauneClair, arial(9.75, true));
    destinataire->setAlignment(Qt::AlignCenter);
    destinataire->setToolTip(
        QStringLiteral("Cliquez pour changer l'adresse mail du destinataire des devis"));
    placer(destinataire, 1875, 600, 2145, 240);
    // lbl(18) shows where quote requests go; a left click released inside it makes eventFilter
    // open changerDestinataire.
    m_lbl[18] = destinataire;

    // Other labels.
    auto *consigne = etiquette(this,
        QStringLiteral("Complétez le formulaire ci-dessous pour évaluer le dimensionnement de "
                       "votre séparateur hydrocarbures"),
        JauneTitre, arial(12, true));
    consigne->setAlignment(Qt::AlignCenter);
    placer(consigne, 120, 60, 14775, 375);
    m_lbl[0] = consigne;

    struct Libelle
    {
        int index;
        const char16_t *texte;
        int left, top;
    };
    const Libelle libelles[] = {
        {1, u"Votre région", 120, 480},
        {2, u"Etat de la surface de ruissellement à traiter", 120, 1320},
        {3, u"Surface de la zone à traiter", 120, 2205},
        {4, u"m²", 3720, 2205},
        {5, u"Pente de la zone à traiter", 120, 2685},
        {6, u"%", 3720, 2685},
        {7, u"Client", 120, 3165},
        {8, u"Affaire", 120, 3645},
        {23, u"Mail", 120, 4125},
        {26, u"Afin d'automatiser l'envoi de votre message, choisissez", 120, 4560},
        {25, u"Votre FAI", 120, 4950},
    };
    // Each text goes to its m_lbl index at its natural size.
    for (const Libelle &l : libelles) {
        auto *e = etiquette(this, QString::fromUtf16(l.texte));
        placer(e, l.left, l.top);
        m_lbl[std::size_t(l.index)] = e;
    }
    lbl(25)->setToolTip(QStringLiteral("Choisissez votre Fournisseur d'Accès Internet"));
    auto *regions = etiquette(this, QStringLiteral("Régions"), JauneClair, arial(12, true, true));
    placer(regions, 5760, 1320);
    m_lbl[9] = regions;

    // lblVersion is kept out of m_lbl, so it gets no hover handling; a left-button release on it
    // toggles the mascot through eventFilter.
    lblVersion = etiquette(this, QString(), JauneClair, arial(9.75, false, true));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    placer(lblVersion, 15240, 90);

    // The picture buttons and their captions.
    struct Bouton
    {
        ImageControl **controle;
        Pictures::Action action;
        const char16_t *texte;
        int legende;
        int left;
    };
    const Bouton boutons[] = {
        {&imgImpr, Pictures::Action::Print, u"Imprimer", 24, 120},
        {&imgSauv, Pictures::Action::Save, u"Sauvegarder", 19, 1200},
        {&imgEnv, Pictures::Action::Send, u"Envoyer", 20, 2400},
        {&imgCalc, Pictures::Action::Calculate, u"Calculer", 21, 3600},
        {&imgQuitter, Pictures::Action::Quit, u"Quitter", 22, 4680},
    };
    for (const Bouton &b : boutons) {
        const QString texte = QString::fromUtf16(b.texte);
        *b.controle = image(this, Pictures::button(b.action, Pictures::State::Normal), texte);
        // Each button is 960 twips square at y 5640, and its caption starts 120 twips further left
        // and is 1200 wide, so both centre on b.left + 480: for Save, 1080 + 600 = 1680 = 1200 +
        // 480.
        placer(*b.controle, b.left, 5640, 960, 960);
        auto *legende = etiquette(this, texte, JauneClair, arial(8.25, false, true));
        legende->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        placer(legende, b.left - 120, 5400, 1200, 240);
        m_lbl[std::size_t(b.legende)] = legende;
    }

    imgModif = image(this, Pictures::modifier(Pictures::State::Normal), QStringLiteral("Gérer les FAI"));
    placer(imgModif, 4080, 4800, 1560, 600);
    Image1 = image(this, Pictures::ornament());
    placer(Image1, 6960, 5520, 9810, 2760);
    imgCons = image(this, Pictures::advice(Pictures::State::Normal));
    placer(imgCons, 13680, 4960, 2655, 885);
    imgLogo = image(this, Pictures::logo(Pictures::State::Normal));
    imgLogo->setCursor(Pictures::handCursor());
    placer(imgLogo, 13200, 720, 1500, 1500);
    img = image(this, Pictures::regionMap());
    placer(img, 5640, 360, 6000, 6480);
    // The map and the ornament go under their siblings, and the ornament, lowered last, ends up
    // lowest. The hot spots creerCarte adds afterwards lie above the map as newer siblings, and
    // the panel is raised over everything.
    img->lower();
    Image1->lower();
    // creerCarte reads img->pos(), so it must run after the map is placed.
    creerCarte();
    pic->raise();
    lbl(15)->raise(); // the info button must not hide the by-pass label

    txtEnvoyer = new QLineEdit(this);
    txtEnvoyer->setObjectName(QStringLiteral("txtEnvoyer"));
    txtEnvoyer->setFrame(false);
    txtEnvoyer->hide();

    // Handlers.
    connect(cmbReg, &QComboBox::activated, this, [this] { Calculer(*this, false); });
    // activated is emitted only for a choice the user makes, so setting the index in code does not
    // recalculate on its own; choisirRegion and choisirCoefficient call Calculer themselves.
    connect(cmbCoef, &QComboBox::activated, this, [this] { Calculer(*this, false); });
    // Runs once every control it wires exists.
    brancherBoutons();

    // Tracking lets moves with no button held reach eventFilter, which calls survolEtiquette.
    for (QLabel *l : m_lbl) {
        if (l)
            l->setMouseTracking(true);
    }

    // Key preview: the window sees every key before its controls.
    installEventFilter(this);
    // Only widgets that exist at this point are filtered, the hot spots and the panel's children
    // included; a widget created later would not go through the key preview.
    const auto enfants = findChildren<QWidget *>();
    for (QWidget *w : enfants)
        w->installEventFilter(this);
}

// The hot spots follow the outline of each region on the map; the two
// overseas regions are their whole inset.
void fMain::creerCarte()
{
    // Region outlines are in map coordinates while the hot spots are children of the window, hence
    // the offset by the map's position.
    const QPoint origine = img->pos();
    const char16_t *bulles[] = {
        u"Cliquez pour choisir cette région",
        u"Cliquez pour choisir cette région",
        u"Cliquez pour choisir cette région",
        u"Cliquez pour choisir la Guadeloupe",
        u"Cliquez pour choisir la Martinique",
    };
    for (int region = 0; region < 5; ++region) {
        const QPainterPath zone = Pictures::regionArea(region);
        // toAlignedRect() grows the bounds to whole pixels, so the whole outline fits inside the
        // spot.
        const QRect cadre = zone.boundingRect().toAlignedRect();
        QRegion forme;
        // The outline is shifted into the spot's own coordinates because setMask() takes widget
        // coordinates; the mask is the union of the outline's fill polygons.
        for (const QPolygonF &p : zone.translated(-cadre.topLeft()).toFillPolygons())
            forme += QRegion(p.toPolygon());

        auto *spot = new HotSpot(this);
        spot->setObjectName(QStringLiteral("inv%1").arg(region + 1));
        spot->setGeometry(cadre.translated(origine));
        // Outside the mask the spot takes no mouse events, so they reach the widgets beneath it.
        spot->setMask(forme);
        m_inv[std::size_t(region)] = spot;

        const QString bulle = QString::fromUtf16(bulles[region]);
        // The region number is used as the combo index; choisirIndex() turns a number outside the
        // list into no selection.
        connect(spot, &HotSpot::clicked, this, [this, region] { choisirRegion(region); });
        connect(spot, &HotSpot::mouseMove, this, [spot, bulle] {
            spot->setCursor(Pictures::handCursor());
            spot->setToolTip(bulle);
        });
    }
}

// The pointer over a label: the hover-sensitive pictures go back to normal,
// and the recipient line leans while the pointer is on it.
void fMain::survolEtiquette(QLabel *etiquette)
{
    m_imgPDF0->setPicture(Pictures::productSheet(Pictures::State::Normal));
    m_imgPDF4->setPicture(Pictures::productSheet(Pictures::State::Normal));
    imgInt->setPicture(Pictures::difference(Pictures::State::Normal));
    imgModif->setPicture(Pictures::modifier(Pictures::State::Normal));
    QFont police = lbl(18)->font();
    // Only lbl(18) becomes italic; hovering any other label removes the italics.
    police.setItalic(etiquette == lbl(18));
    lbl(18)->setFont(police);
    if (etiquette == lbl(18))
        lbl(18)->setCursor(Pictures::handCursor());
}

// Where quote requests go: asked, typed, shown at once and kept in the
// settings file. A cancel at either step changes nothing.
void fMain::changerDestinataire()
{
    const QString titre = QStringLiteral("Changer mail");
    // The buttons are given as Oui then Annuler, and a result of 1 stops here.
    if (KopBox(QStringLiteral("Voulez-vous changer l'adresse d'envoi des demandes de devis ?"), 8, titre,
               QStringLiteral("Oui"), QStringLiteral("Annuler"))
        == 1)
        return;
    const QString adresse =
        kopBoxBas::KopInBox(QStringLiteral("Indiquez la nouvelle adresse :"), titre, lbl(18)->text());
    // An empty answer changes nothing.
    if (adresse.isEmpty())
        return;
    lbl(18)->setText(adresse);
    ProfileFile(FichierIni).write(Cles::SectionMail, Cles::Adresse, adresse);
}

void fMain::demarrer()
{
    // 1. The outer height hides the lower part of the designed area.
    setFixedSize(twipsEnPixels(LargeurClient), twipsEnPixels(HauteurExterieure - HauteurBordures));
    // Degrade reads this property through tailleExterieureTwips(), so the bands are measured on
    // 16530 by 8115 twips whatever borders the desktop draws.
    setProperty(kProprieteTailleExterieure,
                QSize(LargeurClient + LargeurBordures, HauteurExterieure));
    if (const QScreen *ecran = QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->availableGeometry();
        // Centres the client area on the screen's available area, which excludes task bars.
        move(zone.center() - rect().center());
    }

    // 2. Gradients, painted once.
    Degrade(this, 16, 64, 107, 92, 163, 207, false);
    // The contact strip gets its own gradient on top of the window's.
    Degrade(picTrait, 92, 163, 207, 43, 99, 142, false);

    // 3. The settings file.
    FichierIni = CheminFichierIni();

    // 4. The internet providers: the default list on the first start, then
    // the provider list filled.
    VerifierParametrage(*this);

    // 5. The saved inputs, 6. a silent calculation.
    ChargerDonnees(*this);
    // Runs after the inputs are loaded so the results match them.
    Calculer(*this, false);

    // 7. Where quote requests go.
    const ProfileFile fichier(FichierIni);
    // Read from the same settings file that changerDestinataire() writes to.
    lbl(18)->setText(lireAdresseDevis(fichier));

    // 8. The hand cursor of the logo, handed out.
    const QCursor main = Pictures::handCursor();
    for (QWidget *w : {static_cast<QWidget *>(lbl(18)), static_cast<QWidget *>(imgInt),
                       static_cast<QWidget *>(imgCons), static_cast<QWidget *>(imgModif)})
        w->setCursor(main);

    // 9. The version label.
    lblVersion->setText(QStringLiteral("Version %1")
                            .arg(QVersionNumber::fromString(QStringLiteral(VEXOMAR_VERSION)).majorVersion()));
    // lblVersion was sized on empty text by the two-argument placer, so it must be sized again now
    // that it has text.
    lblVersion->adjustSize();
}

// A hot spot click lands here; like the combo's own handler, it recalculates.
void fMain::choisirRegion(int index)
{
    choisirIndex(cmbReg, index);
    Calculer(*this, false);
}

void fMain::choisirCoefficient(int index)
{
    choisirIndex(cmbCoef, index);
    Calculer(*this, false);
}

bool fMain::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *touche = static_cast<QKeyEvent *>(event);
        // The preview runs first, so Enter, Escape and Alt+F4 work whichever control has the
        // focus, and a key used there goes no further.
        if (touchePreview(touche))
            return true;
        for (int i : {0, 1}) {
            // Each key in the surface and slope fields is either consumed or passed on by
            // filtrerTouche, so the base filter never sees it.
            if (watched == txt(i))
                return filtrerTouche(i, touche);
        }
        break;
    }
    case QEvent::MouseMove:
        // Only the panel's bare background counts; a move over one of its children resets nothing.
        if (watched == pic && !pic->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            survolPanneau();
        if (auto *l = qobject_cast<QLabel *>(watched); l && std::find(m_lbl.cbegin(), m_lbl.cend(), l) != m_lbl.cend())
            survolEtiquette(l);
        break;
    case QEvent::MouseButtonRelease:
        if (watched == lblVersion && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            BasculerCadeau(*this);
        // The release must fall inside the label, so a press dragged off it and released elsewhere
        // changes nothing.
        if (watched == lbl(18) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && lbl(18)->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            changerDestinataire();
        break;
    case QEvent::KeyRelease:
        // Releasing Alt anywhere clears the flag that touchePreview sets for Alt+F4.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
            AltEnfonce = false;
        break;
    case QEvent::FocusIn:
        // Any of the eight fields, the result fields included, selects its text on focus.
        for (int i = 0; i < 8; ++i) {
            if (watched == txt(i))
                priseDeFocus(i);
        }
        break;
    case QEvent::FocusOut:
        for (int i : {0, 1}) {
            if (watched == txt(i))
                perteDeFocus(i);
        }
        break;
    default:
        break;
    }
    // Events not consumed above reach their target as usual.
    return QWidget::eventFilter(watched, event);
}

void fMain::keyPressEvent(QKeyEvent *event)
{
    // touchePreview is asked again here, and only keys it does not use go on to the base handler.
    if (!touchePreview(event))
        QWidget::keyPressEvent(event);
}

void fMain::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Alt)
        AltEnfonce = false;
    QWidget::keyReleaseEvent(event);
}

// Keys the window handles whatever control has the focus. True when the key
// was used up here.
bool fMain::touchePreview(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Alt:
        // The flag stays set until Alt is released, so F4 still counts as Alt+F4 when the modifier
        // flags do not show Alt; the Alt press itself passes on.
        AltEnfonce = true;
        return false;
    case Qt::Key_F4:
        if (AltEnfonce || event->modifiers().testFlag(Qt::AltModifier))
            close();
        // F4 is used up even without Alt, so it never reaches the focused control.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Calculer(*this, true);
        return true;
    case Qt::Key_Escape:
        sequenceQuitter();
        return true;
    default:
        return false;
    }
}

// The key filter of the surface (0) and slope (1) fields: the unshifted digit
// row of a French keyboard gives digits; the slope takes a comma for any of
// , . ; ? and the surface takes no separator. Every other character is
// swallowed. Keys without a character (arrows, Delete, Tab) pass.
bool fMain::filtrerTouche(int index, QKeyEvent *event)
{
    const QString texte = event->text();
    // Tab and Backtab carry text, but they must pass so the focus can move.
    if (texte.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    // Text of more than one character is swallowed whole.
    if (texte.size() != 1)
        return true;
    const char16_t c = texte.front().unicode();
    // Backspace passes so the field can still be edited.
    if (c == u'\b')
        return false;
    // On the slope field the unshifted "é" key gives "2" and "." gives ","; on the surface field
    // "." is swallowed and nothing is inserted.
    char16_t resultat = 0;
    if (c >= u'0' && c <= u'9') {
        resultat = c;
    } else {
        switch (c) {
        case u'&': resultat = u'1'; break;
        case u'é': resultat = u'2'; break;
        case u'"': resultat = u'3'; break;
        case u'\'': resultat = u'4'; break;
        case u'(': resultat = u'5'; break;
        case u'-': resultat = u'6'; break;
        case u'è': resultat = u'7'; break;
        case u'_': resultat = u'8'; break;
        case u'ç': resultat = u'9'; break;
        case u'à': resultat = u'0'; break;
        case u',':
        case u'.':
        case u';':
        case u'?':
            if (index == 1)
                resultat = u',';
            break;
        default:
            break;
        }
    }
    // insert() puts the character at the cursor in place of any selection, as typing would.
    if (resultat != 0)
        txt(index)->insert(QString(QChar(resultat)));
    return true;
}

void fMain::priseDeFocus(int index)
{
    QLineEdit *t = txt(index);
    // After a click the press would place the cursor: select once it is done.
    QTimer::singleShot(0, t, [t] {
        // Selects only if the field still has the focus when the timer fires.
        if (t->hasFocus())
            t->selectAll();
    });
    t->selectAll();
    // perteDeFocus and validerSaisie compare the current text with this text on entry to decide
    // whether to recalculate.
    if (index == 0)
        DerniereSurface = t->text();
    else if (index == 1)
        DernierePente = t->text();
}

void fMain::perteDeFocus(int index)
{
    const QString texte = txt(index)->text();
    // An emptied field is neither checked nor recalculated.
    if (texte.isEmpty())
        return;
    if (index == 0) {
        if (texte != DerniereSurface)
            Calculer(*this, false);
        return;
    }
    const Fixed4::Parsed pente = Fixed4::fromText(texte);
    // A slope of "7" gives the warning and becomes "5", and no calculation runs in this branch;
    // "3" after "1" triggers a recalculation.
    if (pente.ok() && pente.value > Fixed4::fromInt(5)) {
        KopBox(QStringLiteral("La pente à traiter ne peut pas être supérieure à 5% !"), 2,
               QStringLiteral("Attention !"));
        txt(1)->setText(QStringLiteral("5"));
    } else if (texte != DernierePente) {
        Calculer(*this, false);
    }
}

// Without changes the program ends at once. Otherwise answer 0 saves and then ends, answer 1
// ("Annuler") returns to the window, and any other answer ends without saving.
void fMain::sequenceQuitter()
{
    if (!DonneesModifiees(*this)) {
        terminer();
        return;
    }
    const int reponse = KopBox(QStringLiteral("Voulez-vous sauvegarder ces données avant de quitter ?"),
                               14, QStringLiteral("Quitter"), QStringLiteral("Sauvegarder"),
                               QStringLiteral("Annuler"), QStringLiteral("Quitter"));
    if (reponse == 1)
        return;
    if (reponse == 0)
        SauverDonnees(*this);
    terminer();
}

void fMain::terminer()
{
    // When m_finProgramme is empty, nothing ends.
    if (m_finProgramme)
        m_finProgramme();
}

void fMain::closeEvent(QCloseEvent *event)
{
    // Alt+F4 or the window's close button: the window unloads without asking
    // about unsaved inputs, and takes the mascot with it.
    DechargerCadeau();
    // The close is always accepted, including the close() that touchePreview triggers for Alt+F4.
    event->accept();
}
