// The command line of vexomar: the arguments read in-process, then the real
// program run as a process for --help, --version, usage errors and
// --settings (which file it opens, watched with inotify).

#include "app/options.h"
#include "settings/emplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

using LigneDeCommande::Action;

// Registers the action enum with Qt's meta-type system so QTest data columns can hold it and
// QFETCH can read it back.
Q_DECLARE_METATYPE(LigneDeCommande::Action)

namespace {

// Path of the built program, fixed at build time; every process test starts it, and initTestCase
// fails the whole run when this path is not an executable file.
const QString Programme = QStringLiteral(VEXOMAR_PROGRAMME);

// Builds an argument list as the program receives it: the program name first, then each argument
// decoded as UTF-8, so accented paths survive. args({}) gives just the program name, which is a
// plain launch.
QStringList args(std::initializer_list<const char *> liste)
{
    QStringList resultat{QStringLiteral("vexomar")};
    for (const char *a : liste)
        resultat << QString::fromUtf8(a);
    return resultat;
}

// An environment for the program: offscreen, its per-user folders inside the
// test's own folder, no VEXOMAR_INI inherited from the caller.
QProcessEnvironment environnement(const QString &dossier)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dossier);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dossier + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier);
    // With the variable removed, only the command line and the fixed test folders decide which
    // settings file the child opens; reglagesOuvertsAuDemarrage inserts it again when a row needs
    // it.
    env.remove(QStringLiteral("VEXOMAR_INI"));
    return env;
}

// Result of one run; statut stays -1 when the run timed out or the process crashed, and no test
// expects -1, so either case fails the comparison.
struct Sortie
{
    int statut = -1;
    QString sortie;
    QString erreurs;
};

// Runs the program to the end with the given arguments and environment; unlike args(), the
// arguments here exclude the program name. Both streams are read only after the process has
// finished.
Sortie lancer(const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(Programme, arguments);
    Sortie s;
    // After 30 s the child is killed and waited for, so no process outlives the test; the returned
    // Sortie keeps status -1 and empty texts.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    // A crash has no meaningful exit code, so it is mapped to -1 as well.
    s.statut = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.sortie = QString::fromUtf8(p.readAllStandardOutput());
    s.erreurs = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// Writes the bytes over any previous content; returns true only if the file opened and every byte
// was written.
bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

} // namespace

// The first slots call LigneDeCommande inside this process; from aide on, each slot starts the
// built program with a fresh temporary folder and inspects its exit status, its output or the
// files it opens.
class TestLigneDeCommande : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void analyser_data();
    void analyser();
    void cheminRelatifRenduAbsolu();
    void derniereValeurRetenue();
    void demandeUnTexte_data();
    void demandeUnTexte();
    void appliquerPlaceLeFichier();
    void appliquerSansOptionNeTouchePasLaVariable();

    void aide();
    void version();
    void textesSansAffichage_data();
    void textesSansAffichage();
    void erreurs_data();
    void erreurs();
    void reglagesOuvertsAuDemarrage_data();
    void reglagesOuvertsAuDemarrage();
};

// Sets the name and version that the parser reads, so the help and version texts produced
// in-process match the rows, e.g. "vexomar " followed by the version and a newline.
void TestLigneDeCommande::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("vexomar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXOMAR_VERSION));
    QVERIFY2(QFileInfo(Programme).isExecutable(), qPrintable(Programme));
}

// Each row gives the arguments (with the program name), the expected action, the expected settings
// path (empty when none) and a piece the Options text must contain.
void TestLigneDeCommande::analyser_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("dansLeTexte");

    QTest::newRow("rien") << args({}) << Action::Lancer << QString() << QString();
    QTest::newRow("--settings x") << args({"--settings", "/tmp/a b/réglages.ini"}) << Action::Lancer
                                  << QStringLiteral("/tmp/a b/réglages.ini") << QString();
    QTest::newRow("--settings=x") << args({"--settings=/tmp/r.ini"}) << Action::Lancer
                                  << QStringLiteral("/tmp/r.ini") << QString();
    QTest::newRow("--help") << args({"--help"}) << Action::Aide << QString()
                            << QStringLiteral("--settings <fichier>");
    QTest::newRow("-h") << args({"-h"}) << Action::Aide << QString() << QStringLiteral("--version");
    QTest::newRow("--version") << args({"--version"}) << Action::Version << QString()
                               << QStringLiteral("vexomar " VEXOMAR_VERSION "\n");
    QTest::newRow("-v") << args({"-v"}) << Action::Version << QString()
                        << QStringLiteral("vexomar " VEXOMAR_VERSION);
    // Asked for, the help is given even beside a mistake.
    QTest::newRow("--help et inconnue") << args({"--inconnue", "--help"}) << Action::Aide << QString()
                                        << QStringLiteral("--settings");
    // An unknown option without --help is an error, and its text names the option.
    QTest::newRow("inconnue") << args({"--inconnue"}) << Action::Erreur << QString()
                              << QStringLiteral("inconnue");
    // --settings as the last argument has no value; the error text then points to --help.
    QTest::newRow("--settings sans valeur") << args({"--settings"}) << Action::Erreur << QString()
                                            << QStringLiteral("--help");
    // An explicit empty value is rejected with its own message rather than being read as "no
    // file".
    QTest::newRow("--settings vide") << args({"--settings", ""}) << Action::Erreur << QString()
                                     << QStringLiteral("attend un nom de fichier");
    // A positional argument is refused, and the message quotes it between French guillemets.
    QTest::newRow("argument en trop") << args({"zones.csv"}) << Action::Erreur << QString()
                                      << QStringLiteral("« zones.csv »");
}

