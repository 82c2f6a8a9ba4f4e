#pragma once

#include <QList>
#include <QString>

// kopBoxBas: the program's message box. Every message, question and error
// report goes through KopBox, which by default shows the window fBox and
// waits for the answer. Tests put a KopBoxEnregistreur in its place: it
// records each call and answers from a script.
namespace kopBoxBas {

// Shows the prompt with the picture of the style (0 to 17) and up to three
// buttons; returns the index of the button pressed (0 for caption1), or 2
// when the box is closed through the window manager. An empty title shows
// "Avis", an empty caption1 "OK"; an empty caption2 or caption3 hides its
// button. A box asked for while another is open opens a box of its own.
int KopBox(const QString &prompt, int style = 0, const QString &title = QString(),
           const QString &caption1 = QString(), const QString &caption2 = QString(),
           const QString &caption3 = QString());

// One call of KopBox, as the caller made it.
struct Appel
{
    QString prompt;
    int style = 0;
    QString title;
    QString caption1;
    QString caption2;
    QString caption3;

    friend bool operator==(const Appel &a, const Appel &b)
    {
        return a.prompt == b.prompt && a.style == b.style && a.title == b.title
            && a.caption1 == b.caption1 && a.caption2 == b.caption2
            && a.caption3 == b.caption3;
    }
    friend bool operator!=(const Appel &a, const Appel &b) { return !(a == b); }
};

// What KopBox hands each call to: the real box, or a test double.
class MessageSeam
{
public:
    virtual ~MessageSeam() = default;
    virtual int afficher(const Appel &appel) = 0;
};

// The seam in use.
MessageSeam *messageSeam();
// Puts a seam in place and returns the one it replaces; nullptr puts the
// real box back.
MessageSeam *setMessageSeam(MessageSeam *seam);

// Test double: takes KopBox's place for as long as it lives, records every
// call and answers with the next scripted answer (0 once they run out).
class KopBoxEnregistreur : public MessageSeam
{
public:
    KopBoxEnregistreur();
    explicit KopBoxEnregistreur(QList<int> reponsesPrevues);
    ~KopBoxEnregistreur() override;
    KopBoxEnregistreur(const KopBoxEnregistreur &) = delete;
    KopBoxEnregistreur &operator=(const KopBoxEnregistreur &) = delete;

    int afficher(const Appel &appel) override;

    QList<Appel> appels;
    QList<int> reponses;

private:
    MessageSeam *m_precedent;
};

// The real box: fBox, shown modally.
int afficherFBox(const Appel &appel);

// The most lines the prompt box shows: 45 on a screen more than 11520 twips
// high, 30 otherwise; the scroll bar reaches the rest.
int plafondLignes(int hauteurEcranTwips);

// The text of the system box that reports a failure of KopBox itself.
QString texteErreur(int numero, const QString &description);

} // namespace kopBoxBas
