// YAlphaMask: an 8-bit coverage picture with its runs, its coloured bitmap and the "MASK" stream format.
#pragma once

#include "core/containers/YList.h"
#include "graphics/YBaseBitmap.h"
#include "graphics/YColor.h"

#include <cstdint>
#include <memory>

class YBitmap;
class YStream;

// A maximal stretch of non-zero bytes in one row: columns first to last, inclusive.
struct YAlphaMaskRun
{
    int32_t row;
    int32_t first;
    int32_t last;
};

// width x height coverage bytes, rows top to bottom, byte (x, y) at y * width + x: 0 no coverage, 255
// full. Glyphs, icons and shapes; the drawers paint a mask in one colour through a drawing operation.
// Derived data: an optional run list (which lets painters skip empty parts) and a cached bitmap in one
// colour; Fill and Free drop both, and code that writes bytes directly builds the runs again. Owns an
// optional texture descriptor of the OpenGL drawer. Sizes are capped at kMaximumPixels. Main thread.
class YAlphaMask : public YBaseBitmap
{
public:
    YAlphaMask();
    ~YAlphaMask() override;

    // A new block of width x height bytes (content unset), whole clip; a side below 1 gives an empty mask.
    // More than kMaximumPixels throws "Out of memory." and leaves the mask as it was.
    void SetSize(YVector2DT<int> size);
    // Releases bytes, runs, coloured bitmap and texture descriptor: empty, clip (0, 0, -1, -1).
    void Free();
    // Every byte becomes `value`; the runs and the coloured bitmap are dropped.
    void Fill(uint8_t value);

    // The bytes; null for an empty mask.
    uint8_t* GetBytes() { return m_bytes; }
    const uint8_t* GetBytes() const { return m_bytes; }

    // Replaces the run list by the runs of the current bytes, ordered by row and column.
    void BuildRuns();
    // Whether a run list exists (it may be empty), and the list.
    bool HasRuns() const { return m_hasRuns; }
    const YList<YAlphaMaskRun>& GetRuns() const { return m_runs; }
    // Drops the run list (after writing bytes directly).
    void DropRuns();

    // A 32-bit bitmap of the mask's size in `colour`, each pixel's alpha mask * (colour.alpha + 1) >> 8.
    // Cached: the same colour gives the same bitmap until another colour, Fill, Free or destruction.
    // The mask keeps ownership.
    const YBitmap& GetColoredBitmap(const YColor& colour);

    // `target` (sized height x width) receives the mask turned a quarter clockwise; it may be this mask.
    void RotateClockwise(YAlphaMask& target) const;

    // Reads the "MASK" format: the magic "MASK", width, height and two reserved words (32-bit
    // little-endian), then width x height bytes. A short header or short mask bytes throw the stream's
    // read error; another magic, a negative side, or more bytes than the pixel cap or (where the stream
    // knows its size) than it holds throw "Alphamask stream content is invalid.". On failure the mask is
    // left as it was. The runs are not built.
    void Load(YStream& stream);
    // Load from `size` bytes in memory, read in place.
    void LoadFromMemory(const void* data, int32_t size);

    // Anti-aliased drawing that adds coverage (saturating at 255) inside the clip rectangle. LineTo draws
    // from Pen to `point` and moves Pen there, unless they are within 1e-20 of each other. DrawLine splats
    // about one step per pixel of length along the segment, ordered by x, so both directions give the
    // same bytes. DrawDisc fills a disc of `radius` with a one-pixel soft edge. `intensity` scales the
    // coverage. The runs are dropped.
    void LineTo(YVector2DT<double> point, uint8_t intensity);
    void DrawLine(uint8_t intensity, YVector2DT<double> from, YVector2DT<double> to);
    void DrawDisc(YVector2DT<int> centre, int32_t radius, uint8_t intensity);
    // Where LineTo starts.
    YVector2DT<double> Pen{0.0, 0.0};

    // The OpenGL drawer's texture descriptor (owned; null when none).
    YObject* GetTexture() const { return m_texture.get(); }
    void SetTexture(std::unique_ptr<YObject> texture) { m_texture = std::move(texture); }

private:
    // Exchanges everything but the tag slots with another mask.
    void Swap(YAlphaMask& other);
    void DropColoredBitmap();

    std::unique_ptr<YObject> m_texture;
    std::unique_ptr<YBitmap> m_colored;
    YColor m_coloredFor{255, 255, 255, 255};
    uint8_t* m_bytes = nullptr;
    bool m_hasRuns = false;
    YList<YAlphaMaskRun> m_runs;
};
