#include "documents/traductionsqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace VexBas {

bool installerTraductionsQt(QCoreApplication &application)
{
    // The program is French whatever the system's language, and so are its
    // dialogs.
    auto *traduction = new QTranslator(&application);
    if (!traduction->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduction;
        return false;
    }
    return QCoreApplication::installTranslator(traduction);
}

} // namespace VexBas
