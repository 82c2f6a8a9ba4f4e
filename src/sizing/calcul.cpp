/*
 * Holds the sizing tables and the checking and computing steps. The region constants and runoff
 * coefficients are arrays indexed by the list positions that nomsRegions and nomsCoefficients give
 * in the same order. calculer runs the checks in a fixed order and stops at the first that fails,
 * then computes QP with the power law, reading C^b from a table built on first use.
 * messageVerification and controleVerification map a failed check to its message and to the
 * control that gets the focus, and textesResultat turns the results into text.
 */
#include "sizing/calcul.h"

#include <array>
#include <cmath>

namespace VexBas {

namespace {

// Indexed by region list position, each row in RegionConstants order (k, a, b, c); the rows must
// stay in the order of nomsRegions.
constexpr RegionConstants Regions[NombreRegions] = {
    {1.43, 0.29, 1.2, 0.78},   // 1 Nord de la France
    {1.601, 0.27, 1.14, 0.8},  // 2 Centre de la France
    {1.296, 0.21, 1.14, 0.83}, // 3 Sud de la France
    {2.069, 0.24, 1.17, 0.81}, // 4 Guadeloupe
    {1.324, 0.2, 1.14, 0.84},  // 5 Martinique
};

// Runoff coefficients in ten-thousandths, by surface kind.
constexpr std::int64_t Coefficients[NombreCoefficients] = {
    7000, // Chaussée en béton, asphaltée
    7000, // Chaussée en brique
    7500, // Toiture
    500,  // Terrain gazonné, sol sablonneux
    1300, // Terrain gazonné, sol dense
    1500, // Entrée de garage en gravier
};

// C^b for every region and surface kind, computed once: the same doubles the
// formula would compute on each call.
const std::array<std::array<double, NombreCoefficients>, NombreRegions> &puissancesCoefficients()
{
    // A function-local static: the lambda runs on the first call only, and C++ makes that
    // initialisation happen once even when several threads call at the same time.
    static const auto table = [] {
        std::array<std::array<double, NombreCoefficients>, NombreRegions> t{};
        for (int r = 0; r < NombreRegions; ++r) {
            // Each entry is C^b with C as a double: raw 7000 gives 0.7, raised to the region's b.
            for (int c = 0; c < NombreCoefficients; ++c)
                t[r][c] = std::pow(Fixed4::fromRaw(Coefficients[c]).toDouble(), Regions[r].b);
        }
        return t;
    }();
    return table;
}

// The list indexes are -1 when nothing is chosen; any value outside 0 … count-1 counts as no
// choice.
bool within(int index, int count)
{
    return index >= 0 && index < count;
}

} // namespace

// Position n is row n of Regions, so this order and the table's must change together.
QStringList nomsRegions()
{
    return {
        QStringLiteral("1 Nord de la France"),
        QStringLiteral("2 Centre de la France"),
        QStringLiteral("3 Sud de la France"),
        QStringLiteral("4 Guadeloupe"),
        QStringLiteral("5 Martinique"),
    };
}

// Position n here is entry n of Coefficients.
QStringList nomsCoefficients()
{
    return {
        QStringLiteral("Chaussée en béton, asphaltée"),
        QStringLiteral("Chaussée en brique"),
        QStringLiteral("Toiture"),
        QStringLiteral("Terrain gazonné, sol sablonneux"),
        QStringLiteral("Terrain gazonné, sol dense"),
        QStringLiteral("Entrée de garage en gravier"),
    };
}

// Indexes Regions directly, so region must be in 0 … 4.
RegionConstants constantesRegion(int region)
{
    return Regions[region];
}

Fixed4 coefficientRuissellement(int coefficient)
{
    return Fixed4::fromRaw(Coefficients[coefficient]);
}

// Reussie gives an empty string; the return after the switch covers a value outside the
// enumerators.
QString messageVerification(Verification v)
{
    switch (v) {
    case Verification::Reussie:
        return {};
    case Verification::RegionAbsente:
        return QStringLiteral("Choisissez votre région !");
    case Verification::CoefficientAbsent:
        return QStringLiteral("Choisissez le coefficient de ruissellement");
    case Verification::SurfaceAbsente:
        return QStringLiteral("Indiquez la surface de la zone à traiter");
    case Verification::PenteAbsente:
        return QStringLiteral("Indiquez la pente de la zone à traiter");
    case Verification::PenteTropForte:
        return QStringLiteral("La pente à traiter ne peut pas être supérieur à 5 %");
    case Verification::PenteInvalide:
        return QStringLiteral("La pente indiquée n'est pas un nombre valide");
    case Verification::PenteNegative:
        return QStringLiteral("La pente à traiter ne peut pas être négative");
    case Verification::SurfaceInvalide:
        return QStringLiteral("La surface indiquée n'est pas un nombre valide");
    case Verification::SurfaceNegative:
        return QStringLiteral("La surface à traiter ne peut pas être négative");
    case Verification::SurfaceTropGrande:
        return QStringLiteral("La surface indiquée est trop grande pour être calculée");
    }
    return {};
}

// Every surface check sends the focus to the surface field, every slope check to the slope field.
ControleSaisie controleVerification(Verification v)
{
    switch (v) {
    case Verification::Reussie:
        return ControleSaisie::Aucun;
    case Verification::RegionAbsente:
        return ControleSaisie::Region;
    case Verification::CoefficientAbsent:
        return ControleSaisie::Coefficient;
    case Verification::SurfaceAbsente:
    case Verification::SurfaceInvalide:
    case Verification::SurfaceNegative:
    case Verification::SurfaceTropGrande:
        return ControleSaisie::Surface;
    case Verification::PenteAbsente:
    case Verification::PenteTropForte:
    case Verification::PenteInvalide:
    case Verification::PenteNegative:
        return ControleSaisie::Pente;
    }
    return ControleSaisie::Aucun;
}

// Both overloads lead to the five-argument calculer; the locale's symbols are looked up once per
// call.
SizingOutcome calculer(const SizingInput &input, const QLocale &locale)
{
    return calculer(input, NumberSymbols::of(locale));
}

SizingOutcome calculer(const SizingInput &input, const NumberSymbols &symbols)
{
    return calculer(input.region, input.coefficient, input.surface, input.pente, symbols);
}

SizingOutcome calculer(int region, int coefficient, QStringView surfaceText, QStringView penteText,
                       const NumberSymbols &symbols)
{
    SizingOutcome out;
    // Records the failed check and returns out with its default result, which ok() marks as
    // meaningless.
    auto fail = [&out](Verification v) {
        out.verification = v;
        return out;
    };

    // Only the first failing check is reported, so an empty surface is reported before an empty
    // slope, while the slope is parsed and range-checked before the surface is.
    if (!within(region, NombreRegions))
        return fail(Verification::RegionAbsente);
    if (!within(coefficient, NombreCoefficients))
        return fail(Verification::CoefficientAbsent);
    if (surfaceText.isEmpty())
        return fail(Verification::SurfaceAbsente);
    if (penteText.isEmpty())
        return fail(Verification::PenteAbsente);

    // The slope limit is checked on the slope rounded to a whole number,
    // halves to even: 5,4 passes, 5,5 is refused.
    const Fixed4::Parsed pente = Fixed4::fromText(penteText, symbols);
    if (pente.status == ParseStatus::NotANumber)
        return fail(Verification::PenteInvalide);
    // An out-of-range parse carries no value, so the sign is read from the text:
    // "-99999999999999999" gives PenteNegative, the same digits without a sign give
    // PenteTropForte.
    if (pente.status == ParseStatus::OutOfRange) {
        const QStringView t = penteText.trimmed();
        const bool negative = t.startsWith(symbols.minusSign) || t.startsWith(QLatin1Char('-'));
        return fail(negative ? Verification::PenteNegative : Verification::PenteTropForte);
    }
    if (pente.value.roundedToInteger() > 5)
        return fail(Verification::PenteTropForte);
    // Reached by small negatives that round to zero: "-0,4" is raw -4000, rounds to 0, passes the
    // limit and is refused here.
    if (pente.value < Fixed4())
        return fail(Verification::PenteNegative);

    // Area in hectares.
    const std::optional<DecimalText> surface = DecimalText::parse(surfaceText, symbols);
    if (!surface)
        return fail(Verification::SurfaceInvalide);
    const double metres = surface->toDouble();
    if (metres < 0)
        return fail(Verification::SurfaceNegative);
    // Hectares: 25000 m² becomes 2.5, raw 25000.
    const std::optional<Fixed4> aire = Fixed4::fromDouble(metres / 10000.0);
    if (!aire)
        return fail(Verification::SurfaceTropGrande);

    // A flat zone is computed as 0.1 %; I in m/m.
    const Fixed4 pourcent = pente.value == Fixed4() ? Fixed4::fromRaw(1000) : pente.value;
    const Fixed4 i = pourcent.dividedBy(100);

    // region was range-checked by within above.
    const RegionConstants &r = Regions[region];

    // t1 and t2 stay in double precision; only QP is rounded.
    const double t1 = r.k * std::pow(i.toDouble(), r.a);
    const double t2 = puissancesCoefficients()[region][coefficient] * t1; // C^b × t1
    // QP = A^c × C^b × k × I^a, rounded once to the nearest ten-thousandth; nothing when the
    // double is infinite or too large.
    const std::optional<Fixed4> qp = Fixed4::fromDouble(std::pow(aire->toDouble(), r.c) * t2);
    if (!qp)
        return fail(Verification::SurfaceTropGrande);
    // Both flows are exact multiples of QP's raw count: raw 1234 (0.1234 m³/s) gives 1234000
    // (123.4 l/s) and 246800 (24.68 l/s).
    const std::optional<Fixed4> total = qp->times(1000);
    const std::optional<Fixed4> bypass = qp->times(200);
    if (!total || !bypass)
        return fail(Verification::SurfaceTropGrande);

    out.result = SizingResult{*qp, *total, *bypass};
    return out;
}

SizingTexts textesResultat(const SizingResult &result, const QLocale &locale)
{
    return textesResultat(result, NumberSymbols::of(locale));
}

SizingTexts textesResultat(const SizingResult &result, const NumberSymbols &symbols)
{
    // QP gets three decimals, the two flows two, each rounded half away from zero by format.
    return {result.qp.format(3, symbols), result.total.format(2, symbols),
            result.bypass.format(2, symbols)};
}

} // namespace VexBas
