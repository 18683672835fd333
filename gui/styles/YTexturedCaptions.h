// YTexturedStyle::ControlCaptionInstance: the caption panel and caption buttons the textured style gives
// a captioned control.
#pragma once

#include "core/events/YEventTarget.h"
#include "gui/controls/YControlEvents.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"

class YCaptionButton;

// What a captioned control carries under the tag "CCDE" (owned by the tag): the caption panel, an
// unframed transparent overlay child of the control that holds the standard caption buttons (close,
// maximize, minimize, collapse, help) and the controls shown for the control's own caption buttons, laid
// from the right edge leftwards. The panel and the buttons belong to the control tree; the panel tells
// the instance when it goes. Main thread, under the window's lock.
class YTexturedStyle::ControlCaptionInstance : public YEventTarget
{
public:
    // The caption band's child: it measures the caption text and clears the instance's references when
    // it is deleted.
    class YCaptionPanel : public YPanel
    {
    public:
        YCaptionPanel(YControl* parent, ControlCaptionInstance* instance, const CaptionDescription* caption);
        ~YCaptionPanel() override;
        // The caption text's width in the caption font (or the caption content's) plus the content's left
        // and right borders plus 8; the band's height less the content's top and bottom borders.
        YVector2DT<int> GetContentSize() override;

        ControlCaptionInstance* instance;
        const CaptionDescription* caption;
        YTexturedStyle* style = nullptr;
    };

    // A button on the caption panel. One shown for a caption button forgets that caption button's
    // references when it is deleted.
    class YCaptionButtonControl : public YButton
    {
    public:
        YCaptionButtonControl(YControl* parent, const YString& id, const YContent& content);
        ~YCaptionButtonControl() override;

        // The caption button it shows; null for a standard button.
        YCaptionButton* source = nullptr;
    };

    // The record under "CSBC" on a caption button (owned by the tag): the control shown for it, deleted
    // with the record; its click and right click reach the caption button at once.
    class SpecialCaptionButtonTag : public YEventTarget
    {
    public:
        explicit SpecialCaptionButtonTag(YCaptionButton* button);
        ~SpecialCaptionButtonTag() override;
        void OnButtonClick(YOnClickParams* params);

        YCaptionButton* button;
        YCaptionButtonControl* control = nullptr;
    };

    // Creates the caption panel on the control with the caption description (may be null).
    ControlCaptionInstance(YControl* control, const CaptionDescription* caption);
    ~ControlCaptionInstance() override;

    // Places the panel and shows, hides or creates the standard buttons and the controls of the control's
    // caption buttons; a control without caption description gets its panel hidden.
    void UpdateButtons(YTexturedStyle& style, YControl* control);
    // Deletes the controls shown for the caption buttons, then the panel with its standard buttons.
    void Remove(YControl* control);

    YCaptionPanel* panel = nullptr;
    YCaptionButtonControl* closeButton = nullptr;
    YCaptionButtonControl* minimizeButton = nullptr;
    YCaptionButtonControl* maximizeButton = nullptr;
    YCaptionButtonControl* helpButton = nullptr;
    YCaptionButtonControl* collapseButton = nullptr;
    int32_t placedButtons = 0;

private:
    using Handler = void (ControlCaptionInstance::*)(YOnClickParams*);
    // Hides the button when not shown; else shows it (creating it at the first showing) on a new right
    // layout of the panel, after an 8-pixel gap when asked.
    void UpdateButton(YCaptionButtonControl*& button, bool shown, const YString& name,
                      const YContent& content, Handler click, bool gapBefore);
    void OnClose(YOnClickParams* params);
    void OnMaximize(YOnClickParams* params);
    void OnMinimize(YOnClickParams* params);
    void OnCollapse(YOnClickParams* params);
    void OnHelp(YOnClickParams* params);
    void OnPanelDoubleClick(YOnClickParams* params);

    YControl* m_control;
};
