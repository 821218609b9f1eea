// The Qt side of the desktop layer, offscreen: boxes are built and inspected, the file chooser
// is driven as a user would.

#include "classic/folderimages/folderimagelist.h"
#include "platform/qtservices.h"
#include "platform/qttray.h"
#include "platform/themeicon.h"
#include "tests/support/letters.h"
#include "tests/support/loaded.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace jx;

class QtPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxFromStyle_data();
    void messageBoxFromStyle();
    void messageBoxTitleAndLines();
    void boxesShowTheirWholeTitle_data();
    void boxesShowTheirWholeTitle();
    void answersOfButtons();
    void inputDialog();
    void linkUrls();
    void trayIconFollowsTheRoutines();
    void soundWithoutDeviceOrFileIsSilence();
    void saveChooserLeavesTheOverwriteQuestionToTheProgram();
    void themeIconReplacesThePictureOnceUp();
    void enderBeforeTheEventLoop(); // last: a dialog's event loop ends at once after it
};

void QtPlatformTest::messageBoxFromStyle_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");
    using B = QMessageBox;
    QTest::newRow("ok info 64") << 64 << QList<int>{B::Ok} << int(B::Information) << int(B::Ok);
    QTest::newRow("ok warning 48") << 48 << QList<int>{B::Ok} << int(B::Warning) << int(B::Ok);
    QTest::newRow("yes no stop 20")
        << 20 << QList<int>{B::Yes, B::No} << int(B::Critical) << int(B::Yes);
    QTest::newRow("yes no warning 52")
        << 52 << QList<int>{B::Yes, B::No} << int(B::Warning) << int(B::Yes);
    QTest::newRow("yes no cancel question 35")
        << 35 << QList<int>{B::Yes, B::No, B::Cancel} << int(B::Question) << int(B::Yes);
    QTest::newRow("ok cancel, second default")
        << (1 + 256) << QList<int>{B::Ok, B::Cancel} << int(B::NoIcon) << int(B::Cancel);
    QTest::newRow("yes no, third default clamps")
        << (4 + 512) << QList<int>{B::Yes, B::No} << int(B::NoIcon) << int(B::No);
    QTest::newRow("plain 0") << 0 << QList<int>{B::Ok} << int(B::NoIcon) << int(B::Ok);
}

void QtPlatformTest::messageBoxFromStyle() {
    QFETCH(int, style);
    QFETCH(QList<int>, buttons);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);
    auto box = QtPrompter::buildMessageBox("T", "x", style);
    QList<int> shown;
    for (QAbstractButton* b : box->buttons())
        shown << int(box->standardButton(b));
    std::sort(shown.begin(), shown.end());
    std::sort(buttons.begin(), buttons.end());
    QCOMPARE(shown, buttons);
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
}

void QtPlatformTest::messageBoxTitleAndLines() {
    auto box = QtPrompter::buildMessageBox("Error", "File not found:\r\n/tmp/a \x80.jtx\rNext", 52);
    QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
    QCOMPARE(box->text(), QString::fromUtf8("File not found:\n/tmp/a \u20AC.jtx\nNext"));
    QCOMPARE(box->textFormat(), Qt::PlainText); // a path with "<" is no markup
    auto untitled = QtPrompter::buildMessageBox("", "body", 0);
    QCOMPARE(untitled->windowTitle(), QStringLiteral("Jotterix"));
}

void QtPlatformTest::boxesShowTheirWholeTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("inputBox");
    // The file errors name only the file in their body: the title is what says what failed.
    QTest::newRow("error opening file") << "Error opening file"
                                        << "big.txt" << false;
    QTest::newRow("error saving file") << "Error saving file"
                                       << "/tmp/x" << false;
    QTest::newRow("short title") << "Error"
                                 << "File not found:" << false;
    QTest::newRow("input box") << "Rename the folder of the current notes"
                               << "Name:" << true;
}

