#include "updateplacement.h"

#include "programfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Inside the staging folder: the unpacked update, the files it replaces while it is placed, and
// the journal that lists what the placing changes.
constexpr const char *kUnpacked = "new";
constexpr const char *kReplaced = "old";
constexpr const char *kJournal = "journal";
const QString kAddedFoldersKey = QStringLiteral("addedFolders");
const QString kFilesKey = QStringLiteral("files");

fs::path toPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString fromPath(const fs::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.generic_string()));
}

struct Places
{
    explicit Places(const QString &programFolder)
        : root(toPath(programFolder))
        , staging(root / ProgramFiles::kUpdateStaging)
        , unpacked(staging / kUnpacked)
        , replaced(staging / kReplaced)
        , journal(staging / kJournal)
    { }

    fs::path root;
    fs::path staging;
    fs::path unpacked;
    fs::path replaced;
    fs::path journal;
};

fs::file_type typeOf(const fs::path &path)
{
    std::error_code absentIsNoError;
    return fs::symlink_status(path, absentIsNoError).type();
}

bool isPresent(const fs::path &path)
{
    return typeOf(path) != fs::file_type::not_found;
}

QStringList stringsOf(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &item : value.toArray())
        strings << item.toString();
    return strings;
}

// Each file is in one of three states: not yet touched (its new version still unpacked), set
// aside (the old one in the staging folder, maybe the new one in its place) or added (the new one
// in its place, none before). Undoing takes the new one back into the staging folder first, then
// returns the old one, so that a kill while undoing leaves a state that undoing again handles.
bool putBack(
    const QStringList &addedFolders, const QStringList &files, const Places &places, const CUpdatePlacement::Step &step)
{
    const auto changing = [&step] {
        if (step)
            step();
    };
    bool whole = true;
    for (auto file = files.crbegin(); file != files.crend(); ++file) {
        const fs::path relative = toPath(*file);
        const fs::path target = places.root / relative;
        const fs::path unpacked = places.unpacked / relative;
        const fs::path aside = places.replaced / relative;
        std::error_code error;
        if (!isPresent(unpacked) && isPresent(target)) {
            changing();
            fs::create_directories(unpacked.parent_path(), error);
            fs::rename(target, unpacked, error);
            whole = whole && !error;
        }
        if (isPresent(aside)) {
            changing();
            fs::rename(aside, target, error);
            whole = whole && !error;
        }
    }
    // A folder the update added goes once it is empty again.
    for (auto folder = addedFolders.crbegin(); folder != addedFolders.crend(); ++folder) {
        const fs::path added = places.root / toPath(*folder);
        if (!isPresent(added))
            continue;
        changing();
        std::error_code leftForTheSeller;
        fs::remove(added, leftForTheSeller);
    }
    return whole;
}

std::optional<QJsonObject> readJournal(const fs::path &path)
{
    QFile file(QFile::decodeName(QByteArray::fromStdString(path.string())));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

bool removeStaging(const Places &places)
{
    std::error_code error;
    fs::remove_all(places.staging, error);
    return !error;
}

} // namespace

CUpdatePlacement::CUpdatePlacement(const QString &programFolder, Step beforeEachChange)
    : m_folder(programFolder)
    , m_beforeEachChange(std::move(beforeEachChange))
{ }

QString CUpdatePlacement::UnpackFolder() const
{
    return fromPath(Places(m_folder).unpacked);
}

bool CUpdatePlacement::Prepare()
{
    const Recovery earlier = Recover(m_folder);
    if (earlier == Recovery::Failed)
        return false;
    const Places places(m_folder);
    Changing();
    std::error_code error;
    return fs::create_directory(places.staging, error) && fs::create_directory(places.unpacked, error);
}

bool CUpdatePlacement::Place()
{
    Plan plan;
    if (!MakePlan(plan) || !WriteJournal(plan)) {
        Recover(m_folder); // nothing was moved yet: the staging folder goes
        return false;
    }
    const Places places(m_folder);
    std::error_code error;
    if (!Carry(plan)) {
        Recover(m_folder);
        return false;
    }
    // The new version is in the moment the journal is gone; what was set aside is then of no use.
    Changing();
    if (!fs::remove(places.journal, error)) {
        Recover(m_folder);
        return false;
    }
    Changing();
    removeStaging(places);
    return true;
}

// Every folder of the unpacked tree that the program folder lacks is added; every file replaces
// one of the same name or is added. A folder where the update has a file, or a file where it has a
// folder, refuses the update before anything moves.
bool CUpdatePlacement::MakePlan(Plan &plan) const
{
    const Places places(m_folder);
    std::error_code error;
    fs::recursive_directory_iterator entry(places.unpacked, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path relative = entry->path().lexically_relative(places.unpacked);
        const fs::file_type target = typeOf(places.root / relative);
        switch (entry->symlink_status(error).type()) {
        case fs::file_type::directory:
            if (target == fs::file_type::not_found)
                plan.addedFolders << fromPath(relative);
            else if (target != fs::file_type::directory)
                return false;
            break;
        case fs::file_type::regular:
            if (target == fs::file_type::directory)
                return false;
            plan.files << fromPath(relative);
            break;
        default:
            return false;
        }
    }
    return !error;
}

bool CUpdatePlacement::WriteJournal(const Plan &plan) const
{
    Changing();
    const QJsonObject journal {{kAddedFoldersKey, QJsonArray::fromStringList(plan.addedFolders)},
        {kFilesKey, QJsonArray::fromStringList(plan.files)}};
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(Places(m_folder).journal.string())));
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(journal).toJson()) > 0 && file.commit();
}

// Each file the update replaces is set aside first, then the new one takes its place with one rename.
bool CUpdatePlacement::Carry(const Plan &plan)
{
    const Places places(m_folder);
    std::error_code error;
    for (const QString &folder : plan.addedFolders) {
        Changing();
        if (!fs::create_directory(places.root / toPath(folder), error))
            return false;
    }
    for (const QString &file : plan.files) {
        const fs::path relative = toPath(file);
        const fs::path target = places.root / relative;
        if (isPresent(target)) {
            Changing();
            const fs::path aside = places.replaced / relative;
            fs::create_directories(aside.parent_path(), error);
            fs::rename(target, aside, error);
            if (error)
                return false;
        }
        Changing();
        fs::rename(places.unpacked / relative, target, error);
        if (error)
            return false;
    }
    return true;
}

CUpdatePlacement::Recovery CUpdatePlacement::Recover(const QString &programFolder, const Step &beforeEachChange)
{
    const Places places(programFolder);
    const auto changing = [&beforeEachChange] {
        if (beforeEachChange)
            beforeEachChange();
    };
    if (!isPresent(places.staging))
        return Recovery::Nothing;
    if (!isPresent(places.journal)) {
        changing();
        return removeStaging(places) ? Recovery::Cleared : Recovery::Failed;
    }
    const std::optional<QJsonObject> journal = readJournal(places.journal);
    if (!journal
        || !putBack(stringsOf(journal->value(kAddedFoldersKey)), stringsOf(journal->value(kFilesKey)), places,
            beforeEachChange))
        return Recovery::Failed;
    changing();
    std::error_code error;
    if (!fs::remove(places.journal, error))
        return Recovery::Failed;
    changing();
    removeStaging(places);
    return Recovery::PutBack;
}

void CUpdatePlacement::Changing() const
{
    if (m_beforeEachChange)
        m_beforeEachChange();
}
