/*
 * Checks the pictures the Pictures module draws for the window: each role's logical size and
 * transparency, pixmap sharing across calls, the table from message styles to picture numbers, the
 * hover and pressed derivations, the mascot's colour key, the hand cursor, the icons, the print
 * logo, and the region map with its hit test. everyRole and families list the drawing functions
 * once as callables. The data-driven slots turn those lists into one row per picture, so each
 * check runs on every picture. Pixels are compared after conversion to ARGB32, so the native
 * pixmap format never matters. Positions given in logical pixels are scaled by the device pixel
 * ratio wherever a picture may be high-DPI.
 */
#include "ui/pictures/pictures.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QSet>
#include <QTest>

#include <functional>
#include <queue>

using namespace Pictures;

// Registers the callable type so that QTest columns can carry picture-making functions, which are
// called only inside the test functions.
Q_DECLARE_METATYPE(std::function<QPixmap()>)

namespace {

// Converts to one fixed, unpremultiplied format so that pixel() and qAlpha read every picture the
// same way, whatever its native format.
QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts the pixels with any opacity; a fully opaque image gives width times height.
int visiblePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// Relative luminance sum over the picture, weighted by opacity.
double lightness(const QImage &image)
{
    // Each pixel adds its grey (0 to 255) scaled by its opacity: a transparent pixel adds 0, an
    // opaque white one 255, and grey 100 at alpha 51 adds 20.
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += qGray(p) * qAlpha(p) / 255.0;
        }
    return sum;
}

using Role = std::function<QPixmap()>;

// One picture role: the row name, a function that draws it, its expected logical size, and whether
// it must be fully opaque.
struct Named
{
    const char *name;
    Role role;
    QSize size;
    bool opaque;
};

// Builds the list of all roles: five buttons in three states, five other families in three states,
// 18 message styles and four single pictures, which makes 15 + 15 + 18 + 4 = 52 rows.
QList<Named> everyRole()
{
    QList<Named> roles;
    const std::pair<Action, const char *> actions[] = {
        {Action::Print, "print"}, {Action::Save, "save"}, {Action::Send, "send"},
        {Action::Calculate, "calculate"}, {Action::Quit, "quit"}};
    const std::pair<State, const char *> states[] = {
        {State::Normal, "normal"}, {State::Hover, "hover"}, {State::Pressed, "pressed"}};
    // Named keeps only a pointer to its name, and QTest::newRow reads it when the rows are added;
    // the static list keeps those bytes for the rest of the run.
    static QList<QByteArray> names; // keeps the generated names alive
    auto add = [&](const QByteArray &name, Role role, QSize size, bool opaque = false) {
        names << name;
        roles.append({names.last().constData(), std::move(role), size, opaque});
    };
    for (const auto &[action, an] : actions)
        for (const auto &[state, sn] : states)
            add(QByteArray("button ") + an + ' ' + sn, [a = action, s = state] { return button(a, s); },
                ButtonSize);
    for (const auto &[state, sn] : states) {
        add(QByteArray("product sheet ") + sn, [s = state] { return productSheet(s); }, ProductSheetSize);
        // difference and modifier are the only roles marked opaque; every other role must keep an
        // alpha channel and a transparent corner.
        add(QByteArray("difference ") + sn, [s = state] { return difference(s); }, DifferenceSize, true);
        add(QByteArray("modifier ") + sn, [s = state] { return modifier(s); }, ModifierSize, true);
        add(QByteArray("advice ") + sn, [s = state] { return advice(s); }, AdviceSize);
        add(QByteArray("logo ") + sn, [s = state] { return logo(s); }, LogoSize);
    }
    for (int style = 0; style < 18; ++style)
        add("message style " + QByteArray::number(style), [style] { return messageStyle(style); }, MessageSize);
    add("input bubble", [] { return inputBubble(); }, BubbleSize);
    add("isp globe", [] { return ispGlobe(); }, GlobeSize);
    add("region map", [] { return regionMap(); }, MapSize);
    add("ornament", [] { return ornament(); }, OrnamentSize);
    return roles;
}

// The hover/pressed families that derive from a normal picture.
struct Family
{
    const char *name;
    std::function<QPixmap(State)> picture;
};

