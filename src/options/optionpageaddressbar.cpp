/*
 * Passes the address bar's option category and button label to the shared bar page.
 */
#include "optionpageaddressbar.h"

#include "comsystem.h"
#include "optioncontext.h"

using namespace Qt::StringLiterals;

COptionPageAddressBar::COptionPageAddressBar(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionBarPage(title, context.system, OptionAddressBar, u"移動ボタン(&M):"_s, parent)
{
}
