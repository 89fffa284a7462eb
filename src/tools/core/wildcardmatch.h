#pragma once

// Whole-text wildcard match of the link filters: "*" matches any run of
// characters (the empty run too), "?" exactly one character, every other
// character itself. Runs in O(pattern x text) at worst: a failed star is
// retried from one place only, so no pattern backtracks exponentially.

#include <QStringView>

bool WildcardMatch(QStringView pattern, QStringView text, Qt::CaseSensitivity cs);
