#pragma once

// Printing the active page: page setup (32783), print (32784), print preview
// (32785) and the page's properties (32787). The paper and margins chosen in
// the page setup stay for the rest of the run. Every dialog is opened
// without waiting: the engine prints asynchronously and answers by signal.

#include <QObject>
#include <QPointer>

#include <memory>

class CCommandDispatcher;
class CMainFrame;
class CWebView;
class QPrinter;

class CPagePrinter final : public QObject
{
    Q_OBJECT

public:
    explicit CPagePrinter(CMainFrame &frame);
    ~CPagePrinter() override;

    void PageSetup();
    void Print();
    void PrintPreview();
    void Properties();
    // A page is being printed or prepared for the preview.
    bool IsBusy() const { return !m_jobView.isNull(); }
    // Made on first use: a printer loads the platform's print system, which
    // nothing needs until a print command is given.
    QPrinter *printer() const;

Q_SIGNALS:
    // The engine has finished with a print job (the preview's document included).
    void printFinished(bool ok);

private:
    CWebView *ActiveView() const;
    void ShowPreview(const QByteArray &pdf);

    CMainFrame &m_frame;
    mutable std::unique_ptr<QPrinter> m_printer;
    QPointer<CWebView> m_jobView; // the page of the job under way; gone with its window
};

void RegisterPrintCommands(CCommandDispatcher &commands, CMainFrame &frame, CPagePrinter &printer);
