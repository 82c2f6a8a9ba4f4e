// A save killed at any moment: the writer (robust_ecrivain) saves numbered
// input sets with the program's own save and is killed with SIGKILL after a
// random delay, 200 times in a row on the same settings file. After each kill
// the file must be, byte for byte, one of the states that whole writes go
// through: every key of the last whole set, then the first k keys (0 to 8) of
// the set in progress. Nothing cut, nothing mixed inside a key.
//
// The expected bytes are put together here by hand (the file's lines and
// their Windows-1252 bytes), not by the settings code under test.
//
// The random delays come from a seeded generator; the seed is printed, and
// VEXOMAR_GRAINE=N runs the same delays again.

#include "saisiesnumerotees.h"

#include "settings/cles.h"
#include "settings/donnees.h"
#include "settings/profilefile.h"

#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <thread>

using Robustesse::saisiesNumero;
using VexBas::SaisiesSauvees;

namespace {

constexpr int NombreCles = 8;
constexpr int NombreCoupures = 200;
using Numeros = std::array<int, NombreCles>;

// The keys in the order a save writes them, spelled as the starting file
// spells them (a replaced key keeps its spelling).
const char *const NomsDansLeFichier[NombreCles] = {
    "R\xE9gion", "Coefficient", "Surface", "Pente", "client", "AFFAIRE", "Mail", "SMTP",
};

// Windows-1252 by hand, for the characters the texts hold.
QByteArray enWindows1252(const QString &texte)
{
    QByteArray octets;
    octets.reserve(texte.size());
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            octets.append(char(u));
            continue;
        }
        switch (u) {
        case u'€': octets.append('\x80'); break;
        case u'œ': octets.append('\x9C'); break;
        case u'—': octets.append('\x97'); break;
        default: qFatal("character U+%04X has no byte here", unsigned(u));
        }
    }
    return octets;
}

QString valeur(const SaisiesSauvees &s, int cle)
{
    switch (cle) {
    case 0: return QString::number(s.region);
    case 1: return QString::number(s.coefficient);
    case 2: return s.surface;
    case 3: return s.pente;
    case 4: return s.client;
    case 5: return s.affaire;
    case 6: return s.mail;
    default: return QString::number(s.smtp);
    }
}

// Around the inputs: a comment, another section with a line ending in LF
// alone, and after them a comment ending in CR alone and a last section.
const QByteArray Tete = "; R\xE9glages d'essai\r\n[Vexomar]\r\nWeb=www.exemple.fr\n\r\n[Personnalisation]\r\n";
const QByteArray Queue = "; fin des saisies\r[Autre]\r\nCl\xE9=valeur\r\n";

// Cache of the encoded lines: the same numbered value comes back often.
QByteArray ligne(int cle, int numero)
{
    static QHash<qint64, QByteArray> cache;
    const qint64 cleCache = qint64(numero) * NombreCles + cle;
    auto it = cache.constFind(cleCache);
    if (it != cache.cend())
        return *it;
    const QByteArray l = QByteArray(NomsDansLeFichier[cle]) + '='
        + enWindows1252(valeur(saisiesNumero(numero), cle)) + "\r\n";
    cache.insert(cleCache, l);
    return l;
}

QByteArray fichierAttendu(const Numeros &numeros)
{
    QByteArray octets = Tete;
    for (int cle = 0; cle < NombreCles; ++cle)
        octets += ligne(cle, numeros[std::size_t(cle)]);
    return octets + Queue;
}

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

QStringList restes(const QString &dossier, const QString &fichier)
{
    QStringList noms = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    noms.removeAll(fichier);
    return noms;
}

// Puts the files' modification time two minutes back; returns their names.
QStringList vieillir(const QString &dossier, const QStringList &noms)
{
    const QDateTime avant = QDateTime::currentDateTimeUtc().addSecs(-120);
    for (const QString &n : noms) {
        QFile f(QDir(dossier).filePath(n));
        if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(avant, QFileDevice::FileModificationTime))
            qWarning("could not age %s", qPrintable(n));
    }
    return noms;
}

