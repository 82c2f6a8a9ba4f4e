/*
 * Builds and drives the message window that KopBox shows: a picture, a read-only prompt box and
 * three buttons, all placed in twips through VexBas::placerControle. The constructor lays out the
 * design places. preparer then sets the captions, repositions the visible buttons, counts the
 * prompt's wrapped lines with compterLignes, caps them with kopBoxBas::plafondLignes, and derives
 * from that count the text box height, the button row and the window size. A click records its
 * index and ends the dialog with it; a window-manager close records 2 and marks the box as closed.
 */
#include "dialogs/fbox.h"

#include "dialogs/kopbox.h"
#include "ui/main/controles.h"
#include "ui/main/degrade.h"
#include "ui/main/twips.h"
#include "ui/pictures/pictures.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QVariant>

namespace {

QFont arial()
{
    return VexBas::arial(8.25);
}

void placer(QWidget *controle, int gauche, int haut, int largeur, int hauteur)
{
    VexBas::placerControle(controle, gauche, haut, largeur, hauteur);
}

} // namespace

fBox::fBox(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fBox"));
    setWindowTitle(QStringLiteral("Avis"));
    setModal(true);

    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("Img(0)"));
    m_img->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture lies on the gradient: the label paints nothing of its own.
    m_img->setAutoFillBackground(false);
    placer(m_img, 60, 60, 960, 960);

    m_txt = new QTextEdit(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setReadOnly(true);
    m_txt->setFrameStyle(QFrame::NoFrame);
    m_txt->setLineWrapMode(QTextEdit::WidgetWidth);
    m_txt->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // With the bar always present, the wrap width that compterLignes subtracts it from stays fixed
    // whether or not the text overflows.
    m_txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txt->setAcceptRichText(false);
    m_txt->setFont(arial());
    m_txt->document()->setDefaultFont(arial());
    {
        QPalette palette = m_txt->palette();
        palette.setColor(QPalette::Base, QColor(230, 231, 176));
        palette.setColor(QPalette::Text, Qt::black);
        m_txt->setPalette(palette);
    }
    placer(m_txt, 1080, 120, 6015, 1195);

    // Design places; KopBox sets them anew for every message.
    const int gauches[3] = {5160, 3120, 1080};
    for (int i = 0; i < 3; ++i) {
        auto *bouton = new QPushButton(this);
        bouton->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        bouton->setFont(arial());
        QPalette palette = bouton->palette();
        palette.setColor(QPalette::Button, QColor(224, 224, 224));
        palette.setColor(QPalette::ButtonText, Qt::black);
        bouton->setPalette(palette);
        placer(bouton, gauches[i], 1440, 1935, 375);
        // i is captured by value, so each lambda reports its own button's index.
        connect(bouton, &QPushButton::clicked, this, [this, i] { cliquer(i); });
        m_cmd[static_cast<size_t>(i)] = bouton;
    }
    m_cmd[0]->setText(QStringLiteral("OK"));
    m_cmd[0]->setDefault(true);
    m_cmd[1]->hide();
    m_cmd[2]->hide();

    setTabOrder(m_cmd[2], m_cmd[1]);
    setTabOrder(m_cmd[1], m_cmd[0]);
    setTabOrder(m_cmd[0], m_txt);

    setFixedSize(twipsEnPixels(kLargeurTwips), twipsEnPixels(4680));
    // Before any preparer the client height is 4680 twips, and the stored outer height adds the
    // 300-twip top and 45-twip bottom frame, giving 5025.
    m_hauteurExterieure = 4680 + kCadreHautTwips + kCadreBasTwips;
    setProperty(VexBas::kProprieteTailleExterieure,
                QSize(kLargeurTwips + 2 * kCadreCoteTwips, m_hauteurExterieure));
}

void fBox::centrer()
{
    if (const QScreen *ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - rect().center());
}

QLabel *fBox::Img(int index) const
{
    return index == 0 ? m_img : nullptr;
}

QPushButton *fBox::cmd(int index) const
{
    return index >= 0 && index < 3 ? m_cmd[static_cast<size_t>(index)] : nullptr;
}

QRect fBox::geometrieTwips(const QWidget *controle)
{
    return VexBas::geometrieTwips(controle);
}

int fBox::compterLignes(const QString &texte) const
{
    // The text box wraps at its viewport: its width less the permanent
    // scroll bar (it has no border).
    const int largeur = m_txt->width() - m_txt->verticalScrollBar()->sizeHint().width()
        - 2 * m_txt->frameWidth();

    // A scratch document with the same font, text option and margin lays out the text without
    // disturbing the visible box.
    QTextDocument document;
    document.setDefaultFont(m_txt->document()->defaultFont());
    document.setDefaultTextOption(m_txt->document()->defaultTextOption());
    document.setDocumentMargin(m_txt->document()->documentMargin());
    document.setPlainText(texte);
    document.setTextWidth(largeur);
    // size() forces the layout, so the lineCount() calls below see every line.
    document.size(); // lays the whole text out

    int lignes = 0;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next())
        lignes += bloc.layout()->lineCount();
    // An empty prompt still counts as one line.
    return qMax(1, lignes);
}

