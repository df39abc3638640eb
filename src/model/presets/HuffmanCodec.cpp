#include "model/presets/HuffmanCodec.h"

#include <array>
#include <cstring>
#include <vector>

namespace
{
//==============================================================================
// Encoder

struct EncoderNode
{
    juce::int16 left = -1;
    juce::int16 right = -1;
    juce::uint64 weight = 0;
    juce::int32 symbol = -1;   // -1 for internal nodes
};

// Merge order: smaller weight first; among equal weights the node made later.
// This is the scan rule of the unit's coder (a node of weight <= the current
// pick replaces it), expressed as a heap order so that building stays
// O(n log n).
struct HeapLess
{
    const EncoderNode* nodes;
    bool operator() (juce::int16 a, juce::int16 b) const   // true when a comes out after b
    {
        if (nodes[a].weight != nodes[b].weight)
            return nodes[a].weight > nodes[b].weight;
        return a < b;
    }
};

class HeapOfNodes
{
public:
    explicit HeapOfNodes (const EncoderNode* n) : less { n } {}

    void push (juce::int16 node)
    {
        int i = size++;
        items[(size_t) i] = node;
        while (i > 0)
        {
            const int parent = (i - 1) / 2;
            if (! less (items[(size_t) parent], items[(size_t) i]))
                break;
            std::swap (items[(size_t) parent], items[(size_t) i]);
            i = parent;
        }
    }

    juce::int16 pop()
    {
        const auto top = items[0];
        items[0] = items[(size_t) --size];
        int i = 0;
        for (;;)
        {
            const int l = 2 * i + 1, r = l + 1;
            int best = i;
            if (l < size && less (items[(size_t) best], items[(size_t) l])) best = l;
            if (r < size && less (items[(size_t) best], items[(size_t) r])) best = r;
            if (best == i)
                break;
            std::swap (items[(size_t) best], items[(size_t) i]);
            i = best;
        }
        return top;
    }

private:
    HeapLess less;
    std::array<juce::int16, huffmanMaxNodes> items {};
    int size = 0;
};

class BitWriter
{
public:
    explicit BitWriter (juce::uint8* out) : output (out) {}

    // n <= 32
    void put (juce::uint32 value, int n)
    {
        accumulator = (accumulator << n) | (value & (n == 32 ? 0xffffffffu : ((1u << n) - 1u)));
        bits += n;
        while (bits >= 8)
        {
            bits -= 8;
            output[position++] = (juce::uint8) (accumulator >> bits);
        }
    }

    void putCode (juce::uint64 code, int length)
    {
        if (length > 32)
        {
            put ((juce::uint32) (code >> 32), length - 32);
            length = 32;
        }
        put ((juce::uint32) code, length);
    }

    // Writes the partial last byte, keeping the bits below it as they were.
    juce::int32 finish()
    {
        if (bits > 0)
        {
            const int shift = 8 - bits;
            const auto keep = (juce::uint8) ((1u << shift) - 1u);
            const auto high = (juce::uint8) ((accumulator << shift) & 0xffu);
            output[position] = (juce::uint8) ((output[position] & keep) | (high & ~keep));
            ++position;
            bits = 0;
        }
        return (juce::int32) position;
    }

private:
    juce::uint8* output;
    juce::uint64 accumulator = 0;
    int bits = 0;
    size_t position = 0;
};

//==============================================================================
// Decoder

struct DecoderNode
{
    juce::int16 child[2] { -1, -1 };
    juce::int16 symbol = -1;   // -1 for internal nodes
};

// Bits most significant first, from at most `size` bytes. Past the end the
// reader yields zero bits; the caller compares consumed() with the size once a
// whole step is done, so a code that ran over the end is still caught while no
// byte beyond the stream is ever read.
class BitReader
{
public:
    BitReader (const juce::uint8* in, juce::uint32 sizeInBytes) : input (in), size (sizeInBytes) {}

    void refill()
    {
        if (position + 8 <= size)
        {
            juce::uint64 word;
            std::memcpy (&word, input + position, 8);
            word = juce::ByteOrder::swapIfLittleEndian (word);
            buffer |= word >> available;
            position += (size_t) ((63 - available) >> 3);
            available |= 56;
            return;
        }
        while (available <= 56)
        {
            const juce::uint64 byte = position < size ? input[position] : 0;
            buffer |= byte << (56 - available);
            ++position;
            available += 8;
        }
    }

