#pragma once

// Windows-1252, the 8-bit text of the settings file and of what we put on the
// wire. Qt 6 has no codec for it built in, so we keep our own small one.
//
// - One byte per character both ways: a character that Windows-1252 cannot
//   hold becomes one "?" (a character outside the BMP too, not two), so no
//   line ever breaks or grows because of it.
// - The five bytes that Windows-1252 leaves unassigned (81, 8D, 8F, 90, 9D)
//   decode to the C1 control of the same number, as Windows does, and encode
//   back to the same byte: any file reads and writes back byte for byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Cp1252 {

QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);

// Whether Windows-1252 has a byte for this UTF-16 unit.
bool encodable(char16_t unit);

} // namespace Cp1252
