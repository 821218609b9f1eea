/*
 * Qt Test suite that drives the earlier main window of both builds, ClassicB2 and ClassicB9,
 * through its buttons, actions and slots and then checks the notebook the window edits. Each test
 * builds a Rig: a notebook of three folders and five items, hooks that count saves, quits, tray
 * calls and password calls, and the shown window. Dialogs opened by a command are reached through
 * openDialog. Tests queue answers in prompter.answers before a command that asks, and read the
 * text asked from prompter.shown. PdfDefaultPrinter sends prints to a PDF file so their pages can
 * be read back.
 */
#include "classic/earlier/ui/earlier_main_window.h"

#include "base/services.h"
#include "classic/core/earlier_format.h"
#include "classic/earlier/earlier_start.h"
#include "classic/earlier/ui/earlier_dialogs.h"
#include "platform/printjobs.h"
#include "platform/qtservices.h"
#include "tests/support/letters.h"
#include "tests/support/paste.h"
#include "tests/support/pdftext.h"
#include "tests/support/services.h"
#include "tests/support/taborder.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace jx {

namespace {

// The default printer stood for by a PDF file; counts the prints that reached it.
struct PdfDefaultPrinter {
    // Output path, set by the aggregate initializer; the factory reads it at each print, not when
    // it is built.
    QString pdf;
    int prints = 0;
    // Each call to the factory counts one print and returns a new high-resolution printer that
    // writes PDF to pdf. The lambda captures this, so a copy of the struct would still count into,
    // and print to the path of, the object it was copied from.
    DefaultPrintJobs printer{[this] {
        ++prints;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    }};
};

// One program's main window over a small notebook, with the hooks recorded.
struct Rig {
    // Tests read rig.notebook after window commands, so the window works on this object. window is
    // declared last and is therefore destroyed first, before the notebook it uses.
    EarlierNotebook notebook;
    ScriptedPrompter prompter;
    // Incremented by the hooks below; saves counts calls to the save hook whether or not the save
    // succeeds.
    int saves = 0, quits = 0, trays = 0, passwords = 0;
    // The value the save hook returns; set it to false to make Quit meet a failed save.
    bool saveSucceeds = true;
    // Each argument passed to the trayMode hook, in call order.
    std::vector<bool> trayModes;
    std::unique_ptr<EarlierMainWindow> window;

    // loaded = false gives a notebook that was never loaded, which Quit must not save. Items are a
    // folder key in capitals, a blank, the title, then body lines joined by "|": two in WORK, one
    // in WORK\LETTERS, one in HOME and one reminder, five in all, the count later tests compare
    // against.
    explicit Rig(BuildProfile profile, bool loaded = true) {
        notebook.path = "/tmp/notes.jtx";
        notebook.loaded = loaded;
        notebook.header.passwordField = earlierNoPasswordField();
        addEarlierFolders(notebook.tree, {"Work", "Work\\Letters", "Home"}, 0);
        for (const char* item : {"WORK First|a|b", "WORK Second", "WORK\\LETTERS Dear|x",
                                 "HOME Shop", "#SHEDULER 2001-02-03|08:00|Old"})
            notebook.items.append(item);
        notebook.notes = "pad";
        EarlierMainWindow::Hooks hooks;
        // The hooks capture this, so a Rig must stay where it was built; the unique_ptr member
        // already keeps it from being copied.
        hooks.save = [this] {
            ++saves;
            return saveSucceeds;
        };
        hooks.quit = [this] { ++quits; };
        hooks.toTray = [this] { ++trays; };
        hooks.trayMode = [this](bool on) { trayModes.push_back(on); };
        hooks.password = [this] { ++passwords; };
        // Built only after the notebook and hooks are complete. Tests that change the tree or the
        // notes call loadDocumentView again to redraw.
        window = std::make_unique<EarlierMainWindow>(features(profile), notebook, prompter, hooks);
        window->show();
        window->loadDocumentView();
    }
    EarlierMainWindow& w() { return *window; }

    // Searches the whole tree by exact caption and calls the click slot directly instead of
    // clicking with the mouse. QVERIFY returns from this helper only, so a missing caption fails
    // the test while the caller carries on.
    void clickFolder(const QString& caption) {
        const auto found = w().TRE->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        w().TRE_Click(found.front());
    }
    // Captions of the list's top-level rows in the order shown, which after sorting is not the
    // order of the store.
    QStringList firstColumn() const {
        QStringList out;
        for (int i = 0; i < window->SHW->topLevelItemCount(); ++i)
            out << window->SHW->topLevelItem(i)->text(0);
        return out;
    }
    // A real mouse click at the row's centre, so selection signals fire as they would for a user;
    // Qt::ControlModifier adds the row to the selection.
    void clickRow(const QString& title, Qt::KeyboardModifiers keys = {}) {
        const auto found = w().SHW->findItems(title, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        QTest::mouseClick(w().SHW->viewport(), Qt::LeftButton, keys,
                          w().SHW->visualItemRect(found.front()).center());
    }
    // Selects rows without the mouse, matched by first-column text, so every row with a matching
    // title is selected.
    void selectRows(const QStringList& titles) {
        w().SHW->clearSelection();
        for (int i = 0; i < w().SHW->topLevelItemCount(); ++i)
            if (titles.contains(w().SHW->topLevelItem(i)->text(0)))
                w().SHW->topLevelItem(i)->setSelected(true);
    }
    // Null both when no dialog is open and when the open one is of another type;
    // "!rig.dialog<X>()" is how tests check that a dialog closed.
    template <typename D> D* dialog() { return qobject_cast<D*>(window->openDialog()); }
};

// Counts the activations a window receives.
struct ActivationCount : QObject {
    int times = 0;
    // Counts WindowActivate only and hands every event on untouched, so the watched window behaves
    // as without the filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) ++times;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class EarlierWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Closed dialogs delete themselves later; no event loop runs between the tests.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Each box keeps its text when an empty clipboard is pasted into it; the notes stay "pad", as
    // Rig set them.
    void pasteFromAnEmptyClipboardChangesNoTextBox() {
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            auto& w = rig.w();
            test::pasteNothingInto(w.JTT, "notes pad");
            QCOMPARE(rig.notebook.notes, std::string("pad"));
            test::pasteNothingInto(w.PREV, "preview");
            rig.clickFolder("Work");
            w.sadd->click();
            auto* editor = rig.dialog<EarlierItemDialog>();
            QVERIFY(editor);
            // Typing first gives the box text that a paste emptying it would lose.
            QTest::keyClicks(editor->NCOLS, "typed");
            test::pasteNothingInto(editor->NCOLS, "item editor");
            QCOMPARE(editor->NCOLS->toPlainText(), QStringLiteral("typed"));
        }
    }

