/*
 * Carries out the service's calls in two halves: a call builds its address with ServiceUrls,
 * fetches the body with ServiceGet and hands it to the matching Decode function, which parses the
 * XML and reads the children of the document element. A missing body short-circuits the decode, so
 * a failed request and an unreadable answer both come back as false. PostRecord leaves this path:
 * it drives CObHttpDown directly and does not look at what the answer says. The decoders need no
 * network, so they can be run on a stored body.
 */
#include "serviceapi.h"

#include "curleasy.h"
#include "loginkey.h"
#include "obhttpdown.h"
#include "openitemarray.h"
#include "serviceget.h"
#include "servicetexts.h"
#include "serviceurls.h"
#include "support/categoryarray.h"
#include "support/uploadanswer.h"
#include "xmldocument.h"

namespace {

using NvXml::CXmlNode;

constexpr int kPostRecordSize = 10240;
constexpr int kPostRecordChunk = 1024;
// Passed as the fallback for the type attribute. It is neither 1 nor 2, so DecodeCategories drops
// an entry that ends up with it.
constexpr int kMissingType = -1;

bool isNamed(const std::shared_ptr<CXmlNode> &node, QLatin1String name)
{
    return node->GetName().compare(name, Qt::CaseInsensitive) == 0;
}

// The success flag of ReadChildText is ignored, so an item that lacks an element is still listed.
// DecodeUploadAnswer is stricter and fails on a missing element.
QString childText(const std::shared_ptr<CXmlNode> &node, const QString &name)
{
    QString text;
    NvXml::ReadChildText(node, name, text);
    return text;
}

int childInt(const std::shared_ptr<CXmlNode> &node, const QString &name)
{
    return NvXml::LeadingInt(childText(node, name));
}

COpenItem readItem(const std::shared_ptr<CXmlNode> &node)
{
    COpenItem item;
    item.itemId = childText(node, QStringLiteral("itemId"));
    item.itemNm = childText(node, QStringLiteral("itemNm"));
    item.thumbnail = childText(node, QStringLiteral("thumbnail"));
    item.cateNm = childText(node, QStringLiteral("cateNm"));
    item.statusNm = childText(node, QStringLiteral("statusNm"));
    item.regDtm = childText(node, QStringLiteral("regDtm"));
    item.key1 = childText(node, QStringLiteral("key1"));
    item.key2 = childText(node, QStringLiteral("key2"));
    item.key3 = childText(node, QStringLiteral("key3"));
    item.totCnt = childInt(node, QStringLiteral("totCnt"));
    item.lmiCnt = childInt(node, QStringLiteral("lmiCnt"));
    return item;
}

// Takes each child as an item whatever its element name, unlike DecodeCategories, which looks only
// at Item elements. It appends, so a second list element in one answer would add to the first.
void readList(const std::shared_ptr<CXmlNode> &list, COpenItemArray &items)
{
    const auto children = list->GetChildren();
    for (int i = 0; i < children->GetCount(); ++i)
        items.Add(readItem(children->GetItem(i)));
}

// The page header elements may come in any order and letter case, before or after the list.
void readItemListChild(const std::shared_ptr<CXmlNode> &child, COpenItemArray &items)
{
    // An element with another name matches no branch and is passed over without failing the page.
    if (isNamed(child, QLatin1String("totCnt")))
        items.totCnt = child->GetInt();
    else if (isNamed(child, QLatin1String("pageSize")))
        items.pageSize = child->GetInt();
    else if (isNamed(child, QLatin1String("curPageNo")))
        items.curPageNo = child->GetInt();
    else if (isNamed(child, QLatin1String("maxPage")))
        items.maxPage = child->GetInt();
    else if (isNamed(child, QLatin1String("list")))
        readList(child, items);
}

// The answer's document element; nothing when the body is no readable XML.
std::shared_ptr<CXmlNode> answerRoot(const QByteArray &body)
{
    NvXml::CXmlDocument document;
    if (!document.LoadXml(QString::fromUtf8(body)))
        return nullptr;
    return document.GetRoot();
}

} // namespace

