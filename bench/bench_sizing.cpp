// Calculations per second of the sizing engine: the checks, QP, the two flows,
// the result texts and the two model lists, as the window and the printed
// sheet use them. Target: 5,000,000 per second on one core.

#include "sizing/calcul.h"
#include "sizing/selection.h"

#include <QLocale>

#include <benchmark/benchmark.h>

using namespace VexBas;

namespace {

// One input of calculer: region and coefficient as list indexes, surface and pente as the texts a
// user would type.
struct Zone
{
    int region;
    int coefficient;
    QString surface;
    QString pente;
};

// Builds 1024 inputs once, outside the timed loops: region cycles 0 to 4, coefficient steps
// through 0 to 5 every five entries, pente runs 0 to 5, and surface is 100 + (i × 7919) mod
// 200000, so i = 1 gives "8019". The texts are built here, so only their parsing inside calculer
// is timed.
std::vector<Zone> zones()
{
    std::vector<Zone> z;
    for (int i = 0; i < 1024; ++i)
        z.push_back({i % 5, (i / 5) % 6, QString::number(100 + (i * 7919) % 200000),
                     QString::number(i % 6)});
    return z;
}

void BM_Calculer(benchmark::State &state)
{
    const auto all = zones();
    const NumberSymbols symbols = NumberSymbols::of(QLocale(QLocale::French, QLocale::France));
    std::size_t i = 0;
    for (auto _ : state) {
        // Masking with 1023 wraps the index over the 1024 zones, since 1024 is a power of two.
        const Zone &z = all[i++ & 1023];
        SizingOutcome r = calculer(z.region, z.coefficient, z.surface, z.pente, symbols);
        benchmark::DoNotOptimize(r);
    }
    // Items per second is the figure to set against the target of 5,000,000 calculations a second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Calculer);

void BM_CalculerEtModeles(benchmark::State &state)
{
    const auto all = zones();
    const NumberSymbols symbols = NumberSymbols::of(QLocale(QLocale::French, QLocale::France));
    std::size_t i = 0;
    for (auto _ : state) {
        const Zone &z = all[i++ & 1023];
        const SizingOutcome r = calculer(z.region, z.coefficient, z.surface, z.pente, symbols);
        // Both model lists are chosen from the two flows of the same result, as the window does.
        auto total = modeleTraitementTotal(r.result.total);
        auto bypass = modeleTraitementByPass(r.result.bypass);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(bypass);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculerEtModeles);

void BM_CalculerTextesEtListes(benchmark::State &state)
{
    const auto all = zones();
    const NumberSymbols symbols = NumberSymbols::of(QLocale(QLocale::French, QLocale::France));
    std::size_t i = 0;
    for (auto _ : state) {
        const Zone &z = all[i++ & 1023];
        const SizingOutcome r = calculer(z.region, z.coefficient, z.surface, z.pente, symbols);
        // This adds the formatted result texts and the two list strings, the work the window and
        // the printed sheet add to the calculation.
        SizingTexts t = textesResultat(r.result, symbols);
        QString total = ListeTraitementTotal(r.result.total);
        QString bypass = ListeTraitementByPass(r.result.bypass);
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(bypass);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculerTextesEtListes);

} // namespace

BENCHMARK_MAIN();
