#pragma once

// MachineSmtp: the steps of one SMTP dialogue, without the socket. It takes
// the bytes received, cuts them into complete replies, and says for each one
// what to report and then what to send or whether to close; SessionSmtp does
// the reporting, the sending, the closing and the clock.
//
// One complete reply moves the step counter by one:
//
//   step on reply | reply "2…" or "3…"                          | after
//   0 (greeting)  | HELO                                        | 1
//   1             | MAIL FROM                                   | 2
//   2             | RCPT TO                                     | 3
//   3             | DATA                                        | 4
//   4             | headers, body lines, end of data            | 5
//   5             | "250…" only: report success; then QUIT      | 6
//   6             | close, whatever the reply                   | 6
//   0 to 5, other | report failure; once reported, step 6, QUIT | 6
//
// After the end of data only "250" means the message was taken: a "354" or
// any other positive code there is a failure. Once QUIT has gone the outcome
// is on screen already, so its answer, even a refusal, just closes: there is
// no failure box after the success, and no second QUIT.
//
// A reply is handled in two halves because its report may open a modal box:
// prendreReponse() takes the reply and gives the report to make (success sets
// step 6 before it, a failure leaves the step as it was during its box);
// conclure(), called once the report is closed and only if the dialogue is
// still there, gives what to send next, or says to close.

#include "quote/smtp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace basMail {

class MachineSmtp
{
public:
    // The steps of the table above.
    enum Etape : int {
        Accueil = 0,
        ApresHelo = 1,
        ApresMailFrom = 2,
        ApresRcptTo = 3,
        ApresData = 4,
        ApresFinDonnees = 5,
        ApresQuit = 6,
    };

    enum class Rapport { Aucun, Succes, Echec };

    // One complete reply, as it came, and the report it calls for.
    struct Reponse
    {
        QByteArray octets;
        Rapport rapport = Rapport::Aucun;
    };

    // What follows a reply once its report is closed: the sends, in order,
    // one socket write each, or the close.
    struct Suite
    {
        QList<QByteArray> envois;
        bool fermer = false;
    };

    // A new dialogue for this message: step 0, nothing received, no outcome.
    void demarrer(const Courriel &courriel);

    // Bytes from the server, in the order they came.
    void recevoir(QByteArrayView octets);

    // The next complete reply of what was received, or nothing while none is
    // complete.
    std::optional<Reponse> prendreReponse();

    // What the reply just taken calls for once its report is closed. Nothing
    // to do when no reply waits for it.
    Suite conclure();

    // The server let its reply wait too long: true when that is to be
    // reported as a failure, false when the outcome is known already (the
    // wait was for the answer to QUIT). Either way the dialogue ends.
    bool delaiDepasse();

    int etape() const { return m_etape; }
    // Success or failure has been reported: the rest is the goodbye.
    bool issueConnue() const { return m_issueConnue; }
    const Courriel &courriel() const { return m_courriel; }
    // What was received and is not a complete reply yet.
    const QByteArray &recu() const { return m_recu; }

private:
    enum class EnAttente { Rien, Positive, Negative };

    Courriel m_courriel;
    QByteArray m_recu;
    int m_etape = Accueil;
    bool m_issueConnue = false;
    // The reply taken by prendreReponse() that conclure() has not answered,
    // and the step it came at.
    EnAttente m_enAttente = EnAttente::Rien;
    int m_etapeReponse = Accueil;
};

} // namespace basMail
