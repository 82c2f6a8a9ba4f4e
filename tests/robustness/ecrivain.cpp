// The writer the crash test kills: saves the numbered input sets one after
// the other with the program's own save (ecrireSaisies), as the Sauvegarder
// button does, until it is killed.
//
// Usage: robust_ecrivain FICHIER PREMIER
// Prints "pret" once the first set is built, then the number of each set as
// soon as its save has returned. Stops by itself after a minute, so that a
// test that dies cannot leave it writing for ever.

#include "saisiesnumerotees.h"

#include "settings/donnees.h"
#include "settings/profilefile.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: robust_ecrivain FICHIER PREMIER\n", stderr);
        return 2;
    }
    ProfileFile fichier(QString::fromLocal8Bit(argv[1]));
    int numero = std::atoi(argv[2]);
    VexBas::SaisiesSauvees saisies = Robustesse::saisiesNumero(numero);

    // Written and flushed at once: what reached the pipe stays there when
    // the process is killed.
    std::fputs("pret\n", stdout);
    std::fflush(stdout);

    QElapsedTimer horloge;
    horloge.start();
    while (horloge.elapsed() < 60000) {
        if (!VexBas::ecrireSaisies(fichier, saisies)) {
            std::fprintf(stderr, "save %d failed\n", numero);
            return 1;
        }
        std::printf("%d\n", numero);
        std::fflush(stdout);
        saisies = Robustesse::saisiesNumero(++numero);
    }
    return 3;
}