void TestLigneDeCommande::analyser()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, fichier);
    QFETCH(QString, dansLeTexte);

    // QString::contains with an empty string is true, so rows with no expected text check only the
    // action and the file.
    const LigneDeCommande::Options options = LigneDeCommande::analyser(arguments);
    QCOMPARE(options.action, action);
    QCOMPARE(options.fichierReglages, fichier);
    QVERIFY2(options.texte.contains(dansLeTexte), qPrintable(options.texte));
    // A plain launch carries no text at all, so the program has nothing to print before it opens
    // its window.
    if (action == Action::Lancer)
        QVERIFY(options.texte.isEmpty());
}

// A relative path is resolved against the current folder at parse time; the expected value uses
// QDir::current so the test holds wherever it runs.
void TestLigneDeCommande::cheminRelatifRenduAbsolu()
{
    const LigneDeCommande::Options options
        = LigneDeCommande::analyser(args({"--settings", "sous/vexomar.ini"}));
    QCOMPARE(options.action, Action::Lancer);
    QCOMPARE(options.fichierReglages, QDir::current().absoluteFilePath(QStringLiteral("sous/vexomar.ini")));
}

// When --settings is repeated, the later value replaces the earlier one instead of raising an
// error.
void TestLigneDeCommande::derniereValeurRetenue()
{
    const LigneDeCommande::Options options
        = LigneDeCommande::analyser(args({"--settings", "/tmp/un.ini", "--settings", "/tmp/deux.ini"}));
    QCOMPARE(options.fichierReglages, QStringLiteral("/tmp/deux.ini"));
}

// demandeUnTexte answers whether the line asks for the help or version text; a usage error counts
// as false here.
void TestLigneDeCommande::demandeUnTexte_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("texte");

    QTest::newRow("rien") << args({}) << false;
    QTest::newRow("--settings") << args({"--settings", "/tmp/r.ini"}) << false;
    QTest::newRow("inconnue") << args({"--inconnue"}) << false;
    QTest::newRow("--help") << args({"--help"}) << true;
    QTest::newRow("--version") << args({"--version"}) << true;
    // Qt's own options are still in the list before the application exists.
    QTest::newRow("options de Qt et -v") << args({"-platform", "offscreen", "-v"}) << true;
    QTest::newRow("options de Qt seules") << args({"-platform", "offscreen"}) << false;
}

void TestLigneDeCommande::demandeUnTexte()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, texte);
    QCOMPARE(LigneDeCommande::demandeUnTexte(arguments), texte);
}

void TestLigneDeCommande::appliquerPlaceLeFichier()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // The variable first names another file, so the test shows that appliquer overwrites an
    // existing value and does not merely fill in an absent one.
    qputenv("VEXOMAR_INI", QFile::encodeName(dossier.filePath(QStringLiteral("ancien.ini"))));
    const QString fichier = dossier.filePath(QStringLiteral("réglages.ini"));

    // The path is passed as UTF-8 because args decodes each argument that way; the accented file
    // name comes back unchanged.
    LigneDeCommande::appliquer(LigneDeCommande::analyser(args({"--settings", fichier.toUtf8().constData()})));

    // The command line wins over the variable, and the settings layer
    // follows it.
    QCOMPARE(qEnvironmentVariable("VEXOMAR_INI"), fichier);
    QCOMPARE(VexBas::CheminFichierIni(), fichier);
    // The variable belongs to the whole process, so it is unset to leave a clean environment for
    // the later slots.
    qunsetenv("VEXOMAR_INI");
}

