// YUpdateSignature: the authenticity of what the update service and the download mirrors deliver.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>
#include <string>

class YStream;
class YXmlItem;

// Ed25519 signatures (on Debian's nettle) over the fields of an update index entry or of a downloaded
// file, and the SHA-256 digests those fields carry. An "update" entry is signed over the UTF-8 lines
// "field=<byte count>:<value>\n" of "name", "time", "filename", "package", "restart", "execute",
// "showinfo" and "sha256"; a downloader "File" over "ID", "path" (its text), "md5" and "sha256"; an
// absent field is empty. The signature is the entry's "signature" attribute: 128 hexadecimal digits.
// The public key is the build setting YQ_UPDATE_PUBLIC_KEY (64 hexadecimal digits); a build without
// one verifies nothing, so it offers no update and starts nothing downloaded. Thread-safe reads; the
// key is replaced only by tests, before any check runs.
class YUpdateSignature
{
public:
    static constexpr int32_t kKeySize = 32;
    static constexpr int32_t kSignatureSize = 64;

    YUpdateSignature() = delete;

    // Whether a public key is set.
    static bool HasKey();
    // Tests only: replaces the build's key (null restores it).
    static void SetKeyForTests(const uint8_t* key);

    // The SHA-256 of the bytes as 64 lower-case hexadecimal digits.
    static YString ComputeSHA256Text(const void* bytes, int64_t length);
    // Whether the digest text equals the bytes' SHA-256 (letter case ignored); false for an empty text.
    static bool MatchesSHA256(const YString& digest, const void* bytes, int64_t length);
    // The same over a stream's bytes from its start to its end, read in blocks (a downloaded file is never
    // held whole in memory); the stream is left at its end. The stream's errors pass.
    static YString ComputeSHA256Text(YStream& stream);
    static bool MatchesSHA256(const YString& digest, YStream& stream);

    // The signed message of an update index entry, and of a downloader "File" item.
    static std::string GetEntryMessage(const YXmlItem& entry);
    static std::string GetFileMessage(const YXmlItem& file);
    // Whether the item carries a "sha256" and a valid "signature" of its message under the key; false
    // without a key.
    static bool IsEntryAuthentic(const YXmlItem& entry);
    static bool IsFileAuthentic(const YXmlItem& file);

    // The service's side: the signature of the message by the 32-byte private key, as 128 lower-case
    // hexadecimal digits.
    static YString Sign(const std::string& message, const uint8_t privateKey[kKeySize]);
    // The public key of a private key.
    static void GetPublicKey(const uint8_t privateKey[kKeySize], uint8_t publicKey[kKeySize]);
};
