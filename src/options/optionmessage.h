#pragma once

// Questions and warnings of the options pages. The box is window-modal on
// the page's window and does not block: the answer arrives in a callback,
// so the dialog's own event loop keeps running and a test finds the box by
// its object name and answers it.

#include <QString>

#include <functional>

class QWidget;

// answered gets IDYES, IDNO, IDOK, ... (messagebox.h); it is not called when
// the page goes away before the box is answered.
void AskOptionMessage(QWidget *page, const QString &objectName, const QString &text,
                      const QString &caption, unsigned style, std::function<void(int result)> answered = {});

// "%1の設定を初期状態に戻しますか？" with the page title as %1 and caption,
// Yes/No and a question icon; reset runs on Yes.
void AskOptionReset(QWidget *page, const QString &title, std::function<void()> reset);

// The object name of the reset question.
inline constexpr char OptionResetQuestionName[] = "OptionResetQuestion";
