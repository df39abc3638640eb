#include "online/exchange/ExchangeRecords.h"

juce::String exchangeKindText (ExchangeKind kind)
{
    switch (kind)
    {
        case exchangePresets: return "preset";
        case exchangeCabs:    return "cab";
        default:              return {};
    }
}

juce::int32 exchangeProductCode (juce::int32 deviceModel, ExchangeKind kind)
{
    // This unit's presets are product 12; its cabs are shared across products.
    if (deviceModel == 17)
        return kind == exchangePresets ? 12 : 0;
    return 0;
}
