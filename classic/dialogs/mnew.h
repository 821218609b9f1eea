#pragma once

// MNEW: the folder-icon dialog. It works on the main tree's nodes directly, so every change
// shows at once; Close gives the selected folder the chosen picture, the close box and Escape
// do not.

#include <QWidget>
#include <array>
#include <functional>

class QListWidget;
class QPushButton;

namespace jx {

class FolderImageList;
class FolderTree;

struct FolderIconContext {
    FolderTree* tree = nullptr;
    int* defaultFolderIcon = nullptr; // the run state's `DefaultFolderIcon`
    const FolderImageList* images = nullptr;
    std::function<void()> treeChanged; // the main tree shows the new pictures
    std::function<void()> closed;      // every unload: the main window is enabled again
    QWidget* main = nullptr;           // `MAIN`: disabled while the dialog is open
};

class MNEW : public QWidget {
    Q_OBJECT
public:
    // The opening of the folder menu's icon entry: fills the list, selects the folder's
    // picture and shows the dialog, the main window disabled until it closes.
    static MNEW* open(FolderIconContext context);

    void ress();
    void APPSHEME_Click(int scheme);
    void SETDEFICON_Click();
    void RSTFLD_Click();
    void CCC_Click();

    QListWidget* PRICON;
    std::array<QPushButton*, 4> APPSHEME;
    QPushButton* CCC;
    QPushButton* SETDEFICON;
    QPushButton* RSTFLD;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit MNEW(FolderIconContext context);
    int selectedRow() const; // 1-based; 0 when none
    void selectRow(int row);
    void rowClicked();

    FolderIconContext context_;
};

} // namespace jx
