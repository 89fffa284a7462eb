#pragma once

// "名前を付けて保存" (command 32778): saves the window's page where the user
// says. An HTML page is saved as one MHTML file or as a complete page (the
// page with a folder of its parts); the file dialog proposes the single-file
// form when "Option"/"Main" bit 0x1000 is set, the complete page otherwise,
// and the file type chosen in the dialog decides. Any other document (an
// image, a text file) is downloaded as it is, through the download manager.

#include "choosefile.h"

#include <QString>

#include <functional>
#include <optional>

class CWebFrame;
class QWidget;

// Asks where to save and as which type; nullopt when the user cancels. The
// program's chooser is ChooseFileWithFilter (folder remembered per purpose
// in "Directories.ini"); tests put their own.
using SavePathChooser = std::function<std::optional<ChosenFile>(
    QWidget *owner, const QString &defaultExtension, const QString &filter, const QString &purpose,
    const QString &proposedName)>;
void SetSaveAsChooser(SavePathChooser chooser); // empty: ChooseFileWithFilter again

// The purpose under which the chosen folder is remembered.
inline constexpr QStringView SaveAsPurpose = u"SaveAs";

// Starts the save; the format and the file dialog follow once the page has
// told its document type. False when there is no page to save.
bool SaveAs(CWebFrame &window, QWidget *owner);
