#pragma once

#include <QDialog>
#include <QSize>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// fInBox: the window of KopInBox. The speech bubble, a one-line prompt, the
// answer field and the buttons "Annuler" and "OK". It stays above every other
// window. A button press writes the window's position and hides it, to be
// shown again by the next call; closing it through the window manager
// (Alt+F4) empties the answer, writes nothing, and ends it.
//
// Lengths are in twips. The client area is the layout's; the small-caption
// title bar and borders the layout counts in the window's outer size are
// stated apart (kCadre…), so the gradient and the centring follow the design
// whatever frame the desktop adds.
class fInBox : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kLargeurTwips = 6870;
    static constexpr int kHauteurTwips = 1455;
    static constexpr int kCadreHautTwips = 255 + 45;
    static constexpr int kCadreBasTwips = 45;
    static constexpr int kCadreCoteTwips = 45;

    explicit fInBox(QWidget *parent = nullptr);

    // Sets the prompt, the default text and the title for one call, and
    // forgets an earlier close.
    void preparer(const QString &prompt, const QString &title, const QString &defaultText);

    // The window's outer size as the layout gives it, in twips.
    static QSize tailleExterieureTwips();

    QLabel *Img(int index) const { return index == 0 ? m_img : nullptr; }
    QLabel *lbl() const { return m_lbl; }
    QLineEdit *txt() const { return m_txt; }
    QPushButton *cmd(int index) const;

    // True once the window manager has closed the box: it is not reused.
    bool fermeeParUtilisateur() const { return m_fermee; }

protected:
    bool event(QEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    void cliquer(int index);

    QLabel *m_img = nullptr;
    QLabel *m_lbl = nullptr;
    QLineEdit *m_txt = nullptr;
    std::array<QPushButton *, 2> m_cmd{};
    bool m_fermee = false;
};
