#pragma once

// SessionSmtp: one SMTP dialogue at a time over a QTcpSocket, driven by the
// socket's events on the user-interface thread.
//
// The steps of the dialogue are MachineSmtp's (quote/machinesmtp.h): one
// complete reply moves the step counter by one, however the reply arrives (a
// multi-line "250-" reply, a reply cut over several arrivals, two replies in
// one arrival). The session feeds it what the socket receives, makes the
// reports it asks for and sends what it gives.
//
// A socket error reports its number and Qt's description and closes; the
// server closing the connection after our QUIT is the normal end and reports
// nothing. A server that leaves a reply waiting longer than the reply delay
// (60 s) gets the failure report and the connection closes; past QUIT it is
// closed without a word, the outcome being known already. Reports are made
// synchronously and may open modal boxes: while one is open, the clock stops
// and replies that arrive wait their turn.

#include "quote/machinesmtp.h"
#include "quote/smtp.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QTcpSocket;
class QTimer;

namespace basMail {

// Where the session's outcomes go: message boxes in the program, a recorder
// in tests.
class RapportSmtp
{
public:
    virtual ~RapportSmtp() = default;
    // The server accepted the message.
    virtual void succes() = 0;
    // The server refused a step, or did not answer in time.
    virtual void echec() = 0;
    // The socket failed: numero is the Winsock number of the error's kind.
    virtual void erreurSocket(int numero, const QString &description) = 0;
};

// The Winsock number the program reports for a kind of socket error (10061
// refused, 11001 host not found, 10054 closed by the other end, 10060 timed
// out …): each kind keeps its number from one run to the next.
int numeroErreur(QAbstractSocket::SocketError erreur);

class SessionSmtp : public QObject
{
    Q_OBJECT

public:
    static constexpr int DelaiReponseParDefaut = 60000;

    explicit SessionSmtp(QObject *parent = nullptr);
    ~SessionSmtp() override;

    // Where outcomes are reported; nothing is reported without one. The
    // caller keeps ownership.
    void setRapport(RapportSmtp *rapport) { m_rapport = rapport; }
    RapportSmtp *rapport() const { return m_rapport; }

    // How long a reply may keep us waiting, in milliseconds.
    void setDelaiReponse(int millisecondes) { m_delaiReponse = millisecondes; }
    int delaiReponse() const { return m_delaiReponse; }

    enum class Demarrage { Demarree, Occupee, ChampRefuse };

    // Keeps the message, sets the step to 0 and asks for the connection; the
    // greeting comes back as a reply. Refused, without touching the socket,
    // while a dialogue runs or when a field could leave its line.
    Demarrage demarrer(const Destination &destination, const Courriel &courriel);

    // A dialogue runs: from demarrer() until the connection is closed.
    bool enCours() const { return m_enCours; }
    int etape() const { return m_machine.etape(); }
    const Courriel &courriel() const { return m_machine.courriel(); }

signals:
    // The connection is closed and the session is free again.
    void terminee();

private:
    void donneesRecues();
    void traiterReponses();
    void traiterReponse(MachineSmtp::Rapport rapport);
    void erreurRecue(QAbstractSocket::SocketError erreur);
    void signalerErreur(QAbstractSocket::SocketError erreur, const QString &description);
    void signaler(const std::function<void()> &rapport);
    void delaiDepasse();
    void envoyer(const QByteArray &octets);
    void attendreReponse();
    void fermer();

    QTcpSocket *m_socket;
    QTimer *m_minuterie;
    RapportSmtp *m_rapport = nullptr;
    int m_delaiReponse = DelaiReponseParDefaut;
    MachineSmtp m_machine;
    bool m_enCours = false;
    bool m_rapportOuvert = false;
    // Counts connections, so that a late error of a closed one is dropped.
    quint64 m_connexion = 0;
};

} // namespace basMail
