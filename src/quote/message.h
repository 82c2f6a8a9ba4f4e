#pragma once

// The quote request: the 28-line message built from the window's inputs and
// results, and EncoderHtml, which turns the accented letters of the e-mailed
// copy into HTML entities. Both are pure; the send button's glue (devis.h)
// reads the controls and calls them.

#include "sizing/fixed4.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace VexBas {

// What the message says, as the main window holds it: the shown texts of the
// lists, the list index of cmbCoef, and the text boxes as typed or as the
// calculation formatted them.
struct DonneesDevis
{
    QString region;              // cmbReg, shown text
    QString surfaceRuissellement; // cmbCoef, shown text
    int coefficient = -1;        // cmbCoef, list index
    QString surface;             // txt(0), m²
    QString pente;               // txt(1), %
    QString client;              // txt(2)
    QString affaire;             // txt(3)
    QString mail;                // txt(7)
    QString qp;                  // txt(4), m³/s
    QString total;               // txt(5), l/s
    QString bypass;              // txt(6), l/s
};

// "Coefficient : 0,70 à 0,95. Retenu : 0,70" and its five siblings, by the
// list index of cmbCoef; empty for an index outside the list.
QString ligneCoefficient(int coefficient);

// The date as "dd/mm/yyyy" with the given separator between its parts.
QString dateDevis(const QDate &date, QStringView separateur);

// The separator of the locale's short date format: "/" in French, "." in
// German; "/" when the format shows none.
QString separateurDate(const QLocale &locale);

// The 28 lines, CR LF between them, ending with CR LF CR LF after
// "Cordialement,". listeTotal and listeByPass are the texts of the model
// lists (they may hold several lines of their own). Fields go in as they
// stand: no trimming, no escaping.
QString composerMessage(const DonneesDevis &donnees, const QString &listeTotal,
                        const QString &listeByPass, const QDate &date,
                        QStringView separateurDate);

// The model list texts for the two flow texts, read in the locale as the
// result fields are written. A flow that does not read as a number (no
// calculation has succeeded yet) gets the out-of-range text, which sends the
// maker back to the inputs rather than naming a model for a flow of nothing.
QString listeTotalPour(QStringView debit, const QLocale &locale = QLocale());
QString listeByPassPour(QStringView debit, const QLocale &locale = QLocale());

// The message as the send button builds it: the lists from the flow texts,
// the locale's date separator.
QString composerMessage(const DonneesDevis &donnees, const QDate &date,
                        const QLocale &locale = QLocale());

// The subject of every quote request.
QString sujetDevis();

// Each of the 69 letters and signs of the table (á … €, matched exactly, case
// included) becomes its HTML 4 entity; everything else is kept ("m²", "°",
// "Ÿ" included).
QString EncoderHtml(QStringView texte);

} // namespace VexBas
