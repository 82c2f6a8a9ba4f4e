/*
 * Turns the printed values into a flat list of drawing steps, then plays that list on a page
 * measured in twips. etapesFiche builds the list from a DonneesFiche through small builders, and
 * dessinerFiche walks it in order, calling PageTwips. The page's current font and current line
 * (m_y) carry over from one step to the next, so a Police step has to come before any Texte, Gras
 * or LignesVides step, since those use the current font. Steps that could not be made are Erreur
 * steps, passed to the caller's callback while drawing goes on.
 */
#include "documents/fichecalcul.h"

#include "settings/constructeur.h"
#include "sizing/fixed4.h"
#include "sizing/selection.h"
#include "ui/pictures/pictures.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace VexBas {

namespace {

// A twip is a twentieth of a point, and 20 × 72 points give the 1440 twips of an inch; every
// coordinate and font size on the page is in this unit.
constexpr int TwipsParPouce = 1440;
constexpr int TwipsParPoint = 20;

// The logo's place on the sheet, in twips.
const QRect CadreLogo(800, 580, 1500, 1500);
constexpr int ResolutionLogoMax = 600; // dots per inch

// Each builder sets the genre and only the field dessinerFiche reads for it, leaving the rest at
// their defaults; texte keeps its column in nombre.
EtapeFiche police(int points)
{
    EtapeFiche e;
    e.genre = EtapeFiche::Genre::Police;
    e.points = points;
    return e;
}

EtapeFiche gras(bool actif)
{
    EtapeFiche e;
    e.genre = EtapeFiche::Genre::Gras;
    e.actif = actif;
    return e;
}

EtapeFiche vides(int nombre)
{
    EtapeFiche e;
    e.genre = EtapeFiche::Genre::LignesVides;
    e.nombre = nombre;
    return e;
}

EtapeFiche logo()
{
    EtapeFiche e;
    e.genre = EtapeFiche::Genre::Logo;
    e.cadre = CadreLogo;
    return e;
}

EtapeFiche texte(int colonne, const QString &contenu)
{
    EtapeFiche e;
    e.genre = EtapeFiche::Genre::Texte;
    e.nombre = colonne;
    e.texte = contenu;
    return e;
}

EtapeFiche erreur(int numero, const QString &description)
{
    EtapeFiche e;
    e.genre = EtapeFiche::Genre::Erreur;
    e.erreur = {numero, description};
    return e;
}

// A model list at column 10 from a displayed flow. The flow is read back in
// the user's locale, as the calculation wrote it; a text that is no number is
// a type mismatch, one too large an overflow, as for any conversion.
EtapeFiche listeModeles(const QString &debit, QString (*liste)(Fixed4))
{
    const Fixed4::Parsed lu = Fixed4::fromText(debit);
    // Only Ok yields a list; NotANumber, and any status not listed here, falls through to error
    // 13.
    switch (lu.status) {
    case ParseStatus::Ok:
        return texte(10, liste(lu.value));
    case ParseStatus::OutOfRange:
        return erreur(6, QStringLiteral("Dépassement de capacité"));
    case ParseStatus::NotANumber:
        break;
    }
    return erreur(13, QStringLiteral("Incompatibilité de type"));
}

} // namespace

QString dateFiche(QDate date, const QLocale &locale)
{
    return locale.toString(date, QStringLiteral("dd MMMM yyyy"));
}

QList<EtapeFiche> etapesFiche(const DonneesFiche &d)
{
    // The order is fixed: bold is on for the maker's lines, the recipient and the date, off for
    // the inputs, on again for the results at column 40, and off before the two model lists, which
    // come last and may each be an Erreur step instead.
    return {
        police(10),
        vides(4),
        logo(),
        gras(true),
        texte(35, Constructeur::LigneNomAdresse.toString()),
        texte(43, Constructeur::LigneTelFax.toString()),
        texte(53, d.destinataire),
        vides(5),
        texte(35, QStringLiteral("Calcul de dimensionnement réalisé le ") + dateFiche(d.date, QLocale())),
        gras(false),
        vides(2),
        texte(10, QStringLiteral("Client : ") + d.client),
        vides(1),
        texte(10, QStringLiteral("Mail : ") + d.mail),
        vides(1),
        texte(10, QStringLiteral("Affaire : ") + d.affaire),
        vides(1),
        texte(10, QStringLiteral("Région : ") + d.region),
        vides(1),
        texte(10, QStringLiteral("Surface de ruissellement : ") + d.ruissellement),
        vides(1),
        texte(10, QStringLiteral("Surface de la zone à traiter : ") + d.surface + QStringLiteral(" m²")),
        vides(1),
        texte(10, QStringLiteral("Pente de la zone à traiter : ") + d.pente + QStringLiteral(" %")),
        vides(2),
        gras(true),
        texte(40, QStringLiteral("RESULTAT DU CALCUL :")),
        vides(1),
        texte(40, QStringLiteral("Débit de pointe : ") + d.debitPointe + QStringLiteral(" m3/s")),
        vides(1),
        texte(40, QStringLiteral("Traitement total : ") + d.debitTotal + QStringLiteral(" l/s")),
        vides(1),
        texte(40, QStringLiteral("Traitement avec by-pass : ") + d.debitByPass + QStringLiteral(" l/s")),
        gras(false),
        vides(2),
        texte(10, QStringLiteral("Séparateurs hydrocarbures correspondants au calcul :")),
        vides(1),
        listeModeles(d.debitTotal, &ListeTraitementTotal),
        vides(1),
        listeModeles(d.debitByPass, &ListeTraitementByPass),
    };
}

