/*
 * Packs files with CObZip, unpacks archives with CObUnzip and checks contents, names, times,
 * permissions and error codes on both sides. Archives that CObZip is not meant to produce come
 * from RawArchive, or from handMadeArchive below when even the size and offset records must be
 * false. A reader is opened first and then asked for single entries or for everything; the limits
 * of its ZipProfile are checked through the outcome of ExtractAll. All paths come from the
 * TestEnvironment that init() creates and cleanup() deletes around every run.
 */
#include "package/obunzip.h"
#include "package/obzip.h"
#include "package/zipdefs.h"
#include "rawarchive.h"
#include "testenvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <utility>
#include <zlib.h>

// Both types are columns of a data table below; QFETCH stores and reads such values through
// QVariant, which needs them declared as metatypes.
Q_DECLARE_METATYPE(ZipProfile)
Q_DECLARE_METATYPE(ZipRefusal)

namespace {

// Repetitive text that deflate shrinks well. The sentence is 42 bytes long, so 3000 bytes take 72
// copies, 3024 bytes, cut back to the size asked for.
QByteArray textContent(int size)
{
    QByteArray content;
    while (content.size() < size)
        content += "Lumetra shows a product at its true size. ";
    return content.left(size);
}

// Bytes that hardly compress, yet are the same on every call: the seed is fixed, so a test can
// call this again with the same size to get the expected content instead of keeping it.
QByteArray noisyContent(int size)
{
    QByteArray content(size, Qt::Uninitialized);
    quint32 state = 12345;
    for (int i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The byte is taken
        // from bits 16 to 23 because the lowest bits of such a generator repeat after very few
        // steps.
        state = state * 1103515245u + 12345u;
        content[i] = char(state >> 16);
    }
    return content;
}

// One entry of a hand-made archive: stored data, and what its directory record claims.
struct RawEntry
{
    QByteArray name;
    // The checksum and the packed size are always computed from these bytes, so claimedSize is the
    // one size that can be false.
    QByteArray data;
    quint32 claimedSize; // the unpacked size the records claim
    int sharesDataOf = -1; // the directory record points at this earlier entry's local header
};

// Appends the lowest width bytes of value, least significant first: 0x21 with width 2 gives 21 00.
// The width may not exceed 4, since a 32-bit value cannot be shifted by 32 or more.
void putLittleEndian(QByteArray &bytes, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
}

// An archive laid out byte by byte, for what no zip writer produces: sizes that lie, entries that
// share their packed data.
QByteArray handMadeArchive(const QList<RawEntry> &entries)
{
    // Local headers with their data go straight into bytes, while the directory records gather
    // separately: they have to follow all the data, and their total size goes into the end record.
    QByteArray bytes;
    QByteArray directory;
    QList<quint32> offsets;
    for (const RawEntry &entry : entries) {
        const quint32 crc
            = quint32(crc32(0, reinterpret_cast<const Bytef *>(entry.data.constData()), uInt(entry.data.size())));
        // These 26 bytes are laid out alike in a local header and in a directory record, so one
        // lambda writes both and the two cannot disagree about an entry.
        const auto fields = [&](QByteArray &out) {
            putLittleEndian(out, 20, 2); // version needed
            putLittleEndian(out, 0, 2); // flags
            putLittleEndian(out, 0, 2); // stored
            putLittleEndian(out, 0, 2); // time
            putLittleEndian(out, 0x21, 2); // 1 January 1980
            putLittleEndian(out, crc, 4);
            putLittleEndian(out, quint32(entry.data.size()), 4);
            putLittleEndian(out, entry.claimedSize, 4);
            putLittleEndian(out, quint32(entry.name.size()), 2);
            putLittleEndian(out, 0, 2); // extra field
        };
        // Taken before the header is appended, so that it is the header's own position. A sharing
        // entry copies the offset of an earlier one, which must already be in the list; it then
        // gets a directory record but no local header or data.
        offsets << (entry.sharesDataOf >= 0 ? offsets[entry.sharesDataOf] : quint32(bytes.size()));
        if (entry.sharesDataOf < 0) {
            putLittleEndian(bytes, 0x04034b50, 4);
            fields(bytes);
            bytes += entry.name + entry.data;
        }
        putLittleEndian(directory, 0x02014b50, 4);
        putLittleEndian(directory, 20, 2); // made by
        fields(directory);
        putLittleEndian(directory, 0, 2); // comment
        putLittleEndian(directory, 0, 2); // disk
        putLittleEndian(directory, 0, 2); // internal attributes
        putLittleEndian(directory, 0, 4); // external attributes
        putLittleEndian(directory, offsets.last(), 4);
        directory += entry.name;
    }
    // Must be read before the directory is appended, as the end record points at the directory's
    // first byte.
    const quint32 directoryOffset = quint32(bytes.size());
    bytes += directory;
    putLittleEndian(bytes, 0x06054b50, 4);
    putLittleEndian(bytes, 0, 4); // disks
    // The count appears twice, for this disk and for the whole archive; with a single disk they
    // are equal.
    putLittleEndian(bytes, quint32(entries.size()), 2);
    putLittleEndian(bytes, quint32(entries.size()), 2);
    putLittleEndian(bytes, quint32(directory.size()), 4);
    putLittleEndian(bytes, directoryOffset, 4);
    putLittleEndian(bytes, 0, 2); // comment
    return bytes;
}

// The marker keeps a file that cannot be opened apart from an empty one. Without it, a lost
// empty.txt would pass for a correctly extracted one in roundTrip.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below root, as paths relative to it.
QStringList filesBelow(const QString &root)
{
    // Folders are not listed, and a root that does not exist gives an empty list, so tests can use
    // this to show that nothing was written.
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order, and callers compare with a fixed list.
    files.sort();
    return files;
}

} // namespace

