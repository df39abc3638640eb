#pragma once

#include "footcontroller/dialogs/KpDialogFrame.h"

#include <array>

class QvDropDownCtrl;
class VYXPaintedButton;

/**
    The external MIDI of the six control switches ("KP Edit: CS MIDI"): the
    switch being edited (6985, followed when the unit changes it), its
    external MIDI on or off (6979 + cs) and four commands of five cells each
    (type, channel, number, on value, off value): cell (r, c) of switch cs is
    6986 + 24c + 4cs + r. All block 1, asked and shown as integers (27).

    A type of 0 disables the row's other four cells, a type of 2 its number;
    a channel, on or off value of 128 or more shows "--". The number cell
    takes 0..127 typed; the on and off values 0..127 or "--" (or "-") for off,
    sent as -1.0; any other text is not sent and the cell shows the unit's
    value again. Reset asks first, then resets the enable and the twenty
    commands of the switch (command 15).

    Built once from the skin section "KpCsMidiDlg" in the fixed panel
    (365, 316, 550, 300); closing only hides it and is refused while one of
    its drop-downs is being typed into. Message thread only.
*/
class KpCsMidiDlg : public KpDialogFrame
{
public:
    static constexpr int rows = 4, columns = 5, switches = 6;
    static constexpr juce::uint16 editNumber = 6985, firstEnable = 6979, firstCell = 6986, lastCell = 7105;
    static constexpr int offAt = 128;

    explicit KpCsMidiDlg (const KpDialogServices& services);
    ~KpCsMidiDlg() override;

    /** Opens for the unit of that model byte, on the switch last read. */
    void open (juce::uint8 model);
    /** Binds the enable and the table to switch cs (0..5; above 5 ignored). */
    void selectControlSwitch (int cs);

    static juce::uint16 cellParameter (int cs, int row, int column) noexcept
    {
        return (juce::uint16) (firstCell + 24 * column + 4 * cs + row);
    }

    int getControlSwitch() const noexcept { return boundSwitch; }
    QvDropDownCtrl* getControlSwitchDropDown() const noexcept { return ddControlSwitch.get(); }
    QvDropDownCtrl* getEnableDropDown() const noexcept { return ddEnable.get(); }
    QvDropDownCtrl* getCell (int row, int column) const noexcept;
    VYXPaintedButton* getResetButton() const noexcept { return btnReset.get(); }

    /** Asks the reset question and, on OK, resets the switch's commands. */
    void resetCommands();

    void onParameterInteger (const ParamValue& v) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    /** The last value the unit reported for a control. */
    struct Received
    {
        int value = 0, previous = 0, replies = 0;
    };

    void readSkin();
    void setUpControls();
    void fillChoices (QvDropDownCtrl& dropDown, juce::uint16 parameter);
    void setFocusOrder();
    void poll() override;
    bool isCloseRefused() override;
    VYXEffectParam* controlOf (juce::ChangeBroadcaster* source) override;
    bool dropDownValue (VYXEffectParam& control, float& value) override;
    void showReceived (int index);
    void applyType (int row, int type);
    /** 0 the switch drop-down, 1 the enable, 2 + 5r + c the cells; -1 none. */
    int indexOf (const VYXEffectParam* control) const;
    QvDropDownCtrl* controlAt (int index) const;

    std::unique_ptr<QvDropDownCtrl> ddControlSwitch, ddEnable;
    std::array<std::unique_ptr<QvDropDownCtrl>, rows * columns> cells;
    std::vector<std::unique_ptr<VYXLabelComponent>> labels;
    std::unique_ptr<VYXPaintedButton> btnReset;
    std::array<Received, 2 + rows * columns> received {};
    int boundSwitch = 0;
    bool firstPoll = false;
};
