#pragma once

// The printed calculation sheet: what goes on it, in order (a plain list of
// steps made from plain values), and the page that draws those steps in
// twips on any paint device.

#include <QDate>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QLocale;
class QPaintDevice;
class QPainter;

namespace VexBas {

// The values printed, as texts, the way the main window shows them.
struct DonneesFiche
{
    QString destinataire; // where quote requests go
    QString client;       // txt(2)
    QString mail;         // txt(7)
    QString affaire;      // txt(3)
    QString region;       // cmbReg, as displayed
    QString ruissellement; // cmbCoef, as displayed
    QString surface;      // txt(0), m²
    QString pente;        // txt(1), %
    QString debitPointe;  // txt(4), m³/s
    QString debitTotal;   // txt(5), l/s
    QString debitByPass;  // txt(6), l/s
    QDate date;
};

// A failure of one step: the number and description the user is told.
struct ErreurEtape
{
    int numero = 0;
    QString description;
};

// One step of the sheet.
struct EtapeFiche
{
    enum class Genre {
        Police,       // Arial at `points`, regular
        Gras,         // bold on (`actif`) or off
        LignesVides,  // `nombre` empty lines
        Logo,         // the maker's logo in `cadre` (twips)
        Texte,        // `texte` from tab column `nombre`, then the line ends
        Erreur        // the step could not be made: `erreur`
    };

    Genre genre = Genre::LignesVides;
    int nombre = 0;
    int points = 0;
    bool actif = false;
    QRect cadre;
    QString texte;
    ErreurEtape erreur;
};

// "07 mars 2025": two-digit day, the month's full name in the locale's
// language, four-digit year.
QString dateFiche(QDate date, const QLocale &locale);

// The sheet's steps, in print order. The model lists come from the displayed
// flows read in the user's locale; a flow that is no number gives an error
// step in place of its list.
QList<EtapeFiche> etapesFiche(const DonneesFiche &donnees);

// A page drawn as a printer prints: coordinates in twips from the top-left of
// the printable area, a current line that text advances, tab columns of the
// current font's average character width, empty lines of one line height.
class PageTwips
{
public:
    // The painter is active on the device; the page sets its own transform.
    PageTwips(QPainter &painter, QPaintDevice &appareil);

    void police(const QString &famille, int points);
    void gras(bool actif);
    void lignesVides(int nombre);
    // Text from tab column `colonne` (1 is the margin); each CR LF inside it
    // goes on at the margin of the next line, and the line ends after it.
    void texteAuTab(int colonne, const QString &texte);
    void image(const QRect &cadreTwips, const QImage &image);

    // Where the next line starts, in twips from the top.
    qreal ligneCourante() const { return m_y; }
    qreal hauteurLigne() const;
    qreal largeurColonne() const;
    // The device pixels that one length in twips covers.
    int pixelsPour(int twips) const;

private:
    void appliquerPolice();

    QPainter &m_painter;
    QPaintDevice &m_appareil;
    QFont m_police;
    qreal m_y = 0;
};

// Draws the steps on the page, the logo at the printer's own resolution. Each
// error step, and a logo that cannot be made, goes to `signaler`; drawing
// goes on with the next step.
void dessinerFiche(PageTwips &page, const QList<EtapeFiche> &etapes,
                   const std::function<void(const ErreurEtape &)> &signaler);

} // namespace VexBas
