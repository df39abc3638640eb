#include "skin/SkinManager.h"

#include "platform/RegularFile.h"
#include "platform/GuardedXml.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_set>

#if JUCE_LINUX
 #include <sched.h>
#endif

#if JUCE_LINUX
 #include <ft2build.h>
 #include FT_FREETYPE_H
 #include <png.h>
 #include <csetjmp>
 #include <cstdio>
 #include <jpeglib.h>
 #include <gif_lib.h>
#endif

namespace
{
// Resources come from an archive that, through the document interface, may be
// any file: every size below bounds what one entry may make us allocate.
constexpr juce::int64 maxEntryBytes = 64 * 1024 * 1024;
constexpr int maxImageSide = 16384;
constexpr juce::int64 maxImagePixels = 64 * 1024 * 1024;
/** A skin document is a few hundred kilobytes; a larger file is none. */
constexpr juce::int64 maxDocumentBytes = 16 * 1024 * 1024;
/** Entries are held as read until they are first asked for: all the entries
    of a skin together may not make us hold more than this. */
constexpr juce::int64 maxRegisteredBytes = 256 * 1024 * 1024;

bool isSuffix (const juce::String& name, const char* suffix)
{
    return name.endsWithIgnoreCase (suffix);
}

juce::uint32 bigEndian32 (const juce::uint8* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

bool acceptableImageSize (juce::int64 width, juce::int64 height)
{
    return width <= maxImageSide && height <= maxImageSide && width * height <= maxImagePixels;
}

/** True when every frame of a GIF fits the limits. JUCE's loader walks the
    file (palette, extensions, stray bytes skipped) to the first image
    descriptor and allocates that frame's size, whatever the logical screen
    says, and indexes its palette with codes of the frame's code size; the
    walk here is the loader's, and goes on past each frame's data so that
    every descriptor and code size is checked. */
bool gifFramesAreSane (const juce::uint8* p, size_t size)
{
    if (size < 13)
        return true;
    size_t pos = 13;
    if ((p[10] & 0x80) != 0)
        pos += (size_t) 3 * (size_t) (2 << (p[10] & 7));

    auto dataBlock = [&] () -> int {     // as the loader's: the length, -1 when cut short
        if (pos >= size)
            return -1;
        const int n = p[pos++];
        if (pos + (size_t) n > size)
        {
            pos = size;
            return -1;
        }
        pos += (size_t) n;
        return n;
    };
    auto skipBlocks = [&] {
        int n = 0;
        do
            n = dataBlock();
        while (n > 0);
        return n == 0;
    };

    while (pos < size && p[pos] != ';')
    {
        const auto marker = p[pos++];
        if (marker == '!')
        {
            if (pos >= size)
                return true;
            const auto type = p[pos++];
            if (type == 0xF9 && dataBlock() < 0)
                continue;
            if (! skipBlocks())
                return true;
            continue;
        }
        if (marker != ',')
            continue;
        if (pos + 9 > size)
            return true;
        const juce::int64 width = p[pos + 4] | (p[pos + 5] << 8);
        const juce::int64 height = p[pos + 6] | (p[pos + 7] << 8);
        if (width <= 0 || height <= 0 || ! acceptableImageSize (width, height))
            return false;
        const auto flags = p[pos + 8];
        pos += 9;
        if ((flags & 0x80) != 0)
            pos += (size_t) 3 * (size_t) (2 << (flags & 7));
        // The loader indexes its 256-colour palette with the codes: a code
        // size above 8 reads past it.
        if (pos >= size)
            return true;
        if (p[pos++] > 8)
            return false;
        if (! skipBlocks())
            return true;
    }
    return true;
}

/** False when the header of a PNG or GIF names a picture too large to decode;
    JUCE's decoders allocate the whole picture before reading its pixels. A
    GIF's frame is checked as well as its screen, since the frame is what is
    allocated. */
bool imageHeaderIsSane (const juce::MemoryBlock& bytes)
{
    auto* p = static_cast<const juce::uint8*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size >= 24 && p[0] == 0x89 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G')
        return acceptableImageSize (bigEndian32 (p + 16), bigEndian32 (p + 20));

    if (size >= 10 && p[0] == 'G' && p[1] == 'I' && p[2] == 'F')
    {
        if (! acceptableImageSize (p[6] | (p[7] << 8), p[8] | (p[9] << 8)))
            return false;
        return gifFramesAreSane (p, size);
    }

    return true;
}

#if JUCE_LINUX
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void leaveJpeg (j_common_ptr info) { std::longjmp (reinterpret_cast<JpegError*> (info->err)->jump, 1); }
void quietJpeg (j_common_ptr) {}

/** Decodes a JPEG into malloc'ed RGB rows. No C++ object lives in this
    frame, so leaving it by longjmp on an error skips no destructor. */
bool readJpeg (const unsigned char* data, unsigned long size, unsigned char*& pixels, JDIMENSION& width, JDIMENSION& height)
{
    jpeg_decompress_struct info;
    JpegError error;
    unsigned char* volatile rows = nullptr;

    info.err = jpeg_std_error (&error.manager);
    error.manager.error_exit = leaveJpeg;
    error.manager.output_message = quietJpeg;

    if (setjmp (error.jump) != 0)
    {
        jpeg_destroy_decompress (&info);
        std::free (rows);
        return false;
    }

    jpeg_create_decompress (&info);
    jpeg_mem_src (&info, data, size);
    jpeg_read_header (&info, TRUE);

    if (! acceptableImageSize (info.image_width, info.image_height))
    {
        jpeg_destroy_decompress (&info);
        return false;
    }

    info.out_color_space = JCS_RGB;
    jpeg_start_decompress (&info);

    const auto stride = (size_t) info.output_width * 3;
    rows = static_cast<unsigned char*> (std::malloc (stride * info.output_height));

    if (rows == nullptr || info.output_components != 3)
    {
        jpeg_destroy_decompress (&info);
        std::free (rows);
        return false;
    }

    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = rows + stride * info.output_scanline;

        if (jpeg_read_scanlines (&info, &row, 1) != 1)
            break;
    }

    width = info.output_width;
    height = info.output_height;
    jpeg_abort_decompress (&info);
    jpeg_destroy_decompress (&info);
    pixels = rows;
    return true;
}

juce::Image decodeJpeg (const juce::MemoryBlock& bytes)
{
    unsigned char* pixels = nullptr;
    JDIMENSION width = 0, height = 0;

    if (! readJpeg (static_cast<const unsigned char*> (bytes.getData()), (unsigned long) bytes.getSize(), pixels, width, height))
        return {};

    juce::Image image (juce::Image::RGB, (int) width, (int) height, false);
    juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < (int) height; ++y)
        for (int x = 0; x < (int) width; ++x)
        {
            const auto* p = pixels + ((size_t) y * width + (size_t) x) * 3;
            bitmap.setPixelColour (x, y, juce::Colour (p[0], p[1], p[2]));
        }