    // Title, body, then the buttons as they stand from left to right; a Tab typed into the
    // body would only have been refused by OK.
    void itemDialogTabWalksTitleBodyAndButtons() {
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            rig.clickFolder("Work");
            rig.w().sadd->click();
            auto* editor = rig.dialog<EarlierItemDialog>();
            QVERIFY(editor);
            QVERIFY(QTest::qWaitForWindowActive(editor));
            // Sorted by x because the buttons stand in a different order per build: b2 has OK,
            // TGL, Cancel, b9 TGL before OK, as addEditRemoveItems checks.
            QList<QWidget*> buttons{editor->OKK, editor->CCC, editor->TGL};
            std::sort(buttons.begin(), buttons.end(),
                      [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
            const QList<QWidget*> order = QList<QWidget*>{editor->NCAP, editor->NCOLS} + buttons;
            test::walkTabOrder(order);
            // walkTabOrder reports through the test framework; stopping here keeps one wrong step
            // from failing every check after it.
            if (QTest::currentTestFailed()) return;
            // Tab moved the focus on and put no tab character into the body.
            QVERIFY(editor->NCOLS->toPlainText().isEmpty());
            // Closes the editor so the next profile's Rig starts without an open dialog.
            editor->CCC->click();
        }
    }

    // Letters Windows-1252 lacks show as "?" the moment they are typed or pasted, in every
    // box that feeds the notebook; what OK takes is what the box shows.
    // These builds store titles, bodies, folder names and reminders with codes 32 to 126
    // only, any other byte coming back a blank, and so do jotterix-b9's scrambled notes ("|"
    // marking a line break there); jotterix-b2's notes are stored as they are.
    void boxesShowAtOnceWhatIsStored() {
        // What test::typeAndPasteSample leaves in a one-line box: the sample once as typed and
        // once as pasted, so it appears twice.
        const QString kept = QStringLiteral("Gr  e   ?? ?Gr  e   ?? ?");
        const std::string keptBytes = kept.toStdString();
        const QString cjk = QString::fromUtf8("\u65E5\u672C");
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            auto& w = rig.w();
            // Typed text goes after the existing "pad".
            w.JTT->moveCursor(QTextCursor::End);
            test::typeAndPasteSample(w.JTT);
            // "|" and a tab show where the builds differ: b2 keeps both as typed, b9 turns "|"
            // into a line break and the tab into a blank.
            test::typeLetters(w.JTT, QStringLiteral("|\t"));
            if (profile == BuildProfile::ClassicB2) {
                const QString asTyped = test::keptSample() + test::keptSample() + "|\t";
                QCOMPARE(w.JTT->toPlainText(), "pad" + asTyped);
                QCOMPARE(rig.notebook.notes,
                         "pad" + test::keptSampleBytes() + test::keptSampleBytes() + "|\t");
            } else {
                // Every byte outside 32 to 126 comes back a blank; "|" as a line break.
                const QString blanked = QStringLiteral("Gr  e   ?? ?");
                // The pad shows "\n" where the notebook holds "\r\n", so b9's notes store line
                // breaks as CR LF.
                QCOMPARE(w.JTT->toPlainText(), "pad" + blanked + blanked + "\n ");
                QCOMPARE(rig.notebook.notes, "pad" + (blanked + blanked).toStdString() + "\r\n ");
            }

            rig.clickFolder("Work");
            w.madd->click();
            auto* name = rig.dialog<EarlierFolderNameDialog>();
            QVERIFY(name);
            test::typeAndPasteSample(name->NNAM);
            QCOMPARE(name->NNAM->text(), kept);
            // Cancel leaves the tree as it was; only the box's display was under test.
            name->CCC->click();

            w.sadd->click();
            auto* editor = rig.dialog<EarlierItemDialog>();
            QVERIFY(editor);
            test::typeAndPasteSample(editor->NCAP);
            test::typeAndPasteSample(editor->NCOLS);
            QCOMPARE(editor->NCAP->text(), kept);
            QCOMPARE(editor->NCOLS->toPlainText(), kept);
            // These builds keep codes 32 to 126 only: letters without a byte become "?" and
            // pass.
            editor->NCAP->clear();
            editor->NCOLS->clear();
            test::typeLetters(editor->NCAP, cjk);
            test::typeLetters(editor->NCOLS, cjk);
            editor->OKK->click();
            QVERIFY(!rig.dialog<EarlierItemDialog>());
            QCOMPARE(rig.notebook.items.texts().back(), std::string("WORK ??|??"));
        }

        // Only b9 has reminders; b2HasItsCommandsAndLacksTheOthers finds no CALC in b2.
        Rig rig(BuildProfile::ClassicB9);
        // CALC shows the #Sheduler view, where sadd opens the reminder dialog instead of the item
        // editor.
        rig.w().CALC->click();
        rig.w().sadd->click();
        auto* reminder = rig.dialog<EarlierReminderDialog>();
        QVERIFY(reminder);
        test::typeAndPasteSample(reminder->REMT);
        QCOMPARE(reminder->REMT->text(), kept);
        reminder->REMT->clear();
        test::typeLetters(reminder->REMT, cjk);
        reminder->BRWS->setSelectedDate(QDate(2999, 1, 2));
        reminder->OKK->click();
        // Stored as "#SHEDULER date|time|text"; the time left blank gives the empty field between
        // the two "|".
        QCOMPARE(rig.notebook.items.texts().back(), std::string("#SHEDULER 2999-01-02||??"));
    }

    // An item's title and body show a letter beyond plain ASCII as the blank the file gives
    // back, and a "|" in the body as the line break it comes back as: OK stores what the
    // dialog shows, and the file and the Edit command give that back.
    void itemDialogShowsWhatTheFileGivesBack() {
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            auto& w = rig.w();
            rig.clickFolder("Home");
            w.sadd->click();
            auto* editor = rig.dialog<EarlierItemDialog>();
            QVERIFY(editor);
            // Traced: "é" and "€" have bytes outside 32 to 126 and become blanks, the CJK letter
            // has none and becomes "?", and the pasted tab and line break become blanks, giving
            // "Caf   ?! x y".
            test::typeLetters(editor->NCAP, QString::fromUtf8("Caf\u00E9 \u20AC\u65E5!"));
            test::pasteLetters(editor->NCAP, QStringLiteral("\tx\ny"));
            // In the body "|" becomes a line break, "é", "ÿ" and the tab become blanks, so "a|éb"
            // plus "|cÿ\td" shows as "a\n b\nc  d" and is stored with "|" for each break.
            test::typeLetters(editor->NCOLS, QString::fromUtf8("a|\u00E9b"));
            test::pasteLetters(editor->NCOLS, QString::fromUtf8("|c\u00FF\td"));
            const QString title = QStringLiteral("Caf   ?! x y");
            const QString body = QStringLiteral("a\n b\nc  d");
            QCOMPARE(editor->NCAP->text(), title);
            QCOMPARE(editor->NCOLS->toPlainText(), body);
            editor->OKK->click();
            QVERIFY(!rig.dialog<EarlierItemDialog>());
            const std::string stored = "HOME Caf   ?! x y|a| b|c  d";
            QCOMPARE(rig.notebook.items.texts().back(), stored);

            // Encoding and decoding with the build's rules must give back the stored text
            // unchanged.
            const EarlierFormatRules rules = earlierFormatRules(features(profile));
            const EarlierDecoded back = decodeEarlierDocument(
                encodeEarlierDocument(rig.notebook.tree, rig.notebook.items, rig.notebook.notes,
                                      rig.notebook.header, rules),
                rules);
            QCOMPARE(back.items.back(), stored);
            // The title as shown finds the row; Edit must open the item with the same title and
            // body the first dialog showed.
            rig.selectRows({title});
            w.chg->click();
            auto* again = rig.dialog<EarlierItemDialog>();
            QVERIFY(again);
            QCOMPARE(again->NCAP->text(), title);
            QCOMPARE(again->NCOLS->toPlainText(), body);
            again->CCC->click();
        }
    }

