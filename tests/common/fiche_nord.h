#pragma once

// A calculated zone of the north region, as the main window shows it: the
// printed sheet's data of the tests and of the printing benchmark.

#include "documents/fichecalcul.h"

#include <QDate>
#include <QString>

inline VexBas::DonneesFiche ficheNord()
{
    VexBas::DonneesFiche d;
    d.destinataire = QStringLiteral("devis@vexomar.fr");
    d.client = QStringLiteral("Garage Martin");
    d.mail = QStringLiteral("j.martin@exemple.fr");
    d.affaire = QStringLiteral("Extension du parking");
    d.region = QStringLiteral("1 Nord de la France");
    d.ruissellement = QStringLiteral("Parking");
    d.surface = QStringLiteral("2000");
    d.pente = QStringLiteral("1");
    d.debitPointe = QStringLiteral("0,070");
    d.debitTotal = QStringLiteral("69,90");
    d.debitByPass = QStringLiteral("13,98");
    d.date = QDate(2025, 3, 7);
    return d;
}
