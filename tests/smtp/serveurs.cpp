/*
 * Runs the local SMTP servers the tests talk to, each as a Python child process whose output file
 * lives in the object's own temporary directory. Two free helpers pick an interpreter, found once
 * and then cached, and a port that is free for the moment. ServeurAiosmtpd picks its port itself,
 * starts the aiosmtpd module with a handler from the fixtures, and polls until a connection
 * succeeds; recu then reads the JSON that handler wrote. ServeurScenario lets its script report
 * its port on the first output line; lignesClient, commandes and clientParti are all read from the
 * JSON-lines journal that script keeps. port() only means something after demarrer returned true.
 */
#include "serveurs.h"

#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Set by a build-time macro; used both as PYTHONPATH for the aiosmtpd handler module and as the
// folder that holds the scenario script.
const QString Fixtures = QStringLiteral(VEXOMAR_SMTP_FIXTURES);

// Probes with one real connection and waits at most 200 ms; abort drops it at once, so the server
// never sees a graceful close.
bool accepte(quint16 port)
{
    QTcpSocket essai;
    essai.connectToHost(QStringLiteral("127.0.0.1"), port);
    const bool ok = essai.waitForConnected(200);
    essai.abort();
    return ok;
}

// Kills the child, then waits up to five seconds so it is reaped before its QProcess is destroyed;
// a child that has already exited is left alone.
void arreter(QProcess &p)
{
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
}

} // namespace

QString python()
{
    // The distribution's own first: a version manager's shim on the PATH
    // costs a second at every start.
    static const QString trouve = [] {
        const QString systeme = QStandardPaths::findExecutable(QStringLiteral("python3"),
                                                               {QStringLiteral("/usr/bin")});
        return systeme.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3"))
                                 : systeme;
    }();
    // The lambda ran once, on the first call; every later call returns that path, which is empty
    // if python3 was found neither in /usr/bin nor on the PATH.
    return trouve;
}

QString pythonAvecAiosmtpd()
{
    // The distribution's Python first: that is where python3-aiosmtpd goes,
    // whatever Python comes first on the PATH.
    static const QString trouve = [] {
        QStringList candidats = {QStringLiteral("/usr/bin/python3"), python()};
        for (const QString &p : candidats) {
            if (p.isEmpty() || !QFile::exists(p))
                continue;
            // Exit status 0 from importing the module is the whole test; it costs a full
            // interpreter start, which is why the result is cached.
            if (QProcess::execute(p, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")})
                == 0)
                return p;
        }
        return QString();
    }();
    return trouve;
}

// Port 0 lets the system choose; the port is released before returning, so it is free only at that
// moment. A return of 0 means listening failed.
quint16 portLibre()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

ServeurAiosmtpd::ServeurAiosmtpd() = default;

ServeurAiosmtpd::~ServeurAiosmtpd()
{
    arreter(m_processus);
}

bool ServeurAiosmtpd::demarrer()
{
    const QString py = pythonAvecAiosmtpd();
    if (py.isEmpty() || !m_dossier.isValid())
        return false;
    m_port = portLibre();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces any inherited PYTHONPATH so the handler class passed after -c can be imported; the
    // argument after that class is the path of recu.json.
    env.insert(QStringLiteral("PYTHONPATH"), Fixtures);
    m_processus.setProcessEnvironment(env);
    m_processus.start(py, {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                           QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                           QStringLiteral("-c"), QStringLiteral("enregistreur.Enregistreur"),
                           m_dossier.filePath(QStringLiteral("recu.json"))});
    if (!m_processus.waitForStarted(10000))
        return false;
    // Bounded: ten seconds for Python to start listening.
    for (int essai = 0; essai < 50; ++essai) {
        if (accepte(m_port))
            return true;
        if (m_processus.state() == QProcess::NotRunning)
            return false;
        // Sleeps up to 200 ms but returns early if the child exits; together with the probe's own
        // 200 ms, fifty rounds keep the wait near ten seconds.
        m_processus.waitForFinished(200);
    }
    return false;
}

QJsonObject ServeurAiosmtpd::recu() const
{
    QFile f(m_dossier.filePath(QStringLiteral("recu.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Not const because reading drains the buffered standard error; a second call returns only what
// arrived since.
QString ServeurAiosmtpd::erreurs()
{
    return QString::fromUtf8(m_processus.readAllStandardError());
}

ServeurScenario::ServeurScenario(const QString &scenario) : m_scenario(scenario) {}

ServeurScenario::~ServeurScenario()
{
    arreter(m_processus);
}

bool ServeurScenario::demarrer()
{
    const QString py = python();
    if (py.isEmpty() || !m_dossier.isValid())
        return false;
    // Passes the script path, the scenario name and the journal path. No port is passed: the
    // script reports the one it listens on.
    m_processus.start(py, {Fixtures + QStringLiteral("/serveur_scenario.py"), m_scenario,
                           m_dossier.filePath(QStringLiteral("journal.jsonl"))});
    if (!m_processus.waitForStarted(10000))
        return false;
    // The first line of its output is the port it listens on.
    for (int essai = 0; essai < 50 && !m_processus.canReadLine(); ++essai) {
        // A timed-out wait alone does not end the loop; only a child that has exited does. The
        // loop waits at most 50 × 200 ms.
        if (!m_processus.waitForReadyRead(200) && m_processus.state() == QProcess::NotRunning)
            return false;
    }
    bool ok = false;
    // If no line was printed, readLine gives an empty array and toUInt fails. For example,
    // "40123\n" trims to 40123.
    m_port = quint16(m_processus.readLine().trimmed().toUInt(&ok));
    return ok && m_port != 0;
}

QList<ServeurScenario::Entree> ServeurScenario::journal() const
{
    QList<Entree> entrees;
    QFile f(m_dossier.filePath(QStringLiteral("journal.jsonl")));
    if (!f.open(QIODevice::ReadOnly))
        return entrees;
    while (!f.atEnd()) {
        const QByteArray ligne = f.readLine();
        // A last line that is still being written does not parse, and .object() then gives an
        // empty object, which is skipped.
        const QJsonObject o = QJsonDocument::fromJson(ligne).object();
        if (o.isEmpty())
            continue; // a line still being written
        // Latin-1 on both sides: one character per byte.
        if (o.contains(QLatin1String("c")))
            entrees.append({'c', o.value(QLatin1String("c")).toString().toLatin1()});
        else if (o.contains(QLatin1String("s")))
            entrees.append({'s', o.value(QLatin1String("s")).toString().toLatin1()});
        else
            entrees.append({'f', QByteArray()});
    }
    return entrees;
}

QList<QByteArray> ServeurScenario::lignesClient() const
{
    QList<QByteArray> lignes;
    for (const Entree &e : journal()) {
        if (e.sens == 'c')
            lignes.append(e.texte);
    }
    return lignes;
}

QStringList ServeurScenario::commandes() const
{
    // Only the first four bytes are compared, so "MAIL FROM:<...>" counts as MAIL. Any client
    // line, body lines included, counts when it starts with one of these words.
    static const QList<QByteArray> verbes = {"HELO", "MAIL", "RCPT", "DATA", "QUIT"};
    QStringList c;
    for (const QByteArray &l : lignesClient()) {
        if (verbes.contains(l.left(4)))
            c.append(QString::fromLatin1(l.left(4)));
    }
    return c;
}

bool ServeurScenario::clientParti() const
{
    // Re-reads the journal file on each call, so a test can poll it until the 'f' entry appears.
    for (const Entree &e : journal()) {
        if (e.sens == 'f')
            return true;
    }
    return false;
}
