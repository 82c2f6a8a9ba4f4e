#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>

// Pictures: every picture, cursor and icon of the program, by its role.
// Widgets ask here and never name a resource path. The artwork is SVG,
// compiled in from assets/vexomar.qrc and rendered at the screen's device
// pixel ratio; the hover and pressed states are derived from the normal
// picture in code (lighter(), pressed()). The pictures of the main window's
// first frame come pre-rendered by the build when the program carries them
// (prerendered.h), byte for byte what the SVG would give.
//
// Each role returns the same shared pixmap on every call, so a picture's
// cacheKey() identifies it: a button can tell whether it already shows its
// normal picture without comparing pixels.
namespace Pictures {

enum class Action { Print, Save, Send, Calculate, Quit };
enum class State { Normal, Hover, Pressed };

// Logical sizes, in pixels (15 twips each).
inline constexpr QSize ButtonSize{64, 64};
inline constexpr QSize ProductSheetSize{68, 41};
inline constexpr QSize DifferenceSize{47, 57};
inline constexpr QSize ModifierSize{104, 40};
inline constexpr QSize AdviceSize{177, 59};
inline constexpr QSize LogoSize{100, 100};
inline constexpr QSize MessageSize{64, 64};
inline constexpr QSize BubbleSize{64, 64};
inline constexpr QSize GlobeSize{60, 61};
inline constexpr QSize MapSize{400, 432};
inline constexpr QSize OrnamentSize{654, 184};
inline constexpr QSize MascotSize{185, 243};
inline constexpr QSize CursorSize{32, 32};

// The mascot's background; every pixel of it lies outside the mascot window.
inline constexpr QRgb MascotKey = 0xff535353; // RGB 83, 83, 83
// Where the hand cursor points, inside its 32 x 32 picture.
inline constexpr int HandHotX = 12;
inline constexpr int HandHotY = 5;

// The five action buttons of the main window (transparent, 64 x 64).
QPixmap button(Action action, State state);
// The product-sheet tab of the result panel (transparent, 68 x 41).
QPixmap productSheet(State state);
// The "difference between the treatments" button (opaque, 47 x 57).
QPixmap difference(State state);
// The ISP management button, pencil and "Modifier" (opaque, 104 x 40).
QPixmap modifier(State state);
// The installation advice, cone and "Conseils de pose" (transparent,
// 177 x 59); its hover picture also lights the words up.
QPixmap advice(State state);
// The maker's circular logo (transparent, 100 x 100).
QPixmap logo(State state);
// The logo of the printed sheet, on white, drawn at pixels x pixels so that
// it stays sharp at the printer's resolution.
QImage printLogo(int pixels);

// Message box: the picture of a style (0 to 17) through the style table;
// any other style gives the information picture.
QPixmap messageStyle(int style);
// The style table itself: the number (1 to 18) of the picture in the set.
int messagePictureNumber(int style);
// A picture of the set by its number, 1 to 18 (others: null pixmap).
QPixmap messagePicture(int number);

// The input box's orange speech bubble (transparent, 64 x 64).
QPixmap inputBubble();
// The ISP window's globe with its orbit ring (transparent, 60 x 61).
QPixmap ispGlobe();

// The region map (transparent, 400 x 432) and its regions, by the list index
// of the region list: 0 north, 1 centre, 2 south (with Corsica),
// 3 Guadeloupe, 4 Martinique. Coordinates are the map's pixels. The three
// mainland regions follow the traced outlines; the two overseas regions are
// their whole inset frame.
QPixmap regionMap();
QList<QPolygonF> regionOutlines(int region);
// The largest polygon of the region (the mainland part for the south).
QPolygonF regionOutline(int region);
QPainterPath regionArea(int region);
// The frame of an inset (regions 3 and 4), empty for the others.
QRectF insetFrame(int region);
// The region under a point of the map, -1 when none.
int regionAt(const QPointF &point);

// The ornamental picture under the installation advice (transparent,
// 654 x 184).
QPixmap ornament();
// The mascot: 24 bits per pixel, 185 x 243, on the key colour MascotKey,
// whose right-most column is all key colour.
QImage mascot();

// The 32 x 32 monochrome pointing hand, hot spot (12, 5).
QCursor handCursor();
// The program's window icon, at every usual size.
QIcon windowIcon();
// The window icon as one picture of size x size, for desktop integration.
QImage windowIconImage(int size);

// The derivations of the button states, for any picture.
QPixmap lighter(const QPixmap &picture);
QPixmap pressed(const QPixmap &picture);

} // namespace Pictures