    // jotterix-b9's notes through its file: what the pad showed as the text was typed and
    // pasted is what the next start reads.
    void b9NotesComeBackFromTheFileAsShown() {
        // Traced: "a|béÿ日" shows "a\nb  ?" ("|" a break, two blanks, one "?"), then the pasted
        // "|x€|" adds "\nx \n"; each "\n" is "\r\n" in the notebook.
        Rig rig(BuildProfile::ClassicB9);
        auto& w = rig.w();
        w.JTT->moveCursor(QTextCursor::End);
        test::typeLetters(w.JTT, QString::fromUtf8("a|b\u00E9\u00FF\u65E5"));
        test::pasteLetters(w.JTT, QString::fromUtf8("|x\u20AC|"));
        const QString shown = QStringLiteral("pada\nb  ?\nx \n");
        QCOMPARE(w.JTT->toPlainText(), shown);
        QCOMPARE(rig.notebook.notes, std::string("pada\r\nb  ?\r\nx \r\n"));

        const EarlierFormatRules rules = earlierFormatRules(features(BuildProfile::ClassicB9));
        const std::string file = encodeEarlierDocument(
            rig.notebook.tree, rig.notebook.items, rig.notebook.notes, rig.notebook.header, rules);
        const EarlierDecoded back = decodeEarlierDocument(file, rules);
        QCOMPARE(back.notes, rig.notebook.notes);
        // A second Rig stands for the next start; the decoded notes replace its own before
        // loadDocumentView redraws the pad.
        Rig again(BuildProfile::ClassicB9);
        again.notebook.notes = back.notes;
        again.w().loadDocumentView();
        QCOMPARE(again.w().JTT->toPlainText(), shown);
    }

    void b2HasItsCommandsAndLacksTheOthers() {
        Rig rig(BuildProfile::ClassicB2);
        auto& w = rig.w();
        // A command a build lacks is a null pointer, so presence is checked on the pointer itself.
        QVERIFY(w.RENM && w.RESV1 && w.M1 && w.DEBG);
        QVERIFY(!w.SX && !w.SRX && !w.CALC && !w.SHALL && !w.TBX && !w.M6 && !w.SORTX);
        QVERIFY(w.DEBG->isVisible() && w.DEBG->isEnabled());
        // The title is "Jotterix - " followed by the notebook's path.
        QCOMPARE(w.windowTitle(), QStringLiteral("Jotterix - /tmp/notes.jtx"));
        // Three nodes: each selected in turn, the last one shown.
        QCOMPARE(w.CDIR->text(), QStringLiteral("Home"));
        // Home's one item, "HOME Shop", is all the list shows.
        QCOMPARE(rig.firstColumn(), QStringList{"Shop"});
        w.close();
        // In b2 the close box neither saves nor quits; quitAbortAndCloseBox shows b9 treating it
        // as Quit.
        QVERIFY(w.isVisible()); // the close box is refused
        QCOMPARE(rig.saves + rig.quits, 0);
    }

    void b9HasItsCommandsAndLacksTheOthers() {
        Rig rig(BuildProfile::ClassicB9);
        auto& w = rig.w();
        QVERIFY(w.SX && w.SRX && w.CALC && w.SHALL && w.TBX && w.M6 && w.SORTX && w.DEBG);
        QVERIFY(!w.RENM && !w.RESV1 && !w.M1);
        // b9 has DEBG but hidden and disabled; even its slot called directly does not show the raw
        // list ALST.
        QVERIFY(!w.DEBG->isVisible() && !w.DEBG->isEnabled());
        w.DEBG_Click();
        QVERIFY(!w.ALST->isVisible());
        // Loading shows the reminders.
        QCOMPARE(w.CDIR->text(), QStringLiteral("#Sheduler"));
        QCOMPARE(w.SHW->headerItem()->text(0), QStringLiteral("Date"));
        // The 2001 reminder is drawn in QColor(128, 0, 0); b9SearchSortAndReminders sees the 2999
        // one in QColor(0, 128, 0).
        QCOMPARE(w.SHW->topLevelItem(0)->foreground(0).color(), QColor(128, 0, 0));
        QVERIFY(!w.CPY->isVisible() && !w.SHALL->isVisible());
    }

