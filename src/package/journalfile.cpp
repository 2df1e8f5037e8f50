/*
 * Saves an open product as one JSON journal in its session folder and rebuilds it from there. Each
 * kind of data has a pair of helpers, one writing and one reading, which must agree on the key
 * names. Write combines them for the whole product. ReadSummary and Recover both start from
 * readJournal, which refuses a file of another format; ReadSummary takes just the title, count and
 * time, while Recover also copies the picture files into the product's work folder and fails as a
 * whole if one photograph cannot be restored.
 */
#include "journalfile.h"

#include "annotations/drmgr.h"
#include "annotations/drtextbox.h"
#include "product/openproduct.h"
#include "service/xmldocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace JournalFile {

namespace {

// A journal of another form is not read: it would rebuild a product other than the seller's.
constexpr int kFormat = 1;

QJsonObject categoryJson(const CCategory &category)
{
    return {{"name", category.name}, {"path", category.path}, {"id", category.id}, {"type", category.type}};
}

// Fills CCategory by position, so the values must stay in the order in which its fields are
// declared; name, path and id are all strings and a swap would still compile.
CCategory categoryFrom(const QJsonObject &json)
{
    return {json["name"].toString(), json["path"].toString(), json["id"].toString(), json["type"].toInt()};
}

// A field added to ProductHeader has to be added both here and in headerFrom, or it is lost on
// recovery without any error.
QJsonObject headerJson(const ProductHeader &header)
{
    QJsonArray categories;
    for (const CCategory &category : header.categories)
        categories.append(categoryJson(category));
    return {{"title", header.title}, {"link", header.link}, {"tag", header.tag}, {"explanation", header.explanation},
        {"htmlText", header.htmlText}, {"itemID", header.itemID}, {"categories", categories},
        {"saveOptionsSet", header.saveOptionsSet}, {"codes", header.codes}, {"publicType", header.publicType},
        {"lumetraButton", header.lumetraButton}, {"miniViewer", header.miniViewer},
        {"embeddingViewer", header.embeddingViewer}, {"cclUse", header.cclUse}, {"cclProfit", header.cclProfit},
        {"cclChange", header.cclChange}};
}

// A key that is absent or of the wrong type reads as an empty string, 0 or false and is assigned
// all the same, replacing whatever default ProductHeader sets.
ProductHeader headerFrom(const QJsonObject &json)
{
    ProductHeader header;
    header.title = json["title"].toString();
    header.link = json["link"].toString();
    header.tag = json["tag"].toString();
    header.explanation = json["explanation"].toString();
    header.htmlText = json["htmlText"].toString();
    header.itemID = json["itemID"].toString();
    for (const QJsonValue &category : json["categories"].toArray())
        header.categories.Add(categoryFrom(category.toObject()));
    header.saveOptionsSet = json["saveOptionsSet"].toBool();
    header.codes = json["codes"].toString();
    header.publicType = json["publicType"].toInt();
    header.lumetraButton = json["lumetraButton"].toInt();
    header.miniViewer = json["miniViewer"].toInt();
    header.embeddingViewer = json["embeddingViewer"].toInt();
    header.cclUse = json["cclUse"].toBool();
    header.cclProfit = json["cclProfit"].toBool();
    header.cclChange = json["cclChange"].toInt();
    return header;
}

QJsonObject uploadJson(const CUploadAnswer &answer)
{
    return {{"success", answer.success}, {"LmiPath", answer.LmiPath}, {"LmiUrl", answer.LmiUrl}, {"key1", answer.key1},
        {"key2", answer.key2}, {"key3", answer.key3}};
}

// Filled by position like categoryFrom: five of the six values are strings, so their order here
// matters.
CUploadAnswer uploadFrom(const QJsonObject &json)
{
    return {json["success"].toBool(), json["LmiPath"].toString(), json["LmiUrl"].toString(), json["key1"].toString(),
        json["key2"].toString(), json["key3"].toString()};
}

// Every number as the double it is: a measurement comes back to the last bit.
QJsonObject measurementJson(const Measurement &measurement)
{
    const QLineF &line = measurement.line;
    return {{"x1", line.x1()}, {"y1", line.y1()}, {"x2", line.x2()}, {"y2", line.y2()}, {"length", measurement.length},
        {"unit", int(measurement.unit)}, {"lengthMm", measurement.lengthMm}, {"pixelsPerMm", measurement.pixelsPerMm}};
}

Measurement measurementFrom(const QJsonObject &json)
{
    Measurement measurement;
    measurement.line
        = QLineF(json["x1"].toDouble(), json["y1"].toDouble(), json["x2"].toDouble(), json["y2"].toDouble());
    measurement.length = json["length"].toDouble();
    // The unit is stored as the enumerator's number. Renumbering LengthUnit would change the
    // meaning of journals already written, unless kFormat changes too.
    measurement.unit = TrueSize::LengthUnit(json["unit"].toInt());
    measurement.lengthMm = json["lengthMm"].toDouble();
    measurement.pixelsPerMm = json["pixelsPerMm"].toDouble();
    return measurement;
}

// Text boxes have no place in the package's XML; the journal keeps them all the same.
QJsonObject textBoxJson(const CDrTextBox &box)
{
    const CTextBoxPropInfo &prop = box.prop;
    return {{"text", box.m_strText}, {"x", box.x}, {"y", box.y}, {"cx", box.cx}, {"cy", box.cy},
        {"font", prop.m_strFont}, {"size", prop.m_nSize}, {"align", prop.m_nAlign}, {"textColor", prop.m_clrText},
        {"lineColor", prop.m_clrLine}, {"lineThickness", prop.m_nLineThickness}, {"fillColor", prop.m_clrFill}};
}

std::unique_ptr<CDrObject> textBoxFrom(const QJsonObject &json)
{
    auto box = std::make_unique<CDrTextBox>();
    box->m_strText = json["text"].toString();
    box->x = json["x"].toDouble();
    box->y = json["y"].toDouble();
    box->cx = json["cx"].toDouble();
    box->cy = json["cy"].toDouble();
    CTextBoxPropInfo &prop = box->prop;
    prop.m_strFont = json["font"].toString();
    prop.m_nSize = json["size"].toInt();
    prop.m_nAlign = json["align"].toInt();
    prop.m_clrText = json["textColor"].toInt();
    prop.m_clrLine = json["lineColor"].toInt();
    prop.m_nLineThickness = json["lineThickness"].toInt();
    prop.m_clrFill = json["fillColor"].toInt();
    return box;
}

// In drawing order; each is a text box or the package's element for a line or a comment.
QJsonArray annotationsJson(const CDrMgr &annotations)
{
    QJsonArray list;
    for (const auto &object : annotations) {
        // The type tag is what makes the static_cast valid. The key written, textBox or xml, is
        // how annotationsFrom tells the two kinds apart.
        if (object->GetType() == DRT_TEXTBOX)
            list.append(QJsonObject {{"textBox", textBoxJson(static_cast<const CDrTextBox &>(*object))}});
        else
            list.append(QJsonObject {{"xml", object->WriteXml()}});
    }
    return list;
}

// The lines and comments are read back as the package reader reads them, from one comment block.
void annotationsFrom(const QJsonArray &list, CDrMgr &annotations)
{
    // An entry for a text box has no xml key and adds an empty string, so the block holds just the
    // lines and comments, in list order.
    QString block;
    for (const QJsonValue &entry : list)
        block += entry["xml"].toString();
    NvXml::CXmlDocument document;
    CDrMgr packaged;
    // If the block does not parse, packaged stays empty: the text boxes are still restored, the
    // lines and comments are not.
    if (document.LoadXml(QStringLiteral("<item><comment><list>%1</list></comment></item>").arg(block)))
        packaged.ReadCommentXml(document.GetRoot());
    annotations.RemoveAllObjects();
    // The second pass puts the two kinds back in their common order. For line, text box, comment,
    // packaged holds line and comment; the loop takes the line from its front, builds the box,
    // then takes the comment, which by then is at the front. This relies on the reader giving one
    // object for each xml entry.
    for (const QJsonValue &entry : list) {
        if (entry["textBox"].isObject())
            annotations.AddTail(textBoxFrom(entry["textBox"].toObject()));
        else if (!packaged.IsEmpty())
            annotations.AddTail(packaged.Remove(packaged.GetAt(0)));
    }
}

// working is relative to the session folder. The thumbnail and picture keys are left out when
// there is no such file, and recoverPhoto reads a missing key as an empty name.
QJsonObject photoJson(const CImgFile &photo, const QString &working, const PhotoFiles &files, const CDrMgr &annotations)
{
    QJsonObject json {{"working", working}, {"source", photo.sourcePath}, {"fileName", photo.fileName},
        {"width", photo.imageWidth}, {"height", photo.imageHeight}, {"measurement", measurementJson(photo.measurement)},
        {"annotations", annotationsJson(annotations)}};
    if (!files.thumbnail.isEmpty())
        json["thumbnail"] = files.thumbnail;
    if (!files.picture.isEmpty())
        json["picture"] = files.picture;
    return json;
}

// A name the journal gives must be a file right in its folder, nothing above or below it.
bool isPlainName(const QString &name)
{
    // Both separators are refused on every platform, so sub\a.jpg fails just as sub/a.jpg does.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// A working copy lies in the session's work folder, below the session folder and never above it.
bool isInside(const QString &relative)
{
    // Cleaned first, so that steps upwards hidden in the middle show at the front:
    // work/../../a.jpg becomes ../a.jpg and is refused, while work/./a.jpg becomes work/a.jpg and
    // passes.
    const QString clean = QDir::cleanPath(relative);
    return !clean.isEmpty() && QDir::isRelativePath(clean) && clean != QLatin1String("..")
        && !clean.startsWith(QLatin1String("../")) && clean != QLatin1String(".");
}

std::optional<QJsonObject> readJournal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Malformed JSON gives a null document, which is not an object. A missing format reads as 0
    // and is refused like any other number than kFormat.
    if (!document.isObject() || document["format"].toInt() != kFormat)
        return std::nullopt;
    return document.object();
}

// The photograph's working copy, made in the product's work folder from the session's picture.
std::unique_ptr<CImgFile> recoverPhoto(const QJsonObject &json, const QDir &session, const QDir &work)
{
    const QString working = json["working"].toString();
    const QString picture = json["picture"].toString();
    const QString thumbnail = json["thumbnail"].toString();
    // The names are checked before any file is touched. An empty picture or thumbnail is allowed,
    // an empty working path is not, since the copy takes its name from it.
    if (!isInside(working) || (!picture.isEmpty() && !isPlainName(picture))
        || (!thumbnail.isEmpty() && !isPlainName(thumbnail)))
        return nullptr;
    // A picture saved for the session is preferred; without one the old working copy is the
    // source.
    const QString from = session.filePath(picture.isEmpty() ? working : picture);
    auto photo = std::make_unique<CImgFile>();
    // Only the file name of the old working path is kept, even when the bytes come from the
    // session's picture: work/12.jpg becomes 12.jpg in the new work folder.
    photo->workingPath = work.filePath(QFileInfo(working).fileName());
    // QFile::copy does not overwrite, so a name already present in the work folder, such as that
    // of an earlier photograph in the same journal, makes this fail. Nothing after this point
    // returns null, so a null result means that no new copy was kept track of.
    if (!QFile::copy(from, photo->workingPath))
        return nullptr;
    photo->sourcePath = json["source"].toString();
    photo->fileName = json["fileName"].toString();
    photo->imageWidth = json["width"].toInt();
    photo->imageHeight = json["height"].toInt();
    photo->measurement = measurementFrom(json["measurement"].toObject());
    annotationsFrom(json["annotations"].toArray(), photo->annotations);
    // A thumbnail that cannot be read leaves a null image and does not fail the photograph.
    if (!thumbnail.isEmpty())
        photo->thumbnail = QImage(session.filePath(thumbnail));
    return photo;
}

} // namespace

