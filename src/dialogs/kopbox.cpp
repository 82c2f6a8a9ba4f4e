#include "dialogs/kopbox.h"

#include "dialogs/fbox.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>

#include <memory>
#include <new>

namespace kopBoxBas {

namespace {

class BoiteReelle : public MessageSeam
{
public:
    int afficher(const Appel &appel) override { return afficherFBox(appel); }
};

BoiteReelle g_boiteReelle;
MessageSeam *g_seam = nullptr;

// The box is made by the first call and kept, hidden, for the next ones, so
// that it stays where the user left it. g_boiteOuverte: it is on screen,
// waiting for an answer.
QPointer<fBox> g_boite;
bool g_boiteOuverte = false;

} // namespace

int KopBox(const QString &prompt, int style, const QString &title, const QString &caption1,
           const QString &caption2, const QString &caption3)
{
    return messageSeam()->afficher(Appel{prompt, style, title, caption1, caption2, caption3});
}

MessageSeam *messageSeam()
{
    return g_seam ? g_seam : &g_boiteReelle;
}

MessageSeam *setMessageSeam(MessageSeam *seam)
{
    MessageSeam *precedent = g_seam;
    g_seam = seam;
    return precedent;
}

KopBoxEnregistreur::KopBoxEnregistreur()
    : m_precedent(setMessageSeam(this))
{
}

KopBoxEnregistreur::KopBoxEnregistreur(QList<int> reponsesPrevues)
    : reponses(std::move(reponsesPrevues))
    , m_precedent(setMessageSeam(this))
{
}

KopBoxEnregistreur::~KopBoxEnregistreur()
{
    setMessageSeam(m_precedent);
}

int KopBoxEnregistreur::afficher(const Appel &appel)
{
    appels.append(appel);
    return reponses.isEmpty() ? 0 : reponses.takeFirst();
}

int afficherFBox(const Appel &appel)
{
    int reponse = 0;
    bool curseurPose = false;
    try {
        // The kept box is busy when a message arrives while it waits (a
        // network event, say): this message gets a box of its own, so neither
        // caller loses its prompt nor its answer.
        std::unique_ptr<fBox> boitePropre;
        fBox *boite = nullptr;
        bool nouvelle = true;
        if (g_boiteOuverte) {
            boitePropre = std::make_unique<fBox>();
            boite = boitePropre.get();
        } else {
            nouvelle = !g_boite;
            if (nouvelle)
                g_boite = new fBox;
            boite = g_boite;
        }

        boite->preparer(appel.prompt, appel.style, appel.title, appel.caption1,
                        appel.caption2, appel.caption3);
        // A new box comes up centred, at the size of its first message; a
        // kept one stays where the user left it.
        if (nouvelle)
            boite->centrer();

        QApplication::beep();
        // Pushed over whatever pointer the caller shows (a wait cursor, say),
        // and popped once answered, which brings that one back.
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        curseurPose = true;

        const bool partagee = !boitePropre;
        if (partagee)
            g_boiteOuverte = true;
        boite->exec();
        if (partagee)
            g_boiteOuverte = false;

        // Read before anything else runs: a message shown by the events below
        // would reuse the box.
        reponse = boite->BoutonChoisi();
        // Closed by the user: the next call makes a new box, centred again.
        if (partagee && boite->fermeeParUtilisateur())
            delete g_boite.data();

        QCoreApplication::processEvents();
    } catch (const std::bad_alloc &) {
        QMessageBox erreur(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                           texteErreur(7, QStringLiteral("Mémoire insuffisante")),
                           QMessageBox::Ok);
        erreur.exec();
    }
    if (curseurPose)
        QGuiApplication::restoreOverrideCursor();
    return reponse;
}

int plafondLignes(int hauteurEcranTwips)
{
    return hauteurEcranTwips > 11520 ? 45 : 30;
}

QString texteErreur(int numero, const QString &description)
{
    return QStringLiteral("Erreur %1 %2 dans la fonction 'KopBox'")
        .arg(QString::number(numero), description);
}

} // namespace kopBoxBas
