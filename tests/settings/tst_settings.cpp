// The settings file: the Windows-1252 codec, the profile layer on exact byte
// fixtures, the inputs' load/save/compare, the maker's data, the file's place
// and the wait seam.

#include "settings/attente.h"
#include "settings/cles.h"
#include "settings/constructeur.h"
#include "settings/cp1252.h"
#include "settings/donnees.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace VexBas;

namespace {

// Builds a QString from a UTF-16 literal, so the accented rows do not depend on how the compiler
// encodes narrow strings.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Rows carry "no value" (delete) as an invalid QVariant, a text as a QString.
std::optional<QString> valeurDe(const QVariant &v)
{
    // A QVariant holding even a null QString is valid, so only a default-constructed QVariant
    // becomes nullopt, which write turns into deleting the key; the "empty value" row therefore
    // writes an empty value.
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

} // namespace

// Each test function, and each data row, gets a fresh temporary folder from init, which cleanup
// removes with everything in it, so no file survives from one row to the next.
class tst_Settings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    // The path only; nothing creates the file until a test writes it.
    QString chemin() const { return m_dir->filePath(QStringLiteral("vexomar.ini")); }

    // Writes the exact bytes in binary mode, so CR LF, lone LF and high bytes reach the file as
    // given and the byte comparisons of the write tests stay meaningful.
    void poser(const QByteArray &octets) const
    {
        QFile f(chemin());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(octets), octets.size());
    }

    // Gives an empty array both for a missing file and an empty one; tests that must tell them
    // apart check QFile::exists as well.
    QByteArray contenu() const
    {
        QFile f(chemin());
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    // --- Windows-1252 -----------------------------------------------------

    void encode_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QByteArray>("octets");
        // Each row pairs a text with the exact bytes expected; in the Latin-1 range each
        // character's code point is its byte, as 0xE9 for é shows.
        QTest::newRow("ascii") << QStringLiteral("Surface=2000") << QByteArray("Surface=2000");
        QTest::newRow("latin-1") << s(u"Région àÉÿ") << QByteArray("R\xE9gion \xE0\xC9\xFF");
        // These characters sit in 0x80 to 0x9F, where Windows-1252 departs from Latin-1.
        QTest::newRow("euro and quotes") << s(u"€ ‘x’ “y” …")
                                         << QByteArray("\x80 \x91x\x92 \x93y\x94 \x85");
        QTest::newRow("oe, S, Z, Y caron") << s(u"œŒšŠžŽŸ") << QByteArray("\x9C\x8C\x9A\x8A\x9E\x8E\x9F");
        QTest::newRow("dashes, trade mark") << s(u"–—™") << QByteArray("\x96\x97\x99");
        // A character with no byte becomes one '?': Ā here gives "a?b".
        QTest::newRow("outside: one ? each") << s(u"aĀb") << QByteArray("a?b");
        // The emoji is a surrogate pair, two UTF-16 units, yet gives one '?', so the encoder works
        // on code points, not units.
        QTest::newRow("outside the BMP: one ?") << s(u"a\U0001F600b") << QByteArray("a?b");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
        // U+0080 has no byte because 0x80 holds the euro sign.
        QTest::newRow("C1 without a byte") << QString(QChar(0x0080)) << QByteArray("?");
        // The five bytes Windows-1252 leaves unassigned travel as the code points of the same
        // number, which is what lets every byte survive decode then encode.
        QTest::newRow("unassigned bytes kept") << s(u"\u0081\u008D\u008F\u0090\u009D")
                                               << QByteArray("\x81\x8D\x8F\x90\x9D");
        QTest::newRow("line ends untouched") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
        // U+2028 and U+0085 are Unicode line breaks; turned into '?', they can never split a
        // profile line.
        QTest::newRow("outside never breaks a line") << s(u"x\u2028y\u0085z") << QByteArray("x?y?z");
    }

    void encode()
    {
        QFETCH(QString, texte);
        QFETCH(QByteArray, octets);
        QCOMPARE(Cp1252::encode(texte), octets);
    }

    void decodeEveryByteAndBack()
    {
        // All 256 byte values in order, so decode must give exactly one character per byte and
        // encode must bring back the same array.
        QByteArray tous;
        for (int b = 0; b < 256; ++b)
            tous.append(char(b));
        const QString texte = Cp1252::decode(tous);
        QCOMPARE(texte.size(), 256);
        // Spot checks: 0x80 becomes the euro sign, an unassigned byte keeps its number, 0x9F
        // becomes Ÿ and the upper Latin-1 half maps straight.
        QCOMPARE(texte[0x80], QChar(0x20AC));
        QCOMPARE(texte[0x81], QChar(0x0081));
        QCOMPARE(texte[0x9F], QChar(0x0178));
        QCOMPARE(texte[0xE9], QChar(0x00E9));
        QCOMPARE(texte[0xFF], QChar(0x00FF));
        QCOMPARE(Cp1252::encode(texte), tous);
    }

    // --- Profile reads ----------------------------------------------------

    void readString_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("attendu");

        const QString perso = QStringLiteral("Personnalisation");
        const QString client = QStringLiteral("Client");
        QTest::newRow("plain") << QByteArray("[Personnalisation]\r\nClient=Dupont\r\n")
                               << perso << client << QStringLiteral("Dupont");
        QTest::newRow("accented section and key")
            << QByteArray("[Param\xE9trage]\r\nEffectu\xE9=Oui\r\n") << s(u"Paramétrage")
            << s(u"Effectué") << QStringLiteral("Oui");
        // Section and key names match ignoring case; the next rows show the folding covers
        // accented capitals and the œ/Œ pair too, whether the capitals are in the file or in the
        // request.
        QTest::newRow("ascii case") << QByteArray("[personnalisation]\r\nCLIENT=x\r\n") << perso
                                    << client << QStringLiteral("x");
        QTest::newRow("accented upper in file")
            << QByteArray("[PERSONNALISATION]\r\nR\xC9GION=3\r\n") << perso << s(u"Région")
            << QStringLiteral("3");
        QTest::newRow("accented upper asked")
            << QByteArray("[Personnalisation]\r\nR\xE9gion=3\r\n") << perso << s(u"RÉGION")
            << QStringLiteral("3");
        QTest::newRow("oe ligature case") << QByteArray("[C\x8CUR]\r\nT\xC9L=1\r\n") << s(u"cœur")
                                          << s(u"Tél") << QStringLiteral("1");
        QTest::newRow("accented value")
            << QByteArray("[Personnalisation]\r\nClient=Soci\xE9t\xE9 G\xE9n\xE9rale \x80\r\n")
            << perso << client << s(u"Société Générale €");
        // Spaces and tabs are trimmed around the bracketed name, the key and the value, but not
        // inside the value.
        QTest::newRow("blanks around names and value")
            << QByteArray(" \t[ Personnalisation ]  \r\n \tClient \t=  Dupont et fils \t\r\n")
            << perso << client << QStringLiteral("Dupont et fils");
        // One matching pair of double or single quotes around the trimmed value is removed and
        // what is inside kept as is, blanks included; a mismatched pair or a lone quote stays.
        QTest::newRow("double quotes off") << QByteArray("[Personnalisation]\r\nClient=\" Dupont \"\r\n")
                                           << perso << client << QStringLiteral(" Dupont ");
        QTest::newRow("single quotes off") << QByteArray("[Personnalisation]\r\nClient='x'\r\n")
                                           << perso << client << QStringLiteral("x");
        QTest::newRow("quotes not a pair") << QByteArray("[Personnalisation]\r\nClient=\"x'\r\n")
                                           << perso << client << QStringLiteral("\"x'");
        QTest::newRow("one quote alone") << QByteArray("[Personnalisation]\r\nClient=\"\r\n") << perso
                                         << client << QStringLiteral("\"");
        // LF-only and CR-only files are read too, and a section before the wanted one is passed
        // over.
        QTest::newRow("LF line ends") << QByteArray("[A]\nx=1\n[Personnalisation]\nClient=lf\n")
                                      << perso << client << QStringLiteral("lf");
        QTest::newRow("CR line ends") << QByteArray("[A]\rx=1\r[Personnalisation]\rClient=cr\r") << perso
                                      << client << QStringLiteral("cr");
        QTest::newRow("no line end at the end") << QByteArray("[Personnalisation]\r\nClient=fin")
                                                << perso << client << QStringLiteral("fin");
        // With duplicates the first matching key wins, and only the first matching section is
        // searched, so a key that exists only in a later copy of the section gives the default.
        QTest::newRow("first of two keys") << QByteArray("[Personnalisation]\r\nClient=A\r\nclient=B\r\n")
                                           << perso << client << QStringLiteral("A");
        QTest::newRow("first of two sections")
            << QByteArray("[Personnalisation]\r\nClient=A\r\n[personnalisation]\r\nClient=B\r\n")
            << perso << client << QStringLiteral("A");
        QTest::newRow("key only in the second of two sections")
            << QByteArray("[Personnalisation]\r\nMail=m\r\n[PERSONNALISATION]\r\nClient=B\r\n")
            << perso << client << QStringLiteral("<défaut>");
        // A line whose first non-blank character is ';' is a comment, even when it looks like the
        // key.
        QTest::newRow("comment") << QByteArray("[Personnalisation]\r\n;Client=X\r\n  ; Client=Y\r\n")
                                 << perso << client << QStringLiteral("<défaut>");
        QTest::newRow("no equals sign") << QByteArray("[Personnalisation]\r\nClient\r\n") << perso
                                        << client << QStringLiteral("<défaut>");
        QTest::newRow("other section") << QByteArray("[Autre]\r\nClient=X\r\n[Personnalisation]\r\n")
                                       << perso << client << QStringLiteral("<défaut>");
        QTest::newRow("before any section") << QByteArray("Client=X\r\n[Personnalisation]\r\n") << perso
                                            << client << QStringLiteral("<défaut>");
        // A key present with nothing after '=' gives an empty string, not the default.
        QTest::newRow("present but empty") << QByteArray("[Personnalisation]\r\nClient=\r\n") << perso
                                           << client << QString();
        // The value starts after the first '=', so any later '=' belongs to it.
        QTest::newRow("equals sign in value") << QByteArray("[Mail]\r\nAdresse=a=b@c.fr\r\n")
                                              << QStringLiteral("Mail") << QStringLiteral("Adresse")
                                              << QStringLiteral("a=b@c.fr");
        // The file's key "Free  " is trimmed to "Free" and then matched against "free" ignoring
        // case.
        QTest::newRow("key with spaces") << QByteArray("[SMTP]\r\n0 - Inconnu=\r\nFree  =  smtp.free.fr\r\n")
                                         << QStringLiteral("SMTP") << QStringLiteral("free")
                                         << QStringLiteral("smtp.free.fr");
        QTest::newRow("empty file") << QByteArray() << perso << client << QStringLiteral("<défaut>");
    }

    void readString()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(QString, attendu);
        poser(fichier);
        const ProfileFile profil(chemin());
        // Every row asks with the same default, so "<défaut>" as the expected value means the
        // lookup found nothing.
        QCOMPARE(profil.readString(section, cle, s(u"<défaut>")), attendu);
        // Reading changes nothing.
        QCOMPARE(contenu(), fichier);
    }

    void readInt_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        QTest::addColumn<int>("attendu");
        // Parsing takes an optional leading minus and then the digits that follow, stopping at the
        // first other character; no digits give 0, and a plus sign counts as no digits.
        QTest::newRow("3") << QByteArray("3") << 3;
        QTest::newRow("3abc") << QByteArray("3abc") << 3;
        QTest::newRow("abc") << QByteArray("abc") << 0;
        QTest::newRow("empty") << QByteArray("") << 0;
        QTest::newRow("-1") << QByteArray("-1") << -1;
        QTest::newRow("-12x") << QByteArray("-12x") << -12;
        QTest::newRow("minus alone") << QByteArray("-") << 0;
        QTest::newRow("minus letters") << QByteArray("-abc") << 0;
        QTest::newRow("plus sign") << QByteArray("+5") << 0;
        // Blanks and quotes are stripped as for readString before parsing, so "  42 \t" gives 42
        // and "\"5\"" gives 5.
        QTest::newRow("blanks") << QByteArray("  42 \t") << 42;
        QTest::newRow("leading zeros") << QByteArray("007") << 7;
        QTest::newRow("space inside") << QByteArray("12 34") << 12;
        QTest::newRow("decimal") << QByteArray("2,5") << 2;
        QTest::newRow("quoted") << QByteArray("\"5\"") << 5;
        QTest::newRow("int max") << QByteArray("2147483647") << INT_MAX;
        QTest::newRow("int min") << QByteArray("-2147483648") << INT_MIN;
        // Out-of-range values clamp: 99999999999 becomes INT_MAX and its negative INT_MIN.
        QTest::newRow("too big") << QByteArray("99999999999") << INT_MAX;
        QTest::newRow("too small") << QByteArray("-99999999999") << INT_MIN;
    }

    void readInt()
    {
        QFETCH(QByteArray, valeur);
        QFETCH(int, attendu);
        // The key is spelled with byte 0xE9, so Cles::Region has to match it through the
        // Windows-1252 decoding.
        poser("[Personnalisation]\r\nR\xE9gion=" + valeur + "\r\n");
        const ProfileFile profil(chemin());
        // No row expects 77, so each result comes from the file: even an empty value gives 0
        // rather than the default.
        QCOMPARE(profil.readInt(Cles::Personnalisation, Cles::Region, 77), attendu);
    }

    void readMissing()
    {
        // No file, then a file without the section, then without the key.
        const ProfileFile profil(chemin());
        QCOMPARE(profil.readInt(Cles::Personnalisation, Cles::Region, -1), -1);
        QCOMPARE(profil.readString(Cles::Personnalisation, Cles::Surface, u"2000"), QStringLiteral("2000"));
        // Reading a missing file creates nothing.
        QVERIFY(!QFile::exists(chemin()));
        poser("[Autre]\r\nR\xE9gion=4\r\n");
        QCOMPARE(profil.readInt(Cles::Personnalisation, Cles::Region, -1), -1);
        poser("[Personnalisation]\r\nSurface=1\r\n");
        QCOMPARE(profil.readInt(Cles::Personnalisation, Cles::Region, 9), 9);
        // Called without a default, readString gives an empty QString for a missing key.
        QCOMPARE(profil.readString(Cles::Personnalisation, Cles::Client), QString());
    }

    void readsSeeEveryChange()
    {
        // Nothing is cached: a change made behind the object's back shows at once.
        ProfileFile profil(chemin());
        QVERIFY(profil.write(u"A", u"x", QStringLiteral("1")));
        QCOMPARE(profil.readString(u"A", u"x"), QStringLiteral("1"));
        poser("[A]\r\nx=2\r\n");
        QCOMPARE(profil.readString(u"A", u"x"), QStringLiteral("2"));
        // With the file gone, reads fall back to the given default.
        QFile::remove(chemin());
        QCOMPARE(profil.readString(u"A", u"x", u"d"), QStringLiteral("d"));
    }

    void longValuesComeBackWhole()
    {
        // 300 characters cycling through a to z, with é at index 253; reading must return all 300
        // unchanged.
        QString longue;
        for (int i = 0; i < 300; ++i)
            longue.append(QChar(u'a' + i % 26));
        longue[253] = QChar(0xE9); // an accent across the old cut
        ProfileFile profil(chemin());
        QVERIFY(profil.write(Cles::Personnalisation, Cles::Client, longue));
        QCOMPARE(profil.readString(Cles::Personnalisation, Cles::Client).size(), 300);
        QCOMPARE(profil.readString(Cles::Personnalisation, Cles::Client), longue);

        // A provider list far past 510 characters of names.
        QStringList noms;
        for (int i = 0; i < 40; ++i)
            noms << QStringLiteral("Fournisseur numéro %1").arg(i, 2, 10, QLatin1Char('0'));
        for (const QString &nom : noms)
            QVERIFY(profil.write(Cles::SectionSmtp, nom, QStringLiteral("smtp.exemple.fr")));
        // Joined with a NUL separator, 40 names of 21 characters give 40 × 21 + 39 = 879
        // characters, well past 510.
        QVERIFY(noms.join(QChar()).size() > 510);
        // Each new key goes after the section's last key, so keys returns the names in writing
        // order.
        QCOMPARE(profil.keys(Cles::SectionSmtp), noms);
    }

    void keys_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QStringList>("cles");
        QTest::addColumn<QStringList>("entrees");
        // One section holding a comment, a line without '=', a blank line and keys with empty
        // values; keys lists only lines with '=', spelled as in the file and in file order, and
        // the surrounding sections add nothing.
        const QByteArray smtp = "[Vexomar]\r\nNom=V\r\n"
                                "[smtp]\r\n0 - Inconnu=\r\nOrange = smtp.orange.fr\r\n; Wanadoo=x\r\n"
                                "note\r\n\r\nFree=smtp.free.fr\r\nCl\xE9=\r\n[Autre]\r\nX=1\r\n";
        const QStringList fai = {QStringLiteral("0 - Inconnu"), QStringLiteral("Orange"),
                                 QStringLiteral("Free"), s(u"Clé")};
        QTest::newRow("file order, as spelled") << smtp << fai << fai;
        // With no key found, keys is empty while keyEntries still holds one null string, so a
        // caller of keyEntries always gets at least one entry.
        QTest::newRow("empty section") << QByteArray("[SMTP]\r\n[Autre]\r\nX=1\r\n") << QStringList()
                                       << QStringList{QString()};
        QTest::newRow("only comments") << QByteArray("[SMTP]\r\n;a=b\r\n") << QStringList()
                                       << QStringList{QString()};
        QTest::newRow("missing section") << QByteArray("[Autre]\r\nX=1\r\n") << QStringList()
                                         << QStringList{QString()};
        QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList{QString()};
    }

    void keys()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QStringList, cles);
        QFETCH(QStringList, entrees);
        poser(fichier);
        const ProfileFile profil(chemin());
        QCOMPARE(profil.keys(Cles::SectionSmtp), cles);
        QCOMPARE(profil.keyEntries(Cles::SectionSmtp), entrees);
    }

    void keysWithoutFile()
    {
        // A missing file behaves like a missing section for both calls.
        const ProfileFile profil(chemin());
        QCOMPARE(profil.keys(Cles::SectionSmtp), QStringList());
        QCOMPARE(profil.keyEntries(Cles::SectionSmtp), QStringList{QString()});
    }

    // --- Profile writes ---------------------------------------------------

    void write_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QVariant>("valeur");
        QTest::addColumn<QByteArray>("apres");

        const QString a = QStringLiteral("A");
        const QString x = QStringLiteral("x");
        // A default-constructed QVariant, which valeurDe turns into nullopt: the rows that use it
        // delete.
        const QVariant supprimer;

        // A missing file is created holding the section header and the key, each line ended with
        // CR LF and the names encoded in Windows-1252.
        QTest::newRow("creates the file")
            << false << QByteArray() << QStringLiteral("Personnalisation") << s(u"Région")
            << QVariant(QStringLiteral("3")) << QByteArray("[Personnalisation]\r\nR\xE9gion=3\r\n");
        // A new key goes straight after the section's last key, ahead of the blank line before the
        // next section; "x0" is not taken for "x", so names match whole.
        QTest::newRow("new key after the section's last key")
            << true << QByteArray("[A]\r\nw=1\r\nx0=2\r\n\r\n[B]\r\ny=2\r\n") << a << x
            << QVariant(QStringLiteral("9"))
            << QByteArray("[A]\r\nw=1\r\nx0=2\r\nx=9\r\n\r\n[B]\r\ny=2\r\n");
        // In a section without keys the new line comes right after the header.
        QTest::newRow("new key in a section without keys")
            << true << QByteArray("[A]\r\n[B]\r\ny=2\r\n") << a << x << QVariant(QStringLiteral("1"))
            << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
        // A section not in the file is appended at the end.
        QTest::newRow("new section at the end")
            << true << QByteArray("[B]\r\ny=2\r\n") << s(u"Paramétrage") << s(u"Effectué")
            << QVariant(QStringLiteral("Oui"))
            << QByteArray("[B]\r\ny=2\r\n[Param\xE9trage]\r\nEffectu\xE9=Oui\r\n");
        // A found key keeps the file's spelling of section and key; only the value changes.
        QTest::newRow("replaced in place, spelling of the file")
            << true << QByteArray("[Personnalisation]\r\nR\xC9GION=1\r\nClient=A\r\n")
            << QStringLiteral("personnalisation") << s(u"région") << QVariant(QStringLiteral("4"))
            << QByteArray("[Personnalisation]\r\nR\xC9GION=4\r\nClient=A\r\n");
        QTest::newRow("replaced in the middle, order kept")
            << true << QByteArray("[A]\r\nv=1\r\nx=2\r\nz=3\r\n") << a << x
            << QVariant(s(u"Société"))
            << QByteArray("[A]\r\nv=1\r\nx=Soci\xE9t\xE9\r\nz=3\r\n");
        // Only the matched line is rewritten, as trimmed key, '=', value and CR LF, its blanks and
        // quotes dropped; the comment, LF ends, blank line and unknown section stay byte for byte.
        QTest::newRow("other bytes untouched")
            << true << QByteArray("; note\n[A]\n  x = \"1\"\t\ny=2\n\n[Inconnue]\nq=r\n") << a << x
            << QVariant(QStringLiteral("5"))
            << QByteArray("; note\n[A]\nx=5\r\ny=2\n\n[Inconnue]\nq=r\n");
        // Only the first match is written, in the first matching section, the same one reads
        // choose.
        QTest::newRow("first of two keys replaced")
            << true << QByteArray("[A]\r\nx=1\r\nX=2\r\n") << a << x << QVariant(QStringLiteral("3"))
            << QByteArray("[A]\r\nx=3\r\nX=2\r\n");
        QTest::newRow("first of two sections written")
            << true << QByteArray("[A]\r\nv=1\r\n[a]\r\nx=2\r\n") << a << x << QVariant(QStringLiteral("3"))
            << QByteArray("[A]\r\nv=1\r\nx=3\r\n[a]\r\nx=2\r\n");
        // A last line without an end gets CR LF before anything is appended, so the new line
        // cannot merge with it.
        QTest::newRow("file ended without a line end")
            << true << QByteArray("[A]\r\nv=1") << a << x << QVariant(QStringLiteral("2"))
            << QByteArray("[A]\r\nv=1\r\nx=2\r\n");
        QTest::newRow("new section after a last line without end")
            << true << QByteArray("[B]\r\nv=1") << a << x << QVariant(QStringLiteral("2"))
            << QByteArray("[B]\r\nv=1\r\n[A]\r\nx=2\r\n");
        // A rewritten last line always ends with CR LF.
        QTest::newRow("last line replaced") << true << QByteArray("[A]\r\nx=1") << a << x
                                            << QVariant(QStringLiteral("2")) << QByteArray("[A]\r\nx=2\r\n");
        QTest::newRow("empty value") << true << QByteArray("[A]\r\nx=1\r\n") << a << x << QVariant(QString())
                                     << QByteArray("[A]\r\nx=\r\n");
        // The value is written as given, with no trimming or quoting, even with ';', quotes or
        // '='.
        QTest::newRow("value written as it stands")
            << true << QByteArray() << a << x << QVariant(QStringLiteral("  a ; \"b\" = c "))
            << QByteArray("[A]\r\nx=  a ; \"b\" = c \r\n");
        // Each character outside Windows-1252 becomes one '?'.
        QTest::newRow("outside Windows-1252") << true << QByteArray() << a << x
                                              << QVariant(s(u"Ā\U0001F600z")) << QByteArray("[A]\r\nx=??z\r\n");
        // CR, LF and NUL each become one space, so a value stays on one line: "\r\n" gives two
        // spaces and no second key or section can appear.
        QTest::newRow("CR LF in value")
            << true << QByteArray("[A]\r\nx=1\r\n") << a << x
            << QVariant(QStringLiteral("a\r\n[A]\r\nv=2")) << QByteArray("[A]\r\nx=a  [A]  v=2\r\n");
        QTest::newRow("lone LF and CR in value") << true << QByteArray() << a << x
                                                 << QVariant(QStringLiteral("a\nb\rc"))
                                                 << QByteArray("[A]\r\nx=a b c\r\n");
        QTest::newRow("NUL in value") << true << QByteArray() << a << x
                                      << QVariant(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                                      << QByteArray("[A]\r\nx=a b\r\n");
        // The same replacement applies to key and section names.
        QTest::newRow("LF in key") << true << QByteArray() << a << QStringLiteral("x\n[B]\ny")
                                   << QVariant(QStringLiteral("1")) << QByteArray("[A]\r\nx [B] y=1\r\n");
        QTest::newRow("CR in section") << true << QByteArray() << QStringLiteral("A]\r[B") << x
                                       << QVariant(QStringLiteral("1")) << QByteArray("[A] [B]\r\nx=1\r\n");
        // Deleting removes the key's whole line.
        QTest::newRow("delete") << true << QByteArray("[A]\r\nw=1\r\nx=2\r\ny=3\r\n") << a << x << supprimer
                                << QByteArray("[A]\r\nw=1\r\ny=3\r\n");
        // Deleting matches names ignoring case, accents included; the emptied section keeps its
        // header.
        QTest::newRow("delete, accented names in another case")
            << true << QByteArray("[Param\xE9trage]\r\nEffectu\xE9=Oui\r\n[B]\r\n")
            << s(u"PARAMÉTRAGE") << s(u"EFFECTUÉ") << supprimer << QByteArray("[Param\xE9trage]\r\n[B]\r\n");
        QTest::newRow("delete the first of two keys")
            << true << QByteArray("[A]\r\nx=1\r\nx=2\r\n") << a << x << supprimer << QByteArray("[A]\r\nx=2\r\n");
        // Deleting the last line, even one without its line end, leaves the file ending with the
        // line before.
        QTest::newRow("delete the last line without end")
            << true << QByteArray("[A]\r\nw=1\r\nx=2") << a << x << supprimer << QByteArray("[A]\r\nw=1\r\n");
        // Deleting an absent key leaves every byte alone, LF ends and the missing final line end
        // included.
        QTest::newRow("delete a missing key") << true << QByteArray("[A]\nw=1") << a << x << supprimer
                                              << QByteArray("[A]\nw=1");
    }

    void write()
    {
        QFETCH(bool, existe);
        QFETCH(QByteArray, avant);
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(QVariant, valeur);
        QFETCH(QByteArray, apres);
        if (existe)
            poser(avant);
        ProfileFile profil(chemin());
        // write returns true on every row, deletions included.
        QVERIFY(profil.write(section, cle, valeurDe(valeur)));
        QCOMPARE(contenu(), apres);
    }

    void writeReadsBack_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("relu");
        QTest::newRow("accents") << s(u"Paramétrage") << s(u"Effectué") << s(u"Société € œ")
                                 << s(u"Société € œ");
        // Blanks written around a value are trimmed on reading, so they do not come back.
        QTest::newRow("blanks around the value") << QStringLiteral("A") << QStringLiteral("x")
                                                 << QStringLiteral("  a b\t") << QStringLiteral("a b");
        QTest::newRow("CR LF in value") << QStringLiteral("A") << QStringLiteral("x")
                                        << QStringLiteral("a\r\nb") << QStringLiteral("a  b");
        QTest::newRow("NUL in value") << QStringLiteral("A") << QStringLiteral("x")
                                      << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                                      << QStringLiteral("a b");
        // Reading applies the same replacement to the names it is given, so "x\ny" finds the key
        // written as "x y".
        QTest::newRow("LF in key") << QStringLiteral("A") << QStringLiteral("x\ny") << QStringLiteral("1")
                                   << QStringLiteral("1");
        QTest::newRow("CR in section") << QStringLiteral("A\rB") << QStringLiteral("x")
                                       << QStringLiteral("1") << QStringLiteral("1");
        QTest::newRow("outside Windows-1252") << QStringLiteral("A") << QStringLiteral("x") << s(u"aĀ")
                                              << QStringLiteral("a?");
    }

    void writeReadsBack()
    {
        QFETCH(QString, section);
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QFETCH(QString, relu);
        ProfileFile profil(chemin());
        QVERIFY(profil.write(section, cle, valeur));
        // Read with the names used for writing; "<rien>" would mean they failed to match.
        QCOMPARE(profil.readString(section, cle, u"<rien>"), relu);
        // Exactly two CR LF, the header and one key line, whatever breaks the value or names held.
        QCOMPARE(contenu().count("\r\n"), 2);
    }

    void deleteWithoutFileCreatesNothing()
    {
        ProfileFile profil(chemin());
        // Deleting without a file succeeds and creates no file.
        QVERIFY(profil.remove(Cles::SectionSmtp, u"Free"));
        QVERIFY(!QFile::exists(chemin()));
    }

    void nullStringWritesEmptyValue()
    {
        // An empty line edit gives a null QString: that is a value, not a deletion.
        ProfileFile profil(chemin());
        QVERIFY(profil.write(Cles::Personnalisation, Cles::Surface, QString()));
        QCOMPARE(contenu(), QByteArray("[Personnalisation]\r\nSurface=\r\n"));
        // The key is present, so the default "2000" is not used.
        QCOMPARE(profil.readString(Cles::Personnalisation, Cles::Surface, u"2000"), QString());
    }

    void injectionAddsNoKey()
    {
        ProfileFile profil(chemin());
        // The value carries line breaks and text shaped like a key and a section header; after
        // writing, the section holds only Client, no Région key is found and no SMTP section has
        // keys.
        QVERIFY(profil.write(Cles::Personnalisation, Cles::Client,
                             s(u"Dupont\r\nRégion=4\n[SMTP]\rPirate=smtp.pirate.fr")));
        QCOMPARE(profil.keys(Cles::Personnalisation), QStringList{QStringLiteral("Client")});
        QCOMPARE(profil.readInt(Cles::Personnalisation, Cles::Region, -1), -1);
        QCOMPARE(profil.keys(Cles::SectionSmtp), QStringList());
        QCOMPARE(contenu().count("\r\n"), 2);
    }

    void writeIntegers()
    {
        ProfileFile profil(chemin());
        // Integers are written as decimal text; new sections are appended in the order written.
        QVERIFY(profil.writeInt(Cles::Personnalisation, Cles::Region, -1));
        QVERIFY(profil.writeInt(Cles::Disposition, Cles::FaiLeft, 4215));
        QCOMPARE(contenu(), QByteArray("[Personnalisation]\r\nR\xE9gion=-1\r\n[Disposition]\r\nfFAI.Left=4215\r\n"));
    }

    // --- Failed writes ----------------------------------------------------

    void writeToADirectoryFails()
    {
        // A folder at the file's path makes every write fail.
        QVERIFY(QDir().mkpath(chemin()));
        ProfileFile profil(chemin());
        QVERIFY(!profil.write(u"A", u"x", QStringLiteral("1")));
        // remove reports the failure too, and the folder is left as it was.
        QVERIFY(!profil.remove(u"A", u"x"));
        QVERIFY(QFileInfo(chemin()).isDir());
        // Reads of something that is no file give the defaults.
        QCOMPARE(profil.readString(u"A", u"x", u"d"), QStringLiteral("d"));
        QCOMPARE(profil.readInt(u"A", u"x", 5), 5);
        // keyEntries keeps its one-null-string form here as well.
        QCOMPARE(profil.keyEntries(u"A"), QStringList{QString()});
    }

    void writeIntoMissingFolderFails()
    {
        // write does not create missing parent folders.
        const QString ailleurs = m_dir->filePath(QStringLiteral("absent/vexomar.ini"));
        ProfileFile profil(ailleurs);
        QVERIFY(!profil.write(u"A", u"x", QStringLiteral("1")));
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("absent"))));
    }

    void writeIntoReadOnlyFolderFails()
    {
#ifdef Q_OS_UNIX
        // root ignores the folder's permission bits, so the write would go through.
        if (::geteuid() == 0)
            QSKIP("root writes into any folder");
#endif
        poser("[A]\r\nx=1\r\n");
        // Only the folder loses write permission; the file itself stays writable, and that is
        // enough to make write fail.
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner);
        ProfileFile profil(chemin());
        const bool ecrit = profil.write(u"A", u"x", QStringLiteral("2"));
        // Permissions come back before any check, so a failing check cannot leave a folder that
        // cleanup cannot remove.
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!ecrit);
        QCOMPARE(contenu(), QByteArray("[A]\r\nx=1\r\n"));
    }

    void failedWriteLeavesTheOldFile()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a file size limit");