namespace {

// Whether `title`, bold and centred in a title bar as wide as `window`, as window managers
// draw it, stays within the part of the bar that the style's own title-bar layout leaves for
// the label (between the window menu and the minimise, maximise and close buttons).
bool centredTitleFits(const QString& title, const QWidget& window) {
    const QStyle* style = window.style();
    QStyleOptionTitleBar bar;
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    bar.subControls = QStyle::SC_All;
    bar.rect =
        QRect(0, 0, window.width(), style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &window));
    const QRect label =
        style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, &window);
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(title);
    const int left = (window.width() - text) / 2;
    return label.left() <= left && left + text - 1 <= label.right();
}

} // namespace

void QtPlatformTest::boxesShowTheirWholeTitle() {
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(bool, inputBox);
    std::unique_ptr<QDialog> box;
    if (inputBox)
        box = QtPrompter::buildInputDialog(body.toStdString(), title.toStdString(), "");
    else
        box = QtPrompter::buildMessageBox(title.toStdString(), body.toStdString(), 16);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY2(centredTitleFits(title, *box), qPrintable(QString::number(box->width())));
    box->hide();
}

void QtPlatformTest::answersOfButtons() {
    QCOMPARE(QtPrompter::answerFor(QMessageBox::Ok), 1);
    QCOMPARE(QtPrompter::answerFor(QMessageBox::Cancel), 2);
    QCOMPARE(QtPrompter::answerFor(QMessageBox::Yes), 6);
    QCOMPARE(QtPrompter::answerFor(QMessageBox::No), 7);
    // Closing a Yes/No box from the window frame answers No, never Yes.
    auto box = QtPrompter::buildMessageBox("T", "x", 52);
    QVERIFY(box->escapeButton() == nullptr ||
            box->standardButton(box->escapeButton()) != QMessageBox::Yes);
}

void QtPlatformTest::inputDialog() {
    auto d = QtPrompter::buildInputDialog("Name:", "", "New folder");
    QCOMPARE(d->windowTitle(), QStringLiteral("Jotterix"));
    QCOMPARE(d->labelText(), QStringLiteral("Name:"));
    QCOMPARE(d->textValue(), QStringLiteral("New folder"));
    // The answer comes back as 8-bit text, and the box shows it so while it is typed.
    auto* box = d->findChild<QLineEdit*>();
    QVERIFY(box);
    box->clear();
    test::typeLetters(box, test::unkeptSample());
    QCOMPARE(d->textValue(), test::keptSample());
}

void QtPlatformTest::linkUrls() {
    QCOMPARE(linkUrl("http://example.org/x?a=1"), QUrl("http://example.org/x?a=1"));
    QCOMPARE(linkUrl("mailto:ann@example.org"), QUrl("mailto:ann@example.org"));
    QCOMPARE(linkUrl("www.example.org"), QUrl("http://www.example.org"));
    QCOMPARE(linkUrl("/home/ann/my notes.txt"),
             QUrl::fromLocalFile(QStringLiteral("/home/ann/my notes.txt")));
    QVERIFY(linkUrl("C:/x.txt").isLocalFile());
}

void QtPlatformTest::trayIconFollowsTheRoutines() {
    QtTrayService tray;
    int window = 0, picture = 0;
    const auto w = QtTrayService::handleOf(&window);
    const auto p = QtTrayService::handleOf(&picture);
    QList<int> codes;
    tray.setHandler(w, [&](int code) { codes << code; });
    QPixmap picture16(16, 16);
    picture16.fill(Qt::darkYellow);
    tray.setPicture(p, QIcon(picture16));
    TrayIconAdd(tray, w, p, "Next: dentist");
    QSystemTrayIcon* icon = tray.icon(w, p);
    QVERIFY(icon);
    QCOMPARE(icon->toolTip(), QStringLiteral("Next: dentist"));
    QVERIFY(!icon->icon().isNull());
    emit icon->activated(QSystemTrayIcon::DoubleClick);
    emit icon->activated(QSystemTrayIcon::Context);
    QCOMPARE(codes, (QList<int>{TrayLeftDouble, TrayRightUp}));
    TrayIconDelete(tray, p);
    QVERIFY(!tray.icon(w, p));
}