// Qt Test pairs each test with the slot of the same name ending in _data and runs it once per row,
// with init() and cleanup() around each row. Rows therefore do not share a TestEnvironment.
class TestObZip final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip();
    void storedOrDeflated_data();
    void storedOrDeflated();
    void hostileNamesAreCleaned_data();
    void hostileNamesAreCleaned();
    void hostileArchiveStaysInside();
    void linksAreNotExtracted();
    void extractReplacesAndCreatesFolders();
    void readerErrors();
    void writerErrors();
    void archivesBeyondTheirProfileAreRefused_data();
    void archivesBeyondTheirProfileAreRefused();
    void uncreatableNamesArePassedOverInAProduct_data();
    void uncreatableNamesArePassedOverInAProduct();
    void extractionOnAWorkerReportsProgress();
    void cancelStopsBeforeTheNextBlock();

private:
    // Owned by the running test: created in init() and deleted in cleanup(), which Qt Test also
    // calls after a failed check.
    TestEnvironment *m_env = nullptr;
};

void TestObZip::init()
{
    m_env = new TestEnvironment;
}

void TestObZip::cleanup()
{
    delete m_env;
}

void TestObZip::roundTrip()
{
    const QList<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("product.xml"), textContent(3000)},
        {QStringLiteral("images\\a.jpg"), noisyContent(100000)}, // several 16 KiB blocks
        {QStringLiteral("상품\\설명.txt"), QByteArray("한글")},
        {QStringLiteral("empty.txt"), QByteArray()},
    };
    // The seconds are even on purpose: the classic ZIP time field counts in steps of two seconds,
    // so an odd value might not come back exactly.
    const QDateTime when(QDate(2023, 5, 17), QTime(14, 30, 42));
    CObZip zip;
    QVERIFY(zip.CreateArchive(m_env->path(QStringLiteral("out.zip"))));
    for (const auto &[name, content] : files) {
        // The source is named after the length of the entry name: 11, 12, 9 and 9. The last two
        // files share src/9, so each must be added to the archive before the next one is written.
        const QString source = m_env->writeFile(QStringLiteral("src/") + QString::number(name.size()), content);
        QFile file(source);
        // The time is set after the content is written, since writing would change it again, and
        // through an open file, as setFileTime requires.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime));
        file.close();
        // Only one of the four files is made executable, so the checks at the end show that the
        // permission travels with its own entry and does not spread to others.
        if (name == QLatin1String("empty.txt"))
            QFile::setPermissions(source, QFile::permissions(source) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        QVERIFY(zip.AddFile(name, source));
    }
    QVERIFY(zip.CloseArchive());

    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(m_env->path(QStringLiteral("out.zip"))));
    // Index -1 asks about the archive as a whole: the index of the returned item is then the
    // number of entries.
    QCOMPARE(unzip.GetItem(-1)->index, 4);
    QCOMPARE(unzip.GetItem(1)->name, QStringLiteral("images/a.jpg"));
    QCOMPARE(unzip.GetItem(2)->name, QStringLiteral("상품/설명.txt"));
    QCOMPARE(unzip.GetItem(1)->size, qint64(100000));
    QCOMPARE(unzip.GetItem(0)->modified, when);
    QVERIFY(!(unzip.GetItem(0)->attributes & ZipAttribute::kDirectory));

    const QString folder = m_env->path(QStringLiteral("unpacked"));
    QVERIFY(unzip.ExtractAll(folder));
    for (const auto &[name, content] : files) {
        // Entry names were given with backslashes, but they have to come out as folders, so the
        // expected path uses forward slashes.
        const QString path = folder + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QVERIFY2(readFile(path) == content, qPrintable(name));
        QCOMPARE(QFileInfo(path).lastModified(), when);
    }
    QVERIFY(QFileInfo(folder + QStringLiteral("/empty.txt")).isExecutable());
    QVERIFY(!QFileInfo(folder + QStringLiteral("/product.xml")).isExecutable());
}