    juce::uint32 peek (int n) const { return (juce::uint32) (buffer >> (64 - n)); }
    void consume (int n) { buffer <<= n; available -= n; }

    juce::uint32 read (int n)   // n <= 32
    {
        if (available < n)
            refill();
        const auto v = peek (n);
        consume (n);
        return v;
    }

    juce::uint64 consumed() const { return (juce::uint64) position * 8u - (juce::uint64) available; }
    bool overran() const { return consumed() > (juce::uint64) size * 8u; }

private:
    const juce::uint8* input;
    size_t size;
    size_t position = 0;
    juce::uint64 buffer = 0;
    int available = 0;
};

constexpr int maxTableBits = 10;

struct DecodeTree
{
    std::array<DecoderNode, huffmanMaxNodes> nodes {};
    int nodeCount = 0;
    int maxDepth = 0;
};

// Reads the preorder tree. The root is known to be internal (its bit was 0).
HuffmanResult readTree (BitReader& reader, DecodeTree& tree)
{
    struct Pending { juce::int16 parent; juce::int16 side; juce::int16 depth; };
    std::array<Pending, huffmanMaxNodes + 1> stack {};
    int top = 0;

    tree.nodeCount = 1;
    tree.maxDepth = 1;
    stack[(size_t) top++] = { 0, 0, 1 };

    while (top > 0)
    {
        const auto pending = stack[(size_t) --top];
        if (tree.nodeCount >= huffmanMaxNodes)
            return HuffmanResult::treeTooLarge;

        const auto index = (juce::int16) tree.nodeCount++;
        tree.nodes[(size_t) pending.parent].child[pending.side] = index;
        tree.maxDepth = juce::jmax (tree.maxDepth, (int) pending.depth);

        if (pending.side == 0)
            stack[(size_t) top++] = { pending.parent, 1, pending.depth };

        const bool leaf = reader.read (1) != 0;
        if (leaf)
            tree.nodes[(size_t) index].symbol = (juce::int16) reader.read (8);
        else
            stack[(size_t) top++] = { index, 0, (juce::int16) (pending.depth + 1) };

        if (reader.overran())
            return HuffmanResult::streamTruncated;
    }
    return HuffmanResult::ok;
}

// Lookup table, indexed by the next tableBits bits of the stream. An entry
// holds up to three whole codes that fit in those bits: their symbols in bits
// 0-7, 8-15 and 16-23, their number in bits 24-25 and their total length in
// bits 26-29. An entry with no whole code (a longer code) holds in bits 0-15
// the node reached after tableBits bits, from which the decoder walks on bit
// by bit.
inline int symbolsOf (juce::uint32 entry) { return (int) ((entry >> 24) & 3u); }
inline int bitsOf (juce::uint32 entry) { return (int) ((entry >> 26) & 15u); }

void fillTable (const DecodeTree& tree, int tableBits, std::vector<juce::uint32>& table)
{
    // First one code an entry: symbol in bits 0-7, length in bits 8-11 (0 for
    // a longer code, whose node is then in bits 16-31).
    std::vector<juce::uint32> single ((size_t) 1 << tableBits, 0);
    struct Item { juce::int16 node; juce::int16 depth; juce::uint32 code; };
    std::array<Item, huffmanMaxNodes + 1> stack {};
    int top = 0;
    stack[(size_t) top++] = { 0, 0, 0 };

    while (top > 0)
    {
        const auto item = stack[(size_t) --top];
        const auto& node = tree.nodes[(size_t) item.node];
        if (node.symbol >= 0)
        {
            const int spare = tableBits - item.depth;
            const auto first = (size_t) item.code << spare;
            const auto entry = (juce::uint32) node.symbol | ((juce::uint32) item.depth << 8);
            std::fill (single.begin() + (std::ptrdiff_t) first,
                       single.begin() + (std::ptrdiff_t) (first + ((size_t) 1 << spare)), entry);
        }
        else if (item.depth == tableBits)
        {
            single[item.code] = (juce::uint32) item.node << 16;
        }
        else
        {
            stack[(size_t) top++] = { node.child[1], (juce::int16) (item.depth + 1), (item.code << 1) | 1u };
            stack[(size_t) top++] = { node.child[0], (juce::int16) (item.depth + 1), item.code << 1 };
        }
    }

    // Then as many whole codes as fit, up to three.
    const auto mask = ((juce::uint32) 1 << tableBits) - 1u;
    table.assign (single.size(), 0);
    for (juce::uint32 index = 0; index <= mask; ++index)
    {
        if (((single[index] >> 8) & 15u) == 0)
        {
            table[index] = single[index] >> 16;
            continue;
        }
        juce::uint32 symbols = 0;
        int count = 0, used = 0;
        while (count < 3)
        {
            const auto next = single[(index << used) & mask];
            const int length = (int) ((next >> 8) & 15u);
            if (length == 0 || used + length > tableBits)
                break;
            symbols |= (next & 0xffu) << (8 * count);
            ++count;
            used += length;
        }
        table[index] = symbols | ((juce::uint32) count << 24) | ((juce::uint32) used << 26);
    }
}

HuffmanResult decode (const juce::uint8* input, juce::uint8* output, juce::uint32 compressedSize,
                      juce::uint32 count)
{
    if (compressedSize == 0)
        return HuffmanResult::emptyStream;
    if (input == nullptr || (output == nullptr && count > 0))
        return HuffmanResult::badArguments;

    BitReader reader (input, compressedSize);
    reader.refill();

    if (reader.read (1) != 0)
    {
        const auto symbol = (juce::uint8) reader.read (8);
        if (reader.overran())
            return HuffmanResult::streamTruncated;
        if (count > 0)
            std::memset (output, symbol, count);
        return HuffmanResult::ok;
    }

    DecodeTree tree;
    const auto treeResult = readTree (reader, tree);
    if (treeResult != HuffmanResult::ok)
        return treeResult;

    const int tableBits = juce::jmin (tree.maxDepth + 2, maxTableBits);
    std::vector<juce::uint32> table;
    fillTable (tree, tableBits, table);

    auto walkFrom = [&] (juce::int16 node)
    {
        while (tree.nodes[(size_t) node].symbol < 0)
            node = tree.nodes[(size_t) node].child[reader.read (1)];
        return (juce::uint8) tree.nodes[(size_t) node].symbol;
    };

    // Four lookups per refill: each takes at most tableBits (12) of the 56 or
    // more bits a refill leaves, and stores four bytes of which it keeps up to
    // three, so 16 symbols of room are needed.
    juce::uint32 i = 0;
    while (i + 16 <= count)
    {
        if (reader.overran())
            return HuffmanResult::streamTruncated;
        reader.refill();
        for (int k = 0; k < 4; ++k)
        {
            const auto entry = table[reader.peek (tableBits)];
            const int n = symbolsOf (entry);
            if (n == 0)
            {
                reader.consume (tableBits);
                output[i++] = walkFrom ((juce::int16) entry);
                break;
            }
            const auto inOrder = juce::ByteOrder::swapIfBigEndian (entry);   // first symbol first
            std::memcpy (output + i, &inOrder, 4);
            i += (juce::uint32) n;
            reader.consume (bitsOf (entry));
        }
    }

    for (; i < count; ++i)
        output[i] = walkFrom (0);

    return reader.overran() ? HuffmanResult::streamTruncated : HuffmanResult::ok;
}

std::array<juce::uint32, huffmanWorkBufferSize> workInput {};
std::array<juce::uint32, huffmanWorkBufferSize> workOutput {};
} // namespace

