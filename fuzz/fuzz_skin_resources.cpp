// Any bytes as the skin archive: registering its entries must never crash,
// hang or allocate without bound, whatever the entries hold. Input that is
// not a ZIP archive of its own is cut into entries (a kind byte, a length
// byte, the bytes), packed into one, so that damaged pictures, drawables and
// typefaces of every kind reach their readers; a kind may start its bytes
// with a real header so that the readers get past their first check.
#include "skin/SkinManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
const char* const names[] = { "a.png", "b.svg", "c.stf", "d.ttf", "e.OTF", "png/f.png", "g.gif", "h.txt", "i.jpg" };

juce::MemoryBlock packEntries (const uint8_t* data, size_t size)
{
    juce::ZipFile::Builder builder;
    size_t i = 0;

    for (int n = 0; i + 2 <= size && n < 16; ++n)
    {
        const auto kind = data[i] % std::size (names);
        const auto length = juce::jmin ((size_t) data[i + 1] * 8, size - i - 2);
        juce::MemoryBlock bytes;

        if (data[i] & 0x80)
        {
            // A real header first, then the fuzzer's bytes.
            static const uint8_t png[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

            if (kind == 0 || kind == 5)
                bytes.append (png, sizeof (png));
            else if (kind == 6)
                bytes.append ("GIF89a", 6);
            else if (kind == 8)
                bytes.append ("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
            else if (kind == 1)
                bytes.append ("<svg xmlns=\"http://www.w3.org/2000/svg\">", 40);
            else if (kind == 2)
            {
                // A gzip stream around the bytes, as a serialised typeface is.
                juce::MemoryOutputStream out (bytes, false);
                juce::GZIPCompressorOutputStream gzip (out);
                gzip.write (data + i + 2, length);
            }
        }

        if (! (kind == 2 && (data[i] & 0x80)))
            bytes.append (data + i + 2, length);

        builder.addEntry (new juce::MemoryInputStream (bytes, true), (data[i] & 0x40) ? 0 : 6, names[kind], juce::Time());
        i += 2 + length;
    }

    juce::MemoryBlock zip;
    juce::MemoryOutputStream out (zip, false);
    builder.writeToStream (out, nullptr);
    return zip;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Drawables are components and typefaces need the font system. Never
    // shut down: the fuzzer leaves through exit(), after JUCE's statics.
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const bool isZip = size >= 4 && data[0] == 'P' && data[1] == 'K';
    const auto bytes = isZip ? juce::MemoryBlock (data, size) : packEntries (data, size);

    juce::ZipFile archive (new juce::MemoryInputStream (bytes, false), true);
    SkinManager skin;
    const auto result = skin.loadResources (archive);

    if (result.failed() != (archive.getNumEntries() == 0))
        abort();

    // The same bytes registered without inflating, each entry inflated on first use.
    SkinManager fromBytes;
    fromBytes.loadResources (bytes);

    // Every lookup answers for every name, registered or not.
    for (auto* loaded : { &skin, &fromBytes })
        for (auto* name : names)
        {
            loaded->getImage (juce::String (name).hashCode64());
            std::unique_ptr<juce::Drawable> copy (loaded->getDrawable (name, true));
            loaded->getTypeface (name);
        }

    return 0;
}
