#pragma once

#include "manager/browser/BrowserListComponent.h"
#include "widgets/SkinShapes.h"

/** The browser list as the memory manager shows it: BrowserListComponent
    with a frame drawn behind its search field, a clear button of its own
    that may hide while the search is empty, the text the list shows while
    empty and, with a side margin, a search row that follows the pane's
    width. Built from the same skin section "BrowserList" after the base.
    Owned by the memory manager; message thread only.
*/
class QvBrowserList : public BrowserListComponent
{
public:
    QvBrowserList (LanguageFile* languageFile, GlobalConfiguration* settings, const SkinManager* skin);
    ~QvBrowserList() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void readOwnSkin (const SkinManager* skin);

    PanelProperties fieldFrame;
    int sideMargin = 0;
    int fieldLeftOffset = 0, fieldRightOffset = 0, clearRightOffset = 0;

    JUCE_DECLARE_NON_COPYABLE (QvBrowserList)
};
