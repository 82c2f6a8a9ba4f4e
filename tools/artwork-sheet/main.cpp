// artwork-sheet: every picture of the program, in every state, at its real
// size, on the background it gets in its window, on one PNG with its name.
//
//   artwork-sheet [--zoom N] sheet.png     the contact sheet (N times larger)
//   artwork-sheet --icon SIZE icon.png     the window icon for the desktop
//
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include "ui/pictures/pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

using namespace Pictures;

// The window backgrounds the pictures stand on (the program's gradients).
QColor mix(QColor a, QColor b, double t)
{
    // Each channel is interpolated linearly: t = 0 gives a, t = 1 gives b and t = 0.5 the
    // midpoint. Alpha is not mixed, so the result is always opaque.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// The main window runs left to right over its 1096 pixels.
QBrush mainWindowAt(int windowX, int width)
{
    // The brush spans only the cell's width, but its two stops take the colours the window
    // gradient has at windowX and at windowX + width. The cell therefore shows the slice of the
    // window it stands on. For example, windowX 8 and width 64 give stops at t = 8/1096 and t =
    // 72/1096.
    QLinearGradient g(0, 0, width, 0);
    const QColor from(16, 64, 107), to(92, 163, 207);
    g.setColorAt(0, mix(from, to, windowX / 1096.0));
    g.setColorAt(1, mix(from, to, (windowX + width) / 1096.0));
    return g;
}

QBrush flat(QColor c)
{
    // QBrush converts implicitly from QColor into a solid fill of that colour.
    return c;
}

QBrush vertical(QColor from, QColor to, int height)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

QBrush horizontal(QColor from, QColor to, int width)
{
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// A cell is one tile of the sheet. Its size sets the area the background fills and where the label
// goes below it, and draw paints from the tile's top-left corner after contactSheet has translated
// the painter there.
struct Cell
{
    QString name;
    QSize size;                                 // logical
    std::function<QBrush(QSize)> background;    // null: checkerboard
    std::function<void(QPainter &, QSize)> draw;
};

struct Section
{
    QString title;
    std::vector<Cell> cells;
};

Cell picture(const QString &name, const QPixmap &pixmap, std::function<QBrush(QSize)> background)
{
    // deviceIndependentSize divides by the pixmap's device pixel ratio, so a high-ratio pixmap
    // still takes its logical size on the sheet.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    // The draw lambda holds its own QPixmap by value, so the cell can be drawn after this call
    // returns. It ignores the size it is given.
    return {name, size, std::move(background),
            [pixmap](QPainter &p, QSize) { p.drawPixmap(0, 0, pixmap); }};
}

QString stateName(State s)
{
    switch (s) {
    case State::Normal: return QStringLiteral("normal");
    case State::Hover: return QStringLiteral("survol");
    case State::Pressed: return QStringLiteral("enfoncé");
    }
    // Any value outside the three cases gets an empty name.
    return {};
}

std::vector<Section> sections()
{
    std::vector<Section> all;
    // Each button gets its three cells in this order, next to each other on the sheet.
    const std::vector<State> states{State::Normal, State::Hover, State::Pressed};

    Section buttons{QStringLiteral("Boutons d'action (64 x 64) sur la fenêtre principale"), {}};
    const std::vector<std::pair<Action, QString>> actions{
        {Action::Print, QStringLiteral("Imprimer")}, {Action::Save, QStringLiteral("Sauvegarder")},
        {Action::Send, QStringLiteral("Envoyer")}, {Action::Calculate, QStringLiteral("Calculer")},
        {Action::Quit, QStringLiteral("Quitter")}};
    // x is the button's left edge in the main window. It starts at 8 and steps 75 per action, so
    // the fifth action gets x = 8 + 4 × 75 = 308, and each background lambda keeps the x of its
    // own action.
    int x = 8;
    for (const auto &[action, label] : actions) {
        for (State s : states)
            buttons.cells.push_back(picture(label + QLatin1Char(' ') + stateName(s), button(action, s),
                                            [x](QSize z) { return mainWindowAt(x, z.width()); }));
        x += 75;
    }
    all.push_back(buttons);

    Section panel{QStringLiteral("Panneau des résultats et boutons de la fenêtre"), {}};
    // Only the product sheet has all three states; the other panel pictures below get normal and
    // hover only.
    for (State s : states)
        panel.cells.push_back(picture(QStringLiteral("Fiche ") + stateName(s), productSheet(s),
                                      [](QSize) { return flat(QColor(17, 66, 109)); }));
    for (State s : {State::Normal, State::Hover})
        panel.cells.push_back(picture(QStringLiteral("Différence ") + stateName(s), difference(s),
                                      [](QSize) { return flat(QColor(17, 66, 109)); }));
    for (State s : {State::Normal, State::Hover})
        panel.cells.push_back(picture(QStringLiteral("Modifier ") + stateName(s), modifier(s),
                                      [](QSize z) { return mainWindowAt(272, z.width()); }));
    for (State s : {State::Normal, State::Hover})
        panel.cells.push_back(picture(QStringLiteral("Conseils ") + stateName(s), advice(s),
                                      [](QSize z) { return mainWindowAt(912, z.width()); }));
    for (State s : {State::Normal, State::Hover})
        panel.cells.push_back(picture(QStringLiteral("Logo ") + stateName(s), logo(s),
                                      [](QSize z) { return mainWindowAt(880, z.width()); }));
    all.push_back(panel);

    Section box{QStringLiteral("Boîte de message : style -> image (64 x 64)"), {}};
    // Styles 0 to 17 each get a cell whose label pairs the style with the picture number
    // messagePictureNumber gives it. This shows which picture each style ends up with.
    for (int style = 0; style < 18; ++style)
        box.cells.push_back(picture(QStringLiteral("style %1 -> %2").arg(style).arg(messagePictureNumber(style)),
                                    messageStyle(style), [](QSize z) {
                                        return vertical(QColor(161, 179, 181), QColor(196, 206, 178), z.height());
                                    }));
    box.cells.push_back(picture(QStringLiteral("Saisie : bulle"), inputBubble(), [](QSize z) {
        return horizontal(QColor(161, 179, 181), QColor(170, 188, 179), z.width());
    }));
    box.cells.push_back(picture(QStringLiteral("FAI : globe 60 x 61"), ispGlobe(), [](QSize z) {
        return horizontal(QColor(170, 89, 24), QColor(184, 117, 50), z.width());
    }));
    all.push_back(box);

    Section map{QStringLiteral("Carte des régions (400 x 432) ; à droite, les contours des zones cliquables"), {}};
    map.cells.push_back(picture(QStringLiteral("Carte"), regionMap(),
                                [](QSize z) { return mainWindowAt(376, z.width()); }));
    // This cell is built directly rather than through picture(), with MapSize as its size, because
    // its draw function paints more than one layer.
    map.cells.push_back({QStringLiteral("Contours des régions"), MapSize,
                         [](QSize z) { return mainWindowAt(376, z.width()); },
                         [](QPainter &p, QSize) {
                             // The map is drawn at 45% opacity so that the outlines over it stand
                             // out. Opacity goes back to 1 before the outlines are drawn.
                             p.setOpacity(0.45);
                             p.drawPixmap(0, 0, regionMap());
                             p.setOpacity(1);
                             p.setRenderHint(QPainter::Antialiasing);
                             const QColor pens[] = {Qt::darkGreen, QColor(160, 110, 0), Qt::darkRed,
                                                    Qt::darkMagenta, Qt::magenta};
                             // Regions 0 to 4 each get their own pen colour from pens, and every
                             // polygon that regionOutlines returns for a region is stroked without
                             // fill.
                             for (int r = 0; r < 5; ++r) {
                                 p.setPen(QPen(pens[r], 1.2));
                                 p.setBrush(Qt::NoBrush);
                                 for (const QPolygonF &poly : regionOutlines(r))
                                     p.drawPolygon(poly);
                             }
                         }});
    // An empty background function makes contactSheet draw its checkerboard behind the picture, so
    // transparent parts stay visible.
    map.cells.push_back(picture(QStringLiteral("Mascotte 185 x 243, 24 bits"),
                                QPixmap::fromImage(mascot()), {}));
    all.push_back(map);

    Section rest{QStringLiteral("Image décorative (654 x 184), curseur, icônes, logo imprimé"), {}};
    rest.cells.push_back(picture(QStringLiteral("Image1"), ornament(),
                                 [](QSize z) { return mainWindowAt(464, z.width()); }));
    // The 136 × 96 cell holds the cursor at 32 × 32 and, from x = 36, a threefold enlargement of
    // 96 × 96, which ends at x = 132.
    rest.cells.push_back({QStringLiteral("Curseur 32 x 32 (x1, x3)"), QSize(136, 96),
                          [](QSize z) { return mainWindowAt(500, z.width()); },
                          [](QPainter &p, QSize) {
                              const QCursor c = handCursor();
                              QImage img(32, 32, QImage::Format_ARGB32);
                              const QImage bits = c.bitmap().toImage();
                              const QImage mask = c.mask().toImage();
                              // The cursor's bitmap and mask are read by palette index. A pixel
                              // with mask index 0 becomes transparent; otherwise it is black where
                              // the bitmap index is 1 and white elsewhere.
                              for (int y = 0; y < 32; ++y)
                                  for (int x = 0; x < 32; ++x) {
                                      const bool shown = mask.pixelIndex(x, y) == 1;
                                      const bool black = bits.pixelIndex(x, y) == 1;
                                      img.setPixel(x, y, !shown ? qRgba(0, 0, 0, 0)
                                                                : black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                                  }
                              p.drawImage(0, 0, img);
                              // Drawing the 32 × 32 image into a 96 × 96 rectangle scales it by
                              // three.
                              p.drawImage(QRect(36, 0, 96, 96), img);
                              p.setPen(Qt::red);
                              // The hot spot is marked in red: one point on the real-size copy and
                              // a small square at three times its coordinates on the enlargement.
                              // For example, a hot spot at (10, 4) puts the square at (66, 12).
                              p.drawPoint(c.hotSpot());
                              p.drawRect(36 + c.hotSpot().x() * 3, c.hotSpot().y() * 3, 2, 2);
                          }});
    for (int size : {16, 32, 48, 256})
        rest.cells.push_back(picture(QStringLiteral("Icône %1").arg(size),
                                     QPixmap::fromImage(windowIconImage(size)),
                                     [](QSize z) { return mainWindowAt(0, z.width()); }));
    // printLogo gets no background, so it sits on the checkerboard.
    rest.cells.push_back(picture(QStringLiteral("Logo imprimé (250 px)"),
                                 QPixmap::fromImage(printLogo(250)), {}));
    all.push_back(rest);
    return all;
}

QImage contactSheet(int zoom)
{
    // Every layout position is in logical pixels within this fixed width; zoom is applied only
    // when painting.
    const int width = 1500;
    const int gap = 12;
    QFont labelFont(QStringLiteral("Liberation Sans"));
    labelFont.setPixelSize(11);
    QFont titleFont(QStringLiteral("Liberation Sans"));
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    const QFontMetrics lm(labelFont);

    const auto all = sections();
    // First pass: height.
    auto layout = [&](QPainter *p) {
        int y = gap;
        for (const Section &section : all) {
            if (p) {
                p->setFont(titleFont);
                p->setPen(QColor(30, 40, 50));
                p->drawText(gap, y + 15, section.title);
            }
            // 24 pixels are reserved for each section title, whose baseline sits 15 pixels below
            // the section's top.
            y += 24;
            int x = gap, rowHeight = 0;
            for (const Cell &cell : section.cells) {
                // A cell is as wide as its picture or its label, whichever is wider, so a long
                // label does not run into the next cell.
                const int cellWidth = std::max(cell.size.width(), lm.horizontalAdvance(cell.name));
                // When a cell would cross the right margin, it starts a new row below the tallest
                // cell of the current one. For example, x = 1450 with cellWidth 64 gives 1514 >
                // 1488, so the cell wraps to x = 12.
                if (x + cellWidth > width - gap) {
                    x = gap;
                    y += rowHeight + gap;
                    rowHeight = 0;
                }
                if (p) {
                    p->save();
                    p->translate(x, y);
                    const QRect area(QPoint(0, 0), cell.size);
                    if (cell.background) {
                        p->fillRect(area, cell.background(cell.size));
                    } else {
                        // The checkerboard is made of 8-pixel squares whose shade alternates with
                        // the parity of (cx + cy) / 8. Squares at the right and bottom edges are
                        // clipped to the cell's area.
                        for (int cy = 0; cy < cell.size.height(); cy += 8)
                            for (int cx = 0; cx < cell.size.width(); cx += 8)
                                p->fillRect(QRect(cx, cy, 8, 8).intersected(area),
                                            ((cx + cy) / 8) % 2 ? QColor(205, 205, 205) : QColor(245, 245, 245));
                    }
                    cell.draw(*p, cell.size);
                    p->setFont(labelFont);
                    p->setPen(QColor(30, 40, 50));
                    // The label's baseline is 13 pixels below the picture, inside the 18 pixels
                    // each row adds for labels.
                    p->drawText(0, cell.size.height() + 13, cell.name);
                    p->restore();
                }
                x += cellWidth + gap;
                rowHeight = std::max(rowHeight, cell.size.height() + 18);
            }
            y += rowHeight + gap;
        }
        // The returned y is the bottom of the last section, including its trailing gap, and
        // becomes the sheet's logical height.
        return y;
    };
    const int height = layout(nullptr);
    // The image is zoom times larger in both directions. The painter's scale lets the layout keep
    // its logical coordinates. The format has no alpha, so the sheet is filled with its background
    // first.
    QImage sheet(width * zoom, height * zoom, QImage::Format_RGB32);
    sheet.fill(QColor(236, 238, 240));
    QPainter painter(&sheet);
    painter.scale(zoom, zoom);
    layout(&painter);
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object has to exist before any pixmap, font or cursor is created.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);

    // --icon is recognised only with exactly three arguments. A non-numeric size converts to 0,
    // which the size check then rejects.
    if (args.size() == 3 && args.at(0) == QLatin1String("--icon")) {
        const int size = args.at(1).toInt();
        // The size test runs first, so no icon is rendered for a size of zero or less.
        if (size <= 0 || !Pictures::windowIconImage(size).save(args.at(2))) {
            err << "artwork-sheet: cannot write " << args.at(2) << Qt::endl;
            return 1;
        }
        return 0;
    }

    int zoom = 1;
    // --zoom is recognised only when it is followed by N and a single file name. A zoom below 1,
    // or one that is not a number, becomes 1, and only the file name is left in args.
    if (args.size() == 3 && args.at(0) == QLatin1String("--zoom")) {
        zoom = std::max(1, args.at(1).toInt());
        args = args.mid(2);
    }
    // A wrong argument count exits with 2, while a failed write exits with 1.
    if (args.size() != 1) {
        err << "usage: artwork-sheet [--zoom N] sheet.png | --icon SIZE icon.png" << Qt::endl;
        return 2;
    }
    if (!contactSheet(zoom).save(args.at(0))) {
        err << "artwork-sheet: cannot write " << args.at(0) << Qt::endl;
        return 1;
    }
    return 0;
}
