/*
 * Builds a P-256 key and an X.509 certificate signed with that same key through OpenSSL, then
 * writes both as PEM files. Smart pointers free the OpenSSL objects on each return path, and a
 * failing checked step goes through one lambda that fills the caller's error text and returns
 * empty paths. Signing comes after the fields are set, because the signature covers them.
 */
#include "tests/reliability/support/SelfSignedCertificate.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace reliability_test {
namespace {

// Turns a C free function into a deleter type without state; unique_ptr skips it for a null
// pointer.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the local extension is still freed here.
bool AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

// The writer must return 1 on success, as the PEM_write functions do; a file that cannot be opened
// also gives false.
template <typename Write>
bool WritePem(const std::string& path, Write write) {
    std::unique_ptr<FILE, Deleter<std::fclose>> file(std::fopen(path.c_str(), "w"));
    return file && write(file.get()) == 1;
}

}  // namespace

CertificateFiles MakeSelfSignedCertificate(const std::string& dir, const std::string& name,
                                           std::string* error) {
    // As the HTTP client does: OpenSSL's exit handler must not run while curl's worker may use it.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    auto fail = [error](const char* step) {
        if (error) *error = std::string("self-signed certificate: ") + step + " failed";
        return CertificateFiles{};
    };

    Key key(EVP_EC_gen("P-256"));
    if (!key) return fail("key generation");
    Certificate certificate(X509_new());
    if (!certificate) return fail("X509_new");
    X509* c = certificate.get();
    X509_set_version(c, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    // An hour back covers a clock that differs a little from the one that checks it.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
    // This pointer belongs to the certificate, so the entry below edits it in place and nothing
    // frees it. The issuer is copied from it afterwards and therefore matches.
    X509_NAME* subject = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_issuer_name(c, subject);
    X509_set_pubkey(c, key.get());
    // curl matches an address against the subject's alternative names only.
    if (!AddExtension(c, NID_subject_alt_name, "IP:127.0.0.1") ||
        !AddExtension(c, NID_basic_constraints, "critical,CA:TRUE"))
        return fail("extensions");
    if (X509_sign(c, key.get(), EVP_sha256()) == 0) return fail("signing");

    // The directory must already exist, since fopen creates only the file.
    CertificateFiles files{dir + "/" + name + ".crt", dir + "/" + name + ".key"};
    if (!WritePem(files.certificate, [c](FILE* f) { return PEM_write_X509(f, c); })) return fail("writing");
    if (!WritePem(files.key, [&key](FILE* f) {
            return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        }))
        return fail("writing");
    return files;
}

}  // namespace reliability_test
