#include "app/options.h"
#include "documents/traductionsqt.h"
#include "ui/main/fmain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

void nommer()
{
    QCoreApplication::setApplicationName(QStringLiteral("vexomar"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vexomar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXOMAR_VERSION));
}

// Prints what the command line asked for; the status of the run.
int repondre(const LigneDeCommande::Options &options)
{
    if (options.action == LigneDeCommande::Action::Erreur) {
        std::fputs(options.texte.toLocal8Bit().constData(), stderr);
        std::fputs("\n", stderr);
        return 2;
    }
    std::fputs(options.texte.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version answer on a console with no display: a console
    // application object is enough for them, and a QApplication would abort
    // without a display to connect to.
    QStringList brut;
    for (int i = 0; i < argc; ++i)
        brut << QString::fromLocal8Bit(argv[i]);
    if (LigneDeCommande::demandeUnTexte(brut)) {
        QCoreApplication console(argc, argv);
        nommer();
        VexBas::installerTraductionsQt(console);
        return repondre(LigneDeCommande::analyser(QCoreApplication::arguments()));
    }

    QApplication app(argc, argv);
    nommer();
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.vexomar.Vexomar"));
    VexBas::installerTraductionsQt(app);

    const LigneDeCommande::Options options = LigneDeCommande::analyser(QApplication::arguments());
    if (options.action != LigneDeCommande::Action::Lancer)
        return repondre(options);
    // Before the main window: its start-up reads the settings file's place.
    LigneDeCommande::appliquer(options);

    fMain fenetre;
    fenetre.show();
    return app.exec();
}