// The ten families whose hover and pressed forms are checked against their normal form; each
// callable takes the state to draw.
QList<Family> families()
{
    return {
        {"print", [](State s) { return button(Action::Print, s); }},
        {"save", [](State s) { return button(Action::Save, s); }},
        {"send", [](State s) { return button(Action::Send, s); }},
        {"calculate", [](State s) { return button(Action::Calculate, s); }},
        {"quit", [](State s) { return button(Action::Quit, s); }},
        {"product sheet", [](State s) { return productSheet(s); }},
        {"difference", [](State s) { return difference(s); }},
        {"modifier", [](State s) { return modifier(s); }},
        {"advice", [](State s) { return advice(s); }},
        {"logo", [](State s) { return logo(s); }},
    };
}

} // namespace

class tst_Pictures : public QObject
{
    Q_OBJECT

private slots:
    void everyRoleHasItsSize_data();
    void everyRoleHasItsSize();
    void transparentPicturesLetTheWindowShow_data();
    void transparentPicturesLetTheWindowShow();
    void repeatedCallsShareOnePixmap();
    void highDpiKeepsTheLogicalSize();

    void styleTable_data();
    void styleTable();
    void outOfRangeStylesGiveTheInformationPicture_data();
    void outOfRangeStylesGiveTheInformationPicture();
    void theEighteenPicturesDiffer();

    void hoverIsLighter_data();
    void hoverIsLighter();
    void pressedIsShiftedTwoPixels_data();
    void pressedIsShiftedTwoPixels();
    void derivationsKeepTheFrame();
    void adviceHoverLightsTheWordsMoreThanTheRest();

    void mascotIs24BitsOnItsKey();
    void mascotHasNoHoles();
    void mascotFigureNeverUsesTheKey();

    void handCursor();
    void windowIcon();
    void printLogoIsSharpAndOpaque();

    void regionsLieOnTheMap();
    void regionsDoNotOverlap();
    void regionsSitWhereTheHotSpotsExpect_data();
    void regionsSitWhereTheHotSpotsExpect();
    void regionAtFindsEachRegion_data();
    void regionAtFindsEachRegion();
    void mapDrawsTheRegions();
};

void tst_Pictures::everyRoleHasItsSize_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QSize>("size");
    // One row per role, named after the role.
    for (const Named &n : everyRole())
        QTest::newRow(n.name) << n.role << n.size;
}

void tst_Pictures::everyRoleHasItsSize()
{
    QFETCH(Role, role);
    QFETCH(QSize, size);
    const QPixmap pixmap = role();
    QVERIFY(!pixmap.isNull());
    // The size is compared in logical pixels, so the check holds at any device pixel ratio.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
    // Something is drawn: at least a fifth of the frame.
    const QImage image = argb(pixmap);
    // The test is visible × 5 ≥ area: a 100×100 picture needs at least 2000 visible pixels.
    QVERIFY2(visiblePixels(image) * 5 >= image.width() * image.height(),
             qPrintable(QString::number(visiblePixels(image))));
}

void tst_Pictures::transparentPicturesLetTheWindowShow_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("opaque");
    for (const Named &n : everyRole())
        QTest::newRow(n.name) << n.role << n.opaque;
}

