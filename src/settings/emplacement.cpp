/*
 * Decides where the settings file lives. choisirFichierIni is a pure choice over a LieuxPossibles.
 * CheminFichierIni fills that structure from the environment, the program's folder and the
 * per-user config folder, and creates the latter when it is chosen.
 */
#include "settings/emplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace VexBas {

QString FichierIni;

namespace {
const QLatin1String NomFichier("vexomar.ini");
}

QString avecSeparateurFinal(const QString &dossier)
{
    // A path already ending in "/" is returned as is, so a root such as "/" never becomes "//".
    if (dossier.endsWith(QLatin1Char('/')))
        return dossier;
    return dossier + QLatin1Char('/');
}

QString CheminApplication()
{
    return avecSeparateurFinal(QCoreApplication::applicationDirPath());
}

bool dossierSysteme(const QString &dossier)
{
    const QString d = avecSeparateurFinal(QDir::cleanPath(dossier));
    // The path is cleaned and given a trailing "/" first, so "/usr" and "/usr/./lib" match "/usr/"
    // while "/usrlocal" does not.
    for (const char *prefixe : {"/usr/", "/bin/", "/sbin/"}) {
        if (d.startsWith(QLatin1String(prefixe)))
            return true;
    }
    return false;
}

QString choisirFichierIni(const LieuxPossibles &lieux)
{
    if (!lieux.variable.isEmpty())
        return lieux.variable;
    if (lieux.dossierInscriptible)
        return lieux.cheminApplication + NomFichier;
    return avecSeparateurFinal(lieux.dossierUtilisateur) + NomFichier;
}

QString CheminFichierIni()
{
    LieuxPossibles lieux;
    lieux.variable = qEnvironmentVariable("VEXOMAR_INI");
    lieux.cheminApplication = CheminApplication();
    lieux.dossierInscriptible = QFileInfo(lieux.cheminApplication).isWritable()
        && !dossierSysteme(lieux.cheminApplication);
    lieux.dossierUtilisateur = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString fichier = choisirFichierIni(lieux);
    if (lieux.variable.isEmpty() && !lieux.dossierInscriptible)
        QDir().mkpath(lieux.dossierUtilisateur);
    return fichier;
}

} // namespace VexBas
