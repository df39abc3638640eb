/*
 * Lets a footswitch's tap and hold actions be linked to layouts and views on several targets. The
 * constructor creates the drop-downs from the skin, files them in a flat slot array and fills
 * their choices; showFor then rebinds those same controls to a switch by changing their block and
 * parameter ids. After that, poll sends the requests and onParameterInteger puts a reply into the
 * control that holds its id. The request tracker ties these together: poll sets it, and a reply or
 * a new showFor clears it. A slot the skin does not supply stays null, so lookups have to be
 * checked.
 */
#include "footcontroller/dialogs/KpLayoutLinksDlg.h"

#include "controls/QvDropDownCtrl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "widgets/VYXLabelComponent.h"

#include <cstring>

namespace
{
// Indexed by Group, so the order must stay tapLayout, holdLayout, tapView, holdView; otherwise
// skin entries land in another group's slots.
const char* const slotNames[] = { "ddTapLayout", "ddHoldLayout", "ddTapView", "ddHoldView" };
const char* const labelNames[] = { "labelDescription", "labelTap", "labelHold", "labelTapView", "labelHoldView" };
// The ten layout items are the "--" entry plus nine layouts; views have no "none" entry.
constexpr int layoutItems = 10, viewItems = 4;

/** The slot index of a skin name ("ddTapLayout1".."ddHoldView4"), -1 for none. */
int slotOfName (const juce::String& name, bool view)
{
    for (int g = 0; g < 4; ++g)
    {
        // The groups from tapView on are the views. An entry whose name belongs to the other kind
        // is passed over, so a view name under a layout tag yields -1.
        const bool isView = g >= KpLayoutLinksDlg::tapView;
        if (isView != view || ! name.startsWith (slotNames[g]))
            continue;
        // Exactly one digit may follow the prefix: "ddTapView2" leaves "2" in group 2 and gives 2
        // * 4 + 1 = 9, while "ddTapView12" leaves two characters and gives -1.
        const auto rest = name.substring ((int) strlen (slotNames[g]));
        if (rest.length() == 1 && rest[0] >= '1' && rest[0] <= '4')
            return g * KpLayoutLinksDlg::slotsPerGroup + (rest[0] - '1');
    }
    return -1;
}

/** "01  " .. "10  " for ten items, "1  " .. for four: the number padded to the count's digits. */
juce::StringArray numberedTexts (int count)
{
    juce::StringArray texts;
    const int digits = juce::String (count).length();
    for (int i = 1; i <= count; ++i)
        texts.add (juce::String (i).paddedLeft ('0', digits) + "  ");
    return texts;
}
} // namespace

KpLayoutLinksDlg::KpLayoutLinksDlg (const KpDialogServices& s) : KpDialogFrame (s, "KpLayoutLinksDlg")
{
    setWantsKeyboardFocus (false);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    // The order matters: readSkin offsets its widgets by the frame's inner bounds, and fillChoices
    // and setFocusOrder reach just the drop-downs that readSkin has already stored.
    placePanelFromSkin (575, 395);
    readFrameWidgets();
    readSkin();
    fillChoices();
    setFocusOrder();
    setVisible (false);
}

KpLayoutLinksDlg::~KpLayoutLinksDlg()
{
    for (auto& slot : slots)
        slot.reset();
    labels.clear();
}

void KpLayoutLinksDlg::readSkin()
{
    auto* section = getSection();
    if (section == nullptr)
        return;
    const auto inner = getInnerBounds().getPosition();
    DropDownProperties layoutTemplate, viewTemplate;
    bool haveLayout = false, haveView = false;
    // First pass: collect the two drop-down templates and the labels. The drop-downs wait for a
    // second pass, so the templates may stand anywhere in the section.
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "dd_props_layout")
            DropDownCtrl::readSkinSettings (services.skin, w, layoutTemplate), haveLayout = true;
        else if (name == "dd_props_view")
            DropDownCtrl::readSkinSettings (services.skin, w, viewTemplate), haveView = true;
        else if (juce::StringArray (labelNames, (int) std::size (labelNames)).contains (name))
        {
            LabelProperties p;
            VYXLabelComponent::readSkinSettings (services.skin, w, p);
            // Skin positions are relative to the frame's inner area, so its corner is added before
            // the label is made.
            p.x += inner.x;
            p.y += inner.y;
            auto label = VYXLabelComponent::createFromSettings (p);
            if (label == nullptr)
                continue;
            // The skin name is kept as the component id, which is what getLabel compares.
            label->setComponentID (name);
            label->setWantsKeyboardFocus (false);
            label->setInterceptsMouseClicks (false, false);
            addAndMakeVisible (*label);
            labels.push_back (std::move (label));
        }
    }

    for (const bool view : { false, true })
    {
        // Without its template a whole kind is left out and its slots stay null.
        if (! (view ? haveView : haveLayout))
            continue;
        const auto& props = view ? viewTemplate : layoutTemplate;
        for (auto* w : section->getChildWithTagNameIterator (view ? "Widget-view" : "Widget-layout"))
        {
            auto dropDown = QvDropDownCtrl::createFromSettings (props);
            if (dropDown == nullptr)
                continue;
            const int slot = slotOfName (w->getStringAttribute ("name"), view);
            if (slot < 0)
                continue;   // the drop-down goes with the unique_ptr
            // The size comes from the shared template, the position from the entry's own "bounds".
            dropDown->setBounds (juce::Rectangle<int> (props.bounds.getWidth(), props.bounds.getHeight())
                                     .withPosition (inner + positionOf (w->getStringAttribute ("bounds"))));
            dropDown->VYXEffectParam::setName (w->getStringAttribute ("label"));
            // Starts unbound, so poll skips the control until showFor gives it a parameter. The
            // fourth layout row is never bound there and stays this way.
            dropDown->setBlockId (0);
            dropDown->setParameterId (unbound);
            dropDown->addChangeListener (this);
            addAndMakeVisible (*dropDown);
            // If two entries name the same slot, the later one replaces and deletes the earlier.
            slots[(size_t) slot] = std::move (dropDown);
        }
    }
}

