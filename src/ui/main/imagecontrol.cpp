/*
 * Wraps a QLabel picture so that it emits press, move and release signals for any button, and
 * emits clicked only when a left press ends over its rectangle.
 */
#include "ui/main/imagecontrol.h"

#include <QMouseEvent>

ImageControl::ImageControl(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ImageControl::setPicture(const QPixmap &picture)
{
    // The same non-null picture is not set again; a null picture always reaches setPixmap.
    if (picture.cacheKey() == m_picture.cacheKey() && !picture.isNull())
        return;
    m_picture = picture;
    setPixmap(picture);
}

void ImageControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    emit mouseDown(event->buttons());
}

void ImageControl::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->buttons());
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = event->button() == Qt::LeftButton && m_leftPressed
        && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    // mouseUp goes out before clicked.
    emit mouseUp(event->button());
    if (click)
        emit clicked();
}
