/*
 * Runs the send flow. EnvoyerDemande copies the window's fields into a SaisieEnvoi, and
 * verifierEnvoi checks them in a fixed order with the connection test passed in. A failure shows
 * its box and focuses the matching field. On success the results are recalculated and DemandeDevis
 * composes the message and looks up the chosen provider's SMTP host. With a host it sends the
 * message behind a progress notice; with an empty one it puts the message in txtEnvoyer and the
 * clipboard with a notice naming the recipient.
 */
#include "quote/devis.h"

#include "dialogs/kopbox.h"
#include "quote/connexion.h"
#include "quote/message.h"
#include "quote/smtpmail.h"
#include "settings/calendrier.h"
#include "settings/cles.h"
#include "settings/constructeur.h"
#include "settings/emplacement.h"
#include "settings/fencours.h"
#include "settings/profilefile.h"
#include "ui/main/fmain.h"
#include "ui/main/vexbas.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>

namespace VexBas {

ControleEnvoi verifierEnvoi(const SaisieEnvoi &s, const std::function<bool()> &enLigne)
{
    // The provider test comes first and enLigne runs only for a real provider, so "0 - Inconnu"
    // passes off line; e.g. that provider with an empty region yields Region without asking the
    // network.
    if (s.fournisseur != fournisseurInconnu() && !enLigne())
        return ControleEnvoi::Connexion;
    // Only emptiness is checked here; a non-numeric surface or slope passes.
    if (s.region.isEmpty())
        return ControleEnvoi::Region;
    if (s.surfaceRuissellement.isEmpty())
        return ControleEnvoi::Coefficient;
    if (s.surface.isEmpty())
        return ControleEnvoi::Surface;
    if (s.pente.isEmpty())
        return ControleEnvoi::Pente;
    if (s.client.isEmpty())
        return ControleEnvoi::Client;
    if (s.mail.isEmpty())
        return ControleEnvoi::Mail;
    return ControleEnvoi::Reussi;
}

MessageControle messageControle(ControleEnvoi controle)
{
    switch (controle) {
    case ControleEnvoi::Reussi:
        break;
    case ControleEnvoi::Connexion:
        return {QStringLiteral("Vous n'êtes pas connecté à internet."), 8,
                QStringLiteral("Connexion impossible")};
    case ControleEnvoi::Region:
        return {QStringLiteral("Avant d'envoyer le message vous devez indiquer votre région."), 6,
                QStringLiteral("Région manquante")};
    case ControleEnvoi::Coefficient:
        return {QStringLiteral("Avant d'envoyer le message vous devez indiquer l'état de la "
                               "surface de ruissellement à traiter."),
                6, QStringLiteral("Etat de la surface de ruissellement manquant")};
    case ControleEnvoi::Surface:
        return {QStringLiteral("Avant d'envoyer le message vous devez indiquer la surface de la "
                               "zone à traiter."),
                6, QStringLiteral("Surface manquante")};
    case ControleEnvoi::Pente:
        return {QStringLiteral("Avant d'envoyer le message vous devez indiquer la pente de la "
                               "zone à traiter (Entre 0 et 5%)."),
                6, QStringLiteral("Pente manquante")};
    case ControleEnvoi::Client:
        return {QStringLiteral("Avant d'envoyer le message vous devez indiquer votre nom et "
                               "votre adresse mail pour obtenir une réponse !"),
                6, QStringLiteral("Adresse mail manquante")};
    case ControleEnvoi::Mail:
        return {QStringLiteral("Avant d'envoyer le message vous devez indiquer votre adresse "
                               "mail pour obtenir une réponse !"),
                6, QStringLiteral("Adresse mail manquante")};
    }
    // Reached for Reussi: an empty prompt and style 0.
    return {};
}

QString fournisseurInconnu()
{
    return QStringLiteral("0 - Inconnu");
}

QString noticePressePapiers(const QString &adresse)
{
    return QStringLiteral("Vous n'avez pas indiqué votre FAI ou celui-ci n'est pas dans la "
                          "liste des FAI. Vous devrez envoyer votre message manuellement.\r\n"
                          "Le message est prêt à être envoyé. Il est copié dans le presse "
                          "papiers.\r\n"
                          "Ouvrez votre messagerie et collez le dans le corps du texte.\r\n"
                          "Pour l'envoyer à Vexomar, l'adresse est : ")
        + adresse;
}

QString titreNoticePressePapiers()
{
    return QStringLiteral("Envoi du message");
}

void EnvoyerDemande(fMain &f)
{
    const SaisieEnvoi saisie{f.cmbSMTP->currentText(), f.cmbReg->currentText(),
                             f.cmbCoef->currentText(),  f.txt(0)->text(),
                             f.txt(1)->text(),          f.txt(2)->text(),
                             f.txt(7)->text()};
    // The lambda defers the network query so that verifierEnvoi decides whether it runs at all.
    const ControleEnvoi controle = verifierEnvoi(saisie, [] { return Connexion::EtatConnexion(); });
    if (controle != ControleEnvoi::Reussi) {
        const MessageControle m = messageControle(controle);
        kopBoxBas::KopBox(m.prompt, m.style, m.titre);
        // Connexion has no field, so champ stays null and only the box is shown.
        QWidget *champ = nullptr;
        switch (controle) {
        case ControleEnvoi::Region: champ = f.cmbReg; break;
        case ControleEnvoi::Coefficient: champ = f.cmbCoef; break;
        case ControleEnvoi::Surface: champ = f.txt(0); break;
        case ControleEnvoi::Pente: champ = f.txt(1); break;
        case ControleEnvoi::Client: champ = f.txt(2); break;
        case ControleEnvoi::Mail: champ = f.txt(7); break;
        case ControleEnvoi::Connexion:
        case ControleEnvoi::Reussi: break;
        }
        if (champ)
            champ->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Refreshes the results when the inputs allow it, leaves them otherwise.
    Calculer(f, false);
    // Runs even when Calculer kept older results, since the message takes txt(4) to txt(6) as they
    // stand.
    DemandeDevis(f);
}

void DemandeDevis(fMain &f)
{
    DonneesDevis d;
    d.region = f.cmbReg->currentText();
    d.surfaceRuissellement = f.cmbCoef->currentText();
    // The combo index is sent as the coefficient, beside the shown text.
    d.coefficient = f.cmbCoef->currentIndex();
    d.surface = f.txt(0)->text();
    d.pente = f.txt(1)->text();
    d.client = f.txt(2)->text();
    d.affaire = f.txt(3)->text();
    d.mail = f.txt(7)->text();
    d.qp = f.txt(4)->text();
    d.total = f.txt(5)->text();
    d.bypass = f.txt(6)->text();
    // The date comes from the settings calendar and the number formats from the default locale.
    const QString message = composerMessage(d, calendrier().aujourdhui(), QLocale());

    const ProfileFile fichier(FichierIni);
    // Looked up under the provider's shown text; "0 - Inconnu" is stored with an empty host and so
    // takes the clipboard path.
    const QString hote = fichier.readString(Cles::SectionSmtp, f.cmbSMTP->currentText());
    // The recipient falls back to Constructeur::AdresseDevis when the mail section has no address.
    const QString adresse =
        fichier.readString(Cles::SectionMail, Cles::Adresse, Constructeur::AdresseDevis);

    // Both paths use the same composed text; only the SMTP path encodes it as HTML.
    if (!hote.isEmpty()) {
        // Refused requests say so before the notice goes up.
        if (!basMail::envoiPossible(d.mail, adresse, sujetDevis(), d.client,
                                    Constructeur::Nom.toString()))
            return;
        // Parented to the main window and shown before the sending starts.
        auto *notice = new fEnCours(&f);
        notice->Label1()->setText(fEnCours::legendeEnvoi());
        notice->show();
        basMail::pointeurSablier();
        const QString corps = EncoderHtml(message);
        basMail::EnvoyerMail(hote, d.mail, adresse, sujetDevis(), corps, d.client,
                             Constructeur::Nom.toString());
        // The cursor returns to the default as soon as EnvoyerMail returns.
        basMail::pointeurParDefaut();
        return;
    }

    // The message also goes into txtEnvoyer so the user can see what was copied.
    f.txtEnvoyer->setText(message);
    QClipboard *pressePapiers = QGuiApplication::clipboard();
    pressePapiers->clear();
    pressePapiers->setText(message);
    basMail::pointeurParDefaut();
    // The notice ends with the recipient's address, which the user needs to send the pasted
    // message.
    kopBoxBas::KopBox(noticePressePapiers(adresse), 8, titreNoticePressePapiers());
}

} // namespace VexBas
