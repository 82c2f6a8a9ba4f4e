#pragma once

// Blocking waits (the save confirmation, the blink of the results). They
// freeze the program on purpose and process no events. Tests put a recorder
// in place of the real wait so that nothing sleeps.

#include <QList>

#include <functional>

namespace VexBas {

class Attente
{
public:
    virtual ~Attente() = default;
    virtual void attendre(int millisecondes) = 0;
};

// Sleeps the thread for real.
class AttenteSysteme : public Attente
{
public:
    void attendre(int millisecondes) override;
};

// Records each duration and returns at once; pendant, when set, runs in place
// of the wait, so a test can look at the screen as the user would see it.
class AttenteEnregistree : public Attente
{
public:
    void attendre(int millisecondes) override;

    QList<int> durees;
    std::function<void(int)> pendant;
};

// The wait in use: the real one unless a test installed another.
Attente &attente();

// Puts a wait in place (nullptr: the real one again); returns the previous one.
// The caller keeps ownership.
Attente *installerAttente(Attente *nouvelle);

// Installs a wait for the life of a scope.
class AttenteInstallee
{
public:
    explicit AttenteInstallee(Attente &nouvelle) : m_precedente(installerAttente(&nouvelle)) {}
    ~AttenteInstallee() { installerAttente(m_precedente); }
    AttenteInstallee(const AttenteInstallee &) = delete;
    AttenteInstallee &operator=(const AttenteInstallee &) = delete;

private:
    Attente *m_precedente;
};

} // namespace VexBas
