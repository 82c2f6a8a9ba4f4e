#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <functional>

class HotSpot;
class ImageControl;

// fMain: the program's only working window and its start-up object. It holds
// the sizing inputs, the result panel, the region map, the contact strip and
// the picture buttons; its handlers dispatch every user action.
//
// Controls keep the names the rest of the program knows them by: the text
// boxes txt(0) … txt(7), the labels lbl(0) … lbl(26), the lists cmbReg,
// cmbCoef and cmbSMTP, the result panel pic and the contact strip picTrait.
class fMain : public QWidget
{
    Q_OBJECT

public:
    // Builds the window and runs the start-up sequence: gradients, settings
    // file, saved inputs, a silent calculation, the quote recipient, cursors
    // and the version label.
    explicit fMain(QWidget *parent = nullptr);
    ~fMain() override;

    // 72 spaces, then the program's name: the spaces centre it in the title bar.
    static QString titre();

    // Roles of txt: 0 surface (m²), 1 slope (%), 2 client, 3 project, 4 QP
    // (m³/s), 5 total-treatment flow (l/s), 6 by-pass flow (l/s), 7 the user's
    // e-mail address.
    QLineEdit *txt(int index) const { return m_txt.at(std::size_t(index)); }
    // Members that the window does not have are null.
    QLabel *lbl(int index) const { return m_lbl.at(std::size_t(index)); }

    QComboBox *cmbReg = nullptr;
    QComboBox *cmbCoef = nullptr;
    QComboBox *cmbSMTP = nullptr;
    QWidget *pic = nullptr;      // result panel
    QWidget *picTrait = nullptr; // contact strip
    QLabel *lblVersion = nullptr;
    QLineEdit *txtEnvoyer = nullptr;

    // The visible members of the picture buttons.
    ImageControl *imgImpr = nullptr;
    ImageControl *imgSauv = nullptr;
    ImageControl *imgEnv = nullptr;
    ImageControl *imgCalc = nullptr;
    ImageControl *imgQuitter = nullptr;
    ImageControl *imgPDF(int index) const { return index == 0 ? m_imgPDF0 : m_imgPDF4; }
    ImageControl *imgInt = nullptr;   // imgInt(2), the info button of the result panel
    ImageControl *imgModif = nullptr; // imgModif(2)
    ImageControl *imgCons = nullptr;  // imgCons(2)
    ImageControl *imgLogo = nullptr;  // imgLogo(0)
    ImageControl *img = nullptr;      // the region map
    ImageControl *Image1 = nullptr;   // the ornamental picture
    // The hot spots of the map, by region index: inv1 … inv5 are inv(0) … inv(4).
    HotSpot *inv(int region) const { return m_inv.at(std::size_t(region)); }

    // Colours of the result panel: its own dark blue, and the red of the blink.
    static QColor couleurPanneau();
    static QColor couleurClignotement();
    void colorerPanneau(const QColor &couleur);

    // Sets the region list as a click on it, or on the map, does: the list's
    // click handler runs, even when the region was already chosen.
    void choisirRegion(int index);
    void choisirCoefficient(int index);

    // The quit sequence of Esc and the Quitter button.
    void sequenceQuitter();

    // Ends the program at once: no closing handler of any window runs. Tests
    // put their own ending in place.
    void setFinProgramme(std::function<void()> fin) { m_finProgramme = std::move(fin); }

    // The pointer moves over the bare window, the result panel, the map or the
    // ornamental picture: the buttons bordering that area go back to normal.
    // Public so that tests can run them as the pointer does.
    void mouseMoveFond() { survolFond(); }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void creerControles();
    void creerCarte();
    void brancherBoutons();
    void survolFond();
    void survolPanneau();
    void survolCarte();
    void survolImage1();
    void validerSaisie();
    void survolEtiquette(QLabel *etiquette);
    void changerDestinataire();
    void demarrer();
    bool touchePreview(QKeyEvent *event);
    bool filtrerTouche(int index, QKeyEvent *event);
    void priseDeFocus(int index);
    void perteDeFocus(int index);
    void terminer();

    std::array<QLineEdit *, 8> m_txt{};
    std::array<QLabel *, 27> m_lbl{};
    std::array<HotSpot *, 5> m_inv{};
    ImageControl *m_imgPDF0 = nullptr;
    ImageControl *m_imgPDF4 = nullptr;
    std::function<void()> m_finProgramme;
};
