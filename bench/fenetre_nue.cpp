// The floor of the start-up and memory benchmarks: an empty Qt Widgets window
// of the main window's size (client area 16440 x 7665 twips, 1096 x 511
// pixels), with nothing in it and nothing read or computed. It is timed by the
// same hook as vexomar (VEXOMAR_MESURE=premier-affichage), so whatever the two
// differ by is the program's own work.

#include "app/mesure.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr int TwipsParPixel = 15;
constexpr int LargeurClient = 16440;
constexpr int HauteurClient = 8115 - 450;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre nue"));
    fenetre.setFixedSize(LargeurClient / TwipsParPixel, HauteurClient / TwipsParPixel);
    if (Mesure::demandee() != Mesure::Mode::Aucune)
        Mesure::apresPremierAffichage(fenetre);
    fenetre.show();
    return app.exec();
}
