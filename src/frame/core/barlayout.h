#pragma once

// Names and checks for the docking layout kept under "CtrlBars": one section
// "%s-%d" per bar (profile name and control id) with the bar's sizes, plus
// the list of bars the stored layout names.

#include <QList>
#include <QString>

namespace BarLayout {
inline constexpr QStringView ProfileName = u"CtrlBars";

QString BarSection(const QString &profileName, int barId); // "CtrlBars-36006"
QString EncodeBarIds(const QList<int> &ids); // "36005,36006,36007"
// The stored layout is restored only when it names bars and every one of
// them exists now.
bool NamesOnlyExistingBars(const QString &storedIds, const QList<int> &existing);
} // namespace BarLayout
