#pragma once

// The printer for the preview and the notes pad: the printer dialog gives a number of
// copies, and each copy is one print job, so a failure can stop before the next copy.

#include <QString>
#include <memory>
#include <vector>

class QPrinter;
class QTextDocument;
class QWidget;

namespace jx {

class PrintJobs {
public:
    virtual ~PrintJobs() = default;
    // `InitPrnt`: the printer dialog; the number of copies, 0 after Cancel or a failure.
    virtual int InitPrnt(QWidget* parent) = 0;
    // Prints one copy on the printer chosen last; false when printing failed.
    virtual bool printCopy(QTextDocument& document) = 0;
};

// The desktop's printers through the print dialog.
class DialogPrintJobs : public PrintJobs {
public:
    DialogPrintJobs();
    ~DialogPrintJobs() override;
    int InitPrnt(QWidget* parent) override;
    bool printCopy(QTextDocument& document) override;

private:
    QPrinter& printer();
    std::unique_ptr<QPrinter> printer_;
};

// Prints to PDF files instead (tests, and printing without a printer): copy n goes to
// `<base>-<n>.pdf`. `copies` stands for the dialog's answer; `failAtCopy` (1-based, 0 never)
// makes that copy fail.
class PdfPrintJobs : public PrintJobs {
public:
    explicit PdfPrintJobs(QString base, int copies = 1) : base(std::move(base)), copies(copies) {}
    QString base;
    int copies = 1;
    int failAtCopy = 0;
    int dialogs = 0;
    std::vector<QString> written;
    int InitPrnt(QWidget* parent) override;
    bool printCopy(QTextDocument& document) override;
};

} // namespace jx
