// MultiParameterEditor: the settings window of one multiparameter (behaviour, information, targets, banks).
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/modulators/YTargetListWindow.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/controls/YControl.h"

#include <cstdint>
#include <memory>

class YButton;
class YCheckBox;
class YColorBox;
class YDocumentationContext;
class YEdit;
class YEditTextDialog;
class YLayoutSwitch;
class YMenu;
class YScroller;
class YTabSet;
struct YOnStringParams;

// The window of multiparameter `index` ("MultiParameter_Settings_" and index + 1): its mode tabs, speed,
// switch time and value mode, its name and group, its target list with the selected target's range
// settings (page "Normal") or, in the mode "Banks", one column per bank (number box, Load, Save, Random,
// the bank menu) with a cell per target. The controls write the multiparameter and its targets directly;
// the target list changes under the plug-in's multiparameter target lock, held only while the list itself
// changes (never while cells are built, a selector or a message box is open). Main thread; the plug-in
// object keeps the window (not owned here).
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
    // The controls' defaults, then the mode "Normal".
    void ResetToDefault() override;
    // Documents the bank page (mode "Banks" with 4 banks, which stay).
    void GenerateDoc(YDocumentationContext* context) override;
    // In the mode "Banks" the number boxes show where the value stands: with p = (count - 1) x value, bank
    // trunc(p) at 255 - r and the next at r (r = round(255 x fraction)), the others at 0.
    void UpdateBankIndicators();

    // --- Handlers (public so that tests drive them as the controls do) ------------------------------------

    // The multiparameter's preset bar and its Copy and Paste load new settings: every control follows.
    void OnPresetLoaded(YOnNotifyParams* params);
    void OnModeChange(YOnNotifyParams* params);
    void OnInfoChange(YOnNotifyParams* params);
    void OnSetDefault(YOnClickParams* params);
    // A modeless text window for the multiparameter's information (help) text; it replaces the previous.
    void OnEditInformation(YOnClickParams* params);
    void OnInformationEntered(YOnStringParams* params);
    void OnInterpolateChange(YOnNotifyParams* params);
    void OnBankCountChange(YOnNotifyParams* params);
    void OnLoadBank(YOnClickParams* params);
    void OnSaveBank(YOnClickParams* params);
    // Bank `bank` takes the targets' values of a random plug-in setting; everything else stays as it was
    // and the multiparameter moves to that bank.
    void OnRandomBank(YOnClickParams* params);
    // The menu "PresetProcessMenu": "Move to bank n" for each used bank, the column's own disabled.
    void OnBankMenu(YOnClickParams* params);
    // The bank menu closed: a chosen entry moves the menu's bank there (MoveBank).
    void OnBankMenuClose(YOnNotifyParams* params);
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
    // Bank `from` of every target moves to position `to`, the banks between keep their order; the
    // multiparameter moves to bank `to`.
    void MoveBank(int32_t from, int32_t to);
    // Moves values[from] to position `to` (both clamped to 0 ... 32), shifting the values between.
    static void MoveBankValue(float* values, int32_t from, int32_t to);
    // See OnRandomBank.
    void RandomBank(int32_t bank);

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
    YColorBox* BankNumbers[kBankColumns] = {};
    YControl* BankValueContainers[kBankColumns] = {};
    YScroller* Scroller = nullptr;
    // The last bank menu and the bank it was opened for; the last information window.
    std::unique_ptr<YMenu> BankMenu;
    int32_t MenuSourceBank = -1;
    std::unique_ptr<YEditTextDialog> InformationWindow;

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
    char m_guiSize = 0;
    char m_sameRow = 0;
    char m_interpolate = 0;
};
