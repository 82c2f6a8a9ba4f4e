// The picture buttons of the main window: their hover and pressed pictures,
// the bold captions, the areas that put them back to normal, and the input
// commit that the bare window runs when the pointer crosses it.

#include "dialogs/kopbox.h"
#include "documents/imprimer.h"
#include "documents/services.h"
#include "documents/voirpdf.h"
#include "mascot/cadeau.h"
#include "quote/connexion.h"
#include "quote/devis.h"
#include "quote/ffai.h"
#include "sizing/fixed4.h"
#include "ui/main/fmain.h"
#include "ui/main/imagecontrol.h"
#include "ui/main/vexbas.h"
#include "ui/pictures/pictures.h"

#include <QMouseEvent>
#include <QUrl>

using namespace VexBas;
using Pictures::State;

namespace {

// Sets the font only when the weight changes, so successive moves over one button do not set it
// again each time.
void gras(QLabel *etiquette, bool enGras)
{
    QFont f = etiquette->font();
    if (f.bold() != enGras) {
        f.setBold(enGras);
        etiquette->setFont(f);
    }
}

// Shows the picture unless the control already shows it (same picture, not
// merely the same pixels).
void montrer(ImageControl *controle, const QPixmap &image)
{
    if (controle->picture().cacheKey() != image.cacheKey())
        controle->setPicture(image);
}

} // namespace

// Wires every picture control of the main window: hover, press and release pictures, the click
// actions, and the mouse tracking that lets the reset handlers see moves with no button held. It
// reads the control pointers, so creerControles runs it only after all of them exist.
void fMain::brancherBoutons()
{
    struct Action
    {
        ImageControl *image;
        Pictures::Action action;
        // Index of the button's own caption in lbl(); voisines lists the captions of the buttons
        // placed next to it, unbolded on hover so that only the hovered caption stays bold.
        int legende;
        std::vector<int> voisines;
    };
    const Action actions[] = {
        {imgImpr, Pictures::Action::Print, 24, {19}},
        {imgSauv, Pictures::Action::Save, 19, {20, 24}},
        {imgEnv, Pictures::Action::Send, 20, {19, 21}},
        {imgCalc, Pictures::Action::Calculate, 21, {20, 22}},
        {imgQuitter, Pictures::Action::Quit, 22, {21}},
    };
    for (const Action &a : actions) {
        // Copied out of the array so each [=] lambda keeps its own pointers and action after this
        // function returns; the captions are looked up once here, not on every move.
        ImageControl *image = a.image;
        const Pictures::Action action = a.action;
        QLabel *legende = lbl(a.legende);
        std::vector<QLabel *> voisines;
        for (int v : a.voisines)
            voisines.push_back(lbl(v));
        connect(image, &ImageControl::mouseMove, this, [=](Qt::MouseButtons boutons) {
            image->setCursor(Pictures::handCursor());
            if (boutons != Qt::NoButton)
                return; // a press keeps its pressed picture while the pointer moves
            image->setPicture(Pictures::button(action, State::Hover));
            gras(legende, true);
            for (QLabel *v : voisines)
                gras(v, false);
        });
        connect(image, &ImageControl::mouseDown, this,
                [=] { image->setPicture(Pictures::button(action, State::Pressed)); });
        // Release always goes back to Normal, even with the pointer still on the button; the next
        // move brings Hover back.
        connect(image, &ImageControl::mouseUp, this,
                [=] { image->setPicture(Pictures::button(action, State::Normal)); });
    }
    connect(imgImpr, &ImageControl::clicked, this, [this] { Imprimer(*this); });
    connect(imgEnv, &ImageControl::clicked, this, [this] { EnvoyerDemande(*this); });
    connect(imgCalc, &ImageControl::clicked, this, [this] { Calculer(*this, true); });
    connect(imgSauv, &ImageControl::clicked, this, [this] { SauverDonnees(*this); });
    // The same sequence that Escape runs through touchePreview.
    connect(imgQuitter, &ImageControl::clicked, this, &fMain::sequenceQuitter);

    // The two product-sheet tabs share their pictures: hovering one puts the
    // other back to normal.
    for (int i : {0, 4}) {
        ImageControl *image = imgPDF(i);
        // 4 - i pairs tab 0 with tab 4 and tab 4 with tab 0.
        ImageControl *autre = imgPDF(4 - i);
        connect(image, &ImageControl::mouseMove, this, [=](Qt::MouseButtons boutons) {
            image->setCursor(Pictures::handCursor());
            if (boutons != Qt::NoButton)
                return;
            image->setPicture(Pictures::productSheet(State::Hover));
            autre->setPicture(Pictures::productSheet(State::Normal));
        });
        connect(image, &ImageControl::mouseDown, this,
                [=] { image->setPicture(Pictures::productSheet(State::Pressed)); });
        connect(image, &ImageControl::mouseUp, this,
                [=] { image->setPicture(Pictures::productSheet(State::Normal)); });
        connect(image, &ImageControl::clicked, this, [this, i] {
            // Clicks do nothing while CalculEnCours is set.
            if (!CalculEnCours)
                VoirPDF(*this, i);
        });
    }

    // Hover only, whatever the mouse buttons.
    connect(imgInt, &ImageControl::mouseMove, this,
            [this] { imgInt->setPicture(Pictures::difference(State::Hover)); });
    connect(imgModif, &ImageControl::mouseMove, this,
            [this] { imgModif->setPicture(Pictures::modifier(State::Hover)); });
    connect(imgCons, &ImageControl::mouseMove, this,
            [this] { imgCons->setPicture(Pictures::advice(State::Hover)); });
    connect(imgInt, &ImageControl::clicked, this, [this] { DifferenceTraitements(*this); });
    connect(imgModif, &ImageControl::clicked, this, [this] { AfficherFAI(*this); });
    // The advice acts on the release of any button; with Alt held it shows or
    // hides the mascot instead.
    connect(imgCons, &ImageControl::mouseUp, this, [this] {
        // VoirPDF with 99 runs only when BasculerCadeau reports that it did nothing.
        if (!BasculerCadeau(*this))
            VoirPDF(*this, 99);
    });

    connect(imgLogo, &ImageControl::mouseMove, this, [this](Qt::MouseButtons boutons) {
        if (boutons != Qt::NoButton)
            return;
        imgLogo->setPicture(Pictures::logo(State::Hover));
        // The tooltip is built again on every hover move, from the value SiteWeb holds at that
        // moment.
        imgLogo->setToolTip(QStringLiteral("Accéder au site internet d'Vexomar (") + SiteWeb
                            + QStringLiteral(")."));
    });

    connect(imgLogo, &ImageControl::clicked, this, [] {
        // Without a connection a message is shown and no page is opened.
        if (!Connexion::EtatConnexion()) {
            kopBoxBas::KopBox(QStringLiteral("Vous n'êtes pas connecté à internet."), 8,
                              QStringLiteral("Connexion impossible"));
            return;
        }
        ouvrirPageWeb(QUrl(QStringLiteral("http://") + SiteWeb));
    });

    // The areas that put the buttons back.
    setMouseTracking(true);
    // Tracking on the window and the panel makes them receive moves with no button held;
    // mouseMoveEvent and the filter's panel case rely on it.
    pic->setMouseTracking(true);
    // The map and the ornament act as background areas of their own, and each puts back only some
    // of the buttons.
    connect(img, &ImageControl::mouseMove, this, &fMain::survolCarte);
    connect(Image1, &ImageControl::mouseMove, this, &fMain::survolImage1);
}