    std::free (pixels);
    return image;
}
#endif

/** Decodes a picture. On Linux JUCE reads PNGs and JPEGs through the system's
    libpng and libjpeg with error handlers that return where those libraries
    require them not to, so a damaged file crashes the program; there the
    libraries are driven directly, with their errors handled. */
struct GifSource
{
    const juce::uint8* data;
    size_t size, position = 0;

    static int read (GifFileType* gif, GifByteType* out, int wanted)
    {
        auto& source = *static_cast<GifSource*> (gif->UserData);
        const auto n = (size_t) juce::jmax (0, juce::jmin (wanted, (int) (source.size - source.position)));
        std::memcpy (out, source.data + source.position, n);
        source.position += n;
        return (int) n;
    }
};

/** Decodes the first frame of a GIF with giflib, as JUCE's loader would
    show it (the frame's own size, its transparent colour clear). JUCE's
    loader trusts the codes of the frame and reads and writes past its
    palette and its tables on a damaged one; giflib checks them. */
juce::Image decodeGif (const juce::MemoryBlock& bytes)
{
    GifSource source { static_cast<const juce::uint8*> (bytes.getData()), bytes.getSize() };
    int error = 0;
    auto* gif = DGifOpen (&source, GifSource::read, &error);
    if (gif == nullptr)
        return {};

    juce::Image image;
    if (DGifSlurp (gif) == GIF_OK && gif->ImageCount > 0)
    {
        const auto& frame = gif->SavedImages[0];
        const int width = frame.ImageDesc.Width, height = frame.ImageDesc.Height;
        const auto* colours = frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control {};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB (gif, 0, &control);

        if (width > 0 && height > 0 && acceptableImageSize (width, height) && colours != nullptr
            && frame.RasterBits != nullptr)
        {
            const bool alpha = control.TransparentColor != NO_TRANSPARENT_COLOR;
            image = juce::Image (alpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true);
            juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    const int index = frame.RasterBits[(size_t) y * (size_t) width + (size_t) x];
                    if (index == control.TransparentColor || index >= colours->ColorCount)
                        continue;   // clear, as a colour the palette does not hold
                    const auto& c = colours->Colors[index];
                    bitmap.setPixelColour (x, y, juce::Colour (c.Red, c.Green, c.Blue));
                }
        }
    }

    DGifCloseFile (gif, &error);
    return image;
}

