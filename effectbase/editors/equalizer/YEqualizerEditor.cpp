// YEqualizerEditor: making the graph editor, the band handlers, the refreshes and the band window.
#include "effectbase/editors/equalizer/YEqualizerEditor.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/equalizer/YBandSettingsWindow.h"
#include "graphics/YBandColorTable.h"
#include "gui/graphs/YGraphEditor.h"
#include "plugin/YEqualizerAutomationAdapter.h"
#include "text/locale/YValueTexts.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

#include <cmath>

// The equalizer's graph editor: tells its part before it goes, so that no refresh reaches it afterwards.
class YEqualizerGraphEditor : public YGraphEditor
{
public:
    // The part is passed by reference but kept as a pointer, so that Forget can cut the link
    // later.
    YEqualizerGraphEditor(YControl* parent, YEqualizerEditor& part)
        : YGraphEditor(parent, YString("EqEditor"))
        , m_part(&part)
    {
    }
    ~YEqualizerGraphEditor() override
    {
        // An older editor may be destroyed after a newer one has taken its place, and it must not
        // clear the pointer to the newer one.
        if (m_part != nullptr && m_part->m_editor == this)
            m_part->m_editor = nullptr;
    }
    // Called when the part is destroyed or makes another editor. Afterwards the destructor no
    // longer touches the part.
    void Forget() { m_part = nullptr; }

private:
    YEqualizerEditor* m_part;
};

namespace
{
YString GainText(YGraphEditor*, double value)
{
    return YStringFormatter(YString("{+0.2} dB")).AppendDouble(value);
}

YString PointInfoText(YGraphEditor* editor, YVector2DT<double> point)
{
    return YGetFrequencyTextFromLog(point.x) + YString("\n") + GainText(editor, point.y);
}

// The adapter stores a plain function and a context pointer. The context is the part itself,
// registered in its constructor and withdrawn in its destructor.
void RefreshHook(void* context)
{
    static_cast<YEqualizerEditor*>(context)->Refresh();
}

// Resource name of a type's image: "eq" and the stored name's letters (the 6 dB passes share the
// 12 dB images).
YString TypeImageName(int type)
{
    static const char* const names[9] = {"peak",    "lowshelf", "highshelf", "lowpass", "highpass",
                                         "lowpass", "highpass", "bandpass",  "notch"};
    // The table is indexed without a check, so the type must lie in 0 to 8. Types 3 and 5 both
    // give "eqlowpass", 4 and 6 "eqhighpass".
    return YString("eq") + YString(names[type]);
}
} // namespace

YEqualizerEditor::YEqualizerEditor(YEqualizerBase& equalizer_, YEqualizerAutomationAdapter* adapter_)
    : equalizer(equalizer_)
    , adapter(adapter_)
    , bandGraph(equalizer_)
    , autoListenGraph(equalizer_)
    , curves{YEqualizerShapeGraph(equalizer_), YEqualizerShapeGraph(equalizer_)}
    , areasGraph(YEqualizerBase::MinX, YEqualizerBase::MaxX)
{
    curves[1].mode = 1;
    lowCutLine.value = equalizer.highPassFrequency;
    highCutLine.value = equalizer.lowPassFrequency;
    // The graph borrows the part's own array. The images are still empty here, and until
    // LoadImages fills them the points are circles.
    bandGraph.images = bandImages;
    bandGraph.OnBandChange.AddHandler(this, &YEqualizerEditor::OnBandGraphChange);
    bandGraph.OnBandRightClick.AddHandler(this, &YEqualizerEditor::OnBandGraphRightClick);
    SetCurveStyles();
    LoadAreas();
    LoadTypeImages();
    // Registered last, so that a refresh can only reach a part that is fully set up.
    if (adapter != nullptr)
        adapter->SetEditorRefresher(&RefreshHook, this);
}

YEqualizerEditor::~YEqualizerEditor()
{
    // Withdrawn first, so that no refresh arrives while the part is being taken down.
    if (adapter != nullptr)
        adapter->SetEditorRefresher(nullptr, nullptr);
    // The band window goes first; the pointer is cleared before the window is deleted.
    std::unique_ptr<YEqualizer::YBandSettingsWindow> window = std::move(m_bandWindow);
    window.reset();
    if (m_editor != nullptr)
    {
        YEqualizerGraphEditor* editor = m_editor;
        m_editor = nullptr;
        // The graphs are members of this part, so an editor that outlives it must let go of them,
        // and its destructor must not reach back to the part.
        editor->Forget();
        editor->RemoveAllGraphs(true);
    }
}

YGraphEditor* YEqualizerEditor::GetEditor() const
{
    return m_editor;
}

