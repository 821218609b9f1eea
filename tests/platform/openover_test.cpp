// A window opened over another holds it disabled until it closes, whatever way it goes: its
// own close, a refused close, being hidden by its code, or being deleted while open.

#include "platform/windowing.h"

#include <QCloseEvent>
#include <QPointer>
#include <QtTest>

using namespace jx;

namespace {

// A window whose close box can be refused, as a dialog that needs an answer refuses it.
class Refusing : public QWidget {
public:
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

} // namespace

class OpenOverTest : public QObject {
    Q_OBJECT
private slots:
    void openerStaysDisabledUntilTheWindowCloses_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("closed") << 0;
        QTest::newRow("hidden by its code") << 1;
        QTest::newRow("deleted while open") << 2;
        QTest::newRow("closed and deleted later") << 3;
    }
    void openerStaysDisabledUntilTheWindowCloses() {
        QFETCH(int, way);
        QWidget opener;
        opener.show();
        QPointer<Refusing> window = new Refusing;
        window->setAttribute(Qt::WA_DeleteOnClose, way == 3);
        openOverDisabledOpener(window, &opener);
        window->show();
        QVERIFY(!opener.isEnabled());
        // Parentless, so that it stays usable, and kept above the opener.
        QVERIFY(!window->parentWidget());
        QVERIFY(window->isEnabled());
        QCOMPARE(window->windowType(), Qt::Dialog);
        QCOMPARE(window->windowHandle()->transientParent(), opener.windowHandle());

        window->refuse = true;
        window->close();
        QVERIFY(!opener.isEnabled()); // a refused close keeps it open
        window->refuse = false;

        switch (way) {
        case 0:
        case 3:
            window->close();
            break;
        case 1:
            window->hide();
            break;
        case 2:
            delete window.data();
            break;
        }
        QVERIFY(opener.isEnabled());
        if (way == 3) QTRY_VERIFY(!window);
        delete window.data();
        QVERIFY(opener.isEnabled());
    }

    // A window shown again (the options window lives on hidden) holds the opener anew each
    // time; an old opening never gives it back while a new one is open.
    void aReopenedWindowHoldsTheOpenerAgain() {
        QWidget opener;
        opener.show();
        QWidget window;
        openOverDisabledOpener(&window, &opener);
        window.show();
        window.close();
        QVERIFY(opener.isEnabled());
        openOverDisabledOpener(&window, &opener);
        window.show();
        QVERIFY(!opener.isEnabled());
        QCoreApplication::processEvents(); // the first opening's guard goes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opener.isEnabled());
        window.close();
        QVERIFY(opener.isEnabled());
    }

    // An opener that goes first is not touched when the window closes later.
    void anOpenerThatIsGoneIsLeftAlone() {
        auto* opener = new QWidget;
        opener->show();
        QWidget window;
        openOverDisabledOpener(&window, opener);
        window.show();
        delete opener;
        window.close();
        QVERIFY(!window.isVisible());
    }

    void nothingToOpenOverChangesNothing() {
        QWidget window;
        openOverDisabledOpener(&window, nullptr);
        window.show();
        QVERIFY(window.isEnabled());
        QWidget opener;
        openOverDisabledOpener(nullptr, &opener);
        QVERIFY(opener.isEnabled());
    }
};

QTEST_MAIN(OpenOverTest)
#include "openover_test.moc"
