/*
 * Finds the program that opens a document. On Windows, a type's preferred suffix goes to the
 * shell's association query, and a file's program comes from FindExecutableW. Elsewhere,
 * applicationPourType asks Xdg::idParDefaut for a desktop-file ID, fichierDesktop finds its
 * .desktop file, ligneExec reads and unescapes its Exec value, and decouperExec cuts it into
 * program and arguments. idParDefaut prefers xdg-mime's answer and falls back to idSelonListes,
 * which walks the association files in the folder order of dossiersConfiguration and
 * dossiersDonnees. Nothing is kept between calls, so each lookup reads the environment and the
 * files afresh.
 */
#include "documents/association.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <iterator>
#endif

namespace VexBas {

bool FichierExiste(const QString &chemin)
{
    if (chemin.isEmpty())
        return false;
    const QFileInfo info(chemin);
    // isFile follows a symbolic link to its target; on Linux a name starting with "." is hidden,
    // so such a file counts as missing.
    return info.isFile() && !info.isHidden();
}

#ifdef Q_OS_WIN

ApplicationAssociee applicationPourType(const QString &typeMime)
{
    // An unknown type name gives an invalid type with no suffix, which ends the lookup with an
    // empty application.
    const QString suffixe = QMimeDatabase().mimeTypeForName(typeMime).preferredSuffix();
    if (suffixe.isEmpty())
        return {};
    const std::wstring extension = (QLatin1Char('.') + suffixe).toStdWString();
    wchar_t tampon[MAX_PATH * 2] = {};
    DWORD taille = DWORD(std::size(tampon));
    // taille is counted in characters; any result other than S_OK gives an empty application.
    if (AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, extension.c_str(), L"open", tampon,
                          &taille) != S_OK)
        return {};
    // The shell query yields only the executable, so on Windows the arguments stay empty.
    return {QString::fromWCharArray(tampon), {}};
}

QString ProgrammeAssocie(const QString &fichier)
{
    if (!QFileInfo::exists(fichier))
        return {};
    const std::wstring chemin = QDir::toNativeSeparators(fichier).toStdWString();
    wchar_t tampon[MAX_PATH] = {};
    // FindExecutableW reports failure as a value of 32 or less rather than a real handle.
    const auto resultat = reinterpret_cast<INT_PTR>(FindExecutableW(chemin.c_str(), nullptr, tampon));
    if (resultat <= 32)
        return {};
    return QString::fromWCharArray(tampon);
}

#else

namespace {

// The program part of an Exec line made a full path when it is on the PATH;
// left as written otherwise, so that a missing program shows as one.
QString cheminProgramme(const QString &programme)
{
    if (programme.isEmpty() || QDir::isAbsolutePath(programme))
        return programme;
    const QString trouve = QStandardPaths::findExecutable(programme);
    return trouve.isEmpty() ? programme : trouve;
}

} // namespace

ApplicationAssociee applicationPourType(const QString &typeMime)
{
    const QString id = Xdg::idParDefaut(typeMime);
    if (id.isEmpty())
        return {};
    QStringList elements = Xdg::decouperExec(Xdg::ligneExec(Xdg::fichierDesktop(id)));
    if (elements.isEmpty())
        return {};
    ApplicationAssociee application;
    // takeFirst removes the program, so what remains in elements are the arguments that go before
    // the document.
    application.programme = cheminProgramme(elements.takeFirst());
    application.arguments = elements;
    return application;
}

QString ProgrammeAssocie(const QString &fichier)
{
    if (fichier.isEmpty() || !QFileInfo::exists(fichier))
        return {};
    // An unrecognised file still gets a generic type, so the answer is whatever application is set
    // for that type, often none.
    return applicationPourType(QMimeDatabase().mimeTypeForFile(fichier).name()).programme;
}

#endif