#else
        // A real failure in the middle of writing: the process may not write
        // files past 64 bytes. The old file must come out whole and no
        // half-written file may be left beside it.
        const QByteArray avant("[A]\r\nx=1\r\n");
        poser(avant);
        rlimit ancienne{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &ancienne), 0);
        // Going past the size limit raises SIGXFSZ, which would end the process; ignored, it turns
        // into a failed write instead.
        const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = ancienne;
        // 64 bytes is more than the old file's 10 but far less than the new content, which carries
        // 200 'z' characters.
        limite.rlim_cur = 64;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
        ProfileFile profil(chemin());
        // The limit and the handler are put back right after this write, before any check, so a
        // failing check cannot leave the rest of the run limited.
        const bool ecrit = profil.write(u"A", u"y", QString(200, QLatin1Char('z')));
        ::setrlimit(RLIMIT_FSIZE, &ancienne);
        std::signal(SIGXFSZ, ancienSignal);

        QVERIFY(!ecrit);
        QCOMPARE(contenu(), avant);
        // Hidden and system entries are listed too, so a leftover temporary file of any kind would
        // show.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("vexomar.ini")});
        // And the next write, with room again, goes through.
        QVERIFY(profil.write(u"A", u"y", QStringLiteral("2")));
        QCOMPARE(contenu(), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
#endif
    }

    // --- Saved inputs -----------------------------------------------------

    void loadWithoutFile()
    {
        const ProfileFile profil(chemin());
        // With no file every field takes its default: -1 for the two choices, "2000" and "1" for
        // the areas, empty texts and provider 0.
        const SaisiesSauvees lues = lireSaisies(profil);
        QCOMPARE(lues.region, -1);
        QCOMPARE(lues.coefficient, -1);
        QCOMPARE(lues.surface, QStringLiteral("2000"));
        QCOMPARE(lues.pente, QStringLiteral("1"));
        QCOMPARE(lues.client, QString());
        QCOMPARE(lues.affaire, QString());
        QCOMPARE(lues.mail, QString());
        QCOMPARE(lues.smtp, 0);
        // The window shows the first provider, the missing key compares as -1.
        QVERIFY(saisiesModifiees(profil, lues));
        SaisiesSauvees sansFai = lues;
        sansFai.smtp = -1;
        QVERIFY(!saisiesModifiees(profil, sansFai));
        // Neither reading nor comparing creates the file.
        QVERIFY(!QFile::exists(chemin()));
    }

    void loadFromBytes()
    {
        // Section and keys in other cases still match, and the numbers follow readInt: "3abc"
        // gives 3, "abc" 0; the literal is split after \x93 because the hex escape would otherwise
        // swallow the following D.
        poser("[SMTP]\r\n0 - Inconnu=\r\n"
              "[PERSONNALISATION]\r\nR\xC9GION=3abc\r\ncoefficient=abc\r\nSurface = 1500,5 \r\n"
              "Pente=2\r\nClient=Soci\xE9t\xE9 \x93" "Dupont\x94\r\nAffaire=Parking\r\nMail=a@b.fr\r\nSMTP=4\r\n");
        const SaisiesSauvees lues = lireSaisies(ProfileFile(chemin()));
        QCOMPARE(lues.region, 3);
        QCOMPARE(lues.coefficient, 0);
        QCOMPARE(lues.surface, QStringLiteral("1500,5"));
        QCOMPARE(lues.pente, QStringLiteral("2"));
        // 0x93 and 0x94 decode to curly double quotes, which quote stripping leaves alone.
        QCOMPARE(lues.client, s(u"Société “Dupont”"));
        QCOMPARE(lues.affaire, QStringLiteral("Parking"));
        QCOMPARE(lues.mail, QStringLiteral("a@b.fr"));
        QCOMPARE(lues.smtp, 4);
    }

    void saveExactBytes()
    {
        ProfileFile profil(chemin());
        SaisiesSauvees saisies;
        saisies.region = 2;
        saisies.coefficient = 5;
        saisies.surface = QStringLiteral("1500,5");
        saisies.pente = QStringLiteral("3");
        saisies.client = s(u"Société Dupont");
        saisies.affaire = QStringLiteral("Parking Nord");
        saisies.mail = QStringLiteral("jean@exemple.fr");
        saisies.smtp = 4;
        // The eight keys are written in a fixed order into the Personnalisation section, integers
        // as decimal text.
        QVERIFY(ecrireSaisies(profil, saisies));
        QCOMPARE(contenu(), QByteArray("[Personnalisation]\r\nR\xE9gion=2\r\nCoefficient=5\r\n"
                                       "Surface=1500,5\r\nPente=3\r\nClient=Soci\xE9t\xE9 Dupont\r\n"
                                       "Affaire=Parking Nord\r\nMail=jean@exemple.fr\r\nSMTP=4\r\n"));
        // Reading back gives equal inputs, and the comparison then finds nothing changed.
        QCOMPARE(lireSaisies(profil), saisies);
        QVERIFY(!saisiesModifiees(profil, saisies));
    }

    void saveNothingSelected()
    {
        ProfileFile profil(chemin());
        SaisiesSauvees vides;
        vides.smtp = -1;
        // The -1 choices and the empty texts are written as such, each key with a line of its own.
        QVERIFY(ecrireSaisies(profil, vides));
        QCOMPARE(contenu(), QByteArray("[Personnalisation]\r\nR\xE9gion=-1\r\nCoefficient=-1\r\n"
                                       "Surface=\r\nPente=\r\nClient=\r\nAffaire=\r\nMail=\r\nSMTP=-1\r\n"));
        const SaisiesSauvees lues = lireSaisies(profil);
        QCOMPARE(lues.region, -1);
        QCOMPARE(lues.coefficient, -1);
        // Saved empty, an area stays empty: the default is for a missing key only.
        QCOMPARE(lues.surface, QString());
        QCOMPARE(lues.pente, QString());
        // Empty saved areas compare equal to empty inputs.
        QVERIFY(!saisiesModifiees(profil, vides));
    }

    void saveKeepsTheRestOfTheFile()
    {
        // A fixture with a comment, another section first, a key the inputs do not know, a blank
        // line and an LF-ended section after.
        poser("; r\xE9glages\r\n[SMTP]\r\n0 - Inconnu=\r\nFree=smtp.free.fr\r\n"
              "[Personnalisation]\r\nSMTP=1\r\nClient=Ancien\r\nInconnue=x\r\n\r\n"
              "[Position]\nVisible=0\n");
        ProfileFile profil(chemin());
        SaisiesSauvees saisies;
        saisies.region = 0;
        saisies.surface = QStringLiteral("10");
        saisies.pente = QStringLiteral("5");
        saisies.client = QStringLiteral("Nouveau");
        saisies.smtp = 1;
        QVERIFY(ecrireSaisies(profil, saisies));
        // Keys already present are rewritten in place; the missing ones follow the section's last
        // key in writing order, ahead of the blank line; the comment, the unknown key and the LF
        // lines stay; the coefficient, never set, is written as -1.
        QCOMPARE(contenu(), QByteArray("; r\xE9glages\r\n[SMTP]\r\n0 - Inconnu=\r\nFree=smtp.free.fr\r\n"
                                       "[Personnalisation]\r\nSMTP=1\r\nClient=Nouveau\r\nInconnue=x\r\n"
                                       "R\xE9gion=0\r\nCoefficient=-1\r\nSurface=10\r\nPente=5\r\n"
                                       "Affaire=\r\nMail=\r\n\r\n[Position]\nVisible=0\n"));
        QCOMPARE(lireSaisies(profil), saisies);
    }

    void saveReportsFailure()
    {
        QVERIFY(QDir().mkpath(chemin()));
        ProfileFile profil(chemin());
        // A failed write comes back as false through ecrireSaisies as well.
        QVERIFY(!ecrireSaisies(profil, SaisiesSauvees()));
    }

    void changed_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QVariant>("affiche");
        QTest::addColumn<bool>("modifie");
        // A single field is enough and the comparison is exact: a change of case, one accent, a
        // trailing blank or -1 against a saved 2 all count.
        QTest::newRow("nothing") << QString() << QVariant() << false;
        QTest::newRow("region") << QStringLiteral("region") << QVariant(1) << true;
        QTest::newRow("region none") << QStringLiteral("region") << QVariant(-1) << true;
        QTest::newRow("coefficient") << QStringLiteral("coefficient") << QVariant(0) << true;
        QTest::newRow("surface") << QStringLiteral("surface") << QVariant(QStringLiteral("2001")) << true;
        QTest::newRow("surface emptied") << QStringLiteral("surface") << QVariant(QString()) << true;
        QTest::newRow("slope") << QStringLiteral("pente") << QVariant(QStringLiteral("2")) << true;
        QTest::newRow("client, case only") << QStringLiteral("client") << QVariant(s(u"société dupont")) << true;
        QTest::newRow("client, accent only") << QStringLiteral("client") << QVariant(s(u"Societé Dupont")) << true;
        QTest::newRow("client, trailing space") << QStringLiteral("client") << QVariant(s(u"Société Dupont "))
                                                << true;
        QTest::newRow("project") << QStringLiteral("affaire") << QVariant(QStringLiteral("Parking sud")) << true;
        QTest::newRow("mail") << QStringLiteral("mail") << QVariant(QStringLiteral("Jean@exemple.fr")) << true;
        QTest::newRow("provider") << QStringLiteral("smtp") << QVariant(0) << true;
    }

    void changed()
    {
        QFETCH(QString, champ);
        QFETCH(QVariant, affiche);
        QFETCH(bool, modifie);
        // The saved inputs; each row starts from them and changes one field at most.
        poser("[Personnalisation]\r\nR\xE9gion=2\r\nCoefficient=5\r\nSurface=1500\r\nPente=3\r\n"
              "Client=Soci\xE9t\xE9 Dupont\r\nAffaire=Parking Nord\r\nMail=jean@exemple.fr\r\nSMTP=4\r\n");
        const ProfileFile profil(chemin());
        SaisiesSauvees ecran = lireSaisies(profil);
        if (champ == QLatin1String("region"))
            ecran.region = affiche.toInt();
        else if (champ == QLatin1String("coefficient"))
            ecran.coefficient = affiche.toInt();
        else if (champ == QLatin1String("surface"))
            ecran.surface = affiche.toString();
        else if (champ == QLatin1String("pente"))
            ecran.pente = affiche.toString();
        else if (champ == QLatin1String("client"))
            ecran.client = affiche.toString();
        else if (champ == QLatin1String("affaire"))
            ecran.affaire = affiche.toString();
        else if (champ == QLatin1String("mail"))
            ecran.mail = affiche.toString();
        else if (champ == QLatin1String("smtp"))
            ecran.smtp = affiche.toInt();
        QCOMPARE(saisiesModifiees(profil, ecran), modifie);
    }

    void saveThenNoChange()
    {
        // Saving what the window shows, then asking: nothing changed.
        ProfileFile profil(chemin());
        SaisiesSauvees ecran = lireSaisies(profil);
        // Without a file the defaults already differ, since the shown provider 0 meets a missing
        // key that compares as -1.
        QVERIFY(saisiesModifiees(profil, ecran));
        QVERIFY(ecrireSaisies(profil, ecran));
        // Once what was shown is saved, nothing compares as changed.
        QVERIFY(!saisiesModifiees(profil, ecran));
    }

    // --- Maker's data and quote address -----------------------------------

    void makerDefaults()
    {
        // With no file the maker's data come from built-in values, and the site carries no scheme.
        const InfosConstructeur infos = lireConstructeur(ProfileFile(chemin()));
        QCOMPARE(infos.siteWeb, QStringLiteral("www.vexomar.fr"));
        QCOMPARE(infos.legende,
                 s(u"Vexomar - 14 rue de l'Industrie, 77400 Lagny-sur-Marne\r\nTél.: 01 99 00 42 10"));
        QCOMPARE(lireAdresseDevis(ProfileFile(chemin())), QStringLiteral("devis@vexomar.fr"));
        QVERIFY(!infos.siteWeb.contains(QLatin1String("://")));
    }

    void makerFromFile()
    {
        // The maker section is matched ignoring case; its name and phone replace those parts of
        // the caption, which keeps its pattern with CR LF before the phone label.
        poser("[VEXOMAR]\r\nweb=www.exemple.fr\r\nNom=Exemple\r\nT\xC9L=01 99 00 00 01\r\n"
              "[Mail]\r\nAdresse=achats@exemple.fr\r\n");
        const ProfileFile profil(chemin());
        const InfosConstructeur infos = lireConstructeur(profil);
        QCOMPARE(infos.siteWeb, QStringLiteral("www.exemple.fr"));
        // The postal address was not in the file: the built-in one.
        QCOMPARE(infos.legende,
                 s(u"Exemple - 14 rue de l'Industrie, 77400 Lagny-sur-Marne\r\nTél.: 01 99 00 00 01"));
        QCOMPARE(lireAdresseDevis(profil), QStringLiteral("achats@exemple.fr"));
    }

    void failureMessageNamesTheFile()
    {
        const QString message = messageEchecEnregistrement(QStringLiteral("/opt/vexomar/vexomar.ini"));
        // The path appears with native separators, so on Windows it shows with backslashes.
        QVERIFY(message.contains(QDir::toNativeSeparators(QStringLiteral("/opt/vexomar/vexomar.ini"))));
        QVERIFY(!titreEchecEnregistrement().isEmpty());
    }

    // --- Places -----------------------------------------------------------

    void trailingSeparator_data()
    {
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QString>("attendu");
        // A '/' is added only when the path does not already end with one; roots stay unchanged.
        QTest::newRow("folder") << QStringLiteral("/opt/vexomar") << QStringLiteral("/opt/vexomar/");
        QTest::newRow("already ended") << QStringLiteral("/opt/vexomar/") << QStringLiteral("/opt/vexomar/");
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
        QTest::newRow("drive root") << QStringLiteral("C:/") << QStringLiteral("C:/");
        QTest::newRow("drive folder") << QStringLiteral("C:/Program Files/Vexomar")
                                      << QStringLiteral("C:/Program Files/Vexomar/");
    }

    void trailingSeparator()
    {
        QFETCH(QString, dossier);
        QFETCH(QString, attendu);
        QCOMPARE(avecSeparateurFinal(dossier), attendu);
    }

    void cheminApplication()
    {
        const QString chemin = CheminApplication();
        // The program's folder with one '/' added, and the program file sits inside it.
        QCOMPARE(chemin, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
        QVERIFY(!chemin.endsWith(QLatin1String("//")));
        QVERIFY(QFileInfo(chemin + QFileInfo(QCoreApplication::applicationFilePath()).fileName()).exists());
    }

    void iniChoice_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<bool>("inscriptible");
        QTest::addColumn<QString>("utilisateur");
        QTest::addColumn<QString>("attendu");
        const QString config = QStringLiteral("/home/jean/.config/Vexomar");
        // A non-empty variable wins whatever the program folder allows; otherwise the program
        // folder is used when writable, else the per-user folder, whether or not that one already
        // ends with '/'.
        QTest::newRow("program folder") << QString() << true << config
                                        << QStringLiteral("/opt/vexomar/vexomar.ini");
        QTest::newRow("read-only program folder") << QString() << false << config
                                                  << QStringLiteral("/home/jean/.config/Vexomar/vexomar.ini");
        QTest::newRow("per-user folder with its slash") << QString() << false << config + QLatin1Char('/')
                                                        << QStringLiteral("/home/jean/.config/Vexomar/vexomar.ini");
        QTest::newRow("variable wins") << QStringLiteral("/tmp/essai.ini") << true << config
                                       << QStringLiteral("/tmp/essai.ini");
        QTest::newRow("variable wins, read-only") << QStringLiteral("/tmp/essai.ini") << false << config
                                                  << QStringLiteral("/tmp/essai.ini");
    }

    void iniChoice()
    {
        QFETCH(QString, variable);
        QFETCH(bool, inscriptible);
        QFETCH(QString, utilisateur);
        QFETCH(QString, attendu);
        const LieuxPossibles lieux{variable, QStringLiteral("/opt/vexomar/"), inscriptible, utilisateur};
        QCOMPARE(choisirFichierIni(lieux), attendu);
    }

    void systemFolders_data()
    {
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<bool>("systeme");
        // /usr itself and folders under /usr, /bin or /sbin count, with or without a trailing '/';
        // the prefix must be a whole path part, so "/usrlocal" does not count.
        QTest::newRow("/usr/bin") << QStringLiteral("/usr/bin/") << true;
        QTest::newRow("/usr/local/bin") << QStringLiteral("/usr/local/bin") << true;
        QTest::newRow("/bin") << QStringLiteral("/bin") << true;
        QTest::newRow("/sbin") << QStringLiteral("/sbin/") << true;
        QTest::newRow("/usr itself") << QStringLiteral("/usr") << true;
        QTest::newRow("a copy in /opt") << QStringLiteral("/opt/vexomar/") << false;
        QTest::newRow("a build folder") << QStringLiteral("/home/jean/vexomar/build/bin/") << false;
        QTest::newRow("a name starting like one") << QStringLiteral("/usrlocal/vexomar") << false;
        QTest::newRow("a Windows folder") << QStringLiteral("C:/Program Files/Vexomar/") << false;
    }

    void systemFolders()
    {
        QFETCH(QString, dossier);
        QFETCH(bool, systeme);
        QCOMPARE(dossierSysteme(dossier), systeme);
    }

    void iniFromEnvironment()
    {
        // The variable's old value is kept and put back after both reads; a null array means it
        // was unset, so only a set value is restored.
        const QByteArray avant = qgetenv("VEXOMAR_INI");
        const QString ailleurs = m_dir->filePath(QStringLiteral("autre.ini"));
        // encodeName turns the path into the local 8-bit form the environment holds.
        qputenv("VEXOMAR_INI", QFile::encodeName(ailleurs));
        const QString avecVariable = CheminFichierIni();
        qunsetenv("VEXOMAR_INI");
        const QString sansVariable = CheminFichierIni();
        if (!avant.isNull())
            qputenv("VEXOMAR_INI", avant);
        QCOMPARE(avecVariable, ailleurs);
        // The build folder can be written: the file sits beside the program.
        QVERIFY(QFileInfo(CheminApplication()).isWritable());
        // Relies on the build folder being writable, so the file goes beside the program.
        QCOMPARE(sansVariable, CheminApplication() + QStringLiteral("vexomar.ini"));
    }

    // --- Waits ------------------------------------------------------------

    void waitSeam()
    {
        // By default attente() is the system wait.
        QVERIFY(dynamic_cast<AttenteSysteme *>(&attente()));
        AttenteEnregistree enregistreuse;
        int vues = 0;
        enregistreuse.pendant = [&vues](int) { ++vues; };
        {
            // For this scope the recorder replaces it: each attendre records its duration and
            // calls pendant, without sleeping.
            AttenteInstallee installee(enregistreuse);
            QCOMPARE(&attente(), static_cast<Attente *>(&enregistreuse));
            attente().attendre(1000);
            attente().attendre(200);
        }
        QCOMPARE(enregistreuse.durees, (QList<int>{1000, 200}));
        QCOMPARE(vues, 2);
        // Leaving the scope restores the system wait.
        QVERIFY(dynamic_cast<AttenteSysteme *>(&attente()));
    }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication; these tests need no widgets.
QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