// files runs parallel to the product's images and needs an entry for each: at() throws if it is
// shorter. shown may be null; otherwise it holds the annotations on display, which are written for
// the current image in place of those stored in it.
QByteArray Write(const COpenProduct &product, const QString &sessionFolder, const std::vector<PhotoFiles> &files,
    const CDrMgr *shown, const QDateTime &changed)
{
    QJsonArray photos;
    const QDir session(sessionFolder);
    const CImgFileArray &images = product.Images();
    for (int i = 0; i < images.GetCount(); ++i) {
        const CImgFile &photo = images.GetAt(i);
        const bool onShow = shown && i == product.CurrentImage();
        photos.append(photoJson(photo, session.relativeFilePath(photo.workingPath), files.at(size_t(i)),
            onShow ? *shown : photo.annotations));
    }
    // The time is written in UTC, so 09:30 at nine hours ahead is stored as 00:30 and still names
    // the same moment if the time zone changes.
    const QJsonObject journal {{"format", kFormat}, {"changed", changed.toUTC().toString(Qt::ISODateWithMs)},
        {"state", int(product.GetState())}, {"current", product.CurrentImage()},
        {"header", headerJson(product.Header())}, {"upload", uploadJson(product.GetUploadAnswer())},
        {"photographs", photos}};
    return QJsonDocument(journal).toJson();
}