namespace Xdg {

namespace {

QString dossierUtilisateur(const char *variable, const QString &defaut)
{
    const QString valeur = qEnvironmentVariable(variable);
    // An unset or relative value is ignored: with XDG_CONFIG_HOME unset, the folder is the home
    // folder plus "/.config".
    return QDir::isAbsolutePath(valeur) ? valeur : QDir::homePath() + defaut;
}

QStringList dossiersSysteme(const char *variable, const QString &defaut)
{
    QStringList dossiers;
    const QString valeur = qEnvironmentVariable(variable);
    // The default is used only when the variable is empty; entries that are not absolute are
    // dropped, so "/usr/share::share" gives just "/usr/share".
    for (const QString &dossier : (valeur.isEmpty() ? defaut : valeur).split(QLatin1Char(':'))) {
        if (QDir::isAbsolutePath(dossier))
            dossiers.append(dossier);
    }
    return dossiers;
}

// The desktops named by XDG_CURRENT_DESKTOP, in lower case, for the
// desktop-specific association files.
QStringList bureaux()
{
    QStringList noms;
    // "ubuntu:GNOME" gives "ubuntu", "gnome"; empty parts are skipped.
    for (const QString &nom :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        noms.append(nom.toLower());
    return noms;
}

// The entries of one key of one group of a desktop-style file, split on ";".
QStringList entrees(const QString &fichier, QStringView groupe, QStringView cle)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream flux(&f);
    bool dansGroupe = false;
    QString ligne;
    while (flux.readLineInto(&ligne)) {
        const QStringView l = QStringView(ligne).trimmed();
        if (l.startsWith(QLatin1Char('['))) {
            // Only the exact header of the group opens it; any other header closes it, so keys
            // under a different group such as [Added Associations] are not read.
            dansGroupe = l.size() == groupe.size() + 2 && l.endsWith(QLatin1Char(']'))
                && l.mid(1, groupe.size()) == groupe;
            continue;
        }
        if (!dansGroupe || l.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype egal = l.indexOf(QLatin1Char('='));
        // egal > 0 rejects a line starting with "="; the key is trimmed, so "text/plain =
        // a.desktop;" matches. The first matching line of the file is the answer.
        if (egal > 0 && l.left(egal).trimmed() == cle)
            return l.mid(egal + 1).trimmed().toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

// The first application of the list whose .desktop file exists.
QString premiereInstallee(const QStringList &ids)
{
    for (const QString &id : ids) {
        // Trimming allows spaces around the ";" separators.
        if (!fichierDesktop(id.trimmed()).isEmpty())
            return id.trimmed();
    }
    return {};
}

} // namespace

QStringList dossiersConfiguration()
{
    // The user's folder comes first, so the user's choice is read before the system-wide ones.
    return QStringList{dossierUtilisateur("XDG_CONFIG_HOME", QStringLiteral("/.config"))}
        + dossiersSysteme("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

QStringList dossiersDonnees()
{
    return QStringList{dossierUtilisateur("XDG_DATA_HOME", QStringLiteral("/.local/share"))}
        + dossiersSysteme("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

QString idParDefaut(const QString &typeMime)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return idSelonListes(typeMime);
    QProcess processus;
    processus.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), typeMime});
    // A hung xdg-mime is killed after five seconds and the lists are read instead; a process that
    // fails to start also lands here, since waitForFinished then returns false.
    if (!processus.waitForFinished(5000)) {
        processus.kill();
        processus.waitForFinished(1000);
        return idSelonListes(typeMime);
    }
    // A run that ends with an error counts as no default, with no fallback to the lists.
    if (processus.exitStatus() != QProcess::NormalExit || processus.exitCode() != 0)
        return {};
    const QString sortie = QString::fromLocal8Bit(processus.readAllStandardOutput());
    // Splitting on ";" and white space keeps just the ID: "okular.desktop\n" gives
    // "okular.desktop".
    const QStringList ids = sortie.split(QRegularExpression(QStringLiteral("[;\\s]+")),
                                         Qt::SkipEmptyParts);
    return ids.isEmpty() ? QString() : ids.first();
}

QString idSelonListes(const QString &typeMime)
{
    // With XDG_CURRENT_DESKTOP=KDE the prefixes are "kde-" then "", so kde-mimeapps.list is read
    // before mimeapps.list in each folder.
    const QStringList prefixes = [] {
        QStringList p;
        for (const QString &bureau : bureaux())
            p.append(bureau + QLatin1Char('-'));
        p.append(QString());
        return p;
    }();

    QStringList listes;
    for (const QString &dossier : dossiersConfiguration()) {
        for (const QString &prefixe : prefixes)
            listes.append(dossier + QLatin1Char('/') + prefixe + QLatin1String("mimeapps.list"));
    }
    for (const QString &dossier : dossiersDonnees()) {
        for (const QString &prefixe : prefixes)
            listes.append(dossier + QLatin1String("/applications/") + prefixe
                          + QLatin1String("mimeapps.list"));
    }
    // The first list naming an installed application wins; later lists are not opened.
    for (const QString &liste : listes) {
        const QString id = premiereInstallee(entrees(liste, u"Default Applications", typeMime));
        if (!id.isEmpty())
            return id;
    }
    // No default chosen anywhere: the older defaults.list, then whatever
    // application declares the type.
    for (const QString &dossier : dossiersDonnees()) {
        const QString applications = dossier + QLatin1String("/applications/");
        // Within each data folder, defaults.list is tried before mimeinfo.cache, folder by folder.
        QString id = premiereInstallee(
            entrees(applications + QLatin1String("defaults.list"), u"Default Applications", typeMime));
        if (id.isEmpty())
            id = premiereInstallee(
                entrees(applications + QLatin1String("mimeinfo.cache"), u"MIME Cache", typeMime));
        if (!id.isEmpty())
            return id;
    }
    return {};
}

QString fichierDesktop(const QString &id)
{
    // An ID with a "/" is refused, so the lookup stays inside the applications folders.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')))
        return {};
    for (const QString &dossier : dossiersDonnees()) {
        const QString applications = dossier + QLatin1String("/applications/");
        if (QFileInfo(applications + id).isFile())
            return applications + id;
        // In a sub-folder, the ID names the folder with a "-": kde/okular.desktop
        // is kde-okular.desktop.
        if (!id.contains(QLatin1Char('-')) || !QFileInfo(applications).isDir())
            continue;
        // Walked only when the ID is not directly in the folder and has a "-": each .desktop
        // file's relative path, its "/" made "-", is compared with the ID.
        QDirIterator parcours(applications, {QStringLiteral("*.desktop")}, QDir::Files,
                              QDirIterator::Subdirectories);
        while (parcours.hasNext()) {
            const QString chemin = parcours.next();
            // applications + "kde/okular.desktop" becomes "kde-okular.desktop".
            QString relatif = chemin.mid(applications.size());
            relatif.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (relatif == id)
                return chemin;
        }
    }
    return {};
}

QString ligneExec(const QString &fichier)
{
    if (fichier.isEmpty())
        return {};
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream flux(&f);
    bool dansEntree = false;
    QString ligne;
    while (flux.readLineInto(&ligne)) {
        const QStringView l = QStringView(ligne).trimmed();
        if (l.startsWith(QLatin1Char('['))) {
            // Only the exact [Desktop Entry] header opens the group, so an Exec key under an
            // action group is skipped.
            dansEntree = l == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype egal = l.indexOf(QLatin1Char('='));
        if (!dansEntree || egal <= 0 || l.left(egal).trimmed() != QLatin1String("Exec"))
            continue;
        // The string escapes of the file format.
        const QStringView valeur = l.mid(egal + 1).trimmed();
        QString texte;
        for (qsizetype i = 0; i < valeur.size(); ++i) {
            const QChar c = valeur.at(i);
            // A lone backslash at the end is kept as it is.
            if (c != QLatin1Char('\\') || i + 1 == valeur.size()) {
                texte.append(c);
                continue;
            }
            const QChar suivant = valeur.at(++i);
            switch (suivant.unicode()) {
            case 's': texte.append(QLatin1Char(' ')); break;
            case 'n': texte.append(QLatin1Char('\n')); break;
            case 't': texte.append(QLatin1Char('\t')); break;
            case 'r': texte.append(QLatin1Char('\r')); break;
            case '\\': texte.append(QLatin1Char('\\')); break;
            // Any other escape keeps its backslash for decouperExec: the file text "a\\"b" (quotes
            // included) becomes "a\"b" here, then a"b there.
            default: texte.append(c).append(suivant); break;
            }
        }
        return texte;
    }
    return {};
}

QStringList decouperExec(const QString &exec)
{
    QStringList elements;
    QString courant;
    bool dansElement = false;
    bool entreGuillemets = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (entreGuillemets) {
            if (c == QLatin1Char('"')) {
                entreGuillemets = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()
                       && QStringView(u"\"`$\\").contains(exec.at(i + 1))) {
                // Inside quotes a backslash escapes only ", `, $ and itself; any other backslash
                // stays in the text.
                courant.append(exec.at(++i));
            } else {
                courant.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            entreGuillemets = true;
            // The element opens at the quote, so "" still gives an empty argument.
            dansElement = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // A run of spaces or tabs yields no empty elements, since dansElement is false after
            // the first.
            if (dansElement)
                elements.append(courant);
            courant.clear();
            dansElement = false;
        } else {
            courant.append(c);
            dansElement = true;
        }
    }
    // The last element is flushed here, even when a quote was left open.
    if (dansElement)
        elements.append(courant);

    // Field codes stand alone; the document goes after the arguments instead.
    static const QStringList codes = {
        QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"), QStringLiteral("%U"),
        QStringLiteral("%i"), QStringLiteral("%c"), QStringLiteral("%k"), QStringLiteral("%d"),
        QStringLiteral("%D"), QStringLiteral("%n"), QStringLiteral("%N"), QStringLiteral("%v"),
        QStringLiteral("%m")};
    QStringList resultat;
    for (QString &element : elements) {
        // Only an element that is wholly a field code is dropped: "okular %U" gives ["okular"],
        // while "--fichier=%f" is kept as written.
        if (codes.contains(element))
            continue;
        // "100%%" becomes "100%".
        element.replace(QLatin1String("%%"), QLatin1String("%"));
        resultat.append(element);
    }
    return resultat;
}

} // namespace Xdg

} // namespace VexBas
