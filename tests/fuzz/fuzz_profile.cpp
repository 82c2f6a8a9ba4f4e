// fuzz_profile: the settings file's layer (ProfileFile) on any file, under
// any run of reads, writes and deletes.
//
// The input: one byte of choices (bit 0: start with no file at all), the
// length of the starting file (two bytes, little-endian) and its bytes, then
// at most 16 operations, each an operation byte followed by what it draws: a
// section name, a key name and, for a write, a value. Names and values come
// from a table of awkward ones (case variants, accented Windows-1252
// letters, spaces, quotes, "=", ";", "[", "]", CR, LF, NUL), from what the
// file holds, or straight from the input's bytes.
//
// Before each write or delete the test takes a picture of every section the
// file opens (the first of equal names, as lookups see them), its key names
// (keys()) and the value of each (readString(): the first of equal keys).
// After it:
// - write() is true (the file is writable);
// - the key reads back what was written, as the format reads a line: CR, LF
//   and NUL written as spaces, a character Windows-1252 lacks as "?", spaces
//   and tabs around taken off, then one pair of matching outer quotes; a
//   value that starts or ends with blanks or sits in quotes is expected that
//   way, not skipped. readInt() gives the value's leading integer. A deleted
//   key reads as missing, or as its next duplicate when the section held it
//   twice;
// - the section's key names are the ones before, the written one added at
//   the end when it is new, the deleted one (its first occurrence) gone;
// - every other key of the picture reads as before, and every other
//   section lists the same keys. "Other" is any (section, key) pair that does
//   not match the written pair without regard to case, once CR, LF and NUL
//   are spaces and the blanks around are off: a key of the same name in a
//   later duplicate section, or a later duplicate of the key, is not
//   reachable and not in the picture;
// - deleting a key that is not there leaves the file byte for byte; any
//   other write leaves it ending in a line end.
// Names the format cannot hold as they are get the write, the "true" and the
// "every other key" checks but not the read-back: a key name holding "=" or
// starting with "[" or ";" (the line reads as another key, a section or a
// comment), a section name holding "]", a name with a character
// Windows-1252 lacks. A key name starting with "[" writes a section line: the
// sections of that name that come after it are hidden by it, and are left
// out of the "other" checks.

#include "octets.h"

#include "settings/cp1252.h"
#include "settings/profilefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// A value is one line of the file: it can never hold a line end.
const QString Absente = QStringLiteral("\n(missing)");

void verifier(bool ok, const char *quoi, const QString &contexte = {})
{
    if (ok)
        return;
    std::fprintf(stderr, "fuzz_profile: broken: %s\n", quoi);
    if (!contexte.isEmpty())
        std::fprintf(stderr, "  about: %s\n", contexte.toUtf8().toPercentEncoding(" ").constData());
    std::abort();
}

// The format's rules, written out again for the checks.

bool blanc(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString sansBlancs(const QString &texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && blanc(texte.at(debut)))
        ++debut;
    while (fin > debut && blanc(texte.at(fin - 1)))
        --fin;
    return texte.mid(debut, fin - debut);
}

QString uneLigne(QString texte)
{
    for (QChar &c : texte) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            c = QLatin1Char(' ');
    }
    return texte;
}

QString nomCherche(const QString &nom)
{
    return sansBlancs(uneLigne(nom));
}

// What the file holds of a text: a character Windows-1252 lacks is a "?".
QString parWindows1252(const QString &texte)
{
    return Cp1252::decode(Cp1252::encode(texte));
}

