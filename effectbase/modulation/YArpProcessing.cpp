// YArp: the note pattern of each block, the held notes it plays from, and the random fills of its matrices.
#include "core/YException.h"
#include "core/YRandom.h"
#include "effectbase/modulation/YArp.h"

#include <algorithm>
#include <cmath>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using YArp = Adapter::YArp;

// The generator rows of the note matrix.
enum Row : int
{
    // Rows below this one play the lowest held note raised by 12 - row semitones: row 0 gives +12,
    // row 11 gives +1. Rows 12 ... 16 pick the held note (row - 12) % count, so row 12 is the
    // lowest.
    FirstNote = 12,
    Random = 17,
    // Up ... UpDown2 must stay consecutive: GeneratorPosition indexes Counters with row - Up, and
    // RandomizeNoteMatrix draws rows by adding to 12 or 18.
    Up = 18,
    UpBy2 = 19,
    Down = 20,
    DownBy2 = 21,
    UpDown = 22,
    UpDown2 = 23,
    All = 24,
};
// A grid point less than this share of a step ago counts as now.
constexpr double kLateGrid = 0.9;

// The nearest integer, halves upwards.
double Nearest(double x)
{
    return std::floor(x + 0.5);
}

// The first row set in column `column` of a matrix of `rows` rows; -1 when none.
int FirstRow(const uint8_t* matrix, int rows, int column)
{
    for (int r = 0; r < rows; ++r)
        if (matrix[r * YArp::Columns + column] != 0)
            return r;
    return -1;
}

// The next random number of the shared generator: 0 ... 65535.
uint32_t Draw()
{
    return YRandomNext() >> 16;
}
} // namespace

double YArp::StepsPerBeat(int32_t rate)
{
    // An odd rate is the even one below it times 1.5: rate 4 gives 4 steps per beat, rate 5 gives
    // 6, and the top rate 9 gives 24.
    rate = std::clamp(rate, 0, 9);
    const double steps = std::ldexp(1.0, rate / 2);
    return rate % 2 == 1 ? steps * 1.5 : steps;
}

void YArp::ResetProcessing()
{
    // Ten beats before zero, so the first valid host position differs by more than one beat and
    // GenerateSteps takes the host's grid. Without a host position the first step falls at the
    // start of the block.
    Position = -10.0;
    NextStepTime = -10.0;
    StepIndex = 0;
    std::fill(std::begin(Counters), std::end(Counters), 0);
    Restart = false;
    std::fill(std::begin(NoteVelocities), std::end(NoteVelocities), 1.0);
    std::fill(std::begin(NoteCounts), std::end(NoteCounts), 0);
    ResetNotes();
}

void YArp::ProcessNotePerform(YMIDINoteEvent& event)
{
    if (event.note >= 128)
        return;
    if (event.kind == YMIDINoteEvent::KindNoteOn)
    {
        NoteVelocities[event.note] = event.value;
        ++NoteCounts[event.note];
        Restart = true;
    }
    else if (event.kind == YMIDINoteEvent::KindNoteOff && NoteCounts[event.note] > 0)
        --NoteCounts[event.note];
}

int32_t YArp::Process(int32_t n)
{
    return YGuard("YArp::Process", int32_t(0), [&] { return GenerateSteps(n); });
}

