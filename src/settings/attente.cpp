/*
 * Keeps the wait in use behind a pointer that starts at a file-level system wait. installerAttente
 * swaps it and returns the previous one so the caller can put it back.
 */
#include "settings/attente.h"

#include <QThread>

namespace VexBas {

namespace {
AttenteSysteme attenteSysteme;
Attente *attenteCourante = &attenteSysteme;
}

void AttenteSysteme::attendre(int millisecondes)
{
    // A zero or negative duration returns at once, without sleeping.
    if (millisecondes > 0)
        QThread::msleep(static_cast<unsigned long>(millisecondes));
}

void AttenteEnregistree::attendre(int millisecondes)
{
    durees.append(millisecondes);
    if (pendant)
        pendant(millisecondes);
}

Attente &attente()
{
    return *attenteCourante;
}

Attente *installerAttente(Attente *nouvelle)
{
    Attente *precedente = attenteCourante;
    attenteCourante = nouvelle ? nouvelle : &attenteSysteme;
    return precedente;
}

} // namespace VexBas
