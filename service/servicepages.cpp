/*
 * Serves what browsers and the editor fetch beside the actions: the version file, update archives,
 * product pictures, product pages and button images. The pages only write img tags that point back
 * at the picture route, which then opens the product's zip and extracts one entry per request.
 * Product routes share one lookup that hides products without a saved upload. Handlers keep no
 * state of their own and send a plain 404 when they have nothing to show.
 */
#include "servicepages.h"

#include "buttonimages.h"
#include "httpreply.h"
#include "productlinks.h"
#include "productpackage.h"
#include "servicecontext.h"
#include "servicestore.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

using HttpReply::htmlEscape;
using HttpReply::param;

constexpr const char *kHostPlaceholder = "{host}";
constexpr std::size_t kMaxPicture = 64 * 1024 * 1024;
// The largest number that fits the four digits of a picture's entry name.
constexpr int kMaxPictureNumber = 9999;
constexpr const char *kNotFound = "찾을 수 없습니다.";

// A product exists in the store from the moment its key is handed out, before it has a package.
// Such a product is treated here like an unknown one.
std::optional<ServiceProduct> shownProduct(const httplib::Request &req, ServiceContext &context)
{
    auto product = context.store.product(param(req, "itemId").value_or(""));
    if (!product || !product->uploaded)
        return std::nullopt;
    return product;
}

// The version file as stored, with every "{host}" replaced by the address the client used, so
// that one file serves whatever port the service runs on.
void versionFile(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    // Opened on every request, so a changed file is served without a restart. Binary mode keeps
    // its line ends as stored.
    std::ifstream in(context.versionFile(), std::ios::binary);
    if (!in)
        return HttpReply::sendText(res, 404, kNotFound);
    std::ostringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    const std::string host = HttpReply::serviceHost(req, context);
    for (auto at = body.find(kHostPlaceholder); at != std::string::npos; at = body.find(kHostPlaceholder, at))
        body.replace(at, std::string(kHostPlaceholder).size(), host);
    res.set_content(body, "text/plain; charset=utf-8");
}

// Only plain names of files in the updates folder: the route admits letters, digits, ".", "-"
// and "_", and a leading dot is refused, so no name reaches outside the folder.
void updateArchive(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    // The route's captured group, so just the file name without the "/updates/" part.
    const std::string name = req.matches[1];
    // sendFile comes last because it writes the response; a name refused before it never touches
    // the disk.
    if (name.empty() || name.front() == '.'
        || !HttpReply::sendFile(res, context.updatesDir() / name, "application/octet-stream"))
        HttpReply::sendText(res, 404, kNotFound);
}

void picture(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    const auto product = shownProduct(req, context);
    const std::string kind = param(req, "kind").value_or("lmi");
    const std::string numberText = param(req, "no").value_or("1");
    // Starting at 0 makes text without a number fail the range test below, whereas a missing "no"
    // means picture 1.
    int number = 0;
    std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    // The kind must be on the known list before it becomes part of an entry name.
    if (!product || !ProductLinks::isPictureKind(kind) || number < 1 || number > kMaxPictureNumber)
        return HttpReply::sendText(res, 404, kNotFound);
    // The entry name is built from the stored itemId, not from the request's text. A picture that
    // is missing or above 64 MiB gives no data and so a 404.
    const auto data = ProductPackage::readEntry(ProductLinks::packageFile(context, *product),
        ProductLinks::entryName(product->itemId, number, kind), kMaxPicture);
    if (!data)
        return HttpReply::sendText(res, 404, kNotFound);
    // All picture kinds go out under the same content type.
    res.set_content(*data, "image/jpeg");
}

// Leaves the body element open: callers add their content and then the closing tags. The title is
// escaped here, so it must be passed in raw.
std::string pageHead(const std::string &title)
{
    return "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>" + htmlEscape(title)
        + "</title><style>body{font-family:sans-serif;margin:24px}img{display:block;max-width:100%;"
          "margin:0 auto 16px}</style></head><body>\n";
}

std::string pictures(const std::string &origin, const ServiceProduct &product)
{
    std::string html;
    // Numbers run from 1 to the item count of the product XML, without checking that each picture
    // is in the package. With totCnt 3 the page asks for numbers 1, 2 and 3, and each is looked up
    // only when the browser requests it.
    for (int number = 1; number <= product.totCnt; ++number)
        html += "<img src=\"" + htmlEscape(ProductLinks::picture(origin, product.itemId, number, "lmi")) + "\" alt=\""
            + std::to_string(number) + "\">\n";
    return html;
}

void previewPage(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    const auto product = shownProduct(req, context);
    if (!product)
        return HttpReply::sendText(res, 404, kNotFound);
    const std::string origin = HttpReply::serviceOrigin(req, context);
    HttpReply::sendHtml(res,
        pageHead(product->title) + "<h1>" + htmlEscape(product->title) + "</h1>\n" + pictures(origin, *product)
            + "</body></html>\n");
}

// Who announced the product where, newest last.
std::string postList(const std::vector<ServicePost> &posts)
{
    // Without posts the heading is left out as well.
    if (posts.empty())
        return {};
    std::string html = "<h2>페이스북 알림</h2>\n<ul class=\"posts\">\n";
    // These values arrived as request parameters and were stored unchanged, so they are escaped on
    // the way out. The stored snsImage is not shown.
    for (const ServicePost &post : posts)
        html += "<li>" + htmlEscape(post.snsUserNm) + " (" + htmlEscape(post.snsUserId) + ") " + htmlEscape(post.snsId)
            + " " + htmlEscape(post.created) + "</li>\n";
    return html + "</ul>\n";
}

void detailPage(const httplib::Request &req, httplib::Response &res, ServiceContext &context)
{
    const auto product = shownProduct(req, context);
    if (!product)
        return HttpReply::sendText(res, 404, kNotFound);
    const std::string origin = HttpReply::serviceOrigin(req, context);
    std::string html = pageHead(product->title) + "<h1>" + htmlEscape(product->title) + "</h1>\n<p>"
        + htmlEscape(product->categories) + "</p>\n<p>" + htmlEscape(product->regDtm) + "</p>\n";
    // The pictures match those of the preview page; the categories, time stamp and posts are what
    // this page adds.
    html += pictures(origin, *product) + postList(context.store.posts(product->itemId));
    HttpReply::sendHtml(res, html + "</body></html>\n");
}

// Needs no context, so it is registered directly instead of through bind.
void buttonImage(const httplib::Request &req, httplib::Response &res)
{
    const auto png = ButtonImages::png(req.matches[1]);
    if (!png)
        return HttpReply::sendText(res, 404, kNotFound);
    res.set_content(*png, "image/png");
}

} // namespace

namespace ServicePages {

void install(httplib::Server &server, ServiceContext &context)
{
    const auto bind = [&context](void (*page)(const httplib::Request &, httplib::Response &, ServiceContext &)) {
        return [page, &context](const httplib::Request &req, httplib::Response &res) { page(req, res, context); };
    };
    server.Get("/editor/version_user.ini", bind(versionFile));
    // httplib matches the pattern against the whole path, so a name containing "/" does not reach
    // the handler. The parentheses supply the matches[1] it reads.
    server.Get(R"(/updates/([A-Za-z0-9._-]+))", bind(updateArchive));
    server.Get("/GetProductImage.olm", bind(picture));
    server.Get("/GetProductPreviewPopMain.olm", bind(previewPage));
    server.Get("/GetProductDtlAction.olm", bind(detailPage));
    server.Get(R"(/images/([A-Za-z0-9._-]+))", buttonImage);
}

} // namespace ServicePages
