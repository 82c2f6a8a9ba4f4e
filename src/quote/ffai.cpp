/*
 * Builds the provider window and carries out its three actions, saving, deleting and reloading the
 * defaults, on the settings file. The constructor creates every control, places it in twips,
 * connects the buttons through cmd_Click by index, and then fills the list. Clicks in the list
 * fill the two fields, and key releases in the fields decide whether "Enregistrer" is enabled.
 * Each action writes the section "SMTP" and then refills the lists through VerifierParametrage:
 * the main window's combo, which the window reaches through a guarded pointer, and its own list.
 * AfficherFAI keeps a single open window.
 */
#include "quote/ffai.h"

#include "dialogs/kopbox.h"
#include "dialogs/placement.h"
#include "quote/fai.h"
#include "quote/listefai.h"
#include "settings/cles.h"
#include "settings/emplacement.h"
#include "settings/profilefile.h"
#include "ui/main/degrade.h"
#include "ui/main/fmain.h"
#include "ui/main/twips.h"
#include "ui/pictures/pictures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

namespace {

// Every control of the window shares one Arial size. Only the weight changes: bold for
// "Enregistrer" and for the top label.
QFont arial(bool gras = false)
{
    return VexBas::arial(9.75, gras);
}

// Message box texts break lines with a carriage return and line feed.
QString crlf()
{
    return QStringLiteral("\r\n");
}

} // namespace

