#pragma once

// The send button: the checks of a quote request, then DemandeDevis, which
// builds the message and either hands it to the SMTP session (a provider with
// a known host) or copies it to the clipboard for the user to send.

#include <QString>

#include <functional>

class fMain;

namespace VexBas {

// What the checks look at, as the window shows it.
struct SaisieEnvoi
{
    QString fournisseur;          // cmbSMTP, shown text
    QString region;               // cmbReg, shown text
    QString surfaceRuissellement; // cmbCoef, shown text
    QString surface;              // txt(0)
    QString pente;                // txt(1)
    QString client;               // txt(2)
    QString mail;                 // txt(7)
};

// The checks in the order they run; the first that fails ends the click.
enum class ControleEnvoi {
    Reussi,
    Connexion,   // a provider is chosen and the computer is off line
    Region,
    Coefficient,
    Surface,
    Pente,
    Client,
    Mail,
};

// The connection is asked about only when a provider other than
// "0 - Inconnu" is chosen.
ControleEnvoi verifierEnvoi(const SaisieEnvoi &saisie, const std::function<bool()> &enLigne);

// The box of a failed check (style 8 for the connection, 6 for the others).
struct MessageControle
{
    QString prompt;
    int style = 0;
    QString titre;
};
MessageControle messageControle(ControleEnvoi controle);

// The provider that stands for "no provider": its requests go to the clipboard.
QString fournisseurInconnu();

// The notice of the clipboard path, ending with the recipient's address.
QString noticePressePapiers(const QString &adresse);
QString titreNoticePressePapiers();

// Click of imgEnv: the checks with their messages and focus, a silent
// calculation, then DemandeDevis.
void EnvoyerDemande(fMain &fenetre);

// Builds the message from the window and sends it, or copies it to the
// clipboard and txtEnvoyer with a notice saying where to send it.
void DemandeDevis(fMain &fenetre);

} // namespace VexBas
