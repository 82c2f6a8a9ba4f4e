// fuzz_smtp: whatever a server sends, cut into arrivals anywhere, through the
// reply parser and through the steps of the dialogue (MachineSmtp, the part
// of SessionSmtp without the socket).
//
// The input: one byte of choices (which message, whether the connection drops
// while the first report is on screen, whether the reply delay runs out at
// the end), the body's length and bytes (Windows-1252), the number of cut
// points and the length of each arrival, then the server's bytes; what the
// arrivals leave over comes as one last arrival.
//
// What must hold, whatever the bytes:
// - the parser neither loses nor invents a byte: the replies it cuts, put end
//   to end with what it keeps, are what came; every reply it gives is
//   complete ("250-" lines then one last line), what it keeps holds no
//   complete reply, and cutting the arrivals differently gives the same
//   replies;
// - the steps only go up, from 0 to the QUIT step (6) and never above; the
//   client sends HELO, MAIL FROM, RCPT TO, DATA and the message in this order
//   and nothing else before QUIT; nothing at all after QUIT; the connection
//   closes only on the answer to QUIT, whatever that answer is, and without
//   a report;
// - success is reported once at most, and only for a complete "250" reply
//   taken when the last thing sent was the end of data; a failure only for a
//   reply that is not positive, or for any other reply to the end of data,
//   and the step does not move while the failure is on screen;
// - in the message, the end of data is the only "." line.

#include "octets.h"

#include "quote/machinesmtp.h"
#include "quote/smtp.h"
#include "settings/cp1252.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using basMail::Courriel;
using basMail::MachineSmtp;

