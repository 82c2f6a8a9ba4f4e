// Counts the SVG work of the start-up, up to the first frame of the main
// window: every QSvgRenderer the program makes (one parse of a picture each)
// and every render, by picture and pixel size. The counting sits in this
// executable only: the linker sends the program's calls to QSvgRenderer
// through the __wrap_ functions below (-Wl,--wrap, see CMakeLists.txt), and
// the shipped program keeps calling Qt directly.
//
// A picture rendered twice at the same size is work the cache should have
// saved: the run fails then. Parses beyond one a picture are reported for
// information (the window icon parses its picture once for each size).
//
// Output: one line per picture and size, one per picture with its parses and
// the time spent on it (parses and renders), then "rendus N", "rendus-doubles N",
// "analyses N", "analyses-doubles N", "temps-svg-us N" (time spent parsing and
// rendering), "temps-fmain-us N" (construction of the main window) and
// "premier-affichage-us N" (from the start of main to the first frame).

#include "app/mesure.h"
#include "quote/fai.h"
#include "settings/emplacement.h"
#include "ui/main/fmain.h"
#include "ui/pictures/prerendered.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QHash<const QSvgRenderer *, QString> g_fichiers;
QMap<QString, int> g_analyses;
QMap<QString, int> g_rendus;
QMap<QString, qint64> g_tempsParFichier;
qint64 g_tempsSvg = 0;

void compterTemps(const QSvgRenderer *renderer, qint64 ns)
{
    g_tempsSvg += ns;
    g_tempsParFichier[g_fichiers.value(renderer, QStringLiteral("?"))] += ns;
}

void compterRendu(const QSvgRenderer *renderer, QPainter *painter, const QString &element)
{
    const QPaintDevice *appareil = painter ? painter->device() : nullptr;
    QString cle = g_fichiers.value(renderer, QStringLiteral("?"));
    if (!element.isEmpty())
        cle += QLatin1Char('#') + element;
    if (appareil)
        cle += QStringLiteral(" %1x%2").arg(appareil->width()).arg(appareil->height());
    ++g_rendus[cle];
}

} // namespace

extern "C" {

void __real__ZN12QSvgRendererC1ERK7QStringP7QObject(QSvgRenderer *, const QString &, QObject *);
void __real__ZN12QSvgRenderer6renderEP8QPainterRK6QRectF(QSvgRenderer *, QPainter *, const QRectF &);
void __real__ZN12QSvgRenderer6renderEP8QPainterRK7QStringRK6QRectF(QSvgRenderer *, QPainter *,
                                                                  const QString &, const QRectF &);

// QSvgRenderer::QSvgRenderer(const QString &filename, QObject *parent)
void __wrap__ZN12QSvgRendererC1ERK7QStringP7QObject(QSvgRenderer *self, const QString &fichier,
                                                    QObject *parent)
{
    QElapsedTimer t;
    t.start();
    __real__ZN12QSvgRendererC1ERK7QStringP7QObject(self, fichier, parent);
    g_fichiers.insert(self, fichier);
    compterTemps(self, t.nsecsElapsed());
    ++g_analyses[fichier];
}

// QSvgRenderer::render(QPainter *, const QRectF &)
void __wrap__ZN12QSvgRenderer6renderEP8QPainterRK6QRectF(QSvgRenderer *self, QPainter *painter,
                                                        const QRectF &cadre)
{
    QElapsedTimer t;
    t.start();
    __real__ZN12QSvgRenderer6renderEP8QPainterRK6QRectF(self, painter, cadre);
    compterTemps(self, t.nsecsElapsed());
    compterRendu(self, painter, QString());
}

// QSvgRenderer::render(QPainter *, const QString &elementId, const QRectF &)
void __wrap__ZN12QSvgRenderer6renderEP8QPainterRK7QStringRK6QRectF(QSvgRenderer *self,
                                                                  QPainter *painter,
                                                                  const QString &element,
                                                                  const QRectF &cadre)
{
    QElapsedTimer t;
    t.start();
    __real__ZN12QSvgRenderer6renderEP8QPainterRK7QStringRK6QRectF(self, painter, element, cadre);
    compterTemps(self, t.nsecsElapsed());
    compterRendu(self, painter, element);
}

} // extern "C"

int main(int argc, char *argv[])
{
    QElapsedTimer depuisLeDebut;
    depuisLeDebut.start();
    QApplication app(argc, argv);

    // The normal start: a settings file that a first start has written.
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(QStringLiteral("vexomar.ini"));
    qputenv("VEXOMAR_INI", ini.toLocal8Bit());
    VexBas::FichierIni = ini;
    VexBas::ChargerFAIParDefaut();

    // As the program does: the pictures the build rendered come first.
    Pictures::registerPrerendered();
    QElapsedTimer construction;
    construction.start();
    fMain fenetre;
    const qint64 tempsFmain = construction.nsecsElapsed();

    int statut = 0;
    Mesure::apresPremierAffichage(fenetre, [&] {
        const qint64 premierAffichage = depuisLeDebut.nsecsElapsed();
        int rendus = 0, rendusDoubles = 0, analyses = 0, analysesDoubles = 0;
        for (auto i = g_rendus.cbegin(); i != g_rendus.cend(); ++i) {
            std::printf("rendu %s %d\n", qPrintable(i.key()), i.value());
            rendus += i.value();
            rendusDoubles += i.value() - 1;
        }
        for (auto i = g_analyses.cbegin(); i != g_analyses.cend(); ++i) {
            std::printf("analyse %s %d %lld us\n", qPrintable(i.key()), i.value(),
                        g_tempsParFichier.value(i.key()) / 1000);
            analyses += i.value();
            analysesDoubles += i.value() - 1;
        }
        std::printf("rendus %d\nrendus-doubles %d\nanalyses %d\nanalyses-doubles %d\n", rendus,
                    rendusDoubles, analyses, analysesDoubles);
        std::printf("temps-svg-us %lld\ntemps-fmain-us %lld\npremier-affichage-us %lld\n",
                    g_tempsSvg / 1000, tempsFmain / 1000, premierAffichage / 1000);
        statut = rendusDoubles == 0 ? 0 : 1;
        QCoreApplication::exit(statut);
    });
    fenetre.show();
    app.exec();
    return statut;
}
