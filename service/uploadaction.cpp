/*
 * Handles a package upload in one pass: the user is identified from the file name of the part, the
 * content goes to an incoming file, is inspected and matched to a product that user already owns,
 * then is moved into place and recorded. Each failure found on the way ends the request with its
 * text in the Result element; success adds links and the product's keys. The helpers only report
 * back, and handle() alone writes the response.
 */
#include "uploadaction.h"

#include "codepage.h"
#include "credentials.h"
#include "httpreply.h"
#include "productlinks.h"
#include "productpackage.h"
#include "servicecontext.h"
#include "servicestore.h"
#include "xmlanswer.h"

#include <fstream>
#include <optional>

namespace {

constexpr const char *kField = "SCRIPT_DOC_NM";
constexpr const char *kLoginRejected = "아이디 또는 비밀번호가 올바르지 않습니다.";
constexpr const char *kNoPackage = "전송된 상품 파일이 없습니다.";
constexpr const char *kBadPackage = "상품 파일을 읽을 수 없습니다.";
constexpr const char *kUnknownProduct = "등록되지 않은 상품입니다.";
constexpr const char *kNotStored = "상품을 저장하지 못했습니다.";
constexpr int kIncomingNameBytes = 16;

struct Uploader
{
    std::string userId, pnsCd, key;
};

// The user ID may itself hold "_"; the user code and the key never do, so split from the right.
std::optional<Uploader> parseFileName(const std::string &fileName)
{
    // For "a_b_C1_K9" the last "_" is at 6 and the one before it at 3, which gives user ID "a_b",
    // code "C1" and key "K9".
    const auto keyStart = fileName.rfind('_');
    // A "_" at position 0 must stop here: keyStart - 1 would wrap around and the next search would
    // cover the whole name.
    if (keyStart == std::string::npos || keyStart == 0)
        return std::nullopt;
    const auto codeStart = fileName.rfind('_', keyStart - 1);
    if (codeStart == std::string::npos)
        return std::nullopt;
    return Uploader {fileName.substr(0, codeStart), fileName.substr(codeStart + 1, keyStart - codeStart - 1),
        fileName.substr(keyStart + 1)};
}

std::optional<ServiceUser> uploadingUser(const httplib::MultipartFormData &part, ServiceContext &context)
{
    const auto uploader = parseFileName(CodePage::clientTextToUtf8(part.filename));
    if (!uploader)
        return std::nullopt;
    const auto user = context.store.authenticate(uploader->userId, uploader->key);
    // The code in the name has to belong to the user who logged in; a valid login with another
    // user's code is refused.
    if (!user || user->pnsCd != uploader->pnsCd)
        return std::nullopt;
    return user;
}

bool writeFile(const std::filesystem::path &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the state
    // returned below.
    out.close();
    return bool(out);
}

// Checks and stores the package; the error text for the editor, or nothing when stored.
std::optional<std::string> storePackage(
    const std::string &content, const ServiceUser &user, ServiceContext &context, ServiceProduct &stored)
{
    std::error_code ignored;
    // The random name keeps simultaneous uploads apart while the product they belong to is not yet
    // known.
    const auto incoming = context.incomingDir() / (Credentials::randomHex(kIncomingNameBytes) + ".zip");
    if (!writeFile(incoming, content)) {
        std::filesystem::remove(incoming, ignored);
        return kNotStored;
    }
    const auto summary = ProductPackage::inspect(incoming);
    auto product = summary ? context.store.product(summary->itemId) : std::nullopt;
    std::optional<std::string> error;
    // An unreadable package also leaves product empty, so this case has to be tested first to get
    // its own message.
    if (!summary)
        error = kBadPackage;
    else if (!product || product->owner != user.id)
        error = kUnknownProduct;
    if (error) {
        std::filesystem::remove(incoming, ignored);
        return error;
    }
    // Only the fields described by the package are replaced; number, item ID, owner and keys stay
    // as the store gave them.
    product->title = summary->title;
    product->categories = summary->categories;
    product->state = summary->state;
    product->totCnt = summary->totCnt;
    product->lmiCnt = summary->lmiCnt;
    product->regDtm = summary->regDtm;
    std::error_code moved;
    // The file is moved before the record is saved, so a failed move leaves the record as it was.
    std::filesystem::rename(incoming, ProductLinks::packageFile(context, *product), moved);
    if (moved || !context.store.saveUpload(*product)) {
        std::filesystem::remove(incoming, ignored);
        return kNotStored;
    }
    stored = *product;
    return std::nullopt;
}

} // namespace

namespace UploadAction {

void handle(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    XmlAnswer answer;
    const auto reply = [&](const std::string &result) {
        answer.add("Result", result);
        HttpReply::sendXml(res, answer);
    };
    if (!req.has_file(kField))
        return reply(kNoPackage);
    const auto part = req.get_file_value(kField);
    const auto user = uploadingUser(part, context);
    if (!user)
        return reply(kLoginRejected);
    ServiceProduct product;
    // A filled optional means failure here; product is set only when nothing is returned.
    if (const auto error = storePackage(part.content, *user, context, product))
        return reply(*error);

    const std::string origin = HttpReply::serviceOrigin(req, context);
    answer.add("Result", "Success");
    answer.add("LmiPath", ProductLinks::picture(origin, product.itemId, 1, "lmi"));
    answer.add("LmiUrl", ProductLinks::detailPage(origin, product.itemId));
    answer.add("key1", product.key1).add("key2", product.key2).add("key3", product.key3);
    HttpReply::sendXml(res, answer);
}

} // namespace UploadAction
