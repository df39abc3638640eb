#pragma once

#include "settings/LanguageFile.h"

/** The built-in text tables that start-up hands to the language file: the
    key of every text id and its default text, each ended by id -1. */
namespace LanguageTexts
{
extern const LanguageFile::TextRow keys[];
extern const LanguageFile::TextRow defaults[];
} // namespace LanguageTexts