// Gives the drop-downs parallel arrays of short texts, names and values, which must keep equal
// lengths. For layouts the value equals the index, "--" being 0; for views it is the index plus
// one, so "View 1" at index 0 has value 1.
void KpLayoutLinksDlg::fillChoices()
{
    juce::StringArray layoutNames { "--" }, viewNames;
    std::vector<int> layoutValues { 0 }, viewValues;
    // Stops one short of layoutItems because "--" already fills the first place. The numbered
    // texts count places, not values: "Layout 9" stands beside "10  ".
    for (int n = 1; n < layoutItems; ++n)
    {
        layoutNames.add ("Layout " + juce::String (n));
        layoutValues.push_back (n);
    }
    for (int n = 1; n <= viewItems; ++n)
    {
        viewNames.add ("View " + juce::String (n));
        viewValues.push_back (n);
    }
    const auto layoutShort = numberedTexts (layoutItems), viewShort = numberedTexts (viewItems);
    for (int g = 0; g < 4; ++g)
        for (int k = 1; k <= slotsPerGroup; ++k)
            if (auto* d = getDropDown ((Group) g, k))
            {
                const bool view = g >= tapView;
                d->closePicker();
                d->clearItems();
                d->setItemsFromArrays (view ? viewShort : layoutShort, view ? viewNames : layoutNames,
                                       view ? viewValues : layoutValues,
                                       std::vector<bool> ((size_t) (view ? viewItems : layoutItems), false), 0);
                d->setTooltip ("Click to show menu.");
            }
}

// Walks tap before hold and, inside a row, layout before view: tap layout 1, tap view 1, tap
// layout 2 and so on. Numbers start at 1 because JUCE takes 0 as no explicit order, and a null
// slot uses up no number.
void KpLayoutLinksDlg::setFocusOrder()
{
    int order = 1;
    for (const auto& pair : { std::pair { tapLayout, tapView }, std::pair { holdLayout, holdView } })
        for (int k = 1; k <= slotsPerGroup; ++k)
            for (const auto g : { pair.first, pair.second })
                if (auto* d = getDropDown (g, k))
                    d->setExplicitFocusOrder (order++);
}

QvDropDownCtrl* KpLayoutLinksDlg::getDropDown (Group group, int k) const noexcept
{
    if (k < 1 || k > slotsPerGroup)
        return nullptr;
    // Rows count from 1 but slots from 0: holdView row 3 is 3 * 4 + 3 - 1 = 14. The result is null
    // when the skin gave that slot no drop-down.
    return slots[(size_t) (group * slotsPerGroup + k - 1)].get();
}

VYXLabelComponent* KpLayoutLinksDlg::getLabel (const juce::String& name) const
{
    for (auto& label : labels)
        if (label->getComponentID() == name)
            return label.get();
    return nullptr;
}

// Skips empty slots and cannot stop early, so callers that search guard their first match
// themselves. The template body lives in this file, so calls have to stay here too.
template <typename Function>
void KpLayoutLinksDlg::forEachDropDown (Function&& f) const
{
    for (auto& slot : slots)
        if (slot != nullptr)
            f (*slot);
}

