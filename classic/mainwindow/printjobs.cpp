#include "classic/mainwindow/printjobs.h"

#include "platform/qtservices.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace jx {

DialogPrintJobs::DialogPrintJobs() = default;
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
    QPrintDialog dialog(&printer(), parent);
    if (dialog.exec() != QDialog::Accepted) return 0;
    const int copies = std::max(1, printer_->copyCount());
    // We print the copies one job at a time ourselves.
    printer_->setCopyCount(1);
    return copies;
}

bool DialogPrintJobs::printCopy(QTextDocument& document) {
    if (!makePrintFilePrivate(printer())) return false;
    document.print(&printer());
    return printer_->printerState() != QPrinter::Error;
}

int PdfPrintJobs::InitPrnt(QWidget*) {
    ++dialogs;
    return copies;
}

bool PdfPrintJobs::printCopy(QTextDocument& document) {
    const int n = static_cast<int>(written.size()) + 1;
    if (n == failAtCopy) return false;
    const QString path = base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!makePrintFilePrivate(printer)) return false;
    document.print(&printer);
    written.push_back(path);
    return printer.printerState() != QPrinter::Error;
}

} // namespace jx
