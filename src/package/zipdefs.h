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
constexpr quint32 kBeyondLimits = 0x6000000; // the archive would unpack beyond any real one
} // namespace ZipError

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
