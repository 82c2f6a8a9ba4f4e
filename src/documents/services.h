#pragma once

// The system services the documents lean on, each behind one small interface:
// the printer dialog, the program launcher and the web-page opener (today's
// date is settings/calendrier.h). The real service is in place by default; a test puts a double in its
// stead for as long as the double lives, and gets the previous one back when
// it goes.

#include "settings/calendrier.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QPrinter;
class QWidget;

namespace VexBas {

// The printer dialog: lets the user choose the printer that receives the
// sheet. False when the user cancels.
class DialogueImprimante
{
public:
    virtual ~DialogueImprimante() = default;
    virtual bool choisir(QPrinter &imprimante, const QString &titre, QWidget *parent) = 0;
};

// Qt's print dialog, modal on the parent, with the given title.
class DialogueImprimanteSysteme : public DialogueImprimante
{
public:
    bool choisir(QPrinter &imprimante, const QString &titre, QWidget *parent) override;
};

DialogueImprimante &dialogueImprimante();
// nullptr puts the real dialog back; returns the one replaced.
DialogueImprimante *installerDialogueImprimante(DialogueImprimante *dialogue);

// Test double: answers as if the user had chosen to print to a PDF file (or
// cancelled), and records the title of each dialog.
class ImpressionVersPdf : public DialogueImprimante
{
public:
    explicit ImpressionVersPdf(QString fichierPdf, bool annuler = false);
    ~ImpressionVersPdf() override;
    ImpressionVersPdf(const ImpressionVersPdf &) = delete;
    ImpressionVersPdf &operator=(const ImpressionVersPdf &) = delete;

    bool choisir(QPrinter &imprimante, const QString &titre, QWidget *parent) override;

    QString fichierPdf;
    bool annuler;
    QStringList titres;

private:
    DialogueImprimante *m_precedent;
};

// The program launcher: starts a program with its arguments, one by one, no
// shell in between. False when the program could not be started.
class Lanceur
{
public:
    virtual ~Lanceur() = default;
    virtual bool demarrer(const QString &programme, const QStringList &arguments) = 0;
};

class LanceurSysteme : public Lanceur
{
public:
    bool demarrer(const QString &programme, const QStringList &arguments) override;
};

Lanceur &lanceur();
Lanceur *installerLanceur(Lanceur *nouveau);

// Test double: records each start and starts nothing.
class LanceurEnregistreur : public Lanceur
{
public:
    struct Demarrage
    {
        QString programme;
        QStringList arguments;
    };

    explicit LanceurEnregistreur(bool reussite = true);
    ~LanceurEnregistreur() override;
    LanceurEnregistreur(const LanceurEnregistreur &) = delete;
    LanceurEnregistreur &operator=(const LanceurEnregistreur &) = delete;

    bool demarrer(const QString &programme, const QStringList &arguments) override;

    bool reussite;
    QList<Demarrage> demarrages;

private:
    Lanceur *m_precedent;
};

// Opens a web page in the user's browser.
class OuvreurUrl
{
public:
    virtual ~OuvreurUrl() = default;
    virtual bool ouvrir(const QUrl &adresse) = 0;
};

class OuvreurUrlSysteme : public OuvreurUrl
{
public:
    bool ouvrir(const QUrl &adresse) override;
};

OuvreurUrl &ouvreurUrl();
OuvreurUrl *installerOuvreurUrl(OuvreurUrl *nouveau);

// Test double: records each address and opens nothing.
class OuvreurUrlEnregistreur : public OuvreurUrl
{
public:
    OuvreurUrlEnregistreur();
    ~OuvreurUrlEnregistreur() override;
    OuvreurUrlEnregistreur(const OuvreurUrlEnregistreur &) = delete;
    OuvreurUrlEnregistreur &operator=(const OuvreurUrlEnregistreur &) = delete;

    bool ouvrir(const QUrl &adresse) override;

    QList<QUrl> adresses;

private:
    OuvreurUrl *m_precedent;
};

// A web page in the browser, http and https only: anything else (a file, a
// program, another scheme) is refused before it reaches the opener.
bool ouvrirPageWeb(const QUrl &adresse);

} // namespace VexBas
