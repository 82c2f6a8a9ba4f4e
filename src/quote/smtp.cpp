/*
 * Builds the bytes a client sends in an SMTP dialogue for one Courriel, and reads the replies a
 * server sends back. Courriel::depuis trims each field, and champRefuse checks the header fields
 * before any line is built from them. The ligne* functions, lignesCorps and envoiDonnees then give
 * the commands and the data, each ending in CR LF. destination splits a host value into host and
 * port, extraireReponse cuts complete replies off a receive buffer, and reponsePositive judges
 * each reply. There is no shared state: only extraireReponse changes its argument.
 */
#include "quote/smtp.h"

#include "settings/cp1252.h"

namespace basMail {

namespace {

const QByteArray Crlf("\r\n");

// Every command and header line goes through here, so each one ends in CR LF and never in a bare
// LF.
QByteArray ligne(const QString &texte)
{
    return Cp1252::encode(texte) + Crlf;
}

QString entreGuillemets(const QString &nom, const QString &adresse)
{
    return QLatin1Char('"') + nom + QStringLiteral("\" <") + adresse + QLatin1Char('>');
}

} // namespace

// Walks inward from both ends past U+0020 only, so "  a b " gives "a b". An all-space text meets
// in the middle and gives an empty string.
QString sansEspaces(QStringView texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte.at(debut) == QLatin1Char(' '))
        ++debut;
    while (fin > debut && texte.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texte.mid(debut, fin - debut).toString();
}

Courriel Courriel::depuis(const QString &mailExpediteur, const QString &mailDestinataire,
                          const QString &sujet, const QString &corps,
                          const QString &nomExpediteur, const QString &nomDestinataire)
{
    Courriel c;
    c.nomExpediteur = sansEspaces(nomExpediteur);
    c.mailExpediteur = sansEspaces(mailExpediteur);
    c.nomDestinataire = sansEspaces(nomDestinataire);
    c.mailDestinataire = sansEspaces(mailDestinataire);
    c.sujet = sansEspaces(sujet);
    c.corps = sansEspaces(corps);
    return c;
}

// A NUL is refused along with CR and LF.
bool contientFinDeLigne(QStringView texte)
{
    for (const QChar c : texte) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return true;
    }
    return false;
}

// The fields are tested in a fixed order, so only the first refused field is named. The body is
// not tested.
ChampRefuse champRefuse(const Courriel &c)
{
    if (contientFinDeLigne(c.nomExpediteur))
        return ChampRefuse::NomExpediteur;
    if (contientFinDeLigne(c.mailExpediteur))
        return ChampRefuse::MailExpediteur;
    if (contientFinDeLigne(c.nomDestinataire))
        return ChampRefuse::NomDestinataire;
    if (contientFinDeLigne(c.mailDestinataire))
        return ChampRefuse::MailDestinataire;
    if (contientFinDeLigne(c.sujet))
        return ChampRefuse::Sujet;
    return ChampRefuse::Aucun;
}

// "nom@domaine" gives "domaine", and "a@b@c" gives "b@c" because the split is at the first "@".
QString domaineHelo(QStringView mailExpediteur)
{
    const qsizetype arobase = mailExpediteur.indexOf(QLatin1Char('@'));
    return (arobase < 0 ? mailExpediteur : mailExpediteur.mid(arobase + 1)).toString();
}

QByteArray ligneHelo(const Courriel &c)
{
    return ligne(QStringLiteral("HELO ") + domaineHelo(c.mailExpediteur));
}

QByteArray ligneMailFrom(const Courriel &c)
{
    return ligne(QStringLiteral("MAIL FROM:<") + c.mailExpediteur + QLatin1Char('>'));
}

QByteArray ligneRcptTo(const Courriel &c)
{
    return ligne(QStringLiteral("RCPT TO:<") + c.mailDestinataire + QLatin1Char('>'));
}

QByteArray ligneData()
{
    return QByteArrayLiteral("DATA\r\n");
}

QList<QByteArray> lignesEnTetes(const Courriel &c)
{
    return {
        ligne(QStringLiteral("Subject: ") + c.sujet),
        ligne(QStringLiteral("From: ") + entreGuillemets(c.nomExpediteur, c.mailExpediteur)),
        ligne(QStringLiteral("To: ") + entreGuillemets(c.nomDestinataire, c.mailDestinataire)),
    };
}

