#include "package/decodingphoto.h"
#include "support/imageservices.h"
#include "support/jpegencoder.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTest>

#include <thread>

namespace {

constexpr int kFirstBand = 64; // the decoder reports rows in bands of this height

QByteArray encoded(const QImage &picture, const JpegEncoder::RowsReady &rowsReady = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!JpegEncoder::Write(picture, buffer, 95, rowsReady))
        return {};
    return bytes;
}

QByteArray noiseJpeg(QSize size)
{
    QImage picture(size, ImageServices::kPhotoFormat);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = random.generate() | 0xff000000;
    }
    return encoded(picture);
}

} // namespace

class TestDecodingPhoto final : public QObject
{
    Q_OBJECT

private slots:
    void anEncodingFollowsTheRowsAsTheyAreDecoded();
    void rowsOfADecodeGivenUpAreNotFollowed();
};

// The main picture of a package is encoded while its photograph decodes: the encoder reads the
// first rows before the decoder has gone past them, and the bytes are those of the whole picture.
void TestDecodingPhoto::anEncodingFollowsTheRowsAsTheyAreDecoded()
{
    const QByteArray jpeg = noiseJpeg(QSize(640, 480));
    CDecodingPhoto decoding;
    QSemaphore encoderPastFirstBand;
    bool decoderWaited = false;
    std::thread decoder([&] {
        const auto rowsDone = [&](const QImage &picture, int, int end) {
            decoding.RowsDone(picture, end);
            if (end == kFirstBand) // held until the encoder asks for more than these rows
                decoderWaited = encoderPastFirstBand.tryAcquire(1, 10000);
        };
        decoding.Done(ImageServices::decodePhoto(jpeg, {}, rowsDone));
    });
    const QImage *rows = decoding.Streamed();
    QVERIFY(rows);
    const QByteArray followed = encoded(*rows, [&](int end) {
        if (end > kFirstBand && encoderPastFirstBand.available() == 0)
            encoderPastFirstBand.release();
        return decoding.WaitForRows(end);
    });
    decoder.join();
    QVERIFY(decoderWaited);
    const QImage *whole = decoding.Whole();
    QVERIFY(whole);
    QVERIFY(!followed.isEmpty());
    QVERIFY(followed == encoded(*whole));
}

// A decode that fails, or gives its rows up and reads the photograph another way, leaves its
// readers with the photograph as read in the end, or none, never the rows it had reported.
void TestDecodingPhoto::rowsOfADecodeGivenUpAreNotFollowed()
{
    QImage streamed(32, 100, ImageServices::kPhotoFormat);
    streamed.fill(Qt::red);
    QImage readOtherwise(32, 100, ImageServices::kPhotoFormat);
    readOtherwise.fill(Qt::blue);

    CDecodingPhoto failed;
    failed.RowsDone(streamed, 64);
    QVERIFY(failed.WaitForRows(64));
    failed.Done(std::nullopt);
    QVERIFY(!failed.WaitForRows(100));
    QVERIFY(!failed.Whole());

    CDecodingPhoto givenUp;
    givenUp.RowsDone(streamed, 64);
    givenUp.Done(readOtherwise);
    QVERIFY(!givenUp.WaitForRows(64));
    QVERIFY(givenUp.Whole() && *givenUp.Whole() == readOtherwise);

    CDecodingPhoto fullyReportedButFailedAtTheEnd;
    fullyReportedButFailedAtTheEnd.RowsDone(streamed, 100);
    fullyReportedButFailedAtTheEnd.Done(std::nullopt);
    QVERIFY(!fullyReportedButFailedAtTheEnd.WaitForRows(100));

    CDecodingPhoto neverStreamed; // a photograph in a format read whole
    neverStreamed.Done(readOtherwise);
    QVERIFY(!neverStreamed.Streamed());
    QVERIFY(neverStreamed.Whole() && *neverStreamed.Whole() == readOtherwise);

    givenUp.Clear(); // and used again for the next photograph
    givenUp.RowsDone(streamed, 100);
    givenUp.Done(streamed);
    QVERIFY(givenUp.WaitForRows(100));
    QVERIFY(givenUp.Whole() && givenUp.Whole()->constBits() == streamed.constBits());
}

QTEST_GUILESS_MAIN(TestDecodingPhoto)
#include "tst_decodingphoto.moc"