juce::Image decodeImage (const juce::MemoryBlock& bytes)
{
   #if JUCE_LINUX
    auto* header = static_cast<const juce::uint8*> (bytes.getData());

    if (bytes.getSize() >= 3 && header[0] == 0xff && header[1] == 0xd8 && header[2] == 0xff)
        return decodeJpeg (bytes);

    if (bytes.getSize() >= 6 && std::memcmp (header, "GIF8", 4) == 0)
        return decodeGif (bytes);

    png_image png {};
    png.version = PNG_IMAGE_VERSION;

    if (png_image_begin_read_from_memory (&png, bytes.getData(), bytes.getSize()) != 0)
    {
        if (! acceptableImageSize (png.width, png.height))
        {
            png_image_free (&png);
            return {};
        }

        png.format = PNG_FORMAT_BGRA;
        juce::HeapBlock<juce::uint8> pixels ((size_t) PNG_IMAGE_SIZE (png));

        if (png_image_finish_read (&png, nullptr, pixels.get(), 0, nullptr) == 0)
            return {};

        juce::Image image (juce::Image::ARGB, (int) png.width, (int) png.height, false);
        juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < (int) png.height; ++y)
        {
            const auto* source = pixels.get() + (size_t) y * png.width * 4;

            for (int x = 0; x < (int) png.width; ++x, source += 4)
            {
                juce::PixelARGB pixel (source[3], source[2], source[1], source[0]);
                pixel.premultiply();
                *reinterpret_cast<juce::PixelARGB*> (bitmap.getPixelPointer (x, y)) = pixel;
            }
        }

        return image;
    }

    png_image_free (&png);

    // Nothing else is a skin picture: JUCE's own loaders trust the bytes
    // they are given, so a picture none of the decoders above reads is none.
    return {};
   #else
    return juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
   #endif
}

/** The text of a skin document's bytes for JUCE's parser, empty when they
    are not UTF-8: the parser would walk their broken sequences past the end
    of the text. A NUL ends the text, as it ends every JUCE string. */
juce::String documentText (const juce::MemoryBlock& data)
{
    const auto* bytes = static_cast<const char*> (data.getData());
    auto size = (int) juce::jmin (data.getSize(), (size_t) std::numeric_limits<int>::max());

    if (const auto* nul = size > 0 ? static_cast<const char*> (std::memchr (bytes, 0, (size_t) size)) : nullptr)
        size = (int) (nul - bytes);

    return size > 0 && GuardedXml::isStrictUtf8 (bytes, (size_t) size) ? juce::String::fromUTF8 (bytes, size)
                                                                         : juce::String();
}

/** Walks a serialised typeface (already inflated) exactly as JUCE's reader
    does and says whether every count fits in the bytes present and every
    number is finite. JUCE's reader trusts its counts, so a damaged file
    would otherwise add glyphs for ever. */
