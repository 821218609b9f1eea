#include "platform/printing.h"

#include "base/files.h"
#include "platform/codec.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace jx {

// ---------------------------------------------------------------------------------------
// The watch

namespace {

// How often a print lets the window answer: often enough for Cancel and the repaint, seldom
// enough to cost nothing.
constexpr qint64 kEventTurnMs = 50;
constexpr int kProgressSteps = 1000;

} // namespace

PrintWatch::PrintWatch(QWidget* parent, const QString& label, std::chrono::milliseconds showAfter)
    : parent_(parent), label_(label), showAfter_(showAfter) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    started_.start();
    sinceEvents_.start();
    // The busy cursor shows before the work starts; what the user types meanwhile waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

PrintWatch::~PrintWatch() {
    finish();
}

void PrintWatch::finish() {
    if (finished_) return;
    finished_ = true;
    window_.reset();
    QApplication::restoreOverrideCursor();
}

void PrintWatch::startCopy(int copy, int copies) {
    copies_ = std::max(1, copies);
    copy_ = std::clamp(copy, 1, copies_);
    making_ = false;
    if (!window_) return;
    window_->setRange(0, kProgressSteps);
    setShare(0, 1);
}

bool PrintWatch::progress(qint64 done, qint64 total) {
    if (cancelled_) return false;
    if (finished_) return true;
    if (window_ && window_->wasCanceled()) {
        cancelled_ = true;
        return false;
    }
    const bool showNow = !window_ && started_.elapsed() >= showAfter_.count();
    if (!showNow && sinceEvents_.elapsed() < kEventTurnMs) return true;
    sinceEvents_.restart();
    if (showNow) {
        // While the page is made the bar only shows that the work goes on.
        window_ = std::make_unique<QProgressDialog>(label_, QStringLiteral("Cancel"), 0,
                                                    making_ ? 0 : kProgressSteps, parent_);
        window_->setObjectName(QStringLiteral("printProgress"));
        window_->setWindowTitle(label_);
        // Modal: nothing the user does may change what is being printed meanwhile.
        window_->setWindowModality(Qt::ApplicationModal);
        window_->setAutoClose(false);
        window_->setAutoReset(false);
        window_->setMinimumDuration(0);
        window_->show();
    }
    if (!window_) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    if (!making_) setShare(done, total);
    QCoreApplication::processEvents();
    cancelled_ = window_->wasCanceled();
    return !cancelled_;
}

void PrintWatch::setShare(qint64 done, qint64 total) {
    const double share = total > 0 ? static_cast<double>(std::clamp(done, qint64{0}, total)) /
                                         static_cast<double>(total)
                                   : 0.0;
    window_->setValue(static_cast<int>(kProgressSteps * ((copy_ - 1) + share) / copies_));
}

// ---------------------------------------------------------------------------------------
// Printing in parts

namespace {

// The layout's own limit: 26.6 fixed point in a 32-bit integer.
constexpr qreal kLayoutLimit = 2147483647.0 / 64;
// At most this many positions in a part, so that one part's layout stays small.
constexpr int kMostPartPositions = 128 * 1024;

// The resolution a document is laid out in before a printer scales it, as Qt's own printing
// takes it (the primary screen's, rounded).
int sourceDpi(Qt::Orientation orientation) {
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return qRound(orientation == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                                    : screen->logicalDotsPerInchY());
    return 100;
}

// The first line of a page of a laid-out part that a new part can start with: a line of a
// block of the top frame that is the first thing on its page, after the part's start.
struct PageStart {
    int position = 0;
    int page = 0; // 0: none
};

PageStart lastPageStart(QTextDocument& part, qreal pageHeight) {
    PageStart start;
    int reached = -1; // the page of the last thing met
    const auto pageOf = [pageHeight](qreal y) {
        return static_cast<int>(std::floor(y / pageHeight));
    };
    QAbstractTextDocumentLayout& layout = *part.documentLayout();
    for (auto it = part.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            // A table or a frame is never cut: it starts no part.
            const QRectF box = layout.frameBoundingRect(frame);
            reached = std::max(reached, pageOf(std::max(box.top(), box.bottom() - 1)));
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout* lines = block.layout();
        if (lines == nullptr) continue;
        const qreal top = lines->position().y();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int page = pageOf(top + line.y());
            const int position = block.position() + line.textStart();
            if (page > reached && page > 0 && position > 0) start = {position, page};
            reached = std::max(reached, page);
        }
    }
    return start;
}

