#pragma once

// The sizing calculation, as a pure function of the four inputs of the main
// window: the checks in their order, then the peak flow QP of the zone with
// the power-law formula of its climatic region, and the two treatment flows.
// The window glue (messages, focus, blink, result fields) lives with fMain.

#include "sizing/fixed4.h"

#include <QString>
#include <QStringList>

namespace VexBas {

// The sizing inputs as the main window holds them: list indexes of cmbReg
// and cmbCoef (-1, or any index outside the list, when nothing is chosen),
// and the texts of txt(0) and txt(1) as typed.
struct SizingInput
{
    int region = -1;
    int coefficient = -1;
    QString surface;
    QString pente;
};

// The results, before they are written into txt(4) to txt(6).
struct SizingResult
{
    Fixed4 qp;     // m³/s
    Fixed4 total;  // l/s, QP × 1000
    Fixed4 bypass; // l/s, QP × 200
};

// The control a failed check sends the focus to.
enum class ControleSaisie { Aucun, Region, Coefficient, Surface, Pente };

// The checks, in the order they run. The first five are the program's own;
// the others refuse what the fixed-point type cannot hold or a formula cannot
// take (text that is not a number, negative values, gigantic surfaces).
enum class Verification {
    Reussie,
    RegionAbsente,
    CoefficientAbsent,
    SurfaceAbsente,
    PenteAbsente,
    PenteInvalide,
    PenteTropForte,
    PenteNegative,
    SurfaceInvalide,
    SurfaceNegative,
    SurfaceTropGrande,
};

struct SizingOutcome
{
    Verification verification = Verification::Reussie;
    SizingResult result; // meaningful only when ok()
    bool ok() const { return verification == Verification::Reussie; }
};

// One climatic region: QP = K × I^a × C^b × A^c.
struct RegionConstants
{
    double k;
    double a; // slope exponent
    double b; // coefficient exponent
    double c; // area exponent
};

constexpr int NombreRegions = 5;
constexpr int NombreCoefficients = 6;

// The items of cmbReg and cmbCoef, in list order.
QStringList nomsRegions();
QStringList nomsCoefficients();

RegionConstants constantesRegion(int region);   // region in 0 … 4
Fixed4 coefficientRuissellement(int coefficient); // coefficient in 0 … 5

// The message of a failed check, exactly as the user reads it.
QString messageVerification(Verification v);
ControleSaisie controleVerification(Verification v);

// The calculation. Texts are parsed with the given number symbols.
SizingOutcome calculer(int region, int coefficient, QStringView surface, QStringView pente,
                       const NumberSymbols &symbols);
SizingOutcome calculer(const SizingInput &input, const NumberSymbols &symbols);
SizingOutcome calculer(const SizingInput &input, const QLocale &locale = QLocale());

// Texts of the three result fields: "0.000", "0.00", "0.00" in the locale.
struct SizingTexts
{
    QString qp;
    QString total;
    QString bypass;
};
SizingTexts textesResultat(const SizingResult &result, const NumberSymbols &symbols);
SizingTexts textesResultat(const SizingResult &result, const QLocale &locale = QLocale());

} // namespace VexBas