//==============================================================================
juce::uint32 huffmanEncodedSizeBound (juce::uint32 length)
{
    // A tree of 256 leaves takes 2,559 bits; an optimal code never needs more
    // than 8 bits a symbol on average (one bit for a single symbol).
    return length + 320u;
}

juce::int32 huffmanEncode (const juce::uint8* input, juce::uint8* output, juce::uint32 length,
                           juce::uint32 outputCapacity)
{
    if (length == 0)
        return 0;
    if (input == nullptr || output == nullptr)
        return -1;

    std::array<std::array<juce::uint32, 256>, 4> partial {};
    juce::uint32 i = 0;
    for (; i + 4 <= length; i += 4)
    {
        ++partial[0][input[i]];
        ++partial[1][input[i + 1]];
        ++partial[2][input[i + 2]];
        ++partial[3][input[i + 3]];
    }
    for (; i < length; ++i)
        ++partial[0][input[i]];

    std::array<EncoderNode, huffmanMaxNodes> nodes {};
    int nodeCount = 0;
    for (int s = 0; s < 256; ++s)
    {
        const juce::uint64 count = (juce::uint64) partial[0][(size_t) s] + partial[1][(size_t) s]
                                 + partial[2][(size_t) s] + partial[3][(size_t) s];
        if (count != 0)
        {
            auto& leaf = nodes[(size_t) nodeCount++];
            leaf.weight = count;
            leaf.symbol = s;
        }
    }

    const int leafCount = nodeCount;
    if (leafCount > 1)
    {
        HeapOfNodes heap (nodes.data());
        for (int n = 0; n < leafCount; ++n)
            heap.push ((juce::int16) n);

        for (int merge = 0; merge < leafCount - 1; ++merge)
        {
            const auto smallest = heap.pop();
            const auto second = heap.pop();
            auto& parent = nodes[(size_t) nodeCount];
            parent.left = smallest;
            parent.right = second;
            parent.weight = nodes[(size_t) smallest].weight + nodes[(size_t) second].weight;
            heap.push ((juce::int16) nodeCount++);
        }
    }
    const auto root = (juce::int16) (nodeCount - 1);

    // Codes from a preorder walk; a single leaf gets the code 0 of length 1.
    std::array<juce::uint64, 256> codes {};
    std::array<int, 256> lengths {};
    {
        struct Item { juce::int16 node; int depth; juce::uint64 code; };
        std::array<Item, huffmanMaxNodes + 1> stack {};
        int top = 0;
        stack[(size_t) top++] = { root, 0, 0 };
        while (top > 0)
        {
            const auto item = stack[(size_t) top - 1];
            --top;
            const auto& node = nodes[(size_t) item.node];
            if (node.symbol >= 0)
            {
                codes[(size_t) node.symbol] = item.code;
                lengths[(size_t) node.symbol] = leafCount == 1 ? 1 : item.depth;
                continue;
            }
            stack[(size_t) top++] = { node.right, item.depth + 1, (item.code << 1) | 1u };
            stack[(size_t) top++] = { node.left, item.depth + 1, item.code << 1 };
        }
    }

    // The exact size first, so that nothing is written when it does not fit.
    juce::uint64 totalBits = leafCount == 1 ? 9u : (juce::uint64) (10 * leafCount - 1);
    for (int s = 0; s < 256; ++s)
    {
        const juce::uint64 count = (juce::uint64) partial[0][(size_t) s] + partial[1][(size_t) s]
                                 + partial[2][(size_t) s] + partial[3][(size_t) s];
        totalBits += count * (juce::uint64) lengths[(size_t) s];
    }
    if ((totalBits + 7u) / 8u > outputCapacity)
        return -1;

    BitWriter writer (output);
    {
        std::array<juce::int16, huffmanMaxNodes + 1> stack {};
        int top = 0;
        stack[(size_t) top++] = root;
        while (top > 0)
        {
            const auto& node = nodes[(size_t) stack[(size_t) --top]];
            if (node.symbol >= 0)
            {
                writer.put (0x100u | (juce::uint32) node.symbol, 9);
                continue;
            }
            writer.put (0, 1);
            stack[(size_t) top++] = node.right;
            stack[(size_t) top++] = node.left;
        }
    }

    for (juce::uint32 k = 0; k < length; ++k)
        writer.putCode (codes[input[k]], lengths[input[k]]);

    return writer.finish();
}

