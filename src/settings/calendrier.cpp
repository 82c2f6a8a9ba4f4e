/*
 * Today's date comes from the installed calendar, or from the system one when the pointer is null.
 * CalendrierFixe installs itself when built and puts back the previous one when destroyed, so
 * fixed calendars in nested scopes unwind in order.
 */
#include "settings/calendrier.h"

namespace VexBas {

namespace {
const CalendrierSysteme g_calendrierSysteme;
const Calendrier *g_calendrier = nullptr;
} // namespace

QDate CalendrierSysteme::aujourdhui() const
{
    return QDate::currentDate();
}

const Calendrier &calendrier()
{
    return g_calendrier ? *g_calendrier : g_calendrierSysteme;
}

const Calendrier *installerCalendrier(const Calendrier *nouveau)
{
    const Calendrier *precedent = g_calendrier;
    g_calendrier = nouveau;
    return precedent;
}

CalendrierFixe::CalendrierFixe(QDate jour)
    : m_jour(jour)
    , m_precedent(installerCalendrier(this))
{
}

CalendrierFixe::~CalendrierFixe()
{
    installerCalendrier(m_precedent);
}

} // namespace VexBas