void tst_Pictures::transparentPicturesLetTheWindowShow()
{
    QFETCH(Role, role);
    QFETCH(bool, opaque);
    const QPixmap pixmap = role();
    const QImage image = argb(pixmap);
    // An opaque role has no alpha channel and every pixel at full opacity; any other role keeps
    // some transparency, including at its top-left corner.
    if (opaque) {
        QVERIFY(!pixmap.hasAlphaChannel());
        QCOMPARE(visiblePixels(image), image.width() * image.height());
    } else {
        QVERIFY(pixmap.hasAlphaChannel());
        // The window's gradient shows somewhere around the drawing.
        QVERIFY(visiblePixels(image) < image.width() * image.height());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
}

void tst_Pictures::repeatedCallsShareOnePixmap()
{
    // Buttons tell their state by the identity of the pixmap they show.
    QCOMPARE(button(Action::Calculate, State::Normal).cacheKey(),
             button(Action::Calculate, State::Normal).cacheKey());
    QCOMPARE(button(Action::Calculate, State::Hover).cacheKey(),
             button(Action::Calculate, State::Hover).cacheKey());
    QCOMPARE(advice(State::Hover).cacheKey(), advice(State::Hover).cacheKey());
    QVERIFY(button(Action::Calculate, State::Normal).cacheKey()
            != button(Action::Calculate, State::Hover).cacheKey());
    QVERIFY(button(Action::Calculate, State::Normal).cacheKey()
            != button(Action::Quit, State::Normal).cacheKey());
    // The style table maps style 7 to number 6, and the pixmap returned is the very same one as
    // messagePicture's, not just an equal copy.
    QCOMPARE(messageStyle(7).cacheKey(), messagePicture(6).cacheKey());
}

void tst_Pictures::highDpiKeepsTheLogicalSize()
{
    // The derivations work in device pixels: a 2x picture sinks by 4 of them.
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixelColor(10, 10, Qt::red);
    image.setDevicePixelRatio(2.0);
    const QPixmap source = QPixmap::fromImage(image);
    const QPixmap sunk = pressed(source);
    QCOMPARE(sunk.devicePixelRatio(), 2.0);
    QCOMPARE(sunk.deviceIndependentSize().toSize(), QSize(64, 64));
    const QImage out = sunk.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(out.pixelColor(14, 14), QColor(Qt::red));
    QCOMPARE(qAlpha(out.pixel(10, 10)), 0);
    // lighter keeps the ratio of its source too.
    QCOMPARE(lighter(source).devicePixelRatio(), 2.0);
}

void tst_Pictures::styleTable_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("number");
    // Maps each style index 0..17 to its picture number; each number 1..18 appears once, e.g.
    // style 0 gives 1 and style 17 gives 18.
    const int numbers[18] = {1, 5, 3, 9, 16, 17, 14, 6, 4, 2, 11, 13, 12, 15, 10, 8, 7, 18};
    for (int style = 0; style < 18; ++style)
        QTest::addRow("style %d", style) << style << numbers[style];
}

void tst_Pictures::styleTable()
{
    QFETCH(int, style);
    QFETCH(int, number);
    QCOMPARE(messagePictureNumber(style), number);
    // Comparing the images checks the drawn pixels, not only the number chosen.
    QCOMPARE(messageStyle(style).toImage(), messagePicture(number).toImage());
}

void tst_Pictures::outOfRangeStylesGiveTheInformationPicture_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("-1") << -1;
    QTest::newRow("18") << 18;
    QTest::newRow("64") << 64;
    // Values on both sides of 0..17, down to the int limits, all fall back to number 1, which is
    // the picture of style 0.
    QTest::newRow("min") << std::numeric_limits<int>::min();
    QTest::newRow("max") << std::numeric_limits<int>::max();
}

void tst_Pictures::outOfRangeStylesGiveTheInformationPicture()
{
    QFETCH(int, style);
    QCOMPARE(messagePictureNumber(style), 1);
    QCOMPARE(messageStyle(style).toImage(), messageStyle(0).toImage());
    QVERIFY(!messageStyle(style).isNull());
}

void tst_Pictures::theEighteenPicturesDiffer()
{
    QSet<QByteArray> seen;
    for (int number = 1; number <= 18; ++number) {
        const QImage image = argb(messagePicture(number));
        QVERIFY2(!image.isNull(), qPrintable(QString::number(number)));
        // The raw ARGB32 bytes serve as the key, so two pictures count as different if any pixel
        // or the size differs.
        const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
        QVERIFY2(!seen.contains(bytes), qPrintable(QString::number(number)));
        seen.insert(bytes);
    }
    // Unlike messageStyle, messagePicture gives a null pixmap outside 1..18 instead of falling
    // back.
    QVERIFY(messagePicture(0).isNull());
    QVERIFY(messagePicture(19).isNull());
}

void tst_Pictures::hoverIsLighter_data()
{
    QTest::addColumn<std::function<QPixmap(State)>>("picture");
    QTest::addColumn<int>("checkedWidth"); // the advice's words change colour instead
    for (const Family &f : families())
        QTest::newRow(f.name) << f.picture << (qstrcmp(f.name, "advice") == 0 ? 56 : 1000);
}

