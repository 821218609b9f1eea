// The about box: its language lines, icon and memory line, the links, and its keys.

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/shell.h"
#include "classic/core/lang.h"
#include "classic/dialogs/info.h"
#include "platform/windowing.h"
#include "tests/support/desktopservices.h"
#include "tests/support/shell.h"

using namespace jx;

namespace {

// A per-process folder, named with the pid, that holds a language file and an icon for one test.
struct Scratch {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("jx_info_test" + std::to_string(::getpid()));
    LangFile texts;
    // Declared after texts, so the member it takes is already built.
    const CurrentLanguage currentTexts{texts};
    Scratch() { std::filesystem::create_directories(dir); }
    ~Scratch() {
        // Resets the language path first, so nothing still points at the file that remove_all
        // deletes next.
        texts.setPath({});
        std::filesystem::remove_all(dir);
    }
    std::string language(const std::string& lines) {
        const auto path = dir / "jotterix.LNG";
        // Written in binary so the CRLF line ends reach the file unchanged; the header line comes
        // first, then the given lines.
        std::ofstream(path, std::ios::binary) << langHeaderLine() << "\r\n" << lines;
        texts.setPath(path.string());
        return path.string();
    }
    std::string icon() {
        const auto path = dir / "jotterix.ICO";
        QPixmap picture(32, 32);
        picture.fill(Qt::red);
        // The picture is saved as PNG even though the name ends in .ICO.
        picture.save(QString::fromStdString(path.string()), "PNG");
        return path.string();
    }
};

// Counts the paint events a widget is sent.
struct PaintCounter : QObject {
    int count = 0;
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // Returning false lets every paint still reach the widget; the filter only counts.
        return false;
    }
};

} // namespace

class InfoTest : public QObject {
    Q_OBJECT
private slots:
    void languageLinesIconAndMemory_data() {
        QTest::addColumn<bool>("languageFile");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("memory");
        // Without a language file the built-in texts show; with one the third line's "$" takes the
        // megabytes, and the five extra bytes of 1536 MB + 5 do not show.
        QTest::newRow("no language file") << false << true << "Language: english (default)"
                                          << "1536 MB physical ram free";
        QTest::newRow("language file and icon") << true << true << "Sprache: deutsch"
                                                << "frei: 1536 MB, ok";
        QTest::newRow("language file, no icon") << true << false << "Sprache: deutsch"
                                                << "frei: 1536 MB, ok";
    }
    void languageLinesIconAndMemory() {
        QFETCH(bool, languageFile);
        QFETCH(bool, icon);
        QFETCH(QString, line1);
        QFETCH(QString, memory);
        Scratch scratch;
        if (languageFile) scratch.language("Sprache: deutsch\r\nvon Ann\r\nfrei: $ MB, ok\r\n");
        FixedMemoryStatus ram(1536ull * 1024 * 1024 + 5);
        RecordingLinkOpener links;
        AboutContext context{links,
                             "Jotterix 1.00",
                             "https://example.org/",
                             "ann@example.org",
                             icon ? scratch.icon() : std::string(),
                             &ram};
        INFO box(context);
        QCOMPARE(box.A1->text(), QString("Jotterix 1.00"));
        QCOMPARE(box.LNGINF1->text(), line1);
        QCOMPARE(box.LNGINF2->text(), languageFile ? QString("von Ann") : QString());
        QCOMPARE(box.MEMVEW->text(), memory);
        // The icon shows only when there is both a language file and an icon.
        const bool shown = languageFile && icon;
        QCOMPARE(box.LNGICON->isHidden(), !shown);
        // 120 twips at 96 dpi is 8 pixels, so with a 32-pixel icon the labels move from 8 to 2 * 8
        // + 32 = 48.
        const int left = twipsToPixels(&box, 120);
        const int moved = 2 * left + box.LNGICON->width();
        for (QLabel* l : {box.LNGINF1, box.LNGINF2, box.MEMVEW})
            QCOMPARE(l->x(), shown ? moved : left);

        // Refreshed every five seconds.
        QCOMPARE(box.TMX->interval(), 5000);
        QVERIFY(box.TMX->isActive());
        // 6 TiB is 6 * 1024 * 1024 = 6291456 MB; calling GetRamData directly spares waiting for
        // the timer.
        ram.bytes = 6ull * 1024 * 1024 * 1024 * 1024; // more bytes than 32 bits hold
        box.GetRamData();
        QVERIFY(box.MEMVEW->text().contains("6291456 MB"));
    }

    void linksOpenThroughTheDesktop() {
        RecordingLinkOpener links;
        INFO box({links, "v", "https://example.org/", "ann@example.org", {}, nullptr});
        box.show();
        QTest::mouseClick(box.A3, Qt::LeftButton);
        QTest::mouseClick(box.A4, Qt::LeftButton);
        // The web address is opened as given, while the e-mail address gets a mailto: prefix.
        QCOMPARE(links.opened,
                 (std::vector<std::string>{"https://example.org/", "mailto:ann@example.org"}));
        QCOMPARE(box.A3->cursor().shape(), Qt::PointingHandCursor);
    }

    // The splash's strip shows the reading of the notebook while it holds the event loop:
    // a growth by a pixel, and the end, paint at once, with no event processed in between.
    void progressPaintsWithoutTheEventLoop() {
        RecordingLinkOpener links;
        INFO box({links, "v", {}, {}, {}, nullptr});
        box.GFX->setColour(Qt::blue);
        box.GFX->show();
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Flushes the paints that showing queued, so the counter starts from none.
        QCoreApplication::processEvents();
        PaintCounter paints(box.GFX);
        const int width = box.GFX->width();
        // Half the strip is a growth of whole pixels, so one paint arrives before any event is
        // processed.
        box.GFX->setProgress(1, 2);
        QCOMPARE(paints.count, 1);
        // (2w + 1) / 4w is half a strip plus a quarter pixel, not enough for another pixel.
        box.GFX->setProgress(2 * width + 1, 4 * width); // a quarter pixel more: nothing to paint
        QCOMPARE(paints.count, 1);
        box.GFX->setProgress(1, 4); // the strip never shrinks
        QCOMPARE(paints.count, 1);
        // The end paints even though the earlier calls left the strip at half.
        box.GFX->setProgress(3, 3);
        QCOMPARE(paints.count, 2);
        QCOMPARE(box.GFX->fraction(), 1.0);
    }

    // OK is the default and the cancel button of the about box; the splash has no OK.
    void enterAndEscapePressOk() {
        // Each key gets a fresh box: first with OKK hidden, as on the splash, where the key does
        // nothing, then with OKK shown, where it calls onOk once and hides the box.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            RecordingLinkOpener links;
            INFO box({links, "v", {}, {}, {}, nullptr});
            int closed = 0;
            box.onOk = [&closed] { ++closed; };
            box.show();
            QTest::keyClick(&box, key);
            QCOMPARE(closed, 0); // splash
            QVERIFY(box.isVisible());
            box.OKK->setVisible(true);
            QTest::keyClick(&box, key);
            QCOMPARE(closed, 1);
            QVERIFY(!box.isVisible());
        }
    }
};

QTEST_MAIN(InfoTest)
#include "info_test.moc"
