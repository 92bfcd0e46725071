// Any bytes from a device server: the Telnet decoder must never read or write outside its
// buffers, its answers must be whole option commands, and data escaped by the tool and then
// decoded must come back unchanged whatever arrived before it.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "link/rfc2217_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    vemo::Rfc2217Codec codec;
    std::vector<std::uint8_t> decoded;
    std::vector<std::uint8_t> answer;
    // The input in two pieces, split where its first byte says.
    const std::size_t split = size == 0 ? 0 : data[0] % size;
    codec.Receive(input.first(split), decoded, answer);
    codec.Receive(input.subspan(split), decoded, answer);
    if (answer.size() % 3 != 0 || decoded.size() > size) {
        std::abort();
    }
    // Whatever state the stream left: after a complete command, escaped data passes unchanged.
    const std::uint8_t flush[] = {0xFF, 0xF0, 0xFF, 0xF1};
    codec.Receive(flush, decoded, answer);
    std::vector<std::uint8_t> escaped;
    vemo::Rfc2217Codec::Escape(input, escaped);
    std::vector<std::uint8_t> roundTrip;
    codec.Receive(escaped, roundTrip, answer);
    if (roundTrip != std::vector<std::uint8_t>(input.begin(), input.end())) {
        std::abort();
    }
    return 0;
}
