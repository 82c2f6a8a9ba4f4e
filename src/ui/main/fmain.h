#pragma once

#include <QWidget>

// fMain: the program's only working window. It holds the sizing inputs, the
// result panel, the region map, the contact strip and the picture buttons.
class fMain : public QWidget
{
    Q_OBJECT

public:
    explicit fMain(QWidget *parent = nullptr);

    // 72 spaces, then the program's name: the spaces centre it in the title bar.
    static QString titre();
};
