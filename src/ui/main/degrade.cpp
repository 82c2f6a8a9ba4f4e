#include "ui/main/degrade.h"

#include "ui/main/twips.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace {

// The gradient a target keeps: painted under its own content at every paint
// event, so a repaint never works the bands out again.
class FondDegrade : public QObject
{
    Q_OBJECT

public:
    explicit FondDegrade(QWidget *cible)
        : QObject(cible)
    {
        setObjectName(QStringLiteral("fondDegrade"));
        cible->installEventFilter(this);
    }

    void setImage(const QPixmap &image) { m_image = image; }

    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        // The widget's own background is already filled when its paint event
        // arrives; the picture goes over it and under whatever it draws.
        if (evenement->type() == QEvent::Paint && objet == parent() && !m_image.isNull()) {
            QPainter peintre(static_cast<QWidget *>(objet));
            peintre.drawPixmap(0, 0, m_image);
        }
        return false;
    }

private:
    QPixmap m_image;
};

int canal(int debut, int fin, int bande)
{
    return VexBas::arrondiPair(debut + bande * (fin - debut) / 255.0);
}

} // namespace

namespace VexBas {

int arrondiPair(double valeur)
{
    double entier = std::floor(valeur);
    const double reste = valeur - entier;
    if (reste > 0.5 || (reste == 0.5 && std::fmod(entier, 2.0) != 0.0))
        entier += 1.0;
    return static_cast<int>(entier);
}

QList<BandeDegrade> bandesDegrade(QSize taille, int r1, int g1, int b1, int r2, int g2,
                                  int b2, bool vertical)
{
    const int pasX = arrondiPair(taille.width() / 255.0);
    const int pasY = arrondiPair(taille.height() / 255.0);

    QList<BandeDegrade> bandes;
    bandes.reserve(256);
    for (int i = 0; i <= 255; ++i) {
        BandeDegrade bande;
        bande.couleur = QColor(canal(r1, r2, i), canal(g1, g2, i), canal(b1, b2, i));
        if (vertical)
            bande.rect = QRect(QPoint(0, i * pasY), QPoint(taille.width(), i * pasY + pasY));
        else
            bande.rect = QRect(QPoint(i * pasX, 0), QPoint(i * pasX + pasX, taille.height()));
        bandes.append(bande);
    }
    return bandes;
}

QSize tailleExterieureTwips(const QWidget *cible)
{
    const QVariant declaree = cible->property(kProprieteTailleExterieure);
    if (declaree.isValid())
        return declaree.toSize();
    const QSize pixels = cible->isWindow() ? cible->frameGeometry().size() : cible->size();
    return QSize(pixelsEnTwips(pixels.width()), pixelsEnTwips(pixels.height()));
}

void Degrade(QWidget *target, int r1, int g1, int b1, int r2, int g2, int b2, bool vertical)
{
    if (!target)
        return;

    const qreal ratio = target->devicePixelRatioF();
    QPixmap image(target->size() * ratio);
    image.setDevicePixelRatio(ratio);
    // What no band reaches keeps the target's own background.
    image.fill(Qt::transparent);
    {
        QPainter peintre(&image);
        const auto bandes = bandesDegrade(tailleExterieureTwips(target), r1, g1, b1, r2, g2,
                                          b2, vertical);
        for (const BandeDegrade &bande : bandes) {
            // Both corners belong to the band, as the border is drawn too;
            // the next band covers the shared edge.
            const QRect pixels(QPoint(twipsEnPixels(bande.rect.left()),
                                      twipsEnPixels(bande.rect.top())),
                               QPoint(twipsEnPixels(bande.rect.right()),
                                      twipsEnPixels(bande.rect.bottom())));
            peintre.fillRect(pixels, bande.couleur);
        }
    }

    auto *fond = target->findChild<FondDegrade *>(QStringLiteral("fondDegrade"),
                                                  Qt::FindDirectChildrenOnly);
    if (!fond)
        fond = new FondDegrade(target);
    fond->setImage(image);
    target->update();
}

} // namespace VexBas

#include "degrade.moc"
