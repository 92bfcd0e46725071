#include <windows.h>

#include <algorithm>
#include <string_view>

#include "platform/win32_serial_port.h"

namespace vemo {

namespace {

PortOpenResult OpenFailure(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return PortOpenResult::DoesNotExist;
        // Windows reports a port that another program holds as access denied.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return PortOpenResult::Busy;
        default:
            return PortOpenResult::OtherFailure;
    }
}

// 115200 8N1 over what the driver reports; flow control and the rest stay as they are. Something
// that takes no serial settings (a plain file named by mistake) is no port: nothing may be
// written into it.
PortOpenResult Configure(HANDLE port) {
    DCB settings{};
    settings.DCBlength = sizeof settings;
    if (!::GetCommState(port, &settings)) {
        return PortOpenResult::NotASerialDevice;
    }
    settings.BaudRate = CBR_115200;
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    // A read waits 1 ms for its byte plus 1 ms: about 2 ms when nothing comes. Writes wait
    // until the bytes are out.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 1;
    timeouts.ReadTotalTimeoutMultiplier = 1;
    timeouts.ReadTotalTimeoutConstant = 1;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = 0;
    if (!::SetCommState(port, &settings) || !::SetCommTimeouts(port, &timeouts)) {
        return PortOpenResult::OtherFailure;
    }
    return PortOpenResult::Opened;
}

// "COM12" as typed: ports from COM10 up open only by their device name, so a bare COM name gets
// the "\\.\" prefix that every COM number takes.
std::string DeviceName(const std::string& name) {
    const bool bareCom =
        name.size() > 3 && name.size() <= 6 && (name[0] == 'C' || name[0] == 'c') &&
        (name[1] == 'O' || name[1] == 'o') && (name[2] == 'M' || name[2] == 'm') &&
        std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; });
    return bareCom ? "\\\\.\\" + name : name;
}

}  // namespace

Win32SerialPort::~Win32SerialPort() {
    Close();
}

PortOpenResult Win32SerialPort::Open(const std::string& name) {
    Close();
    const HANDLE port = ::CreateFileA(DeviceName(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        return OpenFailure(::GetLastError());
    }
    const PortOpenResult configured = Configure(port);
    if (configured != PortOpenResult::Opened) {
        ::CloseHandle(port);
        return configured;
    }
    handle_ = port;
    return PortOpenResult::Opened;
}

bool Win32SerialPort::IsOpen() const {
    return handle_ != nullptr;
}

void Win32SerialPort::Close() {
    if (handle_ != nullptr) {
        ::CloseHandle(handle_);
        handle_ = nullptr;
    }
}

std::optional<std::uint8_t> Win32SerialPort::ReadByte() {
    if (handle_ == nullptr) {
        return std::nullopt;
    }
    std::uint8_t byte = 0;
    DWORD count = 0;
    if (!::ReadFile(handle_, &byte, 1, &count, nullptr)) {
        // A pulled adapter fails every read at once; a quiet line returns no byte.
        Close();
        return std::nullopt;
    }
    if (count != 1) {
        return std::nullopt;
    }
    return byte;
}

void Win32SerialPort::DiscardPending() {
    if (handle_ != nullptr) {
        ::PurgeComm(handle_, PURGE_RXCLEAR);
    }
}

bool Win32SerialPort::Write(std::span<const std::uint8_t> bytes) {
    while (handle_ != nullptr && !bytes.empty()) {
        DWORD written = 0;
        if (!::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                         nullptr) ||
            written == 0) {
            Close();
            break;
        }
        bytes = bytes.subspan(written);
    }
    return handle_ != nullptr;
}

std::optional<std::string> ComPortCatalogue::PortName(std::uint8_t number) const {
    return "\\\\.\\COM" + std::to_string(number);
}

std::vector<PortDescription> ComPortDescriptions() {
    // Every DOS device name, each ended by a zero; the list grows until it fits.
    std::vector<char> names(16 * 1024);
    while (::QueryDosDeviceA(nullptr, names.data(), static_cast<DWORD>(names.size())) == 0) {
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || names.size() >= 1024 * 1024) {
            return {};
        }
        names.resize(names.size() * 2);
    }
    std::vector<int> numbers;
    for (const char* name = names.data(); *name != '\0';
         name += std::string_view(name).size() + 1) {
        const std::string_view text(name);
        if (text.size() > 3 && text.size() <= 6 && text.substr(0, 3) == "COM" &&
            std::all_of(text.begin() + 3, text.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            const int number = std::stoi(std::string(text.substr(3)));
            if (number <= 255) {
                numbers.push_back(number);
            }
        }
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<PortDescription> ports;
    for (const int number : numbers) {
        PortDescription port;
        port.name = "\\\\.\\COM" + std::to_string(number);
        ports.push_back(std::move(port));
    }
    return ports;
}

}  // namespace vemo
