#include "app/mesure.h"
#include "app/options.h"
#include "dialogs/fbox.h"
#include "documents/imprimer.h"
#include "documents/services.h"
#include "documents/traductionsqt.h"
#include "ui/main/fmain.h"
#include "ui/main/vexbas.h"
#include "ui/pictures/prerendered.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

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

// The use the memory benchmark measures (VEXOMAR_MESURE=scenario), run once
// the window is drawn: one calculation as the Calculer button runs it, the
// calculation sheet printed to a PDF file without the print dialog, and one
// message box, answered by a timer once it is on screen. Each step reports
// when it is over.
void scenarioMesure(fMain &fenetre)
{
    fenetre.cmbReg->setCurrentIndex(0);
    fenetre.cmbCoef->setCurrentIndex(0);
    Mesure::signalerPic("pic-affichage");
    VexBas::Calculer(fenetre, true);
    Mesure::signaler("calcul");
    Mesure::signalerPic("pic-calcul");

    QTemporaryDir dossier;
    {
        const QString pdf = dossier.filePath(QStringLiteral("fiche.pdf"));
        VexBas::ImpressionVersPdf versPdf(pdf);
        VexBas::Imprimer(fenetre);
        Mesure::signaler("impression");
        Mesure::signalerPic("pic-impression");
        Mesure::signaler("octets-pdf", QFileInfo(pdf).size());
    }

    QTimer reponse;
    QObject::connect(&reponse, &QTimer::timeout, [] {
        auto *boite = qobject_cast<fBox *>(QApplication::activeModalWidget());
        if (boite && boite->windowHandle() && boite->windowHandle()->isExposed())
            boite->cmd(0)->click();
    });
    reponse.start(20);
    VexBas::DifferenceTraitements(fenetre);
    reponse.stop();
    Mesure::signaler("message");
    Mesure::signalerPic("pic-message");
    QCoreApplication::exit(0);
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

    // The pictures of the first frame, rendered by the build.
    Pictures::registerPrerendered();
    fMain fenetre;
    switch (Mesure::demandee()) {
    case Mesure::Mode::Aucune:
        break;
    case Mesure::Mode::PremierAffichage:
        Mesure::apresPremierAffichage(fenetre);
        break;
    case Mesure::Mode::Scenario:
        Mesure::apresPremierAffichage(fenetre, [&fenetre] { scenarioMesure(fenetre); });
        break;
    }
    fenetre.show();
    return app.exec();
}
