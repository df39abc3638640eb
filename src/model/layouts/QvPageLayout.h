#pragma once

#include "model/layouts/PageLayout.h"

/*  This unit's page geometry: PageLayout plus the positions of the bypass,
    scene-ignore and kill-dry buttons (skin attributes `btnBypassPosition`,
    `btnIgnoreScenePosition`, `btnKillDryPosition`).
*/
class QvPageLayout : public PageLayout
{
public:
    juce::int32 bypassX = 0, bypassY = 0;
    juce::int32 ignoreSceneX = 0, ignoreSceneY = 0;
    juce::int32 killDryX = 0, killDryY = 0;
};
