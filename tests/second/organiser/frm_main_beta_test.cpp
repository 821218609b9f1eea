// The first second-generation build driven as a user would: its own menus, the collapsible
// tree and calculator panels, the folder clipboard, import and export, and what it lacks.

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "second/organiser/ui/frm_info.h"
#include "tests/support/files.h"
#include "window_rig.h"

#include <sys/stat.h>

using namespace jx;

class FrmMainBetaTest : public QObject {
    Q_OBJECT

private:
    OrganiserRig rig;
    frmMain* w = nullptr;

    // Jotterix\A holding "note" and Jotterix\A\B; A is current afterwards.
    void makeA() {
        rig.addFolder("A");
        rig.clickNode(rig.folder("Jotterix\\A"));
        rig.addFolder("B");
        rig.clickNode(rig.folder("Jotterix\\A"));
        rig.addItem("note");
        rig.clickNode(rig.folder("Jotterix\\A"));
    }
    QStringList itemsIn(const char* key) {
        QStringList out;
        for (int k : w->model().itemsOf(key))
            out << QString::fromStdString(w->model().ItemName(k));
        return out;
    }

private slots:
    void init() {
        rig = {};
        rig.start(BuildProfile::SecondBeta);
        w = rig.w.get();
    }
    void cleanup() { rig.w.reset(); }

    void startsSizableWithItsOwnMenus() {
        QCOMPARE(w->centralWidget()->size(), QSize(509, 342)); // 7635 x 5130 twips
        QVERIFY(w->minimumSize() != w->maximumSize());
        QCOMPARE(menuBarLayout(w),
                 (QStringList{"File", "Folder", "Item", "Text", "(Calculator)", "Options"}));
        QCOMPARE(menuLayout(w->mFile), QStringList{"-"});
        QCOMPARE(menuLayout(w->mText), QStringList{"-"});
        QCOMPARE(menuLayout(w->mOptions), QStringList{"-"});
        QCOMPARE(menuLayout(w->mFolderAdvanced),
                 (QStringList{"Co&py to...", "[Mo&ve to...]", "&Import...", "E&xport...",
                              "(Export as &text...)", "(&Print)"}));
        QCOMPARE(menuLayout(w->mItem), (QStringList{"&Add", "-", "&Rename", "-", "&Copy", "Cu&t",
                                                    "&Paste", "-", "&Advanced>", "-", "&Delete"}));
        QCOMPARE(menuLayout(w->mItemAdvanced),
                 (QStringList{"Co&py to...", "[Mo&ve to...]", "&Import...", "E&xport...",
                              "(Export as &text...)", "(&Print)"}));
        // No scheduler at all, no about box, no discard command.
        QVERIFY(!w->mDateMenu);
        QVERIFY(!w->dDateMenuBack);
        QVERIFY(!w->dDateWinBack);
        QVERIFY(!w->findChild<QTimer*>("dDateWinTimer"));
        QVERIFY(!w->mOptionsAbout);
        QTest::keyClick(w, Qt::Key_F1);
        QVERIFY(!w->infoWindow());
    }

    void itemListKeepsItsDesignWidthAndGainsHeight() {
        // 120, 480; 2895 x 4575 twips with the tree panel closed (open, the list starts below
        // it); a larger window adds height only.
        QTest::mouseClick(w->lTreButton, Qt::LeftButton);
        QVERIFY(!w->lTreMain->isVisible());
        QCOMPARE(w->lItem->geometry(), QRect(8, 32, 193, 305));
        QVERIFY(w->lItem->geometry().right() < w->lText->geometry().left());
        w->resize(w->size() + QSize(100, 50));
        QTRY_COMPARE(w->lItem->geometry(), QRect(8, 32, 193, 355));
        QTest::mouseClick(w->lTreButton, Qt::LeftButton);
        QCOMPARE(w->lItem->x(), 8);
        QCOMPARE(w->lItem->width(), 193);
    }