// Computes the id without range checks; k has to be 1..3 and, for layouts, sw 0..11, or the result
// runs into a neighbour's ids. Both tables are indexed by Group.
juce::uint16 KpLayoutLinksDlg::parameterOf (Group group, int k, int layout, int sw) noexcept
{
    if (layout < 0)
    {
        static constexpr int preset[] = { 1093, 1189, 1333, 1429 };
        // Example: hold view, row 3, switch 2 gives 1429 + 48 + 2 = 1479.
        return (juce::uint16) (preset[group] + 24 * (k - 1) + sw);
    }
    static constexpr int layouts[] = { 4730, 5162, 5645, 6077 };
    // A row spans 108 ids, nine layouts of twelve switches. Tap layout, row 2, layout 3, switch 5
    // gives 4730 + 108 + 36 + 5 = 4879.
    return (juce::uint16) (layouts[group] + 108 * (k - 1) + 12 * layout + sw);
}

void KpLayoutLinksDlg::showFor (juce::uint8 model, int layout, int sw)
{
    setModelByte (model);
    restartPolling();
    const auto block = layout < 0 ? presetBlock : layoutBlock;
    for (const auto g : { tapLayout, holdLayout })
        for (int k = 1; k <= linkRows; ++k)
            if (auto* d = getDropDown (g, k))
            {
                d->setBlockId (block);
                d->setParameterId (parameterOf (g, k, layout, sw));
                // Drops a request still pending for the previous switch; otherwise poll would hold
                // back the first request for the new id until the time-out.
                d->getRequestTracker (0).clear();
            }

    juce::String reason;
    auto* manager = getServices().deviceManager;
    const bool views = manager != nullptr && manager->supportsLayoutViewLinks (reason);
    if (manager == nullptr)
        reason = "Layout View Links are not supported by this firmware.";
    for (const auto g : { tapView, holdView })
        for (int k = 1; k <= slotsPerGroup; ++k)
            if (auto* d = getDropDown (g, k))
            {
                d->getRequestTracker (0).clear();
                // The fourth row has no parameter, so it is disabled even when view links are
                // supported.
                if (views && k <= linkRows)
                {
                    d->setBlockId (block);
                    d->setParameterId (parameterOf (g, k, layout, sw));
                    d->setEnabled (true);
                    d->setTooltip ("Click to show menu.");
                }
                else
                {
                    d->setBlockId (0);
                    d->setParameterId (unbound);
                    d->setEnabled (false);
                    if (! views)
                    {
                        d->setTooltip (reason);
                        d->setValueLabelText ("--");
                    }
                }
            }

    // Layout and switch numbers are zero-based inside and shown plus one: layout 0, switch 4 reads
    // "Layout 1 Switch 5".
    if (auto* title = getTitleLabel())
        title->setText (layout < 0 ? "Layout Links : Per-Preset Switch " + juce::String (sw + 1)
                                   : "Layout Links : Layout " + juce::String (layout + 1) + " Switch " + juce::String (sw + 1),
                        juce::dontSendNotification);
    showOverlay();
    // Comes after showOverlay because a component that is not showing cannot take the keyboard
    // focus.
    if (auto* first = getDropDown (tapLayout, 1); first != nullptr && first->isShowing())
        first->grabKeyboardFocus();
}

void KpLayoutLinksDlg::poll()
{
    forEachDropDown ([this] (QvDropDownCtrl& d) {
        auto& tracker = d.getRequestTracker (0);
        // isSet clears a flag whose time-out has passed.
        if (tracker.isSet() || d.getParameterId() == unbound)
            return;
        requestParameterValue (d.getBlockId(), d.getParameterId());
        // Set after sending so that later polls don't repeat the question. The reply clears it,
        // and the next poll asks again, which keeps the shown value current.
        tracker.set();
    });
}

void KpLayoutLinksDlg::onParameterInteger (const ParamValue& v)
{
    QvDropDownCtrl* found = nullptr;
    forEachDropDown ([&found, &v] (QvDropDownCtrl& d) {
        // Comparing the parameter id alone is enough to tell the blocks apart: the per-preset ids
        // lie far below 4730, where the layout ids begin.
        if (found == nullptr && d.getParameterId() == v.parameterId)
            found = &d;
    });
    if (found == nullptr)
        return;
    found->getRequestTracker (0).clear();
    // When the value can't be selected, the selection is cleared rather than left on the earlier
    // choice.
    if (! found->selectValue (v.intValue, false))
        found->setSelectedIndex (-1, false);
}

VYXEffectParam* KpLayoutLinksDlg::controlOf (juce::ChangeBroadcaster* source)
{
    VYXEffectParam* found = nullptr;
    forEachDropDown ([&found, source] (QvDropDownCtrl& d) {
        // Both pointers are compared as ChangeBroadcaster, since that base may sit at another
        // address than the drop-down itself.
        if (static_cast<juce::ChangeBroadcaster*> (&d) == source)
            found = &d;
    });
    return found;
}
