/*
 * Prints a document straight to the desktop's default printer, at high resolution and one copy,
 * with no dialog. A test can hand in its own source of printers in its place.
 */
#include "classic/earlier/ui/default_printer.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace jx {

std::unique_ptr<QPrinter> defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setCopyCount(1);
    return printer;
}

DefaultPrinter::DefaultPrinter() : choose_(defaultPrinter) {}
DefaultPrinter::DefaultPrinter(Choose choose) : choose_(std::move(choose)) {}

PrintOutcome DefaultPrinter::print(QTextDocument& document, PrintWatch& watch) {
    // A new printer is chosen for every print; none at all means Failed before anything is laid
    // out.
    const std::unique_ptr<QPrinter> printer = choose_();
    if (!printer) return PrintOutcome::Failed;
    return printDocument(*printer, document, &watch);
}

} // namespace jx
