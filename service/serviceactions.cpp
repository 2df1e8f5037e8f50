/*
 * Answers the editor's calls. Each route leads to a function that reads the request's parameters,
 * asks the store and writes the reply: XML with the outcome in a "Result" element for most, a file
 * or plain text for the download. No login state is kept between calls, so actions that need a
 * signed-in user check userId and key each time, while the product list finds its user by pnsCd.
 * The only thing the actions share is the context, which has to outlive the server.
 */
#include "serviceactions.h"

#include "httpreply.h"
#include "productlinks.h"
#include "servicecontext.h"
#include "servicestore.h"
#include "uploadaction.h"
#include "xmlanswer.h"

#include <algorithm>
#include <charconv>

namespace {

using HttpReply::param;

constexpr const char *kSuccess = "Success";
constexpr const char *kLoginRejected = "아이디 또는 비밀번호가 올바르지 않습니다.";
constexpr const char *kUnknownUser = "등록되지 않은 사용자입니다.";
constexpr const char *kNoProductKey = "상품 번호를 만들지 못했습니다.";
constexpr const char *kUnknownProduct = "등록되지 않은 상품입니다.";
constexpr int kDefaultPageSize = 15;
constexpr int kMaxPageSize = 100;

// from_chars leaves the value alone when it finds no number or one too large for int, so the
// fallback survives: "abc" gives the fallback, while "12abc" gives 12.
int toInt(const std::optional<std::string> &text, int fallback)
{
    int value = fallback;
    if (text)
        std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

// The session's user, when userId and key are present and the key is that user's.
std::optional<ServiceUser> signedInUser(const httplib::Request &req, ServiceContext &context)
{
    const auto userId = param(req, "userId");
    const auto key = param(req, "key");
    if (!userId || !key)
        return std::nullopt;
    return context.store.authenticate(*userId, *key);
}

void login(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    XmlAnswer answer;
    // PnsCd is sent only on success; the client needs it later for product keys and the product
    // list.
    if (const auto user = signedInUser(req, context))
        answer.add("Result", kSuccess).add("PnsCd", user->pnsCd);
    else
        answer.add("Result", kLoginRejected);
    HttpReply::sendXml(res, answer);
}

void categories(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    XmlAnswer answer;
    // Without cateId the first level is listed, whose rows have parent "0". An unknown or leaf
    // category gives an answer without any Item.
    for (const auto &category : context.store.categories(param(req, "cateId").value_or("0"))) {
        auto item = answer.root().append_child("Item");
        item.append_attribute("id") = category.id.c_str();
        item.append_attribute("type") = category.type;
        item.append_attribute("name") = category.name.c_str();
    }
    HttpReply::sendXml(res, answer);
}

// Each success reserves a new product row and item number, even if no upload follows. Until an
// upload is saved, the product stays out of lists, downloads and pages.
void productKey(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    XmlAnswer answer;
    const auto user = signedInUser(req, context);
    // The user test must come first because the comparison dereferences it. An absent pnsCd
    // compares unequal to any string and is rejected like a wrong one.
    if (!user || param(req, "pnsCd") != user->pnsCd) {
        answer.add("Result", kLoginRejected);
    } else if (const auto product = context.store.newProduct(user->id)) {
        answer.add("Result", kSuccess).add("ItemId", product->itemId);
    } else {
        answer.add("Result", kNoProductKey);
    }
    HttpReply::sendXml(res, answer);
}

const char *statusName(char state)
{
    // 'T' has no case of its own; it shares the default with any other value.
    switch (state) {
    case 'Y':
        return "공개";
    case 'N':
        return "비공개";
    default:
        return "임시저장";
    }
}

void addListItem(pugi::xml_node list, const ServiceProduct &product, const std::string &origin)
{
    auto item = list.append_child("item");
    XmlAnswer::add(item, "itemId", product.itemId);
    XmlAnswer::add(item, "itemNm", product.title);
    // Picture 1 serves as the thumbnail. A product without items gets an empty element instead of
    // a link.
    XmlAnswer::add(
        item, "thumbnail", product.totCnt > 0 ? ProductLinks::picture(origin, product.itemId, 1, "lmt") : "");
    XmlAnswer::add(item, "cateNm", product.categories);
    XmlAnswer::add(item, "totCnt", std::to_string(product.totCnt));
    XmlAnswer::add(item, "lmiCnt", std::to_string(product.lmiCnt));
    XmlAnswer::add(item, "statusNm", statusName(product.state));
    XmlAnswer::add(item, "regDtm", product.regDtm);
    XmlAnswer::add(item, "key1", product.key1);
    XmlAnswer::add(item, "key2", product.key2);
    XmlAnswer::add(item, "key3", product.key3);
}

std::optional<char> stateFilter(const std::optional<std::string> &useTyp)
{
    if (useTyp == "Y" || useTyp == "N" || useTyp == "T")
        return useTyp->front();
    return std::nullopt; // no key, or "A": every state
}

void itemList(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    // A size of 500 becomes 100 and 0 becomes 1; the lower bound also keeps the maxPage division
    // from dividing by zero.
    const int pageSize = std::clamp(toInt(param(req, "pageSize"), kDefaultPageSize), 1, kMaxPageSize);
    // Pages count from 1, as the store's offset calculation expects.
    const int page = std::max(1, toInt(param(req, "curPageNo"), 1));
    XmlAnswer answer;
    const auto user = context.store.userByCode(param(req, "pnsCd").value_or(""));
    if (!user) {
        answer.add("Result", kUnknownUser);
        HttpReply::sendXml(res, answer);
        return;
    }
    const auto found = context.store.listProducts(
        user->id, param(req, "itemNm").value_or(""), stateFilter(param(req, "useTyp")), page, pageSize);
    answer.add("Result", kSuccess);
    answer.add("totCnt", std::to_string(found.total)).add("pageSize", std::to_string(pageSize));
    answer.add("curPageNo", std::to_string(page));
    // Rounds up: 31 products at 15 a page give (31 + 14) / 15 = 3 pages, and no products give 0.
    answer.add("maxPage", std::to_string((found.total + pageSize - 1) / pageSize));
    auto list = answer.root().append_child("list");
    // Worked out once, since it depends on the request and not on the product.
    const std::string origin = HttpReply::serviceOrigin(req, context);
    for (const auto &product : found.items)
        addListItem(list, product, origin);
    HttpReply::sendXml(res, answer);
}

void packageDownload(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    const auto user = signedInUser(req, context);
    if (!user) {
        HttpReply::sendText(res, 403, kLoginRejected);
        return;
    }
    const auto product = context.store.product(param(req, "itemId").value_or(""));
    // sendFile stands last because it writes the response, so it runs only once the product is
    // known, belongs to this user and has been uploaded. Any failure in the chain gives the same
    // 404.
    if (!product || product->owner != user->id || !product->uploaded
        || !HttpReply::sendFile(res, ProductLinks::packageFile(context, *product), "application/zip"))
        HttpReply::sendText(res, 404, kUnknownProduct);
}

void postRecord(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    XmlAnswer answer;
    const std::string itemId = param(req, "itemId").value_or("");
    // The posts table has no foreign key to products, so this lookup is what ties a post to an
    // existing item. The product need not be uploaded yet.
    if (!context.store.product(itemId)) {
        answer.add("Result", kUnknownProduct);
    } else {
        const bool recorded = context.store.recordPost(itemId, param(req, "snsUserId").value_or(""),
            param(req, "snsUserNm").value_or(""), param(req, "snsId").value_or(""),
            param(req, "snsImage").value_or(""));
        answer.add("Result", recorded ? kSuccess : kUnknownProduct);
    }
    HttpReply::sendXml(res, answer);
}

} // namespace

namespace ServiceActions {

void install(httplib::Server &server, ServiceContext &context)
{
    // Adapts an action to the two-argument handler httplib expects. The returned lambda copies the
    // function pointer but refers to the caller's context, so it stays valid after install
    // returns, as long as that context lives.
    const auto bind = [&context](void (*action)(const httplib::Request &, httplib::Response &, ServiceContext &)) {
        return [action, &context](const httplib::Request &req, httplib::Response &res) { action(req, res, context); };
    };
    server.Get("/CommonLoginAction.olm", bind(login));
    server.Get("/CommonGetCateAction.olm", bind(categories));
    server.Get("/CommonGetProdKeyAction.olm", bind(productKey));
    server.Get("/CommonGetItemListAction.olm", bind(itemList));
    server.Get("/CommonGetZipDownAction.olm", bind(packageDownload));
    // The upload is the one POST route; the others, including the post record that writes to the
    // store, are GET.
    server.Post("/CommonProductUploadAction.olm", bind(UploadAction::handle));
    server.Get("/InsertEdiItemComments.olm", bind(postRecord));
}

} // namespace ServiceActions