// Names ending in the suffix of a packed format are expected to be stored as they are, whatever
// their case. Only the last suffix counts, so x.gz.txt is deflated, and so is a jpg.
void TestObZip::storedOrDeflated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stored");
    QTest::newRow("gz") << "x.gz" << true;
    QTest::newRow("ZIP in capitals") << "inner.ZIP" << true;
    QTest::newRow("tgz") << "a.tgz" << true;
    QTest::newRow("Z") << "old.Z" << true;
    QTest::newRow("lzh") << "b.lzh" << true;
    QTest::newRow("jpg") << "x.jpg" << false;
    QTest::newRow("xml") << "product.xml" << false;
    QTest::newRow("gz inside a name") << "x.gz.txt" << false;
}

void TestObZip::storedOrDeflated()
{
    QFETCH(QString, name);
    QFETCH(bool, stored);
    // The same text is packed under every name, from a source without a suffix, so the entry name
    // alone can cause a difference.
    const QByteArray content = textContent(20000);
    const QString source = m_env->writeFile(QStringLiteral("source"), content);
    CObZip zip;
    QVERIFY(zip.CreateArchive(m_env->path(QStringLiteral("out.zip"))));
    QVERIFY(zip.AddFile(name, source));
    QVERIFY(zip.CloseArchive());

    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(m_env->path(QStringLiteral("out.zip"))));
    const auto entry = unzip.GetItem(0);
    QCOMPARE(entry->size, qint64(content.size()));
    // This text is certain to shrink when deflated, so equal sizes mean that the entry was stored.
    QCOMPARE(entry->compressedSize == entry->size, stored);
    QCOMPARE(unzip.ExtractItem(0, m_env->path(QStringLiteral("back"))), ZipError::kOk);
    QVERIFY(readFile(m_env->path(QStringLiteral("back"))) == content);
}

// Cleaning turns backslashes into slashes, drops drives and leading separators, and lets a parent
// step cancel the folder before it. Parent steps left over stay in the name and mark it as leading
// outside: a\..\..\x.txt loses a with the first step and keeps the second, giving ../x.txt.
void TestObZip::hostileNamesAreCleaned_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("clean");
    QTest::addColumn<bool>("outside");

    QTest::newRow("drive and backslashes") << QByteArray("C:\\windows\\x.txt") << "windows/x.txt" << false;
    QTest::newRow("parent step inside") << QByteArray("a\\..\\b\\x.txt") << "b/x.txt" << false;
    QTest::newRow("two parent steps") << QByteArray("a\\..\\..\\x.txt") << "../x.txt" << true;
    QTest::newRow("absolute") << QByteArray("/etc/cron.d/x") << "etc/cron.d/x" << false;
    QTest::newRow("leading parent") << QByteArray("../up.txt") << "../up.txt" << true;
    QTest::newRow("leading parent, backslash") << QByteArray("..\\up.txt") << "../up.txt" << true;
    QTest::newRow("mixed separators") << QByteArray("a/..\\..\\b.txt") << "../b.txt" << true;
    QTest::newRow("drive then parent") << QByteArray("D:/../x.txt") << "../x.txt" << true;
    QTest::newRow("repeated drives and roots") << QByteArray("C:\\D:/\\E:x.txt") << "x.txt" << false;
    QTest::newRow("network path") << QByteArray("\\\\server\\share\\x.txt") << "server/share/x.txt" << false;
    QTest::newRow("dot then parent") << QByteArray("./../x.txt") << "x.txt" << false;
    QTest::newRow("parent alone") << QByteArray("..") << ".." << true;
}