QString description(const Numeros &n)
{
    QStringList l;
    for (int x : n)
        l << QString::number(x);
    return l.join(QLatin1Char(' '));
}

} // namespace

class TestCoupure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void expectedBytesAreWhatASaveWrites();
    void onlyOldLeftoversOfSavesAreRemoved();
    void killedSavesLeaveAWholeState_data();
    void killedSavesLeaveAWholeState();

private:
    QTemporaryDir m_dossier;
    double m_dureeSauvegarde = 0; // ms, one save of a whole set
};

void TestCoupure::initTestCase()
{
    QVERIFY(m_dossier.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(ROBUST_ECRIVAIN)).isExecutable(), ROBUST_ECRIVAIN);

    // How long one save of these long texts takes here: the kills are spread
    // over a little more than that.
    const QString ini = m_dossier.filePath(QStringLiteral("mesure.ini"));
    QVERIFY(ecrire(ini, fichierAttendu(Numeros{})));
    ProfileFile fichier(ini);
    constexpr int Tours = 5;
    QElapsedTimer horloge;
    horloge.start();
    for (int n = 1; n <= Tours; ++n)
        QVERIFY(VexBas::ecrireSaisies(fichier, saisiesNumero(n)));
    m_dureeSauvegarde = double(horloge.nsecsElapsed()) / 1e6 / Tours;
    qInfo("settings file of %lld bytes: one save of the 8 inputs takes %.1f ms (%.2f ms a key)",
          qlonglong(lire(ini).size()), m_dureeSauvegarde, m_dureeSauvegarde / NombreCles);
    QVERIFY(QFile::remove(ini));
}

// The hand-made expected bytes agree with what uninterrupted saves write,
// and the file reads back the inputs whole.
void TestCoupure::expectedBytesAreWhatASaveWrites()
{
    const QString ini = m_dossier.filePath(QStringLiteral("essai.ini"));
    Numeros numeros{};
    QVERIFY(ecrire(ini, fichierAttendu(numeros)));
    ProfileFile fichier(ini);
    QCOMPARE(VexBas::lireSaisies(fichier), saisiesNumero(0));
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(VexBas::ecrireSaisies(fichier, saisiesNumero(n)));
        numeros.fill(n);
        QCOMPARE(lire(ini), fichierAttendu(numeros));
        QCOMPARE(VexBas::lireSaisies(fichier), saisiesNumero(n));
    }
    QCOMPARE(restes(m_dossier.path(), QStringLiteral("essai.ini")), QStringList());
}

// What a write removes beside the settings file: the temporary files of
// earlier saves once they are a minute old, and nothing else (a save of
// another instance still running, the user's own copies, another file's).
void TestCoupure::onlyOldLeftoversOfSavesAreRemoved()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString ini = dossier.filePath(QStringLiteral("vexomar.ini"));
    QVERIFY(ecrire(ini, "[A]\r\nx=1\r\n"));
    const QStringList vieux = {QStringLiteral(".vexomar.ini.enregistrement-AbCdEf"),
                               QStringLiteral(".vexomar.ini.enregistrement-zzzzzz")};
    const QStringList gardes = {QStringLiteral(".vexomar.ini.enregistrement-GhIjKl"), // still being written
                                QStringLiteral("vexomar.ini.backup"),
                                QStringLiteral("vexomar.ini.AbCdEf"),
                                QStringLiteral(".vexomar.ini.enregistrement-AbCdEfG"),
                                QStringLiteral(".autre.ini.enregistrement-AbCdEf")};
    for (const QString &n : vieux + gardes)
        QVERIFY(ecrire(dossier.filePath(n), "[A]\r\n"));
    vieillir(dossier.path(), vieux + gardes.mid(1));

    QVERIFY(ProfileFile(ini).write(u"A", u"x", QStringLiteral("2")));
    QCOMPARE(lire(ini), QByteArray("[A]\r\nx=2\r\n"));
    QStringList attendus = gardes;
    attendus.sort();
    QStringList vus = restes(dossier.path(), QStringLiteral("vexomar.ini"));
    vus.sort();
    QCOMPARE(vus, attendus);
}

