#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

class CCategoryArray;
class COpenItemArray;
struct CUploadAnswer;

// The calls of the web service. host is the service host as the session keeps it (no scheme).
// Each call blocks until the answer is read and shows nothing; its caller picks the words.
namespace ServiceApi {

// On a refusal the service's message is put in errorText, and the seller's message that the
// service could not be reached securely when its certificate does not verify or it speaks no
// acceptable TLS; another failure leaves it empty.
bool Login(const QString &host, const QString &userId, const QString &password, QString &pnsCd, QString &errorText);

// The children of parentId ("0" for the first level). Entries without id or name, or of a type
// other than 1 or 2, are left out.
bool GetCategories(const QString &host, const QString &parentId, const QString &pnsCd, CCategoryArray &categories);

// Asks for the identifier of a new product.
bool GetProductKey(
    const QString &host, const QString &userId, const QString &password, const QString &pnsCd, QString &itemId);

// One page (from 1) of the user's products, 15 to a page; useType 'A' for all, or 'Y', 'N', 'T'.
bool GetItemList(const QString &host, int page, const QString &pnsCd, const QString &searchText, QChar useType,
    COpenItemArray &items);

// Tells the service about a wall post; done when the service answered at all.
bool PostRecord(const QString &host, const QString &itemId, const QString &snsUserId, const QString &snsUserNm,
    const QString &snsId, const QString &snsImage);

// The answers of the calls above, decoded from their bodies (UTF-8 XML) with the same rules; the
// calls fetch the body and hand it here.
bool DecodeLoginAnswer(const QByteArray &body, QString &pnsCd, QString &errorText);
bool DecodeCategories(const QByteArray &body, CCategoryArray &categories);
bool DecodeProductKey(const QByteArray &body, QString &itemId);
bool DecodeItemList(const QByteArray &body, COpenItemArray &items);

// Reads the upload action's answer body (UTF-8 XML) into answer. On a refusal the service's word
// goes into errorText as "서버에서 업로드 오류 응답을 받았습니다 : (...)"; an answer that lacks an
// element fails with errorText untouched. On failure answer is left as it was.
bool DecodeUploadAnswer(const QByteArray &body, CUploadAnswer &answer, QString &errorText);

} // namespace ServiceApi
