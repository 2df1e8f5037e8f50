// The recovery journal rebuilds the open product exactly, with what the package cannot hold, and
// exists only while something is unsaved.
#include "annotationbuilders.h"
#include "annotations/drtextbox.h"
#include "package/journalfile.h"
#include "package/recoveryjournal.h"
#include "photos.h"
#include "product/openproduct.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An upper limit only: the waits return as soon as their condition holds.
constexpr int kWaitMs = 20000;
const QString kJournal = QStringLiteral("journal");

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values are chosen to differ from one another and to be awkward to keep: Korean text with a
// CR LF inside, fractions in the position, and a fill that is no colour. The line colour keeps its
// default, and described compares it as well.
void addTextBox(CDrMgr &list)
{
    auto box = std::make_unique<CDrTextBox>();
    box->m_strText = QStringLiteral("무료 배송\r\n오늘 출발");
    box->x = 12.25;
    box->y = 40.5;
    box->cx = 180;
    box->cy = 64;
    box->prop.m_strFont = QStringLiteral("Noto Sans CJK KR");
    box->prop.m_nSize = 18;
    box->prop.m_nAlign = CTextBoxPropInfo::AlignCenter;
    box->prop.m_clrText = 0x0000FF;
    box->prop.m_clrFill = kNoColor;
    list.AddTail(std::move(box));
}

// What a write kept of every annotation: its kind and, for those the package holds, its element.
QStringList described(const CDrMgr &list)
{
    QStringList kinds;
    for (const auto &object : list) {
        // The package has no place for text boxes, so their XML could not show a loss. Their
        // fields are strung together instead, and a field added to the text box must be added here
        // to be compared. The cast below relies on this check of the type.
        if (object->GetType() != DRT_TEXTBOX) {
            kinds << object->WriteXml();
            continue;
        }
        const auto &box = static_cast<const CDrTextBox &>(*object);
        kinds << QStringLiteral("%1 %2,%3 %4x%5 %6 %7 %8 %9 %10 %11")
                     .arg(box.m_strText)
                     .arg(box.x)
                     .arg(box.y)
                     .arg(box.cx)
                     .arg(box.cy)
                     .arg(box.prop.m_strFont)
                     .arg(box.prop.m_nSize)
                     .arg(box.prop.m_nAlign)
                     .arg(box.prop.m_clrText)
                     .arg(box.prop.m_clrLine)
                     .arg(box.prop.m_clrFill);
    }
    return kinds;
}

} // namespace

class TestRecoveryJournal final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recoversWhatThePackageCannotHold();
    void pictureOnShowIsKeptUntilStored();
    void nothingUnsavedNoJournal();
    void failureToWriteIsReported();

private:
    // The journal goes directly into this folder, while the product's working folder lies one
    // level below it. Listing the files here therefore leaves the working copies out.
    QString session() const { return m_root->filePath(QStringLiteral("session")); }
    QString work() const { return m_root->filePath(QStringLiteral("session/work")); }
    bool addPhotographs(COpenProduct &product, int count);
    bool waitFor(const CRecoveryJournal &journal);

    std::unique_ptr<QTemporaryDir> m_root;
};

// Qt Test calls this before each test function, so each starts with an empty folder. Replacing the
// pointer deletes the folder of the test before. Making the work path creates the session folder
// above it too.
void TestRecoveryJournal::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(work()));
}

// The source photographs are written beside the session folder, not into it, so they do not show
// up when a test lists the session's files. The first failure ends the loop.
bool TestRecoveryJournal::addPhotographs(COpenProduct &product, int count)
{
    product.SetState(COpenProduct::NewProduct);
    for (int i = 0; i < count; ++i) {
        const QString path = m_root->filePath(QStringLiteral("photo%1.jpg").arg(i));
        if (!WritePhoto(path, 800, 600) || !product.AddImageFile(path))
            return false;
    }
    return true;
}

// qWaitFor keeps the event loop running, so timers and queued signals are served while it waits.
// The result is false if the journal is still behind after kWaitMs.
bool TestRecoveryJournal::waitFor(const CRecoveryJournal &journal)
{
    return QTest::qWaitFor([&journal] { return journal.IsUpToDate(); }, kWaitMs);
}

