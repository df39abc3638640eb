#pragma once

#include "settings/LanguageTextId.h"

#include <juce_core/juce_core.h>

/** The texts a translation may override: dialog prompts and titles,
    Preferences labels, browser, help and pause-screen texts.

    Each text has an id, an upper-case key and a built-in default. The
    language file ("english.laxml" for language 1, "default.laxml" for any
    other) lies beside the program's executable, in the XML form of
    juce::PropertiesFile, and may hold a value for any key; a key it does not
    hold yields the default. The program only reads it (PropertiesText), so
    a missing or damaged file leaves only the defaults.

    The singleton container creates the one instance; start-up hands it the
    two text tables (LanguageTexts) and selects the configured language.
    Message thread only.
*/
class LanguageFile
{
public:
    /** A row of a text table; a table ends with a row of id -1. */
    struct TextRow
    {
        int id;
        const char* text;
    };

    /** Opens the language-1 file in the given folder (the executable's by default). */
    explicit LanguageFile (const juce::File& folder = programFolder());
    ~LanguageFile();

    /** The key table and the default-text table; both stay the caller's. */
    void setTables (const TextRow* keyTable, const TextRow* defaultTable) noexcept;

    /** Selects a language; a new id opens that language's file. */
    void setLanguage (int languageId);
    int getLanguage() const noexcept { return languageId; }

    /** Fills text with the file's value for the id, or the default when the
        file holds none, and returns whether the result is non-empty. Leaves
        text as it was (returning false) when the tables are not set or the
        id has no key or no default. */
    bool getText (int textId, juce::String& text) const;
    bool getText (LanguageTextId textId, juce::String& text) const { return getText ((int) textId, text); }

    /** The file of the current language (it need not exist). */
    juce::File getFile() const { return file; }

    /** The folder that holds the program's executable. */
    static juce::File programFolder();

    /** "english.laxml" for 1, "default.laxml" for an id without a file name. */
    static juce::String fileNameOf (int languageId);

private:
    void reopen();
    static const char* find (const TextRow* table, int id) noexcept;

    int languageId = 1;
    juce::File folder;
    juce::File file;
    juce::PropertySet texts;
    const TextRow* keys = nullptr;
    const TextRow* defaults = nullptr;

    JUCE_DECLARE_NON_COPYABLE (LanguageFile)
};
