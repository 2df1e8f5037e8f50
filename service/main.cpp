// lumetra-service: the reference web service of the editor on 127.0.0.1.
//
//   lumetra-service --port N --data DIR       serve; N = 0 picks a free port
//       [--cert FILE --key FILE]              over TLS with this certificate chain and key (PEM)
//   lumetra-service --data DIR --add-user ID  add a seller, password read from standard input
//
// The first line written to standard output is the port being served.

#include "facebookdemo.h"
#include "httpreply.h"
#include "serviceactions.h"
#include "servicecontext.h"
#include "servicepages.h"
#include "servicestore.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <memory>
#include <thread>

namespace {

constexpr const char *kAddress = "127.0.0.1";
constexpr std::size_t kMaxUpload = 512 * 1024 * 1024;
// The published version equals the editor's own, so a fresh service offers no update.
constexpr const char *kDefaultVersionFile = "[LmEditor]\r\nVersion=1209250\r\n"
                                            "URL=http://{host}/updates/lumetra-update.zip\r\n";

struct Options
{
    int port = -1;
    std::filesystem::path dataDir;
    std::string newUser;
    std::string certFile;
    std::string keyFile;
};

std::optional<Options> parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--port")
            options.port = std::atoi(argv[i + 1]);
        else if (name == "--data")
            options.dataDir = argv[i + 1];
        else if (name == "--add-user")
            options.newUser = argv[i + 1];
        else if (name == "--cert")
            options.certFile = argv[i + 1];
        else if (name == "--key")
            options.keyFile = argv[i + 1];
        else
            return std::nullopt;
    }
    if (argc % 2 == 0 || options.dataDir.empty() || (options.newUser.empty() && options.port < 0))
        return std::nullopt;
    if (options.certFile.empty() != options.keyFile.empty())
        return std::nullopt; // a certificate is of no use without its key, nor a key without one
    return options;
}

bool prepareDataDir(const ServiceContext &context)
{
    std::error_code error;
    for (const auto &dir : {context.dataDir, context.packagesDir(), context.updatesDir(), context.incomingDir()})
        std::filesystem::create_directories(dir, error);
    // Uploads that were cut off by a stop are of no use any more.
    for (const auto &entry : std::filesystem::directory_iterator(context.incomingDir(), error))
        std::filesystem::remove(entry.path(), error);
    if (!std::filesystem::exists(context.versionFile())) {
        std::ofstream(context.versionFile(), std::ios::binary) << kDefaultVersionFile;
    }
    return !error && std::filesystem::is_directory(context.packagesDir());
}

int addUser(ServiceStore &store, const std::string &userId)
{
    std::string password;
    std::getline(std::cin, password);
    if (!store.addUser(userId, password)) {
        std::cerr << "could not add user " << userId << " (it may exist already)\n";
        return 1;
    }
    return 0;
}

// Stops the server on SIGINT or SIGTERM. The signals are blocked in every thread, so this one
// receives them in order.
std::thread stopOnSignal(httplib::Server &server)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return std::thread([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    });
}

// Plain HTTP, or TLS when a certificate and its key are given; nothing when they cannot be loaded.
std::unique_ptr<httplib::Server> makeServer(const Options &options)
{
    if (options.certFile.empty())
        return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    if (!server->is_valid())
        return nullptr;
    return server;
}

} // namespace

int main(int argc, char **argv)
{
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: lumetra-service --port N --data DIR [--cert FILE --key FILE]\n"
                     "       lumetra-service --data DIR --add-user ID   (password on standard input)\n";
        return 2;
    }
    ServiceStore store;
    ServiceContext context {store, options->dataDir, {}};
    if (!prepareDataDir(context) || !store.open(context.databaseFile())) {
        std::cerr << "cannot use the data folder " << options->dataDir << "\n";
        return 1;
    }
    if (!options->newUser.empty())
        return addUser(store, options->newUser);

    const std::unique_ptr<httplib::Server> served = makeServer(*options);
    if (!served) {
        std::cerr << "cannot load the certificate " << options->certFile << " with the key " << options->keyFile
                  << "\n";
        return 1;
    }
    httplib::Server &server = *served;
    server.set_payload_max_length(kMaxUpload);
    const int port = options->port == 0 ? server.bind_to_any_port(kAddress)
                                        : (server.bind_to_port(kAddress, options->port) ? options->port : -1);
    if (port < 0) {
        std::cerr << "cannot listen on " << kAddress << ":" << options->port << "\n";
        return 1;
    }
    std::thread signalThread = stopOnSignal(server);
    context.fallbackHost = std::string(kAddress) + ":" + std::to_string(port);
    context.secure = !options->certFile.empty();
    ServiceActions::install(server, context);
    ServicePages::install(server, context);
    FacebookDemo::install(server);

    std::cout << port << std::endl;
    server.listen_after_bind();
    signalThread.join();
    return 0;
}
