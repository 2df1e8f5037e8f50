#pragma once

namespace httplib {
class Server;
}
struct ServiceContext;

// What the service serves beside its actions: the version file and update archives, the preview
// and detail pages of a product with its pictures, and the button images for sellers' pages.
namespace ServicePages {

void install(httplib::Server &server, ServiceContext &context);

} // namespace ServicePages