// The flags give a title bar with only the system menu and close button, and a window the user
// cannot resize.
fFAI::fFAI(QComboBox *listePrincipale, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_principale(listePrincipale)
{
    setObjectName(QStringLiteral("fFAI"));
    // A closed window is deleted, which turns the static QPointer in AfficherFAI null, so the next
    // call builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titre());
    // 8865 by 3300 twips is the inner area; the frame is counted only in tailleExterieureTwips.
    setFixedSize(twipsEnPixels(kLargeurTwips), twipsEnPixels(kHauteurTwips));
    setProperty(VexBas::kProprieteTailleExterieure, tailleExterieureTwips());

    // Both fields are filtered so that every key release reaches txt_KeyUp. Their object names
    // carry the same index as m_txt.
    for (int i = 0; i < 2; ++i) {
        auto *texte = new QLineEdit(this);
        texte->setObjectName(QStringLiteral("txt(%1)").arg(i));
        texte->setFont(arial());
        texte->installEventFilter(this);
        m_txt[static_cast<size_t>(i)] = texte;
    }
    VexBas::placerControle(m_txt[0], 1560, 1650, 3015, 360);
    VexBas::placerControle(m_txt[1], 1560, 2130, 3015, 360);

    const QString legendes[5] = {
        QStringLiteral("Fermer"),
        QStringLiteral("Enregistrer"),
        QStringLiteral("Supprimer le FAI Sélectionné"),
        QStringLiteral("Recharger la liste par défaut"),
        QStringLiteral("Nouveau"),
    };
    // Each lambda captures its own index, so a single dispatcher, cmd_Click, serves all five
    // buttons.
    for (int i = 0; i < 5; ++i) {
        auto *bouton = new QPushButton(legendes[i], this);
        bouton->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        bouton->setFont(arial(i == 1));
        // Enter presses the button that has the focus.
        bouton->setAutoDefault(true);
        connect(bouton, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        m_cmd[static_cast<size_t>(i)] = bouton;
    }
    VexBas::placerControle(m_cmd[1], 120, 2760, 1815, 375);
    VexBas::placerControle(m_cmd[4], 2040, 2760, 1215, 375);
    VexBas::placerControle(m_cmd[0], 3360, 2760, 1215, 375);
    VexBas::placerControle(m_cmd[2], 5520, 2280, 3135, 375);
    VexBas::placerControle(m_cmd[3], 5520, 2760, 3135, 375);
    // Enabled by a key released in a field once both are filled.
    m_cmd[1]->setEnabled(false);

    cmbSMTP = new QListWidget(this);
    cmbSMTP->setObjectName(QStringLiteral("cmbSMTP"));
    cmbSMTP->setFont(arial());
    // Several entries can be selected at once, which SupprimerFAI handles as a group deletion.
    cmbSMTP->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Mouse releases go to the viewport, not to the list widget itself, so the filter sits on the
    // viewport.
    cmbSMTP->viewport()->installEventFilter(this);
    VexBas::placerControle(cmbSMTP, 5520, 120, 3135, 1980);
    // Both signals refill the fields from the current item; when both fire for one click, the
    // second call writes the same text again.
    connect(cmbSMTP, &QListWidget::currentRowChanged, this, [this] { cmbSMTP_Click(); });
    connect(cmbSMTP, &QListWidget::itemSelectionChanged, this, [this] { cmbSMTP_Click(); });

    const QString textes[3] = {
        QStringLiteral("Votre fournisseur d'accès internet n'est pas dans la liste des FAI, "
                       "créez le ici"),
        QStringLiteral("Nom du FAI"),
        QStringLiteral("Nom du SMTP"),
    };
    for (int i = 0; i < 3; ++i) {
        auto *etiquette = new QLabel(textes[i], this);
        etiquette->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        etiquette->setFont(arial(i == 0));
        // The labels lie on the gradient.
        etiquette->setAutoFillBackground(false);
        // Only the top label is centred and wrapped, because its sentence is longer than its
        // width.
        etiquette->setAlignment(Qt::AlignTop | (i == 0 ? Qt::AlignHCenter : Qt::AlignLeft));
        etiquette->setWordWrap(i == 0);
        if (i > 0) {
            QPalette palette = etiquette->palette();
            palette.setColor(QPalette::WindowText, QColor(250, 243, 167));
            etiquette->setPalette(palette);
        }
        m_lbl[static_cast<size_t>(i)] = etiquette;
    }
    VexBas::placerControle(m_lbl[0], 240, 1080, 4335, 495);
    VexBas::placerControle(m_lbl[1], 120, 1680, 1455, 255);
    VexBas::placerControle(m_lbl[2], 120, 2160, 1455, 255);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAutoFillBackground(false);
    Image1->setPixmap(Pictures::ispGlobe());
    VexBas::placerControle(Image1, 1920, 120, 900, 915);

    setTabOrder(m_txt[0], m_txt[1]);
    setTabOrder(m_txt[1], m_cmd[1]);
    setTabOrder(m_cmd[1], m_cmd[4]);
    setTabOrder(m_cmd[4], m_cmd[0]);
    setTabOrder(m_cmd[0], cmbSMTP);
    setTabOrder(cmbSMTP, m_cmd[2]);
    setTabOrder(m_cmd[2], m_cmd[3]);

    // Load: the gradient, the place the window was last closed at (centred
    // the first time), then the list as the file holds it.
    VexBas::Degrade(this, 129, 65, 0, 255, 250, 174, false);
    // The stored position is measured on the outer size, frame included.
    VexBas::placerFenetre(this, tailleExterieureTwips(), VexBas::Cles::Disposition,
                          VexBas::Cles::FaiLeft, VexBas::Cles::FaiTop);
    // Signals are connected by now, so the first entry made current here fills both fields.
    // "Enregistrer" stays disabled because only a key release enables it.
    VexBas::VerifierParametrage(*this);
}

QString fFAI::titre()
{
    return QStringLiteral("            Fournisseur d'Accès Internet");
}

// With a 45-twip side frame, a 330-twip top and a 45-twip bottom, the outer size is 8865 + 90 =
// 8955 by 3300 + 330 + 45 = 3675 twips.
QSize fFAI::tailleExterieureTwips()
{
    return QSize(kLargeurTwips + 2 * kCadreCoteTwips,
                 kHauteurTwips + kCadreHautTwips + kCadreBasTwips);
}

// Any index out of range gives null rather than reading past the array; cmd and lbl below do the
// same.
QLineEdit *fFAI::txt(int index) const
{
    return index >= 0 && index < 2 ? m_txt[static_cast<size_t>(index)] : nullptr;
}

QPushButton *fFAI::cmd(int index) const
{
    return index >= 0 && index < 5 ? m_cmd[static_cast<size_t>(index)] : nullptr;
}

QLabel *fFAI::lbl(int index) const
{
    return index >= 0 && index < 3 ? m_lbl[static_cast<size_t>(index)] : nullptr;
}

QString fFAI::questionSuppressionUn(const QString &nom)
{
    return QStringLiteral("Voulez-vous supprimer le FAI : ") + crlf() + nom + QStringLiteral(" ?");
}

QString fFAI::questionSuppressionPlusieurs()
{
    return QStringLiteral("Voulez-vous supprimer les FAI sélectionnés ?");
}

QString fFAI::questionRechargement()
{
    return QStringLiteral("Cette opération consiste à recharger la liste des FAI par défaut. ")
        + QStringLiteral("Les entrées que vous avez supprimées seront réintégrées dans la liste.")
        + crlf() + QStringLiteral("Les entrées que vous avez créées seront toujours accessibles.")
        + crlf() + QStringLiteral("Voulez vous recharger la liste ?");
}

QString fFAI::refusInconnu()
{
    return QStringLiteral("Désolé, cette entrée ne peut pas être supprimée.");
}

QString fFAI::champsIncomplets()
{
    return QStringLiteral("Il faut compléter les champs !");
}

// The filter only observes: the event still goes on to the field or the list.
bool fFAI::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::KeyRelease && (objet == m_txt[0] || objet == m_txt[1]))
        txt_KeyUp();
    else if (evenement->type() == QEvent::MouseButtonRelease && objet == cmbSMTP->viewport())
        cmbSMTP_MouseUp();
    return QWidget::eventFilter(objet, evenement);
}

