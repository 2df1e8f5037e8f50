/*
 * Keeps users, categories, products and wall posts in one SQLite database. Opening it creates
 * missing tables and seeds empty ones, and has to succeed before any other call. Public operations
 * take the same mutex around the one shared connection, so sequences of statements are not mixed
 * between threads; the private helpers rely on their caller holding it. A product starts as a
 * reserved row with a number and keys, is filled in when its upload is saved, and only then
 * appears in listings. Lookups return copies, so results stay usable after the lock is released.
 */
#include "servicestore.h"

#include "credentials.h"
#include "seeddata.h"
#include "sqlstatement.h"

#include <sqlite3.h>

namespace {

// The first product number; item identifiers are these numbers written in decimal.
constexpr std::int64_t kFirstItemNumber = 10000000;
constexpr int kUserCodeBytes = 8;
constexpr int kViewerKeyBytes = 12;

// Run at every open. IF NOT EXISTS leaves an existing table as it is, so a column added here does
// not appear in older databases. AUTOINCREMENT keeps the number of a deleted product from being
// reused, and with it the item identifier and package file name. item_id may be NULL because it is
// derived from the number, which is known only after the insert.
constexpr const char *kSchema[] = {
    "CREATE TABLE IF NOT EXISTS users(id INTEGER PRIMARY KEY, user_id TEXT UNIQUE NOT NULL,"
    " pns_cd TEXT UNIQUE NOT NULL, salt TEXT NOT NULL, key_hash TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS categories(id TEXT PRIMARY KEY, parent_id TEXT NOT NULL, name TEXT NOT NULL,"
    " type INTEGER NOT NULL, sort INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS products(number INTEGER PRIMARY KEY AUTOINCREMENT, item_id TEXT UNIQUE,"
    " owner INTEGER NOT NULL REFERENCES users(id), title TEXT NOT NULL DEFAULT '',"
    " categories TEXT NOT NULL DEFAULT '', state TEXT NOT NULL DEFAULT 'T', tot_cnt INTEGER NOT NULL DEFAULT 0,"
    " lmi_cnt INTEGER NOT NULL DEFAULT 0, reg_dtm TEXT NOT NULL DEFAULT '', key1 TEXT NOT NULL,"
    " key2 TEXT NOT NULL, key3 TEXT NOT NULL, uploaded INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS posts(id INTEGER PRIMARY KEY, item_id TEXT NOT NULL, sns_user_id TEXT NOT NULL,"
    " sns_user_nm TEXT NOT NULL, sns_id TEXT NOT NULL, sns_image TEXT NOT NULL,"
    " created TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",
};

// readProduct reads these columns by position, so both must change together.
constexpr const char *kProductColumns = "number, item_id, owner, title, categories, state, tot_cnt, lmi_cnt, reg_dtm,"
                                        " key1, key2, key3, uploaded";

ServiceProduct readProduct(const SqlStatement &row)
{
    ServiceProduct product;
    product.number = row.integer(0);
    product.itemId = row.text(1);
    product.owner = row.integer(2);
    product.title = row.text(3);
    product.categories = row.text(4);
    const std::string state = row.text(5);
    // front() needs a non-empty string; an empty state counts as a temporary save.
    product.state = state.empty() ? 'T' : state.front();
    product.totCnt = int(row.integer(6));
    product.lmiCnt = int(row.integer(7));
    product.regDtm = row.text(8);
    product.key1 = row.text(9);
    product.key2 = row.text(10);
    product.key3 = row.text(11);
    product.uploaded = row.integer(12) != 0;
    return product;
}

// LIKE treats "%" and "_" as wildcards; a searched title means them literally.
std::string escapeLike(const std::string &text)
{
    std::string escaped;
    for (char c : text) {
        // The backslash is escaped too, as it is the ESCAPE character of the query in
        // listProducts: "50%_a" becomes "50\%\_a".
        if (c == '%' || c == '_' || c == '\\')
            escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

} // namespace

ServiceStore::~ServiceStore()
{
    // SQLite hands out a handle even when opening fails, and that one must be closed as well.
    sqlite3_close(m_db);
}

bool ServiceStore::open(const std::filesystem::path &file)
{
    std::lock_guard lock(m_mutex);
    if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK)
        return false;
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // The order matters, since seeding queries the tables just created.
    return createSchema() && seed();
}

bool ServiceStore::createSchema()
{
    for (const char *sql : kSchema) {
        if (!SqlStatement(m_db, sql).run())
            return false;
    }
    return true;
}

// Users and categories are checked separately, and each is filled only when its table is empty.
// The demo seller is therefore not added beside existing users.
bool ServiceStore::seed()
{
    SqlStatement users(m_db, "SELECT COUNT(*) FROM users");
    if (!users.step())
        return false;
    if (users.integer(0) == 0 && !insertUser(SeedData::kDemoUserId, SeedData::kDemoPassword))
        return false;

    SqlStatement count(m_db, "SELECT COUNT(*) FROM categories");
    if (!count.step())
        return false;
    if (count.integer(0) > 0)
        return true;
    // One counter runs through the whole tree. Siblings still sort correctly although their values
    // have gaps: "101" gets 1 and "102" gets 5.
    int sort = 0;
    for (const auto &category : SeedData::categories()) {
        SqlStatement insert(m_db, "INSERT INTO categories(id, parent_id, name, type, sort) VALUES(?1, ?2, ?3, ?4, ?5)");
        insert.bind(1, category.id).bind(2, category.parentId).bind(3, category.name);
        insert.bind(4, std::int64_t(category.type)).bind(5, std::int64_t(sort++));
        if (!insert.run())
            return false;
    }
    return true;
}

// The caller must hold the mutex. The password is not stored, only a salt and hash made from the
// login key. A name already taken breaks the UNIQUE rule and returns false.
bool ServiceStore::insertUser(const std::string &userId, const std::string &password)
{
    const auto key = Credentials::loginKey(userId, password);
    if (!key)
        return false; // a name the editor could not write in its code page could never log in
    const auto stored = Credentials::storeKey(*key);
    SqlStatement insert(m_db, "INSERT INTO users(user_id, pns_cd, salt, key_hash) VALUES(?1, ?2, ?3, ?4)");
    // The user's public code: "P" followed by random hex. Should it collide with an existing one,
    // the insert fails.
    insert.bind(1, userId).bind(2, "P" + Credentials::randomHex(kUserCodeBytes));
    insert.bind(3, stored.salt).bind(4, stored.hash);
    return insert.run();
}

bool ServiceStore::addUser(const std::string &userId, const std::string &password)
{
    // Takes the lock that insertUser leaves to its callers; seeding calls insertUser directly
    // because open already holds it.
    std::lock_guard lock(m_mutex);
    return insertUser(userId, password);
}

std::optional<ServiceUser> ServiceStore::authenticate(const std::string &userId, const std::string &loginKey)
{
    std::lock_guard lock(m_mutex);
    SqlStatement query(m_db, "SELECT id, user_id, pns_cd, salt, key_hash FROM users WHERE user_id = ?1");
    query.bind(1, userId);
    // An unknown name and a wrong key give the same empty result.
    if (!query.step())
        return std::nullopt;
    if (!Credentials::matches({query.text(3), query.text(4)}, loginKey))
        return std::nullopt;
    return ServiceUser {query.integer(0), query.text(1), query.text(2)};
}

// Finds a user by the code from insertUser. Those codes begin with "P", so the empty string passed
// for a missing parameter finds nobody.
std::optional<ServiceUser> ServiceStore::userByCode(const std::string &pnsCd)
{
    std::lock_guard lock(m_mutex);
    SqlStatement query(m_db, "SELECT id, user_id, pns_cd FROM users WHERE pns_cd = ?1");
    query.bind(1, pnsCd);
    if (!query.step())
        return std::nullopt;
    return ServiceUser {query.integer(0), query.text(1), query.text(2)};
}

std::vector<ServiceCategory> ServiceStore::categories(const std::string &parentId)
{
    std::lock_guard lock(m_mutex);
    SqlStatement query(m_db, "SELECT id, name, type FROM categories WHERE parent_id = ?1 ORDER BY sort");
    query.bind(1, parentId);
    std::vector<ServiceCategory> result;
    while (query.step())
        result.push_back({query.text(0), query.text(1), int(query.integer(2))});
    return result;
}

// Reserves a product in steps: insert the row, derive item_id from its number, then read it back
// so that the table's defaults are included.
std::optional<ServiceProduct> ServiceStore::newProduct(std::int64_t owner)
{
    std::lock_guard lock(m_mutex);
    SqlStatement insert(m_db, "INSERT INTO products(owner, key1, key2, key3) VALUES(?1, ?2, ?3, ?4)");
    insert.bind(1, owner).bind(2, Credentials::randomHex(kViewerKeyBytes));
    insert.bind(3, Credentials::randomHex(kViewerKeyBytes)).bind(4, Credentials::randomHex(kViewerKeyBytes));
    if (!insert.run())
        return std::nullopt;
    // SQLite keeps this value per connection, so the lock must be held from the insert to here or
    // another thread's row could be returned.
    const std::int64_t number = sqlite3_last_insert_rowid(m_db);
    SqlStatement name(m_db, "UPDATE products SET item_id = ?1 WHERE number = ?2");
    // The first row has number 1 and becomes item "10000001".
    name.bind(1, std::to_string(kFirstItemNumber + number)).bind(2, number);
    if (!name.run())
        return std::nullopt;
    SqlStatement query(m_db, (std::string("SELECT ") + kProductColumns + " FROM products WHERE number = ?1").c_str());
    query.bind(1, number);
    if (!query.step())
        return std::nullopt;
    return readProduct(query);
}

// Also finds products that are reserved but not uploaded; callers that need a package check the
// uploaded flag.
std::optional<ServiceProduct> ServiceStore::product(const std::string &itemId)
{
    std::lock_guard lock(m_mutex);
    SqlStatement query(m_db, (std::string("SELECT ") + kProductColumns + " FROM products WHERE item_id = ?1").c_str());
    query.bind(1, itemId);
    if (!query.step())
        return std::nullopt;
    return readProduct(query);
}

bool ServiceStore::saveUpload(const ServiceProduct &product)
{
    std::lock_guard lock(m_mutex);
    // The owner, item_id and viewer keys are not among the updated columns, so a repeated upload
    // leaves them as they were.
    SqlStatement update(m_db,
        "UPDATE products SET title = ?1, categories = ?2, state = ?3, tot_cnt = ?4,"
        " lmi_cnt = ?5, reg_dtm = ?6, uploaded = 1 WHERE number = ?7");
    update.bind(1, product.title).bind(2, product.categories).bind(3, std::string(1, product.state));
    update.bind(4, std::int64_t(product.totCnt)).bind(5, std::int64_t(product.lmiCnt));
    update.bind(6, product.regDtm).bind(7, product.number);
    // An UPDATE that matches no row still succeeds in SQLite; the change count turns an unknown
    // number into a failure.
    return update.run() && sqlite3_changes(m_db) == 1;
}

ServiceProductPage ServiceStore::listProducts(
    std::int64_t owner, const std::string &titlePart, std::optional<char> state, int page, int pageSize)
{
    std::lock_guard lock(m_mutex);
    // ?3 is NULL for every state; the title part is matched literally anywhere in the title.
    constexpr const char *kFilter = " FROM products WHERE owner = ?1 AND uploaded = 1"
                                    " AND title LIKE '%' || ?2 || '%' ESCAPE '\\' AND (?3 IS NULL OR state = ?3)";
    // Both statements share this so that the total and the page apply the same filter. A parameter
    // left unbound is NULL in SQLite, which is how a missing state lets every state through. An
    // empty title part becomes '%%' and matches every title.
    const auto bindFilter = [&](SqlStatement &statement) {
        statement.bind(1, owner).bind(2, escapeLike(titlePart));
        if (state)
            statement.bind(3, std::string(1, *state));
    };
    ServiceProductPage result;
    SqlStatement count(m_db, (std::string("SELECT COUNT(*)") + kFilter).c_str());
    bindFilter(count);
    if (count.step())
        result.total = int(count.integer(0));
    // Numbers grow with each new product, so descending order puts the newest first.
    SqlStatement query(m_db,
        (std::string("SELECT ") + kProductColumns + kFilter + " ORDER BY number DESC LIMIT ?4 OFFSET ?5").c_str());
    bindFilter(query);
    // Page 3 with 15 per page skips 30 rows, so page must be at least 1. The cast makes the
    // multiplication 64-bit, so a large page number does not overflow int. A page past the end has
    // no items, but the total is still reported.
    query.bind(4, std::int64_t(pageSize)).bind(5, std::int64_t(page - 1) * pageSize);
    while (query.step())
        result.items.push_back(readProduct(query));
    return result;
}

bool ServiceStore::recordPost(const std::string &itemId, const std::string &snsUserId, const std::string &snsUserNm,
    const std::string &snsId, const std::string &snsImage)
{
    std::lock_guard lock(m_mutex);
    // The id and creation time come from the table; CURRENT_TIMESTAMP is in UTC. Whether the item
    // exists is not checked here, so callers look it up first.
    SqlStatement insert(m_db,
        "INSERT INTO posts(item_id, sns_user_id, sns_user_nm, sns_id, sns_image)"
        " VALUES(?1, ?2, ?3, ?4, ?5)");
    insert.bind(1, itemId).bind(2, snsUserId).bind(3, snsUserNm).bind(4, snsId).bind(5, snsImage);
    return insert.run();
}

std::vector<ServicePost> ServiceStore::posts(const std::string &itemId)
{
    std::lock_guard lock(m_mutex);
    SqlStatement query(
        m_db, "SELECT sns_user_id, sns_user_nm, sns_id, sns_image, created FROM posts WHERE item_id = ?1 ORDER BY id");
    query.bind(1, itemId);
    std::vector<ServicePost> found;
    // The values fill ServicePost by position, so the column order in the query must follow its
    // fields.
    while (query.step())
        found.push_back({query.text(0), query.text(1), query.text(2), query.text(3), query.text(4)});
    return found;
}
