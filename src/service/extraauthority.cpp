/*
 * Verifies a server's certificate chain with OpenSSL against a store filled from the extra
 * authority file alone. The first certificate is the one under test and the rest help to build the
 * path; purpose and host are set as checks before the verification runs. A failure at any step
 * gives false.
 */
#include "extraauthority.h"

#include "curleasy.h"

#include <memory>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

namespace {

struct StoreFree
{
    void operator()(X509_STORE *store) const { X509_STORE_free(store); }
};
struct ContextFree
{
    void operator()(X509_STORE_CTX *context) const { X509_STORE_CTX_free(context); }
};
struct CertificateFree
{
    void operator()(X509 *certificate) const { X509_free(certificate); }
};
struct StackFree
{
    // Frees the certificates along with the stack, so a pushed one must have no other owner.
    void operator()(STACK_OF(X509) * stack) const { sk_X509_pop_free(stack, X509_free); }
};

std::unique_ptr<X509, CertificateFree> fromDer(const QByteArray &der)
{
    // d2i_X509 advances the pointer it is given, hence the local variable; bytes it cannot decode
    // give null.
    const auto *bytes = reinterpret_cast<const unsigned char *>(der.constData());
    return std::unique_ptr<X509, CertificateFree>(d2i_X509(nullptr, &bytes, long(der.size())));
}

} // namespace

namespace ExtraAuthority {

bool Vouches(const QByteArrayList &derChain, const QString &host)
{
    const QByteArray caFile = CurlEasy::ExtraCaFile();
    if (caFile.isEmpty() || derChain.isEmpty() || host.isEmpty())
        return false;
    const std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
    const std::unique_ptr<X509, CertificateFree> server = fromDer(derChain.first());
    const std::unique_ptr<STACK_OF(X509), StackFree> intermediates(sk_X509_new_null());
    const std::unique_ptr<X509_STORE_CTX, ContextFree> context(X509_STORE_CTX_new());
    if (!store || !server || !intermediates || !context || X509_STORE_load_file(store.get(), caFile.constData()) != 1)
        return false;
    for (qsizetype i = 1; i < derChain.size(); ++i) {
        std::unique_ptr<X509, CertificateFree> certificate = fromDer(derChain[i]);
        if (!certificate || sk_X509_push(intermediates.get(), certificate.get()) <= 0)
            return false;
        certificate.release(); // the stack owns it now
    }
    // The intermediates go in as untrusted: they can link the server's certificate to an authority
    // in the store but cannot serve as one.
    if (X509_STORE_CTX_init(context.get(), store.get(), server.get(), intermediates.get()) != 1
        || X509_STORE_CTX_set_purpose(context.get(), X509_PURPOSE_SSL_SERVER) != 1)
        return false;
    // The parameters still belong to context and must not be freed here.
    X509_VERIFY_PARAM *checks = X509_STORE_CTX_get0_param(context.get());
    const QByteArray name = host.toUtf8();
    // An address is matched against the certificate's IP entries, a name against its DNS ones.
    if (X509_VERIFY_PARAM_set1_ip_asc(checks, name.constData()) != 1
        && X509_VERIFY_PARAM_set1_host(checks, name.constData(), size_t(name.size())) != 1)
        return false;
    // The result can also be negative on an error, which a plain truth test would take for
    // success.
    return X509_verify_cert(context.get()) == 1;
}

} // namespace ExtraAuthority
