#pragma once

// The program's string table: every user-visible text by its numeric id,
// compiled into the program from src/resources/strings/*.tsv (one file per
// subsystem, merged into one table on first use). A command text has the form
// "status-bar prompt\ntooltip"; a message text may hold "text\tcaption".

#include <QString>

// The text of id, or an empty string when the table has no such id.
QString LoadString(int id);
bool HasString(int id);
