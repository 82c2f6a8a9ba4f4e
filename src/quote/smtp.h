#pragma once

// The SMTP dialogue of a quote request, as pure functions: the fields of one
// message, the lines the client sends for them (Windows-1252 bytes, one per
// character), the replies the server sends back, cut into complete replies,
// and where to connect.
//
// What goes out, in order: HELO with the part of the sender's address after
// its first "@", MAIL FROM, RCPT TO, DATA, the headers Subject, From and To,
// the body lines with a "." doubled in front of any line that starts with one,
// the end of data, QUIT. Every line ends in CR LF, body and headers included:
// a server may take a bare LF for anything, and the end of data has to be
// the only "." line it sees.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace basMail {

// One message, with its fields as the session keeps them: each with its
// leading and trailing spaces removed.
struct Courriel
{
    QString nomExpediteur;
    QString mailExpediteur;
    QString nomDestinataire;
    QString mailDestinataire;
    QString sujet;
    QString corps; // lines separated by CR LF

    // The fields as EnvoyerMail receives them, trimmed of their spaces (and
    // of nothing else: a tab or a line end stays, and is refused below).
    static Courriel depuis(const QString &mailExpediteur, const QString &mailDestinataire,
                           const QString &sujet, const QString &corps,
                           const QString &nomExpediteur, const QString &nomDestinataire);
};

// Leading and trailing spaces (U+0020 only) removed.
QString sansEspaces(QStringView texte);

// A field that would let its text out of its line: a CR, LF or NUL in the
// sender's name or address, the recipient's name or address, or the subject.
// Their values go into commands and headers, so such a field could add
// commands or headers of its own. The body is cut into lines, so it may hold
// any line ends.
enum class ChampRefuse {
    Aucun,
    NomExpediteur,
    MailExpediteur,
    NomDestinataire,
    MailDestinataire,
    Sujet,
};
ChampRefuse champRefuse(const Courriel &courriel);
bool contientFinDeLigne(QStringView texte);

// The domain HELO announces: what follows the first "@" of the sender's
// address, or the whole address when it holds none.
QString domaineHelo(QStringView mailExpediteur);

QByteArray ligneHelo(const Courriel &courriel);
QByteArray ligneMailFrom(const Courriel &courriel);
QByteArray ligneRcptTo(const Courriel &courriel);
QByteArray ligneData();
// Subject, From and To, in this order, one line each.
QList<QByteArray> lignesEnTetes(const Courriel &courriel);
// The body cut at its line ends (CR LF, or a lone CR or LF), empty lines
// included, each line dot-stuffed and ended with CR LF.
QList<QByteArray> lignesCorps(QStringView corps);
// CR LF "." CR LF.
QByteArray finDonnees();
QByteArray ligneQuit();

// Everything the client sends once DATA is accepted, one entry per send.
QList<QByteArray> envoiDonnees(const Courriel &courriel);

// Where to connect: the host value of a provider, spaces removed, may carry
// a port ("smtp.example.net:2525", "[::1]:2525"); without one the port is 25.
struct Destination
{
    QString hote;
    quint16 port = 25;

    friend bool operator==(const Destination &a, const Destination &b)
    {
        return a.hote == b.hote && a.port == b.port;
    }
};
Destination destination(QStringView valeurHote);

constexpr quint16 PortSmtp = 25;

// Cuts complete replies off the front of the bytes received so far. A reply
// is one or more lines; the lines of a multi-line reply have a "-" after
// their code ("250-…"), the last one has not. Line ends are LF with or without
// CR. Returns the reply (its lines with their ends) and removes it from the
// buffer, or nothing while the reply is incomplete.
std::optional<QByteArray> extraireReponse(QByteArray &recu);

// What the dialogue makes of a reply: its first character "2" or "3".
bool reponsePositive(const QByteArray &reponse);

} // namespace basMail