// What a part's layout can take at most, from the formats the text uses: the tallest line,
// the room a block adds around its lines, and how few positions a wrapped line can hold.
struct LayoutBounds {
    qreal tallestLine = 0;
    qreal blockRoom = 0;
    int fewestPerLine = 1;
};

class PartPrinter {
public:
    PartPrinter(QPrinter& printer, QTextDocument& source, PrintProgress* watch, qreal partHeight)
        : printer_(printer), source_(source), watch_(watch), partHeight_(partHeight) {}

    PrintOutcome run() {
        const qint64 total = source_.characterCount() - 1;
        if (total <= 0) return PrintOutcome::Failed; // a blank page is no print
        setUpPage();
        int from = 0;
        int number = 1;
        while (from < total) {
            if (watch_ && !watch_->progress(from, total)) return cancelled();
            const int last = static_cast<int>(total);
            int end = partEnd(from, from, last, 0);
            std::unique_ptr<QTextDocument> part;
            int pages = 0;
            PageStart start;
            for (;;) {
                part = makePart(from, end);
                pages = part->pageCount();
                if (pages < 1 || part->documentLayout()->documentSize().height() >= kLayoutLimit)
                    return failed();
                if (end == last) break;
                // The last page goes on in the next part, which starts where that page starts.
                start = lastPageStart(*part, body_.height());
                if (start.page > 0) break;
                // No page of this part starts anew: a longer one, as far as the bound allows
                // on top of what this one took.
                const int longer = partEnd(from, end, last, pages * body_.height());
                if (longer <= end) break; // a page break of its own: never met in our texts
                end = longer;
            }
            int printNow = pages;
            int next = end;
            if (start.page > 0) {
                printNow = start.page;
                next = from + start.position;
            }
            for (int i = 0; i < printNow; ++i) {
                const qint64 done = from + qint64(next - from) * i / printNow;
                if (watch_ && !watch_->progress(done, total)) return cancelled();
                if (!nextPage()) return failed();
                drawPage(*part, i, number++);
            }
            from = next;
        }
        if (!painter_.end() || printer_.printerState() == QPrinter::Error)
            return PrintOutcome::Failed;
        return PrintOutcome::Printed;
    }

private:
    // As QTextDocument::print: 2 cm margins in the layout's source pixels, scaled to the
    // printer by the layout; the page number at the foot, right-aligned to the margin.
    void setUpPage() {
        if (printer_.pageLayout().margins(QPageLayout::Millimeter).isNull())
            printer_.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
        const qreal dpiX = sourceDpi(Qt::Horizontal);
        const qreal dpiY = sourceDpi(Qt::Vertical);
        marginX_ = static_cast<int>((2 / 2.54) * dpiX);
        marginY_ = static_cast<int>((2 / 2.54) * dpiY);
        scaleX_ = printer_.logicalDpiX() / dpiX;
        scaleY_ = printer_.logicalDpiY() / dpiY;
        body_ = QRectF(0, 0, printer_.width(), printer_.height());
        numberAt_ = QPointF(body_.width() - marginX_ * scaleX_,
                            body_.height() - marginY_ * scaleY_ +
                                QFontMetrics(source_.defaultFont(), &printer_).ascent() +
                                5 * printer_.logicalDpiY() / 72.0);
        bounds_ = layoutBounds();
    }