    void folderMenuFollowsTheFolderKind() {
        rig.addFolder("A");
        rig.clickNode(rig.folder("Jotterix\\A"));
        w->mFolderDelete->trigger();
        rig.clickNode(1);
        rig.addFolder("C");
        struct Case {
            const char* key;
            QStringList folder;
        };
        const Case cases[] = {
            {"Jotterix",
             {"&Add", "-", "[&Rename\tF2]", "-", "&Copy", "[Cu&t]", "&Paste", "-", "Advanced>",
              "(-)", "(Empt&y Trash folder)", "-", "[&Delete]"}},
            {"Jotterix\\C",
             {"&Add", "-", "&Rename\tF2", "-", "&Copy", "Cu&t", "&Paste", "-", "Advanced>", "(-)",
              "(Empt&y Trash folder)", "-", "&Delete"}},
            {"Trash",
             {"[&Add]", "-", "[&Rename\tF2]", "-", "[&Copy]", "[Cu&t]", "[&Paste]", "-",
              "[Advanced>]", "-", "Empt&y Trash folder", "-", "[&Delete]"}},
            {"Trash\\A",
             {"[&Add]", "-", "&Rename\tF2", "-", "[&Copy]", "Cu&t", "[&Paste]", "-", "Advanced>",
              "(-)", "(Empt&y Trash folder)", "-", "&Delete"}},
        };
        for (const Case& c : cases) {
            rig.clickNode(rig.folder(c.key));
            QCOMPARE(menuLayout(w->mFolder), c.folder);
        }
        // Items go into the notebook root too, never into the Trash.
        rig.clickNode(1);
        QVERIFY(w->mItemAdd->isEnabled());
        rig.addItem("in the root");
        QCOMPARE(itemsIn("Jotterix"), QStringList{"in the root"});
        rig.clickNode(rig.folder("Trash\\A"));
        QVERIFY(!w->mItemAdd->isEnabled());
        QVERIFY(!w->mItemAdvanced->menuAction()->isEnabled());
    }

    void treeHeaderShowsTheFolderAndTogglesThePanel() {
        QCOMPARE(w->lTreCaption->text(), QString("Jotterix"));
        QVERIFY(w->lTreIcon[0]->isVisibleTo(w->lTreView));
        rig.clickNode(2);
        QCOMPARE(w->lTreCaption->text(), QString("Trash"));
        QVERIFY(w->lTreIcon[1]->isVisibleTo(w->lTreView));
        QVERIFY(!w->lTreIcon[0]->isVisibleTo(w->lTreView));
        rig.clickNode(1);
        rig.addFolder("A");
        rig.clickNode(rig.folder("Jotterix\\A"));
        QCOMPARE(w->lTreCaption->text(), QString("A"));
        QVERIFY(w->lTreIcon[2]->isVisibleTo(w->lTreView));

        // "..." and the header's name toggle the panel and the Folder menu together.
        QVERIFY(w->lTreMain->isVisible());
        QTest::mouseClick(w->lTreButton, Qt::LeftButton);
        QVERIFY(!w->lTreMain->isVisible());
        QVERIFY(!w->mFolder->menuAction()->isVisible());
        QTest::mouseClick(w->lTreButton, Qt::LeftButton);
        QVERIFY(w->lTreMain->isVisible());
        QVERIFY(w->mFolder->menuAction()->isVisible());
        QTest::mouseClick(w->lTreCaption, Qt::LeftButton);
        QVERIFY(!w->lTreMain->isVisible());
        QTest::mouseClick(w->lTreCaption, Qt::LeftButton);
        QVERIFY(w->lTreMain->isVisible());
        QCOMPARE(w->lTre->topLevelItemCount(), 2); // the tree kept its state

        // A double click picks the folder and closes the panel with the Folder menu.
        const QPoint trash = w->lTre->visualItemRect(w->node(2)).center();
        QTest::mouseClick(w->lTre->viewport(), Qt::LeftButton, {}, trash);
        QTest::mouseDClick(w->lTre->viewport(), Qt::LeftButton, {}, trash);
        QCOMPARE(w->CurrentFolder(), 2);
        QVERIFY(!w->lTreMain->isVisible());
        QVERIFY(!w->mFolder->menuAction()->isVisible());
    }