void tst_Pictures::hoverIsLighter()
{
    QFETCH(std::function<QPixmap(State)>, picture);
    QFETCH(int, checkedWidth);
    const QImage normal = argb(picture(State::Normal));
    const QImage hover = argb(picture(State::Hover));
    // The images are in device pixels, so the limit is scaled: at ratio 2, advice checks its first
    // 112 columns.
    const int checked = qRound(checkedWidth * picture(State::Normal).devicePixelRatio());
    QCOMPARE(hover.size(), normal.size());
    // Same place, same outline: the alpha is untouched and no pixel darkens.
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            const QRgb n = normal.pixel(x, y), h = hover.pixel(x, y);
            QCOMPARE(qAlpha(h), qAlpha(n));
            if (qAlpha(n) == 0 || x >= checked)
                continue;
            QVERIFY2(qRed(h) >= qRed(n) && qGreen(h) >= qGreen(n) && qBlue(h) >= qBlue(n),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    // Overall, the opacity-weighted lightness of the hover picture must be more than 10% above
    // that of the normal one.
    QVERIFY(lightness(hover) > lightness(normal) * 1.1);
}

void tst_Pictures::pressedIsShiftedTwoPixels_data()
{
    QTest::addColumn<std::function<QPixmap(State)>>("picture");
    for (const Family &f : families())
        QTest::newRow(f.name) << f.picture;
}

void tst_Pictures::pressedIsShiftedTwoPixels()
{
    QFETCH(std::function<QPixmap(State)>, picture);
    const QPixmap normalPixmap = picture(State::Normal);
    const qreal ratio = normalPixmap.devicePixelRatio();
    // Two logical pixels, rounded in device pixels: 2 at ratio 1, 4 at ratio 2 and 3 at ratio 1.5.
    const int shift = qRound(2 * ratio);
    const QImage normal = argb(normalPixmap);
    const QImage sunk = argb(pressed(normalPixmap));
    QCOMPARE(sunk.size(), normal.size());
    // Every source pixel that still fits in the frame must reappear shift pixels down and to the
    // right.
    for (int y = 0; y + shift < normal.height(); ++y)
        for (int x = 0; x + shift < normal.width(); ++x)
            QCOMPARE(sunk.pixel(x + shift, y + shift), normal.pixel(x, y));
    // With alpha, the strip left uncovered at the top and left is transparent; only row 0 and
    // column 0 are checked.
    if (normalPixmap.hasAlphaChannel()) {
        for (int i = 0; i < normal.width(); ++i)
            QCOMPARE(qAlpha(sunk.pixel(i, 0)), 0);
        for (int i = 0; i < normal.height(); ++i)
            QCOMPARE(qAlpha(sunk.pixel(0, i)), 0);
    } else {
        // An opaque picture stays opaque: its edge fills the strip it leaves.
        QCOMPARE(sunk.pixel(0, 0), normal.pixel(0, 0));
        QCOMPARE(visiblePixels(sunk), sunk.width() * sunk.height());
    }
}

void tst_Pictures::derivationsKeepTheFrame()
{
    // A null pixmap in gives a null pixmap out, for both derivations.
    QVERIFY(lighter(QPixmap()).isNull());
    QVERIFY(pressed(QPixmap()).isNull());
    const QPixmap calc = button(Action::Calculate, State::Normal);
    // The button's pressed and hover pictures are exactly the derivations of its normal picture.
    QCOMPARE(button(Action::Calculate, State::Pressed).toImage(), pressed(calc).toImage());
    QCOMPARE(button(Action::Calculate, State::Hover).toImage(), lighter(calc).toImage());
    // Lighter keeps white white and lifts black.
    QImage grey(4, 4, QImage::Format_ARGB32);
    grey.fill(qRgba(0, 0, 0, 255));
    grey.setPixel(1, 1, qRgb(255, 255, 255));
    const QImage lit = argb(lighter(QPixmap::fromImage(grey)));
    QCOMPARE(lit.pixel(1, 1), qRgb(255, 255, 255));
    // After lightening, the black pixels must have a red channel above 40.
    QVERIFY(qRed(lit.pixel(0, 0)) > 40);
}

void tst_Pictures::adviceHoverLightsTheWordsMoreThanTheRest()
{
    // The words (right of the cone) change colour, not only brightness.
    const QImage normal = argb(advice(State::Normal));
    const QImage hover = argb(advice(State::Hover));
    const QImage lit = argb(lighter(advice(State::Normal)));
    int wordsChanged = 0, coneChanged = 0;
    for (int y = 0; y < hover.height(); ++y)
        for (int x = 0; x < hover.width(); ++x) {
            // Pixels where hover matches plain lightening are skipped; the others count as words
            // when x > 60 and as cone otherwise. The cone must match exactly, and more than 200
            // word pixels must differ.
            if (hover.pixel(x, y) == lit.pixel(x, y))
                continue;
            (x > 60 ? wordsChanged : coneChanged) += 1;
        }
    QVERIFY2(wordsChanged > 200, qPrintable(QString::number(wordsChanged)));
    QCOMPARE(coneChanged, 0);
    QVERIFY(hover != normal);
}

void tst_Pictures::mascotIs24BitsOnItsKey()
{
    // The mascot is RGB888 with no alpha; its background is MascotKey, checked at the top-left
    // pixel and down the whole right column.
    const QImage image = mascot();
    QCOMPARE(image.size(), MascotSize);
    QCOMPARE(image.depth(), 24);
    QCOMPARE(image.format(), QImage::Format_RGB888);
    QCOMPARE(image.pixel(0, 0), MascotKey);
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(image.pixel(image.width() - 1, y), MascotKey);
    int figure = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            figure += image.pixel(x, y) != MascotKey ? 1 : 0;
    // A real figure, not a speck nor a rectangle.
    QVERIFY2(figure > image.width() * image.height() / 4, qPrintable(QString::number(figure)));
    // The figure must cover between a quarter and three quarters of the frame: for a 100×100
    // mascot, between 2500 and 7500 pixels.
    QVERIFY(figure < image.width() * image.height() * 3 / 4);
}

void tst_Pictures::mascotHasNoHoles()
{
    // Every key pixel is reached from the border through key pixels: none
    // lies inside the figure, where it would make a hole in the window.
    const QImage image = mascot();
    const int w = image.width(), h = image.height();
    // Flood fill over four neighbours, starting from the key pixels of the border. reached is
    // indexed as y × w + x, and visit marks a pixel before queueing it, so each pixel enters the
    // queue at most once.
    QList<bool> reached(w * h, false);
    std::queue<QPoint> todo;
    auto visit = [&](int x, int y) {
        // The spread stops at pixels outside the frame, at pixels already reached, and at pixels
        // that are not the key.
        if (x < 0 || y < 0 || x >= w || y >= h || reached[y * w + x] || image.pixel(x, y) != MascotKey)
            return;
        reached[y * w + x] = true;
        todo.push(QPoint(x, y));
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop();
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }
    // A key pixel that was not reached lies enclosed by the figure.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.pixel(x, y) == MascotKey)
                QVERIFY2(reached[y * w + x], qPrintable(QStringLiteral("hole at %1,%2").arg(x).arg(y)));
}

void tst_Pictures::mascotFigureNeverUsesTheKey()
{
    // The figure's own dark greys stay clear of the key, even at its rim.
    const QImage image = mascot();
    int nearKey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == MascotKey)
                continue;
            // A non-key pixel counts when its three channels together lie within 1 of grey (83,
            // 83, 83).
            if (qAbs(qRed(p) - 83) + qAbs(qGreen(p) - 83) + qAbs(qBlue(p) - 83) <= 1)
                ++nearKey;
        }
    QCOMPARE(nearKey, 0);
}

