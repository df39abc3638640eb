/*
 * Builds a dialog's controls from a layout page at each opening and deletes them at closing.
 * openFor shows the overlay first and then calls buildControls, which finds the page for the
 * firmware, has the controls made and sets their focus. While open, poll requests values through
 * requestValue, and replies come back by parameter id through findControl to showReply; both hooks
 * are virtual so a derived dialog can change them. The control list is the shared state: it owns
 * raw pointers, so none may be kept across clearControls.
 */
#include "footcontroller/dialogs/KpPageDialog.h"

#include "controls/LayoutControls.h"
#include "controls/TrevControlManager.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/layouts/QvEditorControl.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
// A cross-cast: it goes through the object's dynamic type to reach the Component side of a
// control.
juce::Component* asComponent (VYXEffectParam* control) { return dynamic_cast<juce::Component*> (control); }
} // namespace

KpPageDialog::KpPageDialog (const KpDialogServices& s, const juce::String& section, const juce::String& variant,
                            int defaultWidth, int defaultHeight)
    : KpDialogFrame (s, section), variantName (variant)
{
    placePanelFromSkin (defaultWidth, defaultHeight);
    readFrameWidgets();
}

KpPageDialog::~KpPageDialog()
{
    // The vector holds raw owning pointers, so its own destructor would not delete the controls.
    clearControls();
}

void KpPageDialog::openFor (juce::uint32 major, juce::uint32 minor)
{
    restartPolling();
    // Shown before buildControls runs, since that gives a control the focus only while the dialog
    // is showing. The dialog takes the focus itself first, and keeps it if no page is found.
    showOverlay();
    setWantsKeyboardFocus (true);
    if (isShowing())
        grabKeyboardFocus();
    buildControls (major, minor);
}

void KpPageDialog::closeDialog()
{
    setVisible (false);
    setWantsKeyboardFocus (false);
    clearControls();
}

// Closing deletes the controls, and with them a readout whose text is still being typed.
bool KpPageDialog::isCloseRefused()
{
    for (auto* control : controls)
        if (control->isReadoutBeingEdited())
            return true;
    return false;
}

void KpPageDialog::clearControls()
{
    clearLayoutControls (controls, *this);
}

void KpPageDialog::buildControls (juce::uint32 major, juce::uint32 minor)
{
    // Rebuilding starts from nothing: old controls and watched blocks go first, so an early return
    // below leaves the dialog empty instead of showing a page for other firmware.
    clearControls();
    getWatchedBlocks().clear();
    auto* set = services.layouts != nullptr ? services.layouts->findEffectLayout (footControllerType) : nullptr;
    // By name only: a set without the variant builds nothing rather than another page.
    auto* variant = set != nullptr ? set->findVariant (variantName) : nullptr;
    if (variant == nullptr || services.controls == nullptr)
        return;
    juce::Array<EffectPage*> pages;
    variant->collectPages (0, pages);
    const EffectPage* page = nullptr;
    // The first valid page wins, so the order in which collectPages delivers them decides between
    // overlapping version ranges.
    for (auto* candidate : pages)
        if (candidate->isValidFor (major, minor))
        {
            page = candidate;
            break;
        }
    auto* layout = page != nullptr ? services.layouts->findPageLayout (page->layout) : nullptr;
    if (layout == nullptr)
        return;

    auto* picker = services.picker ? services.picker() : nullptr;
    LayoutControlsSpec spec;
    spec.block = footControllerBlock;
    spec.layout = layout;
    spec.picker = picker;
    spec.firmware = juce::Point<juce::uint32> (major, minor);
    spec.scale = getScaleFactor();
    // Page positions start below the title bar, hence the shift down by titleHeight.
    spec.origin = getPanelBounds().getPosition().translated (0, titleHeight);
    spec.watched = &getWatchedBlocks();
    // Blocks are collected for watching just from controls bound to a real parameter.
    spec.watches = [] (const VYXEffectParam& control)   // not the labels
    { return control.getParameterId() != unbound && control.getBlockId() != 0; };
    spec.accepts = [] (const EditorControl& entry) { return dynamic_cast<const QvEditorControl*> (&entry) != nullptr; };
    buildLayoutControls (*services.controls, { &page->controls, &page->parameterControls }, spec, *this, *this,
                         controls);

    bool focused = false;
    for (size_t i = 0; i < controls.size(); ++i)
    {
        auto* component = asComponent (controls[i]);
        // Counts from 1, as JUCE reads 0 as no explicit order. Labels get a number too but are
        // passed over for the initial focus.
        component->setExplicitFocusOrder ((int) i + 1);
        if (focused || dynamic_cast<VYXLabelComponent*> (component) != nullptr || ! isShowing())
            continue;
        // Only the first control that is not a label is tried. If it doesn't take the focus
        // itself, the traverser picks the dialog's default component instead.
        if (component->getWantsKeyboardFocus())
            component->grabKeyboardFocus();
        else if (auto traverser = createFocusTraverser())
            if (auto* next = traverser->getDefaultComponent (this))
                next->grabKeyboardFocus();
        focused = true;
    }
}

VYXEffectParam* KpPageDialog::findControl (juce::uint16 parameterId) const
{
    for (auto* control : controls)
        if (control->getParameterId() == parameterId)
            return control;
    return nullptr;
}

VYXEffectParam* KpPageDialog::controlOf (juce::ChangeBroadcaster* source)
{
    for (auto* control : controls)
        if (static_cast<juce::ChangeBroadcaster*> (control) == source)
            return control;
    return nullptr;
}

//==============================================================================
// The poll and the replies.

void KpPageDialog::poll()
{
    for (auto* control : controls)
    {
        // A refused control is just skipped in this round; setting the tracker below marks the
        // request as pending for later rounds.
        if (! mayRequest (*control))
            continue;
        requestValue (*control);
        control->getRequestTracker (0).set();
    }
    finishRound();
}

void KpPageDialog::requestValue (VYXEffectParam& control)
{
    requestParameterText (control.getBlockId(), control.getParameterId());
}

void KpPageDialog::onParameterValue (const ParamValue& v)
{
    showReply (v);
}

void KpPageDialog::showReply (const ParamValue& v)
{
    // Finding nothing is normal here: a reply may arrive after its control was deleted.
    if (auto* control = findControl (v.parameterId))
        showValueWithText (*control, v);
}

void KpPageDialog::onModifierValue (juce::uint16, juce::uint16 parameter, juce::int32 value)
{
    if (auto* control = findControl (parameter))
        control->setModifierEnabled (value != 0);   // tells the control when it changed
}
