#pragma once

// The command line of vexomar: --help, --version and --settings FICHIER.
// Reading the arguments is a pure function so that tests can feed it any
// list; main() only prints what it returns or applies it.

#include <QString>
#include <QStringList>

namespace LigneDeCommande {

enum class Action {
    Lancer,  // open the main window
    Aide,    // print the help and stop
    Version, // print the version and stop
    Erreur,  // print the message, stop with status 2
};

struct Options
{
    Action action = Action::Lancer;
    QString fichierReglages; // absolute path given by --settings, empty without it
    QString texte;           // the help, the version line or the error message
};

// Whether the arguments (the program's name first) ask for the help or the
// version. Options that are not ours are tolerated here: before the
// application object exists, Qt's own (-platform, -style …) are still in the
// list. Such a run needs no display.
bool demandeUnTexte(const QStringList &arguments);

// Reads the arguments as the application object leaves them (Qt's own
// options removed). The help and the version win over an error; the help
// text names the program as QCoreApplication does, so an application object
// must exist.
Options analyser(const QStringList &arguments);

// Points the settings file at the one given by --settings, exactly as the
// VEXOMAR_INI variable does (and over it). Must run before the main window
// reads the variable.
void appliquer(const Options &options);

} // namespace LigneDeCommande
