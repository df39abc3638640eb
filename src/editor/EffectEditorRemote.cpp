// The effect editor's side of the Global block's MIDI and remote panel: its
// current tab's controls are polled with the page's, and a tab change makes
// every watched block ask again. Part of EffectEditorContent.
#include "editor/EffectEditorContent.h"

#include "editor/remote/MidiRemoteLayout.h"
#include "widgets/VYXEffectParam.h"

#include <algorithm>

std::vector<VYXEffectParam*> EffectEditorContent::polledControls() const
{
    std::vector<VYXEffectParam*> list (pageControls.begin(), pageControls.end());
    if (midiRemotePanel != nullptr)
        midiRemotePanel->getCurrentPageControls (list);
    return list;
}

void EffectEditorContent::remotePageChanged()
{
    // The re-reads still due for the tabs no longer shown would go out one
    // at a time ahead of the new tab's: they are dropped, so the new tab is
    // read first.
    if (midiRemotePanel != nullptr)
    {
        const int shown = midiRemotePanel->getCurrentTabIndex();
        readsDue.removeIf ([&] (const DueRead& due) {
            for (int page = 0; page < MidiRemoteLayout::pageCount; ++page)
            {
                const auto& controls = midiRemotePanel->getPageControls (page);
                if (page != shown && std::find (controls.begin(), controls.end(), due.control) != controls.end())
                    return true;
            }
            return false;
        });
    }
    getWatchedBlocks().resetAll();
}
