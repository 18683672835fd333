// YEnvelope: a user-drawn curve as an ordered list of control points with segment shapes and smoothing.
#pragma once

#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstdint>

struct YStoreContext;

// The custom shapes of the framework (ADSR stages, follower laws, generator shapes, graph curves): control
// points over an x range, each saying how the segment to the next point is shaped (point type and
// curvature) and how much the corner at the point is rounded. The envelope owns its points (deleting them
// when they are removed or when it is destroyed) and is copied deeply. It has no lock: its owners
// serialise access. Editing allocates; none of it is meant for the audio thread (owners evaluate it through
// a YEnvelopeComputer). Nothing here throws except allocation failure.
class YEnvelope
{
public:
    // Shape of the segment that starts at a point; stored by name ("Mode 1" ... "Sines").
    enum PointType : int32_t
    {
        Quadratic = 0,   // "Mode 1": quadratic whose start slope is the straight slope times (1 - c)
        FourthOrder = 1, // "Mode 2": quartic bent by c
        Exponential = 2, // "Mode 3": exponential-power curve with exponent e^(3c)
        Free = 3,        // "Free 1": quadratic Bezier with its control point placed by cx and c
        Double = 4,      // "Double 1": two quartic halves meeting at the midpoint
        Smooth1 = 5,     // "Smooth 1": cubic that continues the slopes of the neighbouring segments
        Smooth2 = 6,     // "Smooth 2": cubic with averaged secant slopes at both ends
        Stairs = 7,      // N stairs, N = max(1, round(64 c^2))
        Pulses = 8,      // N pulses
        Saw = 9,         // N saw teeth
        Triangles = 10,  // N triangles
        Sines = 11,      // N half-cosine waves
        PointTypeCount = 12,
    };

    // How the rounded corner at a point is built; stored by name.
    enum SmoothingType : int32_t
    {
        SmoothingTangent = 0, // "Mode 1": from the tangents' intersection (a Bezier), else a cubic
        SmoothingCubic = 1,   // "Mode 2": always a cubic
        SmoothingTypeCount = 2,
    };

    // One control point (a plain record, copied bytewise).
    struct Point
    {
        // Flag bits.
        enum : uint8_t
        {
            FixedX = 1,       // x cannot move (range end points); exempt from order repair
            FixedY = 2,       // y cannot be changed by the graph
            LockSides = 4,    // one smoothing share for both sides (smoothRight follows smoothLeft)
            Proportional = 8, // the smoothing zone is sized by the nearer neighbour
            Selected = 16,    // selected in the graph
            Locked = 64,      // cannot be moved or changed; exempt from order repair
        };

        double x = 0; // position, minX..maxX
        double y = 0; // value, minY..maxY
        uint8_t flags = LockSides | Proportional;
        double cx = 0;          // horizontal curvature (-1..1), used by "Free 1" only
        double c = 0;           // curvature (-1..1) of the segment from this point, or its repetition count
        double smoothLeft = 0;  // share (0..1) of the left half-zone that is rounded ("SmoothX1")
        double smoothRight = 0; // share of the right half-zone ("SmoothX2"); smoothLeft while LockSides
        int32_t type = FourthOrder;
        int32_t smoothingType = SmoothingTangent;

        // Stores the point into the context's item (its attributes) or loads it from them, by the
        // context's direction; loading clamps c and cx to -1..1 and fills what is missing with the
        // defaults. Names are matched ignoring case.
        void Store(YStoreContext& context);
    };

    using PointList = YList<Point, YItemType::Owned>;

    // No points, x and y range 0..1, all flags 0 except `interpolated`.
    YEnvelope() = default;
    // Deep copies (every point is copied).
    YEnvelope(const YEnvelope& other) = default;
    YEnvelope& operator=(const YEnvelope& other) = default;