// Walks the step times, in beats, that come before the end of a block of n samples and returns how
// many it passed. The place in the pattern advances even when no note is held.
int32_t YArp::GenerateSteps(int32_t n)
{
    if (!IsEnabled() || Owner == nullptr || n <= 0)
        return 0;
    const double rate = Owner->GetProcessingSampleRate();
    const double tempo = Owner->HostTransport.tempo;
    // An unknown tempo (-1) or rate gives no grid: the block is skipped.
    if (!(std::isfinite(tempo) && tempo > 0.0 && std::isfinite(rate) && rate > 0.0))
        return 0;
    const double s = StepsPerBeat(Rate.integer.value);
    const double beat = rate * 60.0 / tempo;
    const int32_t steps = std::clamp(Steps.integer.value, 1, Columns);
    // h delays the odd steps, in shares of a step: shuffle 1 gives 1/3, shuffle 2 gives 1/2.
    const double shuffle = Shuffle.number.value;
    const double h = std::fabs(shuffle) < 1e-20
                         ? shuffle
                         : (shuffle <= 1.0 ? shuffle / 3.0 : (shuffle - 1.0) / 6.0 + 1.0 / 3.0);

    const double hostPosition = Owner->HostTransport.position;
    double p = Position;
    if (hostPosition >= 0.0)
    {
        p = hostPosition;
        // A jump of the transport: follow the host's grid.
        if (!(std::fabs(Position - p) < 1.0))
        {
            Position = p;
            NextStepTime = std::ceil(s * p) / s;
        }
    }
    Position = p + n / beat;

    uint8_t held[NoteCount];
    int32_t heldCount = -1;
    int32_t passed = 0;
    for (; passed < 100; ++passed)
    {
        // With shuffle a restart waits for an even step, so a pair of long and short steps is not
        // split.
        if (Restart && (h < 1e-20 || StepIndex % 2 == 0))
        {
            // A grid point missed by less than a tenth of a step is taken as now: s * p = 8.05
            // gives 9 - 8.05 = 0.95 > 0.9, so g becomes 8, while 8.5 keeps 9.
            double g = std::ceil(s * p);
            if (g - s * p > kLateGrid)
                g -= 1.0;
            // Shuffled patterns begin on an even grid point, so 9 becomes 8. Its time may already
            // have passed, and the step then plays at offset 0.
            if (h >= 1e-20)
                g = 2.0 * std::trunc(g / 2.0);
            Restart = false;
            StepIndex = 0;
            std::fill(std::begin(Counters), std::end(Counters), 0);
            NextStepTime = g / s;
        }
        // Compared before it becomes an integer: a step far ahead never overflows the conversion.
        const double ahead = (NextStepTime - p) * beat;
        if (!(ahead < n))
            break;
        const int32_t offset = ahead > 0.0 ? int32_t(ahead) : 0;
        // The step after an even one comes 1 + h later, the one after an odd step is back on the
        // straight grid: h = 1/3 gives the times 8, 9.33, 10. Nearest removes the rounding error
        // of dividing by s, so it cannot build up.
        const double following =
            StepIndex % 2 == 0 ? Nearest(s * NextStepTime) + 1.0 + h : Nearest(s * NextStepTime - h) + 1.0;
        if (heldCount < 0)
            heldCount = CollectHeld(held);
        if (heldCount > 0)
            PlayStep(held, heldCount, offset, NextStepTime, following / s, beat);
        NextStepTime = following / s;
        StepIndex = (StepIndex + 1) % steps;
    }
    return passed;
}

int32_t YArp::CollectHeld(uint8_t* notes) const
{
    int32_t count = 0;
    for (int note = 0; note < NoteCount; ++note)
        if (GetHeldCount(0, note) > 0)
            notes[count++] = uint8_t(note);
    return count;
}

int32_t YArp::GeneratorPosition(int row, int32_t total)
{
    const int32_t length = std::clamp(SequenceLength.integer.value, 1, Columns);
    // The limit is checked before the counter is used, as total can shrink between two steps when
    // keys are released.
    int32_t& c = Counters[row - Up];
    switch (row)
    {
    case Up:
    case Down:
        if (c >= std::min(total, length))
            c = 0;
        return c++;
    case UpBy2:
    case DownBy2:
        // Even positions are followed by odd ones.
        if (c >= std::min(total, length))
            c = c % 2 == 1 ? 0 : std::min(total - 1, 1);
        // With total 5 the counter gives 0, 2, 4, 1, 3 and then 0 again.
        c += 2;
        return c - 2;
    case UpDown:
    {
        if (c >= std::min(2 * total - 2, length))
            c = 0;
        // With total 4 the positions are 0, 1, 2, 3, 2, 1: neither end repeats. With total 1 the
        // limit is 0, so each step starts again at 0.
        const int32_t position = c < total ? c : (total - 2) - std::abs(total - c);
        ++c;
        return position;
    }
    default:
    {
        if (c >= std::min(2 * total, length))
            c = 0;
        // Here both ends sound twice: total 3 gives 0, 1, 2, 2, 1, 0.
        const int32_t position = c < total ? c : (total - 1) - std::abs(total - c);
        ++c;
        return position;
    }
    }
}