namespace {

void verifier(bool ok, const char *quoi, const QByteArray &contexte = {})
{
    if (ok)
        return;
    std::fprintf(stderr, "fuzz_smtp: broken: %s\n", quoi);
    if (!contexte.isEmpty())
        std::fprintf(stderr, "  about: %s\n", contexte.toPercentEncoding(" -").constData());
    std::abort();
}

// A line "250-…" (its line end taken off) announces another line.
bool ligneDeSuite(QByteArrayView ligne)
{
    return ligne.size() >= 4 && ligne.at(3) == '-';
}

// A whole reply: lines ended by LF, every one but the last a "250-" line.
bool reponseComplete(const QByteArray &reponse)
{
    if (reponse.isEmpty() || !reponse.endsWith('\n'))
        return false;
    qsizetype debut = 0;
    while (true) {
        const qsizetype lf = reponse.indexOf('\n', debut);
        const QByteArrayView ligne = QByteArrayView(reponse).sliced(debut, lf - debut);
        debut = lf + 1;
        if (debut == reponse.size())
            return !ligneDeSuite(ligne);
        if (!ligneDeSuite(ligne))
            return false;
    }
}

// What the parser keeps must hold no complete reply: each of its whole lines
// announces another.
bool sansReponseComplete(const QByteArray &reste)
{
    qsizetype debut = 0;
    for (qsizetype lf = reste.indexOf('\n'); lf >= 0; lf = reste.indexOf('\n', debut)) {
        if (!ligneDeSuite(QByteArrayView(reste).sliced(debut, lf - debut)))
            return false;
        debut = lf + 1;
    }
    return true;
}

void verifierDecoupage(const QList<QByteArray> &arrivees)
{
    QByteArray tout;
    for (const QByteArray &a : arrivees)
        tout += a;

    // All at once.
    QByteArray recu = tout;
    QList<QByteArray> reponses;
    QByteArray bout;
    while (const std::optional<QByteArray> r = basMail::extraireReponse(recu)) {
        verifier(reponseComplete(*r), "the parser gave an incomplete reply", *r);
        reponses.append(*r);
        bout += *r;
    }
    verifier(bout + recu == tout, "the parser lost or invented bytes", tout);
    verifier(sansReponseComplete(recu), "the parser kept a complete reply", recu);

    // Arrival by arrival.
    QByteArray recuParMorceaux;
    QList<QByteArray> reponsesParMorceaux;
    for (const QByteArray &a : arrivees) {
        recuParMorceaux += a;
        while (const std::optional<QByteArray> r = basMail::extraireReponse(recuParMorceaux))
            reponsesParMorceaux.append(*r);
    }
    verifier(reponsesParMorceaux == reponses, "cutting the arrivals changed the replies", tout);
    verifier(recuParMorceaux == recu, "cutting the arrivals changed what is kept", tout);
}

Courriel courrielDe(uint8_t choix, const QByteArray &corps)
{
    Courriel c;
    switch (choix % 3) {
    case 0:
        c = Courriel::depuis(QStringLiteral("helene@exemple.fr"), QStringLiteral("devis@vexomar.fr"),
                             QStringLiteral("Demande de devis"), QString(),
                             QStringLiteral("Hélène Dupont"), QStringLiteral("Vexomar"));
        break;
    case 1:
        // No "@": HELO takes the whole address.
        c = Courriel::depuis(QStringLiteral("sansarobase"), QStringLiteral("a@b"), QString(),
                             QString(), QString(), QString());
        break;
    default:
        c = Courriel::depuis(QStringLiteral("  x@y@z "), QStringLiteral("Œuvre@été.fr"),
                             QStringLiteral(".Sujet"), QString(), QStringLiteral("«Nom»"),
                             QStringLiteral("Ω"));
        break;
    }
    c.corps = Cp1252::decode(corps);
    return c;
}

// The message must end where the end of data says, and only there.
void verifierMessage(const QList<QByteArray> &donnees)
{
    QByteArray message;
    for (const QByteArray &envoi : donnees) {
        verifier(envoi.endsWith("\r\n"), "a line of the message does not end in CR LF", envoi);
        message += envoi;
    }
    const QByteArray fin = basMail::finDonnees();
    verifier(message.endsWith(fin), "the message does not end with the end of data", message);
    verifier(message.indexOf(fin) == message.size() - fin.size(),
             "the message holds an end of data before its end", message);
    verifier(!message.startsWith(".\r\n"), "the message starts with a \".\" line", message);
}

void verifierDialogue(const Courriel &courriel, const QList<QByteArray> &arrivees,
                      bool coupureAuPremierRapport, bool delaiALaFin)
{
    // Everything the client has to send before QUIT, in order.
    QList<QByteArray> dialogue = {basMail::ligneHelo(courriel), basMail::ligneMailFrom(courriel),
                                  basMail::ligneRcptTo(courriel), basMail::ligneData()};
    const QList<QByteArray> donnees = basMail::envoiDonnees(courriel);
    verifierMessage(donnees);
    dialogue += donnees;
    const QByteArray quit = basMail::ligneQuit();

    MachineSmtp machine;
    machine.demarrer(courriel);
    verifier(machine.etape() == MachineSmtp::Accueil, "a new dialogue does not start at step 0");

    qsizetype envoyes = 0; // how much of the dialogue went
    QByteArray dernierEnvoi;
    bool quitEnvoye = false;
    int succes = 0;
    QByteArray nonLu; // what the machine should still hold
    for (const QByteArray &arrivee : arrivees) {
        machine.recevoir(arrivee);
        nonLu += arrivee;
        while (true) {
            const int etapeAvant = machine.etape();
            const std::optional<MachineSmtp::Reponse> reponse = machine.prendreReponse();
            if (!reponse)
                break;
            verifier(nonLu.startsWith(reponse->octets), "the reply is not what came first",
                     reponse->octets);
            nonLu.remove(0, reponse->octets.size());
            verifier(reponseComplete(reponse->octets), "an incomplete reply was taken",
                     reponse->octets);
            const char premier = reponse->octets.at(0);
            const bool positive = premier == '2' || premier == '3';
            const bool accepte = reponse->octets.startsWith("250")
                                 && (reponse->octets.size() == 3
                                     || QByteArray(" -\r\n").contains(reponse->octets.at(3)));

            switch (reponse->rapport) {
            case MachineSmtp::Rapport::Succes:
                verifier(accepte, "success reported for a reply other than 250",
                         reponse->octets);
                verifier(++succes == 1, "success reported twice", reponse->octets);
                verifier(etapeAvant == MachineSmtp::ApresFinDonnees && !quitEnvoye
                             && envoyes == dialogue.size() && dernierEnvoi == basMail::finDonnees(),
                         "success reported before the end of data went", reponse->octets);
                verifier(machine.etape() == MachineSmtp::ApresQuit,
                         "the step is not QUIT's while the success is on screen");
                break;
            case MachineSmtp::Rapport::Echec:
                verifier(etapeAvant < MachineSmtp::ApresQuit, "a report after QUIT", reponse->octets);
                verifier(!positive || (etapeAvant == MachineSmtp::ApresFinDonnees && !accepte),
                         "failure reported for a positive reply", reponse->octets);
                verifier(machine.etape() == etapeAvant,
                         "the step moved while the failure is on screen", reponse->octets);
                break;
            case MachineSmtp::Rapport::Aucun:
                verifier(positive || etapeAvant == MachineSmtp::ApresQuit,
                         "a refusal went unreported", reponse->octets);
                verifier(etapeAvant != MachineSmtp::ApresFinDonnees,
                         "the answer to the message went unreported", reponse->octets);
                break;
            }
            verifier(machine.issueConnue() == (succes > 0 || quitEnvoye
                                               || reponse->rapport != MachineSmtp::Rapport::Aucun),
                     "the outcome is known at the wrong time");

            if (coupureAuPremierRapport && reponse->rapport != MachineSmtp::Rapport::Aucun)
                return; // the connection went while the box was open: no conclure()

            const MachineSmtp::Suite suite = machine.conclure();
            const int etapeApres = machine.etape();
            verifier(etapeApres >= etapeAvant && etapeApres <= MachineSmtp::ApresQuit,
                     "the step went back or past QUIT's");
            if (reponse->rapport == MachineSmtp::Rapport::Aucun && etapeAvant < MachineSmtp::ApresQuit)
                verifier(etapeApres == etapeAvant + 1, "a positive reply did not move one step");
            if (reponse->rapport != MachineSmtp::Rapport::Aucun)
                verifier(etapeApres == MachineSmtp::ApresQuit, "an outcome did not lead to QUIT");

            if (reponse->rapport == MachineSmtp::Rapport::Aucun) {
                // The next commands of the dialogue (a body line may read
                // "QUIT" too: it is still a body line).
                for (const QByteArray &envoi : suite.envois) {
                    verifier(!quitEnvoye, "something sent after QUIT", envoi);
                    verifier(envoyes < dialogue.size() && envoi == dialogue.at(envoyes),
                             "a send out of the dialogue's order", envoi);
                    ++envoyes;
                    dernierEnvoi = envoi;
                }
            } else {
                // An outcome: QUIT and nothing else, and never a second one.
                verifier(suite.envois == QList<QByteArray>{quit}, "an outcome not followed by QUIT",
                         suite.envois.join('|'));
                verifier(!quitEnvoye, "something sent after QUIT", reponse->octets);
                quitEnvoye = true;
                dernierEnvoi = quit;
            }
            if (suite.fermer) {
                verifier(etapeAvant == MachineSmtp::ApresQuit && quitEnvoye
                             && suite.envois.isEmpty(),
                         "closed other than on the answer to QUIT", reponse->octets);
                return; // closed: what comes next is not read
            }
            verifier(!suite.envois.isEmpty(), "a reply left the dialogue without a send",
                     reponse->octets);
            const MachineSmtp::Suite encore = machine.conclure();
            verifier(encore.envois.isEmpty() && !encore.fermer,
                     "one reply concluded twice");
        }
    }
    verifier(machine.recu() == nonLu, "the machine holds other bytes than were left");
    if (delaiALaFin) {
        const bool connue = machine.issueConnue();
        verifier(machine.delaiDepasse() == !connue,
                 "silence reported when the outcome was known, or not when it was not");
        verifier(machine.issueConnue(), "silence left the outcome unknown");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Octets entree(data, size);
    const uint8_t choix = entree.octet();
    const QByteArray corps = entree.prendre(entree.octet());
    const int coupures = entree.octet();
    QList<size_t> longueurs;
    for (int i = 0; i < coupures; ++i)
        longueurs.append(entree.octet());
    QList<QByteArray> arrivees;
    for (const size_t longueur : longueurs)
        arrivees.append(entree.prendre(longueur)); // an empty arrival is an arrival too
    arrivees.append(entree.reste());

    verifierDecoupage(arrivees);
    verifierDialogue(courrielDe(choix >> 2, corps), arrivees, choix & 1, choix & 2);
    return 0;
}
