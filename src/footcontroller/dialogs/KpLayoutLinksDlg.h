#pragma once

#include "footcontroller/dialogs/KpDialogFrame.h"

#include <array>

class QvDropDownCtrl;

/**
    The layout links of one switch: for its tap and its hold action, per
    target (row 1 the unit, 2 and 3 the foot controllers) the layout to switch
    to ("--" none, "Layout 1".."Layout 9" = 0..9) and the view ("View 1"..
    "View 4" = 1..4). A layout switch (layout L 0..8, switch S 0..11) keeps
    them in block 199, a per-preset switch P (layout negative) in block 200:

    | drop-down k = 1..3 | block 199 | block 200 |
    |---|---|---|
    | tap layout | 4730 + 108(k - 1) + 12L + S | 1093 + 24(k - 1) + P |
    | hold layout | 5162 + 108(k - 1) + 12L + S | 1189 + 24(k - 1) + P |
    | tap view | 5645 + 108(k - 1) + 12L + S | 1333 + 24(k - 1) + P |
    | hold view | 6077 + 108(k - 1) + 12L + S | 1429 + 24(k - 1) + P |

    Built once from the skin section "KpLayoutLinksDlg"; showFor binds it and
    shows it. Without view links from the device manager the views show
    "--", are disabled, carry the reason as their tooltip and are unbound.
    The poll asks each bound drop-down's integer (27) once its last request
    was answered or 3 s old; a reply is shown in the first drop-down of its
    parameter id, so a late reply for a switch shown before finds none.
    Closing only hides it. Message thread only.
*/
class KpLayoutLinksDlg : public KpDialogFrame
{
public:
    enum Group { tapLayout, holdLayout, tapView, holdView };
    static constexpr int slotsPerGroup = 4, linkRows = 3;
    static constexpr juce::uint16 layoutBlock = 199, presetBlock = 200;

    explicit KpLayoutLinksDlg (const KpDialogServices& services);
    ~KpLayoutLinksDlg() override;

    /** Binds the drop-downs to the switch and shows the dialog. */
    void showFor (juce::uint8 model, int layout, int sw);

    /** The parameter of drop-down row k (1..3) of a group for a switch. */
    static juce::uint16 parameterOf (Group group, int k, int layout, int sw) noexcept;

    QvDropDownCtrl* getDropDown (Group group, int k) const noexcept;
    VYXLabelComponent* getLabel (const juce::String& name) const;

    void onParameterInteger (const ParamValue& v) override;

private:
    void readSkin();
    void fillChoices();
    void setFocusOrder();
    void poll() override;
    VYXEffectParam* controlOf (juce::ChangeBroadcaster* source) override;
    template <typename Function> void forEachDropDown (Function&& f) const;

    std::array<std::unique_ptr<QvDropDownCtrl>, 4 * slotsPerGroup> slots;
    std::vector<std::unique_ptr<VYXLabelComponent>> labels;
};
