#include "app/versioncheck.h"

#include "service/curleasy.h"
#include "service/obhttpdown.h"
#include "service/serviceget.h"
#include "skin/lmmessage.h"
#include "support/inifileex.h"
#include "support/programfiles.h"
#include "support/updatelock.h"
#include "support/updateplacement.h"
#include "support/versions.h"

#include <QFile>
#include <QProcess>

#include <cstdio>

namespace {

const QByteArray kSection = QByteArrayLiteral("LmEditor");
const QByteArray kVersionKey = QByteArrayLiteral("Version");

std::optional<QByteArray> fetch(const QString &url, SecureRefusal &refusal)
{
    return FetchLimited(url, QString::fromLatin1(ServiceApi::kAgentName), Versions::kMaxVersionFileBytes, &refusal);
}

// The file must end each line with a line break; a last line without one is not read.
QByteArray publishedVersion(const QByteArray &versionFile)
{
    CObIniFileEx ini;
    ini.ParseBuffer(versionFile);
    return ini.GetValue(kSection, kVersionKey).value_or(QByteArray());
}

// Only a later version is worth the updater's trouble: it refuses an older or the same one, and
// one that names no usable version.
bool isNewer(const QByteArray &published, const QString &ownVersion)
{
    const std::optional<qint64> publishedNumber = Versions::Usable(published);
    return publishedNumber && *publishedNumber > Versions::Usable(ownVersion.toLatin1()).value_or(0);
}

// Asked before any window of the editor exists, so the question has no owner.
bool userWantsUpdate()
{
    return LmQuestion(nullptr, QStringLiteral("새로운 버전이 배포 되었습니다.\n업데이트 하시겠습니까?"),
        QStringLiteral("프로그램 업데이트"));
}

QString inProgramFolder(const QString &programFolder, const QString &name)
{
    return programFolder + QLatin1Char('/') + name;
}

} // namespace

VersionCheck CheckVersion(const QString &versionFileUrl, const QString &ownVersion, const QString &programFolder)
{
    SecureRefusal refusal = SecureRefusal::None;
    const std::optional<QByteArray> versionFile = fetch(versionFileUrl, refusal);
    if (!versionFile && refusal != SecureRefusal::None) {
        std::fprintf(stderr,
            refusal == SecureRefusal::Identity ? "LmEditor: the certificate of %s does not verify.\n"
                                               : "LmEditor: %s cannot be reached over an acceptable TLS connection.\n",
            qUtf8Printable(versionFileUrl));
        LmMessage(nullptr, CurlEasy::RefusalText(refusal) + QLatin1Char('\n') + versionFileUrl);
        return VersionCheck::NoVersionFile;
    }
    if (!versionFile) {
        // The editor ends here, before any window of its own: a seller who started it from the
        // desktop menu sees the message, one who started it from a terminal also gets the line.
        std::fprintf(stderr,
            "LmEditor: cannot read the version file %s; is the service reachable, and the file under 64 KiB?\n",
            qUtf8Printable(versionFileUrl));
        LmMessage(nullptr, kServiceUnreachableText.arg(versionFileUrl));
        return VersionCheck::NoVersionFile;
    }
    if (!isNewer(publishedVersion(*versionFile), ownVersion) || !userWantsUpdate())
        return VersionCheck::Continue;
    // The path and the address travel as separate arguments, so blanks in either are safe.
    const QString updater = inProgramFolder(programFolder, ProgramFiles::Updater());
    if (QProcess::startDetached(updater, {versionFileUrl}))
        return VersionCheck::UpdaterStarted;
    std::fprintf(stderr, "LmEditor: the updater %s could not be started\n", qUtf8Printable(updater));
    LmMessage(nullptr, kUpdaterNotStartedText);
    return VersionCheck::Continue;
}

UpdateLeftovers SettleUpdate(const QString &programFolder)
{
    // A folder the seller may not write into has nothing to settle; one whose lock another program
    // holds has an updater at work, which the editor leaves alone.
    const CUpdateLock lock(programFolder);
    if (!lock.IsHeld())
        return UpdateLeftovers::None;
    // Put back before the waiting updater moves: it may be one the cut-short placing added.
    const CUpdatePlacement::Recovery recovery = CUpdatePlacement::Recover(programFolder);
    if (recovery == CUpdatePlacement::Recovery::Failed)
        std::fprintf(stderr,
            "LmEditor: an interrupted update in %s could not be undone; it is tried again at the next start\n",
            qUtf8Printable(programFolder));
    QFile::remove(inProgramFolder(programFolder, QString::fromLatin1(ProgramFiles::kUpdateArchive)));
    ReplaceUpdater(programFolder);
    return recovery == CUpdatePlacement::Recovery::PutBack ? UpdateLeftovers::PutBack : UpdateLeftovers::None;
}

void ReplaceUpdater(const QString &programFolder)
{
    const QString waiting = inProgramFolder(programFolder, ProgramFiles::WaitingUpdater());
    QFile newUpdater(waiting);
    if (!newUpdater.open(QIODevice::ReadOnly))
        return;
    newUpdater.close();
    const QString updater = inProgramFolder(programFolder, ProgramFiles::Updater());
    QFile::remove(updater);
    QFile::rename(waiting, updater);
}
