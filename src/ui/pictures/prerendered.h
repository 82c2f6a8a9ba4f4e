#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The pictures of the start-up, rendered ahead of time. Rendering the SVG
// artwork is most of what the main window waits for before its first frame
// (the region map alone takes tens of milliseconds), so the build renders
// the pictures the window shows at once, at pixel ratios 1 and 2, through
// renderFromSvg() below, and compiles the raw pixels into the program,
// uncompressed, as the resource library vexomar_prerendered
// (tools/prerender). Pictures looks there first and renders the SVG only for
// what is not there: other pixel ratios, other pictures, or a program built
// without the library.
//
// The pixels are kept exactly as QImage holds them (premultiplied ARGB32), so
// a stored picture is the SVG rendering byte for byte; an image format that
// un-premultiplies, as PNG does, would round the half-transparent edges.
namespace Pictures {

// One rendering of a picture of the set: svg/<name>.svg drawn into an image
// of `pixels` device pixels, on transparency or on white.
struct Rendering
{
    QString name;
    QSize pixels;
    bool onWhite = false;
    // The device pixel ratio the rendering is made for; the pixels alone
    // decide the picture, the ratio is kept for whoever reads the store.
    qreal ratio = 1.0;
};

// The renderings the main window makes before its first frame, at a device
// pixel ratio: the normal pictures of its controls, the map, the ornament,
// the hand cursor and the window icon's sizes.
QList<Rendering> startupRenderings(qreal ratio);

// Renders through the SVG, never through the store: what the build stores,
// and what the program does when the store has nothing.
QImage renderFromSvg(const Rendering &rendering);

// The store first, then the SVG: how Pictures renders every picture.
QImage render(const Rendering &rendering);

// The store: the resource path of a rendering, null when it holds none.
QString prerenderedPath(const Rendering &rendering);
// The resource's file name, inside the store's folder.
QString prerenderedFileName(const Rendering &rendering);
QImage prerendered(const Rendering &rendering);

// The format of one stored picture: a 24-byte header (magic, width, height,
// QImage format, bytes per line, ratio in thousandths; each a little-endian
// 32-bit word) and the scan lines as they are in memory.
QByteArray encodePrerendered(const QImage &image, qreal ratio);
struct Decoded
{
    QImage image; // null when the bytes are not a stored picture
    qreal ratio = 0;
};
// Wraps the pixels without copying them when they are aligned for QImage;
// `data` must then outlive the image (resources do).
Decoded decodePrerendered(const uchar *data, qsizetype size);

// How many renderings came from the store and how many from the SVG since
// the program started.
struct RenderCounts
{
    int prerendered = 0;
    int svg = 0;
};
RenderCounts renderCounts();

// Registers the store. Defined in vexomar_prerendered, not in vexomar_ui: the
// tool that fills the store links vexomar_ui. A program that links the
// library calls this once before its first picture.
void registerPrerendered();

} // namespace Pictures
