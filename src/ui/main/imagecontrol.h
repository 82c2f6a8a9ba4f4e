#pragma once

#include <QLabel>
#include <QPixmap>

// ImageControl: a picture on a window that reports the mouse as the program's
// picture buttons need it: a press, every move (with the buttons held, also
// with none), a release, and a click when a left press is released over it.
// The picture is drawn at its natural size from the top-left corner.
class ImageControl : public QLabel
{
    Q_OBJECT

public:
    explicit ImageControl(QWidget *parent = nullptr);

    // The picture shown. Pictures are shared: the same picture assigned twice
    // keeps its identity (cacheKey), so a caller can tell which one is shown.
    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

signals:
    void mouseDown(Qt::MouseButtons buttons);
    void mouseMove(Qt::MouseButtons buttons);
    void mouseUp(Qt::MouseButton button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_leftPressed = false;
};
