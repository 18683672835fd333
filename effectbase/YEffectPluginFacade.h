// YEffectPluginFacade: the one narrow interface through which host format adapters drive a plug-in object.
#pragma once

#include "core/containers/YStringList.h"
#include "effectbase/YThreadBlockMarks.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YPluginArgumentCell.h"
#include "plugin/midi/YMIDIProcessor.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>
#include <vector>

class YAudioEffectPluginToAudioPluginAdapter;
class YAudioPluginAdapter;
class YEffectEditorWindow;
class YEffectPluginFacadeLink;
class YMemoryStream;
class YWindow;
class YXmlItem;

// What the creation function hands to Initialize and sets afterwards.
struct YPluginIdentity
{
    // The plug-in's name (also the family of its presets), the product and preset family names, the maker.
    YString name;
    YString productName;
    YString presetFamilyName;
    YString makerName;
    // The product's exported factory and command entry of its DSP object.
    YPluginEntry factory = nullptr;
    int32_t editorWidth = 100;
    int32_t editorHeight = 100;
    YString versionText;
    int32_t versionNumber = 0;
    YString productPageAddress;
};

// A host format adapter owns one facade per plug-in instance and reaches the plug-in object only
// through it: processing, parameters, state, latency and tail, MIDI, programs and the editor. The facade
// owns the plug-in object (and through it everything of the instance) and deletes it with itself.
//
// Threads, as the host formats call: the set-up, parameter texts, state, programs, editor and Idle on the
// host's main thread; SetTransport, the scheduling operations and ProcessBlock on its audio thread (never
// allocating, locking only the processing lock, never throwing); GetParameter / SetParameter and the value
// texts on any thread, under the processing lock (between blocks); SaveState holds it for the copy. No
// operation lets an exception out but those named "OrThrow". The main-thread work among them (creation,
// destruction, state, programs, the editor, Idle) runs under the main thread's work lock
// (YMessageThread::GetWorkLock, the module timer's tick lock), so it is ordered with the ticks of whichever
// thread drives the main run loop (the library's message thread).
class YEffectPluginFacade
{
public:
    // Initializes `plugin` with the identity and sets its version texts. Null (the object destroyed) when
    // the creation failed; a plug-in whose DSP object could not be made ("Error creating plugin.") is
    // returned without channels or parameters.
    static std::unique_ptr<YEffectPluginFacade>
    Create(std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter> plugin, const YPluginIdentity& identity);
    ~YEffectPluginFacade();
    YEffectPluginFacade(const YEffectPluginFacade&) = delete;
    YEffectPluginFacade& operator=(const YEffectPluginFacade&) = delete;

    // --- Connection ---------------------------------------------------------------------------------------

    // The host format adapter's call-backs (not owned; it outlives the facade), the host's name and the
    // format it is driven in. The plug-in object reaches the adapter through the facade's link
    // (YEffectPluginFacadeLink): the user's changes in the editor arrive as edit gestures (BeginEdit, the
    // values, EndEdit), loads as the changed values only. Main thread, before processing.
    void SetAdapter(YAudioPluginAdapter* adapter);
    void SetHost(const YString& hostName, YHostFormat format);

    // --- Buses, channels and MIDI
    // ------------------------------------------------------------------------------

    // Inline: every VST 3 block asks.
    int32_t GetInputBusCount() const { return m_audioPlugin->GetInputBusCount(); }
    int32_t GetOutputBusCount() const { return m_audioPlugin->GetOutputBusCount(); }
    int32_t GetChannelsPerBus() const;
    const YStringList& GetInputChannelNames() const;
    const YStringList& GetOutputChannelNames() const;
    bool ReceivesMIDI() const;
    bool SendsMIDI() const;
    // An old host takes at most `inputs` and `outputs` channels with `perBus` per bus: the channel names are
    // cut to those counts and the channels per bus set. Main thread, before processing is prepared.
    void LimitChannels(int32_t inputs, int32_t outputs, int32_t perBus);

