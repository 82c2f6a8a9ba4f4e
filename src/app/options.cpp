/*
 * Reads the vexomar command line with a QCommandLineParser that Analyseur builds afresh for each
 * call, registering --help/-h, --version/-v and --settings, then parsing at once. demandeUnTexte
 * only asks whether help or version is set, so it can run before the application object exists.
 * analyser turns one parse into Options in a fixed order: help, version, parse error, stray
 * argument, empty settings name, and otherwise launch. appliquer then exports the settings path as
 * VEXOMAR_INI for the later start-up to read.
 */
#include "app/options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace LigneDeCommande {

namespace {

// Qt's own --help describes itself in English whatever the translation, and
// adds --help-all for Qt's options: ours are written in French by hand.
struct Analyseur
{
    QCommandLineParser parseur;
    QCommandLineOption aide{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Affiche cette aide.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Affiche la version du programme.")};
    QCommandLineOption reglages{QStringLiteral("settings"),
                                QStringLiteral("Lit et enregistre les réglages dans ce fichier "
                                               "(comme la variable VEXOMAR_INI)."),
                                QStringLiteral("fichier")};
    // The result of parse(): false on an unknown option or a missing value; analyser checks it
    // only after help and version.
    bool lu = false;

    explicit Analyseur(const QStringList &arguments)
    {
        parseur.setApplicationDescription(QStringLiteral(
            "Dimensionnement des séparateurs hydrocarbures.\n"
            "\n"
            "Sans --settings ni VEXOMAR_INI, les réglages vont dans vexomar.ini à côté\n"
            "du programme, ou dans le dossier de configuration de l'utilisateur\n"
            "quand le dossier du programme n'est pas inscriptible."));
        parseur.addOption(aide);
        parseur.addOption(version);
        parseur.addOption(reglages);
        // parse() rather than process(), so a bad command line neither exits nor prints Qt's own
        // help; the caller decides.
        lu = parseur.parse(arguments);
    }
};

QString conseil()
{
    return QStringLiteral("\nEssayez « vexomar --help » pour plus d'informations.");
}

} // namespace

bool demandeUnTexte(const QStringList &arguments)
{
    const Analyseur analyseur(arguments);
    return analyseur.parseur.isSet(analyseur.aide) || analyseur.parseur.isSet(analyseur.version);
}

Options analyser(const QStringList &arguments)
{
    const Analyseur analyseur(arguments);
    const QCommandLineParser &parseur = analyseur.parseur;
    Options options;

    if (parseur.isSet(analyseur.aide)) {
        options.action = Action::Aide;
        options.texte = parseur.helpText();
        return options;
    }
    if (parseur.isSet(analyseur.version)) {
        options.action = Action::Version;
        options.texte = QCoreApplication::applicationName() + QLatin1Char(' ')
            + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return options;
    }

    // Erreur is set first so every early return below reports an error; only the final step turns
    // the action into Lancer.
    options.action = Action::Erreur;
    if (!analyseur.lu) {
        options.texte = parseur.errorText() + conseil();
        return options;
    }
    if (!parseur.positionalArguments().isEmpty()) {
        // For example "vexomar foo" yields "Argument inattendu : « foo »." followed by the hint
        // line; only the first stray argument is named.
        options.texte = QStringLiteral("Argument inattendu : « %1 ».")
                            .arg(parseur.positionalArguments().constFirst())
            + conseil();
        return options;
    }
    if (parseur.isSet(analyseur.reglages)) {
        // The last one given wins, as with most programs.
        const QString fichier = parseur.values(analyseur.reglages).constLast();
        // An explicit empty value such as --settings= ends here instead of pointing the settings
        // at an empty path.
        if (fichier.isEmpty()) {
            options.texte = QStringLiteral("L'option --settings attend un nom de fichier.") + conseil();
            return options;
        }
        // Absolute now: the path must not depend on a later change of folder.
        options.fichierReglages = QFileInfo(fichier).absoluteFilePath();
    }
    options.action = Action::Lancer;
    return options;
}

void appliquer(const Options &options)
{
    // Help, version, an error or no --settings leave the environment untouched, so a VEXOMAR_INI
    // set outside still applies.
    if (options.action != Action::Lancer || options.fichierReglages.isEmpty())
        return;
    qputenv("VEXOMAR_INI", QFile::encodeName(options.fichierReglages));
}

} // namespace LigneDeCommande
