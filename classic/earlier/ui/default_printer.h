#pragma once

// Printing straight to the desktop's default printer: no dialog, one copy.

#include "platform/printing.h"

#include <functional>
#include <memory>

class QPrinter;

namespace jx {

// The desktop's default printer, set for a print; null when there is none.
std::unique_ptr<QPrinter> defaultPrinter();

class DefaultPrinter : public DocumentPrinter {
public:
    // Where each print goes: the default printer, or what a test chooses in its place.
    using Choose = std::function<std::unique_ptr<QPrinter>()>;
    DefaultPrinter();
    explicit DefaultPrinter(Choose choose);
    // Failed when there is no default printer or the job failed.
    PrintOutcome print(QTextDocument& document, PrintWatch& watch) override;

private:
    Choose choose_;
};

} // namespace jx