void fFAI::closeEvent(QCloseEvent *evenement)
{
    // However the window closes, it opens there next time.
    VexBas::memoriserPosition(this, VexBas::Cles::Disposition, VexBas::Cles::FaiLeft,
                              VexBas::Cles::FaiTop);
    QWidget::closeEvent(evenement);
}

// With no current item (an empty list, or row -1 while refilling), the fields keep their text. An
// entry with no host, such as "0 - Inconnu", empties the host field.
void fFAI::cmbSMTP_Click()
{
    const QListWidgetItem *courante = cmbSMTP->currentItem();
    if (!courante)
        return;
    m_txt[0]->setText(courante->text());
    m_txt[1]->setText(VexBas::hoteFai(courante->text()));
}

// A release that leaves nothing selected keeps the caption as it was.
void fFAI::cmbSMTP_MouseUp()
{
    // Only a mouse selection names what the button deletes; the keyboard
    // leaves the caption as it was.
    const qsizetype choisies = cmbSMTP->selectedItems().size();
    if (choisies == 1)
        m_cmd[2]->setText(QStringLiteral("Supprimer le FAI sélectionné"));
    else if (choisies > 1)
        m_cmd[2]->setText(QStringLiteral("Supprimer les FAI sélectionnés"));
}

// This is the only place that changes the button's state. Filling the fields from the list or
// clearing them with "Nouveau" leaves it as it stands.
void fFAI::txt_KeyUp()
{
    m_cmd[1]->setEnabled(!m_txt[0]->text().isEmpty() && !m_txt[1]->text().isEmpty());
}

void fFAI::cmd_Click(int index)
{
    switch (index) {
    case 0:
        close();
        break;
    case 1:
        enregistrer();
        break;
    case 2:
        VexBas::SupprimerFAI(*this);
        break;
    case 3:
        recharger();
        break;
    case 4:
        // The button "Enregistrer" stays as it was.
        m_txt[0]->clear();
        m_txt[1]->clear();
        break;
    default:
        break;
    }
}

// The check is needed even though the button can be disabled: "Nouveau" clears the fields while
// "Enregistrer" stays enabled, and a click in the list can also change them without a key.
void fFAI::enregistrer()
{
    const QString nom = m_txt[0]->text();
    const QString hote = m_txt[1]->text();
    if (nom.isEmpty() || hote.isEmpty()) {
        kopBoxBas::KopBox(champsIncomplets(), 6);
        return;
    }
    // A new name adds a provider; a name the file already has, whatever its
    // case, gets the new host where it stands. The host goes in as typed,
    // port included.
    ProfileFile(VexBas::FichierIni).write(VexBas::Cles::SectionSmtp, nom, hote);

    // The guarded pointer is null when no combo was given or when the combo has been destroyed;
    // saving then still writes the file.
    if (QComboBox *principale = m_principale) {
        VexBas::VerifierParametrage(principale);
        // The main window takes the provider just saved, when the list has
        // it under exactly that spelling; otherwise it stays on its first entry.
        for (int i = 0; i < principale->count(); ++i) {
            // The comparison is exact, so "orange" saved over an existing "Orange" key does not
            // select it.
            if (principale->itemText(i) == nom) {
                principale->setCurrentIndex(i);
                break;
            }
        }
    }
    // The window closes after a save, so its own list is not refilled.
    close();
}

