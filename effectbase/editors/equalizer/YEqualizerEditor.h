// YEqualizerEditor: the editor part of one equalizer: its graphs, its graph editor, its band controls
// and its band settings window.
#pragma once

#include "core/events/YEventTarget.h"
#include "effectbase/editors/equalizer/YEqualizerBandGraph.h"
#include "effectbase/editors/equalizer/YEqualizerShapeGraph.h"
#include "graphics/YBitmap.h"
#include "gui/controls/YControlEvents.h"
#include "gui/graphs/YAreasGraphT.h"
#include "gui/graphs/YLineGraphVertical.h"
#include "values/YValueUnits.h"

#include <memory>
#include <vector>

class YDocumentationContext;
class YEqualizerAutomationAdapter;
class YEqualizerGraphEditor;
namespace YEqualizer
{
class YBandSettingsWindow;
}

// Everything the screen adds to one equalizer: the band graph, the auto-listen graph, two response
// curve layers (the second hidden), the frequency areas, the band and type images, the owner's per-band
// controls, the open band settings window and the graph editor ("EqEditor") while one exists. One per
// equalizer, made by its owner (the product's follower, a modulator's side chain) and deleted by it;
// the equalizer and the adapter (null: no host parameters) must outlive it. Construction attaches the
// adapter's editor refresh; destruction removes it. Main thread.
class YEqualizerEditor : public YEventTarget
{
public:
    YEqualizerEditor(YEqualizerBase& equalizer, YEqualizerAutomationAdapter* adapter);
    ~YEqualizerEditor() override;

    // A new graph editor "EqEditor" for the parent showing the graphs (the first call also loads the
    // band images); the parent owns it. The part forgets it before it is deleted.
    YGraphEditor* CreateEditor(YControl* parent);
    YGraphEditor* GetEditor() const;

    // A band moved in the graph: sends its changed parameters, rebuilds the filters, refreshes.
    void OnBandGraphChange(YOnItemParams<int>* params);
    // A right click on a band: its settings window.
    void OnBandGraphRightClick(YOnItemParams<int>* params);
    // Opens (or reopens for another band) the settings window of a band; it is deleted when it closes.
    void OpenBandSettings(int band);
    void OnBandSettingsClosed(YOnNotifyParams* params);
    // The editor's documentation call-back: a settings window of the first band, documented as a
    // sub-window of the editor's page and destroyed again.
    void DocumentBandSettings(YOnItemParams<YDocumentationContext*>* params);
    YEqualizer::YBandSettingsWindow* GetBandWindow() const { return m_bandWindow.get(); }

    // After an edit that needs no automation: rebuild, repaint, refresh.
    void OnBandChanged(YOnNotifyParams* params);
    // A band control changed: its kind (tag 2; all kinds without) of its band (tag 0) is sent, then the
    // filters are rebuilt and everything refreshed.
    void OnBandControlChanged(YOnNotifyParams* params);
    void SyncBandAutomation(YOnNotifyParams* params);
    // Actualises every control that shows a band, repaints the editor and the band window.
    void RefreshAllControls();
    // Enables band i's controls with the band, its gain controls with its type.
    void RefreshBandControls(int band);
    // The first curve in the style's graph colour 1, the second hidden.
    void SetCurveStyles();
    // Reads the areas from the equalizer's "Areas" item (after a load).
    void LoadAreas();
    // Gives the areas back to the equalizer's store.
    void StoreAreas();
    // The adapter's editor refresh: the editor and the band window show the bands again.
    void Refresh();

    // Value-control kind of the band window (0 sliders, 1 knobs, 2 buttons; -1 the style's).
    int32_t valueControlKind = -1;
    // The owner's per-band controls.
    std::vector<YControl*> bandControls[YEqualizerBase::BandCount];
    std::vector<YControl*> bandGainControls[YEqualizerBase::BandCount];

    YEqualizerBase& equalizer;
    YEqualizerAutomationAdapter* adapter;
    YEqualizerBandGraph bandGraph;
    YEqualizerAutoListenGraph autoListenGraph;
    YEqualizerShapeGraph curves[2];
    YAreasGraphT<YValueFrequencyLog> areasGraph;
    // The low-cut and high-cut markers over the equalizer's attached cut frequencies; built but not
    // added to the editor.
    YLineGraphVerticalLogFrequency lowCutLine;
    YLineGraphVerticalLogFrequency highCutLine;
    YBitmap bandImages[YEqualizerBase::BandCount];
    YBitmap typeImages[9];

private:
    friend class YEqualizerGraphEditor;
    // The band images, once, for the first editor (a missing one is shown in the error box over it).
    void LoadImages(YControl* parent);
    // The nine type images "eq" + the type's letters from the module's resources, at construction; a
    // failure leaves that image empty (a YException quietly, anything else traced as "Load band image").
    void LoadTypeImages();

    YEqualizerGraphEditor* m_editor = nullptr;
    std::unique_ptr<YEqualizer::YBandSettingsWindow> m_bandWindow;
    bool m_imagesLoaded = false;
};
