#pragma once

// The visible text of a page (what the user reads, without markup or
// scripts), read in the isolated script world so that the page's own
// scripts can neither see nor change the request.

#include <QString>

#include <functional>

class CEnginePage;

// done gets at most maxChars characters of the text (empty when the page
// has none or is gone before it answers). Called later on this thread,
// never when page was destroyed first.
void RequestVisibleText(CEnginePage *page, int maxChars, std::function<void(const QString &)> done);
