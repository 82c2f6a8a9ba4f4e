#pragma once

// Which program opens a document: the user's default application for its
// type. On Linux that is the freedesktop.org association (xdg-mime, else the
// mimeapps.list files themselves) and the Exec line of the application's
// .desktop file; on Windows the association of the type's extension.

#include <QString>
#include <QStringList>

namespace VexBas {

// True when a regular file that is not hidden exists at the path; false for
// an empty path, a folder or a hidden file.
bool FichierExiste(const QString &chemin);

// A program and the arguments that go before the document.
struct ApplicationAssociee
{
    QString programme; // full path when it could be found on the PATH
    QStringList arguments;

    bool estVide() const { return programme.isEmpty(); }
};

// The default application for a document type ("application/pdf"); empty
// when the system has none.
ApplicationAssociee applicationPourType(const QString &typeMime);

// The program the system opens this file with (full path), or "" when there
// is none or the file does not exist.
QString ProgrammeAssocie(const QString &fichier);

namespace Xdg {

// The folders of the base-directory rules, from the environment or their
// defaults: the user's folder first, then the system's.
QStringList dossiersConfiguration();
QStringList dossiersDonnees();

// The desktop-file ID of the default application for a type: asked of
// xdg-mime when it is installed (it knows each desktop's own ways), else read
// from the association files. "" when none.
QString idParDefaut(const QString &typeMime);

// The same, read from the association files only: every mimeapps.list
// (configuration folders, then the applications folders of the data folders,
// desktop-specific ones first), then defaults.list and mimeinfo.cache.
// The first listed application whose .desktop file exists wins.
QString idSelonListes(const QString &typeMime);

// The .desktop file of an ID ("org.example.Lecteur.desktop", or
// "kde-okular.desktop" for kde/okular.desktop), looked for in the
// applications folders; "" when not found.
QString fichierDesktop(const QString &id);

// The Exec value of the [Desktop Entry] group of a .desktop file, its string
// escapes undone; "" when there is none.
QString ligneExec(const QString &fichierDesktop);

// An Exec value cut into program and arguments by its quoting rules, with
// the field codes (%f, %U …) taken out and "%%" made "%".
QStringList decouperExec(const QString &exec);

} // namespace Xdg

} // namespace VexBas