void tst_Pictures::handCursor()
{
    const QCursor cursor = Pictures::handCursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(12, 5));
    QCOMPARE(cursor.bitmap().size(), CursorSize);
    QCOMPARE(cursor.mask().size(), CursorSize);
    QCOMPARE(cursor.bitmap().depth(), 1);
    // Both are converted to mono so that each pixel reads as pure dark or light; shown means a
    // dark mask pixel, black a dark bitmap pixel.
    const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_Mono);
    const QImage bits = cursor.bitmap().toImage().convertToFormat(QImage::Format_Mono);
    auto shown = [&](int x, int y) { return qGray(mask.pixel(x, y)) < 128; };
    auto black = [&](int x, int y) { return qGray(bits.pixel(x, y)) < 128; };
    // The hot spot is the fingertip: inside the hand, nothing above the tip.
    QVERIFY(shown(12, 5));
    QVERIFY(!black(12, 5));
    // The pixel just above the hot spot is shown and black, so it is the outline at the tip; rows
    // 0 to 3 show nothing at all.
    QVERIFY(shown(12, 4) && black(12, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x)
            QVERIFY(!shown(x, y));
    // The shown pixels are split into outline and inside, and both counts must be large.
    int outline = 0, inside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (shown(x, y))
                (black(x, y) ? outline : inside) += 1;
    QVERIFY(outline > 60);
    QVERIFY(inside > 150);
}

