#pragma once

// "Up one level" (command 32826): the address one folder above the current
// location. Web addresses lose a final "/", "/index.htm" or "/index.html"
// first, so a folder's index page goes to the folder above; file: addresses,
// UNC paths ("\\server\share\..."), drive paths ("C:\...") and this
// platform's absolute paths ("/home/...") go up by their own separator and
// never above their root.

#include <QString>

#include <optional>

inline constexpr int GoUpCommand = 32826;

// nullopt: nothing to do (empty address, already at the top, no folder).
std::optional<QString> GoUpAddress(const QString &location);
