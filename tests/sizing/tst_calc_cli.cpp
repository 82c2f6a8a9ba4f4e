// vexomar-calc run as a process, as a design office runs it.

#include <QtTest>

namespace {

// Result of one run of the program: status stays -1 when the process did not start, did not finish
// in time or crashed, so no expected exit code (0, 1 or 2) can match it by accident.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the executable named by VEXOMAR_CALC with the given arguments, feeds input on standard
// input and collects both output streams as UTF-8; the locale defaults to French so that numbers
// are read and printed with a decimal comma.
Run calc(const QStringList &arguments, const QByteArray &input = {},
         const QString &locale = QStringLiteral("fr_FR.UTF-8"))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both LC_ALL and LANG are set, because LC_ALL alone is not enough to stop a LANG from the
    // test machine's environment being inherited.
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VEXOMAR_CALC), arguments);
    // Up to 10 s to start and 60 s to finish; either timeout gives the default Run, with status -1
    // and empty texts.
    if (!p.waitForStarted(10000))
        return {};
    p.write(input);
    // Closing stdin gives the program end of file; a run reading "-" would otherwise wait until
    // the 60 s timeout, even when input is empty.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return {};
    // The exit code counts only for a normal exit; a crash reports -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString fixture(const char *name)
{
    // FIXTURES_DIR is a string literal, joined to "/" at compile time.
    return QStringLiteral(FIXTURES_DIR "/") + QString::fromLatin1(name);
}

// First line of every sizing run: the four input columns, then qp, the two flows, the two model
// names and the error text.
const QString Header = QStringLiteral(
    "region;coefficient;surface;pente;qp;total;bypass;modele_total;modele_bypass;erreur\n");

} // namespace

class TestCalcCli : public QObject
{
    Q_OBJECT

private slots:
    void oneZone_data();
    void oneZone();
    void csvFileWithGoodAndBadRows();
    void standardInput();
    void cLocaleUsesAFullStop();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion();
};

// Each expected row echoes the four inputs, then qp with three decimals and total and bypass with
// two, as qp × 1000 and qp × 200; for nord, qp 0,0699 gives 69,90 and 13,98. A total of 443,80 is
// above the last model, hence "hors normes".
void TestCalcCli::oneZone_data()
{
    QTest::addColumn<QStringList>("zone");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("status");

    QTest::newRow("nord") << QStringList{"0", "0", "2000", "1"}
                          << "0;0;2000;1;0,070;69,90;13,98;sh70;sh15b;\n" << 0;
    QTest::newRow("centre, flat") << QStringList{"1", "2", "500", "0"}
                                  << "1;2;500;0;0,016;16,30;3,26;sh20;sh5b;\n" << 0;
    QTest::newRow("sud") << QStringList{"2", "3", "10000", "5"}
                         << "2;3;10000;5;0,023;22,70;4,54;sh25;sh5b;\n" << 0;
    QTest::newRow("guadeloupe") << QStringList{"3", "5", "2000", "2"}
                                << "3;5;2000;2;0,024;23,90;4,78;sh25;sh5b;\n" << 0;
    QTest::newRow("martinique") << QStringList{"4", "4", "100000", "3"}
                                << "4;4;100000;3;0,444;443,80;88,76;hors normes;sh90b;\n" << 0;
    // A refused zone keeps its inputs, leaves every result field empty, writes the message in the
    // error column and exits with 1.
    QTest::newRow("no region") << QStringList{"-1", "0", "2000", "1"}
                               << "-1;0;2000;1;;;;;;Choisissez votre région !\n" << 1;
    QTest::newRow("empty slope") << QStringList{"0", "0", "2000", ""}
                                 << "0;0;2000;;;;;;;Indiquez la pente de la zone à traiter\n" << 1;
}

void TestCalcCli::oneZone()
{
    QFETCH(QStringList, zone);
    QFETCH(QString, row);
    QFETCH(int, status);
    // The slope is passed even when empty, so the empty-slope row reaches the slope check rather
    // than a missing-option error.
    const Run r = calc({QStringLiteral("--region"), zone[0], QStringLiteral("--coefficient"), zone[1],
                        QStringLiteral("--surface"), zone[2], QStringLiteral("--pente"), zone[3]});
    QCOMPARE(r.out, Header + row);
    QCOMPARE(r.status, status);
    // Row errors go to standard output only; standard error is kept for usage errors.
    QVERIFY(r.err.isEmpty());
}

