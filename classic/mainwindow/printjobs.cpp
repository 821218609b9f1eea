#include "classic/mainwindow/printjobs.h"

#include <QPrintDialog>
#include <QPrinter>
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

PrintOutcome DialogPrintJobs::printCopy(QTextDocument& document, PrintWatch& watch) {
    return printDocument(printer(), document, &watch);
}

} // namespace jx
