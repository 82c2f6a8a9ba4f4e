#pragma once

// Today's date, from the system or from a test: the printed sheet and the
// quote message both date themselves through it.

#include <QDate>

namespace VexBas {

class Calendrier
{
public:
    virtual ~Calendrier() = default;
    virtual QDate aujourdhui() const = 0;
};

class CalendrierSysteme : public Calendrier
{
public:
    QDate aujourdhui() const override;
};

// The calendar in use: the system's unless a test installed another.
const Calendrier &calendrier();

// Puts a calendar in place (nullptr: the system's again); returns the
// previous one. The caller keeps ownership.
const Calendrier *installerCalendrier(const Calendrier *nouveau);

// Test double: always the same day, in place for as long as it lives.
class CalendrierFixe : public Calendrier
{
public:
    explicit CalendrierFixe(QDate jour);
    ~CalendrierFixe() override;
    CalendrierFixe(const CalendrierFixe &) = delete;
    CalendrierFixe &operator=(const CalendrierFixe &) = delete;

    QDate aujourdhui() const override { return m_jour; }

private:
    QDate m_jour;
    const Calendrier *m_precedent;
};

} // namespace VexBas