bool serialisedTypefaceIsSane (const juce::MemoryBlock& inflated)
{
    juce::MemoryInputStream in (inflated, false);

    auto need = [&in] (juce::int64 n) { return in.getNumBytesRemaining() >= n; };
    // A metric or a coordinate that is NaN or infinite would reach the
    // renderer's edge tables, which take every number as a finite one.
    auto finite = [&in, &need] (int count)
    {
        if (! need ((juce::int64) count * 4))
            return false;
        for (int i = 0; i < count; ++i)
            if (! std::isfinite (in.readFloat()))
                return false;
        return true;
    };
    auto readChar = [&in, &need]() -> bool
    {
        if (! need (2))
            return false;

        const auto n = (juce::uint32) (juce::uint16) in.readShort();

        if (n >= 0xd800 && n <= 0xdfff)
        {
            if (! need (2))
                return false;

            in.readShort();
        }

        return true;
    };

    in.readString();

    if (! need (6))
        return false;

    in.readBool();
    in.readBool();
    if (! finite (1))
        return false;

    if (! readChar() || ! need (4))
        return false;

    const auto numChars = in.readInt();

    // The shortest glyph is a character, a width and an end marker.
    if (numChars < 0 || (juce::int64) numChars * 7 > in.getNumBytesRemaining())
        return false;

    for (int i = 0; i < numChars; ++i)
    {
        if (! readChar() || ! finite (1))
            return false;

        for (bool endOfPath = false; ! endOfPath;)
        {
            if (in.isExhausted())
                return false;

            switch (in.readByte())
            {
                case 'm': case 'l': if (! finite (2)) return false; break;
                case 'q':           if (! finite (4)) return false; break;
                case 'b':           if (! finite (6)) return false; break;
                case 'c': case 'n': case 'z': break;
                case 'e':           endOfPath = true; break;
                default:            return false;
            }
        }
    }

    if (! need (4))
        return false;

    const auto numPairs = in.readInt();

    if (numPairs < 0 || (juce::int64) numPairs * 8 > in.getNumBytesRemaining())
        return false;

    for (int i = 0; i < numPairs; ++i)
    {
        if (! readChar() || ! readChar() || ! finite (1))
            return false;
    }

    return true;
}

/** True when the bytes are a font the system can open. JUCE's Linux font
    code takes any bytes and crashes on a face FreeType could not open, or on
    one without a character map. */
bool fontDataIsSane (const juce::MemoryBlock& bytes)
{
    if (bytes.getSize() == 0)
        return false;

   #if JUCE_LINUX
    FT_Library library = nullptr;

    if (FT_Init_FreeType (&library) != 0)
        return false;

    FT_Face face = nullptr;
    const auto opened = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (bytes.getData()),
                                            (FT_Long) bytes.getSize(), 0, &face) == 0;
    const auto usable = opened && face != nullptr && face->num_charmaps > 0;

    if (face != nullptr)
        FT_Done_Face (face);

    FT_Done_FreeType (library);
    return usable;
   #else
    return true;
   #endif
}

bool readEntryBytes (juce::InputStream& stream, juce::MemoryBlock& bytes)
{
    const auto total = stream.getTotalLength();

    if (total > maxEntryBytes)
        return false;

    stream.readIntoMemoryBlock (bytes, maxEntryBytes + 1);
    return (juce::int64) bytes.getSize() <= maxEntryBytes;
}

/** A picture from its entry's bytes through every guard: the size its
    header names, then the decoder; a null image when either refuses. */
juce::Image decodeSkinImage (const juce::MemoryBlock& bytes)
{
    if (! imageHeaderIsSane (bytes))
        return {};

    return decodeImage (bytes);
}

std::unique_ptr<juce::Drawable> decodeSkinDrawable (const juce::MemoryBlock& bytes)
{
    return juce::Drawable::createFromImageData (bytes.getData(), bytes.getSize());
}

/** The typeface that inflated bytes which passed serialisedTypefaceIsSane
    describe, read field by field as JUCE's CustomTypeface reads its stream;
    that reader takes only the compressed stream and would inflate the bytes
    a second time. */
