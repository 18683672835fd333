// YUpdateSignature: the authenticity of what the update service and the download mirrors deliver.
#include "installer/update/YUpdateSignature.h"

#include "text/streams/YStream.h"
#include "text/xml/YXmlItem.h"

#include <nettle/eddsa.h>
#include <nettle/sha2.h>

#include <atomic>
#include <cstring>
#include <string>

#ifndef YQ_UPDATE_PUBLIC_KEY
// Builds a fixed text from an XML item's fields and checks an Ed25519 signature over it, and
// computes SHA-256 digests of memory or streams as hexadecimal text. IsEntryAuthentic and
// IsFileAuthentic each build their message and pass it to Verify, which takes the key from
// CurrentKey. The signature covers the digest text, not the content, so content is proven only
// once MatchesSHA256 has also accepted the bytes themselves. Sign must be given exactly the
// message the check rebuilds.
#define YQ_UPDATE_PUBLIC_KEY ""
#endif

namespace
{
const char kDigits[] = "0123456789abcdef";

std::string ToHex(const uint8_t* bytes, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
    {
        // High half first, as FromHex reads it back: the byte 0x3f becomes "3f".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Negative, because 0 is the value of a real digit; FromHex tests for it.
    return -1;
}

// Exactly `count` bytes from 2 * count hexadecimal digits.
bool FromHex(const std::string& text, uint8_t* bytes, size_t count)
{
    // Checked first so that 2 * i + 1 stays inside the text. A later bad digit leaves `bytes`
    // partly filled, so callers must go by the result.
    if (text.size() != count * 2)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = uint8_t(high * 16 + low);
    }
    return true;
}

std::string Utf8(const YString& text)
{
    YCHARBuffer bytes = text.ToUTF8(false);
    // The buffer's own size is used, not a terminator, and a null buffer becomes "" before it
    // reaches std::string.
    return std::string(bytes.GetData() ? bytes.GetData() : "", size_t(bytes.GetSize()));
}

// The byte count keeps fields apart: the value "a\nb" of "name" gives "name=3:a\nb\n", so a line
// break or '=' inside a value cannot pass for the start of another field.
void AddLine(std::string& message, const char* field, const std::string& value)
{
    message += field;
    message += '=';
    message += std::to_string(value.size());
    message += ':';
    message += value;
    message += '\n';
}

void AddField(std::string& message, const YXmlItem& item, const char* field)
{
    AddLine(message, field, Utf8(item.GetAttribute(YString(field), YString())));
}

struct Key
{
    bool present = false;
    uint8_t bytes[YUpdateSignature::kKeySize] = {};
};

Key BuildKey()
{
    Key key;
    // A setting of the wrong length or with a non-digit leaves `present` false; the bytes mean
    // nothing then.
    key.present = FromHex(YQ_UPDATE_PUBLIC_KEY, key.bytes, sizeof key.bytes);
    return key;
}

Key g_testKey;
std::atomic<bool> g_useTestKey{false};

const Key& CurrentKey()
{
    // Decoded once, on the first call, which C++ makes safe when several threads arrive together.
    static const Key build = BuildKey();
    return g_useTestKey ? g_testKey : build;
}

bool Verify(const YXmlItem& item, const std::string& message)
{
    const Key& key = CurrentKey();
    // An item without a digest is refused even if its signature would hold, since that signature
    // would be tied to no content.
    if (!key.present || item.GetAttribute(YString("sha256"), YString()).IsEmpty())
        return false;
    uint8_t signature[YUpdateSignature::kSignatureSize];
    if (!FromHex(Utf8(item.GetAttribute(YString("signature"), YString())), signature, sizeof signature))
        return false;
    return ed25519_sha512_verify(key.bytes, message.size(), reinterpret_cast<const uint8_t*>(message.data()),
                                 signature) != 0;
}
} // namespace

bool YUpdateSignature::HasKey()
{
    return CurrentKey().present;
}

void YUpdateSignature::SetKeyForTests(const uint8_t* key)
{
    // Dropped first, so null falls back to the build's key, and raised again only after the new
    // bytes are in place.
    g_useTestKey = false;
    if (!key)
        return;
    g_testKey.present = true;
    std::memcpy(g_testKey.bytes, key, kKeySize);
    g_useTestKey = true;
}

YString YUpdateSignature::ComputeSHA256Text(const void* bytes, int64_t length)
{
    sha256_ctx context;
    sha256_init(&context);
    // Null or a length of zero or less adds nothing, which yields the digest of empty input.
    if (bytes && length > 0)
        sha256_update(&context, size_t(length), static_cast<const uint8_t*>(bytes));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    return YString::FromUTF8(ToHex(digest, sizeof digest).c_str());
}

bool YUpdateSignature::MatchesSHA256(const YString& digest, const void* bytes, int64_t length)
{
    return !digest.IsEmpty() && digest.EqualsNoCase(ComputeSHA256Text(bytes, length));
}

YString YUpdateSignature::ComputeSHA256Text(YStream& stream)
{
    sha256_ctx context;
    sha256_init(&context);
    // A stream that was just written stands at its end; without the seek the digest would miss
    // what lies before the position.
    stream.Seek(0, YStream::SeekBegin);
    uint8_t block[16384];
    // Short reads do no harm, as just the `got` bytes of each block are hashed.
    for (int32_t got; (got = stream.Read(block, int32_t(sizeof block))) > 0;)
        sha256_update(&context, size_t(got), block);
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    return YString::FromUTF8(ToHex(digest, sizeof digest).c_str());
}

bool YUpdateSignature::MatchesSHA256(const YString& digest, YStream& stream)
{
    return !digest.IsEmpty() && digest.EqualsNoCase(ComputeSHA256Text(stream));
}

std::string YUpdateSignature::GetEntryMessage(const YXmlItem& entry)
{
    std::string message;
    // The order is part of the signed text: moving, adding or dropping a name here invalidates
    // existing signatures.
    for (const char* field :
         {"name", "time", "filename", "package", "restart", "execute", "showinfo", "sha256"})
        AddField(message, entry, field);
    return message;
}

std::string YUpdateSignature::GetFileMessage(const YXmlItem& file)
{
    std::string message;
    AddField(message, file, "ID");
    // The path is the item's text rather than an attribute, so it bypasses AddField.
    AddLine(message, "path", Utf8(file.GetText()));
    AddField(message, file, "md5");
    AddField(message, file, "sha256");
    return message;
}

bool YUpdateSignature::IsEntryAuthentic(const YXmlItem& entry)
{
    return Verify(entry, GetEntryMessage(entry));
}

bool YUpdateSignature::IsFileAuthentic(const YXmlItem& file)
{
    return Verify(file, GetFileMessage(file));
}

YString YUpdateSignature::Sign(const std::string& message, const uint8_t privateKey[kKeySize])
{
    uint8_t publicKey[kKeySize];
    // Nettle's signing call wants both keys; deriving the public one here spares the caller from
    // passing a matching pair.
    GetPublicKey(privateKey, publicKey);
    uint8_t signature[kSignatureSize];
    ed25519_sha512_sign(publicKey, privateKey, message.size(),
                        reinterpret_cast<const uint8_t*>(message.data()), signature);
    return YString::FromUTF8(ToHex(signature, sizeof signature).c_str());
}

void YUpdateSignature::GetPublicKey(const uint8_t privateKey[kKeySize], uint8_t publicKey[kKeySize])
{
    ed25519_sha512_public_key(publicKey, privateKey);
}
