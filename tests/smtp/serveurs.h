#pragma once

// The servers the SMTP tests talk to, all on 127.0.0.1 and started per test:
// aiosmtpd with a handler that writes what it received to a file, and a
// scripted server that plays one scenario and keeps a journal of the
// dialogue. Both are killed when the object goes.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A Python that can run aiosmtpd, or empty when none is installed.
QString pythonAvecAiosmtpd();
// Any Python 3.
QString python();

// A port on 127.0.0.1 on which nothing listens right now.
quint16 portLibre();

class ServeurAiosmtpd
{
public:
    ServeurAiosmtpd();
    ~ServeurAiosmtpd();

    // Starts the server and waits (bounded) until it accepts connections.
    bool demarrer();
    quint16 port() const { return m_port; }

    // What the handler wrote for the last message, empty until one came.
    QJsonObject recu() const;
    QString erreurs();

private:
    QTemporaryDir m_dossier;
    QProcess m_processus;
    quint16 m_port = 0;
};

class ServeurScenario
{
public:
    struct Entree
    {
        char sens; // 'c' client line, 's' server piece, 'f' client hung up
        QByteArray texte;
    };

    explicit ServeurScenario(const QString &scenario);
    ~ServeurScenario();

    // Starts the server and reads its port (bounded wait).
    bool demarrer();
    quint16 port() const { return m_port; }

    QList<Entree> journal() const;
    // The client lines, in order.
    QList<QByteArray> lignesClient() const;
    // The commands of the dialogue: client lines that start with a verb.
    QStringList commandes() const;
    bool clientParti() const;

private:
    QString m_scenario;
    QTemporaryDir m_dossier;
    QProcess m_processus;
    quint16 m_port = 0;
};
