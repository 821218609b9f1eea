#pragma once

// The main window's print path as a program has it (DialogPrintJobs), its print dialog
// answered as a user answers it: "Print to File (PDF)" into `pdf` with so many copies, or
// Cancel. Everything after the dialog is the program's own.

#include "platform/printjobs.h"

#include <QApplication>
#include <QCursor>
#include <QPrinter>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <functional>

namespace jx::test {

class PdfDialogPrintJobs : public PrintJobs {
public:
    explicit PdfDialogPrintJobs(QString pdf = {}, int copies = 1)
        : pdf(std::move(pdf)), copies(copies) {}

    QString pdf;                    // the file chosen in the dialog
    int copies = 1;                 // the dialog's answer; 0 is Cancel
    int resolution = 0;             // a printer of this resolution (0: the dialog's own)
    int failAtCopy = 0;             // that copy (1-based) goes where no file can be made
    std::function<void()> atDialog; // runs while the dialog is shown
    int dialogs = 0;
    int printed = 0;               // copies printed whole
    bool busyWhilePrinting = true; // every copy printed under the busy cursor
    double firstLetterSize = 0;    // the point size the last print's first letter printed at

    int InitPrnt(QWidget* parent) override { return jobs_.InitPrnt(parent); }

    PrintOutcome printCopy(QTextDocument& document, PrintProgress& progress) override {
        ++attempts_;
        firstLetterSize = letterSize(document);
        const QCursor* cursor = QApplication::overrideCursor();
        busyWhilePrinting = busyWhilePrinting && cursor && cursor->shape() == Qt::WaitCursor;
        const bool fail = attempts_ == failAtCopy;
        if (fail) printer_->setOutputFileName(pdf + QStringLiteral(".missing/copy.pdf"));
        const PrintOutcome outcome = jobs_.printCopy(document, progress);
        if (fail) printer_->setOutputFileName(pdf);
        if (outcome == PrintOutcome::Printed) ++printed;
        return outcome;
    }

private:
    static double letterSize(const QTextDocument& document) {
        const QTextBlock::iterator first = document.begin().begin();
        if (first.atEnd()) return 0;
        const QTextCharFormat format = first.fragment().charFormat();
        return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                              : document.defaultFont().pointSizeF();
    }

    int attempts_ = 0;
    QPrinter* printer_ = nullptr;
    DialogPrintJobs jobs_{[this](QPrinter& printer, QWidget*) {
        ++dialogs;
        printer_ = &printer;
        if (atDialog) atDialog();
        if (copies <= 0) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(copies);
        if (resolution > 0) printer.setResolution(resolution);
        return true;
    }};
};

} // namespace jx::test
