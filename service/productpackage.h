#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// What the service reads from an uploaded product package: the zip archive holds the product XML
// "<itemID>.lmd" at its top level beside the pictures "<itemID>_<NNNN>.<ext>".
struct PackageSummary
{
    std::string itemId;
    std::string title;
    std::string categories; // each category's path, ", " between them
    char state = 'T'; // from the save options; a package without them is a temporary save
    int totCnt = 0; // items of the product body
    int lmiCnt = 0; // full pictures in the archive
    std::string regDtm; // the time stamp of the product XML entry, "YYYY-MM-DD HH:MM:SS"
};

namespace ProductPackage {

// Nothing when the archive cannot be read, holds no single product XML, or that XML lacks the
// product's identifier.
std::optional<PackageSummary> inspect(const std::filesystem::path &archive);

// One entry's bytes; nothing when it is missing or larger than maxBytes.
std::optional<std::string> readEntry(
    const std::filesystem::path &archive, const std::string &name, std::size_t maxBytes);

} // namespace ProductPackage
