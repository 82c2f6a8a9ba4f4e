// Replays a fuzz target's corpus without libFuzzer, for the normal build and
// its tests: every file named, and every file of every folder named, goes
// once through LLVMFuzzerTestOneInput. A broken invariant aborts inside it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

bool rejouer(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(chemin));
        return false;
    }
    // A copy of its own, so that a read past the end shows under a sanitizer.
    const QByteArray octets = fichier.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(octets.constData()),
                           size_t(octets.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    int rejoues = 0;
    bool lus = true;
    for (int i = 1; i < argc; ++i) {
        const QString chemin = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(chemin);
        if (info.isDir()) {
            const QStringList noms = QDir(chemin).entryList(QDir::Files, QDir::Name);
            for (const QString &nom : noms) {
                lus &= rejouer(QDir(chemin).filePath(nom));
                ++rejoues;
            }
        } else if (info.isFile()) {
            lus &= rejouer(chemin);
            ++rejoues;
        } else {
            std::fprintf(stderr, "no such file or folder: %s\n", qPrintable(chemin));
            lus = false;
        }
    }
    std::printf("%d inputs replayed\n", rejoues);
    // An empty corpus would pass without testing anything.
    return lus && rejoues > 0 ? 0 : 1;
}
