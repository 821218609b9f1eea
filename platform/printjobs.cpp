#include "platform/printjobs.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace jx {

bool showPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

DialogPrintJobs::DialogPrintJobs(Dialog dialog) : dialog_(std::move(dialog)) {}
DialogPrintJobs::~DialogPrintJobs() = default;

QPrinter& DialogPrintJobs::printer() {
    // Made at the first print: a printer loads the desktop's print back end and asks it for
    // its printers, which a start should not wait for. Kept after that, with the choices
    // made in its dialog.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

int DialogPrintJobs::InitPrnt(QWidget* parent) {
    printer().setCopyCount(1);
    if (!dialog_(printer(), parent)) return 0;
    const int copies = std::max(1, printer_->copyCount());
    // We print the copies one job at a time ourselves.
    printer_->setCopyCount(1);
    return copies;
}

PrintOutcome DialogPrintJobs::printCopy(QTextDocument& document, PrintProgress& progress) {
    return printDocument(printer(), document, &progress);
}

std::unique_ptr<QPrinter> defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setCopyCount(1);
    return printer;
}

DefaultPrintJobs::DefaultPrintJobs() : choose_(defaultPrinter) {}
DefaultPrintJobs::DefaultPrintJobs(Choose choose) : choose_(std::move(choose)) {}

int DefaultPrintJobs::InitPrnt(QWidget*) {
    return 1;
}

PrintOutcome DefaultPrintJobs::printCopy(QTextDocument& document, PrintProgress& progress) {
    // Looked up at each print: the desktop's default may have changed since the last.
    const std::unique_ptr<QPrinter> printer = choose_();
    if (!printer) return PrintOutcome::Failed;
    return printDocument(*printer, document, &progress);
}

PrintOutcome printCopies(PrintJobs& jobs, int copies, QWidget* parent, const QString& label,
                         const PageMaker& make) {
    PrintWatch watch(parent, label, jobs.progressAfter);
    PrintOutcome outcome = PrintOutcome::Printed;
    {
        QTextDocument page;
        page.setUndoRedoEnabled(false);
        if (!make(page, watch)) return PrintOutcome::Cancelled;
        for (int copy = 1; copy <= copies && outcome == PrintOutcome::Printed; ++copy) {
            watch.startCopy(copy, copies);
            outcome = jobs.printCopy(page, watch);
            if (outcome == PrintOutcome::Cancelled && copy > 1)
                outcome = PrintOutcome::CancelledAfterPages;
        }
    }
    watch.finish();
    return outcome;
}

namespace {

// Characters written between two questions to the progress: a few milliseconds of work.
constexpr qsizetype kTextPiece = 64 * 1024;

} // namespace

bool insertTextInPieces(QTextCursor& cursor, QStringView text, const QTextCharFormat& format,
                        PrintProgress& progress) {
    qsizetype at = 0;
    while (at < text.size()) {
        if (!progress.progress(at, text.size())) return false;
        qsizetype end = std::min(text.size(), at + kTextPiece);
        // A piece never parts a CR from its LF: each would start a line of its own.
        if (end < text.size() && end > at + 1 && text[end - 1] == u'\r' && text[end] == u'\n')
            --end;
        cursor.insertText(text.mid(at, end - at).toString(), format);
        at = end;
    }
    return true;
}

} // namespace jx
