#pragma once

// What the main window calls to show, hide and unload the mascot (fcadeau.h),
// and the window drag the mascot uses.

class QWidget;
class fCadeau;

namespace VexBas {

// The mascot is shown: set once it has been placed and shown, cleared when the
// toggle hides it or when it closes.
extern bool CadeauAffiche;

// The toggle of the version label's click and of the installation advice's
// release. Does nothing and returns false when Alt is not held
// (VexBas::AltEnfonce): the advice then opens its document. Otherwise clears
// AltEnfonce, hides the mascot when it is shown (it keeps its place), or shows
// it, loading it first when it is not loaded, and returns true. principale is
// the main window, whose frame gives the mascot's first place when none is
// saved.
bool BasculerCadeau(const QWidget &principale);

// The main window is unloading: the mascot, shown or hidden, closes too and
// writes its place. Nothing when it is not loaded.
void DechargerCadeau();

// The loaded mascot window, or nullptr.
fCadeau *Cadeau();

// Hands the window over to the window system's move, which follows the mouse
// while the button is held. Returns at once; the window manager does the rest.
void DeplacerFenetre(QWidget &form);

} // namespace VexBas
