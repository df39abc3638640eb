#pragma once

#include <juce_core/juce_core.h>

/*  The Huffman codec of preset parameter data.

    Preset images keep their parameter data Huffman-coded: the older 4,096-byte
    image form and the parameter stream of the images of models 16 to 21. The
    output travels to and from the unit inside preset images, so it must be
    byte-exact with the unit's own coder.

    Stream: bits most significant first within each byte, without gaps from the
    tree into the data. The tree comes first in preorder (1 + 8-bit symbol for a
    leaf, 0 + left subtree + right subtree for an internal node); then, for each
    input byte, its code (0 = left, 1 = right). A tree that is a single leaf gives
    its symbol the code 0 of length 1; the decoder then reads no data bits. The
    stream carries neither its symbol count nor its length: the container stores
    both.

    Tree building is deterministic: of all unmerged nodes (leaves in ascending
    byte order, then internal nodes in creation order) the merge takes the
    smallest weight as left child and the next smallest as right child, and among
    equal weights the node made later wins.

    Streams from files and the unit are untrusted: the decoders never read past
    the compressed size they are given, refuse a tree of more than 511 nodes, and
    report every fault as a HuffmanResult instead of reading or writing out of
    bounds. huffmanEncode never writes past the capacity it is given.

    huffmanEncode and huffmanDecodeBytes keep all state on the stack and may be
    called from any thread. huffmanDecode works in two static work buffers and
    is not re-entrant: callers hold huffmanWorkBufferLock while they fill the
    input buffer, decode and read the output buffer.
*/

/** Why a decode failed (ok when it did not). */
enum class HuffmanResult
{
    ok = 0,
    emptyStream,      // compressed size 0: nothing was done, the output is untouched
    treeTooLarge,     // the tree claims more than 511 nodes
    streamTruncated,  // the tree or a code runs past the compressed size
    badArguments      // a null buffer, or a count or size beyond the work buffers
};

/** A tree holds at most 256 leaves and 255 internal nodes. */
constexpr int huffmanMaxNodes = 511;

/** Bytes huffmanEncode may touch for an input of `length` bytes in the worst
    case; a buffer of this size never makes it fail. */
juce::uint32 huffmanEncodedSizeBound (juce::uint32 length);

/** Writes the tree and the codes of `length` input bytes into `output` from its
    first bit and returns the number of bytes touched (the last one possibly
    partly written), 0 when length is 0. Bits it does not write keep the output's
    previous content. Returns -1, having written nothing beyond `outputCapacity`,
    when the stream does not fit. */
juce::int32 huffmanEncode (const juce::uint8* input, juce::uint8* output, juce::uint32 length,
                           juce::uint32 outputCapacity);

/** Decodes exactly `count` symbols from the first `compressedSize` bytes of
    `input` into `output`. With compressedSize 0 nothing is done (emptyStream).
    On failure the output may hold the symbols decoded before the fault. */
HuffmanResult huffmanDecodeBytes (const juce::uint8* input, juce::uint8* output,
                                  juce::uint32 compressedSize, juce::uint32 count);

//==============================================================================
/** Elements in each of the two work buffers of huffmanDecode. */
constexpr juce::uint32 huffmanWorkBufferSize = 33152;
/** Symbols huffmanDecode writes: the data of an older expanded image. */
constexpr juce::uint32 huffmanWorkSymbolCount = 8124;

/** Guards the two work buffers of huffmanDecode. */
juce::CriticalSection& huffmanWorkBufferLock();
/** The input buffer: one compressed byte in the low 8 bits of each element. */
juce::uint32* huffmanWorkInput();
/** The output buffer: one symbol in the low 8 bits of each element. */
juce::uint32* huffmanWorkOutput();

/** Decodes huffmanWorkSymbolCount symbols from the first compressedSize elements
    of the input work buffer into the output work buffer. */
HuffmanResult huffmanDecode (juce::uint32 compressedSize);
