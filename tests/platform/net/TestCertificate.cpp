/*
 * Builds an RSA key and an X.509 certificate that the same key signs, then stores both as PEM
 * files. The fields and extensions are filled in before the signing step, because the signature
 * covers them and a later change would make it invalid. OpenSSL objects sit in owning pointers, so
 * an early return frees them.
 */
#include "TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace nettest {

namespace {

template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

// The certificate stands as both issuer and subject in the context, which fits a self-signed one.
// X509_add_ext stores its own copy, so the local extension is still freed here; -1 appends it
// after those already present.
bool addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

// Expects write to return 1 on success, as the PEM_write functions do. The file is closed even
// after a failed write, and the result of fclose counts too, since buffered data may first fail to
// reach the disk there.
bool writePem(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    bool ok = write(file) == 1;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

bool TestCertificate::create(const std::filesystem::path& folder) {
    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_RSA_gen(2048));
    Owned<X509, X509_free> certificate(X509_new());
    if (!key || !certificate) return false;
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Validity starts an hour ago, so a slightly slow clock still accepts the certificate, and
    // ends 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // The name still belongs to the certificate and must not be freed; using it as issuer too
    // makes the certificate self-issued.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    if (!addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1") ||
        X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) {
        return false;
    }
    certificateFile = folder / "test-ca.pem";
    keyFile = folder / "test-key.pem";
    return writePem(certificateFile, [&](FILE* f) { return PEM_write_X509(f, certificate.get()); }) &&
           writePem(keyFile, [&](FILE* f) {
               return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
           });
}

}  // namespace nettest