void TestObZip::hostileNamesAreCleaned()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, clean);
    const QString path = m_env->path(QStringLiteral("hostile.zip"));
    QVERIFY(RawArchive::Write(path, {{raw, "x"}}));
    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(path));
    QCOMPARE(unzip.GetItem(0)->name, clean);
    // LeadsOutside is given the cleaned name, not the raw one; QTEST compares its answer with the
    // column named here.
    QTEST(CObUnzip::LeadsOutside(clean), "outside");
}

void TestObZip::hostileArchiveStaysInside()
{
    // Whatever the archive names, nothing may appear beside the target folder.
    const QString root = m_env->path(QStringLiteral("jail"));
    // The archive lies beside the target folder, so an entry that climbed one level would show up
    // next to it in the listing of root.
    const QString archive = root + QStringLiteral("/evil.zip");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/target")));
    QVERIFY(RawArchive::Write(archive,
        {
            {"C:\\windows\\x.txt", "1"},
            {"a\\..\\b\\x.txt", "2"},
            {"a\\..\\..\\escape1.txt", "3"},
            {"../escape2.txt", "4"},
            {"..\\escape3.txt", "5"},
            {"/abs.txt", "6"},
            {"D:/../escape4.txt", "7"},
            {"sub/./../../escape5.txt", "8"},
            {"./..", "9"},
            {"../", ""},
            {"ok.txt", "10"},
        }));
    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(archive));
    // Entries that lead outside are passed over without failing the extraction, and the harmless
    // ones around them still arrive.
    QVERIFY(unzip.ExtractAll(root + QStringLiteral("/target")));
    QCOMPARE(filesBelow(root),
        (QStringList {"evil.zip", "target/abs.txt", "target/b/x.txt", "target/ok.txt", "target/windows/x.txt"}));
    QCOMPARE(readFile(root + QStringLiteral("/target/b/x.txt")), QByteArray("2"));
    // A second look from the top of the test environment, for entries that climb further than
    // root.
    QCOMPARE(filesBelow(m_env->path(QString())).filter(QStringLiteral("escape")), QStringList());
}

// A link entry would otherwise arrive as a file holding the link's target; other kinds are skipped too.
void TestObZip::linksAreNotExtracted()
{
    const QString archive = m_env->path(QStringLiteral("links.zip"));
    // The third field is a Unix mode. In 0010644 the leading part, 0010000, marks a named pipe and
    // 644 is its permissions.
    QVERIFY(RawArchive::Write(archive,
        {{"link", "/etc/passwd", RawArchive::kLink}, {"fifo", {}, 0010644},
            {"run", "#!/bin/sh\n", RawArchive::kProgram}}));
    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(archive));
    QVERIFY(!CObUnzip::IsFileOrFolder(*unzip.GetItem(0)));
    // Skipping the link and the pipe does not count as a failure; the program after them is still
    // extracted with its permission to run.
    QVERIFY(unzip.ExtractAll(m_env->path(QStringLiteral("out"))));
    QCOMPARE(filesBelow(m_env->path(QStringLiteral("out"))), QStringList {"run"});
    QVERIFY(QFileInfo(m_env->path(QStringLiteral("out/run"))).isExecutable());
}

void TestObZip::extractReplacesAndCreatesFolders()
{
    const QString archive = m_env->path(QStringLiteral("a.zip"));
    QVERIFY(RawArchive::Write(archive, {{"dir/", ""}, {"dir/file.txt", "new content"}}));
    // The old content is longer than the new, so a file overwritten without being shortened would
    // keep a tail and fail the comparison. It is also made read-only, which must not prevent its
    // replacement.
    const QString target = m_env->writeFile(QStringLiteral("deep/er/file.txt"), "old content that is longer");
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadUser);

    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(archive));
    QVERIFY(unzip.GetItem(0)->attributes & ZipAttribute::kDirectory);
    QCOMPARE(unzip.ExtractItem(1, target), ZipError::kOk);
    QCOMPARE(readFile(target), QByteArray("new content"));
    // ExtractItem creates missing parent folders itself, and for a folder entry it creates the
    // folder at the path given.
    QCOMPARE(unzip.ExtractItem(1, m_env->path(QStringLiteral("x/y/z/file.txt"))), ZipError::kOk);
    QCOMPARE(unzip.ExtractItem(0, m_env->path(QStringLiteral("made/dir"))), ZipError::kOk);
    QVERIFY(QFileInfo(m_env->path(QStringLiteral("made/dir"))).isDir());
    QCOMPARE(QFileInfo(target).lastModified(), QDateTime(QDate(2020, 1, 1), QTime(12, 0)));
}

