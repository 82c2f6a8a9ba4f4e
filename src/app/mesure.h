#pragma once

// Mesure: the hidden hook the benchmarks time the program with. It is off
// unless the environment variable VEXOMAR_MESURE names a mode, and then only
// watches the main window and writes short lines on the standard output:
//
//   premier-affichage <ns>   the first frame of the window is drawn
//   <étape> <ns>             a step of a scenario is over
//   pic-<étape> <KiB>        the peak memory once that step is over
//
// <ns> is the monotonic clock in nanoseconds, the clock the benchmark reads
// before it starts the program, so that the difference is the time the user
// waits.

#include <functional>

class QWidget;

namespace Mesure {

enum class Mode {
    Aucune,           // VEXOMAR_MESURE unset or unknown: the program runs as usual
    PremierAffichage, // "premier-affichage": stop once the window is drawn
    Scenario,         // "scenario": go on with a scripted use, then stop
};

// The mode VEXOMAR_MESURE asks for.
Mode demandee();

// Watches the window, which is not shown yet. Once its first frame is drawn,
// writes "premier-affichage <ns>" and runs `suite`, from the event loop; no
// suite ends the event loop.
void apresPremierAffichage(QWidget &fenetre, std::function<void()> suite = {});

// Writes "<mot> <ns>" with the present time, flushed at once.
void signaler(const char *mot);
// Writes "<mot> <valeur>", flushed at once.
void signaler(const char *mot, long long valeur);
// Writes "<mot> <kio>": the process's peak resident memory so far, in KiB
// (nothing where the system does not tell it).
void signalerPic(const char *mot);

} // namespace Mesure
