/*
 * Converts IQ tables to and from two byte forms: the device block (signature, count byte, rows)
 * and the file (count byte, rows). Each row holds three little-endian 16-bit fields: the
 * frequency, then the two corrections, each stored with kIqCorrectionOffset added. Both forms
 * share the row writer PutRows and the row reader DecodeIqRows.
 */
#include "storage/iq_codec.h"

#include "params/block_signature.h"

namespace vemo {

namespace {

// Little-endian: the bytes 0x34, 0x12 give 0x1234. Callers must make sure both bytes lie inside
// `bytes`.
std::uint16_t Field(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void PutField(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

// Unsigned arithmetic: any correction wraps modulo 65536 without overflow.
std::uint32_t CorrectionField(std::int32_t value) {
    return static_cast<std::uint32_t>(value) + kIqCorrectionOffset;
}

void PutRows(std::vector<std::uint8_t>& out, const IqTable& table) {
    for (const IqPoint& point : table.Used()) {
        PutField(out, static_cast<std::uint32_t>(point.frequency));
        // PutField keeps only the low 16 bits of the offset value.
        PutField(out, CorrectionField(point.dAmp));
        PutField(out, CorrectionField(point.dPhi));
    }
}

}  // namespace

bool DecodeIqRows(std::span<const std::uint8_t> bytes, int count, IqTable& table) {
    if (count < 0 || count > IqTable::kCapacity ||
        bytes.size() < static_cast<std::size_t>(count) * kIqRowSize) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * kIqRowSize;
        // Subtracting the offset restores each correction. The length check above keeps all three
        // field reads of every row inside `bytes`.
        table.rows[i] = {Field(bytes, at), Field(bytes, at + 2) - kIqCorrectionOffset,
                         Field(bytes, at + 4) - kIqCorrectionOffset};
    }
    table.count = count;
    return true;
}

std::vector<std::uint8_t> EncodeIqBlock(const IqTable& table) {
    std::vector<std::uint8_t> block(kBlockSignature.begin(), kBlockSignature.end());
    block.push_back(static_cast<std::uint8_t>(table.Used().size()));
    PutRows(block, table);
    return block;
}

std::optional<int> IqBlockCount(std::span<const std::uint8_t> head) {
    // Byte 4, right after the signature, holds the row count. A count above the table's capacity
    // is refused just like a missing signature.
    if (head.size() < kIqBlockHeadSize || !HasBlockSignature(head) ||
        head[4] > IqTable::kCapacity) {
        return std::nullopt;
    }
    return head[4];
}

std::vector<std::uint8_t> EncodeIqFile(const IqTable& table) {
    std::vector<std::uint8_t> file{static_cast<std::uint8_t>(table.Used().size())};
    PutRows(file, table);
    return file;
}

std::optional<IqTable> DecodeIqFile(std::span<const std::uint8_t> bytes) {
    IqTable table;
    // Byte 0 is the count and the rows start at byte 1. An empty file is rejected before bytes[0]
    // is read.
    if (bytes.empty() || !DecodeIqRows(bytes.subspan(1), bytes[0], table)) {
        return std::nullopt;
    }
    return table;
}

}  // namespace vemo
