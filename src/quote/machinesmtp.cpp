#include "quote/machinesmtp.h"

namespace basMail {

void MachineSmtp::demarrer(const Courriel &courriel)
{
    m_courriel = courriel;
    m_recu.clear();
    m_etape = Accueil;
    m_issueConnue = false;
    m_enAttente = EnAttente::Rien;
    m_etapeReponse = Accueil;
}

void MachineSmtp::recevoir(QByteArrayView octets)
{
    m_recu.append(octets);
}

namespace {

// The server took the message: only "250" says so after the end of data.
bool messageAccepte(const QByteArray &reponse)
{
    return reponse.startsWith("250")
           && (reponse.size() == 3 || reponse.at(3) == ' ' || reponse.at(3) == '-'
               || reponse.at(3) == '\r' || reponse.at(3) == '\n');
}

} // namespace

std::optional<MachineSmtp::Reponse> MachineSmtp::prendreReponse()
{
    std::optional<QByteArray> octets = extraireReponse(m_recu);
    if (!octets)
        return std::nullopt;

    Reponse reponse;
    reponse.octets = std::move(*octets);
    m_etapeReponse = m_etape;
    if (m_etape == ApresQuit) {
        // The answer to QUIT, whatever it says: the outcome is known and on
        // screen already, the connection closes without another word.
        m_enAttente = EnAttente::Positive;
        return reponse;
    }
    const bool positive = m_etape == ApresFinDonnees ? messageAccepte(reponse.octets)
                                                     : reponsePositive(reponse.octets);
    if (!positive) {
        // The step stays where it was while the failure is on screen.
        m_enAttente = EnAttente::Negative;
        m_issueConnue = true;
        reponse.rapport = Rapport::Echec;
        return reponse;
    }
    m_enAttente = EnAttente::Positive;
    if (m_etape == ApresFinDonnees) {
        // The message is accepted: the step is QUIT's before the success is
        // on screen, and QUIT goes once it is closed.
        m_etape = ApresQuit;
        m_issueConnue = true;
        reponse.rapport = Rapport::Succes;
    }
    return reponse;
}

MachineSmtp::Suite MachineSmtp::conclure()
{
    const EnAttente enAttente = m_enAttente;
    m_enAttente = EnAttente::Rien;

    Suite suite;
    if (enAttente == EnAttente::Rien)
        return suite;
    if (enAttente == EnAttente::Negative) {
        m_etape = ApresQuit;
        suite.envois.append(ligneQuit());
        return suite;
    }

    switch (m_etapeReponse) {
    case Accueil:
        m_etape = ApresHelo;
        suite.envois.append(ligneHelo(m_courriel));
        break;
    case ApresHelo:
        m_etape = ApresMailFrom;
        suite.envois.append(ligneMailFrom(m_courriel));
        break;
    case ApresMailFrom:
        m_etape = ApresRcptTo;
        suite.envois.append(ligneRcptTo(m_courriel));
        break;
    case ApresRcptTo:
        m_etape = ApresData;
        suite.envois.append(ligneData());
        break;
    case ApresData:
        m_etape = ApresFinDonnees;
        suite.envois = envoiDonnees(m_courriel);
        break;
    case ApresFinDonnees:
        // The success is reported: now the goodbye.
        suite.envois.append(ligneQuit());
        break;
    default:
        // The answer to QUIT.
        suite.fermer = true;
        break;
    }
    return suite;
}

bool MachineSmtp::delaiDepasse()
{
    if (m_issueConnue)
        return false;
    m_issueConnue = true;
    return true;
}

} // namespace basMail
