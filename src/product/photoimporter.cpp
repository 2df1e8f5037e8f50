/*
 * Runs imports of the chosen photographs on a background pool and hands the results to the product
 * in the order chosen. StartMore launches them, each watcher's finished signal leads to Imported,
 * and an outcome that comes early sits in m_waiting until TakeOnInOrder reaches its index. The
 * workers run only the static ImportFile, so the bookkeeping here needs no lock. An outcome goes
 * either to the product or to drop, which deletes its working copy.
 */
#include "photoimporter.h"

#include "openproduct.h"
#include "support/backgroundpool.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// A photograph imported but not taken on leaves nothing in the work folder.
void drop(const PhotoImport::Outcome &outcome)
{
    if (const auto *photo = std::get_if<PhotoImport::ImportedPhoto>(&outcome))
        QFile::remove(photo->workingPath);
}

} // namespace

CPhotoImporter::CPhotoImporter(COpenProduct &product, const QStringList &paths, QObject *parent)
    : QObject(parent)
    , m_product(product)
    , m_paths(paths)
{
    // An empty selection is finished from the start and finished is not emitted for it, so a
    // caller has to ask IsFinished.
    m_finished = m_paths.isEmpty();
    StartMore();
}

CPhotoImporter::~CPhotoImporter()
{
    m_cancelled = true;
    for (const auto &[index, watcher] : m_running) {
        // Disconnected before the wait, so that no finished signal still calls Imported on an
        // importer being destroyed.
        watcher->disconnect(this);
        watcher->waitForFinished();
        drop(watcher->result());
    }
    for (const auto &[index, outcome] : m_waiting)
        drop(outcome);
}

void CPhotoImporter::Cancel()
{
    if (m_cancelled || m_finished)
        return;
    m_cancelled = true;
    for (const auto &[index, outcome] : m_waiting)
        drop(outcome);
    m_waiting.clear();
    FinishWhenIdle();
}

// Imports start in the order chosen. A photograph named as one under way waits for it, as it
// would have one after the other: the first of the name is the one added, whichever is quicker.
void CPhotoImporter::StartMore()
{
    // With a/x.jpg under way, b/x.jpg is held back, and so is c/y.jpg behind it, even while a
    // place is free.
    while (!m_cancelled && int(m_running.size()) < kAtOnce && m_started < Total()
        && !NameUnderWay(m_paths.at(m_started))) {
        const int index = m_started++;
        auto *watcher = new Watcher(this);
        connect(watcher, &Watcher::finished, this, [this, index, watcher] { Imported(index, watcher); });
        m_running.emplace_back(index, watcher);
        // Set after the connection, so that an import that ends at once is still reported.
        watcher->setFuture(
            QtConcurrent::run(&BackgroundPool(), &COpenProduct::ImportFile, m_paths.at(index), m_product.WorkFolder()));
    }
}

bool CPhotoImporter::NameUnderWay(const QString &path) const
{
    const QString name = QFileInfo(path).fileName();
    return std::any_of(m_running.begin(), m_running.end(),
        [&](const auto &running) { return QFileInfo(m_paths.at(running.first)).fileName() == name; });
}

void CPhotoImporter::Imported(int index, Watcher *watcher)
{
    m_running.erase(std::find(m_running.begin(), m_running.end(), std::pair(index, watcher)));
    PhotoImport::Outcome outcome = watcher->result();
    watcher->deleteLater();
    if (m_cancelled) {
        drop(outcome);
        FinishWhenIdle();
        return;
    }
    m_waiting.emplace(index, std::move(outcome));
    TakeOnInOrder();
    StartMore();
    FinishWhenIdle();
}

void CPhotoImporter::TakeOnInOrder()
{
    const int before = m_settled;
    // Looked up afresh each round, because a listener may call Cancel, which empties m_waiting. If
    // index 1 ends before index 0, it waits; once 0 arrives both are taken on and progressed is
    // emitted once, with 2.
    for (auto next = m_waiting.find(m_settled); next != m_waiting.end(); next = m_waiting.find(m_settled)) {
        PhotoImport::Outcome outcome = std::move(next->second);
        m_waiting.erase(next);
        const QString &path = m_paths.at(m_settled++);
        // A photograph turned down with an empty refusal still counts as settled, but leaves no
        // sentence.
        if (QString refusal; m_product.AddImported(path, std::move(outcome), &refusal))
            emit photographAdded(m_product.Images().GetCount() - 1);
        else if (!refusal.isEmpty())
            m_refusals << refusal;
        // Whatever heard of the photograph may have cancelled the rest.
        if (m_cancelled)
            return;
    }
    if (m_settled != before)
        emit progressed(m_settled, Total());
}

void CPhotoImporter::FinishWhenIdle()
{
    if (m_finished || !m_running.empty() || (!m_cancelled && m_settled < Total()))
        return;
    m_finished = true;
    emit finished();
}
