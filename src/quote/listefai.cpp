#include "quote/listefai.h"

#include "quote/fai.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace VexBas {

void VerifierParametrage(QComboBox *liste)
{
    if (!liste)
        return;
    const QStringList entrees = entreesFai();
    {
        // A combo makes its first item current by itself: the list is
        // filled quietly and left with no current entry, so that choosing
        // the first one below is a change its handlers see.
        const QSignalBlocker silence(liste);
        liste->clear();
        liste->addItems(entrees);
        liste->setCurrentIndex(-1);
    }
    liste->setCurrentIndex(0);
}

void VerifierParametrage(QListWidget *liste)
{
    if (!liste)
        return;
    const QStringList entrees = entreesFai();
    {
        const QSignalBlocker silence(liste);
        liste->clear();
        liste->addItems(entrees);
        liste->setCurrentRow(-1);
    }
    liste->setCurrentRow(0);
}

} // namespace VexBas
