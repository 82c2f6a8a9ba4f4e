/*
 * Sizes hydrocarbon-separator zones from the command line. executer either sizes one zone given by
 * --region, --coefficient, --surface and --pente, or hands a file or standard input to traiterCsv.
 * traiterCsv reads 1 MiB blocks and rebuilds lines across them. It checks the header line, splits
 * each row with champs and gives its four fields to dimensionnerLigne, which appends one output
 * row to a shared buffer. The exit status is 0 when every zone was sized, 1 when any row failed,
 * and 2 for a usage error.
 */
#include "calc_cli.h"

#include "sizing/calcul.h"
#include "sizing/selection.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QLocale>

namespace CalcCli {

namespace {

using namespace VexBas;

// Written in a model column when the selection returns no model for the flow.
const QLatin1String HorsNormes("hors normes");

// The field is quoted only when it holds a semicolon, a quote, CR or LF, and inner quotes are
// doubled, so a"b;c becomes "a""b;c". An empty field adds nothing.
void ajouterChamp(QString &out, QStringView champ)
{
    bool aProteger = false;
    for (QChar c : champ) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u'"' || u == u'\n' || u == u'\r') {
            aProteger = true;
            break;
        }
    }
    if (!aProteger) {
        out += champ;
        return;
    }
    out += QLatin1Char('"');
    for (QChar c : champ) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
}

// A list index as the settings file stores it; anything else chooses nothing.
int indexListe(QStringView texte)
{
    // Surrounding spaces are allowed, so " 2 " gives 2.
    bool ok = false;
    const int i = texte.trimmed().toInt(&ok);
    return ok ? i : -1;
}

// Help, version and messages go out as UTF-8.
void ecrire(QIODevice &device, const QString &texte)
{
    device.write(texte.toUtf8());
}

} // namespace

// The four input fields are echoed first, each followed by a semicolon, so a failed row still
// shows what was given.
bool dimensionnerLigne(QStringView region, QStringView coefficient, QStringView surface,
                       QStringView pente, const NumberSymbols &symbols, QString &out)
{
    for (QStringView champ : {region, coefficient, surface, pente}) {
        ajouterChamp(out, champ);
        out += QLatin1Char(';');
    }
    // Only region and coefficient are parsed here; surface and pente go to calculer as text, which
    // checks them with the given number symbols.
    const SizingOutcome r = calculer(indexListe(region), indexListe(coefficient), surface, pente, symbols);
    if (!r.ok()) {
        // After the fourth field's semicolon, these five leave qp, total, bypass and both model
        // columns empty, and the error message fills the last column.
        out += QLatin1String(";;;;;");
        ajouterChamp(out, messageVerification(r.verification));
        out += QLatin1Char('\n');
        return false;
    }
    const std::optional<QString> total = modeleTraitementTotal(r.result.total);
    const std::optional<QString> bypass = modeleTraitementByPass(r.result.bypass);
    // QP has three decimals and the two flows have two, in the caller's symbols.
    out += r.result.qp.format(3, symbols);
    out += QLatin1Char(';');
    out += r.result.total.format(2, symbols);
    out += QLatin1Char(';');
    out += r.result.bypass.format(2, symbols);
    out += QLatin1Char(';');
    out += total ? *total : QString(HorsNormes);
    out += QLatin1Char(';');
    out += bypass ? *bypass : QString(HorsNormes);
    // The trailing semicolon leaves the error column empty, so every row has the header's ten
    // columns.
    out += QLatin1String(";\n");
    return true;
}

