// Tests of the update signatures: Ed25519 over the signed fields, SHA-256 texts, and a build without a key.
#include "installer/update/YUpdateSignature.h"

#include "installer/update/YUpdateTestSupport.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <string>

// Checks digests first, then signatures over index entries and downloader files, then the state
// with no key installed. The signing tests share one process-wide public key, which YTestUpdateKey
// installs on construction and clears on destruction, so verification succeeds only while such an
// object lives.
TEST(YUpdateSignatureTest, SHA256TextsAreTheStandardDigests)
{
    EXPECT_EQ(YTestText(YUpdateSignature::ComputeSHA256Text("abc", 3)),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(YTestText(YUpdateSignature::ComputeSHA256Text(nullptr, 0)),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Hex case is ignored when digests are compared.
    EXPECT_TRUE(YUpdateSignature::MatchesSHA256(
        YString("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"), "abc", 3));
    // An empty expected digest is a mismatch, not a check to skip.
    EXPECT_FALSE(YUpdateSignature::MatchesSHA256(YString(), "abc", 3));
}

TEST(YUpdateSignatureTest, EveryChangeOfASignedFieldBreaksTheSignature)
{
    YTestUpdateKey key;
    const std::string data = "data";
    YXmlItem entry("update");
    entry.SetAttribute("name", YString("Patch"));
    entry.SetAttribute("time", YString("2024-02-01 10:00:00"));
    entry.SetAttribute("filename", YString("Patch.zip"));
    key.SignEntry(entry, &data);
    EXPECT_TRUE(YUpdateSignature::IsEntryAuthentic(entry));
    // Each value is preceded by its length, "Patch" giving 5, so text cannot shift between
    // neighbouring fields unnoticed.
    EXPECT_EQ(YUpdateSignature::GetEntryMessage(entry).substr(0, 30), "name=5:Patch\ntime=19:2024-02-0");
    // The size and the description are not signed; everything the installer acts on is.
    for (const char* field :
         {"name", "time", "filename", "package", "restart", "execute", "showinfo", "sha256"})
    {
        // A fresh copy per round keeps one changed field at a time; a field absent from the entry,
        // such as "package", goes from empty to "1" and must break the signature too.
        YXmlItem changed(entry);
        changed.SetAttribute(field, changed.GetAttribute(field, YString()) + YString("1"));
        EXPECT_FALSE(YUpdateSignature::IsEntryAuthentic(changed)) << field;
    }
    YXmlItem resized(entry);
    resized.SetAttribute("size", YString("5"));
    EXPECT_TRUE(YUpdateSignature::IsEntryAuthentic(resized));
    YXmlItem broken(entry);
    broken.SetAttribute("signature", YString("00"));
    EXPECT_FALSE(YUpdateSignature::IsEntryAuthentic(broken));

    YXmlItem file("File");
    file.SetAttribute("ID", YString("Setup"));
    file.SetAttribute("md5", YString("00"));
    file.SetText(YString("setup.app/Contents/MacOS/setup.bin"));
    key.SignFile(file, data);
    EXPECT_TRUE(YUpdateSignature::IsFileAuthentic(file));
    // The target path is signed, so a signed file cannot be redirected elsewhere.
    file.SetText(YString("../setup.bin"));
    EXPECT_FALSE(YUpdateSignature::IsFileAuthentic(file));
}

TEST(YUpdateSignatureTest, WithoutAKeyNothingIsAuthentic)
{
    YXmlItem entry("update");
    {
        YTestUpdateKey key;
        key.SignEntry(entry, nullptr);
        // Null data leaves "sha256" unset, so it is set by hand and the entry signed again to
        // cover it.
        entry.SetAttribute("sha256", YString("00"));
        key.SignEntry(entry, nullptr);
        EXPECT_TRUE(YUpdateSignature::IsEntryAuthentic(entry));
    }
    // This build carries no key.
    EXPECT_FALSE(YUpdateSignature::HasKey());
    // The same entry passed inside the block, so the missing key alone causes the refusal.
    EXPECT_FALSE(YUpdateSignature::IsEntryAuthentic(entry));
}
