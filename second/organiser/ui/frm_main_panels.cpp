// The calculator panel with its variables, and the scheduler panel.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "platform/boxtext.h"
#include "platform/codec.h"
#include "second/organiser/ui/frm_main.h"
#include "second/organiser/ui/icons.h"
#include "second/organiser/ui/widgets.h"

namespace jx {

namespace {

QColor dayColour(DayColour c) {
    switch (c) {
    case DayColour::Sunday:
        return QColor(0, 128, 0);
    case DayColour::Saturday:
        return QColor(0, 128, 128);
    case DayColour::Today:
        return QColor(0, 0, 128);
    case DayColour::Default:
        break;
    }
    return QColor();
}

} // namespace

// --- calculator ---

void frmMain::ShowCalcPanel(int mode) {
    using P = SecondFeatures::CalcPanel;
    const bool target = mode == -1 ? !cCalcWinBack->isVisible() : mode == 1;
    const P layout = build().calcPanel;
    // Only the full scheduler shares the place with the calculator.
    if ((mode == -1 || mode == 1) && layout == P::StripAndPanel && dDateWinBack) ShowDatePanel(0);
    if (cCalcWinBack->isVisible() == target) {
        if (mZNCalcShow) mZNCalcShow->setChecked(target); // Qt ticks a checkable entry by itself
        return;
    }
    cCalcWinBack->setVisible(target);
    if (target) cCalcWinBack->raise();
    if (layout == P::StripAndPanel) {
        mZNCalcShow->setChecked(target);
        mZNCalc1->setVisible(target);
        for (QAction* a : mZNCalc)
            a->setVisible(target);
    } else if (layout == P::CollapsiblePanel) {
        // Open, the input reaches the button; closed, it reaches the short result.
        mZNCalcMenu->menuAction()->setVisible(target);
        cResult->setVisible(!target);
        QRect input = cText->geometry();
        input.setRight((target ? cButton->geometry().left() : cResult->geometry().left()) - 1);
        cText->setGeometry(input);
        cCalcWinInputChange();
    }
}

void frmMain::cCalcWinInputChange() {
    using P = SecondFeatures::CalcPanel;
    const std::string term = fromQt(cCalcWinInput->text());
    switch (build().calcPanel) {
    case P::StripAndPanel: {
        // Two calls, as the two displays are filled one after the other: "rnd" may differ.
        const std::string panel = calc(term, 0, 0, CalcVarCount);
        showCalcResults(panel, calc(term, 0, 0, CalcVarCount));
        break;
    }
    case P::StripTogglesPanel: {
        // The strip answers console words with the version text and leaves logic alone.
        const std::string panel = calc(term, 0, 0, CalcVarCount);
        showCalcResults(panel, calc(term, 1, 1, CalcVarCount));
        break;
    }
    case P::CollapsiblePanel:
        // Only the visible result box is evaluated.
        if (cCalcBack->isVisible()) {
            cLongResult->setText(toQt(calc(term, 0, 0, CalcVarCount)));
            cLongResult->setCursorPosition(0);
        } else {
            cResult->setResult(toQt(calc(term, 1, 1, CalcVarCount)));
        }
        break;
    }
}

void frmMain::showCalcResults(const std::string& panel, const std::string& strip) {
    // A result wider than its box must not read as another number: the panel shows its
    // start (the rest scrolls into view), the strip leaves out its middle visibly.
    cCalcWinResult->setText(toQt(panel));
    cCalcWinResult->setCursorPosition(0);
    if (cCalcMenuResult) cCalcMenuResult->setResult(toQt(strip));
}

void frmMain::fillVariablesList() {
    cCalcWinVarList->clear();
    for (int i = 0; i < CalcVarCount; ++i)
        cCalcWinVarList->addItem(toQt(variableRowText(i, CalcVar[i])));
    cCalcWinVarList->setCurrentRow(-1);
}

void frmMain::mZNCalcClick(int index) {
    const QList<QListWidgetItem*> selected = cCalcWinVarList->selectedItems();
    const int row = selected.isEmpty() ? -1 : cCalcWinVarList->row(selected.front());
    std::optional<std::string> answer;
    if (index == CalcVarEdit && row >= 0 && row < CalcVarCount)
        answer = seams_.prompter->input("Enter new value.", "Edit value", CalcVar[row]);
    std::string input = fromQt(cCalcWinInput->text());
    const CalcVarOutcome out =
        runVariablesCommand(CalcVar, index, row, input, fromQt(cCalcWinResult->text()), answer);
    if (out.rowChanged)
        cCalcWinVarList->item(row)->setText(toQt(variableRowText(row, CalcVar[row])));
    if (out.listRebuilt) fillVariablesList();
    if (out.inputChanged) {
        const QSignalBlocker quiet(cCalcWinInput);
        cCalcWinInput->setText(toQt(input));
    }
    // Results that read a variable follow its new value at once.
    cCalcWinInputChange();
}

// --- scheduler ---

void frmMain::ShowDatePanel(int mode) {
    if (!dDateWinBack) return;
    const bool full = build().scheduler == SecondFeatures::Scheduler::Full;
    const bool target = mode == -1 ? !dDateWinBack->isVisible() : mode == 1;
    if ((mode == -1 || mode == 1) && full) ShowCalcPanel(0);
    if (dDateWinBack->isVisible() == target) {
        if (mDateShow) mDateShow->setChecked(target);
        return;
    }
    dDateWinBack->setVisible(target);
    if (target) dDateWinBack->raise();
    if (mDateShow) mDateShow->setChecked(target);
}

void frmMain::syncDatePanel() {
    syncing_ = true;
    const QStyle* st = style();
    const auto showRow = [&](QListWidgetItem* item, const DateRow& row) {
        item->setText(toQt(row.text));
        item->setIcon(row.icon ? dayIcon(st) : QIcon());
        const QColor c = dayColour(row.colour);
        item->setData(Qt::ForegroundRole, c.isValid() ? QVariant(c) : QVariant());
        item->setData(Qt::UserRole, row.serial); // the row's key is "x" and the serial
    };
    const auto& rows = sched_.rows();
    if (sched_.takeRowsRebuilt()) {
        dBackWinDateList->clear();
        for (const DateRow& row : rows) {
            auto* item = new QListWidgetItem;
            showRow(item, row);
            dBackWinDateList->addItem(item);
        }
    } else {
        for (int i : sched_.takeChangedRows())
            if (i < dBackWinDateList->count()) showRow(dBackWinDateList->item(i), rows[i]);
    }
    const int selected = sched_.SelectedRow();
    if (selected >= 1 && selected <= dBackWinDateList->count()) {
        dBackWinDateList->setCurrentRow(selected - 1);
        dBackWinDateList->scrollToItem(dBackWinDateList->item(selected - 1));
    } else {
        dBackWinDateList->setCurrentRow(-1);
        dBackWinDateList->clearSelection();
    }
    if (boxText(*dDateWinText) != sched_.editorText())
        dDateWinText->setPlainText(toQtLines(sched_.editorText()));
    dDateWinText->setEnabled(sched_.editorEnabled());
    dDateWinDisplay->setText(toQt(sched_.caption()));
    dDateMenuDisplay->setText(toQt(sched_.stripText()));
    syncing_ = false;
}

void frmMain::dateRowChanged(int row) {
    if (syncing_ || row < 0) return;
    if (row + 1 == sched_.SelectedRow()) return; // the open day again: its editor stays as it is
    sched_.rowClicked(row + 1);
    syncDatePanel();
}

void frmMain::dDateWinAllClick() {
    sched_.allClicked();
    syncDatePanel();
}

void frmMain::dDateWinButtonClick() {
    sched_.todayClicked(seams_.clock->now());
    syncDatePanel();
}

void frmMain::dDateWinScrollerChange(int value) {
    if (syncing_) return;
    sched_.scrollerChanged(value);
    // Back to the middle, so that every arrow click is one change.
    {
        const QSignalBlocker quiet(dDateWinScroller);
        dDateWinScroller->setValue(1);
    }
    syncDatePanel();
}

void frmMain::dDateWinTimerTimer() {
    sched_.timerTick(seams_.clock->now());
    syncDatePanel();
}

} // namespace jx