juce::Typeface::Ptr readSerialisedTypeface (const juce::MemoryBlock& inflated)
{
    juce::MemoryInputStream in (inflated, false);
    auto readChar = [&in]
    {
        auto n = (juce::uint32) (juce::uint16) in.readShort();
        if (n >= 0xd800 && n <= 0xdfff)
        {
            const auto nextWord = (juce::uint32) (juce::uint16) in.readShort();
            n = 0x10000 + (((n - 0xd800) << 10) | (nextWord - 0xdc00));
        }
        return (juce::juce_wchar) n;
    };

    const auto name = in.readString();
    const auto isBold = in.readBool();
    const auto isItalic = in.readBool();
    const auto ascent = in.readFloat();
    const auto defaultCharacter = readChar();

    juce::ReferenceCountedObjectPtr<juce::CustomTypeface> typeface (new juce::CustomTypeface());
    typeface->setCharacteristics (name, ascent, isBold, isItalic, defaultCharacter);

    const auto numChars = in.readInt();
    for (int i = 0; i < numChars; ++i)
    {
        const auto c = readChar();
        const auto width = in.readFloat();
        juce::Path glyph;
        glyph.loadPathFromStream (in);
        typeface->addGlyph (c, glyph, width);
    }

    const auto numKerningPairs = in.readInt();
    for (int i = 0; i < numKerningPairs; ++i)
    {
        const auto first = readChar();
        const auto second = readChar();
        typeface->addKerningPair (first, second, in.readFloat());
    }
    return typeface.get();
}

juce::Typeface::Ptr decodeSerialisedTypeface (const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream compressed (bytes, false);
    juce::GZIPDecompressorInputStream gunzip (compressed);
    juce::MemoryBlock inflated;
    gunzip.readIntoMemoryBlock (inflated, maxEntryBytes);

    if (! serialisedTypefaceIsSane (inflated))
        return nullptr;

    return readSerialisedTypeface (inflated);
}

/** A font file through the system's font code (message thread: JUCE's font
    list is not shared between threads). */
juce::Typeface::Ptr decodeFontFile (const juce::MemoryBlock& bytes)
{
    if (! fontDataIsSane (bytes))
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());
}

juce::Result notAValidSkinFile() { return juce::Result::fail ("Not a valid Skin file"); }
} // namespace

SkinManager::SkinManager()
    : juce::FileBasedDocument (".xml", "*.xml", "Load Skin", "Save Skin")
{
}

SkinManager::~SkinManager() { finishDecodingAhead(); }

juce::Result SkinManager::checkDocument (std::unique_ptr<juce::XmlElement> root)
{
    if (root == nullptr || root->getTagName() != "SKIN")
        return notAValidSkinFile();

    archiveName = root->getStringAttribute ("skin");
    foundEngineVersion = root->getDoubleAttribute ("skinEngineVersion");

    // A NaN differs from everything, so it never passes.
    if (! (foundEngineVersion == expectedEngineVersion))
        return juce::Result::fail ("Wrong Skin Engine Version; " + juce::String (foundEngineVersion) + " != "
                                   + juce::String (expectedEngineVersion));

    if (archiveName.isEmpty())
        return notAValidSkinFile();

    skinDocument = std::move (root);
    return juce::Result::ok();
}

juce::Result SkinManager::loadFromXmlData (const juce::MemoryBlock& data, double expectedVersion)
{
    skinDocument.reset();
    expectedEngineVersion = expectedVersion;

    const auto text = documentText (data);
    auto result = checkDocument (GuardedXml::parse (text, (size_t) maxDocumentBytes));
    loaded = result.wasOk();
    return result;
}

namespace
{
/** How an entry is registered: pictures by their content, the rest by name;
    none for an entry of another kind. */
std::optional<SkinManager::ResourceKind> kindOfEntry (const juce::String& name, juce::InputStream& stream)
{
    using Kind = SkinManager::ResourceKind;
    if (juce::ImageFileFormat::findImageFormatForStream (stream) != nullptr)
        return Kind::image;
    if (isSuffix (name, ".svg"))
        return Kind::drawable;
    if (isSuffix (name, ".stf"))
        return Kind::serialisedTypeface;
    if (isSuffix (name, ".ttf") || isSuffix (name, ".otf"))
        return Kind::fontFile;
    return std::nullopt;
}
} // namespace

