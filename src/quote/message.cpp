/*
 * Builds the text of a quote request and the pieces sent with it. composerMessage takes the sizing
 * data, a date and the system locale. It parses both flows with the locale, asks the sizing
 * selection for the matching separator lists (or the out-of-range message), and writes every line
 * with a CRLF ending. sujetDevis gives the subject line. EncoderHtml replaces a fixed set of
 * accented letters and signs with HTML named entities.
 */
#include "quote/message.h"

#include "sizing/selection.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <utility>

namespace VexBas {

namespace {

const QString FinDeLigne = QStringLiteral("\r\n");

} // namespace

// Only indexes 0 to 5 have a text. Any other index gives an empty string, which still becomes an
// empty line in the message.
QString ligneCoefficient(int coefficient)
{
    switch (coefficient) {
    case 0: return QStringLiteral("Coefficient : 0,70 à 0,95. Retenu : 0,70");
    case 1: return QStringLiteral("Coefficient : 0,70 à 0,85. Retenu : 0,70");
    case 2: return QStringLiteral("Coefficient : 0,75 à 0,95. Retenu : 0,75");
    case 3: return QStringLiteral("Coefficient : 0,05 à 0,20. Retenu : 0,05");
    case 4: return QStringLiteral("Coefficient : 0,13 à 0,35. Retenu : 0,13");
    case 5: return QStringLiteral("Coefficient : 0,15 à 0,30. Retenu : 0,15");
    default: return QString();
    }
}

// The day and month are padded to two digits, for example 5 and 3 become "05" and "03", and the
// year is padded to four. The separator goes between each pair.
QString dateDevis(const QDate &date, QStringView separateur)
{
    const QChar zero = QLatin1Char('0');
    return QStringLiteral("%1%2%3%4%5")
        .arg(date.day(), 2, 10, zero)
        .arg(separateur)
        .arg(date.month(), 2, 10, zero)
        .arg(separateur)
        .arg(date.year(), 4, 10, zero);
}

// For example, "dd/MM/yyyy" gives "/" and "d.M.yy" gives ".". A format made only of letters and
// quotes falls back to "/".
QString separateurDate(const QLocale &locale)
{
    // The short format is the one the system shows dates in: its first
    // character that is neither a field letter nor a quote separates them.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    for (const QChar c : format) {
        if (!c.isLetter() && c != QLatin1Char('\''))
            return QString(c);
    }
    return QStringLiteral("/");
}

// Every line, the empty ones included, ends with CRLF. The text therefore opens with two empty
// lines and ends with "Cordialement," followed by an empty line.
QString composerMessage(const DonneesDevis &d, const QString &listeTotal,
                        const QString &listeByPass, const QDate &date,
                        QStringView separateurDate)
{
    // Only the first line of each separator list is indented by these eleven spaces.
    const QString onze(11, QLatin1Char(' '));
    const QStringList lignes = {
        QString(),
        QString(),
        QStringLiteral("Bonjour,"),
        QString(),
        QStringLiteral("Vous trouverez ci-dessous notre demande de devis concernant un "
                       "séparateur hydrocarbures dont les caractéristiques sont les "
                       "suivantes :"),
        QString(),
        QStringLiteral("Calcul de dimensionnement réalisé le ")
            + dateDevis(date, separateurDate),
        QString(),
        QStringLiteral("Client : ") + d.client,
        QStringLiteral("Affaire : ") + d.affaire,
        QStringLiteral("Mail : ") + d.mail,
        QStringLiteral("Région : ") + d.region,
        QStringLiteral("Surface de ruissellement : ") + d.surfaceRuissellement,
        ligneCoefficient(d.coefficient),
        QStringLiteral("Surface de la zone à traiter : ") + d.surface + QStringLiteral(" m²"),
        QStringLiteral("Pente de la zone à traiter : ") + d.pente + QStringLiteral(" %"),
        QString(),
        QStringLiteral("Résultat du calcul : "),
        QStringLiteral("QP : Débit de pointe : ") + d.qp + QStringLiteral(" m3/s"),
        QStringLiteral("QP : Débit : ") + d.total + QStringLiteral(" l/s (traitement total)"),
        QStringLiteral("20% QP : Débit : ") + d.bypass
            + QStringLiteral(" l/s (traitement avec by-pass)."),
        QString(),
        QStringLiteral("Séparateurs hydrocarbures correspondants au calcul :"),
        onze + listeTotal,
        onze + listeByPass,
        QString(),
        QStringLiteral("Cordialement,"),
        QString(),
    };
    QString message;
    for (const QString &ligne : lignes)
        message += ligne + FinDeLigne;
    return message;
}

