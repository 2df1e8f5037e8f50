#pragma once

#include "packagefixture.h"

#include <QList>

// Packages the service never writes, each made from a good product package by one change an
// attacker or a damaged download could bring: every one must be refused, and never change what
// lies outside the folder it is unpacked into.
namespace HostilePackages {

struct Case
{
    const char *name; // also the seed's file name
    RawArchive::Entries entries;
    QString refusal; // what the seller is told is wrong, under "파일을 열지 못했습니다."
};

// The product's own package changed: an item identifier that names a file elsewhere, a document
// type declaration, a required element left out, a main picture whose header claims more pixels
// than the program decodes, the product XML as a link to a system file, a title nested deeper
// than any reader's stack allows, more photographs than a package holds, and a main picture of
// more scans than a decoder is given.
QList<Case> From(const PackageFixture &product);

} // namespace HostilePackages
