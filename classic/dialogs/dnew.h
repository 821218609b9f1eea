#pragma once

// DNEW: the reminder editor. The main window's Add and Edit commands open it in the scheduler
// folder; New appends a Scheduler item, Update replaces the last selected one, then the main
// window is enabled and refreshed and the next reminder planned again. Invalid input is
// refused silently and the editor stays open. Every way out enables the main window.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "classic/core/document_model.h"
#include "classic/core/scheduleritem.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jx {

// What the editor needs of the main window.
struct ReminderEditorContext {
    Document* document = nullptr; // the item store `ASHW`
    RunState* run = nullptr;      // `MaxItems`
    QWidget* main = nullptr;      // `MAIN`: disabled while the editor is open
    // Store position of the last selected row of `SHW`; 0 when no row is selected.
    std::function<int()> lastSelectedRow;
    std::function<void()> refresh;      // DoReFresh
    std::function<void()> nextReminder; // `NextReminder` with a full search
    // The day the picker starts on when Edit meets a date that is no real day.
    ReminderDate today;
};

class DNEW : public QWidget {
    Q_OBJECT
public:
    // Top level and deleted on close, so it stays usable while MAIN is disabled.
    explicit DNEW(ReminderEditorContext context);

    // Add: time "06:30", the default text, New the default; the picker on `pickerDay`.
    static DNEW* openForNew(ReminderEditorContext context, const ReminderDate& pickerDay);
    // Edit: the fields split from the item, Update the default, New only below the limit.
    static DNEW* openForEdit(ReminderEditorContext context, const std::string& itemText);

    QLabel* A1 = nullptr;
    QDateEdit* BRWS = nullptr;
    QLineEdit* DTD = nullptr;
    QLineEdit* REMT = nullptr;
    std::array<QPushButton*, 2> OKK{}; // [0] New, [1] Update
    QPushButton* CCC = nullptr;

    void OKK_Click(int index);
    void CCC_Click();

    // The picker's day as year, month and day values.
    ReminderDate pickerDate() const;
    void setPickerDate(const ReminderDate& date);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int px(int twips) const;
    void focusDefaultButton();

    ReminderEditorContext context_;
    QPointer<QWidget> main_;
};

} // namespace jx