void TestObZip::readerErrors()
{
    const QString archive = m_env->path(QStringLiteral("a.zip"));
    const QByteArray content = noisyContent(50000);
    QVERIFY(RawArchive::Write(archive, {{"data.bin", content}}));
    CObUnzip unzip;
    // Asking before an archive is open fails like asking for an index past the end. GetLastError
    // is static and belongs to no reader, so it is read right after the call it concerns.
    QVERIFY(!unzip.GetItem(0));
    QCOMPARE(CObUnzip::GetLastError(), ZipError::kBadArguments);
    QVERIFY(unzip.OpenArchive(archive));
    QVERIFY(!unzip.GetItem(1));
    QCOMPARE(CObUnzip::GetLastError(), ZipError::kBadArguments);
    QCOMPARE(unzip.ExtractItem(1, m_env->path(QStringLiteral("x"))), ZipError::kBadArguments);
    // The intact entry is extracted first, so that the failure further down can only come from the
    // bytes changed in between.
    QCOMPARE(unzip.ExtractItem(0, m_env->path(QStringLiteral("data.bin"))), ZipError::kOk);
    QVERIFY(QDir().mkpath(m_env->path(QStringLiteral("a-folder"))));
    QCOMPARE(unzip.ExtractItem(0, m_env->path(QStringLiteral("a-folder"))), ZipError::kCannotCreate);
    unzip.CloseArchive();

    // Damaged compressed data: the entry fails and no file appears.
    QByteArray bytes = readFile(archive);
    // The fixed part of the local header and the name data.bin take 38 bytes, so bytes 100 to 139
    // lie within the packed data. The headers stay intact: the archive still opens, and the damage
    // shows only on extraction.
    for (int i = 100; i < 140; ++i)
        bytes[i] = char(~bytes[i]);
    const QString damaged = m_env->writeFile(QStringLiteral("damaged.zip"), bytes);
    QVERIFY(unzip.OpenArchive(damaged));
    QCOMPARE(unzip.ExtractItem(0, m_env->path(QStringLiteral("broken.bin"))), ZipError::kDamaged);
    QVERIFY(!QFile::exists(m_env->path(QStringLiteral("broken.bin"))));
    QVERIFY(!unzip.ExtractAll(m_env->path(QStringLiteral("all"))));

    const QString locked = m_env->path(QStringLiteral("locked.zip"));
    QVERIFY(RawArchive::Write(locked, {{"secret.txt", "x"}}, {.password = "password"}));
    QVERIFY(unzip.OpenArchive(locked));
    QCOMPARE(unzip.ExtractItem(0, m_env->path(QStringLiteral("secret.txt"))), ZipError::kNeedsPassword);

    // An archive that cannot be opened reports the same code as a file that cannot be created,
    // while a file that is no archive counts as damaged.
    QVERIFY(!unzip.OpenArchive(m_env->path(QStringLiteral("missing.zip"))));
    QCOMPARE(CObUnzip::GetLastError(), ZipError::kCannotCreate);
    QVERIFY(!unzip.OpenArchive(m_env->writeFile(QStringLiteral("not.zip"), "plain text, no archive")));
    QCOMPARE(CObUnzip::GetLastError(), ZipError::kDamaged);
    QVERIFY(!unzip.ExtractAll(m_env->path(QStringLiteral("all")))); // nothing open is no success
}

void TestObZip::writerErrors()
{
    CObZip zip;
    const QString source = m_env->writeFile(QStringLiteral("s.txt"), "s");
    // Nothing can be added before CreateArchive has succeeded. That call does not create missing
    // folders, but the same object can be used again after it fails.
    QVERIFY(!zip.AddFile(QStringLiteral("s.txt"), source));
    QCOMPARE(CObZip::GetLastError(), ZipError::kBadArguments);
    QVERIFY(!zip.CreateArchive(m_env->path(QStringLiteral("no/such/folder/a.zip"))));
    QCOMPARE(CObZip::GetLastError(), ZipError::kCannotCreate);
    QVERIFY(zip.CreateArchive(m_env->path(QStringLiteral("a.zip"))));
    QVERIFY(!zip.AddFile(QString(), source));
    QCOMPARE(CObZip::GetLastError(), ZipError::kBadArguments);
    QVERIFY(!zip.AddFile(QStringLiteral("x.txt"), m_env->path(QStringLiteral("missing.txt"))));
    QCOMPARE(CObZip::GetLastError(), ZipError::kCannotCreate);
    // The two refused additions above leave the archive usable: a valid file still goes in and
    // closing succeeds. A second close fails, as nothing is open by then.
    QVERIFY(zip.AddFile(QStringLiteral("s.txt"), source));
    QVERIFY(zip.CloseArchive());
    QVERIFY(!zip.CloseArchive());
}