void TestRecoveryJournal::recoversWhatThePackageCannotHold()
{
    COpenProduct product(work());
    // The empty last argument means that no canvas is asked for a picture; the next test passes a
    // function there. The journal is created before the product is filled.
    CRecoveryJournal journal(product, session(), kJournal, {});
    QVERIFY(addPhotographs(product, 2));
    ProductHeader header;
    header.title = QStringLiteral("머그컵");
    header.explanation = QStringLiteral("도자기\r\n350 ml");
    header.htmlText = QStringLiteral("<p>도자기</p>\n<p>350 ml</p>");
    header.categories.Add({QStringLiteral("컵"), QStringLiteral("주방|컵"), QStringLiteral("31"), 2});
    product.SetHeader(header);
    product.Measure(0, *Measurement::FromLine(QLineF(10.125, 20, 610.5, 20), 2.5, TrueSize::LengthUnit::Inches));
    CDrMgr &annotations = product.Images().GetAt(1).annotations;
    addComment(annotations, 30, 40, QStringLiteral("손잡이"));
    addTextBox(annotations);
    addLine(annotations, QLineF(1, 2, 300, 2));
    product.SetUploadAnswer({true, QStringLiteral("/lmi/1.lmi"), QStringLiteral("http://x/1"), QStringLiteral("a"),
        QStringLiteral("b"), QStringLiteral("c")});
    QVERIFY(waitFor(journal));

    // The second product gets a working folder of its own, as the first is still alive and its
    // files are needed for the comparison below.
    COpenProduct recovered(m_root->filePath(QStringLiteral("next")));
    // The result must be present and also zero. A plain QVERIFY, as in the next test, would accept
    // any number.
    QCOMPARE(JournalFile::Recover(recovered, session(), kJournal), std::optional<int>(0));
    QVERIFY(recovered.IsModified());
    QCOMPARE(recovered.GetState(), COpenProduct::NewProduct);
    QCOMPARE(recovered.Header(), product.Header());
    QCOMPARE(recovered.GetUploadAnswer(), product.GetUploadAnswer());
    QCOMPARE(recovered.Images().GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CImgFile &was = product.Images().GetAt(i);
        const CImgFile &is = recovered.Images().GetAt(i);
        QCOMPARE(is.measurement, was.measurement);
        QCOMPARE(described(is.annotations), described(was.annotations));
        // Both thumbnails are brought to one format first, so a difference in the way they are
        // stored does not count, only one in the pixels.
        QCOMPARE(
            is.thumbnail.convertToFormat(QImage::Format_RGB32), was.thumbnail.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(contents(is.workingPath), contents(was.workingPath));
        QCOMPARE(is.fileName, was.fileName);
    }
    recovered.ClearProduct();
}

void TestRecoveryJournal::pictureOnShowIsKeptUntilStored()
{
    COpenProduct product(work());
    QImage onCanvas = MakePhoto(640, 480);
    // The function plays the canvas: it adds its annotation to the list it is handed and returns
    // the picture on show. It holds onCanvas by reference, which is sound because onCanvas is
    // declared before the journal and so outlives it.
    CRecoveryJournal journal(product, session(), kJournal, [&onCanvas](CDrMgr &annotations) {
        addComment(annotations, 5, 5, QStringLiteral("on the canvas"));
        return std::optional<QImage>(onCanvas);
    });
    QVERIFY(addPhotographs(product, 1));
    product.SetCurrentImage(0);
    product.Measure(0, *Measurement::FromLine(QLineF(0, 0, 100, 0), 10, TrueSize::LengthUnit::Millimetres));
    QVERIFY(waitFor(journal));

    // StoreCanvas has not been called yet, and the test never put the comment into the product's
    // own list. The one annotation found after recovery must therefore have come from the canvas
    // function, by way of the journal.
    COpenProduct recovered(m_root->filePath(QStringLiteral("next")));
    QVERIFY(JournalFile::Recover(recovered, session(), kJournal));
    const CImgFile &photo = recovered.Images().GetAt(0);
    QCOMPARE(photo.annotations.GetCount(), 1);
    // The working copy is the canvas's picture as storing it would have written it.
    QVERIFY(product.StoreCanvas(photo.annotations, &onCanvas));
    QCOMPARE(contents(photo.workingPath), contents(product.Images().GetAt(0).workingPath));
    recovered.ClearProduct();
}

void TestRecoveryJournal::nothingUnsavedNoJournal()
{
    COpenProduct product(work());
    CRecoveryJournal journal(product, session(), kJournal, {});
    QVERIFY(addPhotographs(product, 1));
    QVERIFY(waitFor(journal));
    // Shows that there was a journal in the first place; without this the checks for its absence
    // would pass even if none was ever written.
    QVERIFY(QFile::exists(QDir(session()).filePath(kJournal)));
    product.MarkSaved();
    QVERIFY(waitFor(journal));
    QCOMPARE(QDir(session()).entryList(QDir::Files), QStringList());

    product.Reorder({0}); // confirming the order as it was changes nothing
    QVERIFY(waitFor(journal));
    QVERIFY(!QFile::exists(QDir(session()).filePath(kJournal)));
    // A cleared product has nothing to recover either, so the session folder must again hold no
    // files.
    product.ClearProduct();
    QVERIFY(waitFor(journal));
    QCOMPARE(QDir(session()).entryList(QDir::Files), QStringList());
}

void TestRecoveryJournal::failureToWriteIsReported()
{
    COpenProduct product(work());
    const QString notAFolder = m_root->filePath(QStringLiteral("file"));
    // The temporary QFile creates an empty file and closes it at the end of the statement. A plain
    // file stands where the journal expects a folder, so nothing can be created beneath it.
    QFile(notAFolder).open(QIODevice::WriteOnly);
    CRecoveryJournal journal(product, notAFolder, kJournal, {});
    QSignalSpy failed(&journal, &CRecoveryJournal::failed);
    QVERIFY(addPhotographs(product, 1));
    // The wait counts only a signal sent while it runs, so the failure has to arrive through the
    // event loop after the photograph was added, not during the call that added it.
    QVERIFY(failed.wait(kWaitMs));
    QVERIFY(!failed.first().first().toString().isEmpty());
    product.ClearProduct();
}

QTEST_MAIN(TestRecoveryJournal)
#include "tst_recoveryjournal.moc"
