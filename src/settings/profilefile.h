#pragma once

// ProfileFile: the settings file, read and written one key per call, never
// cached: every call opens the file, reads or rewrites it, and closes it, so
// each read sees the last write.
//
// Format (what Windows' own profile functions read and write):
// - Windows-1252 text; lines end in CR LF, LF or CR.
// - "[name]" opens a section, "key=value" is a key; spaces and tabs around
//   section names, keys and values are ignored, and one matching pair of
//   outer quotes (' or ") is taken off a value. A line beginning with ";" is
//   a comment and a line without "=" is no key. Lines before the first
//   section belong to none.
// - Section and key names are matched without regard to case, accented
//   letters included ("Région" and "RÉGION" are one key).
// - Of two equal sections, or of two equal keys in a section, the first wins.
//
// Writes change only the line they are about and leave every other byte as it
// was (comments, unknown sections and keys, their line ends):
// - a replaced key keeps its place and its spelling in the file;
// - a new key goes after the last key of its section, a new section at the end
//   of the file;
// - written lines end in CR LF, and so does the file;
// - the new file is written beside the old one and renamed over it, so a
//   failed write leaves the old file whole; what a killed write left beside
//   it is removed by the writes of a minute later.
//
// One call writes one line: a CR, LF or NUL in a section name, key or value is
// written as a space (and looked up as one, so what was written reads back).
// Values and key listings come back whole, however long.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class ProfileFile
{
public:
    explicit ProfileFile(QString path);

    const QString &path() const { return m_path; }

    // The value's leading decimal integer (an optional minus sign, then
    // digits; beyond the int range it stops at the nearest bound), 0 when the
    // value does not start with one, the default when the key is missing.
    int readInt(QStringView section, QStringView key, int defaultValue) const;

    // The value, or the default when the key is missing.
    QString readString(QStringView section, QStringView key,
                       QStringView defaultValue = {}) const;

    // The key names of the section in file order, as spelled in the file (a
    // name written twice is listed twice); empty for an empty or missing section.
    QStringList keys(QStringView section) const;

    // The entries a walk of the NUL-separated key listing gives: the key names,
    // or one empty entry when the section has none.
    QStringList keyEntries(QStringView section) const;

    // Creates the file, the section and the key as needed, or replaces the
    // value where the key stands. No value (std::nullopt) deletes the key; any
    // QString, even a null one (an empty line edit's text), writes its text. True when the file now holds what
    // was asked (deleting a key that is not there changes nothing and is true).
    bool write(QStringView section, QStringView key, const std::optional<QString> &value);

    bool writeInt(QStringView section, QStringView key, int value);
    bool remove(QStringView section, QStringView key) { return write(section, key, std::nullopt); }

private:
    QString m_path;
};