    void treeHeaderCaptionStartsAfterItsPicture() {
        rig.addFolder("j");
        for (const char* key : {"Jotterix", "Trash", "Jotterix\\j"}) {
            rig.clickNode(rig.folder(key));
            const QString caption = w->lTreCaption->text();
            QCOMPARE(caption, QString(key).section('\\', -1));
            const QLabel* picture = w->lTreIcon[std::min(w->CurrentFolder(), 3) - 1];
            QVERIFY(picture->isVisibleTo(w->lTreView));
            const int pictureEnd = picture->geometry().center().x() + 8; // 16 pixels wide
            // The first letter's ink, a hook reaching left included, starts after the picture.
            const int ink = w->lTreCaption->x() + w->lTreCaption->contentsRect().left() +
                            std::min(0, w->lTreCaption->fontMetrics().leftBearing(caption[0]));
            QVERIFY2(ink > pictureEnd,
                     qPrintable(QString("%1: %2 <= %3").arg(key).arg(ink).arg(pictureEnd)));
            QCOMPARE(w->lTreCaption->geometry().right(), w->lTreView->width() - 1);
        }
    }

    void aNewItemAndItsEditorShowBesideTheOpenTreePanel() {
        QVERIFY(w->lTreMain->isVisible());
        QWidget* client = w->centralWidget();
        w->mItemAdd->trigger();
        QLineEdit* editor = OrganiserRig::editorIn(w->lItem);
        QVERIFY(editor && editor->isVisible());
        // What the user sees at the editor's place is the editor, not the panel over it.
        QCOMPARE(client->childAt(editor->mapTo(client, editor->rect().center())),
                 static_cast<QWidget*>(editor));
        rig.typeLabel(w->lItem, "named");
        QListWidgetItem* row = w->lItem->item(0);
        QCOMPARE(row->text(), QString("named"));
        QCOMPARE(client->childAt(
                     w->lItem->viewport()->mapTo(client, w->lItem->visualItemRect(row).center())),
                 w->lItem->viewport());
        QVERIFY(!w->lTreMain->geometry().intersects(w->lItem->geometry()));

        // Closed, the panel gives the list its whole place; open again, the list makes way.
        const QRect open = w->lItem->geometry();
        QTest::mouseClick(w->lTreButton, Qt::LeftButton);
        QCOMPARE(w->lItem->y(), 32); // 480 twips
        QCOMPARE(w->lItem->geometry().bottom(), open.bottom());
        QTest::mouseClick(w->lTreButton, Qt::LeftButton);
        QCOMPARE(w->lItem->geometry(), open);
        w->resize(w->size() + QSize(40, 60));
        QTRY_COMPARE(w->lItem->geometry(), open.adjusted(0, 0, 0, 60));
        const QPoint trash = w->lTre->visualItemRect(w->node(2)).center();
        QTest::mouseClick(w->lTre->viewport(), Qt::LeftButton, {}, trash);
        QTest::mouseDClick(w->lTre->viewport(), Qt::LeftButton, {}, trash);
        QVERIFY(!w->lTreMain->isVisible());
        QCOMPARE(w->lItem->geometry().bottom(), open.bottom() + 60);
        QCOMPARE(w->lItem->y(), 32);
    }

    void shortResultKeepsSignAndExponent() {
        QVERIFY(w->cResult->isVisible());
        verifyStripKeepsSignAndExponent(w->cText, w->cResult);
    }

