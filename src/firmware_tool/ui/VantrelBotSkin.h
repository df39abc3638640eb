#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;
class VantrelBotLookAndFeel;

/*  The firmware tool's start: its own skin manager reads the tool's archive
    (the one compiled into the program, or any other in tests), and only when
    both the document (engine version 2.0) and the resources load is the
    tool's look-and-feel made, with its six loaders run. The skin manager
    must outlive the look-and-feel. Message thread only.
*/

/** The engine version the tool's skin document must carry. */
constexpr double vantrelBotSkinEngineVersion = 2.0;

/** The bytes of the archive compiled into the program. */
juce::MemoryBlock vantrelBotSkinArchive();

/** Reads "__components.xml" of the archive with the tool's engine version,
    then registers the archive's resources; the first failure is the result. */
juce::Result readVantrelBotSkin (SkinManager& skin, const juce::MemoryBlock& archive);

/** The tool's look-and-feel over the skin read from the archive, its skin
    loaded; null when the archive was refused. */
std::unique_ptr<VantrelBotLookAndFeel> openVantrelBotLook (SkinManager& skin, const juce::MemoryBlock& archive);

/** The first "Widget" named name in the section of the skin's document,
    or nullptr. */
const juce::XmlElement* findToolWidget (const SkinManager& skin, const char* section, const juce::String& name);
