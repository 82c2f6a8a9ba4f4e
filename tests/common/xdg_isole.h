#pragma once

// Points the freedesktop.org folders into a test's own folder, so that the
// PDF association and the documents folders are the test's alone: no
// installed application, no desktop session. The system's MIME types stay
// known, through a folder of their own.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

inline void isolerXdg(const QTemporaryDir &racine)
{
    const QString xdg = racine.filePath(QStringLiteral("xdg"));
    qputenv("XDG_CONFIG_HOME", (xdg + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (xdg + QStringLiteral("/config-sys")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (xdg + QStringLiteral("/data")).toLocal8Bit());
    const QString types = racine.filePath(QStringLiteral("types"));
    QDir().mkpath(types);
    QFile::link(QStringLiteral("/usr/share/mime"), types + QStringLiteral("/mime"));
    qputenv("XDG_DATA_DIRS", (xdg + QStringLiteral("/data-sys:") + types).toLocal8Bit());
    for (const char *variable : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                                 "LXQT_SESSION_CONFIG"})
        qunsetenv(variable);
}
