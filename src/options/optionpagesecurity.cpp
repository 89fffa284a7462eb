#include "optionpagesecurity.h"

#include "optioncontext.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageSecurity::COptionPageSecurity(const QString &title, const COptionContext &, QWidget *parent)
    : COptionPage(title, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"（準備中）"_s, this));
    layout->addStretch();
}
