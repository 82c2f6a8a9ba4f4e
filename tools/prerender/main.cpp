// prerender-pictures: renders the pictures the main window shows before its
// first frame, at pixel ratios 1 and 2, through the program's own SVG
// rendering, into one raw image file each (the format of prerendered.h), and
// lists them in a resource file for rcc.
//
//   prerender-pictures OUTPUT_DIR
//
// A file is only written when its bytes change, and the resource list is
// written when any of them did: with an unchanged picture set, the build has
// nothing to compile again.

#include "ui/pictures/prerendered.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace {

// Writes `bytes` unless the file already holds them; true when it wrote.
bool writeIfChanged(const QString &path, const QByteArray &bytes, bool force = false)
{
    QFile file(path);
    if (!force && file.open(QIODevice::ReadOnly)) {
        if (file.size() == bytes.size() && file.readAll() == bytes)
            return false;
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "prerender-pictures: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts and painting need the GUI application; no window is shown.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: prerender-pictures OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "prerender-pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    QStringList files;
    QSet<QString> seen;
    bool changed = false;
    for (qreal ratio : {1.0, 2.0}) {
        for (const Pictures::Rendering &rendering : Pictures::startupRenderings(ratio)) {
            // The cursor and the icon are the same pixels at every ratio.
            const QString name = Pictures::prerenderedFileName(rendering);
            if (seen.contains(name))
                continue;
            seen.insert(name);
            const QByteArray bytes =
                Pictures::encodePrerendered(Pictures::renderFromSvg(rendering), rendering.ratio);
            if (bytes.isEmpty()) {
                std::fprintf(stderr, "prerender-pictures: cannot render %s\n", qPrintable(name));
                return 1;
            }
            changed |= writeIfChanged(out.filePath(name), bytes);
            files << name;
        }
    }

    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/prerendered\">\n";
    for (const QString &name : files)
        qrc += "        <file>" + name.toUtf8() + "</file>\n";
    qrc += "    </qresource>\n</RCC>\n";
    writeIfChanged(out.filePath(QStringLiteral("prerendered.qrc")), qrc, changed);
    return 0;
}
