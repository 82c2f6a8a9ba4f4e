#include "quote/smtpsession.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

namespace basMail {

int numeroErreur(QAbstractSocket::SocketError erreur)
{
    // The numbers of the Winsock control, which users and providers' help
    // desks know, for the kinds Qt tells apart.
    switch (erreur) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::RemoteHostClosedError: return 10054;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::DatagramTooLargeError: return 10040;
    case QAbstractSocket::NetworkError: return 10051;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;
    case QAbstractSocket::UnfinishedSocketOperationError: return 10036;
    case QAbstractSocket::ProxyAuthenticationRequiredError: return 10065;
    case QAbstractSocket::SslHandshakeFailedError: return 10064;
    case QAbstractSocket::ProxyConnectionRefusedError: return 10061;
    case QAbstractSocket::ProxyConnectionClosedError: return 10054;
    case QAbstractSocket::ProxyConnectionTimeoutError: return 10060;
    case QAbstractSocket::ProxyNotFoundError: return 11001;
    case QAbstractSocket::ProxyProtocolError: return 10043;
    case QAbstractSocket::OperationError: return 40006;
    case QAbstractSocket::SslInternalError: return 10042;
    case QAbstractSocket::SslInvalidUserDataError: return 10022;
    case QAbstractSocket::TemporaryError: return 10035;
    case QAbstractSocket::UnknownSocketError: break;
    }
    return 40020;
}

SessionSmtp::SessionSmtp(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_minuterie(new QTimer(this))
{
    // Straight to the provider, as mail clients do: a proxy set for the web
    // has no business with port 25.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_minuterie->setSingleShot(true);

    connect(m_socket, &QTcpSocket::readyRead, this, &SessionSmtp::donneesRecues);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &SessionSmtp::erreurRecue);
    connect(m_minuterie, &QTimer::timeout, this, &SessionSmtp::delaiDepasse);
}

SessionSmtp::~SessionSmtp()
{
    m_minuterie->stop();
    m_socket->abort();
}

SessionSmtp::Demarrage SessionSmtp::demarrer(const Destination &destination,
                                             const Courriel &courriel)
{
    if (m_enCours)
        return Demarrage::Occupee;
    if (champRefuse(courriel) != ChampRefuse::Aucun)
        return Demarrage::ChampRefuse;

    m_machine.demarrer(courriel);
    m_enCours = true;
    ++m_connexion;
    m_socket->abort();
    attendreReponse();
    m_socket->connectToHost(destination.hote, destination.port);
    return Demarrage::Demarree;
}

void SessionSmtp::donneesRecues()
{
    if (!m_enCours) {
        m_socket->readAll();
        return;
    }
    m_machine.recevoir(m_socket->readAll());
    // A report's box is open: what arrived now waits until it is closed.
    if (!m_rapportOuvert)
        traiterReponses();
}

void SessionSmtp::traiterReponses()
{
    const quint64 connexion = m_connexion;
    while (m_enCours && m_connexion == connexion && !m_rapportOuvert) {
        // The socket does not signal again for data that came in while a
        // report was open: take it here.
        if (m_socket->bytesAvailable() > 0)
            m_machine.recevoir(m_socket->readAll());
        const std::optional<MachineSmtp::Reponse> reponse = m_machine.prendreReponse();
        if (!reponse)
            break;
        traiterReponse(reponse->rapport);
    }
}

void SessionSmtp::traiterReponse(MachineSmtp::Rapport rapport)
{
    m_minuterie->stop();
    const quint64 connexion = m_connexion;
    switch (rapport) {
    case MachineSmtp::Rapport::Succes:
        signaler([this] { m_rapport->succes(); });
        break;
    case MachineSmtp::Rapport::Echec:
        signaler([this] { m_rapport->echec(); });
        break;
    case MachineSmtp::Rapport::Aucun:
        break;
    }
    // The box may have stayed open long enough for the connection to go.
    if (!m_enCours || m_connexion != connexion)
        return;

    const MachineSmtp::Suite suite = m_machine.conclure();
    for (const QByteArray &envoi : suite.envois)
        envoyer(envoi);
    if (suite.fermer) {
        fermer();
        return;
    }
    attendreReponse();
}

void SessionSmtp::erreurRecue(QAbstractSocket::SocketError erreur)
{
    if (!m_enCours)
        return;
    // Reported from the event loop rather than from inside the socket's own
    // signal: the report opens a modal box, and the socket finishes its work
    // first. Data that came with the error has been handled by then.
    const quint64 connexion = m_connexion;
    const QString description = m_socket->errorString();
    QMetaObject::invokeMethod(
        this,
        [this, connexion, erreur, description] {
            if (m_enCours && m_connexion == connexion)
                signalerErreur(erreur, description);
        },
        Qt::QueuedConnection);
}

void SessionSmtp::signalerErreur(QAbstractSocket::SocketError erreur, const QString &description)
{
    // The server hanging up once the outcome is known is how a dialogue
    // ends, not an error.
    if (erreur == QAbstractSocket::RemoteHostClosedError && m_machine.issueConnue()) {
        fermer();
        return;
    }
    m_minuterie->stop();
    const quint64 connexion = m_connexion;
    const int numero = numeroErreur(erreur);
    signaler([this, numero, &description] { m_rapport->erreurSocket(numero, description); });
    if (m_enCours && m_connexion == connexion)
        fermer();
}

void SessionSmtp::delaiDepasse()
{
    if (!m_enCours)
        return;
    if (!m_machine.delaiDepasse()) {
        // Waiting for the answer to QUIT: the user knows the outcome already.
        fermer();
        return;
    }
    const quint64 connexion = m_connexion;
    signaler([this] { m_rapport->echec(); });
    if (m_enCours && m_connexion == connexion)
        fermer();
}

void SessionSmtp::signaler(const std::function<void()> &rapport)
{
    if (!m_rapport)
        return;
    const bool dejaOuvert = m_rapportOuvert;
    m_rapportOuvert = true;
    rapport();
    // Replies that came in meanwhile are taken by the loop of
    // traiterReponses(), which is what called us when a reply did.
    m_rapportOuvert = dejaOuvert;
}

void SessionSmtp::envoyer(const QByteArray &octets)
{
    // The connection may have gone while a box was open: a send on it is
    // dropped, as a QUIT that can no longer go is.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(octets);
}

void SessionSmtp::attendreReponse()
{
    if (m_delaiReponse > 0)
        m_minuterie->start(m_delaiReponse);
}

void SessionSmtp::fermer()
{
    m_minuterie->stop();
    m_socket->abort();
    if (m_enCours) {
        m_enCours = false;
        emit terminee();
    }
}

} // namespace basMail
