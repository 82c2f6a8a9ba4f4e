#include "dialogs/kopinbox.h"

#include "dialogs/finbox.h"
#include "dialogs/placement.h"
#include "settings/cles.h"

#include <QLineEdit>
#include <QPointer>

namespace kopBoxBas {

namespace {

class SaisieReelle : public SaisieSeam
{
public:
    QString saisir(const AppelSaisie &appel) override { return afficherFInBox(appel); }
};

SaisieReelle g_saisieReelle;
SaisieSeam *g_seam = nullptr;

// Made by the first call and kept, hidden, for the next ones; ended only by
// a close through the window manager.
QPointer<fInBox> g_boite;

} // namespace

QString KopInBox(const QString &prompt, const QString &title, const QString &defaultText,
                 std::optional<int> xPos, std::optional<int> yPos)
{
    return saisieSeam()->saisir(AppelSaisie{prompt, title, defaultText, xPos, yPos});
}

SaisieSeam *saisieSeam()
{
    return g_seam ? g_seam : &g_saisieReelle;
}

SaisieSeam *setSaisieSeam(SaisieSeam *seam)
{
    SaisieSeam *precedent = g_seam;
    g_seam = seam;
    return precedent;
}

KopInBoxEnregistreur::KopInBoxEnregistreur()
    : m_precedent(setSaisieSeam(this))
{
}

KopInBoxEnregistreur::KopInBoxEnregistreur(QStringList reponsesPrevues)
    : reponses(std::move(reponsesPrevues))
    , m_precedent(setSaisieSeam(this))
{
}

KopInBoxEnregistreur::~KopInBoxEnregistreur()
{
    setSaisieSeam(m_precedent);
}

QString KopInBoxEnregistreur::saisir(const AppelSaisie &appel)
{
    appels.append(appel);
    return reponses.isEmpty() ? QString() : reponses.takeFirst();
}

QString afficherFInBox(const AppelSaisie &appel)
{
    if (!g_boite)
        g_boite = new fInBox;
    fInBox *boite = g_boite;

    boite->preparer(appel.prompt, appel.title, appel.defaultText);

    // A coordinate not given comes from where the box was last left, or
    // centres it.
    VexBas::placerFenetre(boite, fInBox::tailleExterieureTwips(), VexBas::Cles::Disposition,
                          VexBas::Cles::InBoxLeft, VexBas::Cles::InBoxTop, appel.xPos,
                          appel.yPos);
    boite->exec();

    const QString reponse = boite->txt()->text();
    // Closed by the window manager: the next call makes a new box.
    if (boite->fermeeParUtilisateur()) {
        delete g_boite.data();
        return QString();
    }
    return reponse;
}

} // namespace kopBoxBas
