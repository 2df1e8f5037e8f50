#include "product/keptpicture.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every pixel differs from its neighbours, and rows end in padding for the 24-bit formats.
QImage pattern(QSize size, QImage::Format format)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(
                x, y, qRgba((x * 7 + y) & 0xFF, (x * 3 + y * 5) & 0xFF, (x + y * 11) & 0xFF, (x * 13) & 0xFF));
    }
    return picture.convertToFormat(format);
}

// Each test keeps its pictures in a folder of its own: the files of another go a moment later.
QStringList keptFiles(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList({QStringLiteral("before-*")}, QDir::Files);
}

} // namespace

class TestKeptPicture final : public QObject
{
    Q_OBJECT

private slots:
    void readsBackTheSamePicture_data();
    void readsBackTheSamePicture();
    void damagedFileReadsAsNothing_data();
    void damagedFileReadsAsNothing();
    void fileGoesWithTheKeeper();
};

void TestKeptPicture::readsBackTheSamePicture_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("opaque 32-bit") << QImage::Format_RGB32 << QSize(61, 17);
    QTest::newRow("32-bit with alpha") << QImage::Format_ARGB32 << QSize(5, 9);
    QTest::newRow("24-bit, padded rows") << QImage::Format_RGB888 << QSize(33, 7);
    QTest::newRow("grey") << QImage::Format_Grayscale8 << QSize(3, 1);
}

// A JPEG made from the picture read back carries the same bytes: pixels, format, resolution, colour
// space and texts all come back.
void TestKeptPicture::readsBackTheSamePicture()
{
    QFETCH(QImage::Format, format);
    QFETCH(QSize, size);
    QImage picture = pattern(size, format);
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(5905);
    picture.setColorSpace(QColorSpace::DisplayP3);
    picture.setText(QStringLiteral("Description"), QStringLiteral("상품 사진"));
    QTemporaryDir folder;
    const std::shared_ptr<CKeptPicture> kept = CKeptPicture::Keep(picture, folder.path());
    QVERIFY(kept);
    QCOMPARE(kept->Size(), size);
    QVERIFY(kept->Holds(picture));

    const QImage read = kept->Read();
    QCOMPARE(read.format(), format);
    QCOMPARE(read, picture);
    QCOMPARE(read.dotsPerMeterX(), 11811);
    QCOMPARE(read.dotsPerMeterY(), 5905);
    QCOMPARE(read.colorSpace(), picture.colorSpace());
    QCOMPARE(read.text(QStringLiteral("Description")), QStringLiteral("상품 사진"));
    // The picture read back needs no reading again, until its pixels change.
    QVERIFY(kept->Holds(read));
    QImage changed = read;
    changed.setPixel(0, 0, 0);
    QVERIFY(!kept->Holds(changed));
}

void TestKeptPicture::damagedFileReadsAsNothing_data()
{
    QTest::addColumn<qint64>("keptBytes");
    QTest::addColumn<QByteArray>("overwrite");
    QTest::newRow("cut short") << qint64(100) << QByteArray();
    QTest::newRow("not a kept picture") << qint64(0) << QByteArray("\x89PNG\r\n\x1a\n0000000000000000000000");
    QTest::newRow("empty") << qint64(0) << QByteArray();
}

void TestKeptPicture::damagedFileReadsAsNothing()
{
    QFETCH(qint64, keptBytes);
    QFETCH(QByteArray, overwrite);
    QTemporaryDir folder;
    const std::shared_ptr<CKeptPicture> kept
        = CKeptPicture::Keep(pattern({20, 20}, QImage::Format_RGB32), folder.path());
    QVERIFY(kept);
    QVERIFY(!kept->Read().isNull()); // written now
    QFile file(folder.filePath(keptFiles(folder).value(0)));
    QVERIFY(file.resize(keptBytes));
    QVERIFY(file.open(QIODevice::Append));
    file.write(overwrite);
    file.close();
    QVERIFY(kept->Read().isNull());
}

void TestKeptPicture::fileGoesWithTheKeeper()
{
    QTemporaryDir folder;
    std::shared_ptr<CKeptPicture> kept = CKeptPicture::Keep(pattern({400, 300}, QImage::Format_RGB32), folder.path());
    // The file is there at once, while its pixels are written away from the caller.
    QCOMPARE(keptFiles(folder).size(), 1);
    kept.reset();
    QTRY_VERIFY(keptFiles(folder).isEmpty());
    QVERIFY(!CKeptPicture::Keep(QImage(), folder.path()));
    QVERIFY(!CKeptPicture::Keep(pattern({2, 2}, QImage::Format_RGB32), folder.filePath(QStringLiteral("missing"))));
}

QTEST_GUILESS_MAIN(TestKeptPicture)
#include "tst_keptpicture.moc"
