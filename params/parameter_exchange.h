#pragma once

#include <cstdint>
#include <span>

#include "link/cxmit.h"
#include "params/block_fields.h"
#include "params/parameter_set.h"
#include "platform/beeper.h"
#include "session/status_sink.h"

namespace vemo {

// Where a written block goes: the parameters in use, or those the device starts with.
enum class ParameterSlot { Current, Default };

// The device's parameter block moved over the link by the transport of the model the link
// identified: its own read and write commands, or objects 590 (current) and 595 (default).
// Each request waits for its reply, so every call blocks for up to the sum of its requests'
// time-outs.
class ParameterExchange {
public:
    // The beep and message of a model 0x78 block without its signature go to `beeper` and
    // `status`.
    ParameterExchange(CXmit& link, Beeper& beeper, StatusSink& status);

    // Reads the block (through objects always from the current one) and takes it as
    // ParseBlock does. When the device delivers nothing (no reply or a refusal) nothing is
    // parsed: NotReceived, `set` and `image` keep their values, which then do not describe the
    // device and should not be written back to it unchanged.
    BlockOutcome ReadParameterBlock(ParameterSet& set, BlockImage& image);

    // Takes a block that came from the device or from a configuration file. Through objects,
    // a block with its signature also closes the device object (the device waits for that
    // after a read), and one without it beeps, shows "Configuration Error" for 10 s and
    // changes nothing.
    BlockOutcome ParseBlock(std::span<const std::uint8_t> block, ParameterSet& set,
                            BlockImage& image);
    // The beep and the 10 s "Configuration Error" of a signed block that was not taken.
    void ReportRejectedBlock();

    // Sends a built block to a slot. True when the device accepted every request. Through
    // objects it stops at the first request not accepted: a block the device did not take
    // whole is neither closed over the one it holds nor put into effect. The command transport
    // has no default slot (those models store their defaults by command lines): it sends
    // nothing and returns false.
    bool WriteParameterBlock(ParameterSlot slot, std::span<const std::uint8_t> block);

private:
    CXmit& link_;
    Beeper& beeper_;
    StatusSink& status_;
};

}  // namespace vemo
