#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// kopBoxBas: the program's input box, beside its message box. KopInBox shows
// the window fInBox and waits for the answer. Tests put a
// KopInBoxEnregistreur in its place: it records each call and answers from a
// script.
namespace kopBoxBas {

// Asks for one line of text. Returns the field's text when the user confirms
// with "OK" or Enter, an empty string after "Annuler", Escape or Alt+F4, so an
// empty answer means no answer. The box opens at xPos, yPos (twips) when
// given, otherwise where "OK" or "Annuler" last left it, centred the first
// time; either way wholly on the screen.
QString KopInBox(const QString &prompt, const QString &title, const QString &defaultText,
                 std::optional<int> xPos = std::nullopt,
                 std::optional<int> yPos = std::nullopt);

// One call of KopInBox, as the caller made it.
struct AppelSaisie
{
    QString prompt;
    QString title;
    QString defaultText;
    std::optional<int> xPos;
    std::optional<int> yPos;

    friend bool operator==(const AppelSaisie &a, const AppelSaisie &b)
    {
        return a.prompt == b.prompt && a.title == b.title && a.defaultText == b.defaultText
            && a.xPos == b.xPos && a.yPos == b.yPos;
    }
    friend bool operator!=(const AppelSaisie &a, const AppelSaisie &b) { return !(a == b); }
};

// What KopInBox hands each call to: the real box, or a test double.
class SaisieSeam
{
public:
    virtual ~SaisieSeam() = default;
    virtual QString saisir(const AppelSaisie &appel) = 0;
};

// The seam in use.
SaisieSeam *saisieSeam();
// Puts a seam in place and returns the one it replaces; nullptr puts the
// real box back.
SaisieSeam *setSaisieSeam(SaisieSeam *seam);

// Test double: takes KopInBox's place for as long as it lives, records every
// call and answers with the next scripted answer (an empty string, no answer,
// once they run out).
class KopInBoxEnregistreur : public SaisieSeam
{
public:
    KopInBoxEnregistreur();
    explicit KopInBoxEnregistreur(QStringList reponsesPrevues);
    ~KopInBoxEnregistreur() override;
    KopInBoxEnregistreur(const KopInBoxEnregistreur &) = delete;
    KopInBoxEnregistreur &operator=(const KopInBoxEnregistreur &) = delete;

    QString saisir(const AppelSaisie &appel) override;

    QList<AppelSaisie> appels;
    QStringList reponses;

private:
    SaisieSeam *m_precedent;
};

// The real box: fInBox, shown modally.
QString afficherFInBox(const AppelSaisie &appel);

} // namespace kopBoxBas
