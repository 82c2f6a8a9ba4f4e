#include "settings/fencours.h"

#include "settings/attente.h"
#include "ui/main/controles.h"
#include "ui/main/degrade.h"
#include "ui/main/twips.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QScreen>

fEnCours::fEnCours(QWidget *parent)
    // A fixed window with a border and no title bar.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_label1(new QLabel(this))
{
    setObjectName(QStringLiteral("fEnCours"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(twipsEnPixels(5745), twipsEnPixels(375));

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twipsEnPixels(160), twipsEnPixels(30), twipsEnPixels(5535),
                          twipsEnPixels(375));
    m_label1->setFont(VexBas::arial(14.25, true, true));
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label1->setWordWrap(true);
    // The gradient shows through the label.
    m_label1->setAutoFillBackground(false);
    m_label1->setText(legendeEnvoi());

    VexBas::Degrade(this, 129, 65, 0, 255, 250, 174, false);
}

void fEnCours::showEvent(QShowEvent *event)
{
    // Centred on the screen, border included: the border is known only once
    // the window exists.
    if (!m_place) {
        m_place = true;
        if (QScreen *ecran = screen()) {
            QRect cadre = frameGeometry();
            cadre.moveCenter(ecran->geometry().center());
            move(cadre.topLeft());
        }
    }
    QWidget::showEvent(event);
}

QString fEnCours::legendeEnvoi()
{
    return QStringLiteral("Envoi en cours. Veuillez patienter...");
}

namespace VexBas {

QString legendeEnregistrement()
{
    return QStringLiteral("Enregistrement effectué !");
}

void ConfirmerEnregistrement(QWidget *parent)
{
    auto *fenetre = new fEnCours(parent);
    fenetre->Label1()->setText(legendeEnregistrement());
    fenetre->show();
    // The window system has to map the window before anything painted shows;
    // user input stays queued, as the wait below leaves it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    fenetre->repaint();
    attente().attendre(1000);
    fenetre->close();
    // Gone now rather than at the next turn of the event loop: a quit may follow.
    delete fenetre;
}

} // namespace VexBas
