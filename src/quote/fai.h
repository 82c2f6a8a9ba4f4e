#pragma once

// The internet providers the quote request can go through: the default list
// written on the first start, and the entries the provider lists show. The
// list itself lives in the settings file, section "SMTP": one key per
// provider, named by its display name and valued with its outgoing SMTP host
// (a host may carry its port, "host:port"). Every call reads or writes the
// file named by VexBas::FichierIni.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace VexBas {

// The entry that stands for "no provider": the quote then goes to the
// clipboard. It cannot be deleted from the provider window.
inline constexpr QStringView FaiInconnu = u"0 - Inconnu";

struct FaiParDefaut
{
    QStringView nom;
    QStringView hote;
};

// The default list, in the order it is written: "0 - Inconnu" with no host,
// then the 25 providers.
const std::array<FaiParDefaut, 26> &faiParDefaut();

// Writes the default list, then "Paramétrage"/"Effectué" = "Oui". Keys
// already there keep their place and get the default host again; providers
// the user created stay as they are.
void ChargerFAIParDefaut();

// What the provider lists show: writes the default list first when the flag
// reads exactly "Non" (a missing flag does), then gives the entries of the
// section "SMTP" in the lists' order. An empty or missing section gives one
// empty entry.
QStringList entreesFai();

// The entries in the order the list controls keep them: alphabetical in the
// user's language, case ignored; names equal but for case keep the file's order.
QStringList trierCommeLesListes(QStringList entrees);

// The host stored for a provider, empty when it has none.
QString hoteFai(const QString &nom);

} // namespace VexBas