    // --- Processing set-up (main thread, while the host does not process) ---------------------------------

    // Host channel counts (re-initialises when they change), sample rate in Hz, largest block in samples.
    void SetChannelCounts(int32_t inputs, int32_t outputs);
    void SetSampleRate(double rate);
    void SetMaximumBlockSize(int32_t samples);
    // Prepares processing for the configuration set (the host's resume / activate).
    void Resume();

    // --- Processing (audio thread)
    // -----------------------------------------------------------------------------

    // The host's transport for the coming block, and its loop (quarter notes, -1 without one).
    void SetTransport(const YHostTransport& transport) { m_audioPlugin->transport = transport; }
    void SetLoop(double start, double end)
    {
        m_audioPlugin->loopStart = start;
        m_audioPlugin->loopEnd = end;
    }
    // Whether the plug-in reads the host's transport at all.
    bool UsesHostTransport() const { return m_audioPlugin->wantsHostTransport; }
    // Of a plug-in that uses it, whether something reads it in the coming block (what its modulators, DSP
    // object, arpeggiator and queued events need now): a block without is spared the host's transport.
    // Asked before the block.
    bool ReadsHostTransport() const;
    // A MIDI message (four bytes) or a parameter change (index, 0 ... 1) at a sample offset of the coming
    // block.
    void ScheduleMIDIEvent(int32_t offset, const uint8_t* message);
    void ScheduleParameterChange(int32_t offset, int32_t index, double value);
    // One host block: channel pointer arrays of eight entries per bus; `replace` overwrites the outputs.
    void ProcessBlock(const float* const* inputs, float* const* outputs, int32_t count, bool replace)
    {
        ProcessBlock(inputs, outputs, count, replace, YThreadBlockMarks::OfThisThread());
    }
    // The same, with the calling thread's marks found already (YThreadBlockMarks::OfThisThread). Inline,
    // so that the adapter's block calls the plug-in object's directly. What the block sends to the host
    // (modulators, MIDI learn) goes to the format adapter as it comes.
    void ProcessBlock(const float* const* inputs, float* const* outputs, int32_t count, bool replace,
                      YThreadBlockMarks& marks)
    {
        const YThreadBlockMarks::BlockScope block(marks);
        m_audioPlugin->ProcessBlock(inputs, outputs, count, replace);
    }
    // Bypass from sample `offset` of the next block on; the change fades over 10 ms (replacing blocks).
    void SetBypass(bool bypassed, int32_t offset = 0);
    bool IsBypassed() const;

    // --- Latency and tail
    // ------------------------------------------------------------------------------------------

    // Host samples.
    int32_t GetLatency();
    // Host samples; all bits set for an endless tail.
    uint32_t GetTailLength();

    // --- Parameters (values normalised to 0 ... 1)
    // ------------------------------------------------------------

    int32_t GetParameterCount();
    double GetParameter(int32_t index);
    // The host's change of a parameter. Refused while the user edits that parameter in the editor (the
    // drag wins); ScheduleParameterChange refuses the same way.
    void SetParameter(int32_t index, double value);
    // Ignores changes below 1e-7.
    void SetParameterIfChanged(int32_t index, double value);
    // The automation hold: while it is above 0 the plug-in sends no automation and the adapters drop the
    // host's changes as echoes. Raised and lowered in pairs, never below 0; any thread.
    void RaiseAutomationHold();
    void LowerAutomationHold();
    bool IsAutomationHeld() const;
    YString GetParameterName(int32_t index);
    YString GetParameterID(int32_t index);
    YString GetParameterValueText(int32_t index);
    YString GetParameterValueTextFrom01(int32_t index, double value);
    double ParseParameterValueText(int32_t index, const YString& text);
    YString GetParameterUnits(int32_t index);
    int32_t GetParameterType(int32_t index);
    // The value the parameter has in a fresh instance (taken when the facade was made), so that a host's
    // reset gives what a new instance plays; the parameter's own default beyond those taken.
    double GetParameterDefaultValue(int32_t index);
    // Steps of a discrete parameter (0: continuous) and whether each step has a name.
    int32_t GetParameterStepCount(int32_t index);
    bool HasParameterNamedSteps(int32_t index);
    // The group hosts show the parameter in ("Filter 1", "LFO 1 - Envelope"; empty at the top).
    YString GetParameterGroupName(int32_t index);

