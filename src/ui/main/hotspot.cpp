/*
 * Reports a click only when a left press is released inside the widget's shape, and relays each
 * pointer move with the buttons held.
 */
#include "ui/main/hotspot.h"

#include <QMouseEvent>

HotSpot::HotSpot(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

void HotSpot::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void HotSpot::mouseReleaseEvent(QMouseEvent *event)
{
    // An empty mask means no shape was set, so the whole rectangle counts instead.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && (mask().isEmpty() ? rect().contains(event->position().toPoint())
                             : mask().contains(event->position().toPoint()));
    m_pressed = false;
    if (click)
        emit clicked();
}

void HotSpot::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->buttons());
}