QString listeTotalPour(QStringView debit, const QLocale &locale)
{
    // The flow is read with the locale's decimal sign. Text that fails to parse yields the
    // out-of-range message in place of a list; listeByPassPour below follows the same rule.
    const Fixed4::Parsed lu = Fixed4::fromText(debit, locale);
    return lu.ok() ? ListeTraitementTotal(lu.value) : messageHorsNormes();
}

QString listeByPassPour(QStringView debit, const QLocale &locale)
{
    const Fixed4::Parsed lu = Fixed4::fromText(debit, locale);
    return lu.ok() ? ListeTraitementByPass(lu.value) : messageHorsNormes();
}

// The separator comes from the same locale that reads the flows, so the date matches the system's
// short format.
QString composerMessage(const DonneesDevis &donnees, const QDate &date, const QLocale &locale)
{
    return composerMessage(donnees, listeTotalPour(donnees.total, locale),
                           listeByPassPour(donnees.bypass, locale), date,
                           separateurDate(locale));
}

QString sujetDevis()
{
    return QStringLiteral("Demande de devis");
}

QString EncoderHtml(QStringView texte)
{
    // The letters of the languages our customers write in, and three signs.
    static const QHash<char16_t, QString> entites = [] {
        static constexpr std::array<std::pair<char16_t, const char *>, 69> table = {{
            {u'á', "aacute"}, {u'Á', "Aacute"}, {u'â', "acirc"}, {u'Â', "Acirc"},
            {u'à', "agrave"}, {u'À', "Agrave"}, {u'å', "aring"}, {u'Å', "Aring"},
            {u'ã', "atilde"}, {u'Ã', "Atilde"}, {u'ä', "auml"}, {u'Ä', "Auml"},
            {u'æ', "aelig"}, {u'Æ', "AElig"}, {u'ç', "ccedil"}, {u'Ç', "Ccedil"},
            {u'é', "eacute"}, {u'É', "Eacute"}, {u'ê', "ecirc"}, {u'Ê', "Ecirc"},
            {u'è', "egrave"}, {u'È', "Egrave"}, {u'ë', "euml"}, {u'Ë', "Euml"},
            {u'í', "iacute"}, {u'Í', "Iacute"}, {u'î', "icirc"}, {u'Î', "Icirc"},
            {u'ì', "igrave"}, {u'Ì', "Igrave"}, {u'ï', "iuml"}, {u'Ï', "Iuml"},
            {u'ñ', "ntilde"}, {u'Ñ', "Ntilde"},
            {u'ó', "oacute"}, {u'Ó', "Oacute"}, {u'ô', "ocirc"}, {u'Ô', "Ocirc"},
            {u'ò', "ograve"}, {u'Ò', "Ograve"}, {u'ø', "oslash"}, {u'Ø', "Oslash"},
            {u'õ', "otilde"}, {u'Õ', "Otilde"}, {u'ö', "ouml"}, {u'Ö', "Ouml"},
            {u'œ', "oelig"}, {u'Œ', "OElig"}, {u'š', "scaron"}, {u'Š', "Scaron"},
            {u'ß', "szlig"},
            {u'ð', "eth"}, {u'Ð', "ETH"}, {u'þ', "thorn"}, {u'Þ', "THORN"},
            {u'ú', "uacute"}, {u'Ú', "Uacute"}, {u'û', "ucirc"}, {u'Û', "Ucirc"},
            {u'ù', "ugrave"}, {u'Ù', "Ugrave"}, {u'ü', "uuml"}, {u'Ü', "Uuml"},
            {u'ý', "yacute"}, {u'Ý', "Yacute"}, {u'ÿ', "yuml"},
            {u'¡', "iexcl"}, {u'¿', "iquest"}, {u'€', "euro"},
        }};
        QHash<char16_t, QString> h;
        for (const auto &[lettre, nom] : table)
            h.insert(lettre, QLatin1Char('&') + QLatin1String(nom) + QLatin1Char(';'));
        return h;
    }();

    QString resultat;
    // The reserve is a quarter beyond the input length, for example 50 characters for a
    // 40-character text. Longer output simply grows the string.
    resultat.reserve(texte.size() + texte.size() / 4);
    for (const QChar c : texte) {
        // Lookup uses single UTF-16 units. Characters outside the table, surrogate halves
        // included, are copied unchanged.
        const auto trouvee = entites.constFind(c.unicode());
        if (trouvee != entites.constEnd())
            resultat += *trouvee;
        else
            resultat += c;
    }
    return resultat;
}

} // namespace VexBas
