/*
 * Reads product zips with minizip and pugixml. Inspecting a package takes one pass over its
 * entries to find the product XML and count pictures, then returns to that XML, unpacks it and
 * fills the summary from it and from the scan. Fetching a single entry shares the same opening and
 * unpacking helpers. Every call opens the archive anew and keeps nothing afterwards, and failures
 * come back as an empty optional without a reason.
 */
#include "productpackage.h"

#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <unzip.h>

namespace {

constexpr std::size_t kMaxProductXml = 8 * 1024 * 1024;
constexpr std::size_t kMaxEntryName = 1024;
constexpr const char *kProductXmlExtension = ".lmd";
constexpr const char *kFullPictureExtension = ".lmi";

struct ArchiveCloser
{
    // unique_ptr calls this only for a non-null handle, so a failed open needs no special case.
    void operator()(void *archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

Archive openArchive(const std::filesystem::path &path)
{
    return Archive(unzOpen64(path.c_str()));
}

bool endsWith(const std::string &text, const std::string &suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads the entry the archive is positioned on.
std::optional<std::string> readCurrent(void *archive, std::size_t size, std::size_t maxBytes)
{
    // The limit is tested against the declared size before the buffer is allocated, so an
    // oversized entry costs no memory.
    if (size > maxBytes || unzOpenCurrentFile(archive) != UNZ_OK)
        return std::nullopt;
    std::string data(size, '\0');
    // An empty entry skips the read and yields an empty string, which differs from the nullopt of
    // a failure.
    const int read = size == 0 ? 0 : unzReadCurrentFile(archive, data.data(), unsigned(size));
    // minizip reports a checksum mismatch when the entry is closed, so this result counts as much
    // as the length. Closing comes before the test below so that a short read does not leave the
    // entry open.
    const bool crcOk = unzCloseCurrentFile(archive) == UNZ_OK;
    if (read != int(size) || !crcOk)
        return std::nullopt;
    return data;
}

struct EntryScan
{
    std::string productXmlName;
    std::size_t productXmlSize = 0;
    tm_unz productXmlTime {};
    int productXmlCount = 0;
    int lmiCount = 0;
};

bool scanEntries(void *archive, EntryScan &scan)
{
    for (int result = unzGoToFirstFile(archive); result == UNZ_OK; result = unzGoToNextFile(archive)) {
        unz_file_info64 info {};
        // minizip adds no terminator when a name fills the buffer. The zeroed extra byte, left out
        // of the size passed on, ends the string even then.
        char name[kMaxEntryName + 1] = {};
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        const std::string entry(name);
        if (endsWith(entry, kFullPictureExtension))
            ++scan.lmiCount;
        // Pictures count at any depth, the XML only at the top level: "a.lmd" matches, "sub/a.lmd"
        // does not. A later match overwrites an earlier one, which does not matter because inspect
        // accepts a count of exactly one.
        if (endsWith(entry, kProductXmlExtension) && entry.find('/') == std::string::npos) {
            ++scan.productXmlCount;
            scan.productXmlName = entry;
            scan.productXmlSize = std::size_t(info.uncompressed_size);
            scan.productXmlTime = info.tmu_date;
        }
    }
    return true;
}

std::string formatTime(const tm_unz &time)
{
    char text[32];
    // minizip counts months from 0 but gives the full year, so only the month is adjusted.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", time.tm_year, time.tm_mon + 1, time.tm_mday,
        time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

char stateOf(const pugi::xml_node &saveOptions)
{
    // A missing node or attribute reads as an empty string in pugixml and so ends up as 'T', like
    // any unknown value.
    const std::string tempSave = saveOptions.attribute("tempSave").as_string();
    if (tempSave == "Y" || tempSave == "N")
        return tempSave.front();
    return 'T';
}

bool readProductXml(const std::string &xml, PackageSummary &summary)
{
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    const pugi::xml_node root = document.document_element();
    // Looking up a child of a missing node gives another empty node, so a missing header is caught
    // by the itemID test below. The other fields may be absent and stay empty.
    const pugi::xml_node header = root.child("productHeader");
    const pugi::xml_node itemId = header.child("itemID");
    if (!itemId)
        return false;
    summary.itemId = itemId.text().get();
    summary.title = header.child("productTitle").child("text").text().get();
    for (const pugi::xml_node category : header.child("categories").children("category")) {
        if (!summary.categories.empty())
            summary.categories += ", ";
        summary.categories += category.child("itemName").text().get();
    }
    summary.state = stateOf(root.child("saveOptions"));
    for (const pugi::xml_node item : root.child("productBody").child("list").children()) {
        // Only elements count as items; stray text between them does not.
        if (item.type() == pugi::node_element)
            ++summary.totCnt;
    }
    return true;
}

} // namespace

namespace ProductPackage {

std::optional<PackageSummary> inspect(const std::filesystem::path &path)
{
    const Archive archive = openArchive(path);
    EntryScan scan;
    if (!archive || !scanEntries(archive.get(), scan) || scan.productXmlCount != 1)
        return std::nullopt;
    // The scan has moved past the XML, so the archive must be positioned on it again before
    // reading. The 1 asks for a case-sensitive match.
    if (unzLocateFile(archive.get(), scan.productXmlName.c_str(), 1) != UNZ_OK)
        return std::nullopt;
    const auto xml = readCurrent(archive.get(), scan.productXmlSize, kMaxProductXml);
    PackageSummary summary;
    if (!xml || !readProductXml(*xml, summary))
        return std::nullopt;
    if (scan.productXmlName != summary.itemId + kProductXmlExtension)
        return std::nullopt; // the XML must describe the product the archive is named after
    summary.lmiCnt = scan.lmiCount;
    summary.regDtm = formatTime(scan.productXmlTime);
    return summary;
}

std::optional<std::string> readEntry(const std::filesystem::path &path, const std::string &name, std::size_t maxBytes)
{
    const Archive archive = openArchive(path);
    if (!archive || unzLocateFile(archive.get(), name.c_str(), 1) != UNZ_OK)
        return std::nullopt;
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(archive.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    return readCurrent(archive.get(), std::size_t(info.uncompressed_size), maxBytes);
}

} // namespace ProductPackage