void YEqualizerEditor::LoadImages(YControl* parent)
{
    if (m_imagesLoaded)
        return;
    // Set before loading, so there is one attempt only and the error messages do not return with
    // each new editor.
    m_imagesLoaded = true;
    YModule* module = YGetModuleInstance();
    if (module == nullptr)
        return;
    for (int k = 1; k <= YEqualizerBase::BandCount; ++k)
    {
        try
        {
            // Resource names count from 1 and the array from 0: "eqeqpoint1" goes to
            // bandImages[0].
            YResourceArchive::Resource* entry =
                module->Resources.GetResource(YString("eqeqpoint") + YString::FromInteger(k));
            // A missing resource is thrown so that it takes the same path as a damaged one.
            if (entry == nullptr)
                YThrow("Resource not found.", 0);
            bandImages[k - 1].LoadTGAFromArchive(*entry);
            bandImages[k - 1].Colorize(YBandColorTable::Get(k - 1), false, false);
        }
        catch (const YException& e)
        {
            // A partly loaded image is replaced by an empty one, which makes the band graph fall
            // back to a numbered circle.
            bandImages[k - 1] = YBitmap();
            YShowErrorMessage(e.message, parent);
        }
    }
}

void YEqualizerEditor::LoadTypeImages()
{
    YModule* module = YGetModuleInstance();
    if (module == nullptr)
        return;
    for (int t = 0; t < 9; ++t)
    {
        // Pictures already present are kept, so a repeated call only tries those still missing.
        if (typeImages[t].GetSize().x > 0)
            continue;
        bool loaded = false;
        // A missing or damaged type picture leaves its button with the text alone.
        YGuard("Load band image",
               [&]
               {
                   YResourceArchive::Resource* entry = module->Resources.GetResource(TypeImageName(t));
                   if (entry == nullptr)
                       return;
                   typeImages[t].LoadTGAFromArchive(*entry);
                   // Reached only when the load has succeeded. An early return leaves it false,
                   // and the picture is emptied below.
                   loaded = true;
               });
        if (!loaded)
            typeImages[t] = YBitmap();
    }
}

// The part keeps only a plain pointer to the new editor and does not delete it. The editor's
// destructor clears that pointer.
YGraphEditor* YEqualizerEditor::CreateEditor(YControl* parent)
{
    auto* editor = new YEqualizerGraphEditor(parent, *this);
    LoadImages(editor);
    // The band graph first: it takes a press on a band before the auto-listen layer can.
    editor->AddGraph(&bandGraph, false);
    editor->AddGraph(&autoListenGraph, false);
    editor->AddGraph(&curves[0], false);
    editor->AddGraph(&curves[1], false);
    editor->AddGraph(&areasGraph, false);
    bandGraph.GraphFlags.Set(GraphOnTop);
    curves[0].GraphFlags.Set(GraphOnTop);
    curves[1].GraphFlags.Set(GraphOnTop);
    areasGraph.GraphFlags.Set(GraphOnTop);
    editor->OnGenerateDoc.AddHandler(this, &YEqualizerEditor::DocumentBandSettings);
    editor->RangeX = {YEqualizerBase::MinX, YEqualizerBase::MaxX};
    // The same limits as the band graph's own gain range. The two have to agree, or the points
    // would not match the gain labels.
    editor->RangeY = {-24.0, 24.0};
    editor->RangeYRight = {-24.0, 24.0};
    editor->TextX = &YGraphEditor::FrequencyText;
    editor->TextY = &GainText;
    editor->TextYRight = &GainText;
    // Room for "+24.00 dB".
    editor->LabelWidthY = 56;
    editor->InfoTextFunction = &PointInfoText;
    editor->LabelSpacingX = 80;
    editor->Options.Set(YGraphEditor::ShowLabelsX);
    editor->Options.Set(YGraphEditor::ShowLabelsY);
    editor->MinimalClientSize = {300, 200};
    editor->SetHelp(YModuleHelp(YString("E_EqGraph")));
    // The previous editor (if any) no longer belongs to the part.
    if (m_editor != nullptr)
        m_editor->Forget();
    m_editor = editor;
    return editor;
}

// Only the first curve is shown. The second, set to mode 1 in the constructor, is added to the
// editor but stays hidden.
void YEqualizerEditor::SetCurveStyles()
{
    curves[0].ColorId = 1;
    curves[0].OwnColor.alpha = 0;
    curves[0].GraphFlags.Set(GraphVisible);
    curves[1].GraphFlags.Clear(GraphVisible);
}

void YEqualizerEditor::LoadAreas()
{
    const YXmlItem* stored = equalizer.GetAreasItem();
    if (stored == nullptr)
    {
        areasGraph.Clear();
        return;
    }
    // The stored item is const while the store context takes a modifiable one, so a copy is read.
    YXmlItem copy(*stored);
    YStoreContext context{0, &copy};
    areasGraph.Store(context);
}

void YEqualizerEditor::StoreAreas()
{
    auto item = std::make_unique<YXmlItem>(YString("Areas"));
    YStoreContext context{1, item.get()};
    areasGraph.Store(context);
    // An item without sub-items and attributes is stored as null, which LoadAreas takes as a
    // request to clear the areas.
    const bool empty = item->GetSubItemCount() == 0 && item->GetAttributeCount() == 0;
    equalizer.SetAreasItem(empty ? nullptr : std::move(item));
}

