#include "controls/TrevControlManager.h"

TrevControlManager::TrevControlManager (const Services& s) : services (s) {}

TrevControlManager::~TrevControlManager() = default;
