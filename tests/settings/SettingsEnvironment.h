#pragma once

#include "support/TempFolder.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Points the user's home and configuration folders at a temporary folder
    for the life of a test, so the settings file, the colour file and the
    Documents folder are the test's own. */
struct SettingsEnvironment
{
    SettingsEnvironment()
    {
        remember ("HOME", savedHome);
        remember ("XDG_CONFIG_HOME", savedConfig);
        documents = temp.folder.getChildFile ("Documents");
        documents.createDirectory();
        ::setenv ("HOME", temp.folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", temp.folder.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
    }

    ~SettingsEnvironment()
    {
        restore ("HOME", savedHome);
        restore ("XDG_CONFIG_HOME", savedConfig);
    }

    juce::File appFolder() const { return temp.folder.getChildFile ("config/Vantrel/TQ5-Edit"); }
    juce::File settingsFile() const { return appFolder().getChildFile ("TQ5-Edit.settings"); }
    juce::File colourFile() const { return appFolder().getChildFile ("color-assignments_iii.dat"); }
    juce::String documentsText() const { return documents.getFullPathName() + "/"; }

    /** Writes a settings file holding the given keys and values. */
    void writeSettings (const juce::StringPairArray& values) const
    {
        juce::XmlElement doc ("PROPERTIES");
        for (int i = 0; i < values.size(); ++i)
        {
            auto* e = doc.createNewChildElement ("VALUE");
            e->setAttribute ("name", values.getAllKeys()[i]);
            e->setAttribute ("val", values.getAllValues()[i]);
        }
        appFolder().createDirectory();
        settingsFile().replaceWithText (doc.toString());
    }

    testsupport::TempFolder temp { "tq5-settings" };
    juce::File documents;

private:
    struct Saved
    {
        bool present = false;
        juce::String value;
    };

    static void remember (const char* name, Saved& saved)
    {
        if (const char* value = std::getenv (name))
            saved = { true, value };
    }

    static void restore (const char* name, const Saved& saved)
    {
        if (saved.present)
            ::setenv (name, saved.value.toRawUTF8(), 1);
        else
            ::unsetenv (name);
    }

    Saved savedHome, savedConfig;
};