juce::Result SkinManager::loadResources (juce::ZipFile& archive)
{
    if (archive.getNumEntries() == 0)
        return notAValidSkinFile();

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (i));

        if (stream == nullptr)
            continue;

        const auto name = archive.getEntry (i)->filename;

        if (const auto kind = kindOfEntry (name, *stream))
            registerAs (*kind, name, addResource (name, stream.get(), *kind));
    }

    return juce::Result::ok();
}

juce::Result SkinManager::loadResources (const juce::MemoryBlock& archiveBytes)
{
    auto entries = std::make_unique<SkinArchiveEntries> (std::make_shared<const juce::MemoryBlock> (archiveBytes));

    if (entries->getEntries().empty())
        return notAValidSkinFile();

    for (const auto& entry : entries->getEntries())
    {
        // Only the first bytes are inflated here, to tell a picture by its content.
        auto stream = entries->open (entry);
        if (const auto kind = kindOfEntry (entry.name, *stream))
            registerAs (*kind, entry.name, addEntry (*entries, entry, *kind));
    }

    archives.push_back (std::move (entries));
    return juce::Result::ok();
}

void SkinManager::registerAs (Kind kind, const juce::String& name, Resource* resource)
{
    switch (kind)
    {
        case Kind::image:
            if (resource != nullptr)
                imagesByKey[name.hashCode64()].push_back (resource);
            break;
        case Kind::drawable:
            // Kept parallel to the names, so an entry too large to read, like one
            // that does not decode, is found as none.
            drawableNames.add (name);
            drawableResources.push_back (resource);
            break;
        case Kind::serialisedTypeface:
        case Kind::fontFile:
            if (resource != nullptr)
                typefacesByName[name].push_back (resource);
            break;
    }
}

void SkinManager::addImage (const juce::String& name, juce::InputStream* stream)
{
    if (stream != nullptr)
        registerAs (Kind::image, name, addResource (name, stream, Kind::image));
}

void SkinManager::addDrawable (const juce::String& name, juce::InputStream* stream)
{
    if (stream != nullptr)
        registerAs (Kind::drawable, name, addResource (name, stream, Kind::drawable));
}

void SkinManager::addTypeface (const juce::String& name, juce::InputStream* stream, bool isSerialised)
{
    const auto kind = isSerialised ? Kind::serialisedTypeface : Kind::fontFile;
    if (stream != nullptr)
        registerAs (kind, name, addResource (name, stream, kind));
}

SkinManager::Resource* SkinManager::addResource (const juce::String& name, juce::InputStream* stream, Kind kind)
{
    if (stream == nullptr)
        return nullptr;

    auto resource = std::make_unique<Resource>();

    if (! readEntryBytes (*stream, resource->bytes))
        return nullptr;

    resource->name = name;
    resource->kind = kind;
    resource->size = (juce::int64) resource->bytes.getSize();
    return keep (std::move (resource));
}

SkinManager::Resource* SkinManager::addEntry (const SkinArchiveEntries& archive, const SkinArchiveEntries::Entry& entry, Kind kind)
{
    if (entry.size > maxEntryBytes)
        return nullptr;

    auto resource = std::make_unique<Resource>();
    resource->name = entry.name;
    resource->kind = kind;
    resource->size = entry.size;
    resource->archive = &archive;
    resource->entry = &entry;
    return keep (std::move (resource));
}

SkinManager::Resource* SkinManager::keep (std::unique_ptr<Resource> resource)
{
    if (registeredBytes + resource->size > maxRegisteredBytes)
        return nullptr;

    registeredBytes += resource->size;
    resources.push_back (std::move (resource));
    return resources.back().get();
}

