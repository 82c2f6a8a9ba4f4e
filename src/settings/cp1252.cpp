/*
 * Converts between UTF-16 and Windows-1252 at one unit per byte. The High table is used in both
 * directions for bytes 80 to 9F, and every other byte equals its code point.
 */
#include "settings/cp1252.h"

namespace Cp1252 {

namespace {

// Bytes 80 to 9F; the unassigned ones map to the C1 control of the same value.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char Unknown = '?';

// -1 when the unit has no byte.
int byteOf(char16_t unit)
{
    // Below 80 and from A0 to FF, byte and code point coincide, so the unit is its own byte; only
    // 80 to 9F needs the table.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < 32; ++i) {
        if (High[i] == unit)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

bool encodable(char16_t unit)
{
    return byteOf(unit) >= 0;
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A lone surrogate is not paired here, finds no byte in byteOf and becomes one "?" below.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // One character outside the BMP: one "?".
            ++i;
            out.append(Unknown);
            continue;
        }
        const int byte = byteOf(unit);
        out.append(byte >= 0 ? char(byte) : Unknown);
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    // Each byte gives exactly one unit, so the string is sized once and filled in place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        dst[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(High[byte - 0x80]) : QChar(char16_t(byte));
    }
    return out;
}

} // namespace Cp1252