void tst_Pictures::windowIcon()
{
    const QIcon icon = Pictures::windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int s : {16, 32, 48, 256})
        QVERIFY2(sizes.contains(QSize(s, s)), qPrintable(QString::number(s)));
    const QImage big = windowIconImage(256);
    QCOMPARE(big.size(), QSize(256, 256));
    QCOMPARE(qAlpha(big.pixel(0, 0)), 0);           // rounded corner
    QCOMPARE(qAlpha(big.pixel(128, 128)), 255);
    // A zero size gives a null image.
    QVERIFY(windowIconImage(0).isNull());
}

void tst_Pictures::printLogoIsSharpAndOpaque()
{
    const int size = 625; // 1500 twips at 600 dpi
    const QImage logo = printLogo(size);
    QCOMPARE(logo.size(), QSize(size, size));
    QVERIFY(!logo.hasAlphaChannel());
    QCOMPARE(logo.pixel(0, 0), qRgb(255, 255, 255));
    // Drawn at that size, not enlarged: across the disc's left rim the
    // colour goes from paper to ink within two pixels.
    const int y = size / 2;
    int firstInk = -1, lastPaper = -1;
    for (int x = 0; x < size / 4; ++x) {
        const QRgb p = logo.pixel(x, y);
        if (p == qRgb(255, 255, 255))
            lastPaper = x;
        else if (qGray(p) < 80 && firstInk < 0)
            firstInk = x;
    }
    // A positive firstInk means ink was found and the row does not start with ink.
    QVERIFY(firstInk > 0);
    QVERIFY2(firstInk - lastPaper <= 3, qPrintable(QStringLiteral("%1 %2").arg(lastPaper).arg(firstInk)));
    QVERIFY(printLogo(0).isNull());
}

void tst_Pictures::regionsLieOnTheMap()
{
    // The map rectangle in logical pixels; regions 0 to 4 each need at least one outline of four
    // or more points lying inside it.
    const QRectF map(QPointF(0, 0), QSizeF(MapSize));
    for (int region = 0; region < 5; ++region) {
        const QList<QPolygonF> outlines = regionOutlines(region);
        QVERIFY2(!outlines.isEmpty(), qPrintable(QString::number(region)));
        for (const QPolygonF &outline : outlines) {
            QVERIFY(outline.size() >= 4);
            QVERIFY(map.contains(outline.boundingRect()));
        }
        QCOMPARE(regionOutline(region), outlines.size() == 1 ? outlines.first() : regionOutline(region));
        // The single outline given by regionOutline is one of the region's outlines.
        QVERIFY(regionOutlines(region).contains(regionOutline(region)));
    }
    // The south holds Corsica besides its mainland part.
    QVERIFY(regionOutlines(2).size() >= 2);
    // Regions 5 and -1 have no outlines, inset 0 has no frame, and insets 3 and 4 have fixed
    // frames on the left of the map.
    QVERIFY(regionOutlines(5).isEmpty());
    QVERIFY(regionOutlines(-1).isEmpty());
    QVERIFY(insetFrame(0).isEmpty());
    QCOMPARE(insetFrame(3), QRectF(8, 168, 41, 49));
    QCOMPARE(insetFrame(4), QRectF(8, 224, 41, 41));
}

