// The effect editor's side of the global-block link control: the control
// follows the shown block, shows the link the unit reports in the block's
// polled state, and the user's choice goes to the unit as command 114.
#include "editor/EffectEditorContent.h"

#include "device/state/manager/TrevDeviceManager.h"
#include "grid/globalblock/GlobalBlockCtrl.h"
#include "model/vocabulary/BlockVocabulary.h"

namespace
{
constexpr juce::uint16 lastLinkableBlock = 209;

/** The blocks a global block can be linked to: the controllers block and
    the preset's blocks from the first input on. */
bool canHaveGlobalLink (juce::uint16 block) noexcept
{
    return block == ID_CONTROL || (block >= ID_INPUT1 && block <= lastLinkableBlock);
}
} // namespace

void EffectEditorContent::resetGlobalLinkControl (juce::uint16 blockId)
{
    if (globalBlockCtrl == nullptr)
        return;
    globalBlockCtrl->setBlockId (blockId);
    // Hidden until a tick has read the new block's link.
    globalBlockCtrl->setVisible (false);
}

void EffectEditorContent::updateGlobalLinkLabel()
{
    if (globalBlockCtrl == nullptr)
        return;

    juce::int32 number = -1;
    if (canHaveGlobalLink (shownBlock))
    {
        BlockState state;
        const bool known = services.deviceManager != nullptr && services.deviceManager->getBlockState (shownBlock, state);
        number = known ? state.getGlobalBlockNumber() : 0;
    }

    const bool applies = number >= 0;
    if (applies)
    {
        const auto linked = (juce::uint16) number;
        // Re-labelling only on a change keeps the tick from repainting it.
        if (! globalBlockCtrl->isVisible() || globalBlockCtrl->getLinkedNumber() != linked)
            globalBlockCtrl->updateLabel (linked);
    }
    globalBlockCtrl->setVisible (applies);
}

bool EffectEditorContent::handleGlobalLinkChange (juce::ChangeBroadcaster* source)
{
    if (globalBlockCtrl == nullptr || source != globalBlockCtrl.get())
        return false;
    int action = GlobalBlockCtrl::none;
    juce::uint8 index = 0;
    globalBlockCtrl->getPendingAction (action, index);
    const auto request = GlobalBlockCtrl::linkRequestFor (action, index);
    if (request.send && shownBlock != 0)
        requestCommand114 (shownBlock, request.value, request.parameter);
    return true;
}
