#include "reloadintervaldialog.h"

#include "autoreloadtimer.h"

using namespace Qt::StringLiterals;

namespace {

constexpr CPageControlsDialog::Texts ReloadTexts{
    34323, // "自動更新の設定"
    34324, // "更新間隔(&T):"
    34325, // "秒"
    34326, // "自動更新の間隔を入力してください\n  (10～3600)"
};
// "3600" is the longest value the range allows.
constexpr int ReloadIntervalMaxChars = 4;

} // namespace

CReloadIntervalDialog::CReloadIntervalDialog(int current, QWidget *parent)
    : CPageControlsDialog(ReloadTexts, ReloadIntervalMin, ReloadIntervalMax, ReloadIntervalMaxChars,
                          current, parent)
{
    setObjectName(u"ReloadIntervalDialog"_s);
}
