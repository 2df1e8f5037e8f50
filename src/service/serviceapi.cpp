#include "serviceapi.h"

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
constexpr int kMissingType = -1;

bool isNamed(const std::shared_ptr<CXmlNode> &node, QLatin1String name)
{
    return node->GetName().compare(name, Qt::CaseInsensitive) == 0;
}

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

void readList(const std::shared_ptr<CXmlNode> &list, COpenItemArray &items)
{
    const auto children = list->GetChildren();
    for (int i = 0; i < children->GetCount(); ++i)
        items.Add(readItem(children->GetItem(i)));
}

// The page header elements may come in any order and letter case, before or after the list.
void readItemListChild(const std::shared_ptr<CXmlNode> &child, COpenItemArray &items)
{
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

} // namespace

namespace ServiceApi {

bool Login(const QString &host, const QString &userId, const QString &password, QString &pnsCd, QString &errorText)
{
    NvXml::CXmlDocument document;
    if (!ServiceGetXml(ServiceUrls::Login(host, userId, LoginKey(userId, password)), document))
        return false;
    QString result;
    if (!NvXml::ReadChildText(document.Root(), QStringLiteral("Result"), result))
        return false;
    if (!ServiceTexts::IsSuccess(result)) {
        errorText = result;
        return false;
    }
    return NvXml::ReadChildText(document.Root(), QStringLiteral("PnsCd"), pnsCd);
}

bool GetCategories(const QString &host, const QString &parentId, const QString &pnsCd, CCategoryArray &categories)
{
    categories.RemoveAll();
    NvXml::CXmlDocument document;
    if (!ServiceGetXml(ServiceUrls::Categories(host, parentId, pnsCd), document))
        return false;
    const auto children = document.Root()->GetChildren();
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
    return true;
}

bool GetProductKey(
    const QString &host, const QString &userId, const QString &password, const QString &pnsCd, QString &itemId)
{
    NvXml::CXmlDocument document;
    if (!ServiceGetXml(ServiceUrls::ProductKey(host, userId, pnsCd, LoginKey(userId, password)), document))
        return false;
    if (!NvXml::ReadChildText(document.Root(), QStringLiteral("ItemId"), itemId))
        return false;
    return !itemId.isEmpty();
}

bool GetItemList(const QString &host, int page, const QString &pnsCd, const QString &searchText, QChar useType,
    COpenItemArray &items)
{
    items.RemoveAll();
    NvXml::CXmlDocument document;
    if (!ServiceGetXml(ServiceUrls::ItemList(host, page, pnsCd, searchText, useType), document))
        return false;
    const auto children = document.Root()->GetChildren();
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
    return http.ReadAll(kPostRecordSize, kPostRecordSize, false, kPostRecordChunk).has_value();
}

bool DecodeUploadAnswer(const QByteArray &body, CUploadAnswer &answer, QString &errorText)
{
    NvXml::CXmlDocument document;
    if (!document.LoadXml(QString::fromUtf8(body)))
        return false;
    const auto root = document.GetRoot();
    const auto result = root->GetChild(QStringLiteral("Result"));
    if (!NvXml::IsPresent(result))
        return false;
    if (!ServiceTexts::IsSuccess(result->GetText())) {
        errorText = ServiceTexts::UploadRefused(result->GetText());
        return false;
    }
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