void SkinManager::decode (Resource& resource)
{
    if (resource.decoded.load (std::memory_order_acquire))
        return;
    // The pool and the lookups may ask for the same one: the first decodes it.
    const std::lock_guard<std::mutex> held (resource.decoding);
    if (resource.decoded.load (std::memory_order_relaxed))
        return;

    // An entry registered from the archive is inflated now; one that
    // inflates to more than the directory said is refused as damaged.
    if (resource.entry != nullptr)
    {
        auto stream = resource.archive->open (*resource.entry);
        if (! readEntryBytes (*stream, resource.bytes) || (juce::int64) resource.bytes.getSize() != resource.size)
            resource.bytes.reset();
    }

    switch (resource.kind)
    {
        case Kind::image:              resource.image = decodeSkinImage (resource.bytes); break;
        case Kind::drawable:           resource.drawable = decodeSkinDrawable (resource.bytes); break;
        case Kind::serialisedTypeface: resource.typeface = decodeSerialisedTypeface (resource.bytes); break;
        case Kind::fontFile:           resource.typeface = decodeFontFile (resource.bytes); break;
    }

    resource.bytes.reset();
    resource.decoded.store (true, std::memory_order_release);
}

namespace
{
/** The processors this process may run on (its affinity where the system
    tells it, which JUCE's count does not heed). */
int usableProcessors()
{
   #if JUCE_LINUX
    cpu_set_t set;
    CPU_ZERO (&set);
    if (sched_getaffinity (0, sizeof (set), &set) == 0)
        return juce::jmax (1, CPU_COUNT (&set));
   #endif
    return juce::SystemStats::getNumCpus();
}
} // namespace

/** The resources startDecodingAhead handed out and the threads decoding
    them; each takes the next one not taken. */
struct SkinManager::AheadPool
{
    std::vector<Resource*> work;
    std::atomic<size_t> next { 0 };
    std::vector<std::thread> threads;

    void decodeWaiting()
    {
        for (auto i = next++; i < work.size(); i = next++)
            decode (*work[i]);
    }
};

void SkinManager::decodeAhead (const juce::StringArray& names)
{
    startDecodingAhead (names);
    finishDecodingAhead();
}

void SkinManager::startDecodingAhead (const juce::StringArray& names)
{
    finishDecodingAhead();

    auto pool = std::make_unique<AheadPool>();
    std::set<const Resource*> taken;
    auto take = [&] (Resource* resource)
    {
        if (resource != nullptr && ! resource->decoded.load() && taken.insert (resource).second)
            pool->work.push_back (resource);
    };

    for (const auto& name : names)
    {
        // The first entry of the name is the one a lookup decodes first.
        if (const auto image = imagesByKey.find (name.hashCode64()); image != imagesByKey.end())
            take (image->second.front());
        if (const auto face = typefacesByName.find (name); face != typefacesByName.end())
            if (face->second.front()->kind == Kind::serialisedTypeface)
                take (face->second.front());
    }
    if (pool->work.empty())
        return;

    // The typefaces take longest: started first, they end with the pictures.
    std::stable_partition (pool->work.begin(), pool->work.end(),
                           [] (const Resource* r) { return r->kind == Kind::serialisedTypeface; });

    // The caller goes on with its own work beside the pool (start-up builds
    // its window while the layout documents are parsed): one processor is
    // left for each.
    constexpr int maxHelpers = 3;
    const auto helpers = (size_t) juce::jlimit (1, maxHelpers, usableProcessors() - 2);
    auto* running = pool.get();
    for (size_t i = 0; i < helpers && i < running->work.size(); ++i)
    {
        // Without a thread to spare the caller decodes them when it joins.
        try
        {
            running->threads.emplace_back ([running] { running->decodeWaiting(); });
        }
        catch (const std::system_error&)
        {
            break;
        }
    }
    ahead = std::move (pool);
}

void SkinManager::finishDecodingAhead()
{
    if (ahead == nullptr)
        return;
    ahead->decodeWaiting();
    for (auto& thread : ahead->threads)
        thread.join();
    ahead.reset();
}

juce::StringArray SkinManager::namedResources (const juce::XmlElement& element, const juce::StringArray& leftOut) const
{
    // Every attribute of the document is looked up: hashed sets, not ordered ones.
    struct Hash
    {
        size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hashCode64(); }
    };
    std::unordered_set<juce::String, Hash> registered, named, passedOver (leftOut.begin(), leftOut.end());
    for (const auto& resource : resources)
        registered.insert (resource->name);

    juce::StringArray names;
    std::function<void (const juce::XmlElement&)> walk = [&] (const juce::XmlElement& e)
    {
        if (passedOver.count (e.getTagName()) != 0)
            return;
        for (int i = 0; i < e.getNumAttributes(); ++i)
            if (const auto& value = e.getAttributeValue (i); registered.count (value) != 0 && named.insert (value).second)
                names.add (value);
        for (auto* child : e.getChildIterator())
            walk (*child);
    };
    walk (element);
    return names;
}

