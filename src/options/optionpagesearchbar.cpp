#include "optionpagesearchbar.h"

#include "comsystem.h"
#include "optioncontext.h"

using namespace Qt::StringLiterals;

COptionPageSearchBar::COptionPageSearchBar(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionBarPage(title, context.system, OptionSearchBar, u"検索ボタン(&M):"_s, parent)
{
}
