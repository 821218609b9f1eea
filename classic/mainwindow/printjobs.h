#pragma once

// The printer of the preview and the notes pad: the printer dialog gives a number of
// copies, and each copy is one print job, so a failure can stop before the next copy.

#include "platform/printing.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

namespace jx {

class PrintJobs {
public:
    virtual ~PrintJobs() = default;
    // `InitPrnt`: the printer dialog; the number of copies, 0 after Cancel or a failure.
    virtual int InitPrnt(QWidget* parent) = 0;
    // Prints one copy on the printer chosen last; `watch` hears how far it is and may stop it.
    virtual PrintOutcome printCopy(QTextDocument& document, PrintWatch& watch) = 0;

    // How long a print runs before its progress window shows.
    std::chrono::milliseconds progressAfter = std::chrono::seconds(1);
};

// The print dialog over `parent` for `printer`; true when the user chose to print.
bool showPrintDialog(QPrinter& printer, QWidget* parent);

// The desktop's printers through the print dialog: what every print of the main window
// takes. The dialog is a seam: a test answers it as a user would, choosing for instance a
// PDF file and a number of copies.
class DialogPrintJobs : public PrintJobs {
public:
    using Dialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
    explicit DialogPrintJobs(Dialog dialog = showPrintDialog);
    ~DialogPrintJobs() override;
    int InitPrnt(QWidget* parent) override;
    PrintOutcome printCopy(QTextDocument& document, PrintWatch& watch) override;

private:
    QPrinter& printer();
    Dialog dialog_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace jx
