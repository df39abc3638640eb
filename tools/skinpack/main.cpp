// skinpack: builds the skin archive that the program carries inside itself.
//
//   skinpack [--symbols <header> <name>] <skin source folder> <system font folder> <archive.zip> <archive.cpp> [extra file...]
//
// From the source folder it packs __components.xml and every SVG as written,
// renders every "<name>.png.svg" into the entry "<name>.png" at the size the
// SVG gives (the size it is drawn at scale 1), and makes the typeface entries
// that fonts.txt lists: ".stf" serialised typefaces written from real fonts
// for the listed characters, and font files copied as they are; each extra
// file goes in as it is under its file name. It writes the
// archive and a C++ source that holds its bytes: by default the editor's
// skinArchiveData / skinArchiveSize of "skin/SkinArchive.h"; with --symbols
// the functions <name>Data / <name>Size of the header given, for a second
// archive beside it (the firmware tool's).
// Entries carry a fixed date, so the same sources give the same archive.

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
int fail (const juce::String& message)
{
    std::cerr << "skinpack: " << message << std::endl;
    return 1;
}

struct Entry
{
    juce::String name;
    juce::MemoryBlock bytes;
    bool alreadyCompressed;
};

juce::String entryNameOf (const juce::File& file, const juce::File& root)
{
    return file.getRelativePathFrom (root).replaceCharacter ('\\', '/');
}

/** The first element that gives an attribute twice ("<Widget name=...>
    gives fontSize twice"), or an empty string. JUCE's parser keeps both, and
    every reader then sees only the first: not well-formed XML, refused. */
juce::String firstDuplicateAttribute (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto name = element.getAttributeName (i);
        if (names.contains (name))
            return "<" + element.getTagName() + (element.hasAttribute ("name") ? " name=\"" + element.getStringAttribute ("name") + "\"" : juce::String())
                   + "> gives " + name + " twice";
        names.add (name);
    }
    for (const auto* child : element.getChildIterator())
        if (const auto found = firstDuplicateAttribute (*child); found.isNotEmpty())
            return found;
    return {};
}

bool renderSvg (const juce::File& source, juce::MemoryBlock& png, juce::String& error)
{
    auto svg = juce::XmlDocument::parse (source);

    if (svg == nullptr || ! svg->hasTagName ("svg"))
        return (error = "not an SVG document: " + source.getFullPathName()), false;

    if (const auto duplicate = firstDuplicateAttribute (*svg); duplicate.isNotEmpty())
        return (error = "not well-formed XML: " + source.getFullPathName() + ": " + duplicate), false;

    const auto width = svg->getStringAttribute ("width").getIntValue();
    const auto height = svg->getStringAttribute ("height").getIntValue();

    if (width <= 0 || height <= 0)
        return (error = "an SVG to render needs its width and height in pixels: " + source.getFullPathName()), false;

    auto drawable = juce::Drawable::createFromSVG (*svg);

    if (drawable == nullptr)
        return (error = "unreadable SVG: " + source.getFullPathName()), false;

    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (image);
        drawable->draw (g, 1.0f);
    }

    juce::MemoryOutputStream out (png, false);
    juce::PNGImageFormat format;
    return format.writeImageToStream (image, out) || ((error = "cannot write PNG"), false);
}

/** "E5C5>D6": the source font's glyph of the first character, placed at the second. */
struct GlyphMove
{
    juce::juce_wchar from = 0, to = 0;
};

bool isHex (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("0123456789abcdefABCDEF");
}

/** "20-7E A0 2190-2193": inclusive hex ranges of characters; "E5C5>D6" tokens
    go to moves instead. */
bool parseRanges (const juce::StringArray& tokens, int first, juce::Array<juce::Range<int>>& ranges,
                  juce::Array<GlyphMove>& moves)
{
    for (int i = first; i < tokens.size(); ++i)
    {
        if (tokens[i].containsChar ('>'))
        {
            const auto from = tokens[i].upToFirstOccurrenceOf (">", false, false);
            const auto to = tokens[i].fromFirstOccurrenceOf (">", false, false);
            if (! isHex (from) || ! isHex (to))
                return false;
            moves.add ({ (juce::juce_wchar) from.getHexValue32(), (juce::juce_wchar) to.getHexValue32() });
            continue;
        }

        const auto from = tokens[i].upToFirstOccurrenceOf ("-", false, false);
        const auto to = tokens[i].containsChar ('-') ? tokens[i].fromFirstOccurrenceOf ("-", false, false) : from;

        if (! from.containsOnly ("0123456789abcdefABCDEF") || ! to.containsOnly ("0123456789abcdefABCDEF")
            || from.isEmpty() || to.isEmpty())
            return false;

        const auto start = from.getHexValue32();
        const auto end = to.getHexValue32();

        if (end < start)
            return false;

        ranges.add ({ start, end + 1 });
    }

    return ! ranges.isEmpty();
}

