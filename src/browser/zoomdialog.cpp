/*
 * Hands the zoom's texts, bounds and length limit to the shared dialog base class, adding only an
 * object name.
 */
#include "zoomdialog.h"

#include "zoomcontrol.h"

using namespace Qt::StringLiterals;

namespace {

constexpr CPageControlsDialog::Texts ZoomTexts{
    34321, // "表示サイズ入力"
    34322, // "表示サイズ(10～1000%)(&S):"
    0,
    0,
};

} // namespace

CZoomDialog::CZoomDialog(int current, QWidget *parent)
    : CPageControlsDialog(ZoomTexts, ZoomMin, ZoomMax, ZoomDialogMaxChars, current, parent)
{
    setObjectName(u"ZoomDialog"_s);
}
