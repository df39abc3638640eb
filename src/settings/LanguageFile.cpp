/*
 * Resolves a text id in two steps: the id picks a key and a built-in default from two
 * caller-supplied tables, and the key picks an override from the values read out of the current
 * language's file. Selecting another language replaces those values; a lookup itself reads no
 * file.
 */
#include "settings/LanguageFile.h"

#include "settings/PropertiesText.h"
#include "platform/Folders.h"

namespace
{
struct LanguageName
{
    int id;
    const char* fileName;
};

const LanguageName languageNames[] = {
    { 1, "english.laxml" },
    { -1, nullptr },
};
} // namespace

LanguageFile::LanguageFile (const juce::File& languageFolder) : folder (languageFolder)
{
    languageId = 1;
    reopen();
}

LanguageFile::~LanguageFile() = default;

juce::File LanguageFile::programFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
}

juce::String LanguageFile::fileNameOf (int id)
{
    for (const auto* row = languageNames; row->id != -1; ++row)
        if (row->id == id)
            return row->fileName;
    return juce::String ("default") + ".laxml";
}

void LanguageFile::setTables (const TextRow* keyTable, const TextRow* defaultTable) noexcept
{
    keys = keyTable;
    defaults = defaultTable;
}

void LanguageFile::setLanguage (int id)
{
    // Selecting the current id again does not re-read its file, so a change on disk goes unseen
    // here.
    if (id == languageId)
        return;
    languageId = id;
    reopen();
}

void LanguageFile::reopen()
{
    file = folder.getChildFile (fileNameOf (languageId));
    if (! folder.isDirectory())
        platform::Folders::ensureFolder (folder); // a failure leaves only the defaults
    // Reading only adds values, so without this clear the previous language's text would remain
    // for every key the new file lacks.
    texts.clear();
    // A language file holds a few thousand short texts.
    PropertiesText::readFile (file, texts, 4u << 20);
}

const char* LanguageFile::find (const TextRow* table, int id) noexcept
{
    for (const auto* row = table; row->id != -1; ++row)
        if (row->id == id)
            return row->text;
    return nullptr;
}

bool LanguageFile::getText (int textId, juce::String& text) const
{
    if (keys == nullptr || defaults == nullptr)
        return false;

    const char* keyText = find (keys, textId);
    const char* defaultText = find (defaults, textId);
    const auto key = keyText != nullptr ? juce::String (keyText) : juce::String();
    const auto fallback = defaultText != nullptr ? juce::String (juce::CharPointer_UTF8 (defaultText)) : juce::String();
    // An id with an empty default counts as having no text, even if the file holds a value for its
    // key.
    if (key.isEmpty() || fallback.isEmpty())
        return false;

    // A key present in the file with an empty value overrides the default: text becomes empty and
    // the result is false.
    text = texts.getValue (key, fallback);
    return text.isNotEmpty();
}
