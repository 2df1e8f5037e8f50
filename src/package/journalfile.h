#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class CDrMgr;
class COpenProduct;

// The recovery journal of a session: what rebuilds the open product exactly as it stood when an
// editor ends without saving — the header with the details the package leaves out (the HTML
// description, the categories' names), the photographs in order with their working copies,
// thumbnails, measurements as entered and annotations (text boxes too), and the upload answer.
// It is a JSON file in the session folder; the annotations the package can hold are kept as the
// package writes them. Pictures it names lie beside it.
namespace JournalFile {

// The files a photograph has in the session folder beyond its working copy: its thumbnail, and,
// for the photograph on show, the picture the canvas changed and has not stored yet.
struct PhotoFiles
{
    QString thumbnail; // empty: none kept, made again from the picture
    QString picture; // empty: the working copy holds the picture
};

// What the seller is told about a journal before choosing to recover it.
struct Summary
{
    QString title;
    int photographs = 0;
    QDateTime changed;
};

// The journal in sessionFolder of product as it stands at changed, its working copies in a folder
// below; files[i] are photograph i's, and shown (when not null) holds the annotations of the
// photograph on show.
QByteArray Write(const COpenProduct &product, const QString &sessionFolder, const std::vector<PhotoFiles> &files,
    const CDrMgr *shown, const QDateTime &changed);

// Nothing when the file is missing or not a journal.
std::optional<Summary> ReadSummary(const QString &journalPath);

// Rebuilds the journal of sessionFolder into product, which must hold nothing: the pictures are
// copied into its work folder (the session keeps its own until the caller drops it), the product
// is modified and its histories start here. The index of the photograph that was on show, -1 for
// none; nothing, with the product cleared, when the journal cannot be read or a picture is missing.
std::optional<int> Recover(COpenProduct &product, const QString &sessionFolder, const QString &journalName);

} // namespace JournalFile
