// The Win32 serial port under Wine, on COM9, which the test set-up maps onto /dev/ptmx: each open
// is a new pseudo-terminal with nobody at its far end.
#include "platform/win32_serial_port.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vemo {
namespace {

constexpr const char* kPort = "\\\\.\\COM9";

TEST(Win32SerialPort, OpensAt115200EightNoneOneWithTheShortReadTimeOuts) {
    Win32SerialPort port;
    ASSERT_EQ(port.Open(kPort), PortOpenResult::Opened);
    DCB settings{};
    settings.DCBlength = sizeof settings;
    ASSERT_TRUE(::GetCommState(port.Handle(), &settings));
    EXPECT_EQ(settings.BaudRate, 115200u);
    EXPECT_EQ(settings.ByteSize, 8);
    EXPECT_EQ(settings.Parity, NOPARITY);
    EXPECT_EQ(settings.StopBits, ONESTOPBIT);
    COMMTIMEOUTS timeouts{};
    ASSERT_TRUE(::GetCommTimeouts(port.Handle(), &timeouts));
    EXPECT_EQ(timeouts.ReadIntervalTimeout, 1u);
    EXPECT_EQ(timeouts.ReadTotalTimeoutMultiplier, 1u);
    EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, 1u);
    EXPECT_EQ(timeouts.WriteTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(timeouts.WriteTotalTimeoutConstant, 0u);
}

TEST(Win32SerialPort, AQuietLineReadsNothingAndStaysOpen) {
    Win32SerialPort port;
    ASSERT_EQ(port.Open(kPort), PortOpenResult::Opened);
    const std::array<std::uint8_t, 3> identify{0x02, 0x10, 0x10};
    EXPECT_TRUE(port.Write(identify));
    EXPECT_EQ(port.ReadByte(), std::nullopt);
    EXPECT_TRUE(port.IsOpen());
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.ReadByte(), std::nullopt);
    EXPECT_FALSE(port.Write(identify));
}

// A missing number fails at once as not there, so a scan moves on without a transaction.
TEST(Win32SerialPort, AMissingNumberDoesNotExist) {
    Win32SerialPort port;
    EXPECT_EQ(port.Open("\\\\.\\COM200"), PortOpenResult::DoesNotExist);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Open(kPort), PortOpenResult::Opened);
}

// A COM name as a user types it opens the same port as the device name.
TEST(Win32SerialPort, ABareComNameOpensThePort) {
    Win32SerialPort port;
    EXPECT_EQ(port.Open("COM9"), PortOpenResult::Opened);
    EXPECT_EQ(port.Open("com9"), PortOpenResult::Opened);
}

// A file named by mistake takes no serial settings: it is refused before anything is written.
TEST(Win32SerialPort, APlainFileIsNoPortAndIsLeftAsItWas) {
    char folder[MAX_PATH] = {};
    ASSERT_NE(::GetTempPathA(MAX_PATH, folder), 0u);
    const std::string path = std::string(folder) + "vemo-not-a-port.tmc";
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file, "site", 4, &written, nullptr));
    ::CloseHandle(file);

    Win32SerialPort port;
    EXPECT_EQ(port.Open(path), PortOpenResult::NotASerialDevice);
    EXPECT_FALSE(port.IsOpen());
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    ASSERT_TRUE(::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes));
    EXPECT_EQ(attributes.nFileSizeLow, 4u);
    ::DeleteFileA(path.c_str());
}

TEST(ComPortCatalogue, EveryNumberIsTheComPortOfThatNumber) {
    ComPortCatalogue catalogue;
    EXPECT_EQ(catalogue.PortName(0), "\\\\.\\COM0");
    EXPECT_EQ(catalogue.PortName(7), "\\\\.\\COM7");
    EXPECT_EQ(catalogue.PortName(255), "\\\\.\\COM255");
}

}  // namespace
}  // namespace vemo