void YArp::PlayStep(const uint8_t* held, int32_t count, int32_t offset, double stepTime, double nextTime,
                    double beat)
{
    const int column = StepIndex;
    const int octaveRow = FirstRow(OctaveMatrix, OctaveRows, column);
    // Row 2 leaves the octave alone, row 0 raises it by two; an empty column lowers it by three.
    const int32_t shift = octaveRow >= 0 ? 2 - octaveRow : -3;
    const int velocityRow = FirstRow(VelocityMatrix, FactorRows, column);
    const double velocityFactor = velocityRow >= 0 ? 1.0 - 0.25 * velocityRow : 0.0;
    const int lengthRow = FirstRow(LengthMatrix, FactorRows, column);
    const double lengthFactor = lengthRow >= 0 ? 1.0 - 0.25 * lengthRow : 0.0;
    const int probabilityRow = FirstRow(ProbabilityMatrix, FactorRows, column);
    // A note sounds when a draw of 0 ... 4 does not exceed this number: row 0 always plays, row 3
    // two times in five, an empty column once in five.
    const uint32_t probability = probabilityRow >= 0 ? uint32_t(4 - probabilityRow) : 0;

    const int32_t octaves = std::clamp(Octaves.integer.value, 1, 5);
    const int32_t total = count * octaves;
    const double offTime = stepTime + (nextTime - stepTime) * lengthFactor * NoteLength.number.value;
    const double lengthSamples = (offTime - stepTime) * beat;
    // Two samples short of the full length, so that a full-length note ends before the next step
    // begins, but never under one sample.
    const int32_t length =
        std::max(1, (lengthSamples < 2147483647.0 ? int32_t(lengthSamples) : 2147483647) - 2);

    const auto emit = [&](int32_t heldIndex, int32_t transposition)
    {
        const int32_t source = held[heldIndex];
        const int32_t note = source + transposition + 12 * shift;
        if (note < 0 || note > 127)
            return;
        if (Draw() % 5 > probability)
            return;
        const double velocity = IgnoreVelocity ? velocityFactor : velocityFactor * NoteVelocities[source];
        SendNote(offset, stepTime, note, true, velocity);
        // The note-off goes at once, even when its offset lies beyond this block.
        SendNote(offset + length, offTime, note, false, velocity);
    };
    // A position p of the full sequence: held note p mod N, raised by whole octaves.
    const auto emitPosition = [&](int32_t position, bool mirrored)
    {
        // With 3 held notes and 2 octaves, position 4 is the second note an octave up; mirrored it
        // is the second note untransposed, and position 0 is the highest note an octave up.
        const int32_t index = position % count;
        const int32_t octave = position / count;
        if (mirrored)
            emit(count - 1 - index, 12 * ((octaves - 1) - octave));
        else
            emit(index, 12 * octave);
    };

    for (int row = 0; row < NoteRows; ++row)
    {
        if (NoteMatrix[row * Columns + column] == 0)
            continue;
        if (row < FirstNote)
            emit(0, 12 - row);
        else if (row < Random)
            emit((row - FirstNote) % count, 0);
        else if (row == Random)
            emitPosition(int32_t(Draw() % uint32_t(total)), false);
        else if (row == All)
        {
            for (int32_t i = 0; i < count; ++i)
                emit(i, 0);
        }
        else
            emitPosition(GeneratorPosition(row, total), row == Down || row == DownBy2);
    }
}

void YArp::SendNote(int32_t offset, double time, int32_t note, bool on, double velocity)
{
    YMIDINoteEvent event;
    event.offset = offset;
    event.time = time;
    event.channel = 0;
    event.note = uint8_t(note);
    event.kind = on ? YMIDINoteEvent::KindNoteOn : YMIDINoteEvent::KindNoteOff;
    event.value = velocity;
    Owner->DispatchNote(event);
    Owner->ProcessNotePerformCore(event, true);
    Owner->YMIDIOutBase::SendNote(offset, 0, note, on, velocity);
}

// --- Random fills -------------------------------------------------------------------------------------

void YArp::RandomizeNoteMatrix()
{
    std::fill(std::begin(NoteMatrix), std::end(NoteMatrix), uint8_t(0));
    const uint32_t generators = Monophonic ? 1u : (Draw() & 3u) + 1u;
    // Either the sequence generators alone, or with the first notes and the random one.
    const bool wide = YRandomCoin();
    for (int column = 0; column < Columns; ++column)
        for (uint32_t g = 0; g < generators; ++g)
        {
            // Several draws may hit the same row, so a column can end with fewer rows than
            // generators but is never empty.
            const uint32_t number = Draw();
            const int row = wide ? int(number % 12) + 12 : int(number % 6) + 18;
            NoteMatrix[row * Columns + column] = 1;
        }
}

void YArp::RandomizeOctaveMatrix()
{
    std::fill(std::begin(OctaveMatrix), std::end(OctaveMatrix), uint8_t(0));
    for (int column = 0; column < Columns; ++column)
    {
        const double v = double(Draw() % 9);
        // v = 0 ... 8 give the rows 4, 3, 2, 2, 2, 2, 2, 1, 0: no shift five times in nine.
        const double curve =
            -0.0291311221215 * v * v * v + 0.349580668818 * v * v - 1.45887476974 * v + 4.09486225942;
        const int row = int(std::clamp(Nearest(curve), 0.0, 4.0));
        OctaveMatrix[row * Columns + column] = 1;
    }
}

void YArp::RandomizeMatrix(uint8_t* matrix)
{
    std::fill(matrix, matrix + FactorRows * Columns, uint8_t(0));
    for (int column = 0; column < Columns; ++column)
    {
        // Row 0 comes up three times in four: 2/3 directly and 1/3 * 1/4 through the second draw.
        int row = 0;
        if (Draw() % 3 == 0)
            row = int(Draw() & 3u);
        matrix[row * Columns + column] = 1;
    }
}

void YArp::RandomizeAll()
{
    RandomizeNoteMatrix();
    RandomizeOctaveMatrix();
    RandomizeMatrix(VelocityMatrix);
    RandomizeMatrix(LengthMatrix);
    if (YRandomCoin())
        RandomizeMatrix(ProbabilityMatrix);
    else
        ResetFactorMatrix(ProbabilityMatrix);
}
