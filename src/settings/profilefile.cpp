#include "settings/profilefile.h"

#include "settings/cp1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryFile>

#include <climits>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

enum class Kind { Other, Section, Key };

// One line of the file: where its bytes lie and what it holds.
struct Line
{
    qsizetype begin = 0; // first byte
    qsizetype end = 0;   // one past its text
    qsizetype next = 0;  // one past its line end (== end on a last line without one)
    Kind kind = Kind::Other;
    QString name;        // section or key name, blanks taken off
    QString value;       // key value, blanks and outer quotes taken off
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimBlanks(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// A CR, LF or NUL would start a new line of the file (or end the text for
// Windows): each becomes a space, so one call always stays on one line.
QString oneLine(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            c = QLatin1Char(' ');
    }
    return out;
}

QString cleanName(QStringView name)
{
    return trimBlanks(oneLine(name)).toString();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString valueOf(QStringView raw)
{
    QStringView value = trimBlanks(raw);
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))) {
        value = value.mid(1, value.size() - 2);
    }
    return value.toString();
}

QList<Line> parse(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    while (pos < size) {
        Line line;
        line.begin = pos;
        qsizetype end = pos;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        line.end = end;
        line.next = end;
        if (end < size)
            line.next = (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n') ? end + 2 : end + 1;
        pos = line.next;

        const QString text = Cp1252::decode(QByteArrayView(bytes).sliced(line.begin, line.end - line.begin));
        const QStringView trimmed = trimBlanks(text);
        if (trimmed.startsWith(QLatin1Char('['))) {
            QStringView name = trimmed.mid(1);
            const qsizetype close = name.indexOf(QLatin1Char(']'));
            if (close >= 0)
                name = name.left(close);
            line.kind = Kind::Section;
            line.name = trimBlanks(name).toString();
        } else if (!trimmed.startsWith(QLatin1Char(';'))) {
            const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
            if (equals >= 0) {
                line.kind = Kind::Key;
                line.name = trimBlanks(trimmed.left(equals)).toString();
                line.value = valueOf(trimmed.mid(equals + 1));
            }
        }
        lines.append(line);
    }
    return lines;
}

// Where a section and a key stand, as line numbers (-1: not there).
struct Place
{
    qsizetype section = -1; // the section's line
    qsizetype key = -1;     // the key's line
    qsizetype lastKey = -1; // the section's last key line
    QList<qsizetype> keys;  // every key line of the section, in order
};

Place find(const QList<Line> &lines, QStringView section, QStringView key)
{
    Place place;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Kind::Section && sameName(lines[i].name, section)) {
            place.section = i;
            break;
        }
    }
    if (place.section < 0)
        return place;
    for (qsizetype i = place.section + 1; i < lines.size() && lines[i].kind != Kind::Section; ++i) {
        if (lines[i].kind != Kind::Key)
            continue;
        place.keys.append(i);
        place.lastKey = i;
        if (place.key < 0 && sameName(lines[i].name, key))
            place.key = i;
    }
    return place;
}

