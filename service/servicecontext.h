#pragma once

#include <filesystem>
#include <string>

class ServiceStore;

// What every handler of the service works with.
struct ServiceContext
{
    ServiceStore &store;
    std::filesystem::path dataDir;
    std::string fallbackHost; // "127.0.0.1:port", for a request without a usable Host header
    bool secure = false; // served over TLS, so the addresses handed out are "https://"

    std::filesystem::path packagesDir() const { return dataDir / "packages"; }
    std::filesystem::path incomingDir() const { return dataDir / "incoming"; }
    std::filesystem::path updatesDir() const { return dataDir / "updates"; }
    std::filesystem::path versionFile() const { return dataDir / "version_user.ini"; }
    std::filesystem::path databaseFile() const { return dataDir / "lumetra.db"; }
};
