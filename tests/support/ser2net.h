#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "support/temp_folder.h"

extern char** environ;

namespace vemo::test {

// A real ser2net on 127.0.0.1 in front of one serial device (a simulated device's
// pseudo-terminal): a raw TCP accepter for socket:// and a Telnet accepter with the COM port
// control option for rfc2217://, whose serial side starts at 9600 baud so a test can see the
// client set the line. Runs from Start() to Stop() or the object's end; Start() again brings
// it back on the same TCP ports.
class Ser2net {
public:
    explicit Ser2net(std::string device)
        : device_(std::move(device)), rawPort_(FreePort()), telnetPort_(FreePort()) {
        WriteText(folder_.Path() / "ser2net.yaml",
                  Connection("raw", "tcp", rawPort_, "115200n81") +
                      Connection("telnet", "telnet(rfc2217),tcp", telnetPort_, "9600n81"));
    }
    ~Ser2net() { Stop(); }
    Ser2net(const Ser2net&) = delete;
    Ser2net& operator=(const Ser2net&) = delete;

    // Starts the server and waits until both accepters listen. False when it did not
    // come up within fifteen seconds (not installed, or the ports were taken meanwhile).
    bool Start() {
        const std::string config = (folder_.Path() / "ser2net.yaml").string();
        // -n: stay in the foreground; -u: no lock files, the test owns the device.
        const char* argv[] = {"ser2net", "-n", "-u", "-c", config.c_str(), nullptr};
        if (posix_spawnp(&pid_, "ser2net", nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            pid_ = -1;
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!(Listening(rawPort_) && Listening(telnetPort_))) {
            int status = 0;
            if (std::chrono::steady_clock::now() > deadline || waitpid(pid_, &status, WNOHANG)) {
                Stop();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Ends the server as a device server that goes down does: its connections close.
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    std::string RawName() const { return "socket://127.0.0.1:" + std::to_string(rawPort_); }
    std::string TelnetName() const { return "rfc2217://127.0.0.1:" + std::to_string(telnetPort_); }

private:
    // One accepter on the loopback in front of the device, whose line starts at `line`.
    std::string Connection(const std::string& name, const std::string& accepter, std::uint16_t port,
                           const std::string& line) const {
        return "connection: &" + name + "\n  accepter: " + accepter + ",127.0.0.1," +
               std::to_string(port) + "\n  connector: serialdev," + device_ + "," + line +
               ",local\n  options:\n    mdns: false\n    chardelay: false\n";
    }

    // A TCP port nothing listens on now: the system picks one for a socket bound to port 0.
    static std::uint16_t FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }

    // Whether something listens on the port. Found by binding to it, not by connecting: a
    // connection would make ser2net open and set the serial device, which a test looks at.
    // SO_REUSEADDR lets the bind past connections of an earlier run that are still closing.
    static bool Listening(std::uint16_t port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        const bool taken = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
                           errno == EADDRINUSE;
        close(fd);
        return taken;
    }

    std::string device_;
    TempFolder folder_{"ser2net"};
    std::uint16_t rawPort_;
    std::uint16_t telnetPort_;
    pid_t pid_ = -1;
};

}  // namespace vemo::test