    LayoutBounds layoutBounds() const {
        LayoutBounds b;
        const QFont base = source_.defaultFont();
        qreal tallest = QFontMetricsF(base, &printer_).lineSpacing();
        qreal widest = QFontMetricsF(base, &printer_).maxWidth();
        qreal lineFactor = 1;
        qreal fixedLine = 0;
        bool objects = false; // images, tables, spacing: a line may hold a single position
        for (const QTextFormat& format : source_.allFormats()) {
            if (format.isImageFormat()) {
                objects = true;
                tallest = std::max(tallest, imageHeight(format.toImageFormat()));
            } else if (format.isCharFormat()) {
                const QTextCharFormat chars = format.toCharFormat();
                const QFontMetricsF metrics(chars.font().resolve(base), &printer_);
                tallest = std::max(tallest, metrics.lineSpacing());
                widest = std::max(widest, metrics.maxWidth());
                if (chars.hasProperty(QTextFormat::FontLetterSpacing) ||
                    chars.hasProperty(QTextFormat::FontWordSpacing))
                    objects = true;
            } else if (format.isBlockFormat()) {
                const QTextBlockFormat block = format.toBlockFormat();
                b.blockRoom =
                    std::max(b.blockRoom, (block.topMargin() + block.bottomMargin()) * scaleY_);
                if (block.lineHeightType() == QTextBlockFormat::ProportionalHeight)
                    lineFactor = std::max(lineFactor, block.lineHeight() / 100);
                else if (block.lineHeightType() != QTextBlockFormat::SingleHeight)
                    fixedLine = std::max(fixedLine, block.lineHeight() * scaleY_);
            } else if (format.isFrameFormat()) {
                objects = true;
                const QTextFrameFormat frame = format.toFrameFormat();
                b.blockRoom +=
                    2 *
                    (frame.topMargin() + frame.bottomMargin() + frame.padding() + frame.border()) *
                    scaleY_;
            }
        }
        b.tallestLine = std::max(tallest * lineFactor, tallest + fixedLine);
        // Two lines in a row hold at least what fits a line, when the first is no block's last:
        // the word that did not fit the first starts the second.
        const qreal textWidth = body_.width() - 2 * marginX_ * scaleX_;
        const qreal tab = source_.defaultTextOption().tabStopDistance() * scaleX_;
        widest = std::max({widest, tab, qreal(1)});
        const int fits = static_cast<int>(textWidth / widest);
        b.fewestPerLine = objects ? 1 : std::max(1, (fits - 1) / 2);
        return b;
    }

    qreal imageHeight(const QTextImageFormat& image) const {
        if (image.height() > 0) return image.height() * scaleY_;
        const QUrl name(image.name());
        const QVariant picture = source_.resource(QTextDocument::ImageResource, name);
        if (picture.typeId() == QMetaType::QImage)
            return picture.value<QImage>().height() * scaleY_;
        if (picture.typeId() == QMetaType::QPixmap)
            return picture.value<QPixmap>().height() * scaleY_;
        return body_.height(); // unknown: at most a page, as the layout places it
    }

    // The most device pixels positions [from, to) can take laid out in pages.
    qreal mostHeight(int from, int to) const {
        const qint64 blocks =
            source_.findBlock(to).blockNumber() - source_.findBlock(from).blockNumber() + 1;
        const qint64 lines = 2 * blocks + (to - from) / bounds_.fewestPerLine + 1;
        const qreal content = lines * bounds_.tallestLine + blocks * bounds_.blockRoom;
        const qreal page = body_.height();
        const qreal usable = page - 2 * marginY_ * scaleY_ - bounds_.tallestLine;
        const qreal pages = usable > 0 ? std::ceil(content / usable) + 1 : lines + 1;
        return pages * page;
    }

