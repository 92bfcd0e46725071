/*
 * Simulates serial ports on a virtual clock for tests. SimBus maps port names to records holding
 * the attached device, the result an open should give, and how many writes remain before the port
 * disappears. InProcessPort opens a name through the bus and checks the bus again on every read
 * and write, so a removed port fails the way an unplugged adapter does. Each write is handed to
 * the device, and its reply bytes are queued with due times; reads hand them out in order as the
 * clock reaches them. FixedPortCatalogue answers port numbers from a map given at construction.
 */
#include "sim/in_process_port.h"

namespace vemo {

namespace {
// One empty read costs this much virtual time, matching the 2 ms stated in the class comment.
constexpr Milliseconds kReadWait{2};
}

void SimBus::AddPort(const std::string& name, SimDevice* device, PortOpenResult opening) {
    ports_[name] = Port{device, opening};
}

void SimBus::RemoveAfterWrites(const std::string& name, int writes) {
    // An unknown name is ignored, so the countdown can only be set on a port that already exists.
    if (const auto it = ports_.find(name); it != ports_.end()) {
        it->second.writesLeft = writes;
    }
}

void SimBus::CountWrite(const std::string& name) {
    const auto it = ports_.find(name);
    // A port left at -1 never counts down, because only positive counts are decremented; the port
    // is erased when the count reaches zero.
    if (it != ports_.end() && it->second.writesLeft > 0 && --it->second.writesLeft == 0) {
        ports_.erase(it);
    }
}

const SimBus::Port* SimBus::Find(const std::string& name) const {
    const auto it = ports_.find(name);
    return it == ports_.end() ? nullptr : &it->second;
}

PortOpenResult InProcessPort::Open(const std::string& name) {
    // Closing first drops any queued bytes from a previous port. The attempt is recorded even when
    // the open fails.
    Close();
    bus_.openAttempts.push_back(name);
    const SimBus::Port* port = bus_.Find(name);
    if (port == nullptr) {
        return PortOpenResult::DoesNotExist;
    }
    if (port->opening != PortOpenResult::Opened) {
        return port->opening;
    }
    open_ = true;
    name_ = name;
    return PortOpenResult::Opened;
}

void InProcessPort::Close() {
    open_ = false;
    pending_.clear();
}

std::optional<std::uint8_t> InProcessPort::ReadByte() {
    if (!open_) {
        return std::nullopt;
    }
    if (bus_.Find(name_) == nullptr) {
        Close();  // unplugged: the read fails at once, as a real gone port's does
        return std::nullopt;
    }
    // A byte is returned only if it falls due within the next wait. With the clock at 100 ms, a
    // byte due at 101 is returned after jumping the clock to 101, while a byte due at 105 costs a
    // 2 ms sleep and returns nothing.
    if (pending_.empty() || pending_.front().due > clock_.Now() + kReadWait) {
        clock_.Sleep(kReadWait);
        return std::nullopt;
    }
    clock_.AdvanceTo(pending_.front().due);
    const std::uint8_t byte = pending_.front().byte;
    pending_.pop_front();
    return byte;
}

void InProcessPort::DiscardPending() {
    while (!pending_.empty() && pending_.front().due <= clock_.Now()) {
        pending_.pop_front();
    }
}

bool InProcessPort::Write(std::span<const std::uint8_t> bytes) {
    if (!open_) {
        return false;
    }
    const SimBus::Port* port = bus_.Find(name_);
    if (port == nullptr) {
        Close();  // unplugged
        return false;
    }
    written.insert(written.end(), bytes.begin(), bytes.end());
    if (port->device != nullptr) {
        // Pauses add up from the time of the write: parts with pauses 0 and 50 fall due at now and
        // now+50 ms.
        Milliseconds due = clock_.Now();
        for (const OutputPart& part : port->device->Receive(bytes, clock_.Now())) {
            due += part.pause;
            for (std::uint8_t byte : part.bytes) {
                pending_.push_back({due, byte});
            }
        }
    }
    // The write is counted only after its reply has been queued, so the last allowed write still
    // gets an answer queued. The next read or write then finds the port gone and closes it,
    // dropping that answer.
    bus_.CountWrite(name_);
    return true;
}

void InProcessPort::Inject(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) {
        pending_.push_back({clock_.Now(), byte});
    }
}

std::optional<std::string> FixedPortCatalogue::PortName(std::uint8_t number) const {
    const auto it = names_.find(number);
    if (it == names_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace vemo
