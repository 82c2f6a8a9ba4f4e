#pragma once

// Where the program and its settings file live.

#include <QString>

namespace VexBas {

// The settings file's path, set once by the main window at start-up from
// CheminFichierIni(); every access to the file goes through it.
extern QString FichierIni;

// The program's folder with exactly one trailing "/".
QString CheminApplication();

// The folder with one trailing "/" (a root such as "/" or "C:/" keeps its own).
QString avecSeparateurFinal(const QString &dossier);

// A folder of the system's own programs (/usr/…, /bin, /sbin): a program
// installed there by a package keeps its settings per user, even when run by
// an administrator who could write beside it.
bool dossierSysteme(const QString &dossier);

// What decides where the settings file lives.
struct LieuxPossibles
{
    QString variable;           // value of VEXOMAR_INI, empty when unset
    QString cheminApplication;  // CheminApplication()
    bool dossierInscriptible;   // can files be created in the program's folder
    QString dossierUtilisateur; // the per-user config folder
};

// VEXOMAR_INI when it names a file, else vexomar.ini in the program's folder
// when that folder can be written, else vexomar.ini in the per-user folder.
QString choisirFichierIni(const LieuxPossibles &lieux);

// The same, from this run's environment. Creates the per-user folder when
// that is where the file goes, so the first write can create the file.
QString CheminFichierIni();

} // namespace VexBas