void QtPlatformTest::soundWithoutDeviceOrFileIsSilence() {
    // The audio libraries cost every start their loading: they come with the first sound.
    QtSoundPlayer player;
    QVERIFY(!libraryLoaded("libQt6Multimedia"));
    player.play("/no/such/reminder.wav");
    QVERIFY(libraryLoaded("libQt6Multimedia"));
    player.play("");
    QCoreApplication::processEvents();
}

void QtPlatformTest::enderBeforeTheEventLoop() {
    QtProgramEnder ender;
    QVERIFY(!ender.ended());
    ender.end(1);
    ender.end(0); // the first request decides
    QVERIFY(ender.ended());
    QCOMPARE(ender.code(), 1);
}

void QtPlatformTest::saveChooserLeavesTheOverwriteQuestionToTheProgram() {
    QTemporaryDir dir;
    // The desktop's file dialog keeps its last folder in the user's settings: here, in the
    // test's own folder.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, dir.filePath("settings"));
    const QString existing = dir.filePath(QStringLiteral("old.jte"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The user picks the existing file in the real dialog; a question of the dialog's own
    // is answered No, and then the dialog is cancelled.
    bool picked = false, dialogAsked = false;
    int ticksSincePicked = 0;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        QMessageBox* box = nullptr;
        QFileDialog* chooser = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (auto* b = qobject_cast<QMessageBox*>(w)) box = b;
            if (auto* c = qobject_cast<QFileDialog*>(w)) chooser = c;
        }
        if (box) {
            dialogAsked = true;
            box->reject();
        } else if (chooser) {
            if (picked) {
                // The queued accept may come after a later tick on a busy machine; cancel
                // only a dialog that stayed open long after the pick, so the test never hangs.
                if (++ticksSincePicked > 100) chooser->reject();
                return;
            }
            picked = true;
            // selectFile leaves the name box alone while it has the focus, which it has when
            // the application is active (an earlier test activated a window).
            if (QWidget* focused = chooser->focusWidget()) focused->clearFocus();
            chooser->selectFile(existing);
            // Queued: the dialog's own question would block this timer's call.
            QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
        }
    });
    user.start(20);
    const auto chosen = QtFileChooser().saveFile("Export", "Exported Jotterix file (*.jte)", "");
    user.stop();
    QVERIFY(picked);
    QVERIFY(!dialogAsked);
    QCOMPARE(chosen.value_or(""), existing.toStdString());
}

// The theme's icon comes after the delay, and only where the theme has one.
void QtPlatformTest::themeIconReplacesThePictureOnceUp() {
    QTemporaryDir dir;
    const QString theme = dir.path() + "/icons/hicolor";
    QVERIFY(QDir().mkpath(theme + "/32x32/apps"));
    QFile index(theme + "/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
                "[32x32/apps]\nSize=32\nContext=Applications\nType=Fixed\n");
    index.close();
    QPixmap themed(32, 32);
    themed.fill(Qt::green);
    QVERIFY(themed.save(theme + "/32x32/apps/jxthemed.png"));
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({dir.path() + "/icons"});
    QIcon::setThemeName("hicolor");
    QPixmap own(32, 32);
    own.fill(Qt::red);
    const auto ownPicture = [] {
        return QApplication::windowIcon().pixmap(32).toImage().pixelColor(5, 5) == Qt::red;
    };

    for (const char* name : {"jxthemed", "jxnotinthetheme"}) {
        QApplication::setWindowIcon(QIcon(own));
        takeThemeIconLater(name, 50);
        QVERIFY(ownPicture()); // not before the event loop has run the delay
        QTest::qWait(150);
        QCOMPARE(QApplication::windowIcon().name(),
                 QString(name == QString("jxthemed") ? name : ""));
        QCOMPARE(ownPicture(), name != QString("jxthemed"));
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

QTEST_MAIN(QtPlatformTest)
#include "qtplatform_test.moc"
