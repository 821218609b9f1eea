#pragma once

// Where a program's prints go: one seam for every print. The printer is chosen first (in the
// print dialog, or the desktop's default printer where a build prints straight to it); then
// the page is made and printed under the window's watch, each copy one print job, so that a
// failure stops before the next copy.

#include "platform/printing.h"

#include <QString>
#include <QStringView>
#include <chrono>
#include <functional>
#include <memory>

class QPrinter;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QWidget;

namespace jx {

class PrintJobs {
public:
    virtual ~PrintJobs() = default;
    // `InitPrnt`: chooses where the print goes; the number of copies, 0 after Cancel or a
    // failure.
    virtual int InitPrnt(QWidget* parent) = 0;
    // Prints one copy on the printer chosen last; `progress` hears how far it is and may stop
    // it.
    virtual PrintOutcome printCopy(QTextDocument& document, PrintProgress& progress) = 0;

    // How long a print runs before its progress window shows.
    std::chrono::milliseconds progressAfter = kProgressAfter;
};

// The print dialog over `parent` for `printer`; true when the user chose to print.
bool showPrintDialog(QPrinter& printer, QWidget* parent);

// The desktop's printers through the print dialog. The dialog is a seam: a test answers it as
// a user would, choosing for instance a PDF file and a number of copies.
class DialogPrintJobs final : public PrintJobs {
public:
    using Dialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
    explicit DialogPrintJobs(Dialog dialog = showPrintDialog);
    ~DialogPrintJobs() override;
    int InitPrnt(QWidget* parent) override;
    PrintOutcome printCopy(QTextDocument& document, PrintProgress& progress) override;

private:
    QPrinter& printer();
    Dialog dialog_;
    std::unique_ptr<QPrinter> printer_;
};

// The desktop's default printer, set for a print; null when there is none.
std::unique_ptr<QPrinter> defaultPrinter();

// Straight to the desktop's default printer: no dialog, one copy. A print fails when there is
// no default printer.
class DefaultPrintJobs final : public PrintJobs {
public:
    // Where each print goes: the default printer, or what a test chooses in its place.
    using Choose = std::function<std::unique_ptr<QPrinter>()>;
    DefaultPrintJobs();
    explicit DefaultPrintJobs(Choose choose);
    int InitPrnt(QWidget* parent) override;
    PrintOutcome printCopy(QTextDocument& document, PrintProgress& progress) override;

private:
    Choose choose_;
};

// Makes the page of a print, telling `progress` how far it is; false once the user stopped it.
using PageMaker = std::function<bool(QTextDocument& page, PrintProgress& progress)>;

// A print command once its printer is chosen with `copies` copies: from here on the window
// shows that it works (a PrintWatch over `parent`, labelled `label`); `make` makes the page,
// then the copies print, one job each, until one fails or the user stops. The watch is over
// when this returns, so that a message about the print can follow. Cancelled: nothing was
// printed; CancelledAfterPages: a copy, or pages of one, went to the printer before.
PrintOutcome printCopies(PrintJobs& jobs, int copies, QWidget* parent, const QString& label,
                         const PageMaker& make);

// Writes `text` in `format` at the cursor, a piece at a time, asking `progress` between the
// pieces: a long text keeps the window answering and can be stopped. False once stopped.
bool insertTextInPieces(QTextCursor& cursor, QStringView text, const QTextCharFormat& format,
                        PrintProgress& progress);

} // namespace jx
