// YADSR: delay-attack-hold-decay-sustain-release envelope with curved stages, custom shapes and tremolo.
#pragma once

#include "dsp/YTempoSyncNames.h"
#include "dsp/envelopes/YEnvelope.h"
#include "dsp/envelopes/YEnvelopeComputer.h"
#include "presets/YPresetBase.h"
#include "text/strings/YString.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YSignalGenerator;
class YSynchronizer;
struct YStoreContext;

// The envelope of the modulators: settings in seconds are rendered into a YEnvelope over ticks (units of
// `rate`) and evaluated by a YEnvelopeComputer; each playing note keeps a VoiceState with its own copy of
// the computer, so a change of settings reaches the next start of a voice, not a playing one. A tremolo
// subtracts a periodic dip read from a signal generator's table, at a free or tempo-synchronised rate.
//
// Threads: Update, PrepareTremolo and Store belong to the owner's thread; Update holds the owner's lock when
// one is set (SetLock), Store runs under the owner's storage locks; voices are started, released and advanced
// on the owner's processing thread. StartVoice, Release and AdvanceVoice never lock, throw or allocate once
// the voice was prepared (PrepareVoice) for the rendered envelope's size; Update allocates only when the
// rendered envelope grows beyond what it has held. Preset management (the "YADSR" preset family) belongs to
// the preset subsystem, which reaches the settings through Store and OnRandomize.
class YADSR
{
public:
    // One playing note.
    struct VoiceState
    {
        // Phase ends in ticks, copied from the ADSR at the start: delay, attack, hold, decay, sustain point
        // and release end.
        double D = 0, A = 0, H = 0, E = 0, S = 0, R = 0;
        double tremoloFadeInIncrement = 1;
        double releaseIncrement = 1;
        // The voice's own copy of the rendered envelope.
        YEnvelopeComputer computer;
        bool inRelease = false;
        bool releasePending = false;
        bool finished = true;           // a voice that never started counts as finished
        double position = -1e21;        // ticks; negative while the start is pending
        double releaseCountdown = 1e50; // ticks until a pending release begins
        double releaseScale = 1;
        double tremoloPhase = 0; // cycles, 0..1
        double tremoloFade = 0;  // 0..1
    };

    // Tempo-sync names: 25 entries "Off", "32", "32 T", ... "1/64 T".
    static constexpr int32_t kTempoSyncCount = kYTempoSyncCount;

    // The defaults, a tremolo generator with its defaults and the custom envelopes: attack (0, 0) -
    // (0.5, 1) - (1, 0.5), release (0, 1) - (1, 0). Renders. Allocates.
    YADSR();
    YADSR(const YADSR&) = delete;
    YADSR& operator=(const YADSR&) = delete;
    virtual ~YADSR();

    // --- Settings (times in seconds) ----------------------------------------------------------------------

    double delay = 0;
    double attack = 0.01;
    double hold = 0;
    double decay = 0.01;
    double release = 0.05;
    double tremoloFadeIn = 0;
    double sustain = 0.5; // level 0..1
    double smoothing = 0; // smoothing share of the corners
    double holdLevel = 1; // level 0..1
    double tremoloDepth = 0;
    double attackShape = 0; // curvatures -1..1
    double decayShape = 0;
    double releaseShape = 0;
    double tremoloRate;    // log10 of Hz; default log10 6
    double rate = 30000;   // ticks per second, set by the owner
    double tempo = 120;    // beats per minute, set by the owner
    int32_t tempoSync = 0; // index of the tempo-sync names, 0 "Off"
    bool customShape = false;
    YEnvelope customAttack;  // x 0..1 over the attack time
    YEnvelope customRelease; // x 0..1 over the release time
    bool immediateRelease = true;
    bool tremoloInDecayStage = false;
    bool tremoloInReleaseStage = false;
    bool tremoloRandomPhase = false;
    // The preset the envelope shows as current; stored with the settings ("CurrentPresetID"), so a
    // reopened envelope names it again. The owner's preset manager points its current preset here.
    YCurrentPreset currentPreset;

    // The tremolo's shape (owned), made when first asked for here (the owner's thread, never the
    // processing thread). Until then the tremolo reads the default shape's table and Store saves the
    // default shape, so an envelope whose shape nobody edits or loads carries no generator of its own.
    YSignalGenerator& GetTremoloShape();
    // The tremolo's shape, or the process's one default shape (read only) while none was made.
    const YSignalGenerator& GetTremoloShape() const;
    // The owner's lock that Update and Store hold (null: none). Not owned.
    void SetLock(YSynchronizer* lock) { m_lock = lock; }
    YSynchronizer* GetLock() const { return m_lock; }

