// SkinBas::CreerRegion on the real mascot, 185 x 243: the region its window
// is cut to when it appears. Target: under 1 ms.
//
// Two inputs: the picture as Pictures gives it (24 bits a pixel), and the
// picture as AppliquerSkin reads it back from the label's pixmap. The run
// also checks, before timing, that the region holds exactly the pixels that
// differ from the key colour, so a fast wrong region cannot pass.

#include "mascot/skinbas.h"
#include "ui/pictures/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

bool regionExacte(const QImage &image, const QRegion &region)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const bool figure = (pixels.pixel(x, y) & 0xffffff) != (Pictures::MascotKey & 0xffffff);
            if (region.contains(QPoint(x, y)) != figure)
                return false;
        }
    }
    return true;
}

void mesurer(benchmark::State &state, const QImage &image)
{
    if (image.size() != Pictures::MascotSize) {
        state.SkipWithError("the mascot picture is not 185 x 243");
        return;
    }
    if (!regionExacte(image, SkinBas::CreerRegion(image, Pictures::MascotKey))) {
        state.SkipWithError("the region is not the figure's pixels");
        return;
    }
    for (auto _ : state) {
        QRegion region = SkinBas::CreerRegion(image, Pictures::MascotKey);
        benchmark::DoNotOptimize(region);
    }
    state.counters["rectangles"] = SkinBas::CreerRegion(image, Pictures::MascotKey).rectCount();
}

void BM_CreerRegion_Mascotte(benchmark::State &state)
{
    mesurer(state, Pictures::mascot());
}
BENCHMARK(BM_CreerRegion_Mascotte)->Unit(benchmark::kMicrosecond);

void BM_CreerRegion_PixmapDuLabel(benchmark::State &state)
{
    mesurer(state, QPixmap::fromImage(Pictures::mascot()).toImage());
}
BENCHMARK(BM_CreerRegion_PixmapDuLabel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Pixmaps need the application object; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
