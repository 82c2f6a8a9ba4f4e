#pragma once

// fEnCours: the small notice window shown while a message is being sent, and
// for a moment after a save. One label over a gradient; no behaviour of its
// own. Callers change the caption of Label1, show it without making it modal
// and close it when done; closing destroys it, so a new one brings back the
// design caption.

#include <QWidget>

class QLabel;

class fEnCours : public QWidget
{
    Q_OBJECT

public:
    explicit fEnCours(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label1; }

    static QString legendeEnvoi();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_label1;
    bool m_place = false;
};

namespace VexBas {

// The confirmation of a save: "Enregistrement effectué !" in a fresh notice
// window, shown and painted at once, left on screen for 1000 ms through the
// wait in use (no event is processed meanwhile), then closed.
void ConfirmerEnregistrement(QWidget *parent = nullptr);

QString legendeEnregistrement();

} // namespace VexBas
