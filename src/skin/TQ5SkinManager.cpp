/*
 * Adds only a destructor; loading and lookups come from SkinManager.
 */
#include "skin/TQ5SkinManager.h"

TQ5SkinManager::~TQ5SkinManager() = default;