// Gives nothing only when readJournal does. Parts that are absent from a readable journal come
// back as an empty title, a count of 0 or an invalid time. The picture files are not looked at.
std::optional<Summary> ReadSummary(const QString &journalPath)
{
    const std::optional<QJsonObject> journal = readJournal(journalPath);
    if (!journal)
        return std::nullopt;
    return Summary {(*journal)["header"]["title"].toString(), int((*journal)["photographs"].toArray().size()),
        QDateTime::fromString((*journal)["changed"].toString(), Qt::ISODateWithMs)};
}

// Returns the index of the photograph to show, -1 when the journal has none, or nothing on
// failure. The stored index counts from the journal's first photograph, so it fits only a product
// that held no images before.
std::optional<int> Recover(COpenProduct &product, const QString &sessionFolder, const QString &journalName)
{
    const QDir session(sessionFolder);
    const std::optional<QJsonObject> journal = readJournal(session.filePath(journalName));
    if (!journal || !QDir().mkpath(product.WorkFolder()))
        return std::nullopt;
    const QDir work(product.WorkFolder());
    for (const QJsonValue &json : (*journal)["photographs"].toArray()) {
        std::unique_ptr<CImgFile> photo = recoverPhoto(json.toObject(), session, work);
        // The path is noted before the photograph is moved away: if the product refuses it, the
        // copy has to be removed here. When recoverPhoto failed the path is empty and nothing is
        // removed.
        const QString copied = photo ? photo->workingPath : QString();
        if (!photo || !product.AddRecoveredImage(std::move(photo))) {
            QFile::remove(copied);
            // One failed photograph drops those already added, so the caller does not get a
            // product with some of its pictures missing.
            product.ClearProduct();
            return std::nullopt;
        }
    }
    product.SetHeader(headerFrom((*journal)["header"].toObject()));
    product.SetUploadAnswer(uploadFrom((*journal)["upload"].toObject()));
    // Any stored state other than OpenedProduct, a missing one included, becomes NewProduct.
    const bool opened = (*journal)["state"].toInt() == COpenProduct::OpenedProduct;
    product.SetState(opened ? COpenProduct::OpenedProduct : COpenProduct::NewProduct);
    const int count = product.Images().GetCount();
    const int current = (*journal)["current"].toInt(-1);
    // An index outside the list falls back to the first photograph: with three, a stored 2 is
    // kept, while 5 or a missing value gives 0.
    if (current >= 0 && current < count)
        return current;
    return count > 0 ? 0 : -1;
}

} // namespace JournalFile