void TestLigneDeCommande::appliquerSansOptionNeTouchePasLaVariable()
{
    // The kept value is checked after two calls: one launch without --settings, and one erroneous
    // line whose extra argument follows a valid --settings.
    qputenv("VEXOMAR_INI", "/tmp/garde.ini");
    LigneDeCommande::appliquer(LigneDeCommande::analyser(args({})));
    QCOMPARE(qEnvironmentVariable("VEXOMAR_INI"), QStringLiteral("/tmp/garde.ini"));
    // Nor an erroneous line.
    LigneDeCommande::appliquer(LigneDeCommande::analyser(args({"--settings", "/tmp/r.ini", "x"})));
    QCOMPARE(qEnvironmentVariable("VEXOMAR_INI"), QStringLiteral("/tmp/garde.ini"));
    qunsetenv("VEXOMAR_INI");
}

void TestLigneDeCommande::aide()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // Help is a normal outcome: status 0, the text on standard output, nothing on standard error.
    const Sortie s = lancer({QStringLiteral("--help")}, environnement(dossier.path()));
    QCOMPARE(s.statut, 0);
    QVERIFY2(s.erreurs.isEmpty(), qPrintable(s.erreurs));
    for (const char *attendu : {"Dimensionnement des séparateurs hydrocarbures", "-h, --help",
                                "-v, --version", "--settings <fichier>", "VEXOMAR_INI"})
        QVERIFY2(s.sortie.contains(QString::fromUtf8(attendu)), qPrintable(s.sortie));
    // Qt's own words of the help are French too, from Qt's translations.
    QVERIFY2(s.sortie.startsWith(QStringLiteral("Utilisation : ")), qPrintable(s.sortie));
    QVERIFY2(s.sortie.contains(QStringLiteral("Options :")), qPrintable(s.sortie));
}

void TestLigneDeCommande::version()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const Sortie s = lancer({QStringLiteral("--version")}, environnement(dossier.path()));
    QCOMPARE(s.statut, 0);
    // The comparison is exact, so the output is one line made of the name, a space, the version
    // and a newline, with nothing else.
    QCOMPARE(s.sortie, QStringLiteral("vexomar " VEXOMAR_VERSION "\n"));
    QVERIFY2(s.erreurs.isEmpty(), qPrintable(s.erreurs));
}

void TestLigneDeCommande::textesSansAffichage_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << QStringLiteral("--help");
    QTest::newRow("--version") << QStringLiteral("--version");
}

void TestLigneDeCommande::textesSansAffichage()
{
    // On a console with no display at all (no X11, no Wayland, no platform
    // asked for), the texts still come: no window system is needed for them.
    QFETCH(QString, option);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QProcessEnvironment env = environnement(dossier.path());
    // With these three removed, the child cannot pick a display from the environment; status 0
    // shows that both texts are printed before any window system is required.
    for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(v));
    const Sortie s = lancer({option}, env);
    QCOMPARE(s.statut, 0);
    QVERIFY2(s.sortie.contains(QStringLiteral("vexomar")), qPrintable(s.sortie));
}

void TestLigneDeCommande::erreurs_data()
{
    // Each row pairs the arguments with a piece of the French message expected on standard error.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Qt's own messages, in French: the GUI's start installs Qt's
    // translation before it reads the arguments.
    QTest::newRow("option inconnue") << QStringList{QStringLiteral("--inconnue")}
                                     << QStringLiteral("Option inconnue");
    QTest::newRow("--settings sans valeur") << QStringList{QStringLiteral("--settings")}
                                            << QStringLiteral("Valeur manquante après");
    QTest::newRow("argument en trop") << QStringList{QStringLiteral("zones.csv")}
                                      << QStringLiteral("Argument inattendu : « zones.csv »");
}

void TestLigneDeCommande::erreurs()
{
    // A usage error stops before any window, with status 2 as vexomar-calc.
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const Sortie s = lancer(arguments, environnement(dossier.path()));
    // Status 2 with an empty standard output; every usage error also ends with a hint to run
    // vexomar --help.
    QCOMPARE(s.statut, 2);
    QVERIFY(s.sortie.isEmpty());
    QVERIFY2(s.erreurs.contains(message), qPrintable(s.erreurs));
    QVERIFY2(s.erreurs.contains(QStringLiteral("vexomar --help")), qPrintable(s.erreurs));
}

