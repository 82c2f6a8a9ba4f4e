#include "app/mesure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace Mesure {

namespace {

long long maintenant()
{
    // steady_clock is CLOCK_MONOTONIC here, the clock of the benchmark.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Why the window's first Paint event plus a zero timer: the widgets of a
// window are drawn in one synchronous pass of the repaint manager, started by
// the window's expose. The window itself gets its Paint event first, then
// each child in turn, and only then is the backing store flushed to the
// platform window (the X server under xcb). So the first Paint seen here means
// the frame has begun; a zero timer queued from it runs once control is back
// in the event loop, that is once every child is painted and the frame
// flushed. The expose event comes before any drawing, and the first frame
// does not come from an UpdateRequest, so neither of those would do.
class Guetteur : public QObject
{
public:
    Guetteur(QWidget &fenetre, std::function<void()> suite)
        : QObject(&fenetre), m_suite(std::move(suite))
    {
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint && objet == parent()) {
            objet->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                signaler("premier-affichage");
                if (m_suite)
                    m_suite();
                else
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    std::function<void()> m_suite;
};

} // namespace

Mode demandee()
{
    const char *valeur = std::getenv("VEXOMAR_MESURE");
    if (!valeur)
        return Mode::Aucune;
    if (std::strcmp(valeur, "premier-affichage") == 0)
        return Mode::PremierAffichage;
    if (std::strcmp(valeur, "scenario") == 0)
        return Mode::Scenario;
    return Mode::Aucune;
}

void apresPremierAffichage(QWidget &fenetre, std::function<void()> suite)
{
    new Guetteur(fenetre, std::move(suite));
}

void signaler(const char *mot)
{
    signaler(mot, maintenant());
}

void signaler(const char *mot, long long valeur)
{
    std::printf("%s %lld\n", mot, valeur);
    std::fflush(stdout);
}

void signalerPic(const char *mot)
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        signaler(mot, usage.ru_maxrss);
#else
    Q_UNUSED(mot);
#endif
}

} // namespace Mesure
