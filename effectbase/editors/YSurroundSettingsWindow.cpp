// YVornaxisAudioEffectPlugin::SurroundSettingsWindow: the grid of channel switches and speaker names.
#include "effectbase/editors/YSurroundSettingsWindow.h"

#include "gui/layouts/YLayoutGrid.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "text/locale/YTranslationDictionary.h"

using Window = YVornaxisAudioEffectPlugin::SurroundSettingsWindow;

// Builds a grid of check boxes over the plug-in's surround channel requests and passes each toggle
// back to it. The boxes are bound to m_states, which the constructor fills from surroundRequested;
// one shared handler then compares the two and sends the differences through SetSurroundChannel.
// This table supplies the captions, one row per channel and one column per layout.
const char* const Window::SpeakerNames[8][3] = {
    {"L", "L", "L"},
    {"R", "R", "R"},
    {"C", "C", "C"},
    {"LFe", "LFe", "LFe"},
    {"L surr", "L surr", "L surr"},
    {"R surr", "R surr", "R surr"},
    {nullptr, "C surround", "L center"},
    {nullptr, nullptr, "R center"},
};

namespace
{
YContent Cell(const YString& text)
{
    return YContent(text, 24);
}
} // namespace

Window::SurroundSettingsWindow(YVornaxisAudioEffectPlugin& plugin)
    : YWindow(nullptr, YString("SurroundSettings"), YTranslate(YString("Surround settings")), 1)
    , Plugin(&plugin)
{
    auto* panel = new YPanel(this, YString("EnabledChannels"), true);
    SetClientControl(panel);
    auto* grid = new YLayoutGrid(panel, 5, 0);
    // The header row starts with an empty cell (the grid makes its first row before the cell is skipped).
    grid->AddRow();
    grid->NextCell();
    const char* const headers[4][2] = {{"Number", "Channel"}, {"5.1", "5.1"}, {"6.1", "6.1"}, {"7.1", "7.1"}};
    for (const auto& header : headers)
        grid->AddControl(new YStatic(panel, YString(header[0]), Cell(YString(header[1]))));
    const char* const layoutIds[3] = {"51", "61", "71"};
    for (int32_t channel = 0; channel < 8; ++channel)
    {
        const YString n = YString::FromInteger(channel + 1);
        // The box is bound to this element, so it gets the plug-in's current request before the
        // box is made.
        m_states[channel] = plugin.surroundRequested[channel].load() ? 1 : 0;
        Boxes[channel] =
            new YCheckBox(panel, YString("check") + n, Cell(YString()), YValueRef<char>(&m_states[channel]));
        Boxes[channel]->OnChange.AddHandler(this, &Window::OnSurroundChannelToggled);
        grid->AddControl(Boxes[channel]);
        grid->AddControl(new YStatic(panel, YString("index") + n, Cell(n)));
        for (int32_t layout = 0; layout < 3; ++layout)
        {
            const char* name = SpeakerNames[channel][layout];
            // A missing speaker still uses up its cell. Channel 7 has none in 5.1; without the
            // skip "C surround" would land in the 5.1 column.
            if (name == nullptr)
                grid->NextCell();
            else
                grid->AddControl(new YStatic(panel, YString(layoutIds[layout]) + n, Cell(YString(name))));
        }
    }
}

Window::~SurroundSettingsWindow() = default;

void Window::OnSurroundChannelToggled(YOnNotifyParams*)
{
    // The sender is not consulted. Ticking box 3 makes m_states[2] differ from
    // surroundRequested[2], so SetSurroundChannel(2, true) is called, while channels that already
    // agree cause no call.
    for (int32_t channel = 0; channel < 8; ++channel)
        if ((m_states[channel] != 0) != Plugin->surroundRequested[channel].load())
            Plugin->SetSurroundChannel(channel, m_states[channel] != 0);
}
