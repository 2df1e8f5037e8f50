#pragma once

namespace httplib {
class Server;
}

// A stand-in for Facebook under "/facebook", for demonstrations on a machine without Facebook: a
// login page with one button that returns the access token "demo-token" to the login success
// page, a feed that takes any post with a token and gives it a new id, and a user lookup that
// answers with the demo seller. The editor reaches it when LmEditor.ini points Facebook here.
namespace FacebookDemo {

void install(httplib::Server &server);

} // namespace FacebookDemo
