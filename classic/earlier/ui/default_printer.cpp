#include "classic/earlier/ui/default_printer.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace jx {

bool DefaultPrinter::print(QTextDocument& document, QWidget*) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setCopyCount(1);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

} // namespace jx