    // The short result beside the calculator input: a number too long for it keeps its point
    // and first digits (or takes an exponent form), other texts keep their middle cut.
    void shortResultKeepsThePoint_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("shown"); // empty: whatever verifyResultStrip accepts
        const QString cut(QChar(0x2026));
        QTest::newRow("number that fits") << "6"
                                          << "6";
        QTest::newRow("negative number that fits") << "-.5"
                                                   << "-.5";
        QTest::newRow("long fraction") << "3333333333.33333" << QString();
        QTest::newRow("negative long fraction") << "-3333333333.33333" << QString();
        QTest::newRow("small fraction") << ".000142857142857143" << QString();
        QTest::newRow("long integer") << "123456789012345" << QString();
        QTest::newRow("negative long integer") << "-123456789012345" << QString();
        QTest::newRow("round integer") << "100000000000000"
                                       << "1E14";
        QTest::newRow("exponent form") << "1.15292150460685E18" << QString();
        QTest::newRow("exponent form written with a plus") << "1.26765060022823E+30" << QString();
        QTest::newRow("negative exponent form") << "-3.33333333333333E-11" << QString();
        QTest::newRow("version text") << "znCalc 2.01.03" << QString();
        QTest::newRow("error text") << "Error (11)" << QString();
        QTest::newRow("reduced term") << "((1/0)+(2/0)+(3/0)+(4/0))" << QString();
    }
    void shortResultKeepsThePoint() {
        QFETCH(QString, result);
        QFETCH(QString, shown);
        // Room for ten digits, whatever the font: what is longer is shortened.
        ResultStrip* strip = w->cResult;
        strip->resize(strip->fontMetrics().horizontalAdvance(QString(10, '0')) + strip->width() -
                          strip->contentsRect().width() + 2 * strip->margin(),
                      strip->height());
        strip->setResult(result);
        verifyResultStrip(strip, result);
        if (!shown.isEmpty()) QCOMPARE(strip->text(), shown);
        // Every number shows its exponent in the one form of the engine's results.
        if (result.front().isDigit() || result.front() == u'-')
            QVERIFY2(!strip->text().contains(QStringLiteral("E+")), qPrintable(strip->text()));
        if (result.size() <= 3) QCOMPARE(strip->text(), result);
        if (result.size() > 12) QVERIFY(strip->text() != result);
    }

    // The result of 10000000000/3 once read "33333…33333", a number a million times smaller.
    void typedResultThatDoesNotFitKeepsItsPoint() {
        QTest::keyClicks(w->cText, "10000000000/3");
        QCOMPARE(w->cResult->result(), QString("3333333333.33333"));
        const QString shown = w->cResult->text();
        QVERIFY2(shown.contains('.') && (shown.startsWith("3333333333.") || shown.contains('E')),
                 qPrintable(shown));
        verifyResultStrip(w->cResult, w->cResult->result());
    }

    void renamedFoldersAndItemsStaySelected() { rig.verifyRenamesKeepTheEntrySelected(); }
    void nameEditorKeepsItsKeys() { rig.verifyNameEditorKeepsItsKeys(false); }

    void folderClipboardThroughTheMenus() {
        makeA();
        const int items = w->model().ItemCount();
        // Copy, then paste twice under the root: whole copies with the items.
        w->mFolderCopy[0]->trigger();
        QTest::mouseClick(w->lTre->viewport(), Qt::RightButton, {},
                          w->lTre->visualItemRect(w->node(1)).center());
        QCOMPARE(rig.popupDefault, w->mFolderCopy[2]);
        rig.clickNode(1);
        w->mFolderCopy[2]->trigger();
        w->mFolderCopy[2]->trigger();
        QCOMPARE(childTexts(w->node(1)), (QStringList{"A", "A (2)", "A (3)"}));
        QCOMPARE(childTexts(w->node(rig.folder("Jotterix\\A (2)"))), QStringList{"B"});
        QCOMPARE(itemsIn("Jotterix\\A (3)"), QStringList{"note"});
        QCOMPARE(w->model().ItemCount(), items + 2);

        // Cut takes the folder out at once; its items wait for the paste.
        rig.clickNode(rig.folder("Jotterix\\A"));
        w->mFolderCopy[1]->trigger();
        QCOMPARE(childTexts(w->node(1)), (QStringList{"A (2)", "A (3)"}));
        QCOMPARE(w->CurrentFolder(), 1);
        QCOMPARE(w->lTreCaption->text(), QString("Jotterix"));
        QCOMPARE(w->model().ItemCount(), items + 2);

        // While the cut is held, Copy and Cut are off in every folder (they would be refused);
        // Paste, which ends the cut, stays on.
        for (const char* key : {"Jotterix\\A (3)", "Jotterix", "Jotterix\\A (2)"}) {
            rig.clickNode(rig.folder(key));
            QVERIFY2(!w->mFolderCopy[0]->isEnabled(), key);
            QVERIFY2(!w->mFolderCopy[1]->isEnabled(), key);
            QVERIFY2(w->mFolderCopy[2]->isEnabled(), key);
        }
        // Nor does a trigger from elsewhere change anything.
        w->mFolderCopy[0]->trigger();
        w->mFolderCopy[1]->trigger();
        QVERIFY(w->model().FolderClipCut());
        QCOMPARE(w->model().FolderClip(0), std::string("A"));
        QVERIFY(rig.folder("Jotterix\\A (2)") != 0);

        // Pasting the cut brings folder and items back and empties the clipboard.
        w->mFolderCopy[2]->trigger();
        QCOMPARE(childTexts(w->node(rig.folder("Jotterix\\A (2)"))), (QStringList{"B", "A"}));
        QCOMPARE(itemsIn("Jotterix\\A (2)\\A"), QStringList{"note"});
        QCOMPARE(w->model().FolderClipCount(), 0);
        QVERIFY(!w->model().FolderClipCut());
        QCOMPARE(w->model().ItemCount(), items + 2);
        QVERIFY(w->mFolderCopy[0]->isEnabled());
        QVERIFY(w->mFolderCopy[1]->isEnabled());
        QTest::mouseClick(w->lTre->viewport(), Qt::RightButton, {},
                          w->lTre->visualItemRect(w->node(1)).center());
        QCOMPARE(rig.popupDefault, w->mFolderRename);
    }

    void exportAndImportAFolder() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = QDir(dir.path()).filePath("a.jxf").toStdString();
        makeA();
        rig.clickRow(w->lItem, 0);
        QTest::keyClicks(w->lText, "first line");
        QTest::keyClick(w->lText, Qt::Key_Return);
        QTest::keyClicks(w->lText, "50% and\ta tab");
        rig.files.answers = {path};
        w->mFolderPort[3]->trigger();
        QVERIFY(QFile::exists(QString::fromStdString(path)));

        // Imported under another folder: the subtree and the item with its text.
        rig.clickNode(1);
        rig.addFolder("Other");
        rig.clickNode(rig.folder("Jotterix\\Other"));
        rig.files.answers = {path};
        w->mFolderPort[2]->trigger();
        QCOMPARE(childTexts(w->node(rig.folder("Jotterix\\Other"))), QStringList{"A"});
        QCOMPARE(childTexts(w->node(rig.folder("Jotterix\\Other\\A"))), QStringList{"B"});
        const std::vector<int> imported = w->model().itemsOf("Jotterix\\Other\\A");
        QCOMPARE(imported.size(), std::size_t{1});
        QCOMPARE(w->model().ItemText(imported[0]), std::string("first line\r\n50% and\ta tab"));

        // A file that is not an export, and a cancelled dialog, change nothing.
        const int folders = w->model().FolderCount();
        QFile junk(QDir(dir.path()).filePath("junk.jxf"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("F\tA\n");
        junk.close();
        rig.files.answers = {junk.fileName().toStdString(), std::nullopt};
        w->mFolderPort[2]->trigger();
        w->mFolderPort[2]->trigger();
        QCOMPARE(w->model().FolderCount(), folders);
        QCOMPARE(rig.files.asked.size(), std::size_t{4});
    }

    // The notebook lives in memory only: an import that waited for ever or read without end
    // would lose it. A pipe, a link to an endless device, a folder and a file far larger than
    // any export are refused at once, each with its reason, and nothing changes.
    void importRefusesWhatIsNoExportWithoutWaiting() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string base = dir.path().toStdString();
        makeA();
        QCOMPARE(::mkfifo((base + "/pipe.jxf").c_str(), 0600), 0);
        QVERIFY(QFile::link("/dev/zero", QString::fromStdString(base + "/zero.jxf")));
        QVERIFY(QDir(dir.path()).mkdir("folder.jxf"));
        {
            // A good start, then a sparse tail of zero bytes no memory could hold whole.
            QFile huge(QString::fromStdString(base + "/huge.jxf"));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            huge.write("JOTTERIX2 FOLDER 1\nF\tHuge\n");
            QVERIFY(huge.resize(qint64{1} << 36));
        }
        const int folders = w->model().FolderCount();
        const int items = w->model().ItemCount();
        const std::pair<const char*, const char*> cases[] = {
            {"pipe.jxf", "The file cannot be read."},
            {"zero.jxf", "The file cannot be read."},
            {"folder.jxf", "The file cannot be read."},
            {"huge.jxf", "The file is too large for this notebook."},
        };
        for (const auto& [name, reason] : cases) {
            test::PipeRescue rescue(base + "/pipe.jxf");
            rig.prompter.shown.clear();
            rig.files.answers = {base + "/" + name};
            w->mFolderPortClick(2);
            QVERIFY2(rescue.cameBackAlone(), name);
            QCOMPARE(rig.prompter.shown.size(), std::size_t{1});
            QCOMPARE(rig.prompter.shown[0].text, std::string(reason) + "\r\n" + base + "/" + name);
            QCOMPARE(w->model().FolderCount(), folders);
            QCOMPARE(w->model().ItemCount(), items);
        }
    }

    // Every refused import says why in one message box (answered here by the prompt double),
    // and leaves the notebook and its tree as they were; a good one says nothing.
    void importRefusalsSayWhyAndChangeNothing_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<quint64>("freeMemory");
        QTest::addColumn<QString>("reason");
        const QByteArray h = "JOTTERIX2 FOLDER 1\n";
        const QByteArray good = h + "F\tN\nF\t\\S\nI\t\\S\tn\t" + QByteArray(4096, 'x') + "\n";
        QTest::newRow("good") << good << quint64{0} << QString();
        QTest::newRow("good within memory") << good << (quint64{1} << 30) << QString();
        QTest::newRow("no export")
            << QByteArray("F\tA\n") << quint64{0} << "The file is no exported folder.";
        QTest::newRow("no folder") << h << quint64{0} << "The file holds no folder.";
        QTest::newRow("damaged line") << h + "F\tN\nF\t\\S\nI\t\\S\tn\n"
                                      << quint64{0} << "Line 4 of the file is damaged.";
        QTest::newRow("folder below none") << h + "F\tN\nF\t\\S\\T\n"
                                           << quint64{0} << "Line 3 of the file is damaged.";
        QTest::newRow("text too long")
            << h + "F\tN\nI\t\tn\t" + QByteArray(65536, 'x') + "\n"
            << quint64{0} << "Line 3 holds a text longer than 65535 characters.";
        QTest::newRow("more than half the free memory")
            << good << quint64{4096} << "Not enough memory to import the file.";
    }
    void importRefusalsSayWhyAndChangeNothing() {
        QFETCH(QByteArray, file);
        QFETCH(quint64, freeMemory);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = QDir(dir.path()).filePath("in.jxf");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        makeA();
        const int folders = w->model().FolderCount();
        const int items = w->model().ItemCount();
        const QStringList children = childTexts(w->node(rig.folder("Jotterix\\A")));
        rig.memory.bytes = freeMemory; // 0: not known
        rig.files.answers = {path.toStdString()};
        w->mFolderPort[2]->trigger();
        if (reason.isEmpty()) {
            QVERIFY(rig.prompter.shown.empty());
            QCOMPARE(childTexts(w->node(rig.folder("Jotterix\\A"))), children + QStringList{"N"});
            QCOMPARE(itemsIn("Jotterix\\A\\N\\S"), QStringList{"n"});
            return;
        }
        QCOMPARE(rig.prompter.shown.size(), std::size_t{1});
        const ScriptedPrompter::Shown& box = rig.prompter.shown[0];
        QCOMPARE(box.title, std::string("Import"));
        QCOMPARE(box.text, reason.toStdString() + "\r\n" + path.toStdString());
        QCOMPARE(box.style, StyleOk + StyleStop);
        QCOMPARE(w->model().FolderCount(), folders);
        QCOMPARE(w->model().ItemCount(), items);
        QCOMPARE(childTexts(w->node(rig.folder("Jotterix\\A"))), children);
        QCOMPARE(w->lTre->topLevelItem(0)->childCount(), 1);
    }

    // An export replaces the file it is written over only once it is complete, and only its
    // owner can read it, whatever the old file allowed.
    void exportIsPrivateAndAFailedOneKeepsTheOldFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = QDir(dir.path()).filePath("a.jxf");
        makeA();
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older export");
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::ReadOther));
        rig.files.answers = {path.toStdString()};
        w->mFolderPort[3]->trigger();
        QCOMPARE(QFile::permissions(path),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray exported = written.readAll();
        written.close();
        QVERIFY(exported.startsWith("JOTTERIX2 FOLDER 1\n"));

        // A disk that fills up half-way through the next export.
        rig.clickRow(w->lItem, 0);
        QTest::keyClicks(w->lText, QString(4096, QLatin1Char('x')));
        rig.files.answers = {path.toStdString()};
        rig.prompter.shown.clear();
        {
            const test::FileSizeLimit full(static_cast<rlim_t>(exported.size()) + 16);
            w->mFolderPort[3]->trigger();
        }
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), exported);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.jxf"});
        // Asked whether to write over it, then told that it failed.
        QCOMPARE(rig.prompter.shown.size(), std::size_t{2});
        QCOMPARE(rig.prompter.shown[1].title, std::string("Error saving file"));
        QCOMPARE(rig.prompter.shown[1].text, path.toStdString());
    }

    // A name typed without ".jxf" gets it, as the import lists only such files; whether to
    // write over a file is asked about that name, never about a file of the bare name.
    void exportAddsItsExtensionAndAsksAboutThatName() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string base = dir.path().toStdString();
        for (const char* name : {"a", "a.jxf"}) {
            QFile old(QString::fromStdString(base + "/" + name));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("kept");
        }
        makeA();
        // "a" twice: No to the first question shows the dialog again on that name.
        rig.files.answers = {base + "/a", base + "/a"};
        rig.prompter.answers = {AnswerNo, AnswerYes};
        w->mFolderPort[3]->trigger();
        QCOMPARE(rig.files.starts, (std::vector<std::string>{"A.jxf", base + "/a.jxf"}));
        QCOMPARE(rig.prompter.shown.size(), std::size_t{2});
        for (const ScriptedPrompter::Shown& box : rig.prompter.shown) {
            QCOMPARE(box.title, std::string("Warning"));
            QCOMPARE(box.text, "File exists. Do you want to overwrite it?\r\n" + base + "/a.jxf");
            QCOMPARE(box.style, StyleYesNoCancel + StyleStop);
        }
        auto contents = [&](const char* name) {
            QFile f(QString::fromStdString(base + "/" + name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QCOMPARE(contents("a"), QByteArray("kept"));
        QVERIFY(contents("a.jxf").startsWith("JOTTERIX2 FOLDER 1\n"));

        // A new bare name: no question, and the import's list, which shows ".jxf" files,
        // finds the export under it.
        rig.prompter.shown.clear();
        rig.files.answers = {base + "/b"};
        w->mFolderPort[3]->trigger();
        QVERIFY(rig.prompter.shown.empty());
        QVERIFY(QFile::exists(QString::fromStdString(base + "/b.jxf")));
        QVERIFY(!QFile::exists(QString::fromStdString(base + "/b")));
        rig.clickNode(1);
        rig.files.answers = {base + "/b.jxf"};
        w->mFolderPort[2]->trigger();
        QVERIFY(QString::fromStdString(rig.files.filters.back()).contains("(*.jxf)"));
        QVERIFY(rig.prompter.shown.empty());
        QCOMPARE(childTexts(w->node(1)), (QStringList{"A", "A (2)"}));
    }

    void inertEntriesAndAbsentKeysChangeNothing() {
        makeA();
        rig.clickRow(w->lItem, 0);
        const int items = w->model().ItemCount();
        const int folders = w->model().FolderCount();
        for (QAction* a : {w->mItemCopy[0], w->mItemCopy[1], w->mItemCopy[2], w->mItemDelete,
                           w->mItemPort[0], w->mItemPort[1], w->mItemPort[2], w->mItemPort[3],
                           w->mFolderPort[0], w->mFolderPort[1]})
            a->trigger();
        QTest::keyClick(w->lItem, Qt::Key_Delete);
        QTest::keyClick(w->lItem, Qt::Key_Return);
        QVERIFY(!OrganiserRig::editorIn(w->lItem));
        QTest::keyClick(w->lTre, Qt::Key_Delete);
        QCOMPARE(w->model().ItemCount(), items);
        QCOMPARE(w->model().ClipCount(), 0);
        QCOMPARE(w->model().FolderCount(), folders);
        QVERIFY(rig.files.asked.empty());
        QVERIFY(!w->lTre->dragEnabled());
        QVERIFY(!w->lTre->acceptDrops());
        // Empty Trash is offered on the Trash root and does nothing.
        w->mFolderDelete->trigger();
        rig.clickNode(2);
        QVERIFY(w->mFolderTrashEmpty->isVisible());
        w->mFolderTrashEmpty->trigger();
        QVERIFY(rig.folder("Trash\\A") != 0);
        QCOMPARE(w->model().ItemCount(), items);
    }

    void collapsibleCalculatorAnswersWithoutErrorTexts() {
        QCOMPARE(w->cResult->text(), QString("znCalc 2.01.03"));
        QCOMPARE(w->cLabel[0]->text(), QString("0123456789-.,E   P   +-*/#^()"));
        QCOMPARE(w->cLabel[2]->text(), QString("< <= = => > <> | and or xor eqv not var()"));
        QVERIFY(!w->cCalcBack->isVisible());
        // Closed: the short box, with console words and logic left to the panel.
        QTest::keyClicks(w->cText, "2*3");
        QCOMPARE(w->cResult->text(), QString("6"));
        w->cText->setText("help");
        QCOMPARE(w->cResult->text(), QString("znCalc 2.01.03"));
        // Open: the long box, the menu shows and the input reaches the button.
        QTest::mouseClick(w->cButton, Qt::LeftButton);
        QVERIFY(w->cCalcBack->isVisible());
        QVERIFY(!w->cResult->isVisible());
        QVERIFY(w->mZNCalcMenu->menuAction()->isVisible());
        QCOMPARE(w->cText->geometry().right() + 1, w->cButton->geometry().left());
        QVERIFY(w->cLongResult->text().startsWith("Type \"help"));
        // Failing operations leave the term instead of an error text.
        for (const char* term : {"1E300*1E300", "(0-8)^.5", "5#0"}) {
            w->cText->setText(term);
            const QString answer = w->cLongResult->text();
            QVERIFY2(!answer.contains("Overflow") && !answer.contains("Error"),
                     qPrintable(QString("%1 gave %2").arg(term, answer)));
        }
        QTest::mouseClick(w->cVars->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(rig.popupMenu, w->mZNCalcMenu);
        QCOMPARE(rig.popupDefault, w->mZNCalc[0]);
        w->cText->setText("2*3");
        rig.clickRow(w->cVars, 3);
        w->mZNCalc[1]->trigger(); // Save result here
        w->cText->setText("var(3)+1");
        QCOMPARE(w->cLongResult->text(), QString("7"));
        // Closing evaluates into the short box again.
        QTest::mouseClick(w->cButton, Qt::LeftButton);
        QVERIFY(!w->cCalcBack->isVisible());
        QVERIFY(!w->mZNCalcMenu->menuAction()->isVisible());
        QCOMPARE(w->cResult->text(), QString("7"));
        QCOMPARE(w->cText->geometry().right() + 1, w->cResult->geometry().left());
    }

    void splashStaysBehindAndClosingEnds() {
        OrganiserRig other;
        other.start(BuildProfile::SecondBeta, true);
        frmInfo* info = other.w->infoWindow();
        QVERIFY(info);
        QVERIFY(info->isVisible());
        QVERIFY(info->windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
        QCOMPARE(info->lLabel[5]->text(), QString("inofficial beta version"));
        QCOMPARE(info->lLabel[6]->text(), QString("for beta testers only; do not distribute"));
        QCOMPARE(info->lLabel[4]->text(), QString("built 2002.11.16"));
        QTest::mouseClick(info, Qt::LeftButton);
        QVERIFY(other.w->infoWindow()); // no click closes it
        other.w->close();
        QCOMPARE(other.ended, 1);
        QVERIFY(!other.w->infoWindow());
    }
};

QTEST_MAIN(FrmMainBetaTest)
#include "frm_main_beta_test.moc"