// Without quotes, the fields are views into `ligne` itself: "a;;b" gives a, empty and b, a
// trailing semicolon gives a last empty field, and an empty line gives one empty field. With
// quotes, the views point into `stockage`. They therefore hold only while `stockage` is unchanged,
// and the next call clears it.
Champs champs(QStringView ligne, QString &stockage)
{
    Champs result;
    if (!ligne.contains(QLatin1Char('"'))) {
        qsizetype debut = 0;
        for (;;) {
            const qsizetype fin = ligne.indexOf(QLatin1Char(';'), debut);
            if (fin < 0) {
                result.append(ligne.mid(debut));
                return result;
            }
            result.append(ligne.mid(debut, fin - debut));
            debut = fin + 1;
        }
    }
    // Quoted fields: unquote into `stockage`, then hand out views into it.
    stockage.clear();
    stockage.reserve(ligne.size());
    // Offsets are kept instead of views because the views are made only once `stockage` is
    // complete.
    QList<std::pair<qsizetype, qsizetype>> bornes;
    qsizetype i = 0;
    for (;;) {
        const qsizetype debut = stockage.size();
        // A field that opens with a quote is taken up to the closing quote, and a doubled quote
        // gives one quote. Any text after the closing quote, up to the next semicolon, is kept as
        // it is: "a;b"x;c gives a;bx and c. An unclosed quote runs to the end of the line.
        if (i < ligne.size() && ligne[i] == QLatin1Char('"')) {
            ++i;
            while (i < ligne.size()) {
                if (ligne[i] == QLatin1Char('"')) {
                    if (i + 1 < ligne.size() && ligne[i + 1] == QLatin1Char('"')) {
                        stockage += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                stockage += ligne[i++];
            }
        }
        while (i < ligne.size() && ligne[i] != QLatin1Char(';'))
            stockage += ligne[i++];
        bornes.append({debut, stockage.size() - debut});
        // Only the end of the line ends the loop; a trailing semicolon goes round once more and
        // adds an empty field.
        if (i >= ligne.size())
            break;
        ++i; // the semicolon
    }
    for (const auto &[debut, longueur] : bornes)
        result.append(QStringView(stockage).mid(debut, longueur));
    return result;
}

int traiterCsv(QIODevice &in, QIODevice &out, QIODevice &err, const NumberSymbols &symbols)
{
    bool enTeteLu = false;
    bool toutCalcule = true;
    qint64 numero = 0;
    QString sortie;
    QString stockage;
    QByteArray reste;
    sortie.reserve(1 << 20);
    // The output header is written before any input is read, so it appears even when the input is
    // then rejected.
    out.write(QByteArray(EnTeteSortie.data(), EnTeteSortie.size()) + '\n');

    auto traiterLigne = [&](QByteArrayView octets) -> bool {
        ++numero;
        if (numero == 1 && octets.startsWith("\xEF\xBB\xBF"))
            octets = octets.sliced(3);
        if (octets.endsWith('\r'))
            octets.chop(1);
        const QString ligne = QString::fromUtf8(octets);
        if (ligne.trimmed().isEmpty())
            return true;
        // The first non-blank line must match the header, ignoring case and surrounding spaces.
        // Otherwise false stops the whole file with status 2.
        if (!enTeteLu) {
            if (ligne.trimmed().compare(EnTeteEntree, Qt::CaseInsensitive) != 0) {
                ecrire(err, QStringLiteral("vexomar-calc : ligne %1 : en-tête attendu « %2 »\n")
                                .arg(numero)
                                .arg(EnTeteEntree));
                return false;
            }
            enTeteLu = true;
            return true;
        }
        const Champs f = champs(ligne, stockage);
        // With any other field count, up to four fields are echoed and the rest are dropped. Three
        // fields leave the fourth column empty and give "Ligne N : 4 champs attendus, 3 trouvés".
        if (f.size() != 4) {
            for (int i = 0; i < 4; ++i) {
                ajouterChamp(sortie, i < f.size() ? f[i] : QStringView());
                sortie += QLatin1Char(';');
            }
            sortie += QStringLiteral(";;;;;Ligne %1 : 4 champs attendus, %2 trouvés\n")
                          .arg(numero)
                          .arg(f.size());
            toutCalcule = false;
        } else if (!dimensionnerLigne(f[0], f[1], f[2], f[3], symbols, sortie)) {
            toutCalcule = false;
        }
        // The buffer is flushed between rows once it passes 2^19 characters, so memory stays
        // bounded and a row is never split.
        if (sortie.size() > (1 << 19)) {
            out.write(sortie.toUtf8());
            sortie.clear();
        }
        return true;
    };

    // `reste` carries a line that crosses blocks. A block without a newline is added to it whole.
    // At the end of input, a last line without a newline is still processed. A block ending
    // "1;0;50" followed by "0;2\n" gives the row "1;0;500;2".
    for (;;) {
        QByteArray bloc = in.read(1 << 20);
        if (bloc.isEmpty()) {
            if (!reste.isEmpty() && !traiterLigne(reste))
                return ErreurUtilisation;
            break;
        }
        qsizetype debut = 0;
        if (!reste.isEmpty()) {
            const qsizetype fin = bloc.indexOf('\n');
            if (fin < 0) {
                reste += bloc;
                continue;
            }
            reste += QByteArrayView(bloc).first(fin);
            if (!traiterLigne(reste))
                return ErreurUtilisation;
            reste.clear();
            debut = fin + 1;
        }
        for (;;) {
            const qsizetype fin = bloc.indexOf('\n', debut);
            if (fin < 0) {
                reste = bloc.mid(debut);
                break;
            }
            if (!traiterLigne(QByteArrayView(bloc).sliced(debut, fin - debut)))
                return ErreurUtilisation;
            debut = fin + 1;
        }
    }
    // This happens when the input is empty or holds only blank lines. The output header has
    // already been written.
    if (!enTeteLu) {
        ecrire(err, QStringLiteral("vexomar-calc : fichier vide, en-tête attendu « %1 »\n")
                        .arg(EnTeteEntree));
        return ErreurUtilisation;
    }
    out.write(sortie.toUtf8());
    return toutCalcule ? ToutCalcule : ZoneEnEchec;
}

int executer(const QStringList &arguments, QIODevice &in, QIODevice &out, QIODevice &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Dimensionne des séparateurs hydrocarbures : débit de pointe QP, débits de traitement "
        "total et avec by-pass, modèles correspondants.\n"
        "Une zone : --region R --coefficient C --surface S --pente P\n"
        "Plusieurs zones : --csv FICHIER (ou - pour l'entrée standard), en-tête "
        "region;coefficient;surface;pente\n"
        "Nombres au format de la langue de l'utilisateur (virgule décimale en français)."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Affiche cette aide."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version."));
    const QCommandLineOption region(QStringLiteral("region"),
        QStringLiteral("Région : 0 Nord, 1 Centre, 2 Sud, 3 Guadeloupe, 4 Martinique (-1 : aucune)."),
        QStringLiteral("R"));
    const QCommandLineOption coefficient(QStringLiteral("coefficient"),
        QStringLiteral("Surface de ruissellement : 0 béton/asphalte, 1 brique, 2 toiture, "
                       "3 gazon sol sablonneux, 4 gazon sol dense, 5 gravier (-1 : aucune)."),
        QStringLiteral("C"));
    const QCommandLineOption surface(QStringLiteral("surface"),
        QStringLiteral("Surface de la zone à traiter, en m²."), QStringLiteral("S"));
    const QCommandLineOption pente(QStringLiteral("pente"),
        QStringLiteral("Pente de la zone à traiter, en % (0 à 5)."), QStringLiteral("P"));
    const QCommandLineOption csv(QStringLiteral("csv"),
        QStringLiteral("Fichier de zones séparées par des points-virgules (- : entrée standard)."),
        QStringLiteral("FICHIER"));
    parser.addOptions({help, version, region, coefficient, surface, pente, csv});

    auto erreurUtilisation = [&](const QString &message) {
        ecrire(err, QStringLiteral("vexomar-calc : %1\nEssayez « vexomar-calc --help ».\n").arg(message));
        return int(ErreurUtilisation);
    };

    // The checks run in order. Parse errors come first, then help and version, which both exit
    // with 0, then stray positional arguments.
    if (!parser.parse(arguments))
        return erreurUtilisation(parser.errorText());
    if (parser.isSet(help)) {
        ecrire(out, parser.helpText());
        return ToutCalcule;
    }
    if (parser.isSet(version)) {
        ecrire(out, QStringLiteral("vexomar-calc %1\n").arg(QStringLiteral(VEXOMAR_VERSION)));
        return ToutCalcule;
    }
    if (!parser.positionalArguments().isEmpty())
        return erreurUtilisation(QStringLiteral("argument inattendu « %1 »")
                                     .arg(parser.positionalArguments().constFirst()));

    // Numbers are read and written with the symbols of the default locale.
    const NumberSymbols symbols = NumberSymbols::of(QLocale());
    const QList<QCommandLineOption> zone = {region, coefficient, surface, pente};
    bool uneOptionDeZone = false;
    for (const QCommandLineOption &o : zone)
        uneOptionDeZone = uneOptionDeZone || parser.isSet(o);

    // --csv excludes every zone option. "-" reads from `in` instead of a file.
    if (parser.isSet(csv)) {
        if (uneOptionDeZone)
            return erreurUtilisation(QStringLiteral("--csv ne se combine pas avec --region, "
                                                    "--coefficient, --surface ou --pente"));
        const QString chemin = parser.value(csv);
        if (chemin == QLatin1String("-"))
            return traiterCsv(in, out, err, symbols);
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly)) {
            ecrire(err, QStringLiteral("vexomar-calc : impossible de lire « %1 » : %2\n")
                            .arg(chemin, fichier.errorString()));
            return ErreurUtilisation;
        }
        return traiterCsv(fichier, out, err, symbols);
    }

    if (!uneOptionDeZone)
        return erreurUtilisation(QStringLiteral("indiquez une zone (--region, --coefficient, "
                                                "--surface, --pente) ou un fichier (--csv)"));
    // Once any zone option is given, all four are needed; the missing ones are listed by their
    // only name, e.g. "--surface, --pente".
    QStringList manquantes;
    for (const QCommandLineOption &o : zone) {
        if (!parser.isSet(o))
            manquantes << QLatin1String("--") + o.names().constFirst();
    }
    if (!manquantes.isEmpty())
        return erreurUtilisation(QStringLiteral("option manquante : %1").arg(manquantes.join(QLatin1String(", "))));

    // A single zone also gets the header, and both lines are written in one call.
    QString ligne = QString(EnTeteSortie) + QLatin1Char('\n');
    const bool ok = dimensionnerLigne(parser.value(region), parser.value(coefficient),
                                      parser.value(surface), parser.value(pente), symbols, ligne);
    ecrire(out, ligne);
    return ok ? ToutCalcule : ZoneEnEchec;
}

} // namespace CalcCli