void fMain::mouseMoveEvent(QMouseEvent *event)
{
    // Moves that a control let through reach the window too: only the bare
    // window counts as its background.
    if (!childAt(event->position().toPoint()))
        survolFond();
    QWidget::mouseMoveEvent(event);
}

// Puts every hover-sensitive button back to its normal picture, removes the recipient line's
// italics and unbolds all five captions, then commits any edited input; mouseMoveEvent calls it on
// each move over the bare window.
void fMain::survolFond()
{
    struct Bouton
    {
        ImageControl *image;
        QPixmap normale;
    };
    const Bouton boutons[] = {
        {imgQuitter, Pictures::button(Pictures::Action::Quit, State::Normal)},
        {imgSauv, Pictures::button(Pictures::Action::Save, State::Normal)},
        {imgEnv, Pictures::button(Pictures::Action::Send, State::Normal)},
        {imgCalc, Pictures::button(Pictures::Action::Calculate, State::Normal)},
        {imgLogo, Pictures::logo(State::Normal)},
        {imgImpr, Pictures::button(Pictures::Action::Print, State::Normal)},
        {imgModif, Pictures::modifier(State::Normal)},
        {imgCons, Pictures::advice(State::Normal)},
    };
    // montrer() sets only the controls that hold a different picture.
    for (const Bouton &b : boutons)
        montrer(b.image, b.normale);

    // Undoes the italics that survolEtiquette gives the recipient line while the pointer is on it.
    QFont f = lbl(18)->font();
    if (f.italic()) {
        f.setItalic(false);
        lbl(18)->setFont(f);
    }
    for (int i : {19, 20, 21, 22, 24})
        gras(lbl(i), false);

    // Runs on every move over the bare window, so leaving an edited field with the pointer is
    // enough to trigger a recalculation.
    validerSaisie();
}

// Called from eventFilter when the pointer is on the panel's own background, not on one of its
// children.
void fMain::survolPanneau()
{
    imgPDF(0)->setPicture(Pictures::productSheet(State::Normal));
    imgPDF(4)->setPicture(Pictures::productSheet(State::Normal));
    imgInt->setPicture(Pictures::difference(State::Normal));
}

void fMain::survolCarte()
{
    imgQuitter->setPicture(Pictures::button(Pictures::Action::Quit, State::Normal));
    imgInt->setPicture(Pictures::difference(State::Normal));
    imgModif->setPicture(Pictures::modifier(State::Normal));
}

void fMain::survolImage1()
{
    imgCons->setPicture(Pictures::advice(State::Normal));
}

// A surface or slope edited and left by the pointer rather than the
// keyboard is taken into account here.
void fMain::validerSaisie()
{
    // A surface changed since it took the focus triggers a recalculation and skips the slope
    // check; DerniereSurface stays empty until the surface field has had the focus once.
    if (!DerniereSurface.isEmpty() && DerniereSurface != txt(0)->text()) {
        Calculer(*this, false);
        return;
    }
    // There is nothing to check when the slope field has never had the focus or is empty.
    if (DernierePente.isEmpty() || txt(1)->text().isEmpty())
        return;
    const Fixed4::Parsed pente = Fixed4::fromText(txt(1)->text());
    // Above 5 the window warns, puts the focus back in the slope field and selects its whole text,
    // and no calculation runs; perteDeFocus instead replaces such a slope with "5". A slope of "7"
    // stops here.
    if (pente.ok() && pente.value > Fixed4::fromInt(5)) {
        kopBoxBas::KopBox(QStringLiteral("La pente à traiter ne peut pas être supérieure à 5% !"), 2,
                          QStringLiteral("Attention !"));
        txt(1)->setFocus();
        txt(1)->setSelection(0, int(txt(1)->text().size()));
        return;
    }
    // A slope that passed the check above and differs from its text on focus triggers a
    // recalculation.
    if (DernierePente != txt(1)->text())
        Calculer(*this, false);
}
