/*
 * Turns a flow held as a Fixed4 into a model name and a technical-sheet size. Each lookup scans an
 * ascending table of inclusive upper bounds for the first bound at or above the flow. The model
 * bounds also index a names array built once: its first half serves total treatment, and its
 * second half, each name ending in "b", serves the by-pass variant. A negative flow, or one above
 * the last bound, finds no bound; liste() turns that into the out-of-range message and
 * TailleFiche() into an empty string.
 */
#include "sizing/selection.h"

#include <array>
#include <iterator>

namespace VexBas {

namespace {

// Upper bounds of the model ranges, in ten-thousandths of l/s; each range
// runs from just above the previous bound up to and including its own.
constexpr std::int64_t BornesModeles[] = {
    15000, 30000, 50000, 60000, 80000, 100000, 150000, 200000,
    250000, 300000, 350000, 400000, 450000, 500000, 550000, 600000,
    650000, 700000, 750000, 800000, 850000, 900000, 950000, 1000000,
};

// Sheet bounds use the same unit and the same inclusive rule: 4.5 l/s (45000) falls under 60000
// and gets sheet "6", while its model is "sh5".
constexpr std::int64_t BornesFiches[] = {
    30000, 60000, 100000, 150000, 200000, 250000, 300000,
    350000, 400000, 450000, 500000, 550000, 600000, 650000,
    700000, 750000, 800000, 850000, 900000, 950000, 1000000,
};

const QLatin1String RetourLigne("\r\n");

// Whole litres per second of a bound, as written in a name: 30000 → "3".
QString litres(std::int64_t borne)
{
    return QString::number(borne / Fixed4::Scale);
}

template <std::size_t N>
const std::int64_t *premiereBorne(const std::int64_t (&bornes)[N], Fixed4 debit)
{
    // Without this test a negative flow would match the first bound.
    if (debit.raw() < 0)
        return nullptr;
    for (const std::int64_t &b : bornes) {
        // A flow exactly on a bound belongs to that range: 30000 picks "sh3", 30001 picks "sh5".
        if (debit.raw() <= b)
            return &b;
    }
    return nullptr;
}

QString liste(const QString &titre, const std::optional<QString> &modele)
{
    if (!modele)
        return messageHorsNormes();
    return titre + RetourLigne + QString(24, QLatin1Char(' ')) + QLatin1String("- ") + *modele
        + RetourLigne;
}

constexpr std::size_t NombreModeles = std::size(BornesModeles);

// The model names, built once: "sh1-5", "sh3" … "sh100", then the same with "b".
const QString *nomsModeles()
{
    static const auto noms = [] {
        std::array<QString, 2 * NombreModeles> n;
        for (std::size_t i = 0; i < NombreModeles; ++i) {
            // The first name is written out in full because litres() truncates 15000 to "1".
            n[i] = i == 0 ? QStringLiteral("sh1-5") : QLatin1String("sh") + litres(BornesModeles[i]);
            n[NombreModeles + i] = n[i] + QLatin1Char('b');
        }
        return n;
    }();
    return noms.data();
}

std::optional<QString> modele(Fixed4 debit, std::size_t decalage)
{
    const std::int64_t *borne = premiereBorne(BornesModeles, debit);
    if (!borne)
        return std::nullopt;
    // The index is the bound's position plus the half's offset: a by-pass flow of 4.5 l/s finds
    // 50000 at position 2, so 24 + 2 = 26 gives "sh5b".
    return nomsModeles()[decalage + std::size_t(borne - std::begin(BornesModeles))];
}

} // namespace

std::optional<QString> modeleTraitementTotal(Fixed4 debit)
{
    return modele(debit, 0);
}

std::optional<QString> modeleTraitementByPass(Fixed4 debit)
{
    return modele(debit, NombreModeles);
}

QString ListeTraitementTotal(Fixed4 debit)
{
    return liste(QStringLiteral("Traitement total :"), modeleTraitementTotal(debit));
}

QString ListeTraitementByPass(Fixed4 debit)
{
    return liste(QStringLiteral("Traitement avec By-Pass :"), modeleTraitementByPass(debit));
}

QString messageHorsNormes()
{
    return QStringLiteral("Séparateur hors normes. Consultez Vexomar !");
}

QString TailleFiche(Fixed4 debit)
{
    const std::int64_t *borne = premiereBorne(BornesFiches, debit);
    return borne ? litres(*borne) : QString();
}

} // namespace VexBas
