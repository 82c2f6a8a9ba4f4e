#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>

class QComboBox;
class fMain;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// fFAI: the provider window. The user adds a provider or changes its SMTP
// host (txt(0), txt(1) and "Enregistrer"), deletes the entries selected in
// the list, or writes the default list again. Shown without being modal; it
// ends when it closes and writes its position then, whichever way it closes.
//
// It keeps the main window's provider combo so that every change of the list
// shows there at once. Lengths are in twips.
class fFAI : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLargeurTwips = 8865;
    static constexpr int kHauteurTwips = 3300;
    // The title bar and borders of a fixed window, which the layout counts in
    // the window's outer size: a 19-pixel caption and 3-pixel borders.
    static constexpr int kCadreHautTwips = 285 + 45;
    static constexpr int kCadreBasTwips = 45;
    static constexpr int kCadreCoteTwips = 45;

    // listePrincipale: the main window's combo cmbSMTP (may be null).
    explicit fFAI(QComboBox *listePrincipale, QWidget *parent = nullptr);

    static QString titre();
    static QSize tailleExterieureTwips();

    // Roles of txt: 0 the provider's name, 1 its SMTP host.
    QLineEdit *txt(int index) const;
    // cmd: 0 "Fermer", 1 "Enregistrer", 2 delete, 3 reload the defaults, 4 "Nouveau".
    QPushButton *cmd(int index) const;
    QLabel *lbl(int index) const;
    QListWidget *cmbSMTP = nullptr;
    QLabel *Image1 = nullptr;

    QComboBox *listePrincipale() const { return m_principale; }

    // The questions and the message of the window, as shown.
    static QString questionSuppressionUn(const QString &nom);
    static QString questionSuppressionPlusieurs();
    static QString questionRechargement();
    static QString refusInconnu();
    static QString champsIncomplets();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    void cmbSMTP_Click();
    void cmbSMTP_MouseUp();
    void txt_KeyUp();
    void cmd_Click(int index);
    void enregistrer();
    void recharger();

    QPointer<QComboBox> m_principale;
    std::array<QLineEdit *, 2> m_txt{};
    std::array<QPushButton *, 5> m_cmd{};
    std::array<QLabel *, 3> m_lbl{};
};

namespace VexBas {

// Refills the provider window's list (and so its two fields).
void VerifierParametrage(fFAI &fenetre);

// Deletes the selected providers of the window after a question; the current
// entry "0 - Inconnu" forbids any deletion, and in a selection of several it
// is kept. Both lists are refilled after a deletion.
void SupprimerFAI(fFAI &fenetre);

// Refills the main window's provider combo; it then shows its first entry.
void VerifierParametrage(fMain &fenetre);

// Shows the provider window without making it modal, or brings the open one
// to the front. listePrincipale: the main window's combo; parent: the main
// window, which the provider window stays with.
fFAI *AfficherFAI(QComboBox *listePrincipale, QWidget *parent = nullptr);
// The same for the main window: its ISP icon calls this.
fFAI *AfficherFAI(fMain &fenetre);

} // namespace VexBas