// The loop runs up to i == n so the text after the last line end is still emitted, even when it is
// empty. "a\r\nb\n" gives "a", "b" and "". An empty body gives one empty line.
QList<QByteArray> lignesCorps(QStringView corps)
{
    QList<QByteArray> lignes;
    qsizetype debut = 0;
    const qsizetype n = corps.size();
    for (qsizetype i = 0; i <= n; ++i) {
        const bool finTexte = i == n;
        const bool cr = !finTexte && corps.at(i) == QLatin1Char('\r');
        const bool lf = !finTexte && corps.at(i) == QLatin1Char('\n');
        if (!finTexte && !cr && !lf)
            continue;
        QByteArray octets = Cp1252::encode(corps.mid(debut, i - debut));
        // Dot-stuffing is tested on the encoded bytes, so ".x" goes out as "..x".
        if (octets.startsWith('.'))
            octets.prepend('.');
        lignes.append(octets + Crlf);
        // A CR LF pair counts as a single line end. Without this skip, the LF would add an empty
        // line. A lone CR or a lone LF each end a line of their own.
        if (cr && i + 1 < n && corps.at(i + 1) == QLatin1Char('\n'))
            ++i;
        debut = i + 1;
    }
    return lignes;
}

QByteArray finDonnees()
{
    return QByteArrayLiteral("\r\n.\r\n");
}

QByteArray ligneQuit()
{
    return QByteArrayLiteral("QUIT\r\n");
}

// One entry per send, in this order: the three headers, then each body line, then the end of data.
QList<QByteArray> envoiDonnees(const Courriel &c)
{
    QList<QByteArray> envois = lignesEnTetes(c);
    envois += lignesCorps(c.corps);
    envois.append(finDonnees());
    return envois;
}

Destination destination(QStringView valeurHote)
{
    // The trimmed value is kept whole with port 25 whenever no port parses, so a malformed value
    // reaches the connection as it was typed.
    const QString hote = sansEspaces(valeurHote);
    Destination d;
    d.hote = hote;

    // Accepts only one to five ASCII digits with a value from 1 to 65535. A sign, "0" or "70000"
    // is rejected.
    auto portDe = [](QStringView texte) -> std::optional<quint16> {
        if (texte.isEmpty() || texte.size() > 5)
            return std::nullopt;
        for (const QChar c : texte) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        const int valeur = texte.toInt();
        if (valeur < 1 || valeur > 65535)
            return std::nullopt;
        return quint16(valeur);
    };

    if (hote.startsWith(QLatin1Char('['))) {
        // An IPv6 address with or without a port: "[::1]:2525", "[::1]".
        const qsizetype fermant = hote.indexOf(QLatin1Char(']'));
        // "[::1]:2525" gives "::1" and 2525, and "[::1]" gives "::1" and 25. "[::1]x", "[::1]:0"
        // and a text with no "]" keep the whole value, brackets included, with 25.
        if (fermant > 0) {
            const QStringView reste = QStringView(hote).mid(fermant + 1);
            if (reste.isEmpty()) {
                d.hote = hote.mid(1, fermant - 1);
            } else if (reste.startsWith(QLatin1Char(':'))) {
                if (const auto port = portDe(reste.mid(1))) {
                    d.hote = hote.mid(1, fermant - 1);
                    d.port = *port;
                }
            }
        }
        return d;
    }

    // A single colon separates a port; more than one is a bare IPv6 address.
    const qsizetype deuxPoints = hote.indexOf(QLatin1Char(':'));
    // "smtp.h:2525" gives "smtp.h" and 2525. "fe80::1" has a second colon, and ":25" has its colon
    // at 0; both are kept whole.
    if (deuxPoints > 0 && hote.indexOf(QLatin1Char(':'), deuxPoints + 1) < 0) {
        if (const auto port = portDe(QStringView(hote).mid(deuxPoints + 1))) {
            d.hote = hote.left(deuxPoints);
            d.port = *port;
        }
    }
    return d;
}

// "250-a\r\n250 b\r\n220" returns the first two lines and leaves "220" in the buffer. A line
// without its LF yet returns nothing and leaves the buffer untouched, so the next arrival is
// appended to it. A trailing CR stays in the line, which does not affect the test at position 3.
std::optional<QByteArray> extraireReponse(QByteArray &recu)
{
    qsizetype debutLigne = 0;
    while (true) {
        const qsizetype lf = recu.indexOf('\n', debutLigne);
        if (lf < 0)
            return std::nullopt;
        const QByteArrayView ligneLue = QByteArrayView(recu).sliced(debutLigne, lf - debutLigne);
        // "250-…" goes on; "250 …", "250" or anything shorter ends the reply.
        const bool suite = ligneLue.size() >= 4 && ligneLue.at(3) == '-';
        debutLigne = lf + 1;
        if (!suite) {
            QByteArray reponse = recu.left(debutLigne);
            recu.remove(0, debutLigne);
            return reponse;
        }
    }
}

bool reponsePositive(const QByteArray &reponse)
{
    // 2xx and 3xx are positive, so the 354 that answers DATA lets the dialogue go on. An empty
    // reply is negative.
    return !reponse.isEmpty() && (reponse.at(0) == '2' || reponse.at(0) == '3');
}

} // namespace basMail
