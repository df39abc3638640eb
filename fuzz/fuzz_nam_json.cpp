// .nam files from arbitrary bytes: the parse with its A2 test, metadata and
// content id. A model that is taken must carry only finite weights, and its
// stream must read back to the same record (less the texts the image lacks).
#include "files/nam/NamModel.h"
#include "files/nam/NamModelJson.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto model = std::make_unique<NamModelData>();
    int code = -1;
    const bool taken = NamModel::parseNamJson (reinterpret_cast<const char*> (data), size, *model, &code);
    if (taken != (code == NamModel::accepted) || code < 0 || code > 2)
        __builtin_trap();

    // The content id of whatever parses, at any depth the parser allowed.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.allocate (size + 64, (size_t) NamModel::maxJsonDepth) == simdjson::SUCCESS
        && parser.parse (reinterpret_cast<const char*> (data), size).get (root) == simdjson::SUCCESS)
    {
        const auto id = NamModel::computeContentId (root);
        if (id.isNotEmpty() && (id.length() != 79 || ! id.startsWith ("nam-content-v1:")))
            __builtin_trap();
    }

    if (! taken)
        return 0;
    for (float w : model->weightsA)
        if (! std::isfinite (w))
            __builtin_trap();
    for (float w : model->weightsB)
        if (! std::isfinite (w))
            __builtin_trap();

    juce::MemoryBlock stream;
    NamModel::appendSysExStream (*model, 0, 5, 0x11, stream);
    auto back = std::make_unique<NamModelData>();
    juce::uint8 bank = 0;
    juce::uint16 slot = 0;
    std::memset (model->channel, 0, sizeof (model->channel));
    std::memset (model->options, 0, sizeof (model->options));
    if (! NamModel::readFromSysEx (stream, *back, bank, slot) || bank != 0 || slot != 5
        || std::memcmp (back.get(), model.get(), sizeof (NamModelData)) != 0)
        __builtin_trap();
    return 0;
}
