#include "footcontroller/dialogs/KpPageDialog.h"

#include "controls/TrevControlManager.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/layouts/QvEditorControl.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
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
    clearControls();
}

void KpPageDialog::openFor (juce::uint32 major, juce::uint32 minor)
{
    restartPolling();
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

bool KpPageDialog::isCloseRefused()
{
    for (auto* control : controls)
        if (control->isReadoutBeingEdited())
            return true;
    return false;
}

void KpPageDialog::clearControls()
{
    for (auto* control : controls)
    {
        control->removeChangeListener (this);
        if (auto* c = asComponent (control))
            removeChildComponent (c);
        delete control;
    }
    controls.clear();
}

void KpPageDialog::buildControls (juce::uint32 major, juce::uint32 minor)
{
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
    const auto origin = getPanelBounds().getPosition().translated (0, titleHeight);
    for (const auto* list : { &page->controls, &page->parameterControls })
        for (auto* entry : *list)
        {
            if (dynamic_cast<const QvEditorControl*> (entry) == nullptr || ! entry->isValidFor (major, minor))
                continue;
            auto made = services.controls->createControl (footControllerBlock, entry, layout, false, picker);
            auto* component = asComponent (made.get());
            if (component == nullptr)
                continue;
            auto* control = made.release();   // the list owns it from here
            if (control->getParameterId() != unbound && control->getBlockId() != 0)   // not the labels
                getWatchedBlocks().add ((juce::int16) control->getBlockId());
            control->addChangeListener (this);
            controls.push_back (control);
            if (auto* scalable = dynamic_cast<VYXResizableComponent*> (component))
                scalable->setScaleFactor (getScaleFactor(), false);
            component->setExplicitFocusOrder ((int) controls.size());
            component->setTopLeftPosition (origin + component->getPosition());
            component->setVisible (true);
            addChildComponent (component);
        }

    bool focused = false;
    for (size_t i = 0; i < controls.size(); ++i)
    {
        auto* component = asComponent (controls[i]);
        component->setExplicitFocusOrder ((int) i + 1);
        if (focused || dynamic_cast<VYXLabelComponent*> (component) != nullptr || ! isShowing())
            continue;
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
    if (auto* control = findControl (v.parameterId))
        showValueWithText (*control, v);
}

void KpPageDialog::onModifierValue (juce::uint16, juce::uint16 parameter, juce::int32 value)
{
    if (auto* control = findControl (parameter))
        control->setModifierEnabled (value != 0);   // tells the control when it changed
}