    // Control points, kept in x order by ValidatePoints.
    PointList points;
    double minX = 0;
    double maxX = 1;
    double minY = 0;
    double maxY = 1;
    uint8_t drawingMode = 0;    // the graph hides smoothing and curvature and draws freehand
    uint8_t snapToGridX = 0;    // the graph snaps x edits to its grid
    uint8_t snapToGridY = 0;    // the graph snaps y edits to its grid
    int32_t overrideUnitsX = 0; // axis unit choice of the graph for x (0 = the owner's own)
    int32_t overrideUnitsY = 0;
    uint8_t storesRanges = 0; // the four range values take part in storage
    uint8_t interpolated =
        1; // answer of the envelope's automation parameters; not stored, never changed here

    // Number of points.
    int GetCount() const { return points.GetCount(); }
    // The point at `index` (unchecked; 0 <= index < GetCount()).
    Point& operator[](int index) { return *points[index]; }
    const Point& operator[](int index) const { return *points[index]; }

    // Appends a point (x, y) with the given flags, type "Mode 2", smoothing type 0 and zero curvatures and
    // smoothing shares; returns it (owned by the envelope).
    Point& AddPoint(double x, double y, uint8_t flags);
    // Appends (minX, yStart) and (maxX, yEnd), each with flags FixedX | LockSides | Proportional (13).
    void AddEndPoints(double yStart, double yEnd);
    // Deletes every point, then AddEndPoints(yLeft, yRight): the envelope becomes a line over its x range.
    void ResetToLine(double yLeft, double yRight);

    // Clamps every point into the ranges, moves points out of order by 1e-10 next to their neighbours
    // (points with FixedX or Locked stay; a point that cannot be placed inside the range is deleted) and
    // sorts the list when the clamped x values were out of order.
    void ValidatePoints();
    // The unscaled half-zone edges around point `index` (0 <= index < GetCount()).
    void GetSmoothingZone(int index, double& left, double& right) const;
    // The x positions where the rounded corner of point `index` begins and ends.
    void GetSmoothedPointValues(int index, double& left, double& right) const;
    // The value at x through a temporary envelope computer (allocates; for the graph's single values).
    // Throws YException "Invalid control point type." for a point type outside the known shapes.
    double GetValueAt(double x) const;
    // With at least two points whose y values differ: every point but the first gets
    // y = (y + minY - lowest y) x (maxY - minY) / (highest y - lowest y).
    void StretchValuesToRange();
    // Deletes every point that lies within 1e-20 in x and y of the point before it.
    void RemoveDuplicatePoints();
    // Deletes every Selected point that has neither FixedX nor FixedY.
    void DeleteSelectedPoints();

    // Stores the envelope into the context's item or loads it from it, by the context's direction: flags,
    // unit overrides, the ranges when storesRanges is set, then one "Point" sub-item per point. Loading
    // deletes the points first and validates them afterwards. Storing appends sub-items after those the
    // item already has.
    void Store(YStoreContext& context);
    // Stores the points as sub-items named `elementName`, appended after the item's own; or loads every
    // direct sub-item of that name (ignoring case) into a new point, after deleting the list's points when
    // `clearFirst` is set.
    static void StorePoints(YStoreContext& context, PointList& list, const YString& elementName,
                            bool clearFirst);

    // Order of two points: by x (equal within 1e-20), then a point with both FixedX and FixedY first.
    // -1, 0 or 1.
    static int ComparePoints(const Point& a, const Point& b);
    // Stable bidirectional bubble sort by ComparePoints (points that compare equal keep their order).
    static void SortPoints(PointList& list);

    // The value of a stored name, ignoring case and accents; empty or unknown text gives 0.
    static PointType ParsePointType(const YString& text);
    static SmoothingType ParseSmoothingType(const YString& text);
    // The stored names ("Mode 1" ...); values outside the table give the name of 0.
    static YString GetPointTypeName(int32_t type);
    static YString GetSmoothingTypeName(int32_t type);
    // The label the graph shows for a point's curvature: "35%", "-12% x 40%", "16 stairs", "1 wave" or "".
    static YString GetCurvatureText(const Point& point);
    // The repetition count of the periodic shapes: max(1, round(64 c^2)), rounding half up.
    static int GetRepetitionCount(double c);
    // floor(v) + 1 when v - floor(v) >= 0.5, else floor(v).
    static double RoundHalfUp(double v);
};
