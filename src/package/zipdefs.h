#pragma once

#include <QtGlobal>

// Result values of the zip wrappers, as their callers and last-error values report them.
namespace ZipError {
constexpr quint32 kOk = 0;
constexpr quint32 kCannotCreate = 0x200; // the target (or source) file could not be opened
constexpr quint32 kWriteFailed = 0x400; // writing the target file failed
constexpr quint32 kNeedsPassword = 0x1000; // the entry is encrypted
constexpr quint32 kBadArguments = 0x10000; // no archive, empty name, index out of range
constexpr quint32 kDamaged = 0x5000000; // the archive or its compressed data is damaged
constexpr quint32 kBeyondLimits = 0x6000000; // refused before writing: see CObUnzip::GetRefusal
constexpr quint32 kCancelled = 0x7000000; // the caller stopped the extraction
} // namespace ZipError

// Why an archive was refused before anything of it was written.
enum class ZipRefusal
{
    None,
    TooManyEntries,
    EntryTooLarge,
    TooLargeInTotal,
    PackedTooTight, // far tighter than real files pack, an entry or the archive as a whole
    SharedData, // several entries unpack the same packed bytes
    DuplicateName, // the later copy would silently replace the earlier one
};

// What an archive of one kind may unpack to. Deflate packs at most about 1:1000; real pictures pack
// to about their own size and XML to a tenth of it, so data packed far tighter than that, in one
// entry or over the whole archive, is an archive made to fill the disk.
struct ZipProfile
{
    int maxEntries = 0;
    qint64 maxEntryBytes = 0;
    qint64 maxTotalBytes = 0;
    qint64 ratioFreeBytes = 0; // below this an entry, or the whole archive, is not judged by its ratio
    qint64 maxEntryRatio = 0; // unpacked bytes per packed byte
    qint64 maxTotalRatio = 0; // all entries' unpacked bytes per packed byte
    // An entry whose name this system cannot create is passed over, as links are, instead of
    // stopping the extraction: a product is whole without it, an installed program is not.
    bool skipUncreatable = false;

    // The most photographs a product package holds.
    static constexpr int kMaxProductPhotographs = 200;

    // A product: its XML and five pictures per photograph, no photograph larger than a camera makes.
    static constexpr ZipProfile ProductPackage()
    {
        constexpr qint64 kMiB = 1024 * 1024;
        return {1 + 5 * kMaxProductPhotographs, 256 * kMiB, 2048 * kMiB, kMiB, 100, 10, true};
    }
    // A whole program with its libraries and resources.
    static constexpr ZipProfile UpdateArchive()
    {
        constexpr qint64 kMiB = 1024 * 1024;
        return {10000, 4096 * kMiB, 4096 * kMiB, kMiB, 100, 50, false};
    }
};

// How hard deflate works on an entry (zlib's levels). Content that is compressed already, such as
// JPEG pictures, shrinks by a few percent at most, at a cost greater than making the pictures; it
// is deflated in stored blocks, which any reader inflates and which cost no more than a copy.
namespace ZipLevel {
constexpr int kStoredBlocks = 0;
constexpr int kFast = 1;
} // namespace ZipLevel

// Attribute flags of an archive entry, with the values the archive format's DOS byte uses.
namespace ZipAttribute {
constexpr quint32 kReadOnly = 0x01;
constexpr quint32 kHidden = 0x02;
constexpr quint32 kSystem = 0x04;
constexpr quint32 kDirectory = 0x10;
constexpr quint32 kArchive = 0x20;
} // namespace ZipAttribute