/** The outline and advance of the source's glyph for one character at another
    code point; false when the source has no glyph for it. */
bool moveGlyph (juce::Typeface& source, juce::CustomTypeface& target, GlyphMove move)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    source.getGlyphPositions (juce::String::charToString (move.from), glyphs, offsets);
    if (glyphs.isEmpty() || glyphs.getFirst() < 0 || offsets.size() < 2)
        return false;
    juce::Path outline;
    source.getOutlineForGlyph (glyphs.getFirst(), outline);
    target.addGlyph (move.to, outline, offsets[1]);
    return true;
}

bool writeSerialisedTypeface (const juce::MemoryBlock& fontData, const juce::String& family,
                              const juce::Array<juce::Range<int>>& ranges, const juce::Array<GlyphMove>& moves,
                              juce::MemoryBlock& out, juce::String& error)
{
    auto source = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());

    if (source == nullptr)
        return (error = "unreadable font for " + family), false;

    juce::CustomTypeface typeface;
    typeface.setCharacteristics (family, source->getStyle(), source->getAscent(), (juce::juce_wchar) ' ');

    for (auto range : ranges)
        typeface.addGlyphsFromOtherTypeface (*source, (juce::juce_wchar) range.getStart(), range.getLength());

    for (auto move : moves)
        if (! moveGlyph (*source, typeface, move))
            return (error = "no glyph " + juce::String::toHexString ((int) move.from) + " in " + family), false;

    juce::MemoryOutputStream stream (out, false);
    return typeface.writeToStream (stream);
}

bool addFontEntries (const juce::File& manifest, const juce::File& fontFolder, juce::Array<Entry>& entries,
                     juce::String& error)
{
    juce::StringArray lines;
    manifest.readLines (lines);

    for (auto line : lines)
    {
        line = line.upToFirstOccurrenceOf ("#", false, false).trim();

        if (line.isEmpty())
            continue;

        juce::StringArray tokens;
        tokens.addTokens (line, " \t", "");
        tokens.removeEmptyStrings();

        if (tokens.size() < 3)
            return (error = "fonts.txt: a line needs an entry, a font file and its characters: " + line), false;

        const auto fontFile = fontFolder.getChildFile (tokens[1]);
        juce::MemoryBlock fontData;

        if (! fontFile.loadFileAsData (fontData))
            return (error = "missing font " + fontFile.getFullPathName() + " (run scripts/setup)"), false;

        Entry entry { tokens[0], {}, false };

        if (tokens[2] == "copy")
        {
            entry.bytes = fontData;
        }
        else
        {
            juce::Array<juce::Range<int>> ranges;
            juce::Array<GlyphMove> moves;

            if (! parseRanges (tokens, 2, ranges, moves))
                return (error = "fonts.txt: bad character ranges: " + line), false;

            if (! writeSerialisedTypeface (fontData, fontFile.getFileNameWithoutExtension(), ranges, moves, entry.bytes, error))
                return false;

            entry.alreadyCompressed = true;
        }

        entries.add (std::move (entry));
    }

    return true;
}

/** The header the written source includes and the stem of its two functions. */
struct Symbols
{
    juce::String header { "skin/SkinArchive.h" };
    juce::String name { "skinArchive" };
};

