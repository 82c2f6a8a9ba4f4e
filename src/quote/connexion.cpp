/*
 * Answers whether the computer is on line through a replaceable state: EtatConnexion asks the
 * installed state, or the file's system state when none is installed. The system state trusts Qt's
 * reachability report and scans the interfaces only when no backend loads, reachability is
 * unsupported or it reads Unknown.
 */
#include "quote/connexion.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace Connexion {

namespace {

EtatReseauSysteme s_systeme;
// Not owned here; installerEtatReseau swaps it and hands back the previous one for restoring.
EtatReseau *s_etat = nullptr;

bool interfaceActive()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const QNetworkInterface::InterfaceFlags f = i.flags();
        if (f.testFlag(QNetworkInterface::IsLoopBack) || !f.testFlag(QNetworkInterface::IsUp)
            || !f.testFlag(QNetworkInterface::IsRunning))
            continue;
        // An interface that is up and running but has no address does not count.
        if (!i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool EtatReseauSysteme::enLigne()
{
    // Loaded once; later calls find it in place.
    QNetworkInformation *info = QNetworkInformation::instance();
    // Loading is attempted only while no instance exists; a failed load leaves info null and the
    // interface scan decides.
    if (!info && QNetworkInformation::loadBackendByFeatures(
            QNetworkInformation::Feature::Reachability))
        info = QNetworkInformation::instance();
    if (info && info->supports(QNetworkInformation::Feature::Reachability)) {
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
            return false;
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
        case QNetworkInformation::Reachability::Online:
            return true;
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return interfaceActive();
}

bool EtatConnexion()
{
    return (s_etat ? s_etat : &s_systeme)->enLigne();
}

EtatReseau *installerEtatReseau(EtatReseau *etat)
{
    EtatReseau *precedent = s_etat;
    s_etat = etat;
    return precedent;
}

} // namespace Connexion