void fFAI::recharger()
{
    const int reponse = kopBoxBas::KopBox(questionRechargement(), 2,
                                          QStringLiteral("Recharger les FAI"),
                                          QStringLiteral("Recharger"), QStringLiteral("Annuler"));
    // A reply of 1 returns without writing anything.
    if (reponse == 1)
        return;
    VexBas::ChargerFAIParDefaut();
    // This may pass null when the window has no main combo; VerifierParametrage then returns
    // without doing anything.
    VexBas::VerifierParametrage(m_principale.data());
    VexBas::VerifierParametrage(*this);
}

namespace VexBas {

void VerifierParametrage(fFAI &fenetre)
{
    VerifierParametrage(fenetre.cmbSMTP);
}

void SupprimerFAI(fFAI &fenetre)
{
    // The current item and the selection are read separately: the refusal depends on the current
    // item alone, while the count comes from the selection.
    QListWidget *liste = fenetre.cmbSMTP;
    const QListWidgetItem *courante = liste->currentItem();
    const QString nomCourant = courante ? courante->text() : QString();

    // "0 - Inconnu" as the current entry refuses the deletion as a whole,
    // whatever else is selected.
    if (nomCourant == FaiInconnu) {
        kopBoxBas::KopBox(fFAI::refusInconnu(), 0);
        return;
    }

    const qsizetype choisies = liste->selectedItems().size();
    // A current item with nothing selected does nothing and asks nothing.
    if (choisies == 0)
        return;

    const QString titre = QStringLiteral("Suppression de FAI");
    const QString supprimer = QStringLiteral("Supprimer");
    const QString annuler = QStringLiteral("Annuler");
    ProfileFile fichier(FichierIni);
    if (choisies == 1) {
        if (kopBoxBas::KopBox(fFAI::questionSuppressionUn(nomCourant), 3, titre, supprimer,
                              annuler)
            == 1)
            return;
        // With one entry selected, the key removed is the current entry's name.
        fichier.remove(Cles::SectionSmtp, nomCourant);
    } else {
        if (kopBoxBas::KopBox(fFAI::questionSuppressionPlusieurs(), 3, titre, supprimer,
                              annuler)
            == 1)
            return;
        // The loop walks the list rather than the file and removes each selected name except "0 -
        // Inconnu", so that entry survives a group deletion.
        for (int i = 0; i < liste->count(); ++i) {
            const QListWidgetItem *entree = liste->item(i);
            if (entree->isSelected() && entree->text() != FaiInconnu)
                fichier.remove(Cles::SectionSmtp, entree->text());
        }
    }

    // The main window loses its choice and shows the first entry again.
    VerifierParametrage(fenetre.listePrincipale());
    VerifierParametrage(fenetre);
}

void VerifierParametrage(fMain &fenetre)
{
    VerifierParametrage(fenetre.cmbSMTP);
}

fFAI *AfficherFAI(fMain &fenetre)
{
    return AfficherFAI(fenetre.cmbSMTP, &fenetre);
}

// For example, a first call builds and shows the window; a second call while it is visible raises
// it and returns that same pointer; a call after it has closed builds a new one.
fFAI *AfficherFAI(QComboBox *listePrincipale, QWidget *parent)
{
    // One provider window at a time: asked again, the open one comes forward.
    // A window that has closed is on its way out, even before it is deleted.
    static QPointer<fFAI> ouverte;
    if (ouverte && ouverte->isVisible()) {
        ouverte->raise();
        ouverte->activateWindow();
        return ouverte;
    }
    ouverte = new fFAI(listePrincipale, parent);
    ouverte->show();
    return ouverte;
}

} // namespace VexBas