void TestCoupure::killedSavesLeaveAWholeState_data()
{
    QTest::addColumn<bool>("sansTmpfile");
    QTest::newRow("unnamed temporary file") << false;
    QTest::newRow("named temporary file") << true;
}

void TestCoupure::killedSavesLeaveAWholeState()
{
    QFETCH(bool, sansTmpfile);
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    if (sansTmpfile) {
#ifdef ROBUST_SANS_TMPFILE
        environnement.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ROBUST_SANS_TMPFILE));
        // Under AddressSanitizer its runtime would otherwise insist on coming
        // first among the preloaded libraries.
        environnement.insert(QStringLiteral("ASAN_OPTIONS"),
                             environnement.value(QStringLiteral("ASAN_OPTIONS"))
                                 + QStringLiteral(":verify_asan_link_order=0"));
#else
        QSKIP("unnamed temporary files are refused on Linux only");
#endif
    }
    QVERIFY(m_dureeSauvegarde > 0);

    bool ok = false;
    quint32 graine = qEnvironmentVariableIntValue("VEXOMAR_GRAINE", &ok);
    if (!ok)
        graine = QRandomGenerator::system()->generate();
    qInfo("seed %u (VEXOMAR_GRAINE=%u runs the same delays)", graine, graine);
    QRandomGenerator hasard(graine);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString nom = QStringLiteral("vexomar.ini");
    const QString ini = dossier.filePath(nom);
    Numeros courant{}; // the set each key holds now
    QVERIFY(ecrire(ini, fichierAttendu(courant)));

    int premier = 1;
    std::array<int, NombreCles + 1> parEtat{}; // how many kills left k keys of the set in progress
    int aucuneSauvegardeEntiere = 0;
    int restesMax = 0;
    int refus = 0;
    QStringList tousLesRestes;
    QStringList restesVieillis; // left by earlier kills, a minute old by now
    for (int coupure = 0; coupure < NombreCoupures; ++coupure) {
        QProcess ecrivain;
        ecrivain.setProgram(QStringLiteral(ROBUST_ECRIVAIN));
        ecrivain.setArguments({ini, QString::number(premier)});
        ecrivain.setProcessEnvironment(environnement);
        const QString journal = m_dossier.filePath(QStringLiteral("ecrivain.err"));
        ecrivain.setStandardErrorFile(journal);
        ecrivain.start();
        QVERIFY(ecrivain.waitForStarted());
        while (!ecrivain.canReadLine())
            QVERIFY2(ecrivain.waitForReadyRead(20000), "the writer never said it was ready");
        QCOMPARE(ecrivain.readLine(), QByteArray("pret\n"));

        // From 1 ms to a little more than a whole save of the set, so that
        // the kills land before, inside and between its eight writes.
        const int delai = int(hasard.bounded(1000, std::max(2000, int(m_dureeSauvegarde * 1250))));
        std::this_thread::sleep_for(std::chrono::microseconds(delai));
        ecrivain.kill();
        QVERIFY(ecrivain.waitForFinished(20000));
        QVERIFY2(ecrivain.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("the writer ended by itself: %1")
                                .arg(QString::fromLocal8Bit(lire(journal)))));

        // The sets whose save returned before the kill.
        int faites = 0;
        const QList<QByteArray> lignes = ecrivain.readAllStandardOutput().split('\n');
        for (const QByteArray &l : lignes) {
            if (l.isEmpty())
                continue;
            QCOMPARE(l.toInt(), premier + faites);
            ++faites;
        }
        if (faites == 0)
            ++aucuneSauvegardeEntiere;
        // Whether the writer asked for an unnamed temporary file and was refused.
        if (lire(journal).contains("sans O_TMPFILE"))
            ++refus;

        Numeros base = courant;
        if (faites > 0)
            base.fill(premier + faites - 1);
        const QByteArray vu = lire(ini);
        int trouve = -1;
        Numeros etat = base;
        for (int k = 0; k <= NombreCles && trouve < 0; ++k) {
            etat = base;
            for (int cle = 0; cle < k; ++cle)
                etat[std::size_t(cle)] = premier + faites;
            if (vu == fichierAttendu(etat))
                trouve = k;
        }
        if (trouve < 0) {
            // Where it differs from the last whole state, for the report.
            const QByteArray attendu = fichierAttendu(base);
            qsizetype i = 0;
            while (i < vu.size() && i < attendu.size() && vu[i] == attendu[i])
                ++i;
            QFAIL(qPrintable(QStringLiteral("seed %1, kill %2 after %3 us: %4 bytes match no state "
                                            "(whole sets %5, before: %6; first difference at byte %7 "
                                            "of %8 expected)")
                                 .arg(graine).arg(coupure).arg(delai).arg(vu.size()).arg(faites)
                                 .arg(description(base)).arg(i).arg(attendu.size())));
        }
        ++parEtat[std::size_t(trouve)];

        // The inputs read back are those of the state found.
        const SaisiesSauvees lues = VexBas::lireSaisies(ProfileFile(ini));
        for (int cle = 0; cle < NombreCles; ++cle)
            QCOMPARE(valeur(lues, cle), valeur(saisiesNumero(etat[std::size_t(cle)]), cle));
        courant = etat;
        premier += faites + 1;

        // What this kill left beside the file. A save that went through
        // since the last kill (the file changed) has removed what the earlier
        // kills had left.
        const QStringList r = restes(dossier.path(), nom);
        if (faites > 0 || trouve > 0) {
            for (const QString &ancien : std::as_const(restesVieillis))
                QVERIFY2(!r.contains(ancien), qPrintable(QStringLiteral("kill %1: %2, left by an earlier kill, is still there")
                                                              .arg(coupure).arg(ancien)));
        }
        restesMax = std::max(restesMax, int(r.size()));
        for (const QString &n : r) {
            if (!tousLesRestes.contains(n))
                tousLesRestes << n;
        }
        // The user comes back to the program more than a minute later.
        restesVieillis = vieillir(dossier.path(), r);
    }

    QStringList repartition;
    for (int k = 0; k <= NombreCles; ++k)
        repartition << QStringLiteral("%1 keys: %2").arg(k).arg(parEtat[std::size_t(k)]);
    qInfo("%d kills, %d before the first whole save; keys of the set in progress found written: %s",
          NombreCoupures, aucuneSauvegardeEntiere, qPrintable(repartition.join(QStringLiteral(", "))));
    qInfo("writers refused an unnamed temporary file: %d; files beside the settings file after a "
          "kill: at most %d at once, %lld names in all%s%s",
          refus, restesMax, qlonglong(tousLesRestes.size()), tousLesRestes.isEmpty() ? "" : ": ",
          qPrintable(tousLesRestes.mid(0, 5).join(QStringLiteral(", "))));

    // The kills must have landed inside saves, not only between them.
    int auMilieu = 0;
    for (int k = 1; k < NombreCles; ++k)
        auMilieu += parEtat[std::size_t(k)];
    QVERIFY2(auMilieu > 0, "no kill landed between two keys of a save: the delays miss the writes");

    // A minute later, the next whole save leaves nothing beside the file.
    ProfileFile fichier(ini);
    QVERIFY(VexBas::ecrireSaisies(fichier, saisiesNumero(premier)));
    QCOMPARE(restes(dossier.path(), nom), QStringList());
    Numeros fin;
    fin.fill(premier);
    QCOMPARE(lire(ini), fichierAttendu(fin));
}

QTEST_GUILESS_MAIN(TestCoupure)
#include "tst_robust_coupure.moc"