void fBox::preparer(const QString &prompt, int style, const QString &title,
                    const QString &caption1, const QString &caption2,
                    const QString &caption3)
{
    m_cmd[0]->setText(caption1.isEmpty() ? QStringLiteral("OK") : caption1);
    m_cmd[1]->setText(caption2);
    m_cmd[1]->setVisible(!caption2.isEmpty());
    m_cmd[2]->setText(caption3);
    m_cmd[2]->setVisible(!caption3.isEmpty());

    // The row's current top is kept only for now; the real top is set below once the text height
    // is known.
    const int haut = geometrieTwips(m_cmd[0]).top();
    // With three captions, caption1 takes the right place and caption3 the left. Two buttons share
    // the row at 2960 twips each, and a lone OK spans the text box's 6015 twips.
    if (!caption3.isEmpty()) {
        placer(m_cmd[2], 1080, haut, 1935, 375);
        placer(m_cmd[1], 3120, haut, 1935, 375);
        placer(m_cmd[0], 5160, haut, 1935, 375);
    } else if (!caption2.isEmpty()) {
        placer(m_cmd[1], 1080, haut, 2960, 375);
        placer(m_cmd[0], 4160, haut, 2960, 375);
    } else {
        placer(m_cmd[0], 1080, haut, 6015, 375);
    }

    // Reset for each message so a choice or a close from the previous showing does not carry over.
    m_boutonChoisi = 0;
    m_fermee = false;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Avis") : title);
    m_img->setPixmap(Pictures::messageStyle(style));

    // The messages break their lines with CR LF; the text box wants one
    // paragraph per line.
    QString texte = prompt;
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txt->setPlainText(texte);
    m_lignes = compterLignes(texte);

    QTextCursor curseur(m_txt->document());
    curseur.select(QTextCursor::Document);
    QTextBlockFormat format;
    // A one-line prompt is centred; a longer one is left-aligned.
    format.setAlignment(m_lignes == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
    curseur.mergeBlockFormat(format);

    const QScreen *ecran = QGuiApplication::primaryScreen();
    // Without a primary screen, plafondLignes is given a height of 0.
    const int hauteurEcran = ecran ? pixelsEnTwips(ecran->geometry().height()) : 0;
    const int lignes = qMin(m_lignes, kopBoxBas::plafondLignes(hauteurEcran));

    // For example, 3 lines give a 755-twip box, buttons at 1000, an outer height of 1815, and a
    // client height of 1815 − 300 − 45 = 1470 twips.
    const int hauteurTxt = 220 * lignes + 95;
    placer(m_txt, 1080, 120, 6015, hauteurTxt);
    for (int i = 0; i < 3; ++i) {
        const QRect place = geometrieTwips(m_cmd[static_cast<size_t>(i)]);
        placer(m_cmd[static_cast<size_t>(i)], place.left(), hauteurTxt + 245, place.width(),
               375);
    }
    m_hauteurExterieure = hauteurTxt + 1060;
    setFixedSize(twipsEnPixels(kLargeurTwips),
                 twipsEnPixels(m_hauteurExterieure - kCadreHautTwips - kCadreBasTwips));
    setProperty(VexBas::kProprieteTailleExterieure,
                QSize(kLargeurTwips + 2 * kCadreCoteTwips, m_hauteurExterieure));
    // A capped prompt scrolls, so it is shown from its first line.
    m_txt->verticalScrollBar()->setValue(0);
}

void fBox::cliquer(int index)
{
    m_boutonChoisi = index;
    // done() hides the dialog and makes exec() return this index.
    done(index);
}

bool fBox::event(QEvent *evenement)
{
    if (evenement->type() == QEvent::WindowActivate) {
        // Each activation repaints the gradient and puts the focus on button 0, so Enter answers
        // it.
        VexBas::Degrade(this, 161, 179, 181, 255, 250, 174, true);
        m_cmd[0]->setFocus(Qt::ActiveWindowFocusReason);
        update();
    }
    return QDialog::event(evenement);
}

void fBox::keyPressEvent(QKeyEvent *evenement)
{
    // Escape answers the second button when there is one, and otherwise does
    // nothing: a lone OK is not dismissed by it.
    if (evenement->matches(QKeySequence::Cancel)) {
        // click() goes through cliquer, so Escape records 1 and ends the dialog exactly as a press
        // on that button would.
        if (m_cmd[1]->isVisible())
            m_cmd[1]->click();
        evenement->accept();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

void fBox::closeEvent(QCloseEvent *evenement)
{
    // Closed through the window manager (Alt+F4): callers that offer three
    // buttons take this as the third.
    m_boutonChoisi = 2;
    // The flag tells the caller that this box was closed by the window manager rather than
    // answered.
    m_fermee = true;
    QDialog::closeEvent(evenement);
}