    // The end of the part that starts at `start` and reaches `from` so far, taking `used` device
    // pixels: as far as the height bound allows.
    int partEnd(int start, int from, int total, qreal used) const {
        const auto fits = [&](int end) { return used + mostHeight(from, end) <= partHeight_; };
        int low = from + 1;
        int high = std::min(total, start + kMostPartPositions);
        if (high <= from) return from;
        if (fits(high)) return high;
        if (used > 0 && !fits(low)) return from;
        while (low < high) {
            const int middle = low + (high - low + 1) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    }

    // Positions [from, to) of the text in a document laid out for the printer as Qt's own
    // printing lays out its copy of a document.
    std::unique_ptr<QTextDocument> makePart(int from, int to) {
        auto part = std::make_unique<QTextDocument>(&source_); // its images come from there
        part->setUndoRedoEnabled(false);
        part->setDefaultFont(source_.defaultFont());
        part->setDefaultTextOption(source_.defaultTextOption());
        part->setUseDesignMetrics(source_.useDesignMetrics());
        part->setIndentWidth(source_.indentWidth());
        QTextCursor range(&source_);
        range.setPosition(from);
        range.setPosition(to, QTextCursor::KeepAnchor);
        QTextCursor into(part.get());
        into.insertFragment(range.selection());
        // The block the part starts in keeps its looks; one that goes on from the page before
        // has neither its top margin nor its first line's indent again.
        const QTextBlock first = source_.findBlock(from);
        if (source_.frameAt(from) == source_.rootFrame()) {
            QTextBlockFormat format = first.blockFormat();
            if (from > first.position()) {
                format.setTopMargin(0);
                format.setTextIndent(0);
            }
            QTextCursor start(part.get());
            start.setBlockFormat(format);
            start.setBlockCharFormat(first.charFormat());
        }
        QTextFrameFormat frame = source_.rootFrame()->frameFormat();
        frame.setLeftMargin(marginX_);
        frame.setRightMargin(marginX_);
        frame.setTopMargin(marginY_);
        frame.setBottomMargin(marginY_);
        part->rootFrame()->setFrameFormat(frame);
        part->documentLayout()->setPaintDevice(&printer_);
        part->setPageSize(body_.size());
        return part;
    }

    bool nextPage() {
        if (painter_.isActive()) return printer_.newPage();
        // The job starts with its first page: a print stopped before has sent nothing.
        return painter_.begin(&printer_);
    }

    void drawPage(QTextDocument& part, int index, int number) {
        painter_.save();
        const QRectF view(0, index * body_.height(), body_.width(), body_.height());
        painter_.translate(body_.left(), body_.top() - view.top());
        painter_.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // The palette's text colour may be light; paper is white.
        context.palette.setColor(QPalette::Text, Qt::black);
        part.documentLayout()->draw(&painter_, context);
        painter_.setClipping(false);
        painter_.setFont(QFont(part.defaultFont()));
        const QString text = QString::number(number);
        painter_.drawText(qRound(numberAt_.x() - painter_.fontMetrics().horizontalAdvance(text)),
                          qRound(numberAt_.y() + view.top()), text);
        painter_.restore();
    }

    PrintOutcome failed() {
        if (painter_.isActive()) painter_.end();
        return PrintOutcome::Failed;
    }

    PrintOutcome cancelled() {
        if (!painter_.isActive()) return PrintOutcome::Cancelled;
        painter_.end();
        return PrintOutcome::CancelledAfterPages;
    }

    QPrinter& printer_;
    QTextDocument& source_;
    PrintProgress* watch_;
    qreal partHeight_;
    QPainter painter_;
    QRectF body_;
    QPointF numberAt_;
    int marginX_ = 0;
    int marginY_ = 0;
    qreal scaleX_ = 1;
    qreal scaleY_ = 1;
    LayoutBounds bounds_;
};

// Qt's PDF writer ends a whole file with this; a file cut short by a full disk does not.
bool endsWhole(const std::string& path) {
    QFile file(qtPath(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

} // namespace

PrintOutcome printDocument(QPrinter& printer, QTextDocument& document, PrintProgress* watch,
                           qreal partHeight) {
    const QString file = printer.outputFileName();
    if (file.isEmpty()) return PartPrinter(printer, document, watch, partHeight).run();
    // Printed to a new private file beside the chosen one, which takes its name when whole.
    PrintOutcome outcome = PrintOutcome::Failed;
    const bool kept = replaceFileByName(fsPath(file), [&](const std::string& newFile) {
        printer.setOutputFileName(qtPath(newFile));
        outcome = PartPrinter(printer, document, watch, partHeight).run();
        printer.setOutputFileName(file);
        return outcome == PrintOutcome::Printed && endsWhole(newFile);
    });
    if (outcome == PrintOutcome::CancelledAfterPages) return PrintOutcome::Cancelled;
    if (outcome == PrintOutcome::Printed && !kept) return PrintOutcome::Failed;
    return outcome;
}

std::string printCancelledMessage(bool nothingPrinted) {
    if (nothingPrinted) return "Printing cancelled: nothing was printed.";
    return "Printing cancelled: what was sent to the printer before still prints.";
}

PrintOutcome printDocument(QPrinter& printer, QTextDocument& document, PrintProgress* watch) {
    return printDocument(printer, document, watch, kPrintPartHeight);
}

} // namespace jx
