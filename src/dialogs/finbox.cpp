#include "dialogs/finbox.h"

#include "dialogs/placement.h"
#include "settings/cles.h"
#include "ui/main/degrade.h"
#include "ui/main/twips.h"
#include "ui/pictures/pictures.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

QFont arial()
{
    return VexBas::arial(8.25);
}

} // namespace

fInBox::fInBox(QWidget *parent)
    // A small caption with the title only: no window menu, no buttons. Above
    // every other window from the start.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fInBox"));
    setWindowTitle(QStringLiteral("Entrez votre message"));
    setModal(true);
    setFixedSize(twipsEnPixels(kLargeurTwips), twipsEnPixels(kHauteurTwips));
    setProperty(VexBas::kProprieteTailleExterieure, tailleExterieureTwips());

    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("Img(0)"));
    m_img->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_img->setAutoFillBackground(false);
    m_img->setPixmap(Pictures::inputBubble());
    VexBas::placerControle(m_img, 120, 0, 960, 960);

    m_lbl = new QLabel(this);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setFont(arial());
    // The prompt lies on the gradient.
    m_lbl->setAutoFillBackground(false);
    m_lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VexBas::placerControle(m_lbl, 1200, 120, 5535, 255);

    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setFont(arial());
    VexBas::placerControle(m_txt, 1200, 480, 5535, 315);

    const int gauches[2] = {5520, 4080};
    const QString legendes[2] = {QStringLiteral("OK"), QStringLiteral("Annuler")};
    for (int i = 0; i < 2; ++i) {
        auto *bouton = new QPushButton(legendes[i], this);
        bouton->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        bouton->setFont(arial());
        QPalette palette = bouton->palette();
        palette.setColor(QPalette::Button, QColor(224, 224, 224));
        palette.setColor(QPalette::ButtonText, Qt::black);
        bouton->setPalette(palette);
        VexBas::placerControle(bouton, gauches[i], 960, 1215, 375);
        connect(bouton, &QPushButton::clicked, this, [this, i] { cliquer(i); });
        m_cmd[static_cast<size_t>(i)] = bouton;
    }
    // Enter confirms from the field; on a button it presses that button.
    m_cmd[0]->setDefault(true);

    setTabOrder(m_txt, m_cmd[0]);
    setTabOrder(m_cmd[0], m_cmd[1]);

    VexBas::Degrade(this, 161, 179, 181, 223, 241, 168, false);
}

void fInBox::preparer(const QString &prompt, const QString &title, const QString &defaultText)
{
    m_lbl->setText(prompt);
    m_txt->setText(defaultText);
    setWindowTitle(title);
    m_fermee = false;
    // A button pressed last time took the default role with the focus; Enter
    // in the field confirms again.
    m_txt->setFocus(Qt::OtherFocusReason);
    m_cmd[0]->setDefault(true);
}

QSize fInBox::tailleExterieureTwips()
{
    return QSize(kLargeurTwips + 2 * kCadreCoteTwips,
                 kHauteurTwips + kCadreHautTwips + kCadreBasTwips);
}

QPushButton *fInBox::cmd(int index) const
{
    return index >= 0 && index < 2 ? m_cmd[static_cast<size_t>(index)] : nullptr;
}

void fInBox::cliquer(int index)
{
    if (index == 1)
        m_txt->clear();
    VexBas::memoriserPosition(this, VexBas::Cles::Disposition, VexBas::Cles::InBoxLeft,
                              VexBas::Cles::InBoxTop);
    // Hidden, not ended: the next call shows this window again.
    done(index);
}

bool fInBox::event(QEvent *evenement)
{
    if (evenement->type() == QEvent::WindowActivate) {
        // The default text is selected, so typing replaces it.
        m_txt->setSelection(0, static_cast<int>(m_txt->text().size()));
        m_txt->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QDialog::event(evenement);
}

void fInBox::keyPressEvent(QKeyEvent *evenement)
{
    // Escape is the "Annuler" button's key: it presses it, with all it does.
    if (evenement->matches(QKeySequence::Cancel)) {
        m_cmd[1]->click();
        evenement->accept();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

void fInBox::closeEvent(QCloseEvent *evenement)
{
    // Closed through the window manager: no answer, and the position stays
    // the one the buttons last wrote.
    m_txt->clear();
    m_fermee = true;
    QDialog::closeEvent(evenement);
}