void tst_Pictures::regionsDoNotOverlap()
{
    // Samples the centre of every third pixel; each sample may lie in at most one region's area.
    int covered = 0;
    for (int y = 0; y < MapSize.height(); y += 3)
        for (int x = 0; x < MapSize.width(); x += 3) {
            const QPointF p(x + 0.5, y + 0.5);
            int inside = 0;
            for (int region = 0; region < 5; ++region)
                inside += regionArea(region).contains(p) ? 1 : 0;
            QVERIFY2(inside <= 1, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            covered += inside;
        }
    // France fills a good part of the picture.
    QVERIFY(covered > (MapSize.width() / 3) * (MapSize.height() / 3) / 3);
}

void tst_Pictures::regionsSitWhereTheHotSpotsExpect_data()
{
    // The window's hot spots of each region cover these areas of the map
    // (pixels of the picture); the traced regions stay near them.
    QTest::addColumn<int>("region");
    QTest::addColumn<QRectF>("area");
    QTest::newRow("nord") << 0 << QRectF(QPointF(8, 0), QPointF(401, 265));
    QTest::newRow("centre") << 1 << QRectF(QPointF(88, 160), QPointF(385, 393));
    QTest::newRow("sud") << 2 << QRectF(QPointF(200, 264), QPointF(401, 433));
}

void tst_Pictures::regionsSitWhereTheHotSpotsExpect()
{
    QFETCH(int, region);
    QFETCH(QRectF, area);
    // The region's bounds must lie within the area widened by 30 on each side, and span more than
    // 70% of its width and height.
    const QRectF bounds = regionArea(region).boundingRect();
    const qreal slack = 30;
    QVERIFY2(area.adjusted(-slack, -slack, slack, slack).contains(bounds),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(bounds.left()).arg(bounds.top())
                            .arg(bounds.right()).arg(bounds.bottom())));
    // And they fill most of that area's extent.
    QVERIFY(bounds.width() > area.width() * 0.7);
    QVERIFY(bounds.height() > area.height() * 0.7);
}

void tst_Pictures::regionAtFindsEachRegion_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("region");
    QTest::newRow("Paris basin") << QPointF(230, 110) << 0;
    QTest::newRow("Brittany") << QPointF(60, 110) << 0;
    QTest::newRow("Aquitaine") << QPointF(150, 320) << 1;
    QTest::newRow("Massif central") << QPointF(220, 260) << 1;
    QTest::newRow("Provence") << QPointF(340, 320) << 2;
    QTest::newRow("Corsica") << QPointF(385, 400) << 2;
    QTest::newRow("Guadeloupe inset") << QPointF(28, 190) << 3;
    QTest::newRow("Martinique inset") << QPointF(28, 245) << 4;
    QTest::newRow("Atlantic") << QPointF(60, 330) << -1;
    QTest::newRow("off the map") << QPointF(-5, -5) << -1;
}

void tst_Pictures::regionAtFindsEachRegion()
{
    QFETCH(QPointF, point);
    QFETCH(int, region);
    QCOMPARE(regionAt(point), region);
}

void tst_Pictures::mapDrawsTheRegions()
{
    // Inside each region's outline the map is opaque and painted; the sea
    // around stays transparent for the window's gradient.
    const QImage map = argb(regionMap());
    const qreal ratio = regionMap().devicePixelRatio();
    // Logical points are scaled by the ratio and truncated to device pixels.
    auto at = [&](QPointF p) { return map.pixel(int(p.x() * ratio), int(p.y() * ratio)); };
    for (const QPointF p : {QPointF(230, 110), QPointF(150, 320), QPointF(340, 320)})
        QCOMPARE(qAlpha(at(p)), 255);
    QCOMPARE(qAlpha(at(QPointF(60, 330))), 0);
    // Three different colours for the three regions.
    QSet<QRgb> colours{at(QPointF(230, 110)), at(QPointF(150, 320)), at(QPointF(340, 320))};
    QCOMPARE(colours.size(), 3);
}

// QTEST_MAIN with QtGui included creates a QGuiApplication, which pixmaps and cursors need.
QTEST_MAIN(tst_Pictures)
#include "tst_pictures.moc"
