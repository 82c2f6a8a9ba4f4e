#pragma once

// vexomar-calc: sizes one zone given on the command line, or every row of a
// semicolon-separated file, and writes the results as semicolon-separated
// text. Works on the sizing engine alone; no display is needed.

#include "sizing/fixed4.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

class QIODevice;

namespace CalcCli {

// Exit statuses.
enum Statut { ToutCalcule = 0, ZoneEnEchec = 1, ErreurUtilisation = 2 };

inline constexpr QLatin1String EnTeteEntree("region;coefficient;surface;pente");
inline constexpr QLatin1String EnTeteSortie(
    "region;coefficient;surface;pente;qp;total;bypass;modele_total;modele_bypass;erreur");

// Sizes one zone and appends its output row (with its line ending) to `out`.
// The four fields are the texts as given. Returns true when the zone was sized.
bool dimensionnerLigne(QStringView region, QStringView coefficient, QStringView surface,
                       QStringView pente, const VexBas::NumberSymbols &symbols, QString &out);

// Splits one line of the input file on semicolons; a field in double quotes
// may hold semicolons, a doubled quote stands for one.
using Champs = QVarLengthArray<QStringView, 8>;
Champs champs(QStringView ligne, QString &stockage);

// Reads the input file from `in` and writes every row to `out`. Messages go
// to `err`. Returns the exit status.
int traiterCsv(QIODevice &in, QIODevice &out, QIODevice &err, const VexBas::NumberSymbols &symbols);

// The whole program, arguments included (argv[0] first).
int executer(const QStringList &arguments, QIODevice &in, QIODevice &out, QIODevice &err);

} // namespace CalcCli