PageTwips::PageTwips(QPainter &painter, QPaintDevice &appareil)
    : m_painter(painter)
    , m_appareil(appareil)
{
    // Resetting first makes the scale absolute: at 1200 dpi one twip becomes 1200/1440 ≈ 0.83
    // device pixels, so 1440 twips span one inch whatever the painter held before.
    m_painter.resetTransform();
    m_painter.scale(qreal(appareil.logicalDpiX()) / TwipsParPouce,
                    qreal(appareil.logicalDpiY()) / TwipsParPouce);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.setPen(Qt::black);
}

void PageTwips::police(const QString &famille, int points)
{
    // A fresh QFont drops the previous bold; at 10 points the pixel size is 200, which the scale
    // draws 10 points high.
    m_police = QFont(famille);
    // Sizes in twips, the page's unit: the painter's scale makes them points
    // again at any resolution. Unhinted, so that the widths the columns are
    // measured with are the widths drawn.
    m_police.setPixelSize(points * TwipsParPoint);
    m_police.setHintingPreference(QFont::PreferNoHinting);
    m_police.setBold(false);
    appliquerPolice();
}

void PageTwips::gras(bool actif)
{
    m_police.setBold(actif);
    appliquerPolice();
}

void PageTwips::appliquerPolice()
{
    m_painter.setFont(m_police);
}

qreal PageTwips::hauteurLigne() const
{
    return QFontMetricsF(m_police, &m_appareil).lineSpacing();
}

qreal PageTwips::largeurColonne() const
{
    return QFontMetricsF(m_police, &m_appareil).averageCharWidth();
}

int PageTwips::pixelsPour(int twips) const
{
    // Horizontal resolution only: 1500 twips at 600 dpi give 1500 × 600 / 1440 = 625 pixels,
    // rounded to the nearest.
    return qRound(qreal(twips) * m_appareil.logicalDpiX() / TwipsParPouce);
}

void PageTwips::lignesVides(int nombre)
{
    m_y += nombre * hauteurLigne();
}

void PageTwips::texteAuTab(int colonne, const QString &texte)
{
    const QFontMetricsF mesures(m_police, &m_appareil);
    // Column 1 is the margin; column 10 starts nine average character widths in.
    qreal x = (colonne - 1) * mesures.averageCharWidth();
    // Only CR LF splits. Each piece takes one line, an empty text included, so the line always
    // ends after the call, and pieces after the first start at the margin.
    for (const QString &ligne : texte.split(QLatin1String("\r\n"))) {
        // drawText places the baseline, so the ascent is added to put the top of the letters at
        // m_y.
        m_painter.drawText(QPointF(x, m_y + mesures.ascent()), ligne);
        m_y += mesures.lineSpacing();
        x = 0;
    }
}

void PageTwips::image(const QRect &cadreTwips, const QImage &image)
{
    m_painter.drawImage(QRectF(cadreTwips), image);
}

void dessinerFiche(PageTwips &page, const QList<EtapeFiche> &etapes,
                   const std::function<void(const ErreurEtape &)> &signaler)
{
    for (const EtapeFiche &etape : etapes) {
        switch (etape.genre) {
        case EtapeFiche::Genre::Police:
            page.police(QStringLiteral("Arial"), etape.points);
            break;
        case EtapeFiche::Genre::Gras:
            page.gras(etape.actif);
            break;
        case EtapeFiche::Genre::LignesVides:
            page.lignesVides(etape.nombre);
            break;
        case EtapeFiche::Genre::Logo: {
            // At the device's resolution, up to 600 dpi: on paper a logo of
            // this size gains nothing beyond, and at a PDF's 1200 dpi the
            // picture alone would take 6 MB (and the PDF writer a copy).
            const int pixels = std::min(page.pixelsPour(etape.cadre.width()),
                                        etape.cadre.width() * ResolutionLogoMax / TwipsParPouce);
            // For the 1500-twip frame at 1200 dpi the device asks 1250 pixels and the cap 1500 ×
            // 600 / 1440 = 625, so 625 are made; at 300 dpi the device's 313 (312.5 rounded) is
            // smaller and wins.
            const QImage image = Pictures::printLogo(pixels);
            // A null image is reported as error 481 and nothing is drawn; the current line does
            // not move either way, since the frame's place is absolute.
            if (image.isNull())
                signaler({481, QStringLiteral("Image incorrecte")});
            else
                page.image(etape.cadre, image);
            break;
        }
        case EtapeFiche::Genre::Texte:
            page.texteAuTab(etape.nombre, etape.texte);
            break;
        case EtapeFiche::Genre::Erreur:
            signaler(etape.erreur);
            break;
        }
    }
}

} // namespace VexBas