    // --- Programs
    // --------------------------------------------------------------------------------------------------

    // The factory presets offered as host programs.
    int32_t GetProgramCount() const;
    YString GetProgramName(int32_t index) const;
    void SelectProgram(int32_t program);

    // --- State
    // -----------------------------------------------------------------------------------------------------

    // What a state document may hold: its text after inflating (bytes), its elements and attributes
    // together. The product with every host parameter set and all eight states A to H filled writes
    // about 27,000 nodes and 600 KB; a document beyond the limits is refused before anything is loaded,
    // so that no chunk costs more than a bounded time (tens of milliseconds) and memory (tens of MB).
    static constexpr int64_t kMaxStateSize = int64_t(2) << 20;
    static constexpr int64_t kMaxStateNodes = 50000;

    // The plug-in's state as the element "settings". A part of the state that fails to store fails the
    // whole save: this throws what it threw (a YException, std::bad_alloc ...), `settings` then holding
    // part of the state, which is no state to hand over. The plug-in is as before and saves again.
    void SaveStateOrThrow(YXmlItem& settings);
    // The same without letting the failure out: false when the save failed.
    bool SaveState(YXmlItem& settings);
    // Loads a "settings" element under the plug-in's three locks (blocks meanwhile pass through), then
    // re-initialises processing. An element of another name is no state of the plug-in: false, nothing
    // changes. False too when loading failed (the plug-in keeps what it could load).
    bool LoadState(YXmlItem& settings);
    // Whether LoadState can fail after it changed part of the state (the plug-in object lets a failure of
    // its loading out). When not, a caller that must undo a failed load needs no saved state for it.
    bool CanFailLoadingMidway() const;
    // The state as bytes: the "settings" document in UTF-8, deflated at level 9. A document whose text is
    // the one deflated last gives the bytes kept of it (the same bytes, without deflating again). Throws
    // what a failed save threw (SaveStateOrThrow, or memory running out while writing): a host format
    // answers it as its failure, never with bytes.
    std::vector<uint8_t> SaveStateBytesOrThrow();
    // The same without letting the failure out: no bytes (an empty vector) when the save failed; a saved
    // state is never empty.
    std::vector<uint8_t> SaveStateBytes();
    // Reads deflated or plain state bytes; false for bytes that hold no readable document (nothing changes).
    bool LoadStateBytes(const uint8_t* bytes, size_t size);
    // Parses deflated or plain state bytes into `settings` within kMaxStateSize and kMaxStateNodes,
    // refusing a truncated document. False (`settings` then undefined) for bytes that hold no complete
    // "settings" document within those limits. Never throws.
    static bool ReadStateDocument(const uint8_t* bytes, size_t size, YXmlItem& settings);
    // ReadStateDocument for this plug-in: bytes that are the ones SaveStateBytes gave last are read from
    // the text they were deflated from, with the same limits and result, without inflating; from their
    // second reading on, `settings` is a copy of the document the first one parsed (until SaveStateBytes
    // gives other bytes). Under the main thread's work lock (the documents share their texts). Never
    // throws.
    bool ReadOwnStateDocument(const uint8_t* bytes, size_t size, YXmlItem& settings);
    // The document to load for state bytes. Bytes that are the ones SaveStateBytes gave last are, from
    // their second reading on, read as the document their first reading parsed, itself rather than a
    // copy: lent, held in `lent` (so that a save during the load does not free it), `settings` left as it
    // is. Any other bytes are read into `settings` by ReadOwnStateDocument. Null for bytes that hold no
    // readable document. A lent document is to be left as it is: EndStateDocument after the load sees
    // whether it was. Under the main thread's work lock. Never throws.
    YXmlItem* ReadStateDocumentToLoad(const uint8_t* bytes, size_t size, YXmlItem& settings,
                                      std::shared_ptr<YXmlItem>& lent);
    // After a load of what ReadStateDocumentToLoad answered: a lent document that the load changed is
    // dropped, and later readings of those bytes get copies of their own again (until SaveStateBytes
    // gives other bytes). `lent` is emptied. Under the main thread's work lock.
    void EndStateDocument(std::shared_ptr<YXmlItem>& lent);

