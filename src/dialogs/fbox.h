#pragma once

#include <QDialog>
#include <QRect>

#include <array>

class QLabel;
class QPushButton;
class QTextEdit;

// fBox: the window of KopBox. A picture, the prompt in a read-only text box
// whose height follows the wrapped text, and one to three buttons under it,
// the first caption always on the right. A button press only hides the
// window; closing it through the window manager answers 2 and ends it.
//
// Lengths are in twips. The layout gives the window's outer height (prompt
// box + 1060), title bar included. Here the desktop draws the frame, so the
// client area is that height less the small-caption title bar and borders the
// layout was drawn for (kCadreHautTwips, kCadreBasTwips): every control sits
// where the layout puts it, the space under the buttons stays as designed,
// whatever frame the desktop adds. The outer size of the layout is what the
// window tells Degrade, so its gradient runs as designed too.
class fBox : public QDialog
{
    Q_OBJECT

public:
    // Client width; it never changes.
    static constexpr int kLargeurTwips = 7200;
    // Title bar and borders of the small-caption window the layout counts in
    // its outer height: a 17-pixel caption and 3-pixel borders.
    static constexpr int kCadreHautTwips = 255 + 45;
    static constexpr int kCadreBasTwips = 45;
    static constexpr int kCadreCoteTwips = 45;

    explicit fBox(QWidget *parent = nullptr);

    // Sets the captions, the buttons and their places, the title, the picture,
    // the prompt and the heights for one message, and resets the answer to 0.
    void preparer(const QString &prompt, int style, const QString &title,
                  const QString &caption1, const QString &caption2,
                  const QString &caption3);

    // The index of the button that closed the box, 2 when the window manager
    // closed it.
    int BoutonChoisi() const { return m_boutonChoisi; }
    // True once the window manager has closed the box: it is not reused.
    bool fermeeParUtilisateur() const { return m_fermee; }

    QLabel *Img(int index) const;
    QPushButton *cmd(int index) const;
    QTextEdit *txt() const { return m_txt; }

    // Centres the window on the screen at its present size.
    void centrer();

    // Lines the prompt occupies once wrapped at the text box's width, before
    // the cap.
    int lignesTexte() const { return m_lignes; }
    // The outer height of the layout, in twips (text box height + 1060).
    int hauteurExterieureTwips() const { return m_hauteurExterieure; }

    // Where a control of this window was placed, in twips.
    static QRect geometrieTwips(const QWidget *controle);

    // Lines a text occupies in the prompt box once wrapped at its width.
    int compterLignes(const QString &texte) const;

protected:
    bool event(QEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    void cliquer(int index);

    QLabel *m_img = nullptr;
    QTextEdit *m_txt = nullptr;
    std::array<QPushButton *, 3> m_cmd{};
    int m_boutonChoisi = 0;
    int m_lignes = 1;
    int m_hauteurExterieure = 0;
    bool m_fermee = false;
};
