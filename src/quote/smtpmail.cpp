/*
 * Links the SMTP session to the program's windows. There is a single SessionSmtp, created on
 * demand under the application object, and it reports through RapportBoites, which takes down the
 * fEnCours notice and shows a KopBox. EnvoyerMail first runs envoiPossible (session busy, refused
 * field), then builds the Courriel and starts the session. It returns at once, and the outcome
 * arrives later through the report. The pointer helpers manage the application's override cursor.
 */
#include "quote/smtpmail.h"

#include "dialogs/kopbox.h"
#include "quote/smtpsession.h"
#include "settings/fencours.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace basMail {

namespace {

// Every outcome closes the notice first. Success and failure also restore the default pointer
// before their box, but a socket error leaves the pointer as it is.
class RapportBoites : public RapportSmtp
{
public:
    void succes() override
    {
        fermerNotice();
        pointeurParDefaut();
        kopBoxBas::KopBox(messageSucces(), 8, titreSucces());
    }

    void echec() override
    {
        fermerNotice();
        pointeurParDefaut();
        kopBoxBas::KopBox(messageEchec(), 6);
    }

    void erreurSocket(int numero, const QString &description) override
    {
        fermerNotice();
        kopBoxBas::KopBox(messageErreurSocket(numero, description), 6);
    }
};

// One report object for the one session: setRapport keeps only its address.
RapportBoites s_boites;

} // namespace

SessionSmtp &session()
{
    // QPointer turns null if the session is deleted with its parent, so a later call builds a new
    // one and attaches the report again.
    static QPointer<SessionSmtp> s_session;
    if (!s_session) {
        s_session = new SessionSmtp(QCoreApplication::instance());
        s_session->setRapport(&s_boites);
    }
    return *s_session;
}

bool envoiPossible(const QString &mailExpediteur, const QString &mailDestinataire,
                   const QString &sujet, const QString &nomExpediteur,
                   const QString &nomDestinataire)
{
    if (session().enCours()) {
        pointeurParDefaut();
        kopBoxBas::KopBox(messageOccupe(), 8, titreEnvoi());
        return false;
    }
    // The body is left empty because only the header fields are checked. They are trimmed the same
    // way as in EnvoyerMail, so the verdict matches what demarrer will test.
    const Courriel courriel = Courriel::depuis(mailExpediteur, mailDestinataire, sujet,
                                               QString(), nomExpediteur, nomDestinataire);
    const ChampRefuse champ = champRefuse(courriel);
    if (champ != ChampRefuse::Aucun) {
        // The pointer goes back to the default before the box, so the user does not face an
        // hourglass while reading it.
        pointeurParDefaut();
        kopBoxBas::KopBox(messageChampRefuse(champ), 6, titreEnvoi());
        return false;
    }
    return true;
}

bool EnvoyerMail(const QString &hote, const QString &mailExpediteur,
                 const QString &mailDestinataire, const QString &sujet, const QString &corps,
                 const QString &nomExpediteur, const QString &nomDestinataire)
{
    if (!envoiPossible(mailExpediteur, mailDestinataire, sujet, nomExpediteur, nomDestinataire))
        return false;
    const Courriel courriel = Courriel::depuis(mailExpediteur, mailDestinataire, sujet, corps,
                                               nomExpediteur, nomDestinataire);
    // The host value is trimmed and split into host and port by destination. Any start other than
    // Demarree gives false, though envoiPossible has already caught those cases.
    return session().demarrer(destination(hote), courriel) == SessionSmtp::Demarrage::Demarree;
}

QString messageSucces()
{
    return QStringLiteral("Le message à été envoyé avec succès.");
}

QString titreSucces()
{
    return QStringLiteral("Envoi terminé");
}

QString messageEchec()
{
    return QStringLiteral(
        "Erreur d'envoi de message. Il semble que le FAI choisi ne soit pas le bon...");
}

QString messageErreurSocket(int numero, const QString &description)
{
    return QStringLiteral("Winsock Error number ") + QString::number(numero)
        + QStringLiteral(" : ") + description;
}

QString messageOccupe()
{
    return QStringLiteral("Un message est déjà en cours d'envoi. Attendez la fin de cet "
                          "envoi avant d'en demander un autre.");
}

QString messageChampRefuse(ChampRefuse champ)
{
    QString nom;
    switch (champ) {
    case ChampRefuse::NomExpediteur: nom = QStringLiteral("votre nom"); break;
    case ChampRefuse::MailExpediteur: nom = QStringLiteral("votre adresse mail"); break;
    case ChampRefuse::NomDestinataire: nom = QStringLiteral("le nom du destinataire"); break;
    case ChampRefuse::MailDestinataire: nom = QStringLiteral("l'adresse du destinataire"); break;
    case ChampRefuse::Sujet: nom = QStringLiteral("le sujet"); break;
    // Aucun gives an empty text. Every other field gets its own wording in the sentence below.
    case ChampRefuse::Aucun: return QString();
    }
    return QStringLiteral("Le message ne peut pas être envoyé : ") + nom
        + QStringLiteral(" contient un retour à la ligne ou un caractère nul.");
}

QString titreEnvoi()
{
    return QStringLiteral("Envoi du message");
}

void fermerNotice()
{
    // Closes every fEnCours among the top-level windows, not just the first one. qobject_cast
    // gives null for all other windows.
    const QList<QWidget *> fenetres = QApplication::topLevelWidgets();
    for (QWidget *w : fenetres) {
        if (auto *notice = qobject_cast<fEnCours *>(w))
            notice->close();
    }
}

void pointeurSablier()
{
    // One pointer for the whole screen: change it rather than stack another.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void pointeurParDefaut()
{
    // Pops the whole override stack, so an hourglass set several times, by any caller, is fully
    // undone.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace basMail
