#pragma once

#include "journalfile.h"
#include "serialworker.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class CDrMgr;
class COpenProduct;

// Keeps the recovery journal of the open product in the session folder: a moment after every change
// (changes in a row are written together), while the product holds something unsaved, the journal
// is written anew, atomically, with the pictures it needs beside it; once nothing is unsaved (a
// save, a new or opened product) the journal goes. Pictures are encoded and files written on a
// thread of its own, so the window never waits for them.
class CRecoveryJournal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRecoveryJournal)

public:
    // How long after a change the journal is written.
    static constexpr int kDelayMs = 1000;

    // What the canvas holds of the photograph on show that the product has not stored: its
    // annotations are copied into annotations; the picture is returned when the canvas changed it,
    // else a null picture; nothing while the canvas is still making its picture (the journal is
    // then written a moment later).
    using ShownEdits = std::function<std::optional<QImage>(CDrMgr &annotations)>;

    // The journal is the file journalName in sessionFolder. product must outlive the journal;
    // shownEdits may be empty where no canvas shows the product.
    CRecoveryJournal(COpenProduct &product, const QString &sessionFolder, const QString &journalName,
        ShownEdits shownEdits, QObject *parent = nullptr);
    // The write under way ends first.
    ~CRecoveryJournal() override;

    // Whether the journal on disk holds the product as it stands: no change waits to be written.
    bool IsUpToDate() const { return !m_delay.isActive() && m_writes == 0 && !m_changedWhileWriting; }
    // Writes what waits to be written now and waits for it, as the editor ends with work unsaved.
    // True when the journal on disk holds the product as it stands.
    bool Flush();

signals:
    // The journal on disk holds the product as it stood when the write began, or is gone when
    // nothing was unsaved then.
    void written();
    // The journal could not be written; reason says why, for the seller.
    void failed(const QString &reason);

private:
    struct Picture
    {
        QImage image;
        QString name;
    };

    void OnChanged();
    void Write();
    void End();
    QString KeptName(const QImage &image, const QString &suffix, std::vector<Picture> &toWrite);
    void Post(std::function<QString()> work, const QStringList &kept);
    void Finished(const QStringList &kept, const QString &failure, int generation);

    COpenProduct &m_product;
    QString m_folder;
    QString m_journalName;
    ShownEdits m_shownEdits;
    QTimer m_delay;
    // Pictures in the session folder, by the cache key of the picture they hold.
    QHash<qint64, QString> m_kept;
    int m_nextPicture = 0;
    // Counts the ends: what a write of an earlier journal kept is gone with it.
    int m_generation = 0;
    int m_writes = 0; // posted and not finished
    bool m_changedWhileWriting = false;
    bool m_lastWriteFailed = false;
    CSerialWorker m_worker; // last: it ends before what its tasks use
};
