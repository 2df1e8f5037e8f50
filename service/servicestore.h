#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

struct ServiceUser
{
    std::int64_t id = 0;
    std::string userId;
    std::string pnsCd; // the user code the editor passes back on later calls
};

struct ServiceCategory
{
    std::string id;
    std::string name;
    int type = 0; // 1: has sub-categories, 2: last level
};

// A product as the service lists it. "number" names its stored package file; itemId is what the
// editor knows it by.
struct ServiceProduct
{
    std::int64_t number = 0;
    std::string itemId;
    std::int64_t owner = 0;
    std::string title;
    std::string categories; // the category paths of the package, "|" between levels, ", " between categories
    char state = 'T'; // Y public, N private, T temporary
    int totCnt = 0; // photographs in the package
    int lmiCnt = 0; // full pictures in the archive
    std::string regDtm; // "YYYY-MM-DD HH:MM:SS"
    std::string key1, key2, key3;
    bool uploaded = false;
};

// A post about a product on a social network, as the editor reported it.
struct ServicePost
{
    std::string snsUserId; // the poster's e-mail address
    std::string snsUserNm;
    std::string snsId; // the post's id on the network
    std::string snsImage; // the poster's picture
    std::string created; // "YYYY-MM-DD HH:MM:SS"
};

struct ServiceProductPage
{
    int total = 0;
    std::vector<ServiceProduct> items;
};

// Users, the category tree and the products, in one SQLite file. Safe to call from the server's
// worker threads: every call holds the store's lock.
class ServiceStore final
{
public:
    ServiceStore() = default;
    ~ServiceStore();
    ServiceStore(const ServiceStore &) = delete;
    ServiceStore &operator=(const ServiceStore &) = delete;

    // Opens or creates the database; a new one gets the demo user and the category tree.
    bool open(const std::filesystem::path &file);

    bool addUser(const std::string &userId, const std::string &password);
    std::optional<ServiceUser> authenticate(const std::string &userId, const std::string &loginKey);
    std::optional<ServiceUser> userByCode(const std::string &pnsCd);

    std::vector<ServiceCategory> categories(const std::string &parentId);

    std::optional<ServiceProduct> newProduct(std::int64_t owner);
    std::optional<ServiceProduct> product(const std::string &itemId);
    bool saveUpload(const ServiceProduct &product);
    ServiceProductPage listProducts(
        std::int64_t owner, const std::string &titlePart, std::optional<char> state, int page, int pageSize);

    bool recordPost(const std::string &itemId, const std::string &snsUserId, const std::string &snsUserNm,
        const std::string &snsId, const std::string &snsImage);
    // The posts recorded for a product, oldest first.
    std::vector<ServicePost> posts(const std::string &itemId);

private:
    bool createSchema();
    bool seed();
    bool insertUser(const std::string &userId, const std::string &password);

    std::mutex m_mutex;
    sqlite3 *m_db = nullptr;
};
