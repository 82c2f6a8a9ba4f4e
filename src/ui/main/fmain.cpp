#include "ui/main/fmain.h"

fMain::fMain(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(titre());
    // 16440 twips wide, 8115 twips high outside, at 15 twips per pixel.
    setFixedSize(16440 / 15, 8115 / 15);
}

QString fMain::titre()
{
    return QString(72, QLatin1Char(' '))
        + QStringLiteral("Vexomar - Calcul de dimensionnement de séparateur");
}