    // --- Rendering ----------------------------------------------------------------------------------------

    // Renders the envelope from the settings and prepares the tremolo; call after every change of the
    // settings, the rate or the tempo. Holds the lock, if any, for its whole run.
    void Update();
    // Stores the tempo and recomputes the tremolo's phase increment, depth and fade increments.
    void PrepareTremolo(double beatsPerMinute);
    // The host tempo (PrepareTremolo); a negative tempo keeps the free rate.
    void SetTempo(double beatsPerMinute) { PrepareTremolo(beatsPerMinute); }

    // Phase ends in ticks of the last Update.
    double GetDelayEnd() const { return m_D; }
    double GetAttackEnd() const { return m_A; }
    double GetHoldEnd() const { return m_H; }
    double GetDecayEnd() const { return m_E; }
    double GetSustainPoint() const { return m_S; }
    double GetReleaseEnd() const { return m_R; }
    double GetReleaseIncrement() const { return m_releaseIncrement; }
    double GetTremoloFadeInIncrement() const { return m_tremoloFadeInIncrement; }
    double GetTremoloPhaseIncrement() const { return m_tremoloPhaseIncrement; }
    bool IsTremoloActive() const { return m_tremoloActive; }
    // The envelope of the last Update (x in ticks) and its computer.
    const YEnvelope& GetRenderedEnvelope() const { return m_rendered; }
    const YEnvelopeComputer& GetComputer() const { return m_computer; }

    // --- Voices -------------------------------------------------------------------------------------------

    // Sizes the voice's computer for the rendered envelope, so that starting it allocates nothing.
    // Owner's thread; call after Update when voices are made or the envelope grew.
    void PrepareVoice(VoiceState& voice) const;
    // (Re)starts a voice `offset` ticks from now. A voice that still sounds before its hold end keeps its
    // place; one beyond it restarts its attack at the level it has now.
    void StartVoice(VoiceState& voice, double offset);
    // Asks a voice to release `offset` ticks from now (at once when `allowImmediate` and the
    // immediate-release setting are on; otherwise after its decay end). A voice not sounding finishes.
    void Release(VoiceState& voice, bool allowImmediate, double offset) const;
    // The voice's value now (0..1 and more), then advances it by dt ticks. Finished voices give 0.
    double AdvanceVoice(VoiceState& voice, double dt) const;

    // --- Storage and presets ------------------------------------------------------------------------------

    // Stores the settings into the context's item or loads them from it, by the context's direction;
    // loading ends with Update. Sub-items "EnvelopeAttack" and "EnvelopeRelease" (custom shape) and
    // "TremoloShape", then the current preset. Throws what the envelope and generator storage throw.
    virtual void Store(YStoreContext& context);
    // Called by the preset randomiser after it chose random settings: two times in three the tremolo is
    // switched off (depth 0).
    virtual void OnRandomize();

    // The index of a tempo-sync name, ignoring case and accents; empty or unknown text gives 0.
    static int32_t ParseTempoSync(const YString& text);
    // The tempo-sync name of an index; indexes outside 0..24 give "Off".
    static YString GetTempoSyncName(int32_t index);

private:
    // Writes a point of the rendered envelope, reusing point objects.
    YEnvelope::Point& SetPoint(YEnvelope& target, int index);
    // Shortens the envelope to `count` points, keeping the removed point objects for reuse.
    void TrimPoints(YEnvelope& target, int count);
    void RenderStandard();
    void RenderCustom();
    // The tremolo shape's value at a phase (cycles), read with linear interpolation.
    double ReadTremolo(double phase) const;
    // Steps the shared random generator and answers x >> 16.
    static uint32_t DrawRandom();

    // The process's default tremolo shape: made by the first envelope's constructor, never changed.
    static YSignalGenerator& DefaultTremoloShape();

    std::unique_ptr<YSignalGenerator> m_tremoloShape;
    // What ReadTremolo reads: m_tremoloShape once made, the default shape before.
    std::atomic<const YSignalGenerator*> m_tremoloRead{nullptr};
    YSynchronizer* m_lock = nullptr;
    double m_D = 0, m_A = 0, m_H = 0, m_E = 0, m_S = 0, m_R = 0;
    double m_tremoloFadeInIncrement = 1;
    double m_releaseIncrement = 1;
    double m_tremoloPhaseIncrement = 0;
    double m_tremoloDepthInUse = 0;
    bool m_tremoloActive = false;
    YEnvelope m_rendered;
    YEnvelopeComputer m_computer;
    // The release shape scaled into ticks while rendering a custom shape.
    YEnvelope m_releaseCopy;
    // Point objects removed from the rendered envelopes, kept for the next render.
    YEnvelope::PointList m_sparePoints;
};
