#pragma once

// Filling the two provider lists: the main window's combo and the list of
// the provider window. Both show the keys of the section "SMTP" as the file
// holds them when they are filled, in the lists' own order (see
// trierCommeLesListes), and nothing else ever adds to them.

class QComboBox;
class QListWidget;

namespace VexBas {

// Writes the default provider list first when it was never written, then
// empties the list, adds every entry and makes the first one current. The
// change of current entry is signalled once, after the list is full, as a
// choice of its first entry: the provider window fills its fields from it.
void VerifierParametrage(QComboBox *liste);
void VerifierParametrage(QListWidget *liste);

} // namespace VexBas