// The file's bytes: empty when there is no file, nothing when there is one
// that cannot be read (a write must not replace what it could not read).
std::optional<QByteArray> load(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QList<Line> linesOf(const QString &path)
{
    const std::optional<QByteArray> bytes = load(path);
    return bytes ? parse(*bytes) : QList<Line>();
}

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimBlankBytes(QByteArrayView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlankByte(text[from]))
        ++from;
    while (to > from && isBlankByte(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// A name of the file against the one asked for. One byte is one character and
// case folding keeps the length, so only names of the right length are
// decoded and compared.
bool sameName(QByteArrayView name, QStringView wanted)
{
    return name.size() == wanted.size() && sameName(Cp1252::decode(name), wanted);
}

// The value of a key, read the way parse() and find() read the file, in one
// walk over its bytes that stops at the key: a read of a large file builds no
// list of lines and decodes nothing but the names that could match and the
// value found. The section and key are cleaned names.
std::optional<QString> lookup(QByteArrayView bytes, QStringView section, QStringView key)
{
    bool inSection = false;
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView line = trimBlankBytes(bytes.sliced(pos, end - pos));
        pos = end;
        if (end < size)
            pos = (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n') ? end + 2 : end + 1;

        if (line.startsWith('[')) {
            // The first section of that name is the only one looked in.
            if (inSection)
                return std::nullopt;
            QByteArrayView name = line.sliced(1);
            const qsizetype close = name.indexOf(']');
            if (close >= 0)
                name = name.first(close);
            inSection = sameName(trimBlankBytes(name), section);
        } else if (inSection && !line.startsWith(';')) {
            const qsizetype equals = line.indexOf('=');
            if (equals >= 0 && sameName(trimBlankBytes(line.first(equals)), key))
                return valueOf(Cp1252::decode(line.sliced(equals + 1)));
        }
    }
    return std::nullopt;
}

std::optional<QString> lookupIn(const QString &path, QStringView section, QStringView key)
{
    const std::optional<QByteArray> bytes = load(path);
    if (!bytes)
        return std::nullopt;
    return lookup(*bytes, cleanName(section), cleanName(key));
}

bool endsWithLineEnd(const QByteArray &bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

QByteArray keyLine(const QString &key, const QString &value)
{
    return Cp1252::encode(key) + '=' + Cp1252::encode(value) + "\r\n";
}

// A save writes the new file beside the old one under a name of its own,
// ".NAME.enregistrement-XXXXXX", then renames it over the old one. A save
// that is killed on the way leaves that file behind; QSaveFile's own names
// (NAME.XXXXXX, where the system has no unnamed temporary files: FAT, network
// shares, Windows) could not be told apart from the user's own copies, and
// would pile up. Ours are removed by the next saves once they are a minute
// old, which no save still running can be.
const QLatin1String MarqueTemporaire(".enregistrement-");
constexpr int LongueurAleatoire = 6;
constexpr qint64 AgeDesRestes = 60; // seconds

QString debutTemporaire(const QFileInfo &cible)
{
    return QLatin1Char('.') + cible.fileName() + MarqueTemporaire;
}

void supprimerRestes(const QFileInfo &cible)
{
    const QString debut = debutTemporaire(cible);
    const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-AgeDesRestes);
    const QFileInfoList voisins = QDir(cible.absolutePath())
                                      .entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &voisin : voisins) {
        const QString nom = voisin.fileName();
        if (nom.size() == debut.size() + LongueurAleatoire && nom.startsWith(debut)
            && voisin.lastModified().toUTC() < limite)
            QFile::remove(voisin.absoluteFilePath());
    }
}

bool surLeDisque(QFileDevice &file)
{
#ifdef Q_OS_WIN
    // No C runtime descriptor: the system's own flush at close has to do.
    return file.handle() < 0 || ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool save(const QString &path, const QByteArray &bytes)
{
    QFileInfo cible(path);
    // A link is followed: the file it points to is rewritten, the link stays.
    if (cible.isSymLink())
        cible = QFileInfo(cible.symLinkTarget());
    if (cible.isDir() || (cible.exists() && !cible.isWritable()))
        return false;
    supprimerRestes(cible);

    QTemporaryFile file(cible.absolutePath() + QLatin1Char('/') + debutTemporaire(cible)
                        + QString(LongueurAleatoire, QLatin1Char('X')));
    if (!file.open())
        return false;
    // Check the flush ourselves: an error that only shows when the buffer goes
    // out (disk full, file size limit) must not put a cut file in place of the
    // old one. On failure the temporary file goes with `file`.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()
        || !surLeDisque(file))
        return false;
    if (cible.exists())
        file.setPermissions(cible.permissions());
    // Asking the name gives the file one where the system made it without.
    const QString nom = file.fileName();
    file.close();

    std::error_code erreur;
    std::filesystem::rename(QFile(nom).filesystemFileName(),
                            QFile(cible.absoluteFilePath()).filesystemFileName(), erreur);
    if (erreur)
        return false;
    file.setAutoRemove(false);
    return true;
}

int leadingInt(QStringView value)
{
    qsizetype i = 0;
    const bool negative = value.startsWith(QLatin1Char('-'));
    if (negative)
        ++i;
    long long magnitude = 0;
    const long long limit = negative ? -(long long)INT_MIN : INT_MAX;
    for (; i < value.size() && value[i] >= QLatin1Char('0') && value[i] <= QLatin1Char('9'); ++i) {
        magnitude = magnitude * 10 + (value[i].unicode() - u'0');
        if (magnitude >= limit) {
            magnitude = limit;
            break;
        }
    }
    return int(negative ? -magnitude : magnitude);
}

} // namespace

ProfileFile::ProfileFile(QString path)
    : m_path(std::move(path))
{
}

int ProfileFile::readInt(QStringView section, QStringView key, int defaultValue) const
{
    const std::optional<QString> value = lookupIn(m_path, section, key);
    return value ? leadingInt(*value) : defaultValue;
}

QString ProfileFile::readString(QStringView section, QStringView key, QStringView defaultValue) const
{
    std::optional<QString> value = lookupIn(m_path, section, key);
    return value ? std::move(*value) : defaultValue.toString();
}

QStringList ProfileFile::keys(QStringView section) const
{
    const QList<Line> lines = linesOf(m_path);
    const Place place = find(lines, cleanName(section), {});
    QStringList names;
    for (qsizetype i : place.keys)
        names.append(lines[i].name);
    return names;
}

QStringList ProfileFile::keyEntries(QStringView section) const
{
    QStringList entries = keys(section);
    if (entries.isEmpty())
        entries.append(QString());
    return entries;
}

bool ProfileFile::write(QStringView section, QStringView key, const std::optional<QString> &value)
{
    const QString sectionName = cleanName(section);
    const QString keyName = cleanName(key);
    const std::optional<QByteArray> old = load(m_path);
    if (!old)
        return false;
    QByteArray bytes = *old;
    const QList<Line> lines = parse(bytes);
    const Place place = find(lines, sectionName, keyName);

    if (!value) {
        if (place.key < 0)
            return true;
        const Line &line = lines[place.key];
        bytes.remove(line.begin, line.next - line.begin);
    } else if (place.key >= 0) {
        const Line &line = lines[place.key];
        bytes.replace(line.begin, line.next - line.begin, keyLine(line.name, oneLine(*value)));
    } else if (place.section >= 0) {
        const Line &after = lines[place.lastKey >= 0 ? place.lastKey : place.section];
        QByteArray insert = keyLine(keyName, oneLine(*value));
        if (after.next == after.end)
            insert.prepend("\r\n");
        bytes.insert(after.next, insert);
    } else {
        if (!bytes.isEmpty() && !endsWithLineEnd(bytes))
            bytes.append("\r\n");
        bytes.append('[' + Cp1252::encode(sectionName) + "]\r\n");
        bytes.append(keyLine(keyName, oneLine(*value)));
    }
    if (!bytes.isEmpty() && !endsWithLineEnd(bytes))
        bytes.append("\r\n");
    return save(m_path, bytes);
}

bool ProfileFile::writeInt(QStringView section, QStringView key, int value)
{
    return write(section, key, QString::number(value));
}
