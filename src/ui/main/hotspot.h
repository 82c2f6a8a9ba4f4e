#pragma once

#include <QWidget>

// HotSpot: a transparent, mouse-sensitive area laid over a picture. It draws
// nothing, reports clicks and pointer moves, and carries a cursor and a
// tooltip. Its shape may be any region; outside it the pointer reaches
// whatever lies below.
class HotSpot : public QWidget
{
    Q_OBJECT

public:
    explicit HotSpot(QWidget *parent = nullptr);

signals:
    void clicked();
    void mouseMove(Qt::MouseButtons buttons);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
