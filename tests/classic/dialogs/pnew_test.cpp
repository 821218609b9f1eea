/*
 * Drives the PNEW password set-up dialog against recording doubles: a host standing for the main
 * window, a fixed clock, a fixed random source and a scripted prompter that keeps each message.
 * Each test opens a dialog through open(), which first disables the main window, then types or
 * sets the two password entries and the e-mail, presses OK, Cancel or a key, and checks the
 * RunState's digest and e-mail and what the host was told. init resets the shared members before
 * each slot, and the key table calls it again for each case. The last tests write a language file
 * to check the window's title, captions and fixed size.
 */
#include "classic/dialogs/pnew.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "classic/core/lang.h"
#include "classic/core/password_setup.h"
#include "classic/core/scramble.h"
#include "tests/classic/dialogs/fixeddialog.h"
#include "tests/classic/dialogs/titlewidth.h"
#include "tests/support/document_host.h"
#include "tests/support/letters.h"
#include "tests/support/services.h"

namespace jx {

class PnewTest : public QObject {
    Q_OBJECT

    RunState run;
    RecordingDocumentHost host;
    FixedClock clock;
    // A single value, so every run draws the same number.
    FixedRandom random{{0.5}};
    ScriptedPrompter prompter;
    // Read through the lambda at each call, so a test can hide the main window after the dialog is
    // open.
    bool mainVisible = true;

    // The dialog is made with new and owned by no one: a successful OK or Cancel removes it, which
    // tests watch through a QPointer, and a test deletes it itself when it stays open.
    PNEW* open(bool cancelAllowed) {
        host.mainEnabled = false;
        PasswordSetupContext context{&run, &host, [this] { return mainVisible; }, clock, random};
        context.prompter = &prompter;
        auto* dialog = new PNEW(std::move(context), cancelAllowed);
        dialog->show();
        return dialog;
    }

private slots:
    void init() {
        run = RunState{};
        // The digest starts as the no-password marker, which the refusing tests compare against to
        // show nothing was stored.
        run.PasswordDigest() = NoPasswordMarker();
        host = RecordingDocumentHost{};
        prompter = ScriptedPrompter{};
        mainVisible = true;
    }

    void okWithEqualEntriesSetsThePasswordAndGivesBackTheMainWindow() {
        QPointer<PNEW> dialog = open(true);
        QTest::keyClicks(dialog->PW1, "secret");
        QTest::keyClicks(dialog->PW2, "secret");
        // Six masked characters for six typed, so the entry hides what is typed.
        QCOMPARE(dialog->PW1->displayText(), QString("******"));
        QVERIFY(dialog->EMA->isEnabled());
        QTest::keyClicks(dialog->EMA, "ann@example.org");
        QTest::mouseClick(dialog->OKK, Qt::LeftButton);
        // QTRY_VERIFY keeps processing events while it waits, so a removal that needs the event
        // loop is still seen.
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(hasPassword(run));
        // The password goes in both as the text and as the salt, with DigestLevel and 0.
        QCOMPARE(run.PasswordDigest(), code4EncodeWithSalt("secret", "secret", DigestLevel, 0));
        QCOMPARE(storedEmail(run), std::string("ann@example.org"));
        QVERIFY(host.passwordMenuChecked);
        QVERIFY(!host.reloadEnabled);
        QVERIFY(host.mainEnabled);
        QVERIFY(host.called("showMain"));
    }

