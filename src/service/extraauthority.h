#pragma once

#include <QByteArrayList>
#include <QString>

// The certificate authority a self-hosted service may name beside the system's store, for clients
// with a certificate store of their own: the embedded browser checks certificates against the
// desktop's store only, and asks the program about one it cannot place.
namespace ExtraAuthority {

// True when the authority set with CurlEasy::SetExtraCaFile issued chain (DER, the server's own
// certificate first, then any intermediates), every certificate of it is valid now, and the
// server's certificate names host (a name or an IP address). False when no authority is set.
bool Vouches(const QByteArrayList &derChain, const QString &host);

} // namespace ExtraAuthority