void TestCalcCli::csvFileWithGoodAndBadRows()
{
    // Byte order mark, CR LF, a blank line, quoted fields, a row with five
    // fields and a last row without a line ending.
    QFile expected(fixture("zones.expected.csv"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // The fixture is compared byte for byte after UTF-8 decoding, so line endings and quoting in
    // the output must match it exactly; one refused row makes the exit status 1.
    const Run r = calc({QStringLiteral("--csv"), fixture("zones.csv")});
    QCOMPARE(r.out, QString::fromUtf8(expected.readAll()));
    QCOMPARE(r.status, 1);
}

void TestCalcCli::standardInput()
{
    // "-" makes the program read the CSV from standard input; the input header has the four input
    // columns only.
    const Run r = calc({QStringLiteral("--csv"), QStringLiteral("-")},
                       "region;coefficient;surface;pente\n0;0;2000;1\n4;4;100000;3\n");
    QCOMPARE(r.out, Header + QStringLiteral("0;0;2000;1;0,070;69,90;13,98;sh70;sh15b;\n"
                                            "4;4;100000;3;0,444;443,80;88,76;hors normes;sh90b;\n"));
    QCOMPARE(r.status, 0);

    // A header alone sizes nothing and fails nothing.
    const Run empty = calc({QStringLiteral("--csv"), QStringLiteral("-")}, "region;coefficient;surface;pente\n");
    QCOMPARE(empty.out, Header);
    QCOMPARE(empty.status, 0);
}

void TestCalcCli::cLocaleUsesAFullStop()
{
    // In the C locale a full stop is the decimal separator, so the second row, sized as 0,057 in
    // French, is refused; the good row is still sized and printed.
    const Run r = calc({QStringLiteral("--csv"), QStringLiteral("-")},
                       "region;coefficient;surface;pente\n0;0;2000;0.5\n0;0;2000;0,5\n",
                       QStringLiteral("C"));
    QCOMPARE(r.out, Header + QStringLiteral(
                        "0;0;2000;0.5;0.057;57.10;11.42;sh60;sh15b;\n"
                        "0;0;2000;0,5;;;;;;La pente indiquée n'est pas un nombre valide\n"));
    QCOMPARE(r.status, 1);
}

// Each case must exit with status 2 and put the given text somewhere in standard error.
void TestCalcCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing to size") << QStringList{} << QByteArray() << "indiquez une zone";
    QTest::newRow("missing options") << QStringList{"--region", "0", "--surface", "2000"} << QByteArray()
                                     << "option manquante : --coefficient, --pente";
    QTest::newRow("unreadable file") << QStringList{"--csv", "/nonexistent/zones.csv"} << QByteArray()
                                     << "impossible de lire";
    QTest::newRow("wrong header") << QStringList{"--csv", "-"} << QByteArray("a;b;c;d\n0;0;2000;1\n")
                                  << "en-tête attendu";
    QTest::newRow("empty file") << QStringList{"--csv", "-"} << QByteArray() << "fichier vide";
    QTest::newRow("csv and a zone") << QStringList{"--csv", "-", "--region", "0"} << QByteArray()
                                    << "ne se combine pas";
    QTest::newRow("unknown option") << QStringList{"--zone"} << QByteArray() << "zone";
    QTest::newRow("stray argument") << QStringList{"zones.csv"} << QByteArray() << "argument inattendu";
}

void TestCalcCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    const Run r = calc(arguments, input);
    QCOMPARE(r.status, 2);
    // On failure the whole standard error is printed, to show which message was written instead.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

void TestCalcCli::helpAndVersion()
{
    const Run version = calc({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // The version check accepts any 6.x version.
    QVERIFY(version.out.startsWith(QStringLiteral("vexomar-calc 6.")));
    const Run help = calc({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains(QStringLiteral("--csv")));
    QVERIFY(help.out.contains(QStringLiteral("--pente")));
}

// No GUI is needed; the moc include is required because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestCalcCli)
#include "tst_calc_cli.moc"
