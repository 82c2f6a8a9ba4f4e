/*
 * Runs the console calculator: the standard streams, wrapped as Qt devices with errors unbuffered,
 * go with the arguments to CalcCli::executer, whose status becomes the exit code once the output
 * is flushed.
 */
#include "calc_cli.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexomar-calc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXOMAR_VERSION));

    QFile in;
    QFile out;
    QFile err;
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    const int status = CalcCli::executer(QCoreApplication::arguments(), in, out, err);
    out.flush();
    return status;
}
