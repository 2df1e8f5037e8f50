#pragma once

#include "support/photoimport.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>

#include <map>
#include <vector>

class COpenProduct;

// Adds the photographs the seller chose to the product without holding the product's thread: their
// working copies and thumbnails are made on the background pool, kAtOnce at a time, and the product
// takes each on, on its own thread, as soon as it and every photograph chosen before it are done,
// so they come in the order chosen. A photograph that cannot be added is left out and the rest
// still come in; what was wrong with it is kept in Refusals for the caller to tell once.
class CPhotoImporter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPhotoImporter)

public:
    // Two imports keep two processors busy; more would only add a full-size picture each to the
    // memory in use (up to 270 MB for a turned 60-megapixel photograph).
    static constexpr int kAtOnce = 2;

    // Starts at once. The product must outlive the importer.
    CPhotoImporter(COpenProduct &product, const QStringList &paths, QObject *parent = nullptr);
    // Cancels, waits for the imports under way and removes what they made.
    ~CPhotoImporter() override;

    // Nothing more is taken on: the photographs the product holds stay, the ones imported but not
    // yet taken on and the ones still under way are dropped with their working copies. The imports
    // under way are not waited for here; finished follows once they have ended.
    void Cancel();
    bool IsCancelled() const { return m_cancelled; }
    bool IsFinished() const { return m_finished; }
    int Total() const { return int(m_paths.size()); }
    // The photographs taken on or refused, the first ones of the selection.
    int Settled() const { return m_settled; }
    // One sentence for each photograph refused, in the order chosen.
    const QStringList &Refusals() const { return m_refusals; }

signals:
    // The product took on a photograph at index.
    void photographAdded(int index);
    void progressed(int settled, int total);
    // Every photograph settled, or cancelled and no import left under way; emitted once.
    void finished();

private:
    using Watcher = QFutureWatcher<PhotoImport::Outcome>;

    void StartMore();
    bool NameUnderWay(const QString &path) const;
    void Imported(int index, Watcher *watcher);
    void TakeOnInOrder();
    void FinishWhenIdle();

    COpenProduct &m_product;
    QStringList m_paths;
    int m_started = 0;
    int m_settled = 0;
    std::vector<std::pair<int, Watcher *>> m_running;
    // Imported ahead of a photograph chosen before them, by index.
    std::map<int, PhotoImport::Outcome> m_waiting;
    QStringList m_refusals;
    bool m_cancelled = false;
    bool m_finished = false;
};
