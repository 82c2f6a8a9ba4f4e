/*
 * Produces the interface's pictures, cursor and icon from the SVG set in the resources. Role
 * functions such as button or productSheet choose an SVG and a logical size. stated renders the
 * normal picture once per device pixel ratio through render and derives the hover and pressed
 * variants from it. Every variant is kept in one shared cache keyed by name, size, variant and
 * ratio. Region geometry for the map is read once from a JSON resource, and the mascot, the cursor
 * and the window icon are each built once into a static.
 */
#include "ui/pictures/pictures.h"

#include "ui/pictures/prerendered.h"

#include <QBitmap>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>

// The resources live in the static library vexomar_assets; registering them
// here keeps the linker from dropping them from the programs.
static void registerArtwork()
{
    // A function-local static makes Q_INIT_RESOURCE run once, on the first picture request,
    // whoever asks first.
    static const bool done = [] {
        Q_INIT_RESOURCE(vexomar);
        return true;
    }();
    Q_UNUSED(done);
}

namespace Pictures {

namespace {

// The sizes the window icon carries.
constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// How much of the way to white a hover picture goes.
constexpr double HoverLift = 0.32;
// How far a pressed picture sinks, in logical pixels.
constexpr int PressShift = 2;
// Colour of the words of the installation advice under the pointer.
constexpr QRgb AdviceGlow = 0xffffd23c;

QString svgPath(const QString &name)
{
    return QStringLiteral(":/art/svg/%1.svg").arg(name);
}

qreal pixelRatio()
{
    // With no application object the ratio is 1; ratios under 1 are raised to 1, so device sizes
    // are never smaller than logical ones.
    return qGuiApp ? std::max<qreal>(1.0, qGuiApp->devicePixelRatio()) : 1.0;
}

QSize devicePixels(QSize size, qreal ratio)
{
    // Each side is rounded on its own: 24 logical pixels at ratio 1.25 give 30 device pixels.
    return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

// Renders a picture of the set into an image of the given device size, from
// the pre-rendered store when it holds it.
QImage renderSvg(const QString &name, QSize pixels, bool onWhite = false)
{
    registerArtwork();
    return render(Rendering{name, pixels, onWhite});
}

enum class Backing { Transparent, Opaque };

// The normal picture of a role, rendered once per pixel ratio and kept, so
// that every caller shares the same pixmap.
QHash<QString, QPixmap> &cache()
{
    // The cache is never emptied: each entry lives for the whole program, and a new ratio adds
    // keys beside the old ones.
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

QString cacheKey(const QString &name, QSize size, const QString &variant, qreal ratio)
{
    // A 24x24 hover picture at ratio 1.5 gets the key name|24x24|hover|1.5; since the ratio is in
    // the key, a screen with another ratio gets fresh renderings.
    return QStringLiteral("%1|%2x%3|%4|%5")
        .arg(name)
        .arg(size.width())
        .arg(size.height())
        .arg(variant)
        .arg(ratio);
}

QPixmap normalPicture(const QString &name, QSize size, Backing backing = Backing::Transparent)
{
    const qreal ratio = pixelRatio();
    const QString key = cacheKey(name, size, QStringLiteral("normal"), ratio);
    auto found = cache().constFind(key);
    if (found != cache().constEnd())
        return *found;
    // An opaque backing is rendered on white and loses its alpha channel, which lets pressed fill
    // its uncovered strip from the picture itself.
    QImage image = renderSvg(name, devicePixels(size, ratio), backing == Backing::Opaque);
    if (backing == Backing::Opaque)
        image = image.convertToFormat(QImage::Format_RGB32);
    // With the ratio set, the pixmap lays out at its logical size while holding device pixels.
    image.setDevicePixelRatio(ratio);
    QPixmap pixmap = QPixmap::fromImage(image);
    cache().insert(key, pixmap);
    return pixmap;
}

template <typename Derive>
QPixmap derived(const QString &name, QSize size, const QString &variant, Derive derive)
{
    // The lookup comes before derive runs, so the derivation executes once per key.
    const QString key = cacheKey(name, size, variant, pixelRatio());
    auto found = cache().constFind(key);
    if (found != cache().constEnd())
        return *found;
    QPixmap pixmap = derive();
    cache().insert(key, pixmap);
    return pixmap;
}

QPixmap stated(const QString &name, QSize size, State state, Backing backing = Backing::Transparent)
{
    // The normal picture is fetched, and cached, even for hover and pressed, since both variants
    // are computed from it.
    const QPixmap normal = normalPicture(name, size, backing);
    switch (state) {
    case State::Normal:
        return normal;
    case State::Hover:
        return derived(name, size, QStringLiteral("hover"), [&] { return lighter(normal); });
    case State::Pressed:
        return derived(name, size, QStringLiteral("pressed"), [&] { return pressed(normal); });
    }
    return normal;
}

// Paints one element of a picture again over the image, in a single colour:
// the hover of the installation advice lights its words up this way.
void paintElementTinted(QImage &image, const QString &name, const QString &element, QRgb colour)
{
    QSvgRenderer renderer(svgPath(name));
    // A missing file or element leaves the image unchanged.
    if (!renderer.isValid() || !renderer.elementExists(element))
        return;
    // The element's bounds, in SVG units after its own transform, are scaled from the view box to
    // image pixels: with a 100-unit view box on a 200-pixel image, an element at x 10 lands at
    // pixel 20.
    const QSizeF pixels = QSizeF(image.size());
    const QRectF view = renderer.viewBoxF();
    const double sx = pixels.width() / view.width();
    const double sy = pixels.height() / view.height();
    const QRectF bounds = renderer.transformForElement(element).mapRect(renderer.boundsOnElement(element));
    const QRectF target((bounds.x() - view.x()) * sx, (bounds.y() - view.y()) * sy,
                        bounds.width() * sx, bounds.height() * sy);

    QImage layer(image.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, element, target);
        // SourceIn keeps the element's coverage and replaces its colours, so anti-aliased edges
        // stay soft in the single tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(layer.rect(), QColor::fromRgba(colour));
    }
    QPainter painter(&image);
    painter.drawImage(0, 0, layer);
}

struct RegionData
{
    // There are five entries, one per region index, and frames are filled only for indices 3 and
    // 4.
    std::array<QList<QPolygonF>, 5> outlines;
    std::array<QRectF, 5> frames;
    std::array<QPainterPath, 5> areas;
};

const RegionData &regionData()
{
    static const RegionData data = [] {
        registerArtwork();
        RegionData d;
        QFile file(QStringLiteral(":/art/map/regions.json"));
        // An unreadable resource gives empty data: every region query then returns empty shapes,
        // and regionAt finds nothing.
        if (!file.open(QIODevice::ReadOnly))
            return d;
        const QJsonArray regions = QJsonDocument::fromJson(file.readAll()).object()
                                       .value(QLatin1String("regions")).toArray();
        for (const QJsonValue &value : regions) {
            const QJsonObject region = value.toObject();
            const int index = region.value(QLatin1String("index")).toInt(-1);
            // Entries without an index, or outside 0…4, are skipped.
            if (index < 0 || index >= int(d.outlines.size()))
                continue;
            for (const QJsonValue &polygon : region.value(QLatin1String("polygons")).toArray()) {
                QPolygonF outline;
                for (const QJsonValue &point : polygon.toArray()) {
                    const QJsonArray xy = point.toArray();
                    // A point with fewer than two numbers reads 0 for each missing coordinate.
                    outline << QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
                }
                // Fewer than three points enclose no area, so such polygons are dropped from both
                // the outlines and the hit-test paths.
                if (outline.size() >= 3) {
                    d.outlines[index] << outline;
                    // All polygons of a region share one path, and each is closed as its own
                    // piece.
                    d.areas[index].addPolygon(outline);
                    d.areas[index].closeSubpath();
                }
            }
            // For regions 3 and 4 the frame is the bounding box of their first polygon.
            if (index >= 3 && !d.outlines[index].isEmpty())
                d.frames[index] = d.outlines[index].first().boundingRect();
        }
        return d;
    }();
    return data;
}

bool validRegion(int region)
{
    return region >= 0 && region < 5;
}

} // namespace

QPixmap button(Action action, State state)
{
    switch (action) {
    case Action::Print:
        return stated(QStringLiteral("printer"), ButtonSize, state);
    case Action::Save:
        return stated(QStringLiteral("hdd"), ButtonSize, state);
    case Action::Send:
        return stated(QStringLiteral("globe"), ButtonSize, state);
    case Action::Calculate:
        return stated(QStringLiteral("calculator"), ButtonSize, state);
    case Action::Quit:
        return stated(QStringLiteral("power"), ButtonSize, state);
    }
    return {};
}

QPixmap productSheet(State state)
{
    return stated(QStringLiteral("product-sheet"), ProductSheetSize, state);
}

QPixmap difference(State state)
{
    // Difference and modifier are opaque: rendered on white, their pressed variant repeats the
    // picture under the shifted copy.
    return stated(QStringLiteral("difference"), DifferenceSize, state, Backing::Opaque);
}

QPixmap modifier(State state)
{
    return stated(QStringLiteral("modifier"), ModifierSize, state, Backing::Opaque);
}

QPixmap advice(State state)
{
    const QString name = QStringLiteral("advice");
    // Only the hover variant departs from the common rule: it is lightened, and then its words
    // element is repainted in AdviceGlow.
    if (state != State::Hover)
        return stated(name, AdviceSize, state);
    return derived(name, AdviceSize, QStringLiteral("hover"), [&] {
        const QPixmap light = lighter(normalPicture(name, AdviceSize));
        QImage image = light.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        paintElementTinted(image, name, QStringLiteral("words"), AdviceGlow);
        // The ratio is set again after painting, so the result keeps the logical size of the
        // lightened picture.
        image.setDevicePixelRatio(light.devicePixelRatio());
        return QPixmap::fromImage(image);
    });
}

QPixmap logo(State state)
{
    return stated(QStringLiteral("logo"), LogoSize, state);
}

QImage printLogo(int pixels)
{
    // Zero or negative sizes give a null image and no rendering.
    if (pixels <= 0)
        return {};
    // The printed logo stands on the white of the paper.
    return renderSvg(QStringLiteral("logo"), QSize(pixels, pixels), true)
        .convertToFormat(QImage::Format_RGB32);
}

int messagePictureNumber(int style)
{
    // Style indices 0…17 map to picture numbers 1…18 through this table; any other style falls
    // back to the first entry.
    static constexpr std::array<int, 18> PictureOfStyle = {
        1, 5, 3, 9, 16, 17, 14, 6, 4, 2, 11, 13, 12, 15, 10, 8, 7, 18};
    if (style < 0 || style >= int(PictureOfStyle.size()))
        return PictureOfStyle[0];
    return PictureOfStyle[std::size_t(style)];
}

QPixmap messagePicture(int number)
{
    static const std::array<const char *, 18> Names = {
        "information", "question", "warning", "globe-orbit", "bulb", "printer",
        "zip-disc", "usb-key", "recycle-bin", "hdd-open", "camera", "binoculars",
        "power", "lightning", "database-search", "folder-back", "folder-forward", "refresh"};
    // Numbers are 1-based, so 1 gives Names[0]; 0 or anything above 18 gives a null pixmap.
    if (number < 1 || number > int(Names.size()))
        return {};
    return normalPicture(QLatin1String(Names[std::size_t(number - 1)]), MessageSize);
}

QPixmap messageStyle(int style)
{
    // Composes the two lookups, so an unknown style ends up as the first table entry's picture.
    return messagePicture(messagePictureNumber(style));
}

QPixmap inputBubble()
{
    return normalPicture(QStringLiteral("bubble"), BubbleSize);
}

QPixmap ispGlobe()
{
    return normalPicture(QStringLiteral("globe-orbit"), GlobeSize);
}

QPixmap regionMap()
{
    return normalPicture(QStringLiteral("map"), MapSize);
}

QList<QPolygonF> regionOutlines(int region)
{
    // Returns a copy of the stored list; indices outside 0…4 give an empty list.
    return validRegion(region) ? regionData().outlines[std::size_t(region)] : QList<QPolygonF>();
}

QPolygonF regionOutline(int region)
{
    // Picks the polygon with the largest bounding box, not the largest true area; starting at -1
    // lets even a zero-size first box be chosen, and an empty region gives an empty polygon.
    QPolygonF largest;
    double largestArea = -1;
    for (const QPolygonF &outline : regionOutlines(region)) {
        const QRectF box = outline.boundingRect();
        const double area = box.width() * box.height();
        if (area > largestArea) {
            largestArea = area;
            largest = outline;
        }
    }
    return largest;
}

QPainterPath regionArea(int region)
{
    return validRegion(region) ? regionData().areas[std::size_t(region)] : QPainterPath();
}

QRectF insetFrame(int region)
{
    return validRegion(region) ? regionData().frames[std::size_t(region)] : QRectF();
}

int regionAt(const QPointF &point)
{
    // The insets first: they lie over the sea, beside the mainland.
    for (int region : {3, 4, 0, 1, 2}) {
        // The first region whose path contains the point wins, and -1 means the point lies on no
        // region.
        if (regionData().areas[std::size_t(region)].contains(point))
            return region;
    }
    return -1;
}

QPixmap ornament()
{
    return normalPicture(QStringLiteral("ornament"), OrnamentSize);
}

QImage mascot()
{
    static const QImage picture = [] {
        // The figure is drawn on transparency, then set on the key colour
        // with hard edges: the mascot window keeps exactly the pixels that
        // differ from the key, so a half-blended rim would show as a halo.
        const QImage figure = renderSvg(QStringLiteral("mascot"), MascotSize)
                                  .convertToFormat(QImage::Format_ARGB32);
        QImage image(MascotSize, QImage::Format_RGB888);
        const QColor key = QColor::fromRgb(MascotKey);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = figure.pixel(x, y);
                // Pixels under half opacity, and every pixel of the rightmost column, take the key
                // colour.
                if (qAlpha(pixel) < 128 || x == image.width() - 1) {
                    image.setPixelColor(x, y, key);
                    continue;
                }
                // The alpha is dropped here, so a kept pixel shows its straight colour as fully
                // opaque.
                QRgb colour = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
                // A figure pixel that happened to match the key would be a
                // hole in the window.
                if (colour == MascotKey)
                    colour = qRgb(84, 83, 83);
                image.setPixel(x, y, colour);
            }
        }
        return image;
    }();
    return picture;
}

