/*
 * Builds addresses by plain joining: action() puts the host and a page name together, and the
 * functions append their query parameters to it. Because values go in raw, an & inside one would
 * begin a new parameter and a # would end the query, so values have to arrive in the form they are
 * to be sent in. Most results begin with the host as given; those meant for use outside the
 * service calls go through HttpAddress::Absolute as a last step.
 */
#include "serviceurls.h"

#include "httpaddress.h"

namespace {

// These strings are set up at program start, so no address should be built from another file's
// static initialiser, which may run before they hold their text.
const QString kLoginAction = QStringLiteral("CommonLoginAction.olm");
const QString kCategoriesAction = QStringLiteral("CommonGetCateAction.olm");
const QString kProductKeyAction = QStringLiteral("CommonGetProdKeyAction.olm");
const QString kItemListAction = QStringLiteral("CommonGetItemListAction.olm");
const QString kDownloadAction = QStringLiteral("CommonGetZipDownAction.olm");
const QString kUploadAction = QStringLiteral("CommonProductUploadAction.olm");
const QString kPostRecordAction = QStringLiteral("InsertEdiItemComments.olm");
const QString kPreviewPage = QStringLiteral("GetProductPreviewPopMain.olm");
const QString kDetailPage = QStringLiteral("GetProductDtlAction.olm");

QString action(const QString &host, const QString &name)
{
    // The slash is added without looking at the host, so a path prefix must come without one at
    // its end: "host/app" gives "host/app/" and then the name.
    return host + QLatin1Char('/') + name;
}

} // namespace

namespace ServiceUrls {

QString Login(const QString &host, const QString &userId, const QString &loginKey)
{
    return action(host, kLoginAction) + QStringLiteral("?userId=") + userId + QStringLiteral("&key=") + loginKey
        + QStringLiteral("&userTyp=01");
}

QString Categories(const QString &host, const QString &parentId, const QString &pnsCd)
{
    return action(host, kCategoriesAction) + QStringLiteral("?cateId=") + parentId + QStringLiteral("&pnsCd=") + pnsCd;
}

QString ProductKey(const QString &host, const QString &userId, const QString &pnsCd, const QString &loginKey)
{
    return action(host, kProductKeyAction) + QStringLiteral("?userId=") + userId + QStringLiteral("&pnsCd=") + pnsCd
        + QStringLiteral("&key=") + loginKey;
}

QString ItemList(const QString &host, int page, const QString &pnsCd, const QString &searchText, QChar useType)
{
    QString url = action(host, kItemListAction) + QStringLiteral("?pnsCd=") + pnsCd + QStringLiteral("&itemNm=")
        + searchText + QStringLiteral("&curPageNo=") + QString::number(page) + QStringLiteral("&pageSize=")
        + QString::number(kItemListPageSize);
    // For page 2 and useType 'Y' the address ends in "&curPageNo=2&pageSize=15&useTyp=Y"; for 'A'
    // it ends after pageSize.
    if (useType != kAllUseTypes)
        url += QStringLiteral("&useTyp=") + useType;
    return url;
}

QString PackageDownload(const QString &host, const QString &itemId, const QString &userId, const QString &loginKey)
{
    return action(host, kDownloadAction) + QStringLiteral("?itemId=") + itemId + QStringLiteral("&userId=") + userId
        + QStringLiteral("&key=") + loginKey;
}

// Carries no query: the user id, pnsCd and login key travel in the name that UploadFileName
// builds.
QString PackageUpload(const QString &host)
{
    return action(host, kUploadAction);
}

QString UploadFileName(const QString &userId, const QString &pnsCd, const QString &loginKey)
{
    return userId + QLatin1Char('_') + pnsCd + QLatin1Char('_') + loginKey;
}

QString PostRecord(const QString &host, const QString &itemId, const QString &snsUserId, const QString &snsUserNm,
    const QString &snsId, const QString &snsImage)
{
    // snsUserNm is joined as it arrives. Encoding it again here would turn a "%EA" in it into
    // "%25EA" and garble the name.
    return HttpAddress::Absolute(action(host, kPostRecordAction) + QStringLiteral("?itemId=") + itemId
        + QStringLiteral("&cmtTyp=02&snsUserId=") + snsUserId + QStringLiteral("&snsUserNm=") + snsUserNm
        + QStringLiteral("&snsId=") + snsId + QStringLiteral("&snsImage=") + snsImage);
}

QString PreviewPage(const QString &host, const QString &itemId)
{
    return action(host, kPreviewPage) + QStringLiteral("?itemId=") + itemId;
}

QString DetailPage(const QString &host, const QString &itemId)
{
    return HttpAddress::Absolute(
        action(host, kDetailPage) + QStringLiteral("?itemId=") + itemId + QStringLiteral("&viewMode=0"));
}

QString ButtonImage(const QString &host, int number)
{
    // The number is written in base 10 and padded with zeros to two digits: 1 becomes "01", so the
    // path ends in "/images/lmi01.png".
    return HttpAddress::Absolute(host + QStringLiteral("/images/lmi%1.png").arg(number, 2, 10, QLatin1Char('0')));
}

} // namespace ServiceUrls
