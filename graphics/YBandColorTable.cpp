// YBandColorTable: the band colours, built on first use.
#include "graphics/YBandColorTable.h"

struct YBandColorTable::Table
{
    YColor colours[Count];

    Table()
    {
        static constexpr uint8_t hues[Count] = {0, 31, 63, 95, 127, 159, 191, 223, 0, 31};
        for (int i = 0; i < Count; ++i)
        {
            // Indices 8 and 9 repeat hues 0 and 31 with the same parity, so these entries equal
            // entries 0 and 1.
            YColor c(0, 0, 0, 255);
            c.FromHSV(hues[i], 100, i % 2 == 0 ? 120 : 60);
            colours[i] = c;
        }
    }
};

const YBandColorTable::Table& YBandColorTable::Instance()
{
    static const Table table;
    return table;
}

YColor YBandColorTable::Get(int32_t index)
{
    // A C++ remainder keeps the sign: -1 gives -1, then 9. The second remainder brings 3 + 10 back
    // to 3.
    const int i = ((index % Count) + Count) % Count;
    return Instance().colours[i];
}
