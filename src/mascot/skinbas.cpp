#include "mascot/skinbas.h"

#include "ui/main/twips.h"

#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace SkinBas {

namespace {

constexpr QRgb MasqueRvb = 0x00ffffff;

} // namespace

QRegion CreerRegion(const QImage &image, QRgb cle)
{
    QRegion region;
    if (image.isNull())
        return region;

    // One pixel format to read, whatever the picture came as.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const QRgb fond = cle & MasqueRvb;
    const int largeur = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        int debut = -1;
        for (int x = 0; x < largeur; ++x) {
            const bool dehors = (ligne[x] & MasqueRvb) == fond;
            if (!dehors && debut < 0) {
                debut = x;
            } else if (dehors && debut >= 0) {
                region += QRect(debut, y, x - debut, 1);
                debut = -1;
            }
        }
        // A run that reaches the right edge ends there, with its last pixel.
        if (debut >= 0)
            region += QRect(debut, y, largeur - debut, 1);
    }
    return region;
}

QRegion CreerRegion(const QImage &image)
{
    if (image.isNull())
        return {};
    return CreerRegion(image, image.pixel(0, 0));
}

void AppliquerSkin(QWidget &form, qint16 left, qint16 top)
{
    auto *picture1 = form.findChild<QLabel *>(QStringLiteral("Picture1"),
                                              Qt::FindDirectChildrenOnly);
    if (!picture1)
        return;

    // The picture's pixel (x, y) has to be the window's pixel (x, y) for the
    // region to fit: no frame, no margin, drawn from the top-left corner.
    picture1->setFrameShape(QFrame::NoFrame);
    picture1->setContentsMargins(0, 0, 0, 0);
    picture1->setMargin(0);
    picture1->setIndent(0);
    picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture1->move(0, 0);

    form.resize(picture1->size());
    form.move(twipsEnPixels(left), twipsEnPixels(top));

    const QRegion region = CreerRegion(picture1->pixmap().toImage());
    if (region.isEmpty())
        form.clearMask();
    else
        form.setMask(region);

    picture1->update();
}

} // namespace SkinBas
