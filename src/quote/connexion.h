#pragma once

// Connexion: whether the computer is on line. Asked before a quote request
// goes to a provider, and by the logo link. Tests put a fixed answer in place.

namespace Connexion {

class EtatReseau
{
public:
    virtual ~EtatReseau() = default;
    virtual bool enLigne() = 0;
};

// The platform's report: the reachability Qt's network-information backend
// gives where one loads (a local network counts, as a connected network card
// always has), else whether any interface other than the loopback is up,
// running and has an address.
class EtatReseauSysteme : public EtatReseau
{
public:
    bool enLigne() override;
};

// True when the computer is on line, from the state in use.
bool EtatConnexion();

// Puts a state in place (nullptr: the platform's again); returns the previous
// one. The caller keeps ownership.
EtatReseau *installerEtatReseau(EtatReseau *etat);

// Test double: answers enLigne as told and counts the questions, in place for
// as long as it lives.
class EtatReseauFixe : public EtatReseau
{
public:
    explicit EtatReseauFixe(bool enLigne)
        : m_enLigne(enLigne), m_precedent(installerEtatReseau(this)) {}
    ~EtatReseauFixe() override { installerEtatReseau(m_precedent); }
    EtatReseauFixe(const EtatReseauFixe &) = delete;
    EtatReseauFixe &operator=(const EtatReseauFixe &) = delete;

    bool enLigne() override { ++questions; return m_enLigne; }
    void setEnLigne(bool valeur) { m_enLigne = valeur; }

    int questions = 0;

private:
    bool m_enLigne;
    EtatReseau *m_precedent;
};

} // namespace Connexion