QCursor handCursor()
{
    static const QCursor cursor = [] {
        const QImage drawing = renderSvg(QStringLiteral("hand"), CursorSize)
                                   .convertToFormat(QImage::Format_ARGB32);
        // Monochrome: a pixel is in the cursor when mostly opaque, and black
        // when dark; colour index 1 is black, as QCursor reads its bitmap.
        QImage bits(CursorSize, QImage::Format_Mono);
        QImage mask(CursorSize, QImage::Format_Mono);
        bits.setColor(0, qRgb(255, 255, 255));
        bits.setColor(1, qRgb(0, 0, 0));
        mask.setColor(0, qRgb(255, 255, 255));
        mask.setColor(1, qRgb(0, 0, 0));
        for (int y = 0; y < CursorSize.height(); ++y) {
            for (int x = 0; x < CursorSize.width(); ++x) {
                const QRgb pixel = drawing.pixel(x, y);
                // Pixels from alpha 128 up belong to the cursor; among them, grey below 128 is
                // black and the rest is white.
                const bool shown = qAlpha(pixel) >= 128;
                mask.setPixel(x, y, shown ? 1 : 0);
                bits.setPixel(x, y, shown && qGray(pixel) < 128 ? 1 : 0);
            }
        }
        // HandHotX and HandHotY give the hot spot in cursor pixels.
        return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), HandHotX, HandHotY);
    }();
    return cursor;
}

