/*
 * Checks the store of pictures rendered ahead of time against rendering the same SVG now, byte for
 * byte. The helpers in the anonymous namespace fetch a stored entry's raw resource bytes, decode
 * them and compare two images. The render counters from renderCounts() are read before and after a
 * step to tell which path a picture took. The first window slot must run before the others, since
 * later slots draw the same pictures. The damaged-entry rows rewrite header words of one stored 16
 * by 16 icon to check that decoding refuses each change.
 */
#include "quote/fai.h"
#include "settings/emplacement.h"
#include "ui/main/fmain.h"
#include "ui/pictures/pictures.h"
#include "ui/pictures/prerendered.h"

#include <QLocale>
#include <QResource>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <functional>

using namespace Pictures;

Q_DECLARE_METATYPE(Pictures::Rendering)
Q_DECLARE_METATYPE(std::function<QPixmap()>)
Q_DECLARE_METATYPE(std::function<void(QByteArray &)>)

namespace {

// Empty when the two images hold the same bytes; else where they first differ.
QString byteDifference(const QImage &a, const QImage &b)
{
    // Format and size are checked first, since the line-by-line compare below assumes both images
    // share one depth and width.
    if (a.format() != b.format())
        return QStringLiteral("format %1 against %2").arg(a.format()).arg(b.format());
    if (a.size() != b.size())
        return QStringLiteral("size %1x%2 against %3x%4")
            .arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    // Only the pixel bytes of a line are compared, never any padding after them: a 16-pixel line
    // of a 32-bit format gives 16 * 4 = 64 bytes.
    const auto lineBytes = size_t(a.width()) * size_t(a.depth() / 8);
    for (int y = 0; y < a.height(); ++y) {
        // Equal lines are skipped whole; only a line that differs is walked pixel by pixel to name
        // the first differing pixel.
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), lineBytes) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x) {
            const auto pa = reinterpret_cast<const quint32 *>(a.constScanLine(y))[x];
            const auto pb = reinterpret_cast<const quint32 *>(b.constScanLine(y))[x];
            // Each pixel is read as a 32-bit word and printed as eight zero-padded hex digits, so
            // the two values line up in the message.
            if (pa != pb)
                return QStringLiteral("pixel (%1, %2): %3 against %4")
                    .arg(x).arg(y).arg(pa, 8, 16, QLatin1Char('0')).arg(pb, 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

QByteArray storedBytes(const Rendering &rendering)
{
    // A rendering with no stored file gives an invalid resource and so an empty array, which the
    // decoder reads as not stored.
    const QResource resource(prerenderedPath(rendering));
    // uncompressedData() returns the plain bytes whether or not the resource was compressed.
    return resource.isValid() ? resource.uncompressedData() : QByteArray();
}

Decoded decode(const QByteArray &bytes)
{
    return decodePrerendered(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}

Rendering mapAt(qreal ratio)
{
    // The pixel size is MapSize scaled by the ratio and rounded by toSize(): twice MapSize each
    // way at ratio 2, and at 1.5 a size the store holds no file for.
    return {QStringLiteral("map"), (QSizeF(MapSize) * ratio).toSize(), false, ratio};
}

} // namespace

class tst_Prerendered : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First: the pictures must not be in the roles' cache yet.
    void theMainWindowsFirstFrameNeedsNoSvg();
    void storedPicturesAreTheSvgRendering_data();
    void storedPicturesAreTheSvgRendering();
    void rolesShowTheStoredPixels_data();
    void rolesShowTheStoredPixels();
    void storedPixelsAreReadInPlace();
    void whatIsNotStoredComesFromTheSvg_data();
    void whatIsNotStoredComesFromTheSvg();
    void damagedEntriesAreRefused_data();
    void damagedEntriesAreRefused();

private:
    // Temporary folder for the settings file the first slot writes; it lasts as long as the test
    // object.
    QTemporaryDir m_dossier;
};

void tst_Prerendered::initTestCase()
{
    // Every slot runs under a French locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QVERIFY(m_dossier.isValid());
    // Registered once, before any slot asks the store for a picture.
    registerPrerendered();
}

void tst_Prerendered::theMainWindowsFirstFrameNeedsNoSvg()
{
    // The usual start: a settings file that a first start has written.
    const QString ini = m_dossier.filePath(QStringLiteral("vexomar.ini"));
    // The environment variable and VexBas::FichierIni both name the temporary file, and loading
    // the default providers writes it as a first start would.
    qputenv("VEXOMAR_INI", ini.toLocal8Bit());
    VexBas::FichierIni = ini;
    VexBas::ChargerFAIParDefaut();

    // Counters are read before and after, so pictures drawn by earlier code do not count.
    const RenderCounts before = renderCounts();
    {
        // The window lives in its own scope, so it is shown, painted and destroyed before the
        // second reading.
        fMain fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        // repaint() paints at once rather than queueing a paint event.
        fenetre.repaint();
    }
    const RenderCounts after = renderCounts();
    // A picture drawn before the first frame and missing from the store
    // shows here: add it to startupRenderings().
    QCOMPARE(after.svg - before.svg, 0);
    // And the store holds nothing the first frame does not use.
    const qreal ratio = qGuiApp->devicePixelRatio();
    // Each stored picture for the screen's ratio is read during the first frame, and the count
    // must equal the startup list exactly.
    QCOMPARE(after.prerendered - before.prerendered, int(startupRenderings(ratio).size()));
}

void tst_Prerendered::storedPicturesAreTheSvgRendering_data()
{
    QTest::addColumn<Rendering>("rendering");
    // Names already seen are skipped, so a file that appears in the lists for both ratios gets a
    // single row.
    QSet<QString> seen;
    for (qreal ratio : {1.0, 2.0}) {
        for (const Rendering &r : startupRenderings(ratio)) {
            const QString name = prerenderedFileName(r);
            if (seen.contains(name))
                continue;
            seen.insert(name);
            QTest::newRow(qPrintable(name)) << r;
        }
    }
}

void tst_Prerendered::storedPicturesAreTheSvgRendering()
{
    QFETCH(Rendering, rendering);
    const QImage stored = prerendered(rendering);
    // A null image means the store has no entry; its resource path is printed then.
    QVERIFY2(!stored.isNull(), qPrintable(prerenderedPath(rendering)));
    const QImage fresh = renderFromSvg(rendering);
    // The fresh image must be premultiplied ARGB32, the format the stored pixels are compared in.
    QCOMPARE(fresh.format(), QImage::Format_ARGB32_Premultiplied);
    const QString difference = byteDifference(stored, fresh);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The header keeps the ratio the picture was drawn for.
    QCOMPARE(decode(storedBytes(rendering)).ratio, rendering.ratio);
}

void tst_Prerendered::rolesShowTheStoredPixels_data()
{
    // Each role on the window, against the SVG rendering it stands for, as
    // the role turns it into its picture (opaque ones lose their alpha).
    QTest::addColumn<std::function<QPixmap()>>("role");
    QTest::addColumn<Rendering>("rendering");
    QTest::addColumn<bool>("opaque");
    // Each row pairs a role's call with the rendering it should match; only the two opaque rows
    // set the rendering's third field and the row's opaque flag.
    QTest::newRow("map") << std::function<QPixmap()>([] { return regionMap(); }) << mapAt(1) << false;
    QTest::newRow("ornament") << std::function<QPixmap()>([] { return ornament(); })
                              << Rendering{QStringLiteral("ornament"), OrnamentSize} << false;
    QTest::newRow("calculate") << std::function<QPixmap()>([] { return button(Action::Calculate, State::Normal); })
                               << Rendering{QStringLiteral("calculator"), ButtonSize} << false;
    QTest::newRow("logo") << std::function<QPixmap()>([] { return logo(State::Normal); })
                          << Rendering{QStringLiteral("logo"), LogoSize} << false;
    QTest::newRow("difference") << std::function<QPixmap()>([] { return difference(State::Normal); })
                                << Rendering{QStringLiteral("difference"), DifferenceSize, true} << true;
    QTest::newRow("modifier") << std::function<QPixmap()>([] { return modifier(State::Normal); })
                              << Rendering{QStringLiteral("modifier"), ModifierSize, true} << true;
}

void tst_Prerendered::rolesShowTheStoredPixels()
{
    QFETCH(std::function<QPixmap()>, role);
    QFETCH(Rendering, rendering);
    QFETCH(bool, opaque);
    // The roles draw at the application's ratio while the expected images are built at ratio 1, so
    // the two must agree.
    QCOMPARE(qGuiApp->devicePixelRatio(), 1.0);
    QImage expected = renderFromSvg(rendering);
    // Dropping the alpha here mirrors what an opaque role does to its picture.
    if (opaque)
        expected = expected.convertToFormat(QImage::Format_RGB32);
    const QString difference = byteDifference(role().toImage(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_Prerendered::storedPixelsAreReadInPlace()
{
    const Rendering map = mapAt(1);
    const QResource resource(prerenderedPath(map));
    QVERIFY(resource.isValid());
    // Reading pixels in place needs uncompressed resource data.
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    // The pixels start after the 24-byte header, the six 32-bit words the damage rows rewrite.
    const uchar *pixels = resource.data() + 24;
    // When the data after the header is not 4-byte aligned the store copies it, so pointer
    // equality could not hold and the check is skipped.
    if (reinterpret_cast<quintptr>(pixels) % 4 != 0)
        QSKIP("the resource data is not aligned here: the store copies");
    // The same address shows the image wraps the resource's bytes instead of a copy.
    QCOMPARE(prerendered(map).constBits(), pixels);
}

void tst_Prerendered::whatIsNotStoredComesFromTheSvg_data()
{
    QTest::addColumn<Rendering>("rendering");
    QTest::addColumn<bool>("stored");
    // Only the maps at ratios 1 and 2 are stored; every other row differs in ratio, size, name or
    // third field and must come from the SVG.
    QTest::newRow("map at 1") << mapAt(1) << true;
    QTest::newRow("map at 2") << mapAt(2) << true;
    QTest::newRow("map at 1.5") << mapAt(1.5) << false;
    QTest::newRow("logo at 3") << Rendering{QStringLiteral("logo"), LogoSize * 3, false, 3} << false;
    QTest::newRow("icon of 20") << Rendering{QStringLiteral("icon"), QSize(20, 20)} << false;
    QTest::newRow("difference on transparency")
        << Rendering{QStringLiteral("difference"), DifferenceSize} << false;
    QTest::newRow("map on white") << Rendering{QStringLiteral("map"), MapSize, true} << false;
    QTest::newRow("message picture") << Rendering{QStringLiteral("warning"), MessageSize} << false;
}

void tst_Prerendered::whatIsNotStoredComesFromTheSvg()
{
    QFETCH(Rendering, rendering);
    QFETCH(bool, stored);
    QCOMPARE(prerendered(rendering).isNull(), !stored);
    const RenderCounts before = renderCounts();
    const QImage image = render(rendering);
    const RenderCounts after = renderCounts();
    // Each render() call advances exactly one of the two counters by one, according to the path
    // that produced the picture.
    QCOMPARE(after.prerendered - before.prerendered, stored ? 1 : 0);
    QCOMPARE(after.svg - before.svg, stored ? 0 : 1);
    QCOMPARE(image.size(), rendering.pixels);
    // Both paths must give the same bytes as a direct SVG rendering.
    const QString difference = byteDifference(image, renderFromSvg(rendering));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_Prerendered::damagedEntriesAreRefused_data()
{
    // A damaged entry must read as "not stored", never as a picture of the
    // wrong size or a read past its end.
    QTest::addColumn<std::function<void(QByteArray &)>>("damage");
    QTest::addColumn<bool>("readable");
    using Damage = std::function<void(QByteArray &)>;
    // Writes a little-endian 32-bit value over one header word, at byte offset index * 4: word 3
    // sits at offset 12.
    auto word = [](int index, quint32 value) {
        return Damage([=](QByteArray &b) { qToLittleEndian(value, b.data() + index * 4); });
    };
    // The untouched entry must still decode, which keeps the other rows meaningful.
    QTest::newRow("intact") << Damage([](QByteArray &) {}) << true;
    QTest::newRow("empty") << Damage([](QByteArray &b) { b.clear(); }) << false;
    QTest::newRow("header only") << Damage([](QByteArray &b) { b.truncate(24); }) << false;
    // Any byte count other than 24 + width * height * 4 is refused, one byte either way included.
    QTest::newRow("one byte short") << Damage([](QByteArray &b) { b.chop(1); }) << false;
    QTest::newRow("one byte over") << Damage([](QByteArray &b) { b.append('\0'); }) << false;
    QTest::newRow("magic") << word(0, 0x12345678) << false;
    QTest::newRow("no width") << word(1, 0) << false;
    // A width of 17 asks for 17 * 16 * 4 = 1088 pixel bytes where only 1024 follow the header.
    QTest::newRow("width larger") << word(1, 17) << false;
    QTest::newRow("height larger") << word(2, 17) << false;
    // 0x40000000 lines of 64 bytes come to 2^36 bytes, more than a 32-bit count holds, and must
    // not be read as a small size.
    QTest::newRow("huge height") << word(2, 0x40000000) << false;
    QTest::newRow("mono format") << word(3, QImage::Format_Mono) << false;
    QTest::newRow("unknown format") << word(3, 9999) << false;
    // For 16 pixels only 16 * 4 = 64 bytes per line is accepted; 68 would mean padding.
    QTest::newRow("padded lines") << word(4, 68) << false;
    QTest::newRow("no ratio") << word(5, 0) << false;
}

void tst_Prerendered::damagedEntriesAreRefused()
{
    QFETCH(std::function<void(QByteArray &)>, damage);
    QFETCH(bool, readable);
    const Rendering icon{QStringLiteral("icon"), QSize(16, 16)};
    QByteArray bytes = storedBytes(icon);
    // The intact icon is the 24-byte header plus 16 * 16 * 4 = 1024 pixel bytes, 1048 in all.
    QCOMPARE(bytes.size(), 24 + 16 * 16 * 4);
    damage(bytes);
    const Decoded decoded = decode(bytes);
    QCOMPARE(!decoded.image.isNull(), readable);
    if (readable)
        QVERIFY(byteDifference(decoded.image, renderFromSvg(icon)).isEmpty());
}

QTEST_MAIN(tst_Prerendered)
#include "tst_prerendered.moc"