HuffmanResult huffmanDecodeBytes (const juce::uint8* input, juce::uint8* output,
                                  juce::uint32 compressedSize, juce::uint32 count)
{
    return decode (input, output, compressedSize, count);
}

juce::CriticalSection& huffmanWorkBufferLock()
{
    static juce::CriticalSection lock;
    return lock;
}

juce::uint32* huffmanWorkInput() { return workInput.data(); }
juce::uint32* huffmanWorkOutput() { return workOutput.data(); }

HuffmanResult huffmanDecode (juce::uint32 compressedSize)
{
    if (compressedSize > huffmanWorkBufferSize)
        return HuffmanResult::badArguments;
    if (compressedSize == 0)
        return HuffmanResult::emptyStream;

    std::vector<juce::uint8> bytes (compressedSize);
    for (juce::uint32 i = 0; i < compressedSize; ++i)
        bytes[i] = (juce::uint8) workInput[i];

    std::vector<juce::uint8> symbols (huffmanWorkSymbolCount);
    const auto result = decode (bytes.data(), symbols.data(), compressedSize, huffmanWorkSymbolCount);
    if (result == HuffmanResult::ok)
        for (juce::uint32 i = 0; i < huffmanWorkSymbolCount; ++i)
            workOutput[i] = symbols[i];
    return result;
}
