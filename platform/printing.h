#pragma once

// Printing a rich text on a printer, whatever its length. Qt's text layout keeps positions in
// 26.6 fixed point, about 33.5 million device pixels: a document laid out whole at a printer's
// 1,200 dpi ends after about 2,390 A4 pages and prints blank past that. So the text is laid out
// and printed a part at a time, each part starting where a page of the whole text starts: every
// page looks as QTextDocument::print makes it (2 cm margins, the page number at its foot, the
// numbers running on), and only one part's layout is held at a time.

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <string>

class QPrinter;
class QProgressDialog;
class QTextDocument;
class QWidget;

namespace jx {

enum class PrintOutcome {
    Printed,
    Failed,    // the printer or the file refused, or the job broke off
    Cancelled, // the user stopped it and nothing was printed
    // The user stopped it on a printer that had taken pages already: a job that reached the
    // printer cannot be called back (Qt's print engines cannot abort one), so those pages
    // still print.
    CancelledAfterPages
};

// What a print tells of how far it is: `done` of `total`; false stops it.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    virtual bool progress(qint64 done, qint64 total) = 0;
};

// How long a print runs before its progress window shows: long enough that a short print
// shows none, short enough that the window is up within a second of the print dialog's OK.
inline constexpr std::chrono::milliseconds kProgressAfter{800};

// The window's sign that a print is at work: a busy cursor from the moment it is made, and when
// the work takes longer than `showAfter`, a progress window with Cancel over `parent`, modal, so
// that nothing changes what is being printed. Told how far the print is; answers whether to go
// on. The work begins with making the page, whose share of the time is not known: until the
// first copy starts, the window shows a busy bar.
class PrintWatch : public PrintProgress {
public:
    PrintWatch(QWidget* parent, const QString& label,
               std::chrono::milliseconds showAfter = kProgressAfter);
    ~PrintWatch() override;
    PrintWatch(const PrintWatch&) = delete;
    PrintWatch& operator=(const PrintWatch&) = delete;

    // The copy about to print (1-based) of how many: the progress runs over all of them.
    void startCopy(int copy, int copies);
    // How far the work is, `done` of `total` of the page being made or of this copy printed;
    // the window answers meanwhile. False once the user cancelled.
    bool progress(qint64 done, qint64 total) override;
    bool cancelled() const { return cancelled_; }
    // The work is over: the window closes and the cursor is the usual one again (before a
    // message about the print).
    void finish();

private:
    // The bar at `done` of `total` of the copy printing.
    void setShare(qint64 done, qint64 total);

    QWidget* parent_;
    QString label_;
    std::chrono::milliseconds showAfter_;
    QElapsedTimer started_;
    QElapsedTimer sinceEvents_;
    std::unique_ptr<QProgressDialog> window_;
    int copy_ = 1;
    int copies_ = 1;
    bool making_ = true; // no copy started yet: the page is being made
    bool cancelled_ = false;
    bool finished_ = false;
};

// What the program says when the user stopped a print: that nothing was printed, or that what
// was sent to the printer before still prints.
std::string printCancelledMessage(bool nothingPrinted);

// One job: `document` on `printer` as QTextDocument::print lays it out, in parts. A printer
// that prints to a file writes a new file beside it, only its user can read, that takes the
// file's name when it is whole: a failure or a Cancel leaves the old file as it was and no part
// of the new one. `progress` (may be null) hears of every page. The document is only read.
PrintOutcome printDocument(QPrinter& printer, QTextDocument& document, PrintProgress* progress);

// The most device pixels one part of a print may take, well inside the layout's 26.6 fixed
// point. A test may lower it to print in many parts.
inline constexpr qreal kPrintPartHeight = 16.0 * 1024 * 1024;

// printDocument with parts of at most `partHeight` device pixels.
PrintOutcome printDocument(QPrinter& printer, QTextDocument& document, PrintProgress* progress,
                           qreal partHeight);

} // namespace jx