namespace ServiceApi {

bool Login(const QString &host, const QString &userId, const QString &password, QString &pnsCd, QString &errorText)
{
    SecureRefusal refusal = SecureRefusal::None;
    const auto body = ServiceGet(ServiceUrls::Login(host, userId, LoginKey(userId, password)), &refusal);
    // The refusal is put into words before the body is looked at: a refused connection leaves no
    // body, so DecodeLoginAnswer does not run and could not set a text.
    if (refusal != SecureRefusal::None)
        errorText = CurlEasy::RefusalText(refusal);
    return body && DecodeLoginAnswer(*body, pnsCd, errorText);
}

bool GetCategories(const QString &host, const QString &parentId, const QString &pnsCd, CCategoryArray &categories)
{
    // Emptied before the request, so a failed call leaves an empty list and not the children of
    // the parent asked for before.
    categories.RemoveAll();
    const auto body = ServiceGet(ServiceUrls::Categories(host, parentId, pnsCd));
    return body && DecodeCategories(*body, categories);
}

bool GetProductKey(
    const QString &host, const QString &userId, const QString &password, const QString &pnsCd, QString &itemId)
{
    // The login key is worked out again from the user id and password on this call; nothing is
    // kept from Login.
    const auto body = ServiceGet(ServiceUrls::ProductKey(host, userId, pnsCd, LoginKey(userId, password)));
    return body && DecodeProductKey(*body, itemId);
}

bool GetItemList(const QString &host, int page, const QString &pnsCd, const QString &searchText, QChar useType,
    COpenItemArray &items)
{
    // Emptied before the request, so that a failed call leaves no rows or counts of an earlier
    // page, and a good one does not append to them.
    items.RemoveAll();
    const auto body = ServiceGet(ServiceUrls::ItemList(host, page, pnsCd, searchText, useType));
    return body && DecodeItemList(*body, items);
}

// An answer without Result fails with errorText untouched. A Result other than the success word
// fails and is itself the text: a Result of "Locked" puts "Locked" into errorText. Success alone
// is not enough, since a missing PnsCd still makes the call fail.
bool DecodeLoginAnswer(const QByteArray &body, QString &pnsCd, QString &errorText)
{
    const auto root = answerRoot(body);
    QString result;
    if (!NvXml::ReadChildText(root, QStringLiteral("Result"), result))
        return false;
    if (!ServiceTexts::IsSuccess(result)) {
        errorText = result;
        return false;
    }
    return NvXml::ReadChildText(root, QStringLiteral("PnsCd"), pnsCd);
}

bool DecodeCategories(const QByteArray &body, CCategoryArray &categories)
{
    const auto root = answerRoot(body);
    if (!root)
        return false;
    const auto children = root->GetChildren();
    if (!children || children->GetCount() < 0)
        return false;
    for (int i = 0; i < children->GetCount(); ++i) {
        const auto child = children->GetItem(i);
        if (!isNamed(child, QLatin1String("Item")))
            continue;
        CCategory category;
        category.id = child->GetAttribute(QStringLiteral("id"));
        category.type = child->GetAttributeInt(QStringLiteral("type"), kMissingType);
        category.name = child->GetAttribute(QStringLiteral("name"));
        if (!category.id.isEmpty() && !category.name.isEmpty() && (category.type == 1 || category.type == 2))
            categories.Add(category);
    }
    // True means the body could be read, not that something was added. A body whose only Item has
    // id "12", a name and type 3 gives true and adds no category.
    return true;
}

bool DecodeProductKey(const QByteArray &body, QString &itemId)
{
    // An ItemId element that is present but empty counts as a failure, so a true result comes with
    // a nonempty identifier.
    return NvXml::ReadChildText(answerRoot(body), QStringLiteral("ItemId"), itemId) && !itemId.isEmpty();
}

// Adds to items without emptying them, and a header field whose element is absent keeps the value
// it had. A caller that reuses an array has to call RemoveAll first, as GetItemList does.
bool DecodeItemList(const QByteArray &body, COpenItemArray &items)
{
    const auto root = answerRoot(body);
    if (!root)
        return false;
    const auto children = root->GetChildren();
    if (!children || children->GetCount() < 0)
        return false;
    for (int i = 0; i < children->GetCount(); ++i)
        readItemListChild(children->GetItem(i), items);
    return true;
}

bool PostRecord(const QString &host, const QString &itemId, const QString &snsUserId, const QString &snsUserNm,
    const QString &snsId, const QString &snsImage)
{
    CObHttpDown http(QString::fromLatin1(kAgentName));
    if (!http.Request(ServiceUrls::PostRecord(host, itemId, snsUserId, snsUserNm, snsId, snsImage), true))
        return false;
    // Only whether a body came back counts. ServiceGet turns down a body of one byte or less; here
    // the length is not checked.
    return http.ReadAll(kPostRecordSize, kPostRecordSize, false, kPostRecordChunk).has_value();
}

bool DecodeUploadAnswer(const QByteArray &body, CUploadAnswer &answer, QString &errorText)
{
    const auto root = answerRoot(body);
    if (!root)
        return false;
    const auto result = root->GetChild(QStringLiteral("Result"));
    if (!NvXml::IsPresent(result))
        return false;
    // Refusal is checked before the other elements are asked for, so the service's word reaches
    // errorText even when a refusing answer carries no paths or keys.
    if (!ServiceTexts::IsSuccess(result->GetText())) {
        errorText = ServiceTexts::UploadRefused(result->GetText());
        return false;
    }
    // Filled apart from the caller's object and copied over only once all five elements were
    // found. An answer with LmiPath but no key3 therefore cannot leave the caller with a mix of
    // old and new values.
    CUploadAnswer read;
    if (!NvXml::ReadChildText(root, QStringLiteral("LmiPath"), read.LmiPath)
        || !NvXml::ReadChildText(root, QStringLiteral("LmiUrl"), read.LmiUrl)
        || !NvXml::ReadChildText(root, QStringLiteral("key1"), read.key1)
        || !NvXml::ReadChildText(root, QStringLiteral("key2"), read.key2)
        || !NvXml::ReadChildText(root, QStringLiteral("key3"), read.key3))
        return false;
    read.success = true;
    answer = read;
    return true;
}

} // namespace ServiceApi
