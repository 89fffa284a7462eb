/*
 * Prints and previews the active page and shows its page setup and properties. One printer object,
 * made on first use, is shared by the dialogs, so a layout chosen in page setup holds for later
 * prints and previews. Printing goes straight from the view to the printer, while the preview
 * first turns the page into a PDF and draws that. Both run asynchronously, with m_jobView holding
 * the view until the job reports its end.
 */
#include "printcommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "mainframe.h"
#include "pagepropertiesdlg.h"
#include "webframe.h"
#include "webview.h"
#include "windowmanager.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

// The frame is the QObject parent and deletes this object with itself.
CPagePrinter::CPagePrinter(CMainFrame &frame)
    : QObject(&frame), m_frame(frame)
{
}

CPagePrinter::~CPagePrinter() = default;

QPrinter *CPagePrinter::printer() const
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

CWebView *CPagePrinter::ActiveView() const
{
    CWebFrame *active = m_frame.windowManager() ? m_frame.windowManager()->ActiveWindow() : nullptr;
    return active ? active->view() : nullptr;
}

void CPagePrinter::PageSetup()
{
    auto *dialog = new QPageSetupDialog(printer(), &m_frame);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CPagePrinter::Print()
{
    // The view can be closed while the dialog is open, so it is held by a guarded pointer.
    QPointer<CWebView> view = ActiveView();
    if (!view || IsBusy())
        return;
    auto *dialog = new QPrintDialog(printer(), &m_frame);
    dialog->setObjectName(u"PrintDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, view] {
        // Checked again on acceptance: the view may be gone or another job may have begun since
        // the dialog opened.
        if (!view || IsBusy())
            return;
        m_jobView = view;
        // Connected before printing starts, so the end cannot be missed. Single-shot, or each
        // further print of the same view would run the earlier handlers too.
        connect(
            view, &CEngineView::printFinished, this,
            [this](bool ok) {
                m_jobView = nullptr;
                Q_EMIT printFinished(ok);
            },
            Qt::SingleShotConnection);
        view->Print(printer());
    });
    dialog->open();
}

void CPagePrinter::PrintPreview()
{
    QPointer<CWebView> view = ActiveView();
    if (!view || IsBusy())
        return;
    m_jobView = view;
    // The preview draws its pages synchronously, which the engine cannot:
    // the page is made into a PDF first and the preview draws that.
    QPointer<CPagePrinter> self = this;
    view->enginePage()->PrintToPdf(
        [self](const QByteArray &pdf) {
            // The PDF may arrive after this object was destroyed.
            if (!self)
                return;
            // Cleared before the preview opens, so the job does not last as long as the preview
            // dialog. An empty PDF counts as failure and opens nothing.
            self->m_jobView = nullptr;
            Q_EMIT self->printFinished(!pdf.isEmpty());
            if (!pdf.isEmpty())
                self->ShowPreview(pdf);
        },
        printer()->pageLayout());
}

void CPagePrinter::ShowPreview(const QByteArray &pdf)
{
    auto *dialog = new QPrintPreviewDialog(printer(), &m_frame);
    dialog->setObjectName(u"PrintPreviewDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // File and document are children of the dialog: they last as long as it can repaint, and
    // deleting it on failure removes them too.
    auto *file = new QTemporaryFile(dialog);
    auto *document = new QPdfDocument(dialog);
    // The order matters: the document loads the file by name, so the bytes must be written and
    // flushed first.
    if (!file->open() || file->write(pdf) != pdf.size() || !file->flush()
        || document->load(file->fileName()) != QPdfDocument::Error::None) {
        delete dialog;
        return;
    }
    // Runs again whenever the preview needs repainting, for instance after a layout change, and
    // draws the whole document each time.
    connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [document](QPrinter *printer) {
        QPainter painter;
        if (!painter.begin(printer))
            return;
        // The printable area in device pixels: 8 by 10 inches at 600 dpi gives 4800 by 6000.
        const QRect target = printer->pageLayout().paintRectPixels(printer->resolution());
        for (int page = 0; page < document->pageCount(); ++page) {
            // A new sheet is begun before each page except the first, so three pages need two
            // calls and no blank sheet comes out in front.
            if (page > 0 && !printer->newPage())
                break;
            const QImage image = document->render(page, target.size());
            painter.drawImage(QRect(QPoint(0, 0), target.size()), image);
        }
        painter.end();
    });
    dialog->open();
}

void CPagePrinter::Properties()
{
    CWebFrame *active = m_frame.windowManager() ? m_frame.windowManager()->ActiveWindow() : nullptr;
    if (!active)
        return;
    CPagePropertiesDlg::ShowModal(active->GetDocumentTitle(), active->GetLocationUrl(), &m_frame);
}

void RegisterPrintCommands(CCommandDispatcher &commands, CMainFrame &frame, CPagePrinter &printer)
{
    const auto hasActive = [&frame](int) {
        return CCommandDispatcher::Enabled(frame.windowManager()->ActiveWindow() != nullptr);
    };
    // Printing also waits for the running job to end; page setup and properties need only an
    // active window.
    const auto canPrint = [&frame, &printer](int) {
        return CCommandDispatcher::Enabled(frame.windowManager()->ActiveWindow() != nullptr && !printer.IsBusy());
    };
    commands.Register(Cmd::PageSetup, [&printer](int) { printer.PageSetup(); }, hasActive);
    commands.Register(Cmd::Print, [&printer](int) { printer.Print(); }, canPrint);
    commands.Register(Cmd::PrintPreview, [&printer](int) { printer.PrintPreview(); }, canPrint);
    commands.Register(Cmd::Properties, [&printer](int) { printer.Properties(); }, hasActive);
}
