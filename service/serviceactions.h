#pragma once

namespace httplib {
class Server;
}
struct ServiceContext;

// The editor's calls, each an action ending in ".olm": login, categories, product key, product
// list, package download and upload, and the record of a wall post.
namespace ServiceActions {

void install(httplib::Server &server, ServiceContext &context);

} // namespace ServiceActions
