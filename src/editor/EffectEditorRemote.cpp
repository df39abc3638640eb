// The effect editor's side of the Global block's MIDI and remote panel: its
// current tab's controls are polled with the page's, and a tab change makes
// every watched block ask again. Part of EffectEditorContent.
#include "editor/EffectEditorContent.h"

#include "widgets/VYXEffectParam.h"

std::vector<VYXEffectParam*> EffectEditorContent::polledControls() const
{
    std::vector<VYXEffectParam*> list (pageControls.begin(), pageControls.end());
    if (midiRemotePanel != nullptr)
        midiRemotePanel->getCurrentPageControls (list);
    return list;
}

void EffectEditorContent::remotePageChanged()
{
    getWatchedBlocks().resetAll();
}
