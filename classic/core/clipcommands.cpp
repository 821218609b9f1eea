/*
 * Carries out the main window's clip-list, export, import and collect commands on the document,
 * with every dialog, box and list selection going through the FolderViewHost. Exports build clip
 * lines with the cliplines functions and hand them to deliver, which fills either the clip list or
 * a file; a cut then applies a folder plan or clears the selected rows. Import takes lines from a
 * file or the clip list, lets planImport check them all first, and only then adds folders and
 * items.
 */
#include "classic/core/clipcommands.h"

#include "base/text.h"
#include "classic/core/search.h"
#include "classic/core/textfiles.h"

namespace jx {
namespace {

// Export files and the clip list take the same lines; a write failure is reported once
// and ends the command, lines already written stay.
bool deliver(Document& doc, FolderViewHost& host, const std::string& path,
             std::vector<std::string> lines) {
    // An empty path stands for the clip list: its previous lines are replaced by the new ones.
    if (path.empty()) {
        doc.clipList = std::move(lines);
        return true;
    }
    // ErrSave(1) is the failed-write box; returning false makes the caller skip the cut.
    if (!writeWholeFile(path, clipFileContent(lines))) {
        host.ErrSave(1);
        return false;
    }
    return true;
}

// The planned changes touch each position once, so the new texts go in first and the
// removals after them, each kind in one pass over the store.
void applyCut(Document& doc, const CutPlan& plan) {
    std::vector<std::pair<int, std::string>> changes;
    std::vector<char> removed;
    for (const auto& change : plan.items) {
        if (!change.remove) {
            changes.emplace_back(static_cast<int>(change.position), change.newText);
            continue;
        }
        // The flags are sized only once a removal turns up; plan positions are 1-based, hence the
        // minus one.
        if (removed.empty()) removed.assign(static_cast<std::size_t>(doc.items.count()), 0);
        removed[change.position - 1] = 1;
    }
    // New texts go in before the removals, while the plan's positions still point at the same
    // items.
    doc.items.setEach(changes);
    if (!removed.empty()) doc.items.removeMarked(removed);
    for (const auto& key : plan.removeFolders) {
        const int node = doc.tree.find(key);
        if (node != 0) {
            // A selected folder hands the selection to its parent before it is removed.
            if (doc.tree.selected() == node) doc.tree.select(doc.tree.parentOf(node));
            doc.tree.remove(node);
        }
    }
}

} // namespace

void FLExport(Document& doc, RunState& run, FolderViewHost& host, int mode) {
    const std::string key = run.CurrentFolderKey;
    auto lines = folderClipLines(doc.tree.nodes(), doc.items.texts(), key);
    if (!lines) return;
    std::string path;
    // Only mode 0 asks for a file (PreSave kind 4); the clip-list modes leave the path empty so
    // deliver fills the clip list.
    if (mode == 0) {
        path = host.PreSave(4);
        if (path.empty()) return;
    }
    // Only a cut (mode 2) whose lines were delivered goes on to retag or drop the originals,
    // planned from the store as it is now.
    if (!deliver(doc, host, path, std::move(*lines)) || mode != 2) return;
    applyCut(doc,
             planFolderCut(doc.tree.nodes(), doc.items.texts(), key, host.storeCutItemsInTrash()));
    host.DoReFresh();
}

void NTExport(Document& doc, RunState&, FolderViewHost& host, int mode) {
    const std::vector<std::size_t> rows = host.selectedRows();
    if (rows.empty()) return;
    std::string path;
    if (mode == 0) {
        path = host.PreSave(4);
        if (path.empty()) return;
    }
    if (!deliver(doc, host, path, itemClipLines(doc.items.texts(), rows)) || mode != 2) return;
    // The cut removes the same selected rows through the host, without asking.
    host.ClearItems(ClearMode::SelectedUnasked);
    host.DoReFresh();
}

void FLImport(Document& doc, RunState& run, FolderViewHost& host, int source, bool itemsOnly) {
    const std::string dest = run.CurrentFolderKey;
    // No answer means the current folder takes no imports; COLLECT always takes items only.
    const std::optional<bool> only = importItemsOnly(dest, itemsOnly);
    if (!only) return;
    std::vector<std::string> fileLines;
    if (source == 0) {
        const std::string path = host.PreSave(3);
        if (path.empty()) return;
        auto read = readExportLines(path);
        if (!read) {
            host.ErrSave(0);
            return;
        }
        fileLines = std::move(*read);
    }
    // Clip-list lines are read in place; they are cleared only after the import has gone through.
    const std::vector<std::string>& lines = source == 0 ? fileLines : doc.clipList;

    host.setProgress(true, {});
    auto showPercent = [&](int percent) { host.setProgress(true, std::to_string(percent) + "%"); };
    ImportLimits limits;
    // Run limits of zero or below fall back to the built-in ones.
    limits.maxFolders = static_cast<std::size_t>(run.MaxFolders > 0 ? run.MaxFolders : kMaxFolders);
    limits.maxItems = static_cast<std::size_t>(run.MaxItems > 0 ? run.MaxItems : kMaxItems);
    limits.imageCount = host.folderImageCount();
    limits.defaultFolderIcon = run.DefaultFolderIcon;
    const ImportPlan plan =
        planImport(lines, dest, *only, doc.tree.nodes(),
                   static_cast<std::size_t>(doc.items.count()), limits, showPercent);
    if (plan.outcome == ImportPlan::Outcome::MaxReached) host.MaxReachedMsg();
    // Any plan that is not Ready, the MaxReached case included, ends here with the document
    // unchanged.
    if (plan.outcome != ImportPlan::Outcome::Ready) {
        host.setProgress(false, "100%");
        return;
    }
    // Folders and items were checked together; adding them cannot fail half-way.
    const std::size_t total = plan.clipLineCount;
    std::size_t done = 0;
    auto step = [&] {
        ++done;
        // Only imports of more than 512 clip lines report this second half; e.g. 1,000 clip lines
        // with 500 added give 50 × 1,500 / 1,000 = 75%.
        if (total > 512) showPercent(importProgress(done, total, plan.lineCount));
    };
    for (const auto& f : plan.folders) {
        doc.tree.add(f.parentKey, f.key, f.caption, f.image,
                     SelectedImageFor(f.image, limits.imageCount));
        step();
    }
    doc.items.reserve(static_cast<std::size_t>(doc.items.count()) + plan.items.size());
    for (const auto& item : plan.items) {
        doc.items.append(item);
        step();
    }
    if (source != 0) doc.clipList.clear();
    host.DoReFresh();
    host.setProgress(false, "100%");
}

CollectResult collectFolder(Document& doc, std::string_view folderKey, int maxItems) {
    // The folder must be named and exist in the tree; the key is then compared upper-case.
    if (folderKey.empty() || !doc.tree.contains(folderKey)) return CollectResult::NoFolder;
    const std::string key = upperCase(folderKey);
    std::vector<std::string> added;
    for (const std::string& text : doc.items.texts()) {
        if (!belongsToSubtree(text, key)) continue;
        const auto blank = text.find(' ');
        // A text without a blank is collected whole; otherwise its folder key is replaced by
        // COLLECT.
        std::string collected =
            "COLLECT " + (blank == std::string::npos ? text : text.substr(blank + 1));
        if (collected.size() > kMaxItemLength) return CollectResult::TooLong;
        added.push_back(std::move(collected));
    }
    // Nothing is appended until every text and the total count have passed, so a failed collect
    // leaves the store as it was.
    if (static_cast<std::size_t>(doc.items.count()) + added.size() >
        static_cast<std::size_t>(maxItems))
        return CollectResult::MaxReached;
    for (auto& text : added)
        doc.items.append(std::move(text));
    return CollectResult::Added;
}

bool writeTextExport(const std::string& path, std::string_view text) {
    return writeWholeFile(path, textFileContent(text));
}

} // namespace jx
