// The printed calculation sheet: from the values to a finished PDF file, as
// the print button does once the printer is chosen (the printer dialog is the
// seam that prints to a file). Target: under 300 ms a sheet.
//
// Each iteration is a whole print: the printer set up, the steps made, the
// logo drawn at the printer's resolution, the text laid out and the file
// written and closed. The first print of a run, when fonts are loaded, is
// timed by the start-up harness inside the real program (the scenario hook).

#include "common/fiche_nord.h"
#include "dialogs/kopbox.h"
#include "documents/fichecalcul.h"
#include "documents/imprimer.h"
#include "documents/services.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace VexBas;

namespace {

void BM_ImprimerFicheEnPdf(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("fiche.pdf"));
    ImpressionVersPdf dialogue(pdf);
    kopBoxBas::KopBoxEnregistreur boite; // a message here would be a failed print
    const DonneesFiche donnees = ficheNord();
    for (auto _ : state) {
        if (imprimerFiche(donnees, nullptr) != IssueImpression::Imprimee) {
            state.SkipWithError("the sheet was not printed");
            return;
        }
    }
    if (!boite.appels.isEmpty() || QFileInfo(pdf).size() == 0)
        state.SkipWithError("the sheet came out with an error or empty");
    state.counters["octets"] = double(QFileInfo(pdf).size());
}
BENCHMARK(BM_ImprimerFicheEnPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
