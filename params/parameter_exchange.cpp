/*
 * Moves the device's parameter block over the link in the transport that the identified model's
 * profile names, and hands each received block to ParseParameterBlock. A read goes through
 * ParseBlock. On the object transport, ParseBlock then closes the object unless the outcome is
 * BadSignature. A BadSignature outcome beeps and shows a message instead. Writes pick the object
 * by slot and end with WriteDone, while the command transport writes only the current slot.
 */
#include "params/parameter_exchange.h"

#include "link/command_codes.h"
#include "params/parameter_block.h"

namespace vemo {

namespace {

// Model 0x78 hands its block over in one read of this many bytes.
constexpr std::uint16_t kObjectReadCount = 256;

// The rejected-block report is a one-second 880 Hz beep and a message held for ten seconds.
constexpr int kSignatureBeepHz = 880;
constexpr Milliseconds kSignatureBeep{1000};
constexpr Milliseconds kSignatureMessage{10000};

}  // namespace

ParameterExchange::ParameterExchange(CXmit& link, Beeper& beeper, StatusSink& status)
    : link_(link), beeper_(beeper), status_(status) {}

BlockOutcome ParameterExchange::ReadParameterBlock(ParameterSet& set, BlockImage& image) {
    Reply block;
    switch (link_.Identity().Profile().parameterTransport) {
        case ParameterTransport::Commands:
            block = link_.Transact(command::ReadParameters, {}, timeouts::Short);
            break;
        case ParameterTransport::Objects:
            // A failed open shows in the read that follows.
            link_.OpenObjectForReading(object_id::CurrentParameters);
            block = link_.ReadData(kObjectReadCount);
            break;
    }
    // Both transports land here, so a timed-out command and a failed object open or read alike
    // return before any parsing.
    if (!block) {
        return BlockOutcome::NotReceived;
    }
    return ParseBlock(block.payload, set, image);
}

BlockOutcome ParameterExchange::ParseBlock(std::span<const std::uint8_t> block, ParameterSet& set,
                                           BlockImage& image) {
    const DeviceIdentity& identity = link_.Identity();
    const BlockOutcome outcome = ParseParameterBlock(identity.ModelCode, block, set, image);
    // Only a signed block can lack its signature.
    if (outcome == BlockOutcome::BadSignature) {
        ReportRejectedBlock();
    } else if (identity.Profile().parameterTransport == ParameterTransport::Objects) {
        // The device waits for the object it was read from to be closed.
        link_.CloseObject(timeouts::Data);
    }
    return outcome;
}

void ParameterExchange::ReportRejectedBlock() {
    beeper_.Beep(kSignatureBeepHz, kSignatureBeep);
    status_.ShowMessage({.row = kMsgConfigurationError}, kSignatureMessage, false);
}

bool ParameterExchange::WriteParameterBlock(ParameterSlot slot,
                                            std::span<const std::uint8_t> block) {
    if (link_.Identity().Profile().parameterTransport == ParameterTransport::Commands) {
        // A Default slot short-circuits to false before Transact, so nothing goes on the line.
        return slot == ParameterSlot::Current &&
               link_.Transact(command::WriteParameters, block, timeouts::Short);
    }
    const std::uint16_t object = slot == ParameterSlot::Current ? object_id::CurrentParameters
                                                                : object_id::DefaultParameters;
    // WriteDone is sent only after WriteObject succeeded, and a failed write skips it.
    return link_.WriteObject(object, block) && link_.WriteDone();
}

}  // namespace vemo
