#include <QApplication>

#include "ui/main/fmain.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexomar"));
    QApplication::setOrganizationName(QStringLiteral("Vexomar"));
    QApplication::setApplicationVersion(QStringLiteral(VEXOMAR_VERSION));

    fMain fenetre;
    fenetre.show();
    return app.exec();
}
