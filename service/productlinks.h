#pragma once

#include <filesystem>
#include <string>

struct ServiceContext;
struct ServiceProduct;

// Where a stored product lives: its package file (named by the service's own number, never by
// anything uploaded), its pictures inside the package, and the addresses handed out for them.
namespace ProductLinks {

std::filesystem::path packageFile(const ServiceContext &context, const ServiceProduct &product);

// "<itemId>_<NNNN>.<kind>", the name of a picture inside the package.
std::string entryName(const std::string &itemId, int number, const std::string &kind);
bool isPictureKind(const std::string &kind);

// origin: "http://host[:port]" or "https://host[:port]", as the client reached the service.
std::string picture(const std::string &origin, const std::string &itemId, int number, const std::string &kind);
std::string detailPage(const std::string &origin, const std::string &itemId);

} // namespace ProductLinks
