// MultiParameterEditor: the settings window of one multiparameter (behaviour, information, targets, banks).
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/modulators/YTargetListWindow.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/controls/YControl.h"
#include "values/YValueNumber.h"
#include "values/YValueUnits.h"

#include <cstdint>
#include <memory>
#include <vector>

class YButton;
class YCheckBox;
class YEdit;
class YLayoutSwitch;
class YScroller;
class YStringListBoxItem;
class YTabSet;
template <typename T>
class YListBoxT;
template <typename E>
class YValueEnum;

// The window of multiparameter `index` ("MultiParameter_Settings_" and index + 1): its mode tabs, speed,
// switch time and value mode, its name and group, its target list with the selected target's range
// settings (page "Normal") or, in the mode "Banks", one column per bank with a cell per target. The
// controls write the multiparameter and its targets directly; the target list changes under the plug-in's
// multiparameter target lock, held only while the list itself changes (never while cells are built, a
// selector or a message box is open). Main thread; the plug-in object keeps the window (not owned here).
class MultiParameterEditor
    : public YTargetListWindow<YAudioEffectPluginToAudioPluginAdapter::YMultiParameter,
                               YAudioEffectPluginToAudioPluginAdapter::YMultiParameterParameter>
{
public:
    static constexpr int32_t kBankColumns = 32;

    MultiParameterEditor(int32_t index, Adapter::YMultiParameter& multiParameter, Adapter& plugin);
    ~MultiParameterEditor() override;

    // The mode's tab, the Speed or Switch time control, and the "Normal" or "Bank" page with the used
    // bank columns.
    void UpdateMode();
    void Actualise() override;

    // --- Handlers (public so that tests drive them as the controls do) ------------------------------------

    // The multiparameter's preset bar and its Copy and Paste load new settings: every control follows.
    void OnPresetLoaded(YOnNotifyParams* params);
    void OnModeChange(YOnNotifyParams* params);
    void OnInfoChange(YOnNotifyParams* params);
    void OnSetDefault(YOnClickParams* params);
    void OnInterpolateChange(YOnNotifyParams* params);
    void OnBankCountChange(YOnNotifyParams* params);
    void OnLoadBank(YOnClickParams* params);
    void OnSaveBank(YOnClickParams* params);
    void OnSortBanks(YOnClickParams* params);
    void OnReverseBanks(YOnClickParams* params);
    // Measures the output gain of every bank behind the progress window (the plug-in's pumped wait).
    void OnAutoGain(YOnClickParams* params);

    // --- Bank operations --------------------------------------------------------------------------------

    // The multiparameter moves to bank `bank` (value bank / (count - 1)) and its targets follow.
    void MoveToBank(int32_t bank);
    // Every target's bank `bank` takes its parameter's present value.
    void StoreBank(int32_t bank);
    // Sorts the used banks by the selected target's values, ascending (`down`: descending); every
    // target's values move with their bank. Under the target lock.
    void SortBanks(bool down);
    // Reverses the order of the used banks of every target. Under the target lock.
    void ReverseBanks();

    int32_t Index = 0;
    Adapter::YMultiParameter* MultiParameter = nullptr;
    YEdit* NameEdit = nullptr;
    YEdit* GroupEdit = nullptr;
    YTabSet* ModeTabs = nullptr;
    YControl* SpeedControl = nullptr;
    YControl* SwitchTimeControl = nullptr;
    YControl* ValueModeSwitcher = nullptr;
    YControl* NormalPage = nullptr;
    YControl* BankPage = nullptr;
    YLayoutSwitch* PageSwitch = nullptr;
    YCheckBox* InterpolateBox = nullptr;
    YButton* AutoGainButton = nullptr;
    YControl* BankColumns[kBankColumns] = {};
    YControl* BankValueContainers[kBankColumns] = {};
    YScroller* Scroller = nullptr;

protected:
    // The bank cells follow the rows.
    void TargetsRebuilt() override;
    // "Interpolate" shows the selected target's flag.
    void TargetShown(Adapter::YMultiParameterParameter* target) override;
    // A new target starts with 0.5 in every bank, interpolated.
    void PrepareNewTarget(Adapter::YMultiParameterParameter& target) override;

private:
    class BankCellValue;

    void BuildBehaviour(YControl* global);
    void BuildInformation(YControl* global);
    void BuildParameters();
    void BuildBankPage();
    // The bank of a bank column's button.
    static int32_t BankOf(YOnClickParams* params);
    void RefreshButtons();

    int32_t m_mode = 0;
    int32_t m_valueMode = 0;
    char m_guiSize = 0;
    char m_sameRow = 0;
    char m_interpolate = 0;
};