QImage windowIconImage(int size)
{
    // Non-positive sizes give a null image.
    if (size <= 0)
        return {};
    return renderSvg(QStringLiteral("icon"), QSize(size, size));
}

QIcon windowIcon()
{
    static const QIcon icon = [] {
        QIcon result;
        // The icon holds one pixmap per listed size, so the window system can pick the nearest
        // one; the set is built once.
        for (int size : WindowIconSizes)
            result.addPixmap(QPixmap::fromImage(windowIconImage(size)));
        return result;
    }();
    return icon;
}

QImage renderFromSvg(const Rendering &rendering)
{
    registerArtwork();
    // The image starts white for onWhite renderings and transparent otherwise; an invalid SVG
    // returns that blank fill rather than a null image.
    QImage image(rendering.pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(rendering.onWhite ? QColor(Qt::white) : QColor(Qt::transparent));
    QSvgRenderer renderer(svgPath(rendering.name));
    if (!renderer.isValid())
        return image;
    // KeepAspectRatio fits the drawing into the target without distortion and leaves blank margins
    // when the proportions differ.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(rendering.pixels)));
    return image;
}

QList<Rendering> startupRenderings(qreal ratio)
{
    // What fMain shows in its first frame, as the roles above render it; the
    // test of the store builds the window and counts the SVG renderings left.
    struct Shown
    {
        const char16_t *name;
        QSize size;
        Backing backing;
    };
    // Names, sizes and backings must match the role functions above, so that each Rendering equals
    // the one those roles request.
    static constexpr Shown shown[] = {
        {u"printer", ButtonSize, Backing::Transparent},
        {u"hdd", ButtonSize, Backing::Transparent},
        {u"globe", ButtonSize, Backing::Transparent},
        {u"calculator", ButtonSize, Backing::Transparent},
        {u"power", ButtonSize, Backing::Transparent},
        {u"product-sheet", ProductSheetSize, Backing::Transparent},
        {u"difference", DifferenceSize, Backing::Opaque},
        {u"modifier", ModifierSize, Backing::Opaque},
        {u"advice", AdviceSize, Backing::Transparent},
        {u"logo", LogoSize, Backing::Transparent},
        {u"map", MapSize, Backing::Transparent},
        {u"ornament", OrnamentSize, Backing::Transparent},
    };
    QList<Rendering> renderings;
    for (const Shown &s : shown)
        renderings.append({QString::fromUtf16(s.name), devicePixels(s.size, ratio),
                           s.backing == Backing::Opaque, ratio});
    // The cursor and the icon are drawn at their size in pixels whatever the
    // ratio.
    renderings.append({QStringLiteral("hand"), CursorSize, false, 1.0});
    for (int size : WindowIconSizes)
        renderings.append({QStringLiteral("icon"), QSize(size, size), false, 1.0});
    return renderings;
}

QPixmap lighter(const QPixmap &picture)
{
    // A null picture is returned unchanged.
    if (picture.isNull())
        return picture;
    // ARGB32 keeps straight alpha, so lifting the colour channels leaves the transparency as it
    // was.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Each channel moves 32% of its distance to white: 100 becomes 100 + round(155 × 0.32)
            // = 150, and 255 stays 255.
            const auto lift = [](int c) { return c + int(std::lround((255 - c) * HoverLift)); };
            line[x] = qRgba(lift(qRed(p)), lift(qGreen(p)), lift(qBlue(p)), qAlpha(p));
        }
    }
    // A picture without alpha goes back to RGB32, so the lightened copy stays opaque like its
    // source.
    if (!picture.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(picture.devicePixelRatio());
    return QPixmap::fromImage(image);
}

QPixmap pressed(const QPixmap &picture)
{
    if (picture.isNull())
        return picture;
    const qreal ratio = picture.devicePixelRatio();
    QImage source = picture.toImage();
    // Working at ratio 1 keeps the drawImage coordinates in device pixels.
    source.setDevicePixelRatio(1.0);
    // The shift scales with the ratio: 2 logical pixels at ratio 1.5 give qRound(3.0) = 3 device
    // pixels to the right and down.
    const int shift = qRound(PressShift * ratio);
    QImage image(source.size(), picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    // For a transparent picture, the strip left and above the shifted copy stays transparent, and
    // the picture's right and bottom edges are cut off.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // An opaque picture has no transparency to show in the strip it
        // uncovers: its own edge, which is background, fills it instead.
        if (!picture.hasAlphaChannel())
            painter.drawImage(0, 0, source);
        painter.drawImage(shift, shift, source);
    }
    // The result takes the source ratio back, so it lays out at the same logical size.
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

} // namespace Pictures