    void longTreeAfterLoading() {
        // More than 17 nodes: b2 shows the last one, b9 leaves the tree unselected and shows
        // its reminders.
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            std::vector<std::string> paths;
            // 3 folders from Rig plus 15 make 18; nodes count from 1, so b2 selects node 18,
            // "Home\F24" (10 + 14), and b9 reports 0, no node.
            for (int i = 0; i < 15; ++i)
                paths.push_back("Home\\F" + std::to_string(10 + i));
            addEarlierFolders(rig.notebook.tree, paths, 0);
            // Selecting node 0 first makes the result come from loadDocumentView alone.
            rig.notebook.tree.select(0);
            rig.w().loadDocumentView();
            const bool b2 = profile == BuildProfile::ClassicB2;
            QCOMPARE(rig.notebook.tree.selected(), b2 ? 18 : 0);
            QCOMPARE(rig.w().CDIR->text(),
                     b2 ? QStringLiteral("Home\\F24") : QStringLiteral("#Sheduler"));
        }
    }

    void folderRowsAndPreview() {
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            auto& w = rig.w();
            rig.clickFolder("Work");
            QCOMPARE(w.CDIR->text(), QStringLiteral("Work"));
            QCOMPARE(rig.firstColumn(), (QStringList{"First", "Second"}));
            QCOMPARE(w.SHW->columnCount(), 3); // one column per body line
            // Column 2 holds the second body line of "First|a|b".
            QCOMPARE(w.SHW->topLevelItem(0)->text(2), QStringLiteral("b"));
            rig.selectRows({"First"});
            // RESHW_Click fills TITLE and PREV from the selected row; the preview joins body lines
            // with line breaks.
            w.RESHW_Click();
            QCOMPARE(w.TITLE->text(), QStringLiteral("First"));
            QCOMPARE(w.PREV->toPlainText(), QStringLiteral("a\nb"));
        }
    }

    void addEditRemoveItems() {
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            auto& w = rig.w();
            const bool b2 = profile == BuildProfile::ClassicB2;
            rig.clickFolder("Work");
            w.sadd->click();
            auto* editor = rig.dialog<EarlierItemDialog>();
            QVERIFY(editor);
            // The main window stays disabled while the item editor is open and is enabled again
            // once it closes.
            QVERIFY(!w.isEnabled());
            QCOMPARE(editor->OKK->text(), b2 ? QStringLiteral("Ok") : QStringLiteral("New"));
            // HINT is null in b2 and present in b9.
            QCOMPARE(editor->HINT != nullptr, !b2);
            if (b2)
                QVERIFY(editor->OKK->x() < editor->TGL->x() && editor->TGL->x() < editor->CCC->x());
            else
                QVERIFY(editor->TGL->x() < editor->OKK->x());
            // TGL shows and hides the notes pad behind the editor.
            editor->TGL->click();
            QVERIFY(w.JTT->isVisible());
            editor->TGL->click();
            QVERIFY(!w.JTT->isVisible());
            // A body with no title: b2 keeps the dialog open, b9 stores an empty title, "WORK
            // |only a body".
            editor->NCOLS->setPlainText("only a body");
            editor->OKK->click();
            QCOMPARE(rig.dialog<EarlierItemDialog>() != nullptr, b2); // b2 wants a title
            if (b2) {
                editor->NCAP->setText("Third");
                editor->OKK->click();
            }
            QVERIFY(!rig.dialog<EarlierItemDialog>());
            QVERIFY(w.isEnabled());
            QCOMPARE(rig.notebook.items.texts().back(),
                     b2 ? std::string("WORK Third|only a body") : std::string("WORK |only a body"));

            rig.selectRows({"Second"});
            w.chg->click();
            editor = rig.dialog<EarlierItemDialog>();
            QVERIFY(editor);
            QCOMPARE(editor->OKK->text(), QStringLiteral("Update"));
            QCOMPARE(editor->NCAP->text(), QStringLiteral("Second"));
            editor->NCAP->setText("Second|bar"); // refused: "|" in the title
            editor->OKK->click();
            QVERIFY(rig.dialog<EarlierItemDialog>());
            editor->NCAP->setText("Changed");
            editor->OKK->click();
            // at() counts from 1, so at(2) is "WORK Second", edited in place: it keeps its slot
            // and, having no body, is just the key and title.
            QCOMPARE(rig.notebook.items.at(2), std::string("WORK Changed"));

            rig.selectRows({"Changed"});
            // With No the prompt is shown and the item stays; with Yes it goes, taking the count
            // from 6 after the add back to 5.
            rig.prompter.answers = {AnswerNo};
            w.srem->click();
            QCOMPARE(rig.prompter.shown.back().text, std::string("Really remove?"));
            QCOMPARE(rig.notebook.items.at(2), std::string("WORK Changed"));
            rig.prompter.answers = {AnswerYes};
            w.srem->click();
            QVERIFY(!rig.firstColumn().contains("Changed"));
            QCOMPARE(rig.notebook.items.count(), 5);
        }
    }

    void copyAndMoveItems() {
        // Only b2 is driven here; CPY hides in b9 when the #Export view is shown.
        Rig rig(BuildProfile::ClassicB2);
        auto& w = rig.w();
        rig.clickFolder("Work");
        rig.selectRows({"First"});
        w.CPY->click();
        auto* copy = rig.dialog<EarlierCopyDialog>();
        QVERIFY(copy);
        QCOMPARE(copy->windowTitle(), QStringLiteral("Select destination"));
        const auto pick = [&](const QString& caption) {
            copy->TRE->setCurrentItem(
                copy->TRE->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).front());
        };
        // Copying into the shown folder asks first; No leaves everything as it was.
        pick("Work");
        rig.prompter.answers = {AnswerNo};
        copy->COP->click();
        // The prompt text is compared byte for byte.
        QCOMPARE(rig.prompter.shown.back().text, std::string("Doublicate in same directory ?"));
        QCOMPARE(rig.notebook.items.count(), 5);
        QVERIFY(w.isEnabled());

        rig.selectRows({"First"});
        w.CPY->click();
        copy = rig.dialog<EarlierCopyDialog>();
        pick("Letters");
        // COP copies: a new item with the destination's key is appended and the original stays, so
        // Work's list is unchanged.
        copy->COP->click();
        QCOMPARE(rig.notebook.items.texts().back(), std::string("WORK\\LETTERS First|a|b"));
        QCOMPARE(rig.firstColumn(), (QStringList{"First", "Second"}));

        rig.selectRows({"Second"});
        w.CPY->click();
        copy = rig.dialog<EarlierCopyDialog>();
        pick("Home");
        // OKK moves: the item is rewritten in place under the HOME key, leaves Work's list, and
        // the dialog closes.
        copy->OKK->click();
        QCOMPARE(rig.notebook.items.at(2), std::string("HOME Second"));
        QCOMPARE(rig.firstColumn(), QStringList{"First"});
        QVERIFY(!rig.dialog<EarlierCopyDialog>());
    }

    void foldersNewRenameDelete() {
        Rig rig(BuildProfile::ClassicB2);
        auto& w = rig.w();
        rig.clickFolder("Work");
        w.madd->click();
        auto* name = rig.dialog<EarlierFolderNameDialog>();
        QVERIFY(name);
        // OPT[0] is checked and enabled when a folder is selected; in an empty notebook OPT[1] is
        // checked and OPT[0] disabled, as firstFolderOfAnEmptyNotebook shows.
        QVERIFY(name->OPT[0]->isChecked() && name->OPT[0]->isEnabled());
        name->NNAM->setText("two words");
        name->OKK->click();
        // A name containing a blank keeps the dialog open and asks nothing.
        QVERIFY(rig.dialog<EarlierFolderNameDialog>()); // refused silently
        name->NNAM->setText("projects");
        name->OKK->click();
        // The key is stored in capitals with "\" between levels, the caption capitalized:
        // "projects" gives key "WORK\PROJECTS", shown as "Work\Projects", and the new folder
        // becomes the shown one.
        QVERIFY(rig.notebook.tree.contains("WORK\\PROJECTS"));
        QCOMPARE(w.CDIR->text(), QStringLiteral("Work\\Projects"));

        rig.clickFolder("Work");
        w.RENM->click();
        name = rig.dialog<EarlierFolderNameDialog>();
        QVERIFY(name && !name->OPT[0]->isVisible());
        // Renaming rewrites the key prefix of every item and subfolder under it: "WORK First"
        // becomes "JOB First", "WORK\LETTERS" and "WORK\PROJECTS" become "JOB\LETTERS" and
        // "JOB\PROJECTS".
        name->NNAM->setText("job");
        name->OKK->click();
        QCOMPARE(rig.notebook.items.at(1), std::string("JOB First|a|b"));
        QCOMPARE(rig.notebook.items.at(3), std::string("JOB\\LETTERS Dear|x"));
        QVERIFY(rig.notebook.tree.contains("JOB\\PROJECTS"));

        // Delete: refused while anything begins with the key; Projects is empty. The folder
        // menu acts on the folder the right button pressed.
        rig.clickFolder("Job");
        // Refused because items and the subfolders still have keys beginning with JOB.
        w.mrem->click();
        QVERIFY(rig.notebook.tree.contains("JOB"));
        QTreeWidgetItem* projects =
            w.TRE->findItems("Projects", Qt::MatchExactly | Qt::MatchRecursive).front();
        // The signal is emitted with a point inside Projects' row; it makes Projects the shown
        // folder, so REMX, triggered after the pop-up is hidden, deletes that folder.
        emit w.TRE->customContextMenuRequested(w.TRE->visualItemRect(projects).center());
        QVERIFY(w.M2->isVisible());
        QCOMPARE(w.CDIR->text(), QStringLiteral("Job\\Projects"));
        w.M2->hide();
        w.REMX->trigger();
        QVERIFY(!rig.notebook.tree.contains("JOB\\PROJECTS"));
        QVERIFY(rig.prompter.shown.empty()); // no confirmation
    }

    void firstFolderOfAnEmptyNotebook() {
        Rig rig(BuildProfile::ClassicB9);
        rig.notebook.tree.clear();
        // true opens the dialog for an empty tree; node(1) is the first node, and "main" is stored
        // with caption "Main".
        rig.w().openFolderNameDialog(true);
        auto* name = rig.dialog<EarlierFolderNameDialog>();
        QVERIFY(name->OPT[1]->isChecked() && !name->OPT[0]->isEnabled());
        name->NNAM->setText("main");
        name->OKK->click();
        QCOMPARE(rig.notebook.tree.node(1).caption, std::string("Main"));
    }

    void b2DebugModeAndDeleteRawRecords() {
        Rig rig(BuildProfile::ClassicB2);
        auto& w = rig.w();
        rig.clickFolder("Work");
        rig.selectRows({"First", "Second"});
        w.DEBG->trigger();
        QVERIFY(w.ALST->isVisible() && !w.SHW->isVisible() && w.DEBG->isChecked());
        QVERIFY(w.RESHW->isVisible() && w.REFR->isVisible() && w.DELL->isVisible());
        for (QPushButton* b : {w.sadd, w.chg, w.CPY, w.RESV1, w.srem})
            QVERIFY(!b->isVisible() && !b->isEnabled());
        // ALST lists all five stored items, whatever folder is shown.
        QCOMPARE(w.ALST->count(), 5);
        w.DELL_Click(); // nothing selected: nothing goes
        QCOMPARE(rig.notebook.items.count(), 5);
        // ALST rows follow the store: row 0 is the first item, row 3 the fourth.
        w.ALST->item(0)->setSelected(true); // "WORK First|a|b"
        w.ALST->item(3)->setSelected(true); // "HOME Shop"
        w.DELL_Click();
        QCOMPARE(rig.notebook.items.texts(),
                 (std::vector<std::string>{"WORK Second", "WORK\\LETTERS Dear|x",
                                           "#SHEDULER 2001-02-03|08:00|Old"}));
        w.DEBG->trigger();
        for (QPushButton* b : {w.sadd, w.chg, w.CPY, w.RESV1, w.srem})
            QVERIFY(b->isVisible() && b->isEnabled());
        // The list still shows both rows until a refresh, but "First" stands for nothing
        // now and "Second" for its item at its new place.
        QCOMPARE(rig.firstColumn(), (QStringList{"First", "Second"}));
        // The still-selected "Second" row opens its item at its new place after the raw delete.
        w.chg->click();
        auto* editor = rig.dialog<EarlierItemDialog>();
        QVERIFY(editor);
        QCOMPARE(editor->NCAP->text(), QStringLiteral("Second"));
        editor->CCC->click();
        rig.selectRows({"First"});
        w.chg->click();
        // The stale "First" row opens no editor, and the remove below leaves the count at 3
        // because it finds no item for it.
        QVERIFY(!rig.dialog<EarlierItemDialog>());
        rig.prompter.answers = {AnswerYes};
        w.srem->click();
        QCOMPARE(rig.notebook.items.count(), 3);
    }

    void optionsAndShowButtons() {
        Rig rig(BuildProfile::ClassicB2);
        auto& w = rig.w();
        // In b2 with buttons shown OPTT pops up M1; once SHBT hides the buttons it pops up M4, as
        // b9 does with buttons shown.
        w.OPTT->click();
        QVERIFY(w.M1->isVisible());
        // The pop-up is hidden by hand; it would otherwise stay open over the next steps.
        w.M1->hide();
        // SHBT clears showButtons and hides the command buttons, while OPTT and QIT stay so the
        // options remain reachable.
        w.SHBT->trigger();
        QVERIFY(!rig.notebook.header.options.showButtons);
        QVERIFY(!w.madd->isVisible() && !w.RENM->isVisible() && !w.sadd->isVisible());
        QVERIFY(w.OPTT->isVisible() && w.QIT->isVisible());
        w.OPTT->click();
        QVERIFY(w.M4->isVisible());
        w.M4->hide();
        w.STPW->trigger();
        // STPW calls the password hook once and nothing else here.
        QCOMPARE(rig.passwords, 1);

        Rig b9(BuildProfile::ClassicB9);
        b9.w().OPTT->click();
        QVERIFY(b9.w().M4->isVisible());
        b9.w().M4->hide();
    }

    void quitAbortAndCloseBox() {
        {
            Rig rig(BuildProfile::ClassicB2);
            rig.prompter.answers = {AnswerNo};
            // With No the prompt is shown and nothing quits; the second Abort quits without
            // calling save.
            rig.w().ABRX->trigger();
            QCOMPARE(rig.prompter.shown.back().text, std::string("Discard all changes?"));
            QCOMPARE(rig.quits, 0);
            rig.w().ABRX->trigger(); // Yes
            QCOMPARE(rig.quits, 1);
            QCOMPARE(rig.saves, 0);
            rig.saveSucceeds = false;
            // QIT calls save first; with save returning false the quit hook is not called.
            rig.w().QIT->click();
            QCOMPARE(rig.saves, 1);
            QCOMPARE(rig.quits, 1); // a failed save keeps the program running
        }
        {
            Rig rig(BuildProfile::ClassicB9);
            rig.w().close(); // the close box presses Quit
            QCOMPARE(rig.saves, 1);
            QCOMPARE(rig.quits, 1);
            // Tray mode: Quit saves and goes to the tray, TaskBar loads and unloads it.
            rig.w().TBX->trigger();
            QVERIFY(rig.notebook.header.options.taskBar);
            rig.w().QIT->click();
            QCOMPARE(rig.saves, 2);
            QCOMPARE(rig.trays, 1);
            QCOMPARE(rig.quits, 1);
            rig.w().TBX->trigger();
            // TBX toggled on then off calls the trayMode hook with true, then false.
            QCOMPARE(rig.trayModes, (std::vector<bool>{true, false}));
            rig.w().setTrayMode(true);
            // setTrayMode from outside checks TBX and sets the taskBar option as the menu does.
            QVERIFY(rig.w().TBX->isChecked() && rig.notebook.header.options.taskBar);
        }
        {
            // A notebook that was never loaded is never written.
            Rig rig(BuildProfile::ClassicB9, false);
            // For an unloaded notebook Quit skips the save hook and goes straight to quit.
            rig.w().QIT->click();
            QCOMPARE(rig.saves, 0);
            QCOMPARE(rig.quits, 1);
        }
    }

    void removeInASortedListTakesTheSelectedItems() {
        Rig rig(BuildProfile::ClassicB9);
        auto& w = rig.w();
        rig.clickFolder("Work");
        // Appended after the reminder, so in the store "WORK Alpha" comes after every Work item
        // and "HOME Later" after it.
        rig.notebook.items.append("WORK Alpha");
        rig.notebook.items.append("HOME Later");
        w.SORTX->trigger();
        w.REFR_Click();
        QCOMPARE(rig.firstColumn(), (QStringList{"Alpha", "First", "Second"}));
        // List order is not store order here: the last item of the store is listed first.
        rig.selectRows({"Alpha", "First"});
        rig.prompter.answers = {AnswerYes};
        w.srem->click();
        // Alpha and First go, matched by the rows selected, and the rest keep their store order.
        QCOMPARE(rig.notebook.items.texts(),
                 (std::vector<std::string>{"WORK Second", "WORK\\LETTERS Dear|x", "HOME Shop",
                                           "#SHEDULER 2001-02-03|08:00|Old", "HOME Later"}));
        QCOMPARE(rig.firstColumn(), QStringList{"Second"});
    }

    void b9SearchSortAndReminders() {
        Rig rig(BuildProfile::ClassicB9);
        auto& w = rig.w();
        QVERIFY(!w.SX->isVisible());
        w.SRCX->trigger();
        QVERIFY(w.SX->isVisible() && rig.notebook.header.options.search);
        // Terms with "+" and "-"; the result rows show the source folder key, here WORK, with CDIR
        // empty and the header "Source".
        w.SXT->setText("+first -nothing");
        w.SXF->click();
        QVERIFY(w.CDIR->text().isEmpty());
        QCOMPARE(w.SHW->headerItem()->text(0), QStringLiteral("Source"));
        QCOMPARE(rig.firstColumn(), QStringList{"WORK"});
        QCOMPARE(w.sadd->text(), QStringLiteral("Add"));

        rig.clickFolder("Work");
        rig.notebook.items.append("WORK Alpha");
        w.SORTX->trigger();
        w.REFR_Click();
        QCOMPARE(rig.firstColumn(), (QStringList{"Alpha", "First", "Second"}));

        w.CALC->click();
        w.sadd->click();
        auto* reminder = rig.dialog<EarlierReminderDialog>();
        QVERIFY(reminder);
        QCOMPARE(reminder->OKK->text(), QStringLiteral("New"));
        reminder->BRWS->setSelectedDate(QDate(2999, 1, 2));
        // BRWS_Click moves the focus to OK after a date is picked.
        reminder->BRWS_Click();
        QCOMPARE(reminder->focusWidget(), reminder->OKK);
        reminder->OKK->click();
        QVERIFY(rig.dialog<EarlierReminderDialog>()); // time and text both blank
        reminder->REMT->setText("Dentist");
        reminder->OKK->click();
        QCOMPARE(rig.notebook.items.texts().back(), std::string("#SHEDULER 2999-01-02||Dentist"));
        // Reminders are listed by date, the 2001 one above the new 2999 one.
        QCOMPARE(rig.firstColumn(), (QStringList{"2001-02-03", "2999-01-02"}));
        QCOMPARE(w.SHW->topLevelItem(1)->foreground(0).color(), QColor(0, 128, 0));
    }

    void b9ExportPseudoFolderAndPrinting() {
        Rig rig(BuildProfile::ClassicB9);
        auto& w = rig.w();
        QTemporaryDir dir;
        PdfDefaultPrinter printer{dir.filePath("out.pdf")};
        // Prints go to the PDF file instead of a real printer.
        w.setPrinter(&printer.printer);
        rig.clickFolder("Work");
        rig.selectRows({"First", "Second"});
        // ITCOL puts the selected rows into #Export, which SRX then shows; the store itself gets
        // no new item, since the count is still 5 at the end.
        w.ITCOL->trigger();
        w.SRX->click();
        QCOMPARE(w.CDIR->text(), QStringLiteral("#Export"));
        QCOMPARE(rig.firstColumn(), (QStringList{"First", "Second"}));
        QCOMPARE(w.sadd->text(), QStringLiteral("Printer"));
        QCOMPARE(w.chg->text(), QStringLiteral("Jotterix"));
        QCOMPARE(w.SHALL->text(), QStringLiteral("Clear"));
        QVERIFY(!w.CPY->isVisible());
        // The list's pop-up menu carries the buttons' captions of the moment.
        emit w.SHW->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(w.M3->isVisible());
        QCOMPARE(w.ITADD->text(), QStringLiteral("Printer"));
        QCOMPARE(w.ITDET->text(), QStringLiteral("Clear"));
        QVERIFY(!w.ITCPY->isVisible());
        w.M3->hide();

        // Cancel on the "Please select" prompt stops before any printer is made; Yes prints once,
        // one page holding each title followed by a line break.
        rig.prompter.answers = {AnswerCancel};
        w.sadd->click();
        QCOMPARE(rig.prompter.shown.back().title, std::string("Please select"));
        QCOMPARE(printer.prints, 0);
        rig.prompter.answers = {AnswerYes};
        w.sadd->click();
        QCOMPARE(printer.prints, 1);
        const QStringList pages = test::pdfPageTexts(printer.pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].contains(QLatin1String("First\n")) &&
                     pages[0].contains(QLatin1String("Second\n")),
                 qPrintable(pages[0]));
        // The busy cursor is restored after printing.
        QVERIFY(!QApplication::overrideCursor());

        // No default printer: the build's own message.
        DefaultPrintJobs none([] { return std::unique_ptr<QPrinter>(); });
        w.setPrinter(&none);
        w.sadd->click();
        QCOMPARE(rig.prompter.shown.back().text, std::string("Printing error"));

        // A long print shows its progress from the making of its page on (a busy bar); Cancel
        // there stops it, and it says nothing was printed: the file printed before stays as it
        // was.
        const QByteArray before = [&] {
            QFile f(printer.pdf);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Zero makes the progress dialog appear as soon as printing starts.
        printer.printer.progressAfter = std::chrono::milliseconds(0);
        w.setPrinter(&printer.printer);
        QTimer cancel;
        bool busy = false;
        // A zero-interval timer fires while the print runs its own event loop; a maximum of 0 is
        // how QProgressDialog shows a busy bar, recorded before Cancel is pressed.
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (auto* progress = w.findChild<QProgressDialog*>(QStringLiteral("printProgress"))) {
                busy = progress->maximum() == 0;
                progress->cancel();
            }
        });
        cancel.start(0);
        w.sadd->click();
        // Stopped so the timer fires no more in the code below.
        cancel.stop();
        QVERIFY(busy);
        QCOMPARE(rig.prompter.shown.back().text,
                 std::string("Printing cancelled: nothing was printed."));
        QFile after(printer.pdf);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QVERIFY(!QApplication::overrideCursor());

        w.chg->click(); // "Jotterix": the selected entries go to the pad
        QVERIFY(w.JTT->isVisible());
        QCOMPARE(w.TITLE->text(), QStringLiteral("\"Jotterix\""));
        // Traced: "pad", a blank line, then each entry's title and body lines, with a blank line
        // between entries, all joined by CR LF: "pad\r\n\r\nFirst\r\na\r\nb\r\n\r\nSecond".
        QCOMPARE(rig.notebook.notes, std::string("pad\r\n\r\nFirst\r\na\r\nb\r\n\r\nSecond"));
        w.JTX->click();
        QVERIFY(w.M6->isVisible());
        w.M6->hide();
        // JCLS empties the notes pad.
        w.JCLS->trigger();
        QCOMPARE(rig.notebook.notes, std::string());

        w.SHALL->click(); // "Clear"
        // Clear empties the #Export list; the store keeps all five items.
        QCOMPARE(rig.notebook.items.count(), 5);
        QVERIFY(rig.firstColumn().isEmpty());
    }

    void previewFollowsTheSelectionHoweverMade() {
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            auto& w = rig.w();
            rig.clickFolder("Work");
            rig.clickRow("First");
            QCOMPARE(w.TITLE->text(), QStringLiteral("First"));
            // Moving the current row with the keyboard updates the preview too; "Second" has no
            // body, so PREV is empty.
            QTest::keyClick(w.SHW, Qt::Key_Down);
            QCOMPARE(w.TITLE->text(), QStringLiteral("Second"));
            QCOMPARE(w.PREV->toPlainText(), QString());
            QTest::keyClick(w.SHW, Qt::Key_Up);
            QCOMPARE(w.TITLE->text(), QStringLiteral("First"));
            QCOMPARE(w.PREV->toPlainText(), QStringLiteral("a\nb"));
            // Selected by the program, or nothing selected any more.
            rig.selectRows({"Second"});
            QCOMPARE(w.TITLE->text(), QStringLiteral("Second"));
            w.SHW->clearSelection();
            QVERIFY(w.TITLE->text().isEmpty() && w.PREV->toPlainText().isEmpty());
        }
    }

    void previewAndEditTakeTheLastSelectedRowInListOrder() {
        Rig rig(BuildProfile::ClassicB9);
        auto& w = rig.w();
        rig.clickFolder("Work");
        rig.notebook.items.append("WORK Alpha|z"); // last in the store, first once sorted
        w.SORTX->trigger();
        w.REFR_Click();
        QCOMPARE(rig.firstColumn(), (QStringList{"Alpha", "First", "Second"}));
        // Alpha is clicked, then First is added with Ctrl; Alpha is last in the store but first in
        // the list, and preview and Edit both take First.
        rig.clickRow("Alpha");
        rig.clickRow("First", Qt::ControlModifier);
        QCOMPARE(w.SHW->selectedItems().size(), 2);
        QCOMPARE(w.TITLE->text(), QStringLiteral("First"));
        QCOMPARE(w.PREV->toPlainText(), QStringLiteral("a\nb"));
        w.chg->click();
        auto* editor = rig.dialog<EarlierItemDialog>();
        QVERIFY(editor);
        QCOMPARE(editor->NCAP->text(), QStringLiteral("First"));
        editor->CCC->click();
    }

    void b9TreeHighlightsOnlyTheFolderTheListShows() {
        Rig rig(BuildProfile::ClassicB9);
        auto& w = rig.w();
        addEarlierFolders(rig.notebook.tree, {"Empty"}, 0);
        // Neither a current item nor any selected item in the tree.
        const auto noHighlight = [&w] {
            return !w.TRE->currentItem() && w.TRE->selectedItems().isEmpty();
        };
        // Loaded twice, as at the start and after a restore, with the extra folder "Empty"
        // present.
        for (int reload = 0; reload < 2; ++reload) { // the start, and a restore after it
            w.loadDocumentView();
            QCOMPARE(w.CDIR->text(), QStringLiteral("#Sheduler"));
            QVERIFY(noHighlight());
        }
        // The pseudo-folders and the search results are no folder of the tree; the folder
        // Delete then finds no folder to act on.
        w.SRCX->trigger();
        w.SXT->setText("first");
        const std::pair<const char*, QAbstractButton*> views[] = {
            {"#Sheduler", w.CALC}, {"#Export", w.SRX}, {"", w.SXF}};
        // "Empty" holds nothing and could be deleted, yet after any of the three views mrem finds
        // no highlighted folder and the folder stays.
        for (const auto& [path, button] : views) {
            rig.clickFolder("Empty");
            QCOMPARE(w.TRE->currentItem()->text(0), QStringLiteral("Empty"));
            QVERIFY(w.TRE->currentItem()->isSelected());
            button->click();
            QCOMPARE(w.CDIR->text(), QString::fromLatin1(path));
            QVERIFY(noHighlight());
            w.mrem->click();
            QVERIFY(rig.notebook.tree.contains("EMPTY"));
        }
    }

    void treeKeysTakeTheListAndTheFolderCommandsAlong() {
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            auto& w = rig.w();
            addEarlierFolders(rig.notebook.tree, {"Empty"}, 0);
            w.loadDocumentView();
            rig.clickFolder("Work");
            // Tree order is Work, Letters, Home, Empty; Down moves both the highlight and the
            // shown folder.
            QTest::keyClick(w.TRE, Qt::Key_Down);
            QCOMPARE(w.TRE->currentItem()->text(0), QStringLiteral("Letters"));
            QCOMPARE(w.CDIR->text(), QStringLiteral("Work\\Letters"));
            QCOMPARE(rig.firstColumn(), QStringList{"Dear"});
            // Delete takes the highlighted folder, not the one clicked before the keys.
            rig.clickFolder("Home");
            QTest::keyClick(w.TRE, Qt::Key_Down);
            QCOMPARE(w.CDIR->text(), QStringLiteral("Empty"));
            w.mrem->click();
            QVERIFY(!rig.notebook.tree.contains("EMPTY"));
            QVERIFY(rig.notebook.tree.contains("HOME"));
        }
    }

    void b9ItemHintShowsNoAmpersand() {
        Rig rig(BuildProfile::ClassicB9);
        rig.clickFolder("Work");
        rig.w().sadd->click();
        auto* editor = rig.dialog<EarlierItemDialog>();
        QVERIFY(editor && editor->HINT);
        // The caption keeps its mnemonic mark; what the label shows is the text without it.
        QCOMPARE(editor->HINT->text(),
                 QStringLiteral("Use &$Xxxxxxx (e.g. \"$Title\") to label columns"));
        QLabel shown(QStringLiteral("Use $Xxxxxxx (e.g. \"$Title\") to label columns"));
        shown.setTextFormat(Qt::PlainText);
        shown.setFont(editor->HINT->font());
        // The hint keeps "&" in its text; matching the width of a plain-text label without it at
        // the same font shows the mark is not drawn.
        QCOMPARE(editor->HINT->sizeHint().width(), shown.sizeHint().width());
        editor->CCC->click();
    }

    // A click on the disabled main window lets the window manager activate it: the dialog
    // over it takes the keys back at once, so that what is typed next reaches it.
    void dialogKeepsTheKeysWhenTheDisabledWindowIsClicked_data() {
        // Four rows, item and folder dialog for each build; the profile is stored as an int and
        // cast back in the test.
        QTest::addColumn<int>("profile");
        QTest::addColumn<bool>("itemDialog");
        for (const auto& [name, profile] :
             {std::pair{"b2", BuildProfile::ClassicB2}, std::pair{"b9", BuildProfile::ClassicB9}}) {
            QTest::newRow((std::string(name) + " item").c_str()) << int(profile) << true;
            QTest::newRow((std::string(name) + " folder").c_str()) << int(profile) << false;
        }
    }
    void dialogKeepsTheKeysWhenTheDisabledWindowIsClicked() {
        QFETCH(int, profile);
        QFETCH(bool, itemDialog);
        Rig rig{BuildProfile(profile)};
        auto& w = rig.w();
        rig.clickFolder("Work");
        (itemDialog ? w.sadd : w.madd)->click();
        QPointer<QWidget> dialog = w.openDialog();
        QVERIFY(dialog && !w.isEnabled());
        // QTRY_ waits until the window system has activated the dialog.
        QTRY_COMPARE(QApplication::activeWindow(), dialog.data());
        QWidget* box = QApplication::focusWidget();
        QVERIFY(box && box->window() == dialog);

        ActivationCount activations;
        w.installEventFilter(&activations);
        // activateWindow on the disabled main window stands for a click on it; the test waits for
        // at least one WindowActivate, then for the dialog to be active again with the same focus
        // widget.
        w.activateWindow();
        QTRY_VERIFY(activations.times > 0);
        QTRY_COMPARE(QApplication::activeWindow(), dialog.data());
        QCOMPARE(QApplication::focusWidget(), box);
        w.removeEventFilter(&activations);
        // Closing the dialog enables the main window again.
        dialog->close();
        QVERIFY(w.isEnabled());
    }

    // Made smaller, the item list keeps the row the preview shows in sight.
    void smallerListKeepsThePreviewedRowInSight() {
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            Rig rig(profile);
            auto& w = rig.w();
            // Titles "Row 101" to "Row 130" follow Work's two items, so "Row 125" stands near the
            // end of the list.
            for (int i = 1; i <= 30; ++i)
                rig.notebook.items.append("WORK Row " + std::to_string(100 + i));
            rig.clickFolder("Work");
            QTreeWidgetItem* row = w.SHW->findItems("Row 125", Qt::MatchExactly).value(0);
            QVERIFY(row);
            w.SHW->setFocus();
            w.SHW->setCurrentItem(row);
            QCOMPARE(w.TITLE->text(), QStringLiteral("Row 125"));
            const auto inSight = [&w, row] {
                return w.SHW->viewport()->rect().contains(w.SHW->visualItemRect(row));
            };
            QVERIFY(inSight());
            // Asks for 300 by 220; the window stays at its minimum size where that is larger.
            w.resize(300, 220); // the smallest the window gets
            // A few rows at most, far fewer than stood above the row before.
            QVERIFY(w.SHW->viewport()->height() < 5 * w.SHW->visualItemRect(row).height());
            QVERIFY2(inSight(), profile == BuildProfile::ClassicB2 ? "b2" : "b9");
            QCOMPARE(w.TITLE->text(), QStringLiteral("Row 125"));
        }
    }

    void smallestWindowKeepsEveryControlWhole() {
        for (const auto profile : {BuildProfile::ClassicB2, BuildProfile::ClassicB9}) {
            for (const bool buttons : {true, false}) {
                Rig rig(profile);
                auto& w = rig.w();
                if (!buttons) w.SHBT->trigger();
                if (w.SRCX) w.SRCX->trigger(); // the search panel shown as well
                rig.clickFolder("Work");
                w.resize(300, 220); // where captions were cut and buttons overlapped
                // Profile number and buttons flag, for failure messages.
                const QString name = QStringLiteral("%1 %2").arg(int(profile)).arg(buttons);
                QVERIFY2(w.width() > 300, qPrintable(name));
                // The size is the minimum size widened to at least 300 by 220, and the check above
                // shows the minimum width is over 300.
                QCOMPARE(w.size(), w.minimumSize().expandedTo(QSize(300, 220)));
                QList<QWidget*> shown;
                // Only visible direct children that are not windows of their own: at least 13 with
                // the buttons shown, 8 without.
                for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (!c->isWindow() && c->isVisibleTo(&w)) shown << c;
                QVERIFY(shown.size() >= (buttons ? 13 : 8));
                for (int i = 0; i < shown.size(); ++i) {
                    const QWidget* c = shown[i];
                    const QString what = name + ' ' + c->metaObject()->className() + ' ' +
                                         (qobject_cast<const QPushButton*>(c)
                                              ? qobject_cast<const QPushButton*>(c)->text()
                                              : QString());
                    QVERIFY2(w.rect().contains(c->geometry()), qPrintable(what));
                    if (auto* b = qobject_cast<const QPushButton*>(c)) {
                        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(what));
                    }
                    // Every pair is compared once, so no two shown controls overlap.
                    for (int j = i + 1; j < shown.size(); ++j)
                        QVERIFY2(!c->geometry().intersects(shown[j]->geometry()),
                                 qPrintable(what + " / " + shown[j]->metaObject()->className()));
                }
            }
        }
    }
};

} // namespace jx

QTEST_MAIN(jx::EarlierWindowTest)
#include "earlier_window_test.moc"
