#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "postedcalls.h"
#include "referenceservice.h"
#include "skin/obimgbutton.h"
#include "support/backgroundpool.h"
#include "thumbs/lmthumbnailctrl.h"
#include "workergate.h"
#include "workflow/addphotosdlg.h"
#include "workflowfixture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTest>

#include <vector>

namespace {

const QString kUser = QString::fromLatin1(ReferenceService::kDemoUser);
const QString kPassword = QString::fromLatin1(ReferenceService::kDemoPassword);
const QByteArray kDamaged = QByteArrayLiteral("\xff\xd8\xff\xe0 not a picture");

QString message(const QString &text)
{
    return QStringLiteral("message: ") + text;
}

// Every thread of the background pool held: no photograph is imported until Open.
class HeldPool final
{
public:
    HeldPool()
    {
        for (int i = 0; i < BackgroundPool().maxThreadCount(); ++i)
            m_gates.push_back(std::make_unique<WorkerGate>(BackgroundPool()));
    }
    void Open()
    {
        for (const auto &gate : m_gates)
            gate->Open();
    }

private:
    std::vector<std::unique_ptr<WorkerGate>> m_gates;
};

// Counts the paints of a widget.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

bool aFileDialogIsShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
        [](const QWidget *window) { return qobject_cast<const QFileDialog *>(window) && window->isVisible(); });
}

} // namespace

// Adding photographs with the main window's button, as a seller does: they are imported on the
// background pool while the window goes on. The pool is held by gates, so what the window does
// before and after the imports is seen without any guess at how long they take.
class TestAddingPhotos final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void photographsArriveWhileTheWindowAnswers();
    void cancelKeepsThePhotographsInTheStrip();

private:
    CMainDlg &main() const { return m_editor->Main(); }
    COpenProduct &product() const { return m_editor->Main().Product(); }
    QStringList fileNames() const;
    QStringList workingCopies() const { return QDir(m_editor->Session().workFolder).entryList(QDir::Files); }
    // A file that cannot be added, written in the folder of the photograph beside.
    QString unaddable(const QString &beside, const QString &name, const QByteArray &bytes) const;

    ReferenceService m_service;
    std::unique_ptr<WorkflowFixture> m_editor;
};

void TestAddingPhotos::initTestCase()
{
    QVERIFY(m_service.start());
}

void TestAddingPhotos::init()
{
    m_editor = std::make_unique<WorkflowFixture>(m_service.host(), kUser, kPassword);
    m_editor->MakeProduct(QStringLiteral("의자"), 0);
}

void TestAddingPhotos::cleanup()
{
    BackgroundPool().waitForDone();
    m_editor.reset();
}

QStringList TestAddingPhotos::fileNames() const
{
    QStringList names;
    for (int i = 0; i < product().Images().GetCount(); ++i)
        names << product().Images().GetAt(i).fileName;
    return names;
}

QString TestAddingPhotos::unaddable(const QString &beside, const QString &name, const QByteArray &bytes) const
{
    const QString path = QFileInfo(beside).path() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// While the photographs wait for the pool the file dialog is gone, the window paints and answers
// and nothing is in the strip; once the pool runs they all arrive in the order chosen with their
// thumbnails, the first on the canvas, and the two refusals are told in one message.
void TestAddingPhotos::photographsArriveWhileTheWindowAnswers()
{
    const QStringList photos = m_editor->Photos({"e.jpg", "b.png", "a.jpg", "d.bmp"});
    const QStringList chosen {photos.at(0), unaddable(photos.at(0), QStringLiteral("damaged.jpg"), kDamaged),
        photos.at(1), photos.at(2), unaddable(photos.at(0), QStringLiteral("notes.png"), "not a picture"),
        photos.at(3)};
    HeldPool held;
    PaintCounter paints(&main());
    ModalPlayer player({WorkflowFixture::ChooseFiles(chosen),
        [&](QWidget *window) {
            auto *progress = qobject_cast<CAddPhotosDlg *>(window);
            QVERIFY2(progress, "the progress was expected");
            QCOMPARE(progress->GetText(), CAddPhotosDlg::kAddingText.arg(0).arg(6));
            QVERIFY(!aFileDialogIsShown());
            paints.count = 0;
            main().update();
            QTRY_VERIFY(paints.count > 0);
            LetPostedCallsArrive();
            QCOMPARE(product().Images().GetCount(), 0);
            QCOMPARE(main().GetStrip()->GetCount(), 0);
            held.Open();
        },
        ModalPlayer::Answer()});
    m_editor->Click(IdAddPhotos);
    QVERIFY(player.finished());

    QCOMPARE(player.seen().size(), 3);
    QCOMPARE(player.seen().mid(0, 2), (QStringList {"QFileDialog", "CAddPhotosDlg"}));
    const QStringList told = player.seen().at(2).split(QLatin1Char('\n'));
    QCOMPARE(told.size(), 2);
    QVERIFY2(told.at(0).startsWith(message(QStringLiteral("damaged.jpg"))), qPrintable(told.at(0)));
    QVERIFY2(told.at(1).startsWith(QStringLiteral("notes.png")), qPrintable(told.at(1)));

    QCOMPARE(fileNames(), (QStringList {"e.jpg", "b.png", "a.jpg", "d.bmp"}));
    QCOMPARE(main().GetStrip()->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(product().Images().GetAt(i).thumbnail.size(), QSize(140, 105));
        QVERIFY(!main().GetStrip()->GetEntry(i).thumbnail.isNull());
    }
    QCOMPARE(product().CurrentImage(), 0);
    QCOMPARE(main().GetPageIndicator(), QStringLiteral("1 / 4"));
    QCOMPARE(workingCopies(), (QStringList {"a.jpg", "b.png", "d.bmp", "e.jpg"}));
}

// Cancel, pressed as the second photograph comes into the strip, keeps the two in the strip and
// drops the others, done or under way, leaving no working copy of them; the refusal of a file
// settled before it is still told.
void TestAddingPhotos::cancelKeepsThePhotographsInTheStrip()
{
    const QStringList photos = m_editor->Photos({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    const QStringList chosen {photos.at(0), unaddable(photos.at(0), QStringLiteral("damaged.jpg"), kDamaged),
        photos.at(1), photos.at(2), photos.at(3), photos.at(4)};
    HeldPool held;
    ModalPlayer player({WorkflowFixture::ChooseFiles(chosen),
        [&](QWidget *window) {
            auto *progress = qobject_cast<CAddPhotosDlg *>(window);
            QVERIFY2(progress, "the progress was expected");
            connect(&product(), &COpenProduct::imageAdded, progress, [this, progress] {
                if (product().Images().GetCount() == 2)
                    QTest::mouseClick(progress->GetCancelButton(), Qt::LeftButton);
            });
            held.Open();
        },
        ModalPlayer::Answer()});
    m_editor->Click(IdAddPhotos);
    QVERIFY(player.finished());

    QCOMPARE(player.seen().size(), 3);
    QVERIFY2(player.seen().at(2).startsWith(message(QStringLiteral("damaged.jpg"))), qPrintable(player.seen().at(2)));
    QVERIFY(!player.seen().at(2).contains(QLatin1Char('\n')));
    QCOMPARE(fileNames(), (QStringList {"a.jpg", "b.jpg"}));
    QCOMPARE(main().GetStrip()->GetCount(), 2);
    QCOMPARE(product().CurrentImage(), 0);
    QCOMPARE(workingCopies(), (QStringList {"a.jpg", "b.jpg"}));
}

QTEST_MAIN(TestAddingPhotos)
#include "tst_addingphotos.moc"
