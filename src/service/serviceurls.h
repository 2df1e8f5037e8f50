#pragma once

#include <QChar>
#include <QString>

// Every address of the service. The service host (name, optional port and path prefix; a scheme
// only for "https://") and the query values are put in exactly as they stand: nothing is
// percent-encoded here.
namespace ServiceUrls {

QString Login(const QString &host, const QString &userId, const QString &loginKey);
QString Categories(const QString &host, const QString &parentId, const QString &pnsCd);
QString ProductKey(const QString &host, const QString &userId, const QString &pnsCd, const QString &loginKey);
// useType 'A' lists every product and sends no use type; 'Y', 'N' and 'T' filter.
QString ItemList(const QString &host, int page, const QString &pnsCd, const QString &searchText, QChar useType);
QString PackageDownload(const QString &host, const QString &itemId, const QString &userId, const QString &loginKey);
QString PackageUpload(const QString &host);
// The name the package travels under in the upload: "<userId>_<pnsCd>_<loginKey>".
QString UploadFileName(const QString &userId, const QString &pnsCd, const QString &loginKey);
// snsUserNm must already be percent-encoded by the caller.
QString PostRecord(const QString &host, const QString &itemId, const QString &snsUserId, const QString &snsUserNm,
    const QString &snsId, const QString &snsImage);

// Without scheme, like the service calls; HttpAddress::Absolute gives what a browser opens.
QString PreviewPage(const QString &host, const QString &itemId);
// The detail page and the button pictures are handed to others, and the post record is asked for
// as it stands, so these three carry their scheme: "https://" when the host names it, else "http://".
QString DetailPage(const QString &host, const QString &itemId);
// number 1, 2 or 3.
QString ButtonImage(const QString &host, int number);

inline constexpr int kItemListPageSize = 15;
inline constexpr QChar kAllUseTypes = QLatin1Char('A');

} // namespace ServiceUrls
