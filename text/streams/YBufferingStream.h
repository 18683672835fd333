// YBufferingStream: a stream cut into fixed-size blocks that a derived class encodes, with block processors.
#pragma once

#include "text/streams/YStream.h"

#include <cstdint>
#include <memory>
#include <vector>

// Turns a byte stream into a stream of fixed-size blocks. Writing collects bytes into a plain block and
// writes each full block, encoded by the derived class, to the inner stream; reading takes encoded
// blocks from the inner stream, decodes them and hands out their bytes. A block modification processor
// is consulted around every block: it decides whether a block is encoded and may change its bytes (the
// CBC processor chains the blocks). The inner stream is not owned. One object serves either writing or
// reading, never both. Writing: Write any number of times, then FlushBlock once (the destructor does not
// flush). Reading: Read until it returns fewer bytes than asked. Seek moves forward by reading; the
// position, flush, end test, truncation, size and sub-stream are not provided. One thread at a time;
// not for the audio thread.
class YBufferingStream : public YStream
{
public:
    // Consulted before and after each block is coded. The default encodes every block, padding a short
    // last block with zero bytes, and decodes every block.
    class BlockModificationProcessor
    {
    public:
        BlockModificationProcessor() = default;
        virtual ~BlockModificationProcessor();
        BlockModificationProcessor(const BlockModificationProcessor&) = delete;
        BlockModificationProcessor& operator=(const BlockModificationProcessor&) = delete;

        // Records the block sizes (bytes, at least 1).
        virtual void Initialize(int32_t plainSize, int32_t encodedSize);
        // Called with a plain block of plain-size bytes whose first `length` bytes are data; may change
        // the bytes and the length. True: the block is encoded; false: its first `length` bytes go to
        // the inner stream as they are. Default: zero-fills the block after `length`, answers true.
        virtual bool BeforeEncode(uint8_t* block, int32_t& length);
        // Called with the encoded block; answers the number of encoded bytes to write. Default: the
        // encoded size.
        virtual int32_t AfterEncode(uint8_t* block);
        // Called with an encoded block of which `length` bytes were read; may change the bytes and the
        // length. True: the block is decoded; false: its first `length` bytes are handed out as they
        // are. Default: true.
        virtual bool BeforeDecode(uint8_t* block, int32_t& length);
        // Called with the decoded block; answers the number of plain bytes it holds. Default: the plain
        // size.
        virtual int32_t AfterDecode(uint8_t* block);

        int32_t GetPlainSize() const { return m_plainSize; }
        int32_t GetEncodedSize() const { return m_encodedSize; }

    protected:
        int32_t m_plainSize = 0;
        int32_t m_encodedSize = 0;
    };

    // Cipher block chaining over the smaller of the two block sizes, with an all-zero initial vector.
    // Writing: each full block is XORed with the previous encoded block before encoding. A last block
    // shorter than a block is not encoded: its bytes are XORed with the first bytes of the previous full
    // plain block (or zeros) and written as they are, so a stream of L bytes stays L bytes long and the
    // reader recognises the short block by the inner stream's short read. The chaining runs from
    // Initialize to the end of the stream; a second pass needs a new processor or new block sizes.
    class CBCBlockModification : public BlockModificationProcessor
    {
    public:
        CBCBlockModification() = default;
        ~CBCBlockModification() override;

        void Initialize(int32_t plainSize, int32_t encodedSize) override;
        bool BeforeEncode(uint8_t* block, int32_t& length) override;
        int32_t AfterEncode(uint8_t* block) override;
        bool BeforeDecode(uint8_t* block, int32_t& length) override;
        int32_t AfterDecode(uint8_t* block) override;

    private:
        // Bytes chained: the smaller block size.
        int32_t m_vectorLength = 0;
        // Writing: the plain bytes of the last full block. Reading: the encoded bytes of the block being
        // decoded, then its plain bytes.
        std::vector<uint8_t> m_saved;
        // Writing: the last encoded block. Reading: the previous encoded block.
        std::vector<uint8_t> m_vector;
        // The length passed to the last BeforeEncode or BeforeDecode.
        int32_t m_lastLength = 0;
    };

    // Deletes the processor; does not flush (a writer calls FlushBlock first).
    ~YBufferingStream() override;

    YBufferingStream(const YBufferingStream&) = delete;
    YBufferingStream& operator=(const YBufferingStream&) = delete;

    // Deletes the current processor and takes ownership of `processor`; null installs a default
    // processor. When both block sizes are set, the processor is initialised with them.
    void SetBlockProcessor(BlockModificationProcessor* processor);
    // Sizes both blocks (bytes; a negative size counts as 0, and a stream with a size of 0 is not
    // initialised), forgets the bytes they held, sets the positions to 0, makes a default processor when
    // there is none and initialises the processor with the sizes.
    void SetBlockSizes(int32_t plainSize, int32_t encodedSize);

    // Collects the bytes; every completed plain block is encoded and written to the inner stream. Before
    // the block sizes are set: "Buffering stream has not been initialized." (code 258). Failures of the
    // inner stream pass through.
    void Write(const void* bytes, int32_t count) override;
    // Hands out up to count bytes of decoded blocks (and of a last block passed through unencoded);
    // fewer than count means the end of the data. A decoded block is handed out whole, so the padding of
    // the default processor comes back as zero bytes. Same failure as Write before the sizes are set.
    int32_t Read(void* buffer, int32_t count) override;
    // Writes the collected bytes of an incomplete block, encoded or not as the processor decides; nothing
    // when none are collected.
    virtual void FlushBlock();

    int32_t GetPlainBlockSize() const { return int32_t(m_plain.size()); }
    int32_t GetEncodedBlockSize() const { return int32_t(m_encoded.size()); }
    YStream* GetInnerStream() const { return m_inner; }

protected:
    // Mode 0 for reading, 1 for writing (recorded for the derived stream); no processor, no blocks.
    YBufferingStream(YStream* inner, int32_t mode);

    // Encodes one plain block (plain size bytes) into one encoded block (encoded size bytes).
    virtual void EncodeBlock(const uint8_t* plain, uint8_t* encoded) = 0;
    // Decodes one encoded block into one plain block.
    virtual void DecodeBlock(const uint8_t* encoded, uint8_t* plain) = 0;

    int32_t m_mode = 0;

private:
    void CheckInitialized() const;
    // Encodes the full plain block and writes the encoded bytes the processor answers.
    void EncodeAndWrite();

    YStream* m_inner = nullptr;
    std::vector<uint8_t> m_plain;
    std::vector<uint8_t> m_encoded;
    // Writing: bytes collected in the plain block. Reading: bytes of the decoded block handed out.
    int32_t m_plainPosition = 0;
    // Reading: valid bytes of the current decoded block (0 when none is held).
    int32_t m_plainLength = 0;
    // Reading: bytes of the current passed-through block handed out, and how many it holds.
    int32_t m_rawPosition = 0;
    int32_t m_rawLength = 0;
    std::unique_ptr<BlockModificationProcessor> m_processor;
};
