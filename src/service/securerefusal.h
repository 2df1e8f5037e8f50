#pragma once

// Why a request that had to stay secure was refused, so that the seller is told in words of their
// own; None for every other failure, whose message is the caller's.
enum class SecureRefusal
{
    None,
    // The server's certificate did not verify (unknown issuer, another host's name, expired), or
    // the authority to verify it by could not be read.
    Identity,
    // The server speaks no TLS, or none this client accepts (an old protocol version, no cipher in
    // common), or it sent a secure request on to a plain HTTP address.
    Insecure,
};
