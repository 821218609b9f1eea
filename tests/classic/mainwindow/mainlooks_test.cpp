// What the main window shows on screen: the calculator help line, the folder buttons whole,
// the version panel clear of the window edge, and the selected row of the scheduler's list
// (drawn with its grid lines) readable and highlighted.

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <cstdlib>

#include "classic/core/calchelp.h"
#include "classic/mainwindow/itemlistdelegate.h"
#include "classic/mainwindow/splitterbar.h"
#include "tests/classic/mainwindow/mainrig.h"

using namespace jx;

class MainLooksTest : public QObject {
    Q_OBJECT
private slots:
    // A cell's text is cut where the whole line would be cut, however long the line, also
    // where its first characters have no width or are all narrow.
    void cellTextIsCutAsTheWholeLineIsCut_data() {
        QTest::addColumn<QString>("text");
        const QString words = QStringLiteral("kalomine vizeto rusapo nelomi ");
        QTest::newRow("short") << QStringLiteral("Ann");
        QTest::newRow("long words") << words.repeated(12);
        QTest::newRow("narrow letters") << QString(400, QLatin1Char('i'));
        QTest::newRow("wide letters") << QString(400, QLatin1Char('W'));
        QTest::newRow("soft hyphens first") << QString(300, QChar(0xAD)) + words.repeated(6);
        QTest::newRow("control characters first") << QString(300, QChar(0x01)) + words.repeated(6);
        QTest::newRow("blanks") << QString(500, QLatin1Char(' ')) + QStringLiteral("end");
    }
    void cellTextIsCutAsTheWholeLineIsCut() {
        QFETCH(QString, text);
        for (const int pointSize : {8, 12}) {
            QFont font;
            font.setPointSize(pointSize);
            const QFontMetrics metrics(font);
            for (const int width : {0, 1, 20, 115, 300, 1200})
                QCOMPARE(elidedCell(metrics, text, width),
                         metrics.elidedText(text, Qt::ElideRight, width));
        }
    }

    void calculatorHelpLineIsShown() {
        test::MainRig rig;
        rig.load();
        QCOMPARE(rig.main->A1->text(), QString::fromLatin1(ClassicCalcHelpLine.data(),
                                                           qsizetype(ClassicCalcHelpLine.size())));
        QVERIFY(rig.main->A1->isVisible());
    }

    // The folder buttons fill the tree's width, the right column's border included: none
    // reaches under the splitter bar beside the tree, at any width.
    void folderButtonsEndWithTheTree() {
        test::MainRig rig;
        rig.load();
        MAIN& m = *rig.main;
        for (int width = 700; width <= 1000; width += 7) {
            m.resize(width, 600);
            m.ress();
            const QRect tree = m.TRE->geometry();
            for (QPushButton* b : {m.MED, m.MREM, m.QIT}) {
                const QRect r = b->geometry();
                QVERIFY2(r.right() == tree.right() && r.right() < m.RSIZE1->geometry().left(),
                         qPrintable(QString("%1 at width %2: button right %3, tree right %4, "
                                            "bar left %5")
                                        .arg(b->objectName())
                                        .arg(width)
                                        .arg(r.right())
                                        .arg(tree.right())
                                        .arg(m.RSIZE1->geometry().left())));
            }
            // The two columns meet without a gap or an overlap.
            QCOMPARE(m.MADD->geometry().right() + 1, m.MED->geometry().left());
        }
    }

    void versionPanelKeepsAMarginToTheWindowEdge() {
        test::MainRig rig;
        rig.load();
        const QLabel& panel = *rig.main->STAT[6];
        QVERIFY(panel.isVisible());
        QVERIFY(panel.text().startsWith("Jotterix "));
        const QFontMetrics metrics = panel.fontMetrics();
        const int textEnd = panel.mapTo(rig.main.get(), panel.contentsRect().topLeft()).x() +
                            metrics.horizontalAdvance(panel.text());
        QVERIFY2(rig.main->width() - textEnd >= metrics.horizontalAdvance("  "),
                 qPrintable(QString("%1 of %2").arg(textEnd).arg(rig.main->width())));
    }

    void selectedSchedulerRowIsHighlightedAndReadable_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("scheduler") << "SCHEDULER";
        QTest::newRow("archive") << "ROOT";
    }
    void selectedSchedulerRowIsHighlightedAndReadable() {
        QFETCH(QString, folder);
        test::MainRig rig({.notebook = [](Document& d) {
            d.items.append("SCHEDULER 2026-12-20|09:00|Dentist");
            d.items.append("SCHEDULER 2026-12-21|10:00|Call Ann");
            d.items.append("ROOT Shopping");
            d.items.append("ROOT Books");
        }});
        rig.load();
        rig.main->resize(900, 700);
        rig.show(folder.toStdString());
        QVERIFY(rig.main->itemListModel()->rowCount() >= 2);
        rig.main->SHW->setFocus();
        rig.main->SHW->setCurrentIndex(rig.main->itemListModel()->index(0, 0));
        rig.main->SHW->selectionModel()->select(rig.main->itemListModel()->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);

        const QImage image = rig.main->SHW->viewport()->grab().toImage();
        const QRect row = rig.main->SHW->visualRect(rig.main->itemListModel()->index(0, 0));
        const QColor highlight = rig.main->SHW->palette().color(QPalette::Highlight);
        auto distance = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        // Inside the cell, away from its grid lines: mostly highlight, and some text on it.
        int filled = 0, text = 0, all = 0;
        for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
            for (int x = row.left() + 2; x < row.right() - 2; ++x) {
                const int d = distance(image.pixelColor(x, y), highlight);
                filled += d < 60;
                text += d > 200;
                ++all;
            }
        QVERIFY2(filled > all / 2,
                 qPrintable(QString("%1 of %2 highlighted").arg(filled).arg(all)));
        QVERIFY2(text > 10, "the row's text shows on the highlight");
    }
};

QTEST_MAIN(MainLooksTest)
#include "mainlooks_test.moc"