void TestObZip::archivesBeyondTheirProfileAreRefused_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<ZipProfile>("profile");
    QTest::addColumn<quint32>("error");
    QTest::addColumn<ZipRefusal>("refusal");

    // Removed when this function returns, before any row runs. For that reason the rows carry the
    // bytes of the archives and not their paths.
    const QTemporaryDir scratch;
    // Each call overwrites the same file and reads it back at once. A failed write gives an empty
    // array, which the test rejects before it uses the row.
    const auto written = [&scratch](const RawArchive::Entries &entries) {
        const QString path = scratch.filePath(QStringLiteral("a.zip"));
        return RawArchive::Write(path, entries) ? readFile(path) : QByteArray();
    };
    const ZipProfile product = ZipProfile::ProductPackage();
    const ZipProfile update = ZipProfile::UpdateArchive();
    // Deflate reaches roughly 1000 to 1 on zeros, so 3 MiB shrink to about 3 KiB. The ordinary
    // entry ahead of them does not hide this.
    QTest::newRow("packed far tighter than real files")
        << written({{"photo.jpg", "a real picture"}, {"zeros.bin", QByteArray(3 * 1024 * 1024, '\0')}}) << product
        << ZipError::kBeyondLimits << ZipRefusal::PackedTooTight;
    // Each entry too small to be judged by its own ratio; together they fill the disk.
    RawArchive::Entries split;
    // Together 40 MiB of zeros in about 40 KiB of packed data. The refusal has to come from the
    // sum over the entries, and both profiles make it.
    for (int i = 0; i < 40; ++i)
        split.append({"zeros" + QByteArray::number(i), QByteArray(1024 * 1024, '\0')});
    QTest::newRow("split into small entries")
        << written(split) << product << ZipError::kBeyondLimits << ZipRefusal::PackedTooTight;
    QTest::newRow("split, as an update") << written(split) << update << ZipError::kBeyondLimits
                                         << ZipRefusal::PackedTooTight;
    // Four bytes of data claim to unpack to 2147483648 bytes, one more than a signed 32-bit number
    // holds. The entry's size is reported as the reason, not its ratio.
    QTest::newRow("entry claiming 2 GB") << handMadeArchive({{"big.bin", "tiny", 2147483648u}}) << product
                                         << ZipError::kBeyondLimits << ZipRefusal::EntryTooLarge;
    // The second and third records point at the local header of entry 0. Their sizes and checksums
    // are true, so sharing is the only thing to object to.
    QTest::newRow("entries sharing packed data") << handMadeArchive(
        {{"a.bin", "shared data", 11}, {"b.bin", "shared data", 11, 0}, {"c.bin", "shared data", 11, 0}})
                                                 << product << ZipError::kBeyondLimits << ZipRefusal::SharedData;
    // Packed bytes that the file does not have cannot lower a ratio.
    QByteArray claimingMorePacked = handMadeArchive({{"a.bin", "tiny", 20 * 1024 * 1024}});
    // The first directory signature begins the only record, and the packed size lies 20 bytes into
    // it: 4 for the signature, 12 for six two-byte fields and 4 for the checksum.
    const qsizetype record = claimingMorePacked.indexOf("PK\x01\x02");
    // The bytes 00 00 10 00 read as 0x00100000, or 1048576. With that, the 20 MiB claimed would
    // seem packed only 20 to 1, although just four bytes are there. This counts as damage, so no
    // refusal is given.
    claimingMorePacked.replace(record + 20, 4, QByteArray::fromHex("00001000")); // 1 MiB
    QTest::newRow("packed size beyond the file")
        << claimingMorePacked << update << ZipError::kDamaged << ZipRefusal::None;

    RawArchive::Entries many;
    // Numbers as names keep the entries distinct, so that duplicates cannot be the reason. This
    // loop makes 1002 entries, and the next one, which includes 10000, brings them to 10001.
    for (int i = 0; i < 1002; ++i)
        many.append({QByteArray::number(i), QByteArray()});
    QTest::newRow("more entries than a product holds")
        << written(many) << product << ZipError::kBeyondLimits << ZipRefusal::TooManyEntries;
    for (int i = 1002; i <= 10000; ++i)
        many.append({QByteArray::number(i), QByteArray()});
    QTest::newRow("more entries than any update")
        << written(many) << update << ZipError::kBeyondLimits << ZipRefusal::TooManyEntries;

    // The first three values are the limits tried below: 10 entries, 1000 bytes in one entry and
    // 2500 bytes in total. Two entries of 1000 bytes fit and three do not. Noisy content keeps the
    // packing ratio out of these rows.
    const ZipProfile small {10, 1000, 2500, 100, 100, 10, true};
    QTest::newRow("beyond the total") << written(
        {{"a", noisyContent(1000)}, {"b", noisyContent(1000)}, {"c", noisyContent(1000)}})
                                      << small << ZipError::kBeyondLimits << ZipRefusal::TooLargeInTotal;
    QTest::newRow("within the total") << written({{"a", noisyContent(1000)}, {"b", noisyContent(1000)}}) << small
                                      << ZipError::kOk << ZipRefusal::None;
    QTest::newRow("as many entries as allowed")
        << written(many.mid(0, 10)) << small << ZipError::kOk << ZipRefusal::None;
    QTest::newRow("one entry more") << written(many.mid(0, 11)) << small << ZipError::kBeyondLimits
                                    << ZipRefusal::TooManyEntries;
    QTest::newRow("one entry too large") << written({{"a", noisyContent(1001)}}) << small << ZipError::kBeyondLimits
                                         << ZipRefusal::EntryTooLarge;

    QTest::newRow("the same name twice") << written(
        {{"42.lmd", "<product/>"}, {"42_0001.lmi", "x"}, {"42.lmd", "<other/>"}})
                                         << product << ZipError::kBeyondLimits << ZipRefusal::DuplicateName;
    // Both names clean to dir/42.lmd, so duplicates have to be looked for among the cleaned names,
    // not the raw ones.
    QTest::newRow("the same name once cleaned")
        << written({{"dir\\42.lmd", "<product/>"}, {"x/../dir/42.lmd", "<other/>"}}) << update
        << ZipError::kBeyondLimits << ZipRefusal::DuplicateName;
}