    void emailShowsAtOnceWhatIsStored() {
        QPointer<PNEW> dialog = open(true);
        QTest::keyClicks(dialog->PW1, "secret");
        QTest::keyClicks(dialog->PW2, "secret");
        // The helper types a sample and pastes it, so the field holds it twice and the stored
        // e-mail holds the kept bytes twice.
        test::typeAndPasteSample(dialog->EMA);
        QCOMPARE(dialog->EMA->text(), test::keptSample() + test::keptSample());
        QTest::mouseClick(dialog->OKK, Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(storedEmail(run), test::keptSampleBytes() + test::keptSampleBytes());
    }

    void differingEntriesDisableTheEmailAndOkDoesNothing() {
        // Stores a password with an e-mail first, so the dialog opens with that e-mail filled in.
        acceptPasswordSetup("pw", "pw", "kept@example.org", run, clock, random);
        QPointer<PNEW> dialog = open(true);
        QCOMPARE(dialog->EMA->text(), QString("kept@example.org"));
        dialog->EMA->clear();
        QTest::keyClicks(dialog->EMA, "typed@example.org");
        QTest::keyClicks(dialog->PW1, "one");
        // Once the entries differ the e-mail is disabled and goes back to the stored address,
        // dropping what was typed.
        QVERIFY(!dialog->EMA->isEnabled());
        QCOMPARE(dialog->EMA->text(), QString("kept@example.org"));
        QTest::mouseClick(dialog->OKK, Qt::LeftButton);
        // OK with differing entries neither closes the dialog nor clears the first entry.
        QVERIFY(!dialog.isNull());
        QCOMPARE(dialog->PW1->text(), QString("one"));
        QTest::keyClicks(dialog->PW2, "one");
        QVERIFY(dialog->EMA->isEnabled());
        delete dialog;
    }

    // A letter the notebook cannot keep would be stored as "?", and any other such letter would
    // then open the notebook: refused, and said; the set-up's own refusals stay silent.
    void okTakesOnlyLettersTheNotebookKeeps_data() {
        // Each row gives both entries, the bytes the password should be stored as, and whether a
        // warning is expected.
        QTest::addColumn<QString>("pw1");
        QTest::addColumn<QString>("pw2");
        QTest::addColumn<QByteArray>("stored"); // the password's bytes; empty: refused
        QTest::addColumn<bool>("told");
        const QString cyrillic = QString::fromUtf8("\u043F\u0430\u0440\u043E\u043B\u044C");
        QTest::newRow("Cyrillic is refused with a message")
            << cyrillic << cyrillic << QByteArray() << true;
        QTest::newRow("one Greek letter among Latin ones is refused with a message")
            << QString::fromUtf8("pass\u03B2") << QString::fromUtf8("pass\u03B2") << QByteArray()
            << true;
        QTest::newRow("a letter outside the basic plane is refused with a message")
            << QString::fromUtf8("pass\U0001F600") << QString::fromUtf8("pass\U0001F600")
            << QByteArray() << true;
        // Both entries hold unkept letters but differ, so the set-up refuses them as a mismatch
        // and no warning is shown.
        QTest::newRow("other unkept letters are another password")
            << cyrillic << QString::fromUtf8("\u0391\u0392\u0393\u0394\u0395\u0396") << QByteArray()
            << false;
        QTest::newRow("a tab is refused silently") << "a\tb"
                                                   << "a\tb" << QByteArray() << false;
        // Kept letters are stored as their Windows-1252 bytes: é as 0xE9 and the euro sign as
        // 0x80.
        QTest::newRow("Western European letters are kept")
            << QString::fromUtf8("s\u00E9cret \u20AC") << QString::fromUtf8("s\u00E9cret \u20AC")
            << QByteArray("s\xE9"
                          "cret \x80")
            << false;
    }
    void okTakesOnlyLettersTheNotebookKeeps() {
        QFETCH(QString, pw1);
        QFETCH(QString, pw2);
        QFETCH(QByteArray, stored);
        QFETCH(bool, told);
        QPointer<PNEW> dialog = open(true);
        dialog->PW1->setText(pw1);
        dialog->PW2->setText(pw2);
        // Calls the handler directly, so no window events are needed for OK.
        dialog->OKK_Click();
        QCOMPARE(prompter.shown.size(), std::size_t(told ? 1 : 0));
        if (told) {
            QCOMPARE(prompter.shown[0].title, std::string("Warning"));
            QCOMPARE(prompter.shown[0].style, 48);
            QVERIFY(prompter.shown[0].text.find("Windows-1252") != std::string::npos);
        }
        // A refused password leaves the dialog open with its entry as typed and the digest
        // unchanged.
        if (stored.isEmpty()) {
            QVERIFY(!dialog.isNull());
            QCOMPARE(dialog->PW1->text(), pw1);
            QCOMPARE(run.PasswordDigest(), NoPasswordMarker());
            delete dialog;
            return;
        }
        QTRY_VERIFY(dialog.isNull());
        const std::string password = stored.toStdString();
        // Recomputes the digest from the stored bytes, not from the QString, so the byte
        // conversion itself is checked.
        QCOMPARE(run.PasswordDigest(), code4EncodeWithSalt(password, password, DigestLevel, 0));
    }

    void emptyEntriesRemoveThePassword() {
        // A password exists and the menu shows it checked before the empty entries are accepted.
        acceptPasswordSetup("pw", "pw", "", run, clock, random);
        host.passwordMenuChecked = true;
        QPointer<PNEW> dialog = open(true);
        dialog->OKK_Click();
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(!hasPassword(run));
        QVERIFY(!host.passwordMenuChecked);
    }

    void controlCharacterInTheEmailIsRefused() {
        QPointer<PNEW> dialog = open(true);
        // The passwords are empty and only the e-mail holds a tab, yet OK is still refused.
        dialog->EMA->setText("a\tb");
        dialog->OKK_Click();
        QVERIFY(!dialog.isNull());
        QCOMPARE(run.PasswordDigest(), NoPasswordMarker());
        delete dialog;
    }

    void newNotebookDialogCannotBeCancelledOrClosed() {
        // Without cancel the Cancel button is hidden and disabled, close() is ignored and the main
        // window stays disabled; only unload() closes it.
        QPointer<PNEW> dialog = open(false);
        QVERIFY(!dialog->CCC->isVisible());
        QVERIFY(!dialog->CCC->isEnabled());
        dialog->close();
        QVERIFY(!dialog.isNull());
        QVERIFY(dialog->isVisible());
        QVERIFY(!host.mainEnabled);
        dialog->unload(); // the program may still close it
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(host.mainEnabled);
    }

    void cancelOnlyWhileTheMainWindowIsVisible() {
        QPointer<PNEW> dialog = open(true);
        // With the main window hidden Cancel does nothing; once it is visible Cancel throws away
        // the typed entries and re-enables the main window and reload.
        mainVisible = false;
        dialog->CCC_Click();
        QVERIFY(!dialog.isNull());
        mainVisible = true;
        QTest::keyClicks(dialog->PW1, "x");
        QTest::keyClicks(dialog->PW2, "x");
        QTest::mouseClick(dialog->CCC, Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(run.PasswordDigest(), NoPasswordMarker()); // unchanged
        QVERIFY(host.mainEnabled);
        QVERIFY(host.reloadEnabled);
    }

    void enterIsOkAndEscapeIsCancel() {
        // Enter acts as OK unless Cancel has the focus, and then it cancels; Escape cancels only
        // when cancelling is allowed, and nothing is stored on any cancel.
        struct Case {
            const char* name;
            bool cancelAllowed;
            const char* pw2;
            bool focusCancel;
            Qt::Key key;
            bool closes, passwordSet;
        } cases[] = {
            {"Enter with equal entries", true, "pw", false, Qt::Key_Return, true, true},
            {"keypad Enter", true, "pw", false, Qt::Key_Enter, true, true},
            {"Enter with differing entries", true, "px", false, Qt::Key_Return, false, false},
            {"Enter on the focused Cancel", true, "pw", true, Qt::Key_Return, true, false},
            {"Escape", true, "pw", false, Qt::Key_Escape, true, false},
            {"Escape for a new notebook", false, "pw", false, Qt::Key_Escape, false, false},
        };
        for (const Case& c : cases) {
            // QtTest runs init once per slot, so the loop resets the state itself before each
            // case.
            init();
            QPointer<PNEW> dialog = open(c.cancelAllowed);
            QTest::keyClicks(dialog->PW1, "pw");
            QTest::keyClicks(dialog->PW2, c.pw2);
            QWidget* focus = dialog->PW2;
            if (c.focusCancel) focus = dialog->CCC;
            focus->setFocus();
            QTest::keyClick(focus, c.key);
            if (c.closes)
                QTRY_VERIFY2(dialog.isNull(), c.name);
            else
                QVERIFY2(!dialog.isNull() && dialog->isVisible(), c.name);
            QVERIFY2(hasPassword(run) == c.passwordSet, c.name);
            // Deleting a null QPointer's pointer deletes nullptr, which does nothing.
            delete dialog;
        }
    }

    void windowIsWideEnoughForItsTitle() {
        // nullptr keeps the built-in texts; the long German title tests a window widened for its
        // title.
        const char* titles[] = {nullptr, "Ein neues Kennwort fuer dieses Notizbuch festlegen"};
        LangFile texts;
        const CurrentLanguage language(texts);
        for (const char* title : titles) {
            QTemporaryDir dir;
            if (title) {
                const QString lng = dir.filePath("jotterix.LNG");
                QFile f(lng);
                QVERIFY(f.open(QIODevice::WriteOnly));
                // The language file holds the header, then [PWSetup] with the title and the e-mail
                // label, then [Common] with the OK and Cancel captions, each line ending in CRLF.
                f.write(QByteArray("[Jotterix 1.00]\r\n[PWSetup]\r\n") + title +
                        "\r\nE-Post-Adresse fuer Erinnerungen:\r\n[Common]\r\nUebernehmen\r\n"
                        "Abbrechen\r\n");
                f.close();
                texts.setPath(lng.toStdString());
            }
            QPointer<PNEW> dialog = open(true);
            // The dialog has read its texts once it is built, so the path can be reset at once.
            texts.setPath({});
            QVERIFY(dialog->width() >= test::titleNeeds(dialog->windowTitle()));
            // An empty answer means the window stayed fixed in size, not just wide enough.
            QCOMPARE(test::fixedDialogFault(*dialog), QString()); // fixed at that width
            // Captions from the language file are not cut either.
            for (QWidget* w :
                 {static_cast<QWidget*>(dialog->A1), static_cast<QWidget*>(dialog->OKK),
                  static_cast<QWidget*>(dialog->CCC)})
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
            delete dialog;
        }
    }

    void languageFileGivesCaptionAndLabel() {
        QTemporaryDir dir;
        const QString lng = dir.filePath("jotterix.LNG");
        QFile f(lng);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Jotterix 1.00]\r\n[PWSetup]\r\nNeues Kennwort\r\nE-Post:\r\n"
                "[Common]\r\nJa\r\nAbbruch\r\n");
        f.close();
        LangFile texts;
        const CurrentLanguage language(texts);
        texts.setPath(lng.toStdString());
        QPointer<PNEW> dialog = open(true);
        texts.setPath({});
        QCOMPARE(dialog->windowTitle(), QString("Neues Kennwort"));
        QCOMPARE(dialog->A1->text(), QString("E-Post:"));
        QCOMPARE(dialog->OKK->text(), QString("Ja"));
        QCOMPARE(dialog->CCC->text(), QString("Abbruch"));
        delete dialog;
    }
};

} // namespace jx

QTEST_MAIN(jx::PnewTest)
#include "pnew_test.moc"
