#pragma once

// Qt's own windows (the print dialog first) speak French like the rest of
// the program: Qt's translations, from Qt's translations folder.

class QCoreApplication;

namespace VexBas {

// Loads and installs Qt's French translation for the application's life.
// False when it is not installed (the dialogs then stay in English).
bool installerTraductionsQt(QCoreApplication &application);

} // namespace VexBas
