#include "classic/core/preview.h"

#include "base/text.h"
#include "classic/core/document_model.h"
#include "classic/core/search.h"

#include <algorithm>

namespace jx {
namespace {

constexpr std::string_view kBreak = "\r\n";

std::string fitted(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// Collects the items and builds the text and runs; the layout is the same for the
// folder text and the selected rows, only the scheduler line differs.
class Builder {
public:
    Builder(int mode, bool scheduler, std::size_t notesLength)
        : mode_(mode), scheduler_(scheduler),
          followsText_(mode >= PreviewToNotes && notesLength > 0) {
        if (mode_ >= PreviewToNotes) out_.selectStart = notesLength;
    }

    void reserve(std::size_t bytes, std::size_t items) {
        out_.text.reserve(out_.text.size() + bytes);
        if (mode_ < PreviewToNotes && !scheduler_) out_.runs.reserve(2 * items);
    }

    void add(std::string_view body) {
        if (scheduler_)
            addSchedulerLine(body);
        else
            addOrdinary(body);
    }

    PreviewText finish() {
        if (mode_ < PreviewToNotes && scheduler_ && !out_.text.empty())
            out_.runs.push_back({0, richLength(out_.text), kPreviewBaseSize, false});
        if (mode_ >= PreviewToNotes) out_.selectLength = richLength(out_.text);
        return std::move(out_);
    }

private:
    // Whether text stands before the next item: the built text, or the pad's own.
    bool textBefore() const { return followsText_ || !out_.text.empty(); }

    void addOrdinary(std::string_view body) {
        if (textBefore()) {
            out_.text += kBreak;
            out_.text += kBreak;
            if (mode_ < PreviewToNotes) position_ += 2;
        }
        const auto bar = body.find('|');
        const std::string_view title = body.substr(0, bar);
        const std::size_t before = out_.text.size();
        appendBarsAsLineBreaks(out_.text, body);
        out_.text += kBreak;
        if (mode_ >= PreviewToNotes) return;
        const bool print = mode_ == PreviewPrintLayout;
        const std::size_t titleLength = richLength(title);
        const std::size_t itemLength = richLength(std::string_view(out_.text).substr(before));
        out_.runs.push_back({position_, titleLength, print ? 16 : 12, true});
        position_ += titleLength;
        out_.runs.push_back({position_, itemLength - titleLength, print ? 12 : 8, false});
        position_ += itemLength - titleLength;
    }

    void addSchedulerLine(std::string_view body) {
        if (textBefore()) out_.text += kBreak;
        // A body without its two separators (never written by the reminder editor) shows
        // its missing parts as empty.
        const auto first = body.find('|');
        const std::string_view date = body.substr(0, first);
        std::string_view time, rest;
        if (first != std::string_view::npos) {
            const std::string_view after = body.substr(first + 1);
            const auto second = after.find('|');
            time = after.substr(0, second);
            if (second != std::string_view::npos) rest = after.substr(second + 1);
        }
        out_.text += fitted(date, 15);
        out_.text += fitted(time, 10);
        out_.text += rest;
    }

    int mode_;
    bool scheduler_;
    bool followsText_; // mode 3 after a pad that holds text
    std::size_t position_ = 0;
    PreviewText out_;
};

} // namespace

bool startsWithHiddenMarker(std::string_view body) {
    return !body.empty() &&
           std::string_view("!@#$%^&*").find(body.front()) != std::string_view::npos;
}

PreviewText buildItemPreview(std::span<const std::string> store,
                             std::span<const std::size_t> positions, int mode, bool scheduler,
                             std::size_t notesLength) {
    Builder builder(mode, scheduler, notesLength);
    // The text of many items is reserved whole: grown as it goes, it would be copied again at
    // every doubling. Each item adds its line breaks (a "|" becomes two bytes) and its gap.
    std::size_t bytes = 0;
    for (std::size_t pos : positions) {
        if (pos < 1 || pos > store.size()) continue;
        const std::string_view body = itemBody(store[pos - 1]);
        bytes += body.size() + static_cast<std::size_t>(std::ranges::count(body, '|')) + 8;
    }
    builder.reserve(bytes, positions.size());
    for (std::size_t pos : positions) {
        if (pos >= 1 && pos <= store.size()) builder.add(itemBody(store[pos - 1]));
    }
    return builder.finish();
}

namespace {

// The items of a folder's text: those of the subtree (`key` upper-cased) that are not hidden.
bool inFolderText(const std::string& text, const std::string& key) {
    return belongsToSubtree(text, key) && !startsWithHiddenMarker(itemBody(text));
}

} // namespace

PreviewText buildFolderPreview(std::span<const std::string> store, std::string_view folderKey,
                               int mode, std::size_t notesLength) {
    Builder builder(mode, false, notesLength);
    const std::string key = upperCase(folderKey);
    for (const std::string& text : store) {
        if (inFolderText(text, key)) builder.add(itemBody(text));
    }
    return builder.finish();
}

PreviewText previewHead(const PreviewText& preview, std::size_t length) {
    PreviewText head;
    std::size_t end = 0;
    for (const TextRun& run : preview.runs) {
        // A run that goes on from the one before belongs to its item (a title's text).
        if (end >= length && run.start != end) break;
        head.runs.push_back(run);
        end = run.start + run.length;
    }
    if (head.runs.size() == preview.runs.size()) return preview;
    head.text = preview.text.substr(0, richPrefixBytes(preview.text, end));
    return head;
}

bool folderPreviewHasItems(std::span<const std::string> store, std::string_view folderKey) {
    const std::string key = upperCase(folderKey);
    return std::any_of(store.begin(), store.end(),
                       [&key](const std::string& text) { return inFolderText(text, key); });
}

} // namespace jx
