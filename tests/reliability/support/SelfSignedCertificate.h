// A key and a self-signed certificate for 127.0.0.1, made at run time and written as PEM files, so a test
// can run a TLS server that a client trusts only because the test tells it to.
#pragma once

#include <string>

namespace reliability_test {

struct CertificateFiles {
    std::string certificate;  // PEM; also the file a client trusts
    std::string key;          // PEM, unencrypted
};

// Writes `<dir>/<name>.crt` and `<dir>/<name>.key`. Empty paths with `*error` set when OpenSSL or the
// files fail.
CertificateFiles MakeSelfSignedCertificate(const std::string& dir, const std::string& name,
                                           std::string* error);

}  // namespace reliability_test
