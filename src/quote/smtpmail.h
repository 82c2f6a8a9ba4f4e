#pragma once

// basMail: the program's side of the SMTP session. EnvoyerMail starts the
// dialogue of a quote request; its outcomes come back as the program's
// message boxes, and each outcome takes down the notice window fEnCours.

#include "quote/smtp.h"

#include <QString>

namespace basMail {

class SessionSmtp;

// The one session of the program, created on first use, reporting through
// KopBox. Tests may shorten its reply delay.
SessionSmtp &session();

// Starts sending: the fields are kept with their spaces trimmed, and the
// connection is asked for to the host's port (25 unless the host value says
// "host:port"). Returns at once; the dialogue goes on from the socket's
// events. Refused with a message, before any connection, while another
// dialogue runs or when a field holds a line end; false then.
bool EnvoyerMail(const QString &hote, const QString &mailExpediteur,
                 const QString &mailDestinataire, const QString &sujet, const QString &corps,
                 const QString &nomExpediteur, const QString &nomDestinataire);

// The refusals of EnvoyerMail, asked before the notice window goes up: shows
// the refusal's message and returns false, or returns true.
bool envoiPossible(const QString &mailExpediteur, const QString &mailDestinataire,
                   const QString &sujet, const QString &nomExpediteur,
                   const QString &nomDestinataire);

// The texts of the outcomes.
QString messageSucces();
QString titreSucces();
QString messageEchec();
QString messageErreurSocket(int numero, const QString &description);
QString messageOccupe();
QString messageChampRefuse(ChampRefuse champ);
QString titreEnvoi();

// Closes the notice window fEnCours wherever it is shown.
void fermerNotice();

// The screen's mouse pointer: the hourglass while a request starts, the
// default one again before any message.
void pointeurSablier();
void pointeurParDefaut();

} // namespace basMail
