// Reads of the settings file, which is never cached: every read opens, parses
// and closes the file.
// - One key read from a settings file of 500 keys. Target: under 100 µs.
// - VerifierParametrage filling the main window's provider list from the
//   26-entry default list already in the file, as every start-up after the
//   first does. Target: under 2 ms.
// The first start, which writes the 26 providers before filling the list, is
// timed too, for information.

#include "quote/fai.h"
#include "quote/listefai.h"
#include "settings/cles.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace VexBas;

namespace {

QTemporaryDir &dossier()
{
    static QTemporaryDir d;
    return d;
}

// A settings file as a long-used installation has it: the program's own
// sections, then other sections up to 500 keys in all. The key looked up is
// the last one of the file, the farthest a lookup walks.
QString fichier500Cles()
{
    const QString chemin = dossier().filePath(QStringLiteral("500cles.ini"));
    if (QFile::exists(chemin))
        return chemin;
    FichierIni = chemin;
    ChargerFAIParDefaut(); // 27 keys
    ProfileFile f(chemin);
    int cles = 27;
    const QStringList personnalisation = {QStringLiteral("Région"), QStringLiteral("Coefficient"),
                                          QStringLiteral("Surface"), QStringLiteral("Pente"),
                                          QStringLiteral("Client"), QStringLiteral("Affaire"),
                                          QStringLiteral("Mail"), QStringLiteral("SMTP")};
    for (const QString &cle : personnalisation) {
        f.write(Cles::Personnalisation, cle, QStringLiteral("1"));
        ++cles;
    }
    // The rest goes in one go: 500 writes one by one would each rewrite the file.
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::Append))
        return {};
    for (int section = 0; cles < 499; ++section) {
        fichier.write(QByteArrayLiteral("[Historique ") + QByteArray::number(section) + "]\r\n");
        for (int i = 0; i < 40 && cles < 499; ++i, ++cles)
            fichier.write("Affaire " + QByteArray::number(i) + "=Parking nord, tranche "
                          + QByteArray::number(section * 40 + i) + "\r\n");
    }
    fichier.write("[Mail]\r\nAdresse=devis@exemple.fr\r\n");
    fichier.close();
    return chemin;
}

int compterCles(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int cles = 0;
    for (const QByteArray &ligne : f.readAll().split('\n')) {
        if (ligne.contains('=') && !ligne.startsWith(';'))
            ++cles;
    }
    return cles;
}

void BM_LireUneCle_500Cles(benchmark::State &state)
{
    const ProfileFile f(fichier500Cles());
    if (compterCles(f.path()) != 500 || f.readString(Cles::SectionMail, Cles::Adresse) != QStringLiteral("devis@exemple.fr")) {
        state.SkipWithError("the 500-key settings file is not as built");
        return;
    }
    for (auto _ : state) {
        QString valeur = f.readString(Cles::SectionMail, Cles::Adresse);
        benchmark::DoNotOptimize(valeur);
    }
}
BENCHMARK(BM_LireUneCle_500Cles)->Unit(benchmark::kMicrosecond);

void BM_LireUneCle_PremiereSection(benchmark::State &state)
{
    const ProfileFile f(fichier500Cles());
    for (auto _ : state) {
        QString valeur = f.readString(Cles::Parametrage, Cles::Effectue);
        benchmark::DoNotOptimize(valeur);
    }
}
BENCHMARK(BM_LireUneCle_PremiereSection)->Unit(benchmark::kMicrosecond);

void BM_VerifierParametrage(benchmark::State &state)
{
    FichierIni = dossier().filePath(QStringLiteral("fai.ini"));
    QFile::remove(FichierIni);
    ChargerFAIParDefaut();
    QComboBox liste;
    VerifierParametrage(&liste);
    if (liste.count() != 26) {
        state.SkipWithError("the provider list does not have 26 entries");
        return;
    }
    for (auto _ : state)
        VerifierParametrage(&liste);
    state.counters["entrees"] = liste.count();
}
BENCHMARK(BM_VerifierParametrage)->Unit(benchmark::kMicrosecond);

// The first start: no settings file yet.
void BM_VerifierParametrage_PremierDemarrage(benchmark::State &state)
{
    FichierIni = dossier().filePath(QStringLiteral("premier.ini"));
    QComboBox liste;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(FichierIni);
        state.ResumeTiming();
        VerifierParametrage(&liste);
    }
    if (liste.count() != 26)
        state.SkipWithError("the provider list does not have 26 entries");
}
BENCHMARK(BM_VerifierParametrage_PremierDemarrage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    if (!dossier().isValid()) {
        std::fputs("no temporary folder\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
