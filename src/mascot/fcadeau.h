#pragma once

// fCadeau: the mascot, a borderless window cut to the outline of its picture,
// shown and hidden by an Alt+click on the main window (cadeau.h). It floats
// above every window unless the user said otherwise ("Position"/"Visible"),
// asks about that on a click, closes on a double click, follows the mouse
// when dragged, and keeps its place in the settings file between runs.
//
// Closing it, whatever the way, writes its place and destroys it; hiding it
// through the toggle keeps it, at its place, for the next show.

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

class fCadeau : public QWidget
{
    Q_OBJECT

public:
    // The designed client area, in twips: the picture's 185 x 243 pixels.
    static constexpr int LargeurTwips = 2775;
    static constexpr int HauteurTwips = 3645;

    // Loads the window: the picture, its shape, and its place: the one saved
    // in the settings file, else by the main window (see positionParDefaut),
    // pulled back inside the screen. The window is not shown yet: Activer()
    // does that.
    explicit fCadeau(const QWidget &principale);
    ~fCadeau() override;

    // The loaded mascot window, or nullptr.
    static fCadeau *charge();

    // The picture box: the mascot picture at (0, 0), with the window's size.
    QLabel *Picture1 = nullptr;

    // Places and shows the window, above every window or not as "Visible"
    // says, unless it is already shown (VexBas::CadeauAffiche); it is shown
    // from then on.
    void Activer();

    // Moves the window back inside the primary screen, if it is not wholly
    // inside already.
    void garderDansLEcran();

    // The place of the mascot when none is saved, in twips: its left edge at
    // the middle of the main window, its bottom edge on the main window's
    // bottom edge, each held as a 16-bit value. principaleTwips is the main
    // window's frame.
    static QPoint positionParDefaut(const QRect &principaleTwips, QSize cadeauTwips);

    // A saved coordinate as the window can take it: 16 bits, larger values
    // stopped at the nearest bound.
    static qint16 en16Bits(int valeur);

    // The top-left corner of a window of this size at `coin`, moved so that
    // the window lies inside `ecran`: the right and bottom edges first, then
    // the left and top ones, so a window larger than the screen shows its
    // top-left part.
    static QPoint dansLEcran(QPoint coin, QSize taille, const QRect &ecran);

    // The question of a click, for the "Visible" value read.
    static QString questionDessus(int visible);

    // How long a click waits for a second click before it asks its question,
    // in milliseconds; a negative value (the default) takes the desktop's
    // double-click interval. Tests shorten it.
    static void setAttenteDoubleClic(int millisecondes);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Picture1_Click();
    void Picture1_DblClick();
    void Picture1_MouseMove(Qt::MouseButtons boutons);
    // Shows the window at its place, above every window or in the normal order.
    void placer(bool auDessus);

    QTimer m_attenteClic;
    bool m_appuye = false;
};
