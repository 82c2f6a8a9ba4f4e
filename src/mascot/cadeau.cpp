/*
 * Keeps the shared "mascot is shown" flag and the Alt-gated toggle that either hides the loaded
 * mascot or loads and activates it. Unloading and lookup both go through fCadeau::charge(), the
 * single registered instance.
 */
#include "mascot/cadeau.h"

#include "mascot/fcadeau.h"
#include "ui/main/vexbas.h"

#include <QWidget>
#include <QWindow>

namespace VexBas {

bool CadeauAffiche = false;

bool BasculerCadeau(const QWidget &principale)
{
    if (!AltEnfonce)
        return false;
    // Cleared before anything else, so one Alt press drives exactly one toggle until a key press
    // sets the flag again.
    AltEnfonce = false;

    if (CadeauAffiche) {
        CadeauAffiche = false;
        if (fCadeau *cadeau = fCadeau::charge())
            cadeau->hide();
        return true;
    }

    fCadeau *cadeau = fCadeau::charge();
    if (!cadeau)
        cadeau = new fCadeau(principale);
    cadeau->Activer();
    return true;
}

void DechargerCadeau()
{
    if (fCadeau *cadeau = fCadeau::charge())
        cadeau->close();
}

fCadeau *Cadeau()
{
    return fCadeau::charge();
}

void DeplacerFenetre(QWidget &form)
{
    // The window system moves the window only once nothing holds the mouse.
    if (QWidget *tenant = QWidget::mouseGrabber())
        tenant->releaseMouse();
    if (QWindow *fenetre = form.window()->windowHandle())
        fenetre->startSystemMove();
}

} // namespace VexBas
