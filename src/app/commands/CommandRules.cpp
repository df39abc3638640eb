#include "app/commands/CommandRules.h"

namespace
{
bool isIn (int id, int first, int last) noexcept { return id >= first && id <= last; }

bool isBrowserCommand (int id) noexcept
{
    return isIn (id, 2200, 2212) || isIn (id, 2215, 2222) || isIn (id, 2224, 2234) || isIn (id, 2497, 2508);
}

bool usableWhileDisconnected (int id) noexcept
{
    switch (id)
    {
        case 1312: case 1316: case 1400: case 1401: case 1402: case 1900: case 2300:
        case 2301: case 2302: case 2303: case 2548: case 2549:
            return true;
        default:
            return false;
    }
}

bool usableOverDialogs (int id) noexcept
{
    return isIn (id, 1301, 1306) || id == 1314 || id == 1400 || id == 1401 || id == 1402 || id == 1404 || id == 2537;
}

/** The channel index (A = 0) of the channel-select and set-to rows. */
int channelIndexOf (int id) noexcept
{
    if (isIn (id, 2408, 2413))
        return id - 2408;
    if (isIn (id, 2490, 2495))
        return id - 2490;
    return -1;
}
} // namespace

namespace CommandRules
{
void channelCopyChannels (int id, int& source, int& target) noexcept
{
    source = target = 0;

    if (! isIn (id, 2414, 2448))
        return;

    // Six groups of six ids, one per source channel; the sixth id of each
    // group is unused, and the five rows skip the source itself.
    const int group = (id - 2414) / 6, row = (id - 2414) % 6;
    if (row == 5)
        return;

    source = group + 1;
    target = (row < group ? row : row + 1) + 1;
}

bool canCopyChannel (int id, int channelCount) noexcept
{
    int source = 0, target = 0;
    channelCopyChannels (id, source, target);
    return channelCount >= source && channelCount >= target;
}

bool isOwnEnabled (int id, const CommandState& s)
{
    id &= 0xFFFF;
    const bool present = s.blockPresent(), shunt = s.isShunt(), perf = s.performanceShown;

    if (isIn (id, 1603, 1610))
        return s.currentScene != id - 1603;
    if (isIn (id, 2480, 2487))
        return s.currentScene != id - 2480;
    if (isIn (id, 2414, 2448))
        return ! shunt && present && canCopyChannel (id, s.channelCount);
    if (const int index = channelIndexOf (id); index >= 0)
        return present && s.channelCount > index;

    switch (id)
    {
        case 1200: return present && ! shunt && ! s.editorOnControl && ! perf;
        case 1201:
        case 1208: return ! shunt && ! perf && (present || s.editorOnControl);
        case 1202:
            if (s.blockClipboardType == 0)
                return false;
            if (s.blockClipboardType == 2)
                return s.effectType == 2 || s.editorOnControl;
            return s.cellSelected;
        case 1203: return s.blockId != 2 && present && ! s.editorOnControl && ! perf;
        case 1205: return s.cellSelected && s.blockId != 2 && ! perf && s.selectedCellHasCables;
        case 1206:
        case 1214:
        case 1215: return ! shunt && ! perf && present && s.blockCanBypass;
        case 1207: return present && s.channelCount > 1;
        case 1209: return s.blockId != 2 && s.cellSelected;
        case 1210: return ! perf && s.cellSelected && s.row != 0;
        case 1211: return ! perf && s.cellSelected && s.row != 3;
        case 1212: return ! perf && s.cellSelected && s.column != 0;
        case 1213: return ! perf && s.cellSelected && s.column != 11;
        case 2489: return s.currentScene != 7;
        case 1700: return ! shunt && (present || s.editorOnControl || perf);
        case 1701:
        case 1702:
        case 1703: return s.libraryEntrySelected;
        case 1901: return s.snapshotsPresent;
        case 2000:
        case 2002:
        case 2004: return s.cellSelected;
        case 2203: return s.managerShown && s.browserItemCount > 0;
        case 2207:
        case 2208:
        case 2209:
        case 2215: return s.managerShown && s.browserSelectedCount > 0;
        case 2212: return s.managerShown && s.browserCanAudition;
        case 2224: return s.managerShown && s.browserSelectedCount == 1;
        case 2511: return ! shunt && present && canCopyChannel (id, s.channelCount);
        case 2510:
            return s.channelClipboardType != 0
                   && (s.channelClipboardType == s.effectType || (s.channelClipboardType == 2 && s.editorOnControl));
        case 1315: return s.namModelsSupported;
        case 2542: return s.canUndo;
        case 2543: return s.canRedo;
        case 2550: return s.cellSelected && s.editorEffectType == 10;
        default: break;
    }

    if (isBrowserCommand (id))
        return s.managerShown;

    return true;
}

bool isEnabled (int id, const CommandState& s)
{
    id &= 0xFFFF;
    const bool own = isOwnEnabled (id, s);

    if (! s.commandsIdle)
        return id == 1404 && own;
    if (s.paused)
        return (id == 1401 || id == 1402 || id == 1404) && own;
    if (! s.connected)
        return usableWhileDisconnected (id) && own;
    if (s.dialogOpen)
    {
        if (usableOverDialogs (id) || isIn (id, 2516, 2535))
            return true;
        if (isBrowserCommand (id))
            return s.managerShown && own;
        if (id == 2542 || id == 2543 || id == 1315)
            return own;
        return false;
    }
    return own;
}

bool isTicked (int id, const CommandState& s)
{
    id &= 0xFFFF;

    if (isIn (id, 1109, 1116))
        return s.currentScene == id - 1109;
    if (id == 1404)
        return s.paused;
    if (isIn (id, 2408, 2411))
        return s.blockPresent() && s.channelCount > id - 2408 && s.channel == id - 2408;
    if (id == 2212)
        return s.autoAudition;

    if (! s.managerShown)
        return false;

    if (id == 2211)
        return s.favouritesOnly;
    if (isIn (id, 2217, 2220))
        return s.scratchpadIndex == id - 2217;
    if (isIn (id, 2497, 2508))
        return s.scratchpadIndex == id - 2497 + 4;

    switch (id)
    {
        case 2221: return s.browserSortMode == 1;
        case 2222: return s.browserSortMode == 2;
        case 2230: return s.browserSortMode == 3;
        case 2231: return s.browserSortMode == 4;
        case 2225: case 2226: case 2227: return s.irProcessingMode == id - 2224;
        case 2228: case 2229: return s.irOutputFormat == id - 2227;
        case 2232: case 2233: case 2234: return s.wavImportFormat == id - 2231;
        default: return false;
    }
}

bool buildShortName (int id, const CommandState& s, juce::String& shortName)
{
    id &= 0xFFFF;

    if (isIn (id, 1109, 1116))
    {
        const int scene = id - 1109;
        shortName = s.statusValid ? "Scene " + juce::String (scene + 1) + ": " + s.sceneNames[(size_t) scene].trim()
                                  : juce::String ("Change Scene");
        return true;
    }

    if (isIn (id, 2408, 2411))
    {
        const int index = id - 2408;
        shortName = "Channel " + juce::String::charToString ((juce::juce_wchar) ('A' + index));
        const auto& label = s.editorChannelLabels[(size_t) index];
        if (label.isNotEmpty() && label != shortName)
            shortName << ": " << label;
        return true;
    }

    return false;
}
} // namespace CommandRules
