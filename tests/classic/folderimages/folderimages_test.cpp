// The folder pictures, drawn offscreen.

#include "classic/folderimages/folderimagelist.h"

#include <QImage>
#include <QtTest>

using namespace jx;

class FolderImagesTest : public QObject {
    Q_OBJECT
private slots:
    void folderImages();
};

void FolderImagesTest::folderImages() {
    FolderImageList list;
    QCOMPARE(list.count(), 101);
    QVERIFY(list.pixmap(0).isNull());
    QVERIFY(list.pixmap(102).isNull());
    QCOMPARE(list.selectedImageFor(2), 98);
    QCOMPARE(list.selectedImageFor(22), 100);
    QCOMPARE(list.selectedImageFor(3), 0);
    QList<QImage> all;
    for (int i = 1; i <= list.count(); ++i) {
        all << list.pixmap(i).toImage();
        QVERIFY2(!all.back().isNull(), qPrintable(QString::number(i)));
    }
    // The pictures after the schemes, and the open images, each tell themselves apart from
    // every other picture.
    for (int i = 41; i <= list.count(); ++i)
        QVERIFY2(all.count(all[i - 1]) == 1, qPrintable(QString::number(i)));
}

QTEST_MAIN(FolderImagesTest)
#include "folderimages_test.moc"