std::optional<SkinManager::ResourceInfo> SkinManager::findResource (const juce::String& name) const
{
    for (const auto& resource : resources)
        if (resource->name == name)
            return ResourceInfo { resource->kind, resource->size, resource->decoded };
    return std::nullopt;
}

juce::Image SkinManager::findImage (juce::int64 key) const
{
    const auto found = imagesByKey.find (key);

    if (found == imagesByKey.end())
        return {};

    // The first entry of a name that decodes is the one every lookup finds.
    for (auto* resource : found->second)
    {
        decode (*resource);

        if (resource->image.isValid())
            return resource->image;
    }

    return {};
}

juce::Image SkinManager::getImage (juce::int64 key) const
{
    auto image = findImage (key);
    return image.isValid() ? image : findImage (juce::String (placeholderImageName).hashCode64());
}

juce::Drawable* SkinManager::getDrawable (const juce::String& name, bool makeCopy) const
{
    const auto index = drawableNames.indexOf (name);

    if (index < 0 || drawableResources[(size_t) index] == nullptr)
        return nullptr;

    auto& resource = *drawableResources[(size_t) index];
    decode (resource);
    auto* drawable = resource.drawable.get();

    if (drawable == nullptr)
        return nullptr;

    return makeCopy ? drawable->createCopy().release() : drawable;
}

juce::Typeface::Ptr SkinManager::findTypeface (const juce::String& name) const
{
    const auto found = typefacesByName.find (name);

    if (found == typefacesByName.end())
        return nullptr;

    for (auto* resource : found->second)
    {
        decode (*resource);

        if (resource->typeface != nullptr)
            return resource->typeface;
    }

    return nullptr;
}

juce::Typeface::Ptr SkinManager::getTypeface (const juce::String& name) const
{
    if (auto typeface = findTypeface (name))
        return typeface;

    return findTypeface ("_missing_font.stf");
}

juce::String SkinManager::getDocumentTitle()
{
    const auto file = getFile();
    return file.existsAsFile() ? file.getFileNameWithoutExtension() : juce::String ("Unnamed");
}

juce::Result SkinManager::loadDocument (const juce::File& file)
{
    skinDocument.reset();

    // Read as bytes and parsed from memory through the same guard as the
    // built-in document: a FIFO is never opened, and the parser is never
    // given a file whose entities could reach others beside it.
    juce::MemoryBlock bytes;
    if (! platform::readRegularFile (file, (size_t) maxDocumentBytes, bytes))
        return notAValidSkinFile();

    auto result = checkDocument (GuardedXml::parse (documentText (bytes), (size_t) maxDocumentBytes));

    if (result.failed())
        return result;

    // The archive must sit beside the document: a name that is or holds a
    // path could reach any file on the machine.
    const auto name = archiveName.substring (0, 256);

    if (name.isEmpty() || name == "." || name == ".." || name.containsAnyOf ("/\\")
        || juce::File::isAbsolutePath (name))
    {
        skinDocument.reset();
        return notAValidSkinFile();
    }

    const auto archiveFile = file.getSiblingFile (name);

    // Read whole through the bounded reader: the archive is read from memory,
    // never from a file that could turn out to be a FIFO or keep growing.
    juce::MemoryBlock archiveBytes;
    if (archiveFile.getParentDirectory() != file.getParentDirectory()
        || ! platform::readRegularFile (archiveFile, (size_t) maxRegisteredBytes, archiveBytes))
        return notAValidSkinFile();

    juce::ZipFile archive (new juce::MemoryInputStream (archiveBytes, false), true);
    return loadResources (archive);
}

juce::Result SkinManager::saveDocument (const juce::File&) { return juce::Result::fail ("Couldn't create Skin file."); }

juce::File SkinManager::getLastDocumentOpened() { return {}; }

void SkinManager::setLastDocumentOpened (const juce::File&) {}
