#pragma once

// CPP: the destination dialog of "copy to folder". It repeats the archive branch of the main
// tree and hands the chosen folder to the main window's `CopyNotes` (item mode, buttons `OKK`)
// or `CopyNodes` (folder mode, buttons `OKKM`). The main window is disabled while it is open
// and every way out enables it again; a refused operation leaves the dialog open.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "classic/core/document_model.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace jx {

class FolderImageList;

// What the dialog needs of the main window.
struct DestinationDialogContext {
    const Document* document = nullptr; // `TRE` and the item store (for the status text)
    QWidget* main = nullptr;            // `MAIN`: disabled while the dialog is open
    bool showStatusBar = false;         // layout option 7
    std::function<bool(const std::string& destination, bool move)> copyNotes;
    std::function<bool(const std::string& source, const std::string& destination, bool move)>
        copyNodes;
};

class CPP : public QWidget {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;           // the Folder key (bytes)
    static constexpr int ImageRole = Qt::UserRole + 2;         // picture number
    static constexpr int SelectedImageRole = Qt::UserRole + 3; // picture when selected, or 0

    // Top level and deleted on close, so it stays usable while MAIN is disabled.
    explicit CPP(DestinationDialogContext context);
    ~CPP() override;

    // Item mode: the selected items of the list go to the chosen folder.
    static CPP* openForItems(DestinationDialogContext context);
    // Folder mode: the folder `sourceKey` with its subtree goes below the chosen folder.
    static CPP* openForFolder(DestinationDialogContext context, const std::string& sourceKey);

    QTreeWidget* TX = nullptr;
    std::array<QPushButton*, 2> OKK{};  // item mode: [0] Move, [1] Copy
    std::array<QPushButton*, 2> OKKM{}; // folder mode: [0] Move, [1] Copy
    QPushButton* CCC = nullptr;
    std::array<QLabel*, 4> B{}; // B1..B4, decoration
    QLabel* STAT = nullptr;

    void OKK_Click(int index);
    void OKKM_Click(int index);
    void CCC_Click();
    void LayoutDestinationDialog();

    // The key of the selected node of `TX`; empty when none is selected.
    std::string selectedDestination() const;
    QTreeWidgetItem* nodeOfKey(const std::string& key) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int px(int twips) const;
    int twips(int pixels) const;
    void buildTree();
    void showPair(bool folderMode);

    DestinationDialogContext context_;
    QPointer<QWidget> main_;
    std::string sourceKey_;
    std::unique_ptr<FolderImageList> images_; // `TREX`
};

} // namespace jx
