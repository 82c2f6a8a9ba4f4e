/*
 * Implements the mascot window. The constructor registers it as the one loaded instance and builds
 * the picture label. It then reads the saved place, with a default derived from the main window's
 * frame, and lets SkinBas size, place and shape the window. Mouse input reaches it only through
 * the event filter on Picture1: a release arms a single-shot timer whose timeout asks the modal
 * question, a double click stops that timer and closes, and a left-button move hands the window to
 * the system move. closeEvent saves the place in twips and clears the shown flag and the loaded
 * pointer.
 */
#include "mascot/fcadeau.h"

#include "dialogs/kopbox.h"
#include "mascot/cadeau.h"
#include "mascot/skinbas.h"
#include "settings/cles.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "ui/main/twips.h"
#include "ui/main/vexbas.h"
#include "ui/pictures/pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace VexBas;

namespace {

// Set by the constructor and cleared by closeEvent or the destructor, whichever runs first;
// charge() just returns it.
fCadeau *s_charge = nullptr;
// Negative means the desktop's double-click interval; setAttenteDoubleClic changes it for every
// instance.
int s_attenteDoubleClic = -1;

} // namespace

fCadeau::fCadeau(const QWidget &principale)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    // Closing destroys the object, so callers must fetch the window through charge() each time
    // rather than keep the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadeau !"));
    // A second construction replaces the registration; the earlier window's destructor then leaves
    // s_charge alone because it no longer matches.
    s_charge = this;

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(QPixmap::fromImage(Pictures::mascot()));
    Picture1->setGeometry(0, 0, twipsEnPixels(LargeurTwips), twipsEnPixels(HauteurTwips));
    Picture1->setToolTip(QStringLiteral("Clic... Double clic..."));
    // Moves without a button count too: the end of a drag pulls the window
    // back inside the screen on the next move.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    resize(Picture1->width(), twipsEnPixels(HauteurTwips));

    // A click waits to see whether a second one makes it a double click: the
    // question is modal and would otherwise swallow the second click.
    m_attenteClic.setSingleShot(true);
    connect(&m_attenteClic, &QTimer::timeout, this, &fCadeau::Picture1_Click);

    const QRect cadre = principale.frameGeometry();
    // The default is computed in twips like the saved values, so both go through en16Bits and
    // AppliquerSkin's conversion the same way.
    const QRect principaleTwips(pixelsEnTwips(cadre.x()), pixelsEnTwips(cadre.y()),
                                pixelsEnTwips(cadre.width()), pixelsEnTwips(cadre.height()));
    const QPoint defaut = positionParDefaut(
        principaleTwips, QSize(pixelsEnTwips(width()), pixelsEnTwips(height())));

    const ProfileFile ini(FichierIni);
    // A stored value outside 16 bits is clamped rather than wrapped: 40000 becomes 32767, -40000
    // becomes -32768.
    const qint16 top = en16Bits(ini.readInt(Cles::Position, Cles::CadeauTop, defaut.y()));
    const qint16 left = en16Bits(ini.readInt(Cles::Position, Cles::CadeauLeft, defaut.x()));

    SkinBas::AppliquerSkin(*this, left, top);
    // Runs after AppliquerSkin has resized and moved the window, so the check sees the final size
    // and place.
    garderDansLEcran();
}

fCadeau::~fCadeau()
{
    if (s_charge == this)
        s_charge = nullptr;
}

fCadeau *fCadeau::charge()
{
    return s_charge;
}

void fCadeau::Activer()
{
    // Returns early while shown, so repeated calls neither re-read the setting nor call show
    // again.
    if (CadeauAffiche)
        return;
    const ProfileFile ini(FichierIni);
    // Only a stored 1 (or the read's default of 1) keeps it on top; 0 or any other number gives
    // the normal order.
    placer(ini.readInt(Cles::Position, Cles::Visible, 1) == 1);
    CadeauAffiche = true;
}

void fCadeau::placer(bool auDessus)
{
    // Changing the flag recreates the window hidden, at the same place.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != auDessus)
        setWindowFlag(Qt::WindowStaysOnTopHint, auDessus);
    // show() runs even when the flag is unchanged, which is what brings back a window the toggle
    // hid.
    show();
}

void fCadeau::garderDansLEcran()
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    // Without a primary screen the place is left as it is.
    if (!ecran)
        return;
    const QPoint coin = dansLEcran(pos(), size(), ecran->geometry());
    // Moves only on a change, since this runs on every mouse move over the picture.
    if (coin != pos())
        move(coin);
}

// Example: main frame (1500, 600, 9001, 6000) twips and a 2775 x 3645 mascot give milieu =
// nearbyint(6000.5) = 6000 and haut = 600 + 6000 - 3645 = 2955, so (6000, 2955).
QPoint fCadeau::positionParDefaut(const QRect &principaleTwips, QSize cadeauTwips)
{
    // Half an odd width is rounded to the even neighbour.
    const double milieu = std::nearbyint(double(principaleTwips.x())
                                         + double(principaleTwips.width()) / 2.0);
    // A main window shorter than the mascot puts the top above the main window's top, possibly
    // negative; only the 16-bit clamp bounds it.
    const double haut = double(principaleTwips.y()) + principaleTwips.height()
        - cadeauTwips.height();
    const auto borne = [](double v) {
        return int(std::clamp(v, double(std::numeric_limits<qint16>::min()),
                              double(std::numeric_limits<qint16>::max())));
    };
    return {borne(milieu), borne(haut)};
}

qint16 fCadeau::en16Bits(int valeur)
{
    return qint16(std::clamp(valeur, int(std::numeric_limits<qint16>::min()),
                             int(std::numeric_limits<qint16>::max())));
}

