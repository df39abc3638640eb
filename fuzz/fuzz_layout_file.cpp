// The layout-file reader and the model conversion over arbitrary bytes: what
// they let through must lie within the bounds the unit accepts, whatever unit
// the editor is connected to.
#include "model/footcontroller/KpLayoutFile.h"

#include <cstddef>
#include <cstdint>

namespace
{
bool withinBounds (const KpSwitchFunction& f, bool tap)
{
    if (! f.valid)
        return true;
    bool ok = f.category >= 0 && f.category <= 13 && f.function >= 0 && f.displayFunc >= 0
              && f.displayCustom.length() <= 11 && (tap ? f.ringColor >= 0 && f.ringColor <= 12 : f.ringColor == 0);
    for (const auto p : f.param)
        ok = ok && p >= -32768 && p <= 32767;
    for (size_t k = 0; k < 3; ++k)
        ok = ok && f.link[k] >= 0 && f.link[k] <= 9 && f.view[k] >= 0 && f.view[k] <= 4;
    return ok;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const KpFileDevice editors[] = { { 17, 5, 4 }, { 16, 19, 0 }, { 18, 13, 0 }, { 5, 1, 0 } };
    for (const auto& editor : editors)
    {
        KpLayoutArray layouts;
        const auto result = readLayoutData (data, size, layouts, editor);
        if (result.message.isNotEmpty() && layouts.size() != 0)
            __builtin_trap();

        for (int l = 0; l < layouts.size(); ++l)
        {
            const auto layout = layouts.get (l);
            if (layout.name.length() > 32)
                __builtin_trap();
            for (const auto& sw : layout.switches)
            {
                // Conversion may place no block (-1); everything else stays in bounds.
                auto tap = sw.tap, hold = sw.hold;
                if (tap.category == 4 && tap.param[0] == -1)
                    tap.param[0] = 0;
                if (hold.category == 4 && hold.param[0] == -1)
                    hold.param[0] = 0;
                if (! withinBounds (tap, true) || ! withinBounds (hold, false) || sw.perPresetOverride < -1
                    || sw.perPresetOverride > 23)
                    __builtin_trap();
            }
        }

        // Converting again, to every unit, must not fail either.
        for (const auto& other : editors)
            convertLayouts (layouts, editor, other);
    }
    return 0;
}
