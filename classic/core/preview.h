#pragma once

// The readable text of items for the preview, the print layout and the notes pad. The text
// is core text (CR LF line breaks); the formatting runs and the selection are counted the
// way a rich-text document counts, one position per line break, so the window applies them
// unchanged.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// 1 preview (titles 12-point bold, text 8), 2 print layout (16 bold, 12), 3 append to the
// notes pad (no formatting).
enum PreviewMode : int { PreviewShow = 1, PreviewPrintLayout = 2, PreviewToNotes = 3 };

// Own font of the preview and the notes pad: Arial, 8 points, regular.
inline constexpr int kPreviewBaseSize = 8;

struct TextRun {
    std::size_t start = 0; // rich-text positions
    std::size_t length = 0;
    int pointSize = kPreviewBaseSize;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

struct PreviewText {
    // Modes 1 and 2: the whole new text of the preview; mode 3: the part appended to the notes
    // pad, the breaks before it included (CR LF breaks).
    std::string text;
    std::vector<TextRun> runs; // formatting over the base font, in order
    // Mode 3: the appended part, to be selected afterwards (rich-text positions in the pad).
    std::size_t selectStart = 0;
    std::size_t selectLength = 0;
};

// The preview of the items at the given 1-based store positions, in the order given (the
// selected rows in list order). Positions outside the store are skipped. `scheduler`
// selects the one-line reminder layout; `notesLength` is the rich-text length of the notes
// pad's text (mode 3 only): the pad's text itself stays as it is, only what follows it is built.
PreviewText buildItemPreview(std::span<const std::string> store,
                             std::span<const std::size_t> positions, int mode, bool scheduler,
                             std::size_t notesLength = 0);

// The text of a folder with all its subfolders: every item of the subtree in store order,
// except those whose body begins with one of "!@#$%^&*". Key compared in upper case.
PreviewText buildFolderPreview(std::span<const std::string> store, std::string_view folderKey,
                               int mode, std::size_t notesLength = 0);

// The start of a preview text (modes 1 and 2): its whole items up to the first that ends at or
// past `length` rich-text positions (an item's runs follow each other without a gap), the text
// as far as they go; the whole text when it is not longer. What a box shows of a text that
// nothing scrolls before it goes.
PreviewText previewHead(const PreviewText& preview, std::size_t length);

// Whether that text would hold anything: whether the subtree has an item it shows. Stops at
// the first.
bool folderPreviewHasItems(std::span<const std::string> store, std::string_view folderKey);

// Whether a body begins with one of the hidden-item markers "!@#$%^&*".
bool startsWithHiddenMarker(std::string_view body);

} // namespace jx
