#pragma once

#include <chrono>
#include <csignal>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/scene/Engine.h"

namespace engine::test {

/// An X server of the test's own, on which windows open while it lives, with a real mouse and keyboard to drive.
/// Needs Xvfb and xdotool.
class VirtualDisplay {
public:
    explicit VirtualDisplay(Vec2i size) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("Cannot make a pipe");
        std::string command = fmt::format("exec Xvfb -displayfd {} -screen 0 {}x{}x24 -nolisten tcp 2>/dev/null",
                                          ends[1], size.x, size.y);
        std::string shell = "sh";
        std::string flag = "-c";
        char* const arguments[] = {shell.data(), flag.data(), command.data(), nullptr};
        const bool started = posix_spawnp(&_server, "sh", nullptr, nullptr, arguments, environ) == 0;
        close(ends[1]);

        // The server writes its number when it is ready.
        std::string name = ":";
        for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) name += digit;
        close(ends[0]);
        if (!started || name == ":") throw std::runtime_error("Cannot start Xvfb");
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    ~VirtualDisplay() {
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
    }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Commands of xdotool's: "mousemove 10 20 click 1".
    void Send(std::string_view commands) const {
        if (std::system(fmt::format("xdotool {}", commands).c_str()) != 0) throw std::runtime_error("xdotool failed");
    }

    /// Steps the engine at a pace that lets the server's events arrive.
    bool RunUntil(const std::function<bool()>& condition) const {
        for (int frame = 0; frame < 1000 && !condition(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Engine::Current().Step();
        }
        return condition();
    }

private:
    pid_t _server = 0;
};

}  // namespace engine::test