// Every edit in the graph arrives here: the adapter is told first, then the filters are rebuilt,
// then the controls show the result.
void YEqualizerEditor::OnBandGraphChange(YOnItemParams<int>* params)
{
    const int band = params->item;
    if (adapter != nullptr)
        adapter->SendChangedParameters(band, 0, 6);
    equalizer.UpdateFilters();
    RefreshAllControls();
}

void YEqualizerEditor::OnBandGraphRightClick(YOnItemParams<int>* params)
{
    OpenBandSettings(params->item);
}

void YEqualizerEditor::OpenBandSettings(int band)
{
    if (band < 0 || band >= YEqualizerBase::BandCount)
        return;
    // The pointer is moved out before the old window is deleted, so that a refresh during its
    // destruction finds null and not a half-destroyed window. This also happens when the same band
    // is opened again.
    std::unique_ptr<YEqualizer::YBandSettingsWindow> previous = std::move(m_bandWindow);
    previous.reset();
    m_bandWindow = std::make_unique<YEqualizer::YBandSettingsWindow>(equalizer.bands[band], *this, band);
    m_bandWindow->OnClose.AddHandler(this, &YEqualizerEditor::OnBandSettingsClosed);
    m_bandWindow->ShowWindow();
    m_bandWindow->BringToFront();
}

void YEqualizerEditor::DocumentBandSettings(YOnItemParams<YDocumentationContext*>* params)
{
    // The first band's window stands for all six; it lives only while it is documented.
    YEqualizer::YBandSettingsWindow window(equalizer.bands[0], *this, 0);
    window.ShowAndDocumentWindow(params->item, YString(), -1);
}

void YEqualizerEditor::OnBandSettingsClosed(YOnNotifyParams*)
{
    // Taken out of the member first, for the same reason as in OpenBandSettings.
    std::unique_ptr<YEqualizer::YBandSettingsWindow> window = std::move(m_bandWindow);
    window.reset();
}

// This path reports nothing to the adapter. Controls whose edits must reach it use
// OnBandControlChanged.
void YEqualizerEditor::OnBandChanged(YOnNotifyParams*)
{
    equalizer.UpdateFilters();
    if (m_editor != nullptr)
        m_editor->Invalidate();
    RefreshAllControls();
}

void YEqualizerEditor::OnBandControlChanged(YOnNotifyParams* params)
{
    SyncBandAutomation(params);
    RefreshAllControls();
}

void YEqualizerEditor::SyncBandAutomation(YOnNotifyParams* params)
{
    // A missing sender or band tag is accepted: nothing is sent to the adapter, but the filters
    // are still rebuilt.
    YControl* sender = params != nullptr ? static_cast<YControl*>(params->sender) : nullptr;
    YTagBase* bandTag = sender != nullptr ? sender->Tags.Find(0) : nullptr;
    if (bandTag != nullptr && adapter != nullptr)
    {
        // Tag 0 holds the band and tag 2 the kind of parameter. A kind of 3 is sent as the range 3
        // to 3; without a kind the range 0 to 6 is sent.
        YTagBase* kindTag = sender->Tags.Find(2);
        const int band = int(bandTag->GetValue());
        if (kindTag != nullptr)
            adapter->SendChangedParameters(band, int(kindTag->GetValue()), int(kindTag->GetValue()));
        else
            adapter->SendChangedParameters(band, 0, 6);
    }
    equalizer.UpdateFilters();
    if (m_editor != nullptr)
        m_editor->Invalidate();
}

void YEqualizerEditor::RefreshAllControls()
{
    // The controls in the lists are touched only while an editor exists. The band window is
    // refreshed either way.
    if (m_editor != nullptr)
    {
        for (auto& list : bandControls)
            for (YControl* control : list)
                control->Actualise();
        m_editor->Invalidate();
        for (int i = 0; i < YEqualizerBase::BandCount; ++i)
            RefreshBandControls(i);
    }
    if (m_bandWindow != nullptr)
        m_bandWindow->ActualiseValues();
}

void YEqualizerEditor::RefreshBandControls(int band)
{
    const YEqualizerBandPoint& p = equalizer.bands[band];
    for (YControl* control : bandControls[band])
        control->SetEnabled(p.enabled);
    // This pass runs second so that it has the last word on a gain control that is also in the
    // general list: in an enabled band whose type has no gain it ends up disabled.
    if (p.enabled)
        for (YControl* control : bandGainControls[band])
            control->SetEnabled(YAudioFilters::FilterTypeHasGain(p.type));
}

// The adapter's refresh comes through here. Unlike RefreshAllControls, it also updates the type
// buttons of an open band window, as the type may have changed from outside.
void YEqualizerEditor::Refresh()
{
    RefreshAllControls();
    if (m_bandWindow != nullptr)
        m_bandWindow->UpdateTypeButtons();
}