QString valeurLue(const QString &ecrite)
{
    QString v = sansBlancs(parWindows1252(uneLigne(ecrite)));
    if (v.size() >= 2 && v.front() == v.back()
        && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')))
        v = v.mid(1, v.size() - 2);
    return v;
}

int entierEnTete(const QString &valeur)
{
    qsizetype i = 0;
    const bool moins = valeur.startsWith(QLatin1Char('-'));
    if (moins)
        ++i;
    long long n = 0;
    for (; i < valeur.size() && valeur.at(i).isDigit() && valeur.at(i).unicode() < 128; ++i) {
        n = n * 10 + (valeur.at(i).unicode() - '0');
        if (n > 1LL << 32)
            break;
    }
    if (moins)
        return n > -(long long)INT_MIN ? INT_MIN : int(-n);
    return n > INT_MAX ? INT_MAX : int(n);
}

bool memeNom(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The names of the section lines, in file order, each name once (its first
// spelling), as lookups see them.
QStringList sectionsDuFichier(const QByteArray &octets)
{
    QStringList noms;
    const QString texte = Cp1252::decode(octets);
    qsizetype debut = 0;
    while (debut <= texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && texte.at(fin) != QLatin1Char('\r') && texte.at(fin) != QLatin1Char('\n'))
            ++fin;
        const QString ligne = sansBlancs(texte.mid(debut, fin - debut));
        if (ligne.startsWith(QLatin1Char('['))) {
            QString nom = ligne.mid(1);
            const qsizetype ferme = nom.indexOf(QLatin1Char(']'));
            if (ferme >= 0)
                nom.truncate(ferme);
            nom = sansBlancs(nom);
            bool vu = false;
            for (const QString &n : noms)
                vu = vu || memeNom(n, nom);
            if (!vu)
                noms.append(nom);
        }
        debut = fin + 1;
    }
    return noms;
}

struct Section
{
    QString nom;
    QStringList cles;                       // keys(), as listed
    QList<std::pair<QString, QString>> valeurs; // each reachable key once, with its value
};

using Cliche = QList<Section>;

const Section *trouver(const Cliche &cliche, const QString &nom)
{
    for (const Section &s : cliche) {
        if (memeNom(s.nom, nom))
            return &s;
    }
    return nullptr;
}

const QString *valeurDe(const Section &section, const QString &cle)
{
    for (const auto &[nom, valeur] : section.valeurs) {
        if (memeNom(nom, cle))
            return &valeur;
    }
    return nullptr;
}

bool contientNul(const QString &texte)
{
    return texte.contains(QChar(0));
}

QByteArray lireFichier(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

Cliche prendreCliche(const ProfileFile &fichier)
{
    Cliche cliche;
    for (const QString &nom : sectionsDuFichier(lireFichier(fichier.path()))) {
        // A NUL in a file's name is looked up as a space: such a section or
        // key cannot be asked for.
        if (contientNul(nom))
            continue;
        Section section;
        section.nom = nom;
        section.cles = fichier.keys(nom);
        const QStringList entrees = fichier.keyEntries(nom);
        verifier(entrees == (section.cles.isEmpty() ? QStringList{QString()} : section.cles),
                 "keyEntries() is not keys() or one empty entry", nom);
        for (const QString &cle : std::as_const(section.cles)) {
            if (contientNul(cle) || valeurDe(section, cle))
                continue;
            const QString valeur = fichier.readString(nom, cle, Absente);
            verifier(valeur != Absente, "a listed key does not read", nom + QLatin1Char('/') + cle);
            section.valeurs.append({cle, valeur});
        }
        cliche.append(section);
    }
    return cliche;
}

// The awkward names and values the operations draw from.
QChar nul()
{
    return QChar(0);
}

const QStringList &nomsTypes()
{
    static const QStringList noms = {
        QStringLiteral("Personnalisation"), QStringLiteral("personnalisation"),
        QStringLiteral("PERSONNALISATION"), QStringLiteral("Région"), QStringLiteral("RÉGION"),
        QStringLiteral("région"), QStringLiteral("Paramétrage"), QStringLiteral("Effectué"),
        QStringLiteral("SMTP"), QStringLiteral("smtp"), QStringLiteral("Tél"),
        QStringLiteral("fFAI.Left"), QStringLiteral("Œuvre"), QStringLiteral("œUVRE"),
        QStringLiteral("Ÿ"), QStringLiteral("ÿ"), QStringLiteral("Š"), QStringLiteral("š"),
        QStringLiteral("Ž"), QStringLiteral("ž"), QStringLiteral("µ"), QStringLiteral("ß"),
        QStringLiteral("Ñandú"), QStringLiteral("a b"), QStringLiteral(" a "),
        QStringLiteral("\ta\t"), QStringLiteral("\"q\""), QStringLiteral("'q'"),
        QStringLiteral("a=b"), QStringLiteral("="), QStringLiteral(";c"), QStringLiteral("[x"),
        QStringLiteral("x]"), QStringLiteral("[x]"), QStringLiteral("]"), QStringLiteral("["),
        QString(), QStringLiteral(" "), QStringLiteral("a\r\nb"),
        QStringLiteral("a") + nul() + QStringLiteral("b"), QStringLiteral("\r"),
        QStringLiteral("\n"), QStringLiteral("0 - Inconnu"), QStringLiteral("Free"),
        QStringLiteral("€"), QStringLiteral("‰"), QStringLiteral("x;y"), QStringLiteral("#x"),
        QStringLiteral("Ω"),
    };
    return noms;
}

const QStringList &valeursTypes()
{
    static const QStringList valeurs = {
        QString(), QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("-1"),
        QStringLiteral("2147483647"), QStringLiteral("2147483648"), QStringLiteral("-2147483648"),
        QStringLiteral("-2147483649"), QStringLiteral("0012x"), QStringLiteral("+5"),
        QStringLiteral("-"), QStringLiteral("\"guillemets\""), QStringLiteral("'q'"),
        QStringLiteral("\""), QStringLiteral("\"a'"), QStringLiteral("  espacé  "),
        QStringLiteral("\t\"x\" "), QStringLiteral("a=b"), QStringLiteral(";c"),
        QStringLiteral("[x]"), QStringLiteral("é à ç"), QStringLiteral("Œuvre"),
        QStringLiteral("ligne\r\ncoupée"), QStringLiteral("nul") + nul() + QStringLiteral("nul"),
        QStringLiteral("\t"), QStringLiteral("smtp.free.fr"), QStringLiteral("«»"),
        QStringLiteral("Ω"), QStringLiteral("😀"), QString(QChar(0x81)) + QChar(0x8d),
        QStringLiteral("\r"), QStringLiteral("\n") + nul(),
    };
    return valeurs;
}

QString varier(QString texte, uint8_t comment)
{
    switch (comment % 8) {
    case 0:
        return texte.toUpper();
    case 1:
        return texte.toLower();
    case 2:
        return QStringLiteral(" \t") + texte + QLatin1Char(' ');
    case 3:
        return uneLigne(texte) == texte ? texte + QChar(0) : texte;
    case 4:
        if (!texte.isEmpty())
            texte[0] = texte.at(0).isUpper() ? texte.at(0).toLower() : texte.at(0).toUpper();
        return texte;
    default:
        return texte;
    }
}

QString tirerNom(Octets &entree, const Cliche &cliche, const QString *section)
{
    const uint8_t comment = entree.octet();
    QString nom;
    switch (comment % 4) {
    case 0:
    case 3:
        nom = nomsTypes().at(entree.octet() % nomsTypes().size());
        break;
    case 1: {
        // One the file holds.
        const uint8_t i = entree.octet();
        if (!section) {
            if (!cliche.isEmpty())
                nom = cliche.at(i % cliche.size()).nom;
        } else if (const Section *s = trouver(cliche, nomCherche(*section)); s && !s->cles.isEmpty()) {
            nom = s->cles.at(i % s->cles.size());
        }
        break;
    }
    default:
        nom = Cp1252::decode(entree.prendre(entree.octet() % 24));
        break;
    }
    return comment >= 128 ? varier(nom, comment >> 4) : nom;
}

QString tirerValeur(Octets &entree)
{
    const uint8_t comment = entree.octet();
    switch (comment % 4) {
    case 0:
    case 1:
        return valeursTypes().at(entree.octet() % valeursTypes().size());
    case 2:
        return Cp1252::decode(entree.prendre(entree.octet()));
    default: {
        // Long: no cut at 254 or 510 characters (up to 2048).
        const QString motif = Cp1252::decode(entree.prendre(entree.octet() % 8 + 1));
        return motif.repeated(entree.octet() + 1);
    }
    }
}

void lecture(const ProfileFile &fichier, const Cliche &cliche, const QString &section,
             const QString &cle)
{
    const QString valeur = fichier.readString(section, cle, Absente);
    const Section *s = trouver(cliche, nomCherche(section));
    bool listee = false;
    if (s) {
        for (const QString &nom : s->cles)
            listee = listee || memeNom(nom, nomCherche(cle));
    }
    verifier((valeur != Absente) == listee, "a key reads when it is not listed, or not when it is",
             section + QLatin1Char('/') + cle);
    if (s && listee) {
        const QString *avant = valeurDe(*s, nomCherche(cle));
        verifier(avant && *avant == valeur, "a read gives another value than the picture",
                 section + QLatin1Char('/') + cle);
    }
    verifier(fichier.readInt(section, cle, -7) == (listee ? entierEnTete(valeur) : -7),
             "readInt() is not the value's leading integer", valeur);
}

// One write (a value) or delete (none), checked against the picture taken
// before it. Returns the picture after it.
Cliche ecriture(ProfileFile &fichier, const Cliche &avant, const QString &section,
                const QString &cle, const std::optional<QString> &valeur,
                std::optional<int> entier = std::nullopt)
{
    const QByteArray octetsAvant = lireFichier(fichier.path());
    const QString contexte = section + QLatin1Char('/') + cle + QLatin1Char('=')
        + valeur.value_or(QStringLiteral("(delete)"));
    const bool ecrit = entier ? fichier.writeInt(section, cle, *entier)
                              : fichier.write(section, cle, valeur);
    verifier(ecrit, "a write to a writable file failed", contexte);
    const QByteArray octetsApres = lireFichier(fichier.path());

    const QString s = nomCherche(section);
    const QString k = nomCherche(cle);
    const Section *sectionAvant = trouver(avant, s);
    qsizetype cleAvant = -1;
    int fois = 0;
    if (sectionAvant) {
        for (qsizetype i = 0; i < sectionAvant->cles.size(); ++i) {
            if (memeNom(sectionAvant->cles.at(i), k)) {
                if (cleAvant < 0)
                    cleAvant = i;
                ++fois;
            }
        }
    }

    if (!valeur && cleAvant < 0)
        verifier(octetsApres == octetsAvant, "deleting a missing key changed the file", contexte);
    else
        verifier(octetsApres.isEmpty() || octetsApres.endsWith('\n') || octetsApres.endsWith('\r'),
                 "a write left the file without a line end", contexte);

    const Cliche apres = prendreCliche(fichier);

    // A key starting with "[" goes in as a section line, which hides the
    // later sections of its name.
    std::optional<QString> cachee;
    if (valeur && cleAvant < 0 && k.startsWith(QLatin1Char('['))) {
        QString nom = parWindows1252(k + QLatin1Char('=') + uneLigne(*valeur)).mid(1);
        const qsizetype ferme = nom.indexOf(QLatin1Char(']'));
        if (ferme >= 0)
            nom.truncate(ferme);
        cachee = sansBlancs(nom);
    }

    // Every other key is as it was.
    for (const Section &autre : avant) {
        if (cachee && memeNom(autre.nom, *cachee))
            continue;
        const Section *ensuite = trouver(apres, autre.nom);
        verifier(ensuite, "a section went away", autre.nom + QLatin1String(" / ") + contexte);
        const bool cible = memeNom(autre.nom, s);
        if (!cible)
            verifier(ensuite->cles == autre.cles, "another section's keys changed",
                     autre.nom + QLatin1String(" / ") + contexte);
        for (const auto &[nom, v] : autre.valeurs) {
            if (cible && memeNom(nom, k))
                continue;
            const QString *maintenant = valeurDe(*ensuite, nom);
            verifier(maintenant && *maintenant == v, "another key changed",
                     autre.nom + QLatin1Char('/') + nom + QLatin1String(" / ") + contexte);
        }
    }

    const bool nomsTels = parWindows1252(s) == s && parWindows1252(k) == k;
    const bool cleTelle = !k.contains(QLatin1Char('=')) && !k.startsWith(QLatin1Char('['))
        && !k.startsWith(QLatin1Char(';'));
    const bool sectionTelle = !s.contains(QLatin1Char(']'));
    if (!(nomsTels && cleTelle && sectionTelle))
        return apres;

    // The written pair itself.
    const Section *ensuite = trouver(apres, s);
    const QString lue = fichier.readString(section, cle, Absente);
    if (valeur) {
        verifier(ensuite, "the written section is not there", contexte);
        const QString attendue = valeurLue(*valeur);
        verifier(lue == attendue, "the key does not read back what was written",
                 contexte + QLatin1String(" read: ") + lue);
        verifier(fichier.readInt(section, cle, -7) == entierEnTete(attendue),
                 "readInt() is not the written value's leading integer", contexte);
        QStringList cles = sectionAvant ? sectionAvant->cles : QStringList();
        if (cleAvant < 0)
            cles.append(k);
        verifier(ensuite->cles == cles, "the section's keys are not the ones before plus the written one",
                 contexte);
    } else if (cleAvant >= 0) {
        verifier(ensuite, "deleting a key took its section away", contexte);
        QStringList cles = sectionAvant->cles;
        cles.removeAt(cleAvant);
        verifier(ensuite->cles == cles, "the section's keys are not the ones before less the deleted one",
                 contexte);
        verifier((lue == Absente) == (fois == 1),
                 "a deleted key still reads, or its duplicate does not", contexte);
    }
    return apres;
}

QString cheminEssai()
{
    // A file in memory when the machine has /dev/shm: the target opens and
    // renames it at every call.
    static std::unique_ptr<QTemporaryDir> dossier;
    if (!dossier) {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        dossier = std::make_unique<QTemporaryDir>(base + QStringLiteral("/vexomar-fuzz-XXXXXX"));
        if (!dossier->isValid())
            dossier = std::make_unique<QTemporaryDir>();
        verifier(dossier->isValid(), "no temporary folder");
    }
    return dossier->filePath(QStringLiteral("vexomar.ini"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Octets entree(data, size);
    const uint8_t choix = entree.octet();
    const QByteArray contenu = entree.prendre(entree.mot());

    const QString chemin = cheminEssai();
    QFile::remove(chemin);
    if (!(choix & 1)) {
        QFile f(chemin);
        verifier(f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size(),
                 "cannot lay down the starting file");
    }

    ProfileFile fichier(chemin);
    Cliche cliche = prendreCliche(fichier);
    for (int n = 0; n < 16 && !entree.fini(); ++n) {
        const uint8_t operation = entree.octet();
        const QString section = tirerNom(entree, cliche, nullptr);
        const QString cle = tirerNom(entree, cliche, &section);
        switch (operation % 8) {
        case 0:
        case 1:
            lecture(fichier, cliche, section, cle);
            break;
        case 2:
        case 3:
        case 4:
            cliche = ecriture(fichier, cliche, section, cle, tirerValeur(entree));
            break;
        case 5: {
            const int v = int(uint32_t(entree.mot()) << 16 | entree.mot());
            cliche = ecriture(fichier, cliche, section, cle, QString::number(v), v);
            break;
        }
        default:
            cliche = ecriture(fichier, cliche, section, cle, std::nullopt);
            break;
        }
    }
    return 0;
}