void TestObZip::archivesBeyondTheirProfileAreRefused()
{
    QFETCH(QByteArray, archive);
    QFETCH(ZipProfile, profile);
    QFETCH(quint32, error);
    QFETCH(ZipRefusal, refusal);
    QVERIFY(!archive.isEmpty());
    CObUnzip unzip(profile);
    // Opening succeeds even for archives that are then refused; the verdict comes from ExtractAll.
    QVERIFY(unzip.OpenArchive(m_env->writeFile(QStringLiteral("refused.zip"), archive)));
    const QString target = m_env->path(QStringLiteral("target"));
    const bool extracted = unzip.ExtractAll(target);
    QCOMPARE(unzip.GetRefusal(), refusal);
    QCOMPARE(CObUnzip::GetLastError(), error);
    QCOMPARE(extracted, error == ZipError::kOk);
    // Every refusal has a text to show, and None has an empty one.
    QCOMPARE(CObUnzip::RefusalText(refusal).isEmpty(), refusal == ZipRefusal::None);
    if (error != ZipError::kOk)
        QCOMPARE(filesBelow(target), QStringList()); // refused before anything was written
}

void TestObZip::uncreatableNamesArePassedOverInAProduct_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("before"); // an entry ahead of it, or none

    // Common file systems allow 255 bytes or characters in a file name, so 300 cannot be created.
    QTest::newRow("longer than a file name may be") << QByteArray(300, 'n') << QByteArray();
    // The entry before it creates 42.lmd as a file, which then cannot serve as a folder for x. The
    // next row is the reverse: dir exists as a folder when a file of that name is due.
    QTest::newRow("below a file") << QByteArray("42.lmd/x") << QByteArray("42.lmd");
    QTest::newRow("a folder already") << QByteArray("dir") << QByteArray("dir/");
    // Once the drive is dropped nothing is left of the name, so the path to write would be the
    // target folder itself.
    QTest::newRow("the target folder itself") << QByteArray("C:") << QByteArray();
}