void TestLigneDeCommande::reglagesOuvertsAuDemarrage_data()
{
    // In the option, "@" is replaced by the absolute settings folder; a bare name is resolved
    // against the child's working folder, which is that same folder.
    QTest::addColumn<QString>("option");  // as typed, relative to the working folder
    QTest::addColumn<bool>("variable");   // VEXOMAR_INI names another file too

    QTest::newRow("chemin absolu") << QStringLiteral("@/choisi.ini") << false;
    QTest::newRow("chemin relatif") << QStringLiteral("choisi.ini") << false;
    // Here VEXOMAR_INI also points at variable.ini, and the command line must still decide.
    QTest::newRow("plutôt que VEXOMAR_INI") << QStringLiteral("@/choisi.ini") << true;
}

void TestLigneDeCommande::reglagesOuvertsAuDemarrage()
{
#ifndef Q_OS_LINUX
    QSKIP("The opened file is watched with inotify.");
#else
    // The main window reads its saved inputs at start-up: the file it opens
    // then is the one named on the command line.
    QFETCH(QString, option);
    QFETCH(bool, variable);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString reglages = dossier.filePath(QStringLiteral("reglages"));
    QVERIFY(QDir().mkpath(reglages));
    // Both files get the same valid contents with CRLF line endings, so the program starts
    // normally whichever file it reads; only which file it opens differs.
    const QByteArray contenu = "[Personnalisation]\r\nRegion=0\r\nCoefficient=0\r\n"
                               "Surface=2000\r\nPente=1\r\n";
    QVERIFY(ecrire(reglages + QStringLiteral("/choisi.ini"), contenu));
    QVERIFY(ecrire(reglages + QStringLiteral("/variable.ini"), contenu));
    option.replace(QLatin1Char('@'), reglages);

    // Non-blocking, so read never hangs; CLOEXEC keeps the descriptor out of the child. The scope
    // guard closes it on every exit, including the early return of a failed QVERIFY.
    const int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(inotify >= 0);
    const auto fermer = qScopeGuard([inotify] { ::close(inotify); });
    // IN_OPEN on the folder reports every open of a file inside it, with the file's name in the
    // event.
    QVERIFY(inotify_add_watch(inotify, QFile::encodeName(reglages).constData(), IN_OPEN) >= 0);

    QProcessEnvironment env = environnement(dossier.path());
    if (variable)
        env.insert(QStringLiteral("VEXOMAR_INI"), reglages + QStringLiteral("/variable.ini"));
    QProcess p;
    p.setProcessEnvironment(env);
    // The settings folder is the working folder, so the relative "choisi.ini" resolves there.
    p.setWorkingDirectory(reglages);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(Programme, {QStringLiteral("--settings"), option});
    QVERIFY(p.waitForStarted());

    QSet<QString> ouverts;
    QElapsedTimer chrono;
    chrono.start();
    bool fini = false;
    // The loop stops once choisi.ini is seen opened, after 20 s, or when the program has finished.
    // waitForFinished(0) only polls, and fini records an early exit so it is reported on its own.
    while (!ouverts.contains(QStringLiteral("choisi.ini")) && chrono.elapsed() < 20000
           && !(fini = p.waitForFinished(0))) {
        pollfd attente{inotify, POLLIN, 0};
        // Waits up to 200 ms for events; on a timeout or an error the loop re-checks its three
        // conditions.
        if (::poll(&attente, 1, 200) <= 0)
            continue;
        // The buffer is aligned for inotify_event, so the casts below read properly aligned
        // headers.
        alignas(inotify_event) char tampon[4096];
        const ssize_t lus = ::read(inotify, tampon, sizeof tampon);
        // Events have variable length: each header is followed by e->len bytes of padded name, so
        // the step covers both. A failed read gives -1, and the loop body is then skipped.
        for (ssize_t i = 0; i < lus;) {
            const auto *e = reinterpret_cast<const inotify_event *>(tampon + i);
            // Events about the watched folder itself carry no name (len 0) and are ignored.
            if (e->len > 0)
                ouverts.insert(QFile::decodeName(e->name));
            i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    // The program is a window that keeps running, so it is killed as soon as the answer is known.
    p.kill();
    p.waitForFinished();

    QVERIFY2(!fini, "the program stopped before opening its settings");
    // On failure, the message lists every file seen opened.
    QVERIFY2(ouverts.contains(QStringLiteral("choisi.ini")),
             qPrintable(QStringList(ouverts.cbegin(), ouverts.cend()).join(QLatin1Char(' '))));
    // variable.ini must not be opened; in the rows without the variable this holds trivially.
    QVERIFY(!ouverts.contains(QStringLiteral("variable.ini")));
#endif
}

// Creates a QCoreApplication only; the GUI runs in the child processes, never in the test itself.
QTEST_GUILESS_MAIN(TestLigneDeCommande)
#include "tst_commandline.moc"