    // --- Editor
    // ----------------------------------------------------------------------------------------------------

    // Whether the plug-in offers an editor (a window system exists or the display can be opened), and its
    // size in pixels.
    bool HasEditor() const;
    void GetEditorSize(int32_t& width, int32_t& height) const;
    // Makes the editor window of the editor's size on the first call (kept until DestroyEditor or the
    // facade goes); false when no window system could be made or the content failed.
    bool CreateEditor();
    // Embeds the editor window into the host's native window (an X11 window id), lays it out, marks the
    // editor open and shows it; false without an editor window.
    bool AttachEditorWindow(uint64_t parent);
    // Lays out, opens and shows the editor window as a view of its own that the host puts into its window;
    // its native window (an X window id), 0 without an editor window.
    uint64_t OpenEditorView();
    // The host shows or hides the editor; hiding takes the window out of the host's and keeps it.
    void SetEditorOpen(bool open);
    void DestroyEditor();
    // The host gave the editor window this size: it takes it and repaints (not asked back of the host).
    void ResizeEditor(int32_t width, int32_t height);
    // The host's editor idle or run loop timer: the sub-system windows a load released are deleted, then
    // display events, then the main run loop's due ticks.
    void PumpEditor();
    // The display connection's descriptor a host run loop watches for the editor; -1 without one.
    int GetEditorDescriptor() const;
    // The editor window; null before CreateEditor.
    YWindow* GetEditorWindow() const;

    // --- Main thread
    // -----------------------------------------------------------------------------------------------

    // The host's idle or timer tick: runs what the audio thread left for the main thread.
    void Idle();

    // The plug-in object behind the facade (the product's own code and tests; host formats do not use it).
    YAudioEffectPluginToAudioPluginAdapter& GetPlugin() { return *m_plugin; }

private:
    explicit YEffectPluginFacade(std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter> plugin);

    std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter> m_plugin;
    // The same object as the plug-in, for the calls of every block that are made inline.
    YAudioPlugin* m_audioPlugin = nullptr;
    // The editor window, made through the plug-in object's editor seam.
    std::unique_ptr<YEffectEditorWindow> m_editor;
    std::vector<double> m_startingValues;
    // Between the plug-in object and the host format adapter (made with the facade).
    std::unique_ptr<YEffectPluginFacadeLink> m_link;
    // The text of the state document deflated last and its deflated bytes (SaveStateBytes), and the
    // stream the text is written into.
    std::vector<uint8_t> m_savedText;
    std::vector<uint8_t> m_savedBytes;
    // The document of the last save whose text is m_savedText (none while there is no such pair): a save
    // whose document has the same content writes the same text, so it gives the kept bytes without
    // writing. It shares its texts with what the plug-in keeps: it lives and dies under the main
    // thread's work lock.
    std::unique_ptr<YXmlItem> m_savedTree;
    std::unique_ptr<YMemoryStream> m_textStream;
    // Whether bytes are the ones SaveStateBytes gave last.
    bool IsSavedBytes(const uint8_t* bytes, size_t size) const;
    // The document parsed from m_savedText, once ReadOwnStateDocument read it (hosts give back the state
    // they asked for again and again); none while that text has not been read since it was deflated.
    // Its change marks are cleared when it is made.
    std::shared_ptr<YXmlItem> m_savedDocument;
    // Whether m_savedDocument is lent to loads (ReadStateDocumentToLoad): until a load changed it.
    bool m_lendSavedDocument = true;
};