// A product is whole without the entry its system cannot create; an installed program is not.
void TestObZip::uncreatableNamesArePassedOverInAProduct()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, before);
    RawArchive::Entries entries;
    if (!before.isEmpty())
        entries.append({before, before.endsWith('/') ? QByteArray() : QByteArray("<product/>")});
    entries.append({name, "x"});
    // Placed after the entry that cannot be created, to show that extraction of a product goes on
    // past it.
    entries.append({QByteArray("42_0001.lmi"), QByteArray("picture")});
    const QString archive = m_env->path(QStringLiteral("a.zip"));
    QVERIFY(RawArchive::Write(archive, entries));

    // Without an argument the reader passes over the entry as it does for a product; with the
    // update profile below, the same archive fails.
    CObUnzip product;
    QVERIFY(product.OpenArchive(archive));
    QVERIFY(product.ExtractAll(m_env->path(QStringLiteral("product"))));
    QCOMPARE(readFile(m_env->path(QStringLiteral("product/42_0001.lmi"))), QByteArray("picture"));

    CObUnzip update(ZipProfile::UpdateArchive());
    QVERIFY(update.OpenArchive(archive));
    QVERIFY(!update.ExtractAll(m_env->path(QStringLiteral("update"))));
    QCOMPARE(CObUnzip::GetLastError(), ZipError::kCannotCreate);
}

void TestObZip::extractionOnAWorkerReportsProgress()
{
    const QString archive = m_env->path(QStringLiteral("a.zip"));
    QVERIFY(RawArchive::Write(archive,
        {{"42.lmd", textContent(3000)}, {"link", "/etc/passwd", RawArchive::kLink},
            {"42_0001.lmi", noisyContent(100000)}, {"42_0002.lmi", noisyContent(50000)}}));
    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(archive));
    QList<std::pair<qint64, qint64>> reports;
    // Never set, so this extraction runs to its end.
    const std::atomic<bool> cancel {false};
    // A start value that differs from success, so the check after the join depends on what the
    // worker stored.
    quint32 result = ~0u;
    std::thread worker([&] {
        result = unzip.ExtractAll(
            m_env->path(QStringLiteral("out")),
            [&](qint64 done, qint64 total) {
                reports.append({done, total});
            },
            cancel);
    });
    // The reports and the result are written while the worker runs and read only after this join,
    // so neither needs a lock.
    worker.join();
    QCOMPARE(result, ZipError::kOk);
    // In blocks of 16 KiB the two pictures alone take 7 and 4 steps.
    QVERIFY(reports.size() > 5); // every block of the larger pictures
    // The 11 is the length of /etc/passwd, the content of the link. The link is not extracted but
    // still counts, so that progress ends exactly at the total.
    const qint64 total = 3000 + 11 + 100000 + 50000;
    for (qsizetype i = 1; i < reports.size(); ++i)
        QVERIFY(reports[i].first > reports[i - 1].first);
    QCOMPARE(reports.last(), std::make_pair(total, total));
    QCOMPARE(readFile(m_env->path(QStringLiteral("out/42_0002.lmi"))), noisyContent(50000));
}

void TestObZip::cancelStopsBeforeTheNextBlock()
{
    const QString archive = m_env->path(QStringLiteral("a.zip"));
    QVERIFY(RawArchive::Write(
        archive, {{"42.lmd", textContent(3000)}, {"42_0001.lmi", noisyContent(100000)}, {"42_0002.lmi", "x"}}));
    CObUnzip unzip;
    QVERIFY(unzip.OpenArchive(archive));
    std::atomic<bool> cancel {false};
    int reports = 0;
    // The XML fits in one block and reports 3000, which does not cancel. The first block of the
    // picture brings the count above 3000 and sets the flag, and extraction has to notice it
    // before writing another block.
    const auto cancelInThePicture = [&](qint64 done, qint64) {
        ++reports;
        if (done > 3000)
            cancel = true;
    };
    quint32 result = ~0u;
    std::thread worker(
        [&] { result = unzip.ExtractAll(m_env->path(QStringLiteral("out")), cancelInThePicture, cancel); });
    worker.join();
    QCOMPARE(result, ZipError::kCancelled);
    QCOMPARE(reports, 2); // the XML, then one block of the picture
    // The finished XML stays, the picture begun is removed again, and the last entry is never
    // started.
    QCOMPARE(filesBelow(m_env->path(QStringLiteral("out"))), QStringList {"42.lmd"});
}

QTEST_GUILESS_MAIN(TestObZip)
#include "tst_obzip.moc"
