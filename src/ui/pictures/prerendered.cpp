/*
 * Reads and writes the store of pre-rendered pictures and sends each rendering through it.
 * encodePrerendered writes a header of six little-endian words followed by packed scan lines.
 * decodePrerendered checks that header against the exact byte count, then either wraps the pixels
 * in place or copies them. prerendered finds a Rendering by its resource path and keeps the
 * picture only when its size matches the requested pixels. render tries the store first, falls
 * back to renderFromSvg, and counts each outcome in a counter that renderCounts returns by value.
 */
#include "ui/pictures/prerendered.h"

#include <QResource>
#include <QtEndian>

#include <cstring>

namespace Pictures {

namespace {

constexpr quint32 Magic = 0x52505856; // "VXPR" read as a little-endian word
constexpr qsizetype HeaderWords = 6;
constexpr qsizetype HeaderSize = HeaderWords * 4;
// Pictures stay far below this; a larger header is a corrupt one.
constexpr quint32 MaxSide = 1 << 14;

// A function-local static, created on first use; render increments it and renderCounts hands out a
// copy.
RenderCounts &counts()
{
    static RenderCounts c;
    return c;
}

// Only these three formats are accepted, because encoder and decoder both assume exactly 4 bytes
// per pixel (lineBytes = width * 4).
bool storedFormat(quint32 format)
{
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32
        || format == QImage::Format_ARGB32;
}

} // namespace

// Example: name "map" at 800 x 864 pixels on transparency gives "map-800x864.argb", and onWhite
// adds "-white" before the extension. The ratio is not part of the name, so two renderings that
// differ only in ratio share one file.
QString prerenderedFileName(const Rendering &rendering)
{
    return QStringLiteral("%1-%2x%3%4.argb")
        .arg(rendering.name)
        .arg(rendering.pixels.width())
        .arg(rendering.pixels.height())
        .arg(rendering.onWhite ? QStringLiteral("-white") : QString());
}

QString prerenderedPath(const Rendering &rendering)
{
    return QStringLiteral(":/prerendered/") + prerenderedFileName(rendering);
}

// Returns an empty array for a null image or another format. The ratio is kept in thousandths,
// rounded, so 1.25 is stored as 1250.
QByteArray encodePrerendered(const QImage &image, qreal ratio)
{
    if (image.isNull() || !storedFormat(quint32(image.format())))
        return {};
    // Stored lines carry no padding: each is exactly width * 4 bytes, so a 400-pixel line takes
    // 1600 bytes.
    const qsizetype lineBytes = qsizetype(image.width()) * 4;
    QByteArray bytes(HeaderSize + lineBytes * image.height(), Qt::Uninitialized);
    const quint32 header[HeaderWords] = {
        Magic, quint32(image.width()), quint32(image.height()), quint32(image.format()),
        quint32(lineBytes), quint32(qRound(ratio * 1000))};
    for (qsizetype i = 0; i < HeaderWords; ++i)
        qToLittleEndian(header[i], bytes.data() + i * 4);
    // Line by line: the image may pad its lines, the store does not.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bytes.data() + HeaderSize + y * lineBytes, image.constScanLine(y), size_t(lineBytes));
    return bytes;
}

Decoded decodePrerendered(const uchar *data, qsizetype size)
{
    // Anything shorter than the 24-byte header is rejected before a word is read.
    if (!data || size < HeaderSize)
        return {};
    quint32 header[HeaderWords];
    for (qsizetype i = 0; i < HeaderWords; ++i)
        header[i] = qFromLittleEndian<quint32>(data + i * 4);
    const quint32 width = header[1], height = header[2], format = header[3], lineBytes = header[4];
    // Every field is checked. The size must equal 24 + lineBytes * height exactly, so extra or
    // missing bytes fail. The 16384-pixel side limit keeps width * 4 and the product well inside
    // range. A zero ratio counts as corrupt.
    if (header[0] != Magic || width == 0 || height == 0 || width > MaxSide || height > MaxSide
        || !storedFormat(format) || lineBytes != width * 4 || header[5] == 0
        || size != HeaderSize + qsizetype(lineBytes) * qsizetype(height))
        return {};
    const uchar *pixels = data + HeaderSize;
    const auto qformat = QImage::Format(format);
    Decoded decoded;
    decoded.ratio = header[5] / 1000.0;
    // The read-only constructor never writes into the buffer: a caller that
    // paints on the image gets its own copy first.
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0) {
        decoded.image = QImage(pixels, int(width), int(height), qsizetype(lineBytes), qformat);
    } else {
        decoded.image = QImage(int(width), int(height), qformat);
        for (int y = 0; y < int(height); ++y)
            std::memcpy(decoded.image.scanLine(y), pixels + qsizetype(y) * lineBytes, lineBytes);
    }
    return decoded;
}

QImage prerendered(const Rendering &rendering)
{
    const QResource resource(prerenderedPath(rendering));
    if (!resource.isValid())
        return {};
    QImage image;
    // Uncompressed resource data stays in the program's memory for its whole run, so the image may
    // point straight into it.
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        image = decodePrerendered(resource.data(), resource.size()).image;
    } else {
        // A store built with compression still works, at the cost of a copy.
        const QByteArray bytes = resource.uncompressedData();
        // copy() detaches the image from bytes, which is destroyed when this branch ends; the
        // image would otherwise point into that buffer.
        image = decodePrerendered(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size())
                    .image.copy();
    }
    // A stored picture whose size differs from the requested pixels counts as absent, so render
    // falls back to the SVG.
    if (image.size() != rendering.pixels)
        return {};
    return image;
}

QImage render(const Rendering &rendering)
{
    QImage image = prerendered(rendering);
    // A null image covers every miss: no resource, bytes that fail to decode, or a size mismatch
    // all end in the SVG path below.
    if (!image.isNull()) {
        ++counts().prerendered;
        return image;
    }
    ++counts().svg;
    return renderFromSvg(rendering);
}

RenderCounts renderCounts()
{
    return counts();
}

} // namespace Pictures
