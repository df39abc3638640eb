// Arbitrary message texts through the firmware tool's sheet markup and its
// word wrapping: whatever a sheet is asked to show (lone "**" and "{{",
// "[[heading]]" and "[[action]]" anywhere, warning lines, long words, runs
// of blank lines and line feeds), formatting and layout end, and no word
// runs past the wrap width on a line it shares with another word: only a
// lone word stands wider than its line.
#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/vqSheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void checkLines (const SheetSection& section, int width, float height)
{
    for (const auto& line : section.lines)
    {
        if (line.size() < 2)
            continue;

        // No skin is registered: the sheet measures in the default faces.
        for (const auto& run : line)
        {
            const auto bold = run.bold || section.kind == SheetSectionKind::Heading;
            const auto right = (float) run.x + sheetFont (nullptr, bold, height).getStringWidthFloat (run.text);

            // The run's x is rounded to a whole pixel.
            if (run.text.isEmpty() || run.x < 0 || right > (float) width + 0.5f)
                abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Fonts need JUCE's GUI side; kept to the end of the process (a static
    // object would shut JUCE down after its own statics are gone).
    static const auto* gui = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (gui);
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    const auto* text = (const char*) data;
    if (size == 0 || ! juce::CharPointer_UTF8::isValidString (text + 1, (int) size - 1))
        return 0;

    // The first byte picks a wrap width from none at all to wider than the box.
    const auto width = (int) data[0] * 2;
    // Re-encoded through UTF-32, as every text the program builds is held:
    // JUCE's String sizes a substring by re-encoding it, so overlong UTF-8
    // sequences (which isValidString lets through) would overrun it.
    const auto message = juce::String (juce::String::fromUTF8 (text + 1, (int) size - 1).toUTF32());

    vqSheet sheet;
    sheet.formatSheetText (message.upToFirstOccurrenceOf ("\n", false, false), message);
    sheet.addBullet (message);
    sheet.addSubject (message);
    juce::Rectangle<int> box;
    sheet.layoutSections (box);

    for (const auto& section : sheet.getSections())
    {
        const auto heading = section.kind == SheetSectionKind::Heading;
        const auto bullet = section.kind == SheetSectionKind::Bullet;
        checkLines (section, heading || ! bullet ? 352 : 336, heading ? 21.1f : 16.4f);
    }

    SheetSection section;
    section.text = message;
    sheet.wrapSectionText (section, width, 16.4f);
    checkLines (section, width, 16.4f);

    if (box.getWidth() != 400 || box.getHeight() < 66 || box.getHeight() % 2 != 0)
        abort();

    return 0;
}