bool writeSource (const juce::MemoryBlock& archive, const juce::File& target, const Symbols& symbols)
{
    juce::MemoryOutputStream out;
    out << "// Written by tools/skinpack from the skin's sources: do not edit.\n"
        << "#include \"" << symbols.header << "\"\n\n"
        << "namespace\n{\nalignas (8) const unsigned char bytes[] = {\n";

    auto* data = static_cast<const juce::uint8*> (archive.getData());

    for (size_t i = 0; i < archive.getSize(); ++i)
    {
        out << (int) data[i] << ',';

        if (i % 32 == 31)
            out << '\n';
    }

    out << "\n};\n}\n\n"
        << "const void* " << symbols.name << "Data() noexcept { return bytes; }\n"
        << "size_t " << symbols.name << "Size() noexcept { return sizeof (bytes); }\n";

    // Rewritten only when changed, so an unchanged skin compiles nothing.
    if (target.existsAsFile() && target.loadFileAsString() == out.toString())
        return true;

    target.getParentDirectory().createDirectory();
    return target.replaceWithText (out.toString());
}
} // namespace

int main (int argc, char** argv)
{
    Symbols symbols;

    if (argc > 1 && juce::String (argv[1]) == "--symbols")
    {
        if (argc < 4 || ! juce::String (argv[3]).containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"))
            return fail ("--symbols needs a header and a name made of letters, digits and underscores");

        symbols = { argv[2], argv[3] };
        argc -= 3;
        argv += 3;
    }

    if (argc < 5)
        return fail ("usage: skinpack [--symbols <header> <name>] <skin source folder> <system font folder> <archive.zip> <archive.cpp> [extra file...]");

    juce::ScopedJuceInitialiser_GUI juceInit;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    const juce::File sourceFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File fontFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const juce::File archiveFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]));
    const juce::File sourceFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[4]));

    juce::Array<Entry> entries;
    juce::String error;

    const auto document = sourceFolder.getChildFile ("__components.xml");

    if (! document.existsAsFile())
        return fail ("no __components.xml in " + sourceFolder.getFullPathName());

    const auto components = juce::XmlDocument::parse (document);

    if (components == nullptr)
        return fail ("__components.xml is not well-formed XML");

    if (const auto duplicate = firstDuplicateAttribute (*components); duplicate.isNotEmpty())
        return fail ("__components.xml is not well-formed XML: " + duplicate);

    {
        Entry entry { "__components.xml", {}, false };
        document.loadFileAsData (entry.bytes);
        entries.add (std::move (entry));
    }

    auto svgs = sourceFolder.findChildFiles (juce::File::findFiles, true, "*.svg");
    svgs.sort();

    for (const auto& svg : svgs)
    {
        const auto name = entryNameOf (svg, sourceFolder);

        if (name.endsWithIgnoreCase (".png.svg"))
        {
            Entry entry { name.dropLastCharacters (4), {}, true };

            if (! renderSvg (svg, entry.bytes, error))
                return fail (error);

            entries.add (std::move (entry));
        }
        else
        {
            Entry entry { name, {}, false };
            svg.loadFileAsData (entry.bytes);
            entries.add (std::move (entry));
        }
    }

    if (! addFontEntries (sourceFolder.getChildFile ("fonts.txt"), fontFolder, entries, error))
        return fail (error);

    // Further files the program carries in the archive (the release notes),
    // each under its own file name.
    for (int i = 5; i < argc; ++i)
    {
        const juce::File extra (juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]));
        Entry entry { extra.getFileName(), {}, false };

        if (! extra.loadFileAsData (entry.bytes))
            return fail ("cannot read " + extra.getFullPathName());

        entries.add (std::move (entry));
    }

    juce::StringArray names;

    for (const auto& entry : entries)
    {
        if (names.contains (entry.name))
            return fail ("two sources make the entry " + entry.name);

        names.add (entry.name);
    }

    juce::ZipFile::Builder builder;
    const juce::Time fixedDate (2026, 0, 1, 0, 0);

    for (const auto& entry : entries)
        builder.addEntry (new juce::MemoryInputStream (entry.bytes, false), entry.alreadyCompressed ? 0 : 9,
                          entry.name, fixedDate);

    juce::MemoryBlock archive;
    {
        juce::MemoryOutputStream out (archive, false);

        if (! builder.writeToStream (out, nullptr))
            return fail ("cannot write the archive");
    }

    archiveFile.getParentDirectory().createDirectory();

    if (! archiveFile.replaceWithData (archive.getData(), archive.getSize()))
        return fail ("cannot write " + archiveFile.getFullPathName());

    if (! writeSource (archive, sourceFile, symbols))
        return fail ("cannot write " + sourceFile.getFullPathName());

    std::cout << "skinpack: " << entries.size() << " entries, " << archive.getSize() << " bytes" << std::endl;
    return 0;
}
