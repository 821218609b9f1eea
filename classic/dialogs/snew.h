#pragma once

// SNEW: the item editor, holding the main window disabled while open, for a new item (Add) or
// for the last selected row of its list (Edit); New and Update write the Item text into the
// store, then the main window is enabled and refreshed. Every way out enables it again.

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "classic/core/document_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace jx {

// What the editor needs of the main window.
struct ItemEditorContext {
    Document* document = nullptr;
    RunState* run = nullptr;
    // Store position of the last selected row of `SHW`; 0 when no row is selected.
    std::function<int()> lastSelectedRow;
    QWidget* main = nullptr;                 // `MAIN`: disabled while the editor is open
    std::function<void()> enableMain;        // MAIN enabled again
    std::function<void()> refresh;           // DoReFresh
    std::array<std::string, 8> columnTitles; // titles of the list's eight columns
    // Layout options 5, 6 and 7.
    bool showCalculatorBar = false;
    bool showCalculatorHelp = false;
    bool showStatusBar = false;
};

class SNEW : public QWidget {
    Q_OBJECT
public:
    // Top level and deleted on close, so it stays usable while MAIN is disabled.
    explicit SNEW(ItemEditorContext context);

    // Add: the opening state (empty text, New enabled and default, Update disabled).
    static SNEW* openForNew(ItemEditorContext context);
    // Edit: the item's body line by line, Update the default; New only when allowed.
    static SNEW* openForEdit(ItemEditorContext context, const std::string& itemText,
                             bool newAllowed);

    QTextEdit* NCOLS = nullptr;
    QTextEdit* CHEAD = nullptr;
    QCheckBox* MMX = nullptr;
    std::array<QPushButton*, 2> OKK{}; // [0] Update, [1] New
    QPushButton* CCC = nullptr;
    QWidget* CALCBACK = nullptr;
    QLineEdit* CALCTEXT = nullptr;
    QLineEdit* CALCSUME = nullptr;
    QLabel* A1 = nullptr;
    QLabel* STAT = nullptr;

    void OKK_Click(int index);
    void CCC_Click();
    void LayoutItemEditor();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int px(int twips) const;
    int twips(int pixels) const;
    void NCOLS_Change();
    void CALCTEXT_Change();

    ItemEditorContext context_;
    int calcBackTwips_ = 375;
    bool stored_ = false; // New or Update done: MAIN is enabled already
    bool inChange_ = false;
};

} // namespace jx