// Example: screen (0, 0, 1920, 1080), window 185 x 243 at (1800, -50): droite = 1735 so x = 1735;
// bas = 837 leaves y = -50, which the top check raises to 0; result (1735, 0).
QPoint fCadeau::dansLEcran(QPoint coin, QSize taille, const QRect &ecran)
{
    int x = coin.x();
    int y = coin.y();
    const int droite = ecran.x() + ecran.width() - taille.width();
    const int bas = ecran.y() + ecran.height() - taille.height();
    if (droite < x)
        x = droite;
    if (x < ecran.x())
        x = ecran.x();
    if (bas < y)
        y = bas;
    if (y < ecran.y())
        y = ecran.y();
    return {x, y};
}

QString fCadeau::questionDessus(int visible)
{
    // Any value other than 1, including 0, selects the "see me again" wording.
    return visible == 1
        ? QStringLiteral("Veux-tu continuer de me voir au-dessus de toutes tes fenêtres ?")
        : QStringLiteral("Veux-tu me voir de nouveau au-dessus de toutes tes fenêtres ?");
}

void fCadeau::setAttenteDoubleClic(int millisecondes)
{
    s_attenteDoubleClic = millisecondes;
}

bool fCadeau::eventFilter(QObject *objet, QEvent *event)
{
    // Events of any other object, the window itself included, take the normal path.
    if (objet != Picture1)
        return QWidget::eventFilter(objet, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *souris = static_cast<QMouseEvent *>(event);
        if (souris->button() == Qt::LeftButton)
            m_appuye = true;
        // Every press is consumed so the label never handles it; only a left press arms a click.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *souris = static_cast<QMouseEvent *>(event);
        // m_appuye rejects a release whose press was not seen here or was turned into a drag by
        // Picture1_MouseMove.
        if (souris->button() == Qt::LeftButton && m_appuye) {
            m_appuye = false;
            // A release outside the label cancels the click, as with a button.
            if (Picture1->rect().contains(souris->position().toPoint())) {
                // Starting an active single-shot timer restarts it, so only the last release
                // within the interval fires Picture1_Click.
                m_attenteClic.start(s_attenteDoubleClic >= 0 ? s_attenteDoubleClic
                                                             : QApplication::doubleClickInterval());
            }
        }
        // The end of a drag, when the window system hands the release back.
        garderDansLEcran();
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto *souris = static_cast<QMouseEvent *>(event);
        if (souris->button() == Qt::LeftButton) {
            // Stopping the armed timer keeps the first click of the pair from asking its question.
            m_attenteClic.stop();
            Picture1_DblClick();
        }
        return true;
    }
    case QEvent::MouseMove:
        Picture1_MouseMove(static_cast<QMouseEvent *>(event)->buttons());
        return true;
    default:
        return QWidget::eventFilter(objet, event);
    }
}

void fCadeau::Picture1_Click()
{
    using kopBoxBas::KopBox;

    ProfileFile ini(FichierIni);
    // Read before the box so the wording matches the current setting.
    const int visible = ini.readInt(Cles::Position, Cles::Visible, 1);
    // The box is modal: the window may be closed from elsewhere meanwhile.
    const QPointer<fCadeau> moi(this);
    // Answers are taken by position: 0 writes Visible=1 and goes on top, 1 closes, 2 writes 0 and
    // leaves the top; other results change nothing.
    const int reponse = KopBox(questionDessus(visible), 9, QStringLiteral("Toujours visible"),
                               QStringLiteral("Oui"), QStringLiteral("Me cacher !"),
                               QStringLiteral("Non"));
    if (!moi)
        return;
    switch (reponse) {
    case 0:
        ini.write(Cles::Position, Cles::Visible, QStringLiteral("1"));
        placer(true);
        break;
    case 1:
        // closeEvent saves the place and clears the shown flag, so the next toggle builds a new
        // window.
        close();
        break;
    case 2:
        ini.write(Cles::Position, Cles::Visible, QStringLiteral("0"));
        placer(false);
        break;
    default:
        break;
    }
}

void fCadeau::Picture1_DblClick()
{
    close();
}

void fCadeau::Picture1_MouseMove(Qt::MouseButtons boutons)
{
    // Only the left button alone counts; left held together with another button is a plain move.
    if (boutons == Qt::LeftButton) {
        // The window system takes the mouse: the press is a drag, not a click.
        m_appuye = false;
        DeplacerFenetre(*this);
    }
    // Runs on every move, with or without a button, pulling the window back after a drag.
    garderDansLEcran();
}

void fCadeau::keyPressEvent(QKeyEvent *event)
{
    // Sets the shared flag that BasculerCadeau consumes, so Alt counts while the mascot has the
    // focus.
    if (event->key() == Qt::Key_Alt)
        AltEnfonce = true;
    QWidget::keyPressEvent(event);
}

void fCadeau::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Alt)
        AltEnfonce = false;
    QWidget::keyReleaseEvent(event);
}

void fCadeau::closeEvent(QCloseEvent *event)
{
    // Every way of closing keeps the place for the next run; a frameless
    // window's position is its top-left pixel.
    ProfileFile ini(FichierIni);
    // Stored in twips, the unit the constructor reads back and converts to pixels.
    ini.write(Cles::Position, Cles::CadeauLeft, QString::number(pixelsEnTwips(x())));
    ini.write(Cles::Position, Cles::CadeauTop, QString::number(pixelsEnTwips(y())));
    // Cleared here rather than in the destructor, so a window that is closed but not yet deleted
    // already counts as not shown.
    CadeauAffiche = false;
    // Stops a click already armed from asking its question on a closing window.
    m_attenteClic.stop();
    if (s_charge == this)
        s_charge = nullptr;
    event->accept();
}
