/*
 * Links the main window to the sizing and settings code. Calculer reads region, coefficient,
 * surface and slope from the window and asks calculer for a verdict. On success it blinks the
 * panel and writes the three flow fields. The load, save and compare routines move the same
 * inputs, plus client, project, mail and SMTP choice, between the window and FichierIni through
 * one SaisiesSauvees snapshot.
 */
#include "ui/main/vexbas.h"

#include "dialogs/kopbox.h"
#include "settings/attente.h"
#include "settings/donnees.h"
#include "settings/emplacement.h"
#include "settings/fencours.h"
#include "settings/profilefile.h"
#include "sizing/calcul.h"
#include "ui/main/fmain.h"
#include "ui/main/imagecontrol.h"
#include "ui/pictures/pictures.h"

#include <QStringList>

namespace VexBas {

bool CalculEnCours = false;
QString DerniereSurface;
QString DernierePente;
bool AltEnfonce = false;
QString SiteWeb;

namespace {

// Picks the control that a failed check points at; Aucun gives null, so the focus stays where it
// is.
QWidget *controle(fMain &f, ControleSaisie c)
{
    switch (c) {
    case ControleSaisie::Region:
        return f.cmbReg;
    case ControleSaisie::Coefficient:
        return f.cmbCoef;
    case ControleSaisie::Surface:
        return f.txt(0);
    case ControleSaisie::Pente:
        return f.txt(1);
    case ControleSaisie::Aucun:
        break;
    }
    return nullptr;
}

// Four times: the panel turns red and the info button goes, then both come
// back. The waits freeze the program on purpose: no event is handled.
// A window not on screen yet, as during the start-up's silent calculations,
// has nothing to show: its waits would only hold back its first frame (1.6 s
// with a complete saved input set).
void clignoter(fMain &f)
{
    if (!f.isVisible())
        return;
    // Each pass waits 100 ms twice, so a full blink holds the program for about 800 ms.
    for (int i = 0; i < 4; ++i) {
        f.imgInt->hide();
        f.colorerPanneau(fMain::couleurClignotement());
        f.pic->repaint();
        attente().attendre(100);
        f.colorerPanneau(fMain::couleurPanneau());
        f.imgInt->show();
        f.pic->repaint();
        attente().attendre(100);
    }
}

// Saving and the modified check both build this snapshot, so they compare exactly the same fields.
SaisiesSauvees saisiesAffichees(fMain &f)
{
    SaisiesSauvees s;
    s.region = f.cmbReg->currentIndex();
    s.coefficient = f.cmbCoef->currentIndex();
    s.surface = f.txt(0)->text();
    s.pente = f.txt(1)->text();
    s.client = f.txt(2)->text();
    s.affaire = f.txt(3)->text();
    s.mail = f.txt(7)->text();
    s.smtp = f.cmbSMTP->currentIndex();
    return s;
}

void choisir(QComboBox *liste, int index)
{
    // A saved index outside the list clears the selection (-1).
    liste->setCurrentIndex(index >= 0 && index < liste->count() ? index : -1);
}

} // namespace

void Calculer(fMain &f, bool avecMessages)
{
    // Both the failure return and the normal end clear the flag again.
    CalculEnCours = true;
    const SizingInput saisie{f.cmbReg->currentIndex(), f.cmbCoef->currentIndex(), f.txt(0)->text(),
                             f.txt(1)->text()};
    const SizingOutcome r = calculer(saisie);
    if (!r.ok()) {
        // Focus moves to the failing control only when messages are shown; a silent check changes
        // nothing on screen.
        if (avecMessages) {
            kopBoxBas::KopBox(messageVerification(r.verification), 0);
            if (QWidget *c = controle(f, controleVerification(r.verification)))
                c->setFocus(Qt::OtherFocusReason);
        }
        CalculEnCours = false;
        return;
    }

    // The blink runs before the fields change, so the previous results stay visible while the
    // panel flashes.
    clignoter(f);

    const SizingTexts textes = textesResultat(r.result);
    f.txt(4)->setText(textes.qp);
    f.txt(5)->setText(textes.total);
    f.txt(6)->setText(textes.bypass);
    // Only a successful calculation records these texts, so after a failure the inputs still
    // differ from them.
    DerniereSurface = saisie.surface;
    DernierePente = saisie.pente;
    CalculEnCours = false;
}

QString texteDifferenceTraitements()
{
    const QStringList lignes = {
        QStringLiteral("La différence entre le traitement total et le traitement avec by-pass "
                       "réside dans les caractéristiques suivantes :"),
        QString(),
        QStringLiteral("  - Le traitement total concerne :"),
        QStringLiteral("      - Aire de lavage,"),
        QStringLiteral("      - Station service,"),
        QStringLiteral("      - Dépotage carburant,"),
        QStringLiteral("      - Pollution forte."),
        QString(),
        QStringLiteral("  - Le traitement avec by-pass concerne :"),
        QStringLiteral("      - Parking,"),
        QStringLiteral("      - Voirie,"),
        QStringLiteral("      - Pollution légère."),
    };
    // The empty entries become the blank lines between the two sections, and every line ends in CR
    // LF.
    return lignes.join(QLatin1String("\r\n"));
}

void DifferenceTraitements(fMain &f)
{
    f.imgInt->setPicture(Pictures::difference(Pictures::State::Normal));
    kopBoxBas::KopBox(texteDifferenceTraitements(), 0,
                      QStringLiteral("Différence entre les traitements"));
}

void ChargerDonnees(fMain &f)
{
    const ProfileFile fichier(FichierIni);
    const SaisiesSauvees s = lireSaisies(fichier);
    // Setting the lists runs their click handler, as a click would.
    f.choisirRegion(s.region);
    f.choisirCoefficient(s.coefficient);
    f.txt(0)->setText(s.surface);
    f.txt(1)->setText(s.pente);
    f.txt(2)->setText(s.client);
    f.txt(3)->setText(s.affaire);
    f.txt(7)->setText(s.mail);
    // The SMTP index goes through choisir, unlike region and coefficient, which take the lists'
    // click path.
    choisir(f.cmbSMTP, s.smtp);

    const InfosConstructeur constructeur = lireConstructeur(fichier);
    SiteWeb = constructeur.siteWeb;
    f.lbl(17)->setText(constructeur.legende);
}

void SauverDonnees(fMain &f)
{
    ProfileFile fichier(FichierIni);
    // A failed write shows the error box with style 6 and skips the confirmation.
    if (!ecrireSaisies(fichier, saisiesAffichees(f))) {
        kopBoxBas::KopBox(messageEchecEnregistrement(FichierIni), 6, titreEchecEnregistrement());
        return;
    }
    ConfirmerEnregistrement(&f);
}

bool DonneesModifiees(fMain &f)
{
    // The file is read again on every call, so the comparison is made against what is on disk at
    // that moment.
    return saisiesModifiees(ProfileFile(FichierIni), saisiesAffichees(f));
}

} // namespace VexBas
